#pragma once

#include "platform/Tabela.h"
#include "platform/gui/Formulario.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The tips dialog "Brivon - Informações úteis": five tips and the choice not to
// see them again (`InDicas` of BD8RESP). Created at start-up and kept for the run.
class TfmInicioRegras : public TFormulario {
    Q_OBJECT
public:
    explicit TfmInicioRegras(QWidget *pai = nullptr);

    // Opens ta8Resp and shows its InDicas in the check box; answers InDicas.
    bool abreTabela();
    void fechaTabela();

    void BtFecharClick();

    Tabela ta8Resp{QStringLiteral("BD8RESP")};
    QPlainTextEdit *Memo1;
    QCheckBox *dkDicas;
    QPushButton *BtFechar;

    static const QString TextoDicas;
};

extern TfmInicioRegras *fmInicioRegras;
