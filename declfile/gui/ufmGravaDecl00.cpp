/*
 * Shows the recording wizard's introduction and, on advance, builds the selection that the next
 * page edits and the later pages read.
 */
#include "declfile/gui/ufmGravaDecl00.h"

#include "declfile/gui/ufmGravaDecl02.h"

TfmGravaDecl00::TfmGravaDecl00(QWidget *pai)
    : TfmIntroducaoGravacao(
        false, QStringLiteral("Assistente para Gravação de Disquetes"),
        {QString(), QString(), QStringLiteral("Este assistente vai auxiliá-lo na Gravação da Declaração Orvi.")},
        Qt::AlignHCenter, pai)
{
}

void TfmGravaDecl00::bbAvancarClick()
{
    // Rebuilt on each click, so marks from an earlier pass are dropped and every establishment
    // starts unmarked.
    lbEmpresas00 = {};
    for (const EstabelecimentoCritica &e : EstabelecimentosDoAno()) {
        // The three lists grow together: one index means the same establishment in all of them.
        lbEmpresas00.chaves << e.AnBase + e.CoCgcCeiEstabelecimento + e.NuPrefixoEstabelecimento;
        lbEmpresas00.itens << ItemEscolhaEstabelecimento(e);
        lbEmpresas00.marcados << false;
    }
    // With no establishment the click ends here and the introduction stays open.
    if (lbEmpresas00.chaves.isEmpty())
        return;
    TfmGravaDecl02 fmGravaDecl02(lbEmpresas00, this);
    abreProxima(fmGravaDecl02);
}

void GravaDeclaracaoAssistente()
{
    TfmGravaDecl00 fmGravaDecl00;
    fmGravaDecl00.executaModal();
}
