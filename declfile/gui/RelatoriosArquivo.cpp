#include "declfile/gui/RelatoriosArquivo.h"

#include "common/ugPrograma.h"
#include "declfile/gui/urpEtiquetas.h"
#include "declfile/gui/urpProtocolo.h"
#include "reports/urpErros.h"
#include "reports/urpEstrut.h"
#include "reports/urpImport.h"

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
