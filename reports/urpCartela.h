#pragma once

#include "platform/relatorio/Relatorio.h"

#include <QString>

// The printed sheet of the declaration file's layout, for those who produce the file
// with other software: the general rules and the logical structure, then each record
// type column by column, its fields as the program's writer places them. Six pages
// for every row of the table Cartela.
class TrpCartela {
public:
    explicit TrpCartela(const QString &versao);
    TrpCartela(const TrpCartela &) = delete;
    TrpCartela &operator=(const TrpCartela &) = delete;

    // Throws the engine's error when the table Cartela is missing.
    Documento compoe(int limitePaginas = 0);
    // Preview within the page limit; printing after the print dialog. A missing
    // table Cartela is reported and nothing else happens.
    void visualiza();
    void imprime();

    Relatorio qrCartela;
};
