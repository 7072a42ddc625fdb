#pragma once

#include "platform/gui/Formulario.h"

#include <memory>

class QPushButton;
class TdmDadosResp;
class TPainelDadosResp;

// "Informações do Responsável pela Declaração da Orvi": the one row of BD8RESP,
// checked field by field and posted by "&Ok"; "&Cancelar" (Esc) leaves it as it was.
class TfmDadosResp : public TFormulario {
    Q_OBJECT
public:
    explicit TfmDadosResp(QWidget *pai = nullptr);
    ~TfmDadosResp() override;

    void bbOkClick();
    void bbCancelarClick();

    TPainelDadosResp *Painel;
    QPushButton *bbOk;
    QPushButton *bbCancelar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    std::unique_ptr<TdmDadosResp> m_modulo;
};
