/*
 * Shows the rows of a table to a Qt view without loading them all. carrega keeps only the row ids,
 * in the requested order, and data fetches the texts a page at a time into a cache keyed by id.
 * registro goes past the cache and reads one whole row from the database.
 */
#include "declfile/gui/ModeloLinhas.h"

#include "db/BancoOrvi.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr int TamanhoPagina = 64;
constexpr int LimiteCache = 4096;

QSqlDatabase banco()
{
    return Conexao::conexao(BancoOrvi::NomeConexao);
}

} // namespace

ModeloLinhas::ModeloLinhas(QString tabela, QList<Coluna> colunas, QObject *pai)
    : QAbstractTableModel(pai)
    , m_tabela(std::move(tabela))
    , m_colunas(std::move(colunas))
{
}

void ModeloLinhas::carrega(const QString &condicao, const QVariantList &valores, const QString &ordem)
{
    beginResetModel();
    m_ids.clear();
    m_cache.clear();
    // The field widths depend on the table alone, so they are read at the first load and kept for
    // the later ones.
    if (m_caracteres.isEmpty()) {
        const EstruturaTabela estrutura = Esquema::le(banco(), m_tabela);
        for (const Coluna &c : m_colunas)
            m_caracteres << estrutura.campos.value(estrutura.posicao(c.campo)).largura;
    }
    // `condicao` and `ordem` are SQL text without their keywords; `valores` fills the placeholders
    // of the condition.
    QString sql = QStringLiteral("SELECT rowid FROM %1").arg(Esquema::identificador(m_tabela));
    if (!condicao.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicao;
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem;
    QSqlQuery q = ComandoSql::executa(banco(), sql, valores);
    while (q.next())
        m_ids.append(q.value(0).toLongLong());
    endResetModel();
}

void ModeloLinhas::lePagina(int linha) const
{
    // Checked before a page is added, so the cache can reach 4096 + 64 = 4160 rows before it is
    // emptied whole.
    if (m_cache.size() > LimiteCache)
        m_cache.clear();
    const int fim = std::min<int>(int(m_ids.size()), linha + TamanhoPagina);
    QStringList campos;
    for (const Coluna &c : m_colunas)
        campos << Esquema::identificador(c.campo);
    QVariantList ids;
    QStringList marcas;
    // One placeholder per id; near the end of the list the page is shorter than 64.
    for (int i = linha; i < fim; ++i) {
        ids << m_ids.at(i);
        marcas << QStringLiteral("?");
    }
    QSqlQuery q = ComandoSql::executa(banco(),
                                      QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                                          .arg(campos.join(QStringLiteral(", ")), Esquema::identificador(m_tabela),
                                               marcas.join(QStringLiteral(", "))),
                                      ids);
    while (q.next()) {
        QStringList valores;
        for (int c = 1; c <= m_colunas.size(); ++c)
            valores << q.value(c).toString();
        // An IN list promises no order of rows, so each is stored under its id, not its place in
        // the page.
        m_cache.insert(q.value(0).toLongLong(), valores);
    }
}

QHash<QString, QString> ModeloLinhas::registro(int linha) const
{
    QHash<QString, QString> r;
    // An invalid line gives an empty result, as does a row that is no longer in the table.
    if (linha < 0 || linha >= m_ids.size())
        return r;
    QSqlQuery q = ComandoSql::executa(
        banco(), QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(Esquema::identificador(m_tabela)),
        {m_ids.at(linha)});
    if (q.next()) {
        const QSqlRecord campos = q.record();
        // Names are stored in lower case, so callers must look them up that way.
        for (int i = 0; i < campos.count(); ++i)
            r.insert(campos.fieldName(i).toLower(), q.value(i).toString());
    }
    return r;
}

int ModeloLinhas::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_ids.size());
}

int ModeloLinhas::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloLinhas::data(const QModelIndex &indice, int papel) const
{
    if (papel != Qt::DisplayRole || !indice.isValid() || indice.row() >= m_ids.size())
        return {};
    const qint64 id = m_ids.at(indice.row());
    if (!m_cache.contains(id))
        lePagina(indice.row());
    // A row deleted since carrega is not found by lePagina and shows as empty text.
    return m_cache.value(id).value(indice.column());
}

QVariant ModeloLinhas::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Row headers take this path too and get Qt's default, the row number counted from 1.
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal || secao < 0 || secao >= m_colunas.size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return m_colunas.at(secao).titulo;
}
