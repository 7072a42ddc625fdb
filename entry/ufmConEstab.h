#pragma once

#include "entry/ListaEstabelecimentos.h"
#include "platform/gui/Formulario.h"

class QButtonGroup;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TEditMascarado;

// The bulk assistants the establishment list opens from the keyboard, with exactly
// Ctrl and Alt held: F3 (transfer), F4 (multiple exclusion) and F5 (link type), also
// when the desktop turns them into its console-switch keys, and 3, 4 and 5 for the
// desktops that keep Ctrl+Alt+F3 to F5 to themselves.
enum class AssistenteLote { Nenhum, Transferencia, ExclusaoMultipla, TipoVinculo };
AssistenteLote AssistentePelaTecla(const QKeyEvent &evento);

// "Brivon - Informações Referentes aos Estabelecimentos": the establishments of
// one base year, narrowed by inscription, name or first letter; the chosen one
// goes to the establishment form (open mode) or to the deletion (delete mode).
// Created at start-up and kept for the run (fmConEstab); the main window runs it
// with executa(ModoExclusao).
class TfmConEstab : public TFormulario {
    Q_OBJECT
public:
    explicit TfmConEstab(QWidget *pai = nullptr);

    int executa(bool modoExclusao);

    bool ModoExclusao = false;
    bool FiltroAnoBase = true;

    // The year query of every activation; false when the form closed (no rows).
    bool MontaQueryInicial();
    void pMontaQuery();
    void pSetaFoco(QChar modo);
    bool ValidaEstabelecimento();
    bool ExisteSelecionado();
    void BtExibirClick();
    void btExcluirClick();
    void RetornarClick();
    // The selected row; nullptr when the list is empty.
    const ListaEstabelecimentos::Linha *selecionada() const;

    ListaEstabelecimentos *quConEstab;
    TEditMascarado *mdInscricao;
    QLineEdit *edRazao;
    QToolButton *SbTodos;
    QButtonGroup *grLetras;
    QLabel *paAnoBase;
    QTableView *DBGridEstab;
    QWidget *paBotoes, *paBtExcluir;
    QPushButton *BtExibir, *BtCancelar, *btExcluir, *btCancExcluir;

protected:
    bool teclaPrevia(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void dimensionaColunas();
    void letra(const QString &letras);
    void limpaFiltros();
    void acao();

    QString m_letra1, m_letra2;
};

extern TfmConEstab *fmConEstab;

// The ways on from the list that later parts of the program fill in: the
// deletion of an establishment and the three bulk assistants.
void AbreExclusaoEstabelecimento(TFormulario &chamador, const QString &ano, const QString &inscricao,
                                 const QString &prefixo);
