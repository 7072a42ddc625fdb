/*
 * Reads a table's fields and indexes out of SQLite's catalogue, and creates or drops them with
 * SQL. A lookup by name walks the connection's schemas in the order SQLite lists them and stops at
 * the first match, with temp left out. Reading and creating mirror each other: widths, logical
 * fields and index kinds are written as declared types, UNIQUE and COLLATE NOCASE, and le works
 * them out again from there. Nothing about the schema is cached, so each call asks the database
 * anew.
 */
#include "platform/Estrutura.h"

#include "platform/ComandoSql.h"
#include "platform/ErroMotor.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

QStringList DefinicaoIndice::listaCampos() const
{
    // Empty parts are dropped, so "A;;B;" gives A and B, and an empty text gives no fields.
    return campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString DefinicaoIndice::tabela() const
{
    // "TBUF.XG0" gives "TBUF"; a name without a dot comes back whole.
    return arquivo.section(QLatin1Char('.'), 0, 0);
}

int EstruturaTabela::posicao(const QString &campo) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const DefinicaoIndice *EstruturaTabela::primario() const
{
    // The pointer is into this structure's own list: it is good only while the structure lives and
    // its indexes are not changed. Null when no index is primary.
    for (const DefinicaoIndice &i : indices)
        if (i.tipo == DefinicaoIndice::Tipo::Primario)
            return &i;
    return nullptr;
}

namespace Esquema {

namespace {

using ComandoSql::executa;

QStringList bancos(const QSqlDatabase &db)
{
    QStringList nomes;
    QSqlQuery q = executa(db, QStringLiteral("PRAGMA database_list"));
    while (q.next()) {
        const QString nome = q.value(1).toString();
        // A temporary table of the same name is therefore never found by the lookups below.
        if (nome != QLatin1String("temp"))
            nomes << nome;
    }
    return nomes;
}

// Schema and stored spelling of an index, or empty texts when absent.
QPair<QString, QString> localizaIndice(const QSqlDatabase &db, const QString &arquivo)
{
    // A schema name cannot be a bound parameter, so it is quoted into the SQL, while the index
    // name is bound. NOCASE folds ASCII letters only.
    for (const QString &banco : bancos(db)) {
        QSqlQuery q = executa(db,
                              QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'index' "
                                             "AND name = ? COLLATE NOCASE")
                                  .arg(identificador(banco)),
                              {arquivo});
        if (q.next())
            return {banco, q.value(0).toString()};
    }
    return {};
}

// The schema and the kind ("table", or "view" for a table the program reads through
// a view of others) of the table of that name.
std::pair<QString, QString> localizaTabela(const QSqlDatabase &db, const QString &tabela)
{
    // When two schemas hold the name, the one listed first wins.
    for (const QString &banco : bancos(db)) {
        QSqlQuery q = executa(db,
                              QStringLiteral("SELECT type FROM %1.sqlite_master WHERE type IN ('table', 'view') "
                                             "AND name = ? COLLATE NOCASE")
                                  .arg(identificador(banco)),
                              {tabela});
        if (q.next())
            return {banco, q.value(0).toString()};
    }
    return {};
}

} // namespace

QString identificador(const QString &nome)
{
    QString n = nome;
    // A quote inside the name is doubled, as SQL asks: a"b becomes "a""b".
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString bancoDaTabela(const QSqlDatabase &db, const QString &tabela)
{
    return localizaTabela(db, tabela).first;
}

bool existeTabela(const QSqlDatabase &db, const QString &tabela)
{
    return !bancoDaTabela(db, tabela).isEmpty();
}

EstruturaTabela le(const QSqlDatabase &db, const QString &tabela)
{
    const QString banco = bancoDaTabela(db, tabela);
    if (banco.isEmpty())
        throw ErroMotor(ErroMotor::TabelaInexistente, QStringLiteral("Table does not exist. Table: %1").arg(tabela));
    const QString b = identificador(banco);
    EstruturaTabela estrutura;
    {
        QSqlQuery q = executa(db,
                              QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'view') "
                                             "AND name = ? COLLATE NOCASE")
                                  .arg(b),
                              {tabela});
        q.next();
        estrutura.nome = q.value(0).toString();
    }
    static const QRegularExpression largura(QStringLiteral("\\((\\d+)\\)"));
    QSqlQuery colunas = executa(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(b, identificador(estrutura.nome)));
    while (colunas.next()) {
        DefinicaoCampo campo;
        campo.nome = colunas.value(1).toString();
        // Declared types keep the spelling they were created with, hence the upper case before the
        // test. "VARCHAR(30)" gives a width of 30; a type without a number in parentheses, such as
        // BOOLEAN, gives 0.
        const QString tipo = colunas.value(2).toString().toUpper();
        campo.logico = tipo.startsWith(QLatin1String("BOOLEAN"));
        const auto m = largura.match(tipo);
        campo.largura = m.hasMatch() ? m.captured(1).toInt() : 0;
        estrutura.campos << campo;
    }
    QSqlQuery indices = executa(db, QStringLiteral("PRAGMA %1.index_list(%2)").arg(b, identificador(estrutura.nome)));
    QList<QPair<QString, bool>> nomes;
    // Origin "c" marks indexes made by CREATE INDEX. Those that SQLite makes by itself for UNIQUE
    // or PRIMARY KEY constraints are skipped: they have no file name in the old vocabulary.
    while (indices.next())
        if (indices.value(3).toString() == QLatin1String("c"))
            nomes.append({indices.value(1).toString(), indices.value(2).toBool()});
    for (const auto &[nome, unico] : nomes) {
        DefinicaoIndice indice;
        indice.arquivo = nome;
        QStringList campos;
        bool semCaixa = false;
        QSqlQuery info = executa(db, QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(b, identificador(nome)));
        while (info.next()) {
            // index_xinfo also lists columns stored only to reach the row, such as the rowid, with
            // 0 here.
            if (info.value(5).toInt() != 1) // key columns only
                continue;
            campos << info.value(2).toString();
            // One NOCASE column is enough to make the whole index case-insensitive.
            semCaixa = semCaixa || info.value(4).toString().compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0;
        }
        indice.campos = campos.join(QLatin1Char(';'));
        // The reverse of criaIndice, where a primary index is UNIQUE with no collation named.
        // Whatever does not fit that is taken as SemCaixa, even a plain index without NOCASE.
        indice.tipo = (unico && !semCaixa) ? DefinicaoIndice::Tipo::Primario : DefinicaoIndice::Tipo::SemCaixa;
        // The secondary name is what follows the first dot: "TBUF.XG0" is named "XG0".
        indice.nome = indice.tipo == DefinicaoIndice::Tipo::Primario ? QStringLiteral("Main")
                                                                     : nome.section(QLatin1Char('.'), 1);
        estrutura.indices << indice;
    }
    return estrutura;
}

