/*
 * Supplies a table view with the establishments of one base year, a page at a time. `aplica`
 * stores the filter and reads the first page; `canFetchMore` and `fetchMore` then append pages as
 * the view asks for them. Both read through `lePagina`, which takes its conditions from `m_filtro`
 * and its starting point from the last row in `m_linhas`. A page shorter than TamanhoPagina sets
 * `m_fim`, which ends the reading.
 */
#include "entry/ListaEstabelecimentos.h"

#include "common/ugFuncoes.h"
#include "platform/Consulta.h"

#include <QVariantMap>

namespace {

// A typed text taken literally by LIKE: its wildcards are escaped.
QString literal(const QString &texto)
{
    QString s = texto;
    // The backslash goes first, or the ones added for % and _ would be doubled in turn. "A_B%"
    // becomes "A\_B\%".
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return s;
}

QString ceiVinculado(const QString &cei)
{
    // Fourteen zeros count as no linked CEI, so the cell stays blank.
    if (cei.isEmpty() || cei == QLatin1String("00000000000000"))
        return {};
    // The first two of the fourteen stored digits are dropped: "00123456789012" is formatted from
    // "123456789012".
    return FormataInscricao(cei.mid(2, 12), QStringLiteral("3"));
}

} // namespace

ListaEstabelecimentos::ListaEstabelecimentos(QObject *pai)
    : QAbstractTableModel(pai)
{
}

void ListaEstabelecimentos::aplica(const Filtro &filtro)
{
    beginResetModel();
    m_filtro = filtro;
    // The old rows must go before `lePagina` runs, or it would continue after the last of them
    // instead of starting at the top.
    m_linhas.clear();
    m_fim = false;
    m_linhas = lePagina();
    // 199 rows mean the end; 200 may be followed by more, so another read has to find out.
    m_fim = m_linhas.size() < TamanhoPagina;
    endResetModel();
}

QList<ListaEstabelecimentos::Linha> ListaEstabelecimentos::lePagina() const
{
    QString sql = QStringLiteral(
        "select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
        "InInscrEstabelecimento, NuVinculosEstabelecimento, CoCgcVinculado from BD8EMP where AnBase = :anbase");
    QVariantMap parametros;
    const QString inscricao = AllTrim(m_filtro.inscricao);
    const QString razao = AllTrim(m_filtro.razao);
    if (!inscricao.isEmpty()) {
        sql += QStringLiteral(" and ((InInscrEstabelecimento <> '2' and CoCgcCeiEstabelecimento like :PCgcCei "
                              "escape '\\') or (InInscrEstabelecimento = '2' and CoCgcCeiEstabelecimento like "
                              ":PCgcCei2 escape '\\'))");
        parametros.insert(QStringLiteral("PCgcCei"), literal(inscricao) + QLatin1Char('%'));
        parametros.insert(QStringLiteral("PCgcCei2"), QStringLiteral("00") + literal(inscricao) + QLatin1Char('%'));
    }
    // A typed name takes precedence: the letters are used only when it is blank.
    if (!razao.isEmpty()) {
        sql += QStringLiteral(" and NoRazaoEstabelecimento like :PRazaoEstab escape '\\'");
        parametros.insert(QStringLiteral("PRazaoEstab"), literal(razao) + QLatin1Char('%'));
    } else if (!m_filtro.letra1.isEmpty() || !m_filtro.letra2.isEmpty()) {
        sql += QStringLiteral(" and (NoRazaoEstabelecimento like :PLetra1 or NoRazaoEstabelecimento like :PLetra2)");
        // An empty letter is bound without the "%", since a lone "%" would match every name and
        // cancel the other letter's filter.
        parametros.insert(QStringLiteral("PLetra1"), m_filtro.letra1.isEmpty() ? QString() : m_filtro.letra1 + u'%');
        parametros.insert(QStringLiteral("PLetra2"), m_filtro.letra2.isEmpty() ? QString() : m_filtro.letra2 + u'%');
    }
    // The next page starts after the last row read, in key order.
    if (!m_linhas.isEmpty()) {
        // The pair is compared inscription first, then prefix: after ("100", "01") come ("100",
        // "02") and ("101", "00"). This needs the same columns in the same order as the "order by"
        // below, or rows would be skipped or repeated between pages.
        sql += QStringLiteral(" and (CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) > (:ultimaInscricao, "
                              ":ultimoPrefixo)");
        parametros.insert(QStringLiteral("ultimaInscricao"), m_linhas.last().inscricao);
        parametros.insert(QStringLiteral("ultimoPrefixo"), m_linhas.last().prefixo);
    }
    sql += QStringLiteral(" order by CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento limit %1").arg(TamanhoPagina);
    Consulta q;
    q.setSql(sql);
    q.setParam(QStringLiteral("anbase"), m_filtro.anoBase);
    // `parametros` holds just the names whose conditions were added, so each one has its
    // placeholder in the text.
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        q.setParam(p.key(), p.value());
    q.open();
    QList<Linha> pagina;
    // The positions follow the select list and fill the members of Linha in their declared order;
    // a change to one of the three needs the others changed too.
    for (; !q.eof(); q.next())
        pagina.append({q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toString(),
                       q.valor(4).toString(), q.valor(5).toString(), q.valor(6).toString()});
    return pagina;
}

int ListaEstabelecimentos::rowCount(const QModelIndex &pai) const
{
    // A valid parent is a cell, and cells have no children in a table.
    return pai.isValid() ? 0 : m_linhas.size();
}

int ListaEstabelecimentos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : 5;
}

QVariant ListaEstabelecimentos::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const Linha &l = m_linhas.at(indice.row());
    if (papel == Qt::TextAlignmentRole && indice.column() == 0)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole)
        return {};
    switch (indice.column()) {
    case 0:
        if (l.tipo == QLatin1String("1"))
            return FormataInscricao(l.inscricao, l.tipo);
        if (l.tipo == QLatin1String("3"))
            return FormataInscricao(l.inscricao.mid(2, 12), l.tipo);
        return l.inscricao;
    case 1: return l.prefixo;
    case 2: return l.razao;
    case 3: return ceiVinculado(l.ceiVinculado);
    default: return l.vinculos;
    }
}

QVariant ListaEstabelecimentos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    static const char *const titulos[] = {"CNPJ/CEI", "Prefixo", "Nome/Firma/Razão Social", "CEI Vinculado",
                                          "Empregados"};
    // `secao` must be 0 to 4, matching `columnCount`. The titles are read as UTF-8 because of the
    // accented letter in "Razão".
    return QString::fromUtf8(titulos[secao]);
}

bool ListaEstabelecimentos::canFetchMore(const QModelIndex &pai) const
{
    // `m_fim` starts as true, so nothing is fetched before `aplica` has set a filter.
    return !pai.isValid() && !m_fim;
}

void ListaEstabelecimentos::fetchMore(const QModelIndex &pai)
{
    if (pai.isValid() || m_fim)
        return;
    const QList<Linha> pagina = lePagina();
    // Set before the empty test: with exactly 400 rows the third read brings nothing, and this is
    // what stops a fourth.
    m_fim = pagina.size() < TamanhoPagina;
    if (pagina.isEmpty())
        return;
    // Both ends are inclusive: 200 rows plus a page of 200 announces 200 to 399. An empty page
    // would give an end before its start, hence the return above.
    beginInsertRows({}, m_linhas.size(), m_linhas.size() + pagina.size() - 1);
    m_linhas += pagina;
    endInsertRows();
}
