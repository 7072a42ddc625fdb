/*
 * Publishes the newest instance through dmDadosResp; the destructor clears only its own pointer.
 */
#include "db/udmDadosResp.h"

TdmDadosResp *dmDadosResp = nullptr;

TdmDadosResp::TdmDadosResp()
    : FiguraAssistente(QStringLiteral(":/imagens/DEF.png"))
{
    dmDadosResp = this;
}

TdmDadosResp::~TdmDadosResp()
{
    if (dmDadosResp == this)
        dmDadosResp = nullptr;
}
