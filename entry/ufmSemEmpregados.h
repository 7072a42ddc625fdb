#pragma once

#include "platform/Tabela.h"
#include "platform/gui/Formulario.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The notice shown when a declaration without employees is chosen: it points
// to the quicker way through the internet and can be silenced for good
// (`InDicasSemEmpregados` of BD8RESP). Its users create it, ask
// DeveMostrarAviso, show it only when that answers true, and free it:
//     MostraAvisoSemEmpregados();
class TfmSemEmpregados : public TFormulario {
    Q_OBJECT
public:
    explicit TfmSemEmpregados(QWidget *pai = nullptr);
    ~TfmSemEmpregados() override;

    // True unless the responsible person's flag is set (no row: not set).
    bool DeveMostrarAviso();

    QPlainTextEdit *Memo1;
    QLabel *laEndereco;
    QCheckBox *dkNaoMostrar;
    QPushButton *btOk;
    Tabela ta8Resp{QStringLiteral("BD8RESP")};

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void BtOkClick();
};

// Creates the notice, shows it when it should be shown, frees it.
void MostraAvisoSemEmpregados();
