#pragma once

#include "platform/gui/Formulario.h"

class QLabel;
class QPushButton;

// "Sobre o BRIVON": the program, its version and where to find help.
class TfmSobre : public TFormulario {
    Q_OBJECT
public:
    explicit TfmSobre(QWidget *pai = nullptr);

    QLabel *versao;
    QLabel *laEndInternet;
    QLabel *laEmail;
    QPushButton *BtnCancel;

    static const QString EnderecoEmail;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
