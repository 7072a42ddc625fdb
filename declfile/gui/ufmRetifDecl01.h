#pragma once

#include "PaginaGravaDecl.h"

#include <memory>

class QLabel;
class QTextEdit;
class TdmDadosResp;

// The rectification assistant's first page: it makes the shared module in
// rectification mode and the work tables, then leads to the choice page.
class TfmRetifDecl01 : public TfmGravaDeclPagina {
    Q_OBJECT
public:
    explicit TfmRetifDecl01(QWidget *pai = nullptr);
    ~TfmRetifDecl01() override;

    void bbAvancarClick();
    bool TabelasCriadas() const { return m_tabelas; }

    QTextEdit *Memo1;
    QLabel *lblAno;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    TfmRetifDecl01(std::unique_ptr<TdmDadosResp> modulo, QWidget *pai);

    std::unique_ptr<TdmDadosResp> m_modulo;
    bool m_tabelas = false;
};

// The main window's "Gravar Retificação", after the rectification rules.
void GravaRetificacaoAssistente();
