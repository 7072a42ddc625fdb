#include "RelatoriosGravacao.h"

#include "ugPrograma.h"
#include "urpErros.h"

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
