#include "rules/gui/VerificaInconsistencias.h"

#include "common/ugPrograma.h"

AssistenteVerInco::AssistenteVerInco(int AnoBase, const QString &Versao)
    : fmVerInco00(AnoBase)
    , fmVerInco01(AnoBase, fmVerInco00.Figura())
    , fmVerInco02(Versao, fmVerInco00.Figura())
{
    fmVerInco00.ligaPaginas(&fmVerInco01);
    fmVerInco01.ligaPaginas(&fmVerInco00, &fmVerInco02);
    fmVerInco02.ligaPaginas(&fmVerInco00, &fmVerInco01);
}

void VerificaInconsistencias()
{
    AssistenteVerInco assistente(Programa::AnoBase(), Programa::Versao());
    assistente.fmVerInco00.executaModal();
}
