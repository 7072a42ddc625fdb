/*
 * Runs the import assistant and the analyser as modal windows, each inside an inner block, so that
 * its pages are destroyed before the work tables are removed.
 */
#include "declfile/gui/ImportaArquivo.h"

#include "declfile/gui/ufmImport00.h"

void ImportaArquivo(bool anterior)
{
    {
        TfmImport00 assistente(anterior ? QStringLiteral("Anterior - Ano 2002") : QStringLiteral("Atual - Ano 2003"));
        assistente.executaModal();
    }
    ApagaTabelasImportacao();
}

AssistenteAnalisador::AssistenteAnalisador()
    : fmAnalis01(fmAnalis00.Figura())
{
    // fmAnalis00 is declared first, so it already exists when fmAnalis01 asks for its Figura.
    fmAnalis00.ligaPaginas(&fmAnalis01);
}

void AnalisaArquivo()
{
    {
        AssistenteAnalisador assistente;
        assistente.fmAnalis00.executaModal();
    }
    ApagaTabelasAnalise();
}
