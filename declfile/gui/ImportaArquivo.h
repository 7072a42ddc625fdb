#pragma once

#include "declfile/gui/ufmAnalis00.h"
#include "declfile/gui/ufmAnalis01.h"

// The main window's commands "Importar Arquivo Ano-Base 2002" (`anterior`) and
// "Importar Arquivo Ano-Base 2003": the import assistant, shown modally; the work
// tables it leaves are removed when it ends.
void ImportaArquivo(bool anterior);

// The two first pages of the analyser, created together and linked.
class AssistenteAnalisador {
public:
    AssistenteAnalisador();
    AssistenteAnalisador(const AssistenteAnalisador &) = delete;
    AssistenteAnalisador &operator=(const AssistenteAnalisador &) = delete;

    TfmAnalis00 fmAnalis00;
    TfmAnalis01 fmAnalis01;
};

// The main window's command "Analisador": the analyser, shown modally; the work
// tables it leaves are removed when it ends.
void AnalisaArquivo();
