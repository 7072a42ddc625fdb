/*
 * Opens the rectification assistant and leads to the page where establishments are chosen. The
 * work tables are created with the first page, and the assistant is run only if that succeeded.
 */
#include "declfile/gui/ufmRetifDecl01.h"

#include "declfile/CopiaRetificacao.h"
#include "declfile/gui/ufmRetifDecl02.h"

TfmRetifDecl01::TfmRetifDecl01(QWidget *pai)
    : TfmIntroducaoGravacao(
        true, QStringLiteral("Assistente para Retificação de Declaração"),
        {QString(),
         QStringLiteral("Clique em \"Avançar\" para escolher, para o ano-base abaixo, os estabelecimentos e os "),
         QStringLiteral("empregados/servidores a retificar."), QString(),
         QStringLiteral("A retificação dos dados do próprio estabelecimento deve ser tratada com a Central de "),
         QStringLiteral("Atendimento.")},
        Qt::AlignLeft, pai)
    , m_tabelas(CriaTabelasRetificacao())
{
}

void TfmRetifDecl01::bbAvancarClick()
{
    const QList<EstabelecimentoCritica> estabelecimentos = EstabelecimentosDoAno();
    // With no establishment for the year there is nothing to choose, so the user stays on this
    // page.
    if (estabelecimentos.isEmpty())
        return;
    // A local page: its choices are lost when abreProxima returns, and a new click starts afresh.
    TfmRetifDecl02 fmRetifDecl02(estabelecimentos, this);
    abreProxima(fmRetifDecl02);
}

void GravaRetificacaoAssistente()
{
    TfmRetifDecl01 fmRetifDecl01;
    if (fmRetifDecl01.TabelasCriadas())
        fmRetifDecl01.executaModal();
}
