#pragma once

#include "platform/gui/Formulario.h"

class QPushButton;
class QRadioButton;

// "Tipo de Inscrição": asks whether an inscription valid both as a CNPJ and as
// a CEI is one or the other, and leaves "CNPJ" or "CEI" in TipoInscricao
// (ufmNovaDecl.h). Every showing starts with no button chosen and the answer
// at its default, "CNPJ", never at the last showing's answer.
class TfmTipoInscricao : public TFormulario {
    Q_OBJECT
public:
    explicit TfmTipoInscricao(QWidget *pai = nullptr);

    // Shows the dialog modally; answers what it left in TipoInscricao.
    QString pergunta();

    QRadioButton *rbCGC, *rbCEI, *rbCNPJ;
    QPushButton *btOk;

private:
    void BtOkClick();
};
