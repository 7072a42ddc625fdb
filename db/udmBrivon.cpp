/*
 * Opens the lookup tables together and closes them together, publishing the instance through
 * dmBrivon.
 */
#include "db/udmBrivon.h"

#include "db/BancoOrvi.h"

TdmBrivon *dmBrivon = nullptr;

TdmBrivon::TdmBrivon()
{
    BancoOrvi::fecha();
    BancoOrvi::abre();
    try {
        for (Tabela *t : {&taMunicipio, &taUF, &taCNAE, &taNatJu, &taNacionalidade, &taMensagem, &taInstrucao,
                          &taAdmissao, &taRaca, &taCBO, &taTpVinc, &taDesl, &taSalario, &taFaixaCEP, &TaAfastamento})
            t->open();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the tables are
        // closed here.
        fechaTabelas();
        throw;
    }
    qryUfCep.setSql(QStringLiteral("SELECT * FROM TBUFCEP WHERE CoUf = :xCoUf"));
    // Set last, so a failed start leaves the pointer unchanged.
    dmBrivon = this;
}

TdmBrivon::~TdmBrivon()
{
    fechaTabelas();
    quBd8Emp.close();
    qryUfCep.close();
    // Another instance may hold the pointer by now.
    if (dmBrivon == this)
        dmBrivon = nullptr;
}

void TdmBrivon::fechaTabelas()
{
    for (Tabela *t : {&taMunicipio, &taUF, &taCNAE, &taNatJu, &taNacionalidade, &taMensagem, &taInstrucao, &taAdmissao,
                      &taTpVinc, &taRaca, &taCBO, &taDesl, &taSalario, &taFaixaCEP, &TaAfastamento})
        t->close();
}
