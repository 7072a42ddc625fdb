#pragma once

#include "platform/Consulta.h"
#include "platform/Tabela.h"

// The lookup data module: the connection "Orvi2003" and the fifteen lookup
// tables, the message catalogue among them, open for the whole run.
// One instance lives from start-up to the main window's closing (`dmBrivon`).
class TdmBrivon {
public:
    // Opens the connection and the tables in their order; an engine failure
    // propagates after closing what did open.
    TdmBrivon();
    ~TdmBrivon();
    TdmBrivon(const TdmBrivon &) = delete;
    TdmBrivon &operator=(const TdmBrivon &) = delete;

    Tabela taMunicipio{QStringLiteral("TB8MUNIC")};
    Tabela taUF{QStringLiteral("TBUF")};
    Tabela taCNAE{QStringLiteral("TB8CNAE")};
    Tabela taNatJu{QStringLiteral("TB8NATJU")};
    Tabela taNacionalidade{QStringLiteral("TB8NACIO")};
    Tabela taMensagem{QStringLiteral("TB8MSG")};
    Tabela taInstrucao{QStringLiteral("TB8INSTR")};
    Tabela taAdmissao{QStringLiteral("TB8TPADM")};
    Tabela taRaca{QStringLiteral("TB8RACA")};
    Tabela taCBO{QStringLiteral("TB8CBO")};
    Tabela taTpVinc{QStringLiteral("TB8VINC")};
    Tabela taDesl{QStringLiteral("TB8DESL")};
    Tabela taSalario{QStringLiteral("TB8TPSAL")};
    Tabela taFaixaCEP{QStringLiteral("TB8FXCEP")};
    Tabela TaAfastamento{QStringLiteral("TB8AFAST")};

    // Free text, set by each user before it opens the query.
    Consulta quBd8Emp;
    // The CEP ranges of a state: parameter `xCoUf`.
    Consulta qryUfCep;

private:
    void fechaTabelas();
};

extern TdmBrivon *dmBrivon;
