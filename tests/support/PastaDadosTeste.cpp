#include "tests/support/PastaDadosTeste.h"

#include "db/BancoOrvi.h"

PastaDadosTeste::PastaDadosTeste()
{
    BancoOrvi::preparaPasta(m_dir.path(), QStringLiteral(BRIVON_TABELAS_GERADAS));
    BancoOrvi::DefinePastaDados(m_dir.path());
}

PastaDadosTeste::~PastaDadosTeste()
{
    BancoOrvi::fecha();
    BancoOrvi::DefinePastaDados({});
}

void PastaDadosTeste::abre()
{
    BancoOrvi::abre(m_dir.path());
}
