#include "platform/Conexao.h"

#include "platform/ArquivoPrivado.h"
#include "platform/ComandoSql.h"
#include "platform/ErroMotor.h"
#include "platform/Estrutura.h"

#include <QFileInfo>
#include <QSqlError>

namespace Conexao {

namespace {

void executa(QSqlDatabase &db, const QString &sql, const QString &valor = {})
{
    ComandoSql::executa(db, sql, valor.isNull() ? QVariantList{} : QVariantList{valor});
}

// Runs the opening of one database file: a failure names the file, so that the user
// can be told which one did not open.
template <typename Passo> void abrindo(const QString &arquivo, Passo &&passo)
{
    try {
        passo();
    } catch (ErroMotor &erro) {
        erro.defineArquivo(arquivo);
        throw;
    }
}

} // namespace

QSqlDatabase abre(const QString &nome, const QString &principal, const QList<Anexo> &anexos)
{
    fecha(nome);
    ArquivoPrivado::criaArquivo(principal);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
    db.setDatabaseName(ComandoSql::uri(principal, "rwc"));
    try {
        abrindo(principal, [&] {
            if (!db.open())
                throw ErroMotor::deSql(db.lastError(), principal);
            // Reading the schema now makes a foreign or damaged file fail here, before any use.
            executa(db, QStringLiteral("SELECT count(*) FROM main.sqlite_master"));
        });
        for (const Anexo &a : anexos) {
            if (!QFileInfo(a.caminho).isFile())
                continue;
            abrindo(a.caminho, [&] {
                executa(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(Esquema::identificador(a.banco)),
                        ComandoSql::uri(a.caminho, "rw"));
                executa(db,
                        QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(Esquema::identificador(a.banco)));
            });
        }
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        throw;
    }
    return db;
}

void fecha(const QString &nome)
{
    if (!QSqlDatabase::contains(nome))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

QSqlDatabase conexao(const QString &nome)
{
    QSqlDatabase db = QSqlDatabase::database(nome, false);
    if (!db.isOpen())
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Database %1 is not open.").arg(nome));
    return db;
}

} // namespace Conexao
