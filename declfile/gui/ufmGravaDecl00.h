#pragma once

#include "PaginaGravaDecl.h"

#include <memory>

class QLabel;
class QTextEdit;
class TdmDadosResp;

// The recording assistant's first page: the introduction. It makes the data
// module the pages share and, on "&Avançar >", finds the establishments of the
// base year for the choice page.
class TfmGravaDecl00 : public TfmGravaDeclPagina {
    Q_OBJECT
public:
    explicit TfmGravaDecl00(QWidget *pai = nullptr);
    ~TfmGravaDecl00() override;

    void bbAvancarClick();

    QTextEdit *Memo1;
    QLabel *lblAno;
    SelecaoGravacao lbEmpresas00;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    TfmGravaDecl00(std::unique_ptr<TdmDadosResp> modulo, QWidget *pai);

    std::unique_ptr<TdmDadosResp> m_modulo;
};

// The main window's "Gravar Declaração".
void GravaDeclaracaoAssistente();
