#include "RelatoriosArquivo.h"

#include "ugPrograma.h"
#include "urpErros.h"
#include "urpEstrut.h"
#include "urpEtiquetas.h"
#include "urpImport.h"
#include "urpProtocolo.h"

#include <QCoreApplication>

namespace RelatoriosArquivo {

void visualizaEstrutura(bool layoutAnterior)
{
    TrpEstrut(Programa::Versao(), layoutAnterior).visualiza();
}

void imprimeEstrutura(bool layoutAnterior)
{
    TrpEstrut(Programa::Versao(), layoutAnterior).imprime();
}

void visualizaErros()
{
    TrpErros(Programa::Versao()).visualiza();
}

void imprimeErros()
{
    TrpErros(Programa::Versao()).imprime();
}

void visualizaImportacao(int AnoImportacao)
{
    TrpImport(Programa::Versao(), AnoImportacao).visualiza();
}

void imprimeImportacao(int AnoImportacao)
{
    TrpImport(Programa::Versao(), AnoImportacao).imprime();
}

void imprimeComprovanteEntrega()
{
    TrpProtocolo().imprime();
    QCoreApplication::processEvents();
    TrpEtiquetas().imprime();
    QCoreApplication::processEvents();
}

} // namespace RelatoriosArquivo
