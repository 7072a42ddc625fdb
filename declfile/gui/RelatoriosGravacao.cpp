#include "declfile/gui/RelatoriosGravacao.h"

#include "common/ugPrograma.h"
#include "reports/urpErros.h"

void VisualizaErrosGravacao()
{
    TrpErros rpErros(Programa::Versao());
    rpErros.visualiza();
}

void ImprimeErrosGravacao()
{
    TrpErros rpErros(Programa::Versao());
    rpErros.imprime();
}
