#pragma once

#include "platform/Consulta.h"
#include "platform/relatorio/Relatorio.h"

// The diskette labels of a recording: one framed label per diskette of te8ProID,
// in numeric order.
class TrpEtiquetas {
public:
    TrpEtiquetas();
    TrpEtiquetas(const TrpEtiquetas &) = delete;
    TrpEtiquetas &operator=(const TrpEtiquetas &) = delete;

    Documento compoe(int limitePaginas = 0);
    void visualiza();
    bool imprime();

    Relatorio qrEtiquetas;

private:
    Consulta quEtiquetas;
};
