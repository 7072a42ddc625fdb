/*
 * Fills a temporary folder and makes it the program's data folder for the object's life; the
 * connection is opened separately, and must be open before a database can be capped.
 */
#include "tests/support/PastaDadosTeste.h"

#include "db/BancoOrvi.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"

PastaDadosTeste::PastaDadosTeste()
{
    BancoOrvi::preparaPasta(m_dir.path(), QStringLiteral(BRIVON_TABELAS_GERADAS));
    BancoOrvi::DefinePastaDados(m_dir.path());
}

PastaDadosTeste::~PastaDadosTeste()
{
    // Closed while the folder still exists: m_dir is removed only after this body ends.
    BancoOrvi::fecha();
    BancoOrvi::DefinePastaDados({});
}

void PastaDadosTeste::abre()
{
    BancoOrvi::abre(m_dir.path());
}

void PastaDadosTeste::semEspaco(const QString &banco)
{
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    // Without free pages first: a page freed earlier would still take new rows.
    ComandoSql::executa(db, QStringLiteral("VACUUM %1").arg(banco));
    // SQLite never takes a limit below the current page count, so 1 freezes the file at its
    // present size.
    ComandoSql::executa(db, QStringLiteral("PRAGMA %1.max_page_count = 1").arg(banco));
}
