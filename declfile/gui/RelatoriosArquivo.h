#pragma once

// The reports the import and analyser pages preview and print, each laid out anew
// with the program's version. Kept apart from the pages: the report rows and the
// file records share a name.
namespace RelatoriosArquivo {

void visualizaEstrutura(bool layoutAnterior);
void imprimeEstrutura(bool layoutAnterior);
void visualizaErros();
void imprimeErros();
void visualizaImportacao(int AnoImportacao);
void imprimeImportacao(int AnoImportacao);
// The proof of delivery, then the diskette labels, from the protocol tables.
void imprimeComprovanteEntrega();

} // namespace RelatoriosArquivo
