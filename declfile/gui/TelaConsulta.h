#pragma once

#include "declfile/gui/ValoresConsulta.h"
#include "platform/gui/Formulario.h"

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableView;
class ModeloLinhas;

// A screen of the chain that shows a declaration file. It scales itself from its
// design at 640 x 480 and stands at the entry forms' place whenever it is
// activated. "&Voltar" ends its run with the result Cancela and shows the screen
// before it again; "&Fechar" ends it with Aborta, which every screen before it
// passes on, so the whole chain closes. The close box acts as the screen's
// Cancel button ("&Voltar", or "&Fechar" on the first screen).
class TfmTelaConsulta : public TFormulario {
    Q_OBJECT
public:
    static constexpr int Fechar = Aborta;

    // A read-only field: the name the values use, its label, its share of the line
    // and the characters its edit always shows whole (0: a text that may be cut, whose
    // full value is in the tooltip), and whether its label stands beside the edit
    // rather than above it. A field without a name leaves its share blank.
    struct Campo {
        QString nome;
        QString rotulo;
        int peso = 1;
        int caracteres = 0;
        bool rotuloAoLado = false;
    };
    using LinhaCampos = QList<Campo>;

    // The control of that name (a line edit, a check box or a panel label); null when absent.
    QWidget *controle(const QString &nome) const { return m_controles.value(nome); }
    QString texto(const QString &nome) const;

protected:
    TfmTelaConsulta(const QString &titulo, QSize projetado, QWidget *pai);

    // A group of fields, each line laid out on its own, a label above each edit.
    QGroupBox *grupo(const QString &titulo, const QList<LinhaCampos> &linhas);
    // A column of contents that scrolls vertically when the screen is too short for it.
    QVBoxLayout *colunaRolante();
    QLabel *painel(const QString &nome);
    QPushButton *botao(const QString &texto);
    // The read-only grid of a list over `modelo`, one row selected; a double click or
    // Enter on it opens the selected row (abreSelecionado).
    QTableView *grade(ModeloLinhas *modelo, QWidget *pai);
    virtual void abreSelecionado() { }
    bool teclaPrevia(QKeyEvent *evento) override;
    void conclui(); // once the contents are in place

    // Empties every control, then shows the values by control name.
    void preenche(const ValoresConsulta::Linha &valores);
    // Runs the next screen; a "&Fechar" there closes this one too.
    void segue(TFormulario &proxima);

    QBoxLayout *Conteudo;

private:
    int dimensionaGrade(); // the width its lines take

    QHBoxLayout *m_botoes;
    QSize m_projetado;
    QHash<QString, QWidget *> m_controles;
    QTableView *m_grade = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudoRolante = nullptr;
};
