#pragma once

#include "platform/Consulta.h"
#include "platform/Tabela.h"

#include <QString>

// The entry data module: the establishment and link tables and the queries of
// the entry forms, for the whole run (`dmEntradaDados`). Nothing opens at creation.
class TdmEntradaDados {
public:
    TdmEntradaDados();
    ~TdmEntradaDados();
    TdmEntradaDados(const TdmEntradaDados &) = delete;
    TdmEntradaDados &operator=(const TdmEntradaDados &) = delete;

    Tabela ta8Empresa{QStringLiteral("BD8EMP")};
    Tabela ta8Empreg{QStringLiteral("BD8VINC")};

    // PIS/PASEP, name, admission and birth of the links; the employee list may replace its text.
    Consulta quConVinculo;
    Consulta quBuscaEmpreg;
    Consulta quValidaEstab;

    // How many more times the employee form may show the warnings "3507" and "3519".
    int ContaAvisoVinculoCNAE = 1;
    int ContaAvisoVinculoNatJu = 1;

    // The input mask of a field of BD8EMP or BD8VINC in the old notation ("99/99/9999;0;_"),
    // empty for a field without one.
    static QString mascara(const QString &campo);

    // The columns that the link grid shows from quConVinculo.
    struct ColunaVinculo {
        QString campo;
        QString rotulo;
        int largura;
        QString mascara;
    };
    static const QList<ColunaVinculo> &colunasConVinculo();

    static QString sqlConVinculo();
};

extern TdmEntradaDados *dmEntradaDados;
