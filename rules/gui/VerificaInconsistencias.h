#pragma once

#include "rules/gui/ufmVerInco00.h"
#include "rules/gui/ufmVerInco01.h"
#include "rules/gui/ufmVerInco02.h"

#include <QString>

// The three pages of the verify-inconsistencies assistant, created in their
// order and linked; they are freed together.
class AssistenteVerInco {
public:
    AssistenteVerInco(int AnoBase, const QString &Versao);
    AssistenteVerInco(const AssistenteVerInco &) = delete;
    AssistenteVerInco &operator=(const AssistenteVerInco &) = delete;

    TfmVerInco00 fmVerInco00;
    TfmVerInco01 fmVerInco01;
    TfmVerInco02 fmVerInco02;
};

// The main window's command "Verificar Inconsistências da Declaração": shows the
// assistant's first page modally, with the program's base year and version.
void VerificaInconsistencias();
