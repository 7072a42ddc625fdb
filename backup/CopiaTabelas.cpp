#include "backup/CopiaTabelas.h"

#include "db/BancoOrvi.h"
#include "db/Tabelas.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"
#include "platform/Estrutura.h"
#include "platform/Instrucao.h"
#include "platform/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

#include <optional>

namespace CopiaTabelas {

namespace {

QString esquemaCopia(const QString &tabela)
{
    return QStringLiteral("copia_") + tabela.toLower();
}

using ComandoSql::executa;
using ComandoSql::uri;

QStringList colunas(const EstruturaTabela &estrutura)
{
    QStringList nomes;
    for (const DefinicaoCampo &c : estrutura.campos)
        nomes << Esquema::identificador(c.nome);
    return nomes;
}

// Whether a table holds the columns of its definition, in its order (names ignore case).
bool colunasDaDefinicao(const QStringList &nomes, const EstruturaTabela &definida)
{
    if (nomes.size() != definida.campos.size())
        return false;
    for (qsizetype i = 0; i < nomes.size(); ++i)
        if (nomes[i].compare(definida.campos[i].nome, Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// The table's columns; with `todas`, also the generated ones, which SELECT * returns.
QStringList nomesColunas(const QSqlDatabase &db, const QString &banco, const QString &tabela, bool todas = false)
{
    QStringList nomes;
    QSqlQuery q = executa(db, QStringLiteral("PRAGMA %1.%2(%3)")
                                  .arg(Esquema::identificador(banco),
                                       todas ? QStringLiteral("table_xinfo") : QStringLiteral("table_info"),
                                       Esquema::identificador(tabela)));
    while (q.next())
        nomes << q.value(1).toString();
    return nomes;
}

// Whether SELECT * on the table gives the columns of its definition, in its order: then
// whole rows can go in, which SQLite copies record by record without decoding them.
bool linhasInteiras(const QSqlDatabase &db, const QString &banco, const EstruturaTabela &estrutura)
{
    return colunasDaDefinicao(nomesColunas(db, banco, estrutura.nome, true), estrutura);
}

// Which columns of the table `origem` hold some value out of the stored form: text
// longer than its width or with trailing blanks, null, a number where text belongs,
// a logical field other than 0 or 1. One pass in C++: tests in SQL cost far more than
// the copy itself.
QList<bool> foraDaForma(const QSqlDatabase &db, const EstruturaTabela &estrutura, const QString &origem)
{
    const qsizetype n = estrutura.campos.size();
    QList<bool> fora(n, false);
    Instrucao linhas(db,
                     QStringLiteral("SELECT %1 FROM %2").arg(colunas(estrutura).join(QStringLiteral(", ")), origem));
    qsizetype restantes = n;
    while (restantes > 0 && linhas.proxima())
        for (qsizetype i = 0; i < n; ++i) {
            const DefinicaoCampo &c = estrutura.campos[i];
            if (!fora[i] && !(c.logico ? linhas.logicoArmazenado(int(i)) : linhas.textoArmazenado(int(i), c.largura))) {
                fora[i] = true;
                --restantes;
            }
        }
    return fora;
}

// A table file the backup wrote carries the program's mark and, as its user version,
// the file change counter that its last write left. SQLite raises that counter at
// every later write, so a file changed since, by any other hand, no longer matches.
constexpr quint32 MarcaPropria = 0x42523033; // "BR03"

// The three numbers of the file's header: the change counter, the user version and
// the application mark.
struct Cabecalho {
    quint32 alteracoes = 0;
    quint32 versao = 0;
    quint32 marca = 0;
};

std::optional<Cabecalho> cabecalho(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.read(100);
    if (bytes.size() < 100)
        return std::nullopt;
    const auto numero = [&bytes](int posicao) { return qFromBigEndian<quint32>(bytes.constData() + posicao); };
    return Cabecalho{numero(24), numero(60), numero(68)};
}

// Marks a table file just written (no connection writing to it any more but `db`).
void sela(const QSqlDatabase &db, const QString &arquivo)
{
    const std::optional<Cabecalho> antes = cabecalho(arquivo);
    if (!antes)
        throw ErroMotor(ErroMotor::ErroGeral,
                        QStringLiteral("não foi possível ler o arquivo %1").arg(QDir::toNativeSeparators(arquivo)));
    // One transaction: the counter goes up by one.
    Transacao t(db.connectionName());
    executa(db, QStringLiteral("PRAGMA main.application_id = %1").arg(MarcaPropria));
    executa(db, QStringLiteral("PRAGMA main.user_version = %1").arg(antes->alteracoes + 1));
    t.commit();
}

// Every value comes back in the stored form, whatever the file held: text cut to its
// width without trailing blanks and never null, logical fields 0 or 1. The rows of a
// file the backup wrote, untouched since, are copied whole as they stand; those of
// other files are tested column by column and copied whole when every column is in
// that form, otherwise only the columns out of form are converted.
QString selecaoArmazenada(const QSqlDatabase &db, const EstruturaTabela &estrutura, const QString &banco, bool proprio)
{
    const QString origem = Esquema::identificador(banco) + QLatin1Char('.') + Esquema::identificador(estrutura.nome);
    const QList<bool> fora = proprio ? QList<bool>(estrutura.campos.size(), false) : foraDaForma(db, estrutura, origem);
    if (!fora.contains(true) && linhasInteiras(db, banco, estrutura))
        return QStringLiteral("SELECT * FROM %1").arg(origem);
    QStringList expressoes;
    for (qsizetype i = 0; i < estrutura.campos.size(); ++i) {
        const DefinicaoCampo &c = estrutura.campos[i];
        const QString col = Esquema::identificador(c.nome);
        if (!fora[i])
            expressoes << col;
        else if (c.logico)
            expressoes << QStringLiteral("CASE WHEN %1 IN (1, '1') THEN 1 ELSE 0 END").arg(col);
        else
            expressoes
                << QStringLiteral("rtrim(substr(coalesce(CAST(%1 AS TEXT), ''), 1, %2), ' ')").arg(col).arg(c.largura);
    }
    return QStringLiteral("SELECT %1 FROM %2").arg(expressoes.join(QStringLiteral(", ")), origem);
}

// Attaches the files of `pasta` under their schema names for the life of the object.
class Anexos {
public:
    Anexos(const QSqlDatabase &db, const QString &pasta, const char *modo)
        : m_db(db)
    {
        for (const QString &tabela : Tabelas::declaracao()) {
            const QString arquivo = QDir(pasta).filePath(tabela.toLower() + QStringLiteral(".db"));
            executa(m_db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(Esquema::identificador(esquemaCopia(tabela))),
                    {uri(arquivo, modo)});
            m_esquemas << esquemaCopia(tabela);
        }
    }
    ~Anexos()
    {
        for (const QString &e : m_esquemas) {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("DETACH DATABASE %1").arg(Esquema::identificador(e)));
        }
    }
    Anexos(const Anexos &) = delete;
    Anexos &operator=(const Anexos &) = delete;

private:
    QSqlDatabase m_db;
    QStringList m_esquemas;
};

} // namespace

QStringList nomesArquivos()
{
    QStringList nomes;
    for (const QString &tabela : Tabelas::declaracao())
        nomes << tabela.toLower() + QStringLiteral(".db");
    return nomes;
}

void exporta(const QString &pasta)
{
    const QString origem = QDir(BancoOrvi::PastaDados()).filePath(Tabelas::ArquivoDeclaracao);
    const QString conexao = QStringLiteral("CopiaTabelas-exportacao");
    for (const QString &tabela : Tabelas::declaracao()) {
        const QString arquivo = QDir(pasta).filePath(tabela.toLower() + QStringLiteral(".db"));
        QFile::remove(arquivo);
        try {
            // The new file is the connection's main schema, so the table and its index go there.
            QSqlDatabase db = Conexao::abre(conexao, arquivo, {{QStringLiteral("origem"), origem}});
            Transacao t(conexao);
            const EstruturaTabela &estrutura = Tabelas::estrutura(tabela);
            Esquema::criaTabela(db, QStringLiteral("main"), estrutura);
            const QString lista = linhasInteiras(db, QStringLiteral("origem"), estrutura)
                                      ? QStringLiteral("*")
                                      : colunas(estrutura).join(QStringLiteral(", "));
            executa(db, QStringLiteral("INSERT INTO main.%1 SELECT %2 FROM origem.%1")
                            .arg(Esquema::identificador(estrutura.nome), lista));
            t.commit();
            sela(db, arquivo);
        } catch (...) {
            Conexao::fecha(conexao);
            throw;
        }
        Conexao::fecha(conexao);
    }
}

bool intacto(const QString &arquivo)
{
    const std::optional<Cabecalho> c = cabecalho(arquivo);
    return c && c->marca == MarcaPropria && c->versao == c->alteracoes;
}

bool confere(const QString &pasta, QString *motivo)
{
    auto recusa = [&](const QString &texto) {
        if (motivo)
            *motivo = texto;
        return false;
    };
    const QString conexao = QStringLiteral("CopiaTabelas-conferencia");
    bool bom = true;
    for (const QString &tabela : Tabelas::declaracao()) {
        const QString arquivo = QDir(pasta).filePath(tabela.toLower() + QStringLiteral(".db"));
        if (!QFileInfo(arquivo).isFile())
            return recusa(QStringLiteral("%1: missing").arg(arquivo));
        QString problema;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            db.setDatabaseName(arquivo);
            try {
                if (!db.open())
                    throw ErroMotor::deSql(db.lastError(), arquivo);
                QSqlQuery verifica(db);
                if (!verifica.exec(QStringLiteral("PRAGMA quick_check")) || !verifica.next()
                    || verifica.value(0).toString() != QLatin1String("ok"))
                    problema = QStringLiteral("%1: damaged database").arg(arquivo);
                else if (!Esquema::existeTabela(db, tabela))
                    problema = QStringLiteral("%1: no table %2").arg(arquivo, tabela);
                else {
                    if (!colunasDaDefinicao(nomesColunas(db, QStringLiteral("main"), tabela),
                                            Tabelas::estrutura(tabela)))
                        problema = QStringLiteral("%1: the columns of %2 differ").arg(arquivo, tabela);
                }
            } catch (const ErroMotor &e) {
                problema = QStringLiteral("%1: %2").arg(arquivo, e.mensagem());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(conexao);
        if (!problema.isEmpty()) {
            bom = false;
            recusa(problema);
            break;
        }
    }
    return bom;
}

void substitui(const QString &pasta)
{
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    Anexos anexos(db, pasta, "ro");
    Transacao t(BancoOrvi::NomeConexao);
    for (const QString &tabela : Tabelas::declaracao()) {
        const EstruturaTabela &estrutura = Tabelas::estrutura(tabela);
        const QString destino = Esquema::identificador(Tabelas::BancoDeclaracao) + QLatin1Char('.')
                                + Esquema::identificador(estrutura.nome);
        executa(db, QStringLiteral("DELETE FROM %1").arg(destino));
        const bool proprio = intacto(QDir(pasta).filePath(tabela.toLower() + QStringLiteral(".db")));
        executa(db, QStringLiteral("INSERT INTO %1 %2")
                        .arg(destino, selecaoArmazenada(db, estrutura, esquemaCopia(tabela), proprio)));
    }
    t.commit();
}

} // namespace CopiaTabelas
