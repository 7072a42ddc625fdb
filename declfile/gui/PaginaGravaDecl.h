#pragma once

#include "platform/gui/PaginaAssistente.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;

// The establishments of the base year as the consistency run visits them, and
// which of them the user chose.
struct SelecaoGravacao {
    QStringList chaves; // 20 characters each: AnBase, inscription, prefix
    QStringList itens;  // the texts of the choice list
    QList<bool> marcados;

    QStringList chavesMarcadas() const;
};

// A page of the recording and rectification assistants: the caption the first
// page stored, the same size and place for every page (centred), and the buttons
// "< &Voltar", "&Avançar >" and "&Cancelar".
class TfmGravaDeclPagina : public TPaginaAssistente {
    Q_OBJECT
public:
    QPushButton *bbVoltar = nullptr;
    QPushButton *bbAvancar = nullptr;
    QPushButton *bbCancelar = nullptr;

protected:
    TfmGravaDeclPagina(const QString &titulo, QWidget *pai);

    // The three buttons, Cancel being the form's Cancel (Esc, close box).
    void criaBotoes(const QString &avancar = QStringLiteral("&Avançar >"),
                    const QString &cancelar = QStringLiteral("&Cancelar"));
    // Cancel outside a run and "&Fechar": the whole chain closes.
    void terminaAssistente();
    // Runs the next page; closes this one too when the assistant ended meanwhile.
    void abreProxima(TFormulario &proxima);
};

// The picture of the recording assistant's pages.
QPixmap FiguraGravacao();
