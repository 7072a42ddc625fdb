#pragma once

#include "declfile/gui/IntroducaoGravacao.h"

// The rectification assistant's first page: it makes the shared module in
// rectification mode and the work tables, then leads to the choice page.
class TfmRetifDecl01 : public TfmIntroducaoGravacao {
    Q_OBJECT
public:
    explicit TfmRetifDecl01(QWidget *pai = nullptr);

    void bbAvancarClick() override;
    bool TabelasCriadas() const { return m_tabelas; }

private:
    bool m_tabelas = false;
};

// The main window's "Gravar Retificação", after the rectification rules.
void GravaRetificacaoAssistente();