void criaTabela(const QSqlDatabase &db, const QString &banco, const EstruturaTabela &estrutura, bool comIndices)
{
    QStringList colunas;
    for (const DefinicaoCampo &c : estrutura.campos) {
        // NOT NULL with a default means that a row inserted without the field gets 0 or an empty
        // text instead of NULL. SQLite does not enforce the length in VARCHAR; it is declared so
        // that le can recover the width.
        if (c.logico)
            colunas << identificador(c.nome) + QStringLiteral(" BOOLEAN NOT NULL DEFAULT 0");
        else
            colunas << identificador(c.nome) + QStringLiteral(" VARCHAR(%1) NOT NULL DEFAULT ''").arg(c.largura);
    }
    // The texts go to a single arg call, which replaces the markers in one pass, so a "%1" inside
    // a name is left as it is.
    executa(db, QStringLiteral("CREATE TABLE %1.%2 (%3)")
                    .arg(identificador(banco), identificador(estrutura.nome), colunas.join(QStringLiteral(", "))));
    // Must follow the CREATE TABLE, since criaIndice looks the table up and throws when it is
    // absent.
    if (comIndices)
        for (const DefinicaoIndice &i : estrutura.indices)
            criaIndice(db, estrutura.nome, i);
}

void apagaTabela(const QSqlDatabase &db, const QString &tabela)
{
    const auto [banco, tipo] = localizaTabela(db, tabela);
    // An absent table is no error. SQLite refuses DROP TABLE on a view, so the kind found chooses
    // the statement.
    if (!banco.isEmpty())
        executa(db, QStringLiteral("DROP %1 %2.%3")
                        .arg(tipo == QLatin1String("view") ? QStringLiteral("VIEW") : QStringLiteral("TABLE"),
                             identificador(banco), identificador(tabela)));
}

bool existeIndice(const QSqlDatabase &db, const QString &arquivo)
{
    return !localizaIndice(db, arquivo).first.isEmpty();
}

void criaIndice(const QSqlDatabase &db, const QString &tabela, const DefinicaoIndice &indice)
{
    const QString banco = bancoDaTabela(db, tabela);
    if (banco.isEmpty())
        throw ErroMotor(ErroMotor::TabelaInexistente, QStringLiteral("Table does not exist. Table: %1").arg(tabela));
    const bool semCaixa = indice.tipo == DefinicaoIndice::Tipo::SemCaixa;
    QStringList campos;
    // Field order matters: it is the order in which the index sorts.
    for (const QString &c : indice.listaCampos())
        campos << identificador(c) + (semCaixa ? QStringLiteral(" COLLATE NOCASE") : QString());
    // SQLite takes the schema on the index name, not on the table, and the index must live in its
    // table's schema. The file name needs its quotes because of the dot: "main"."BD8EMP.PX" is
    // schema and index, not three names.
    executa(db, QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
                    .arg(semCaixa ? QString() : QStringLiteral("UNIQUE "), identificador(banco),
                         identificador(indice.arquivo), identificador(tabela), campos.join(QStringLiteral(", "))));
}

void apagaIndice(const QSqlDatabase &db, const QString &arquivo)
{
    const auto [banco, nome] = localizaIndice(db, arquivo);
    // Nothing happens when no schema has the index.
    if (!banco.isEmpty())
        executa(db, QStringLiteral("DROP INDEX %1.%2").arg(identificador(banco), identificador(nome)));
}

} // namespace Esquema
