/*
 * Gives the links of an establishment by row number while holding only some pages in memory.
 * MontaConsultaVinculos turns a filter into conditions and parameters; define stores them with the
 * order, empties the caches and counts the rows. From then on linha finds its page through pagina,
 * which keeps recent pages and has lePagina read the others by the cheapest of several ways. The
 * count is taken only in define, so define must run again after rows are added or removed.
 * percorre goes round the cache and reads everything in one pass.
 */
#include "entry/PaginasVinculos.h"

#include "common/ugFuncoes.h"
#include "platform/Consulta.h"

#include <algorithm>

namespace {

constexpr int PaginasGuardadas = 40;
// Up to so many rows before (or after) a page, an order without an index is
// quicker to skip than to number: the engine sorts only what it skips.
constexpr int LimiteSalto = 2000;

void aplica(Consulta &q, const QVariantMap &parametros)
{
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        q.setParam(i.key(), i.value());
}

// Gives the value to bind for a column of the order. Any name not tested here yields
// NuSequencialRegistro, so an order may use only these four columns.
QString valorColuna(const LinhaVinculo &l, const QString &coluna)
{
    if (coluna.compare(QLatin1String("CoPisPasepEmpregado"), Qt::CaseInsensitive) == 0)
        return l.CoPisPasepEmpregado;
    if (coluna.compare(QLatin1String("NoEmpregado"), Qt::CaseInsensitive) == 0)
        return l.NoEmpregado;
    if (coluna.compare(QLatin1String("DaAdmissaoEmpregado"), Qt::CaseInsensitive) == 0)
        return l.DaAdmissaoEmpregado;
    return l.NuSequencialRegistro;
}

// A row read: its values, and whether a page can follow it by its key (no key
// value ending in a blank, which binding would drop).
struct Lida {
    LinhaVinculo linha;
    bool chaveExata = true;
};

// Reads by position: the four key columns first, in this order, then the row id. The SELECTs of
// selecao and leInicios must keep to it.
Lida le(const Consulta &q)
{
    Lida r;
    QString *campos[] = {&r.linha.CoPisPasepEmpregado, &r.linha.NoEmpregado, &r.linha.DaAdmissaoEmpregado,
                         &r.linha.NuSequencialRegistro};
    for (int i = 0; i < 4; ++i) {
        *campos[i] = q.valor(i).toString();
        if (campos[i]->endsWith(QLatin1Char(' ')))
            r.chaveExata = false;
    }
    r.linha.rowid = q.valor(4).toLongLong();
    return r;
}

} // namespace

ConsultaVinculos MontaConsultaVinculos(const FiltroVinculos &filtro)
{
    ConsultaVinculos c;
    // The conditions end in a blank because further "and" clauses are appended to them, here and
    // in lePagina.
    c.condicoes = QStringLiteral("where anbase = :anbase and coCgcCeiEstabelecimento = :coCgcCeiEstabelecimento and "
                                 "NuPrefixoEstabelecimento = :NuPrefixoEstabelecimento ");
    c.parametros.insert(QStringLiteral("anbase"), filtro.AnoBase);
    c.parametros.insert(QStringLiteral("coCgcCeiEstabelecimento"), filtro.Inscricao);
    c.parametros.insert(QStringLiteral("NuPrefixoEstabelecimento"), filtro.Prefixo);
    if (!AllTrim(filtro.PisPasep).isEmpty()) {
        // The range over the same digits lets the table's index find them.
        c.condicoes += QStringLiteral("and CoPisPasepEmpregado like :PPisPasep and CoPisPasepEmpregado >= :PPisInicio "
                                      "and CoPisPasepEmpregado < :PPisFim ");
        const QString digitos = AllTrim(filtro.PisPasep);
        c.parametros.insert(QStringLiteral("PPisPasep"), digitos + QLatin1Char('%'));
        c.parametros.insert(QStringLiteral("PPisInicio"), digitos);
        // '~' sorts after every digit, so for "123" the range from "123" to "123~" covers every
        // number starting with 123.
        c.parametros.insert(QStringLiteral("PPisFim"), digitos + QLatin1Char('~'));
    }
    if (!AllTrim(filtro.Nome).isEmpty()) {
        c.condicoes += QStringLiteral("and NoEmpregado like :PNoEmpregado ");
        c.parametros.insert(QStringLiteral("PNoEmpregado"), filtro.Nome + QLatin1Char('%'));
    } else if (!filtro.Letra1.isEmpty() || !filtro.Letra2.isEmpty()) {
        // The two patterns are bound as they come, with no '%' added, and are used only when there
        // is no name to search for.
        c.condicoes += QStringLiteral("and ((NoEmpregado like :PLetra1) or (NoEmpregado like :PLetra2)) ");
        c.parametros.insert(QStringLiteral("PLetra1"), filtro.Letra1);
        c.parametros.insert(QStringLiteral("PLetra2"), filtro.Letra2);
    }
    return c;
}

void PaginasVinculos::define(const ConsultaVinculos &consulta, const QStringList &ordem, bool indexada)
{
    m_consulta = consulta;
    m_ordem = ordem;
    m_indexada = indexada;
    // Page numbers mean something only within one query and order, so pages, their order of use
    // and the page starts all go together.
    m_paginas.clear();
    m_usoPaginas.clear();
    m_inicios.clear();
    m_paginasLidas = 0;
    Consulta q;
    q.setSql(QStringLiteral("SELECT count(*) AS Total FROM bd8Vinc ") + m_consulta.condicoes);
    aplica(q, m_consulta.parametros);
    q.open();
    m_linhas = q.asInteger(QStringLiteral("Total"));
}

QString PaginasVinculos::selecao() const
{
    return QStringLiteral("SELECT CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado, NuSequencialRegistro, rowid "
                          "FROM bd8Vinc ")
           + m_consulta.condicoes;
}

// The row id last keeps one order even while the table's unique index is being rebuilt.
QString PaginasVinculos::ordenacao(bool descendente) const
{
    const QString sentido = descendente ? QStringLiteral(" DESC") : QString();
    QStringList termos;
    // Every term is reversed, the row id included, so the descending order is the exact mirror of
    // the ascending one. lePagina relies on this when it reads from the end.
    for (const QString &coluna : m_ordem + QStringList{QStringLiteral("rowid")})
        termos << coluna + sentido;
    return QStringLiteral(" ORDER BY ") + termos.join(QStringLiteral(", "));
}

// Picks the way to reach the page. If TamanhoPagina were 100 and there were 10050 rows, page 100
// would have inicio 10000, tamanho 50 and depois 0, and page 1 inicio 100 and depois 9850.
PaginasVinculos::Pagina PaginasVinculos::lePagina(int numero) const
{
    const int inicio = numero * TamanhoPagina;
    const int tamanho = std::min(TamanhoPagina, m_linhas - inicio);
    const int depois = m_linhas - inicio - tamanho;
    Consulta q;
    bool invertida = false;
    const auto anterior = m_paginas.constFind(numero - 1);
    // Going on from the previous page skips no rows at all, but needs that page in the cache,
    // full, and with a last key that binds exactly.
    const bool segue = anterior != m_paginas.cend() && anterior->ultimaChaveExata
                       && anterior->linhas.size() == TamanhoPagina;
    // The numbering of all rows pays off only without an index and with more than LimiteSalto rows
    // on both sides. It is done once and kept until the next define.
    bool salto = !segue && !m_indexada && inicio > LimiteSalto && depois > LimiteSalto;
    if (salto && m_inicios.isEmpty())
        leInicios();
    // A page whose start has no usable key, or that lies beyond the starts read, falls back to
    // OFFSET below.
    salto = salto && numero < m_inicios.size() && m_inicios.at(numero).rowid >= 0;
    if (segue || salto) {
        // After the last row of the page before, or from the page's own first row.
        const LinhaVinculo &chave = segue ? anterior->linhas.last() : m_inicios.at(numero);
        QStringList marcas;
        for (int i = 0; i < m_ordem.size(); ++i)
            marcas << QStringLiteral(":chave%1").arg(i);
        // Compares the key columns as one row value, as in (a, b) > (:chave0, :chave1). The
        // previous page's last row must be left out, hence ">", while the page's own first row
        // belongs to it, hence ">=". The row id takes no part, so the order's columns together
        // must tell the rows apart.
        q.setSql(selecao() + QStringLiteral("and (") + m_ordem.join(QStringLiteral(", "))
                 + (segue ? QStringLiteral(") > (") : QStringLiteral(") >= (")) + marcas.join(QStringLiteral(", "))
                 + QLatin1Char(')') + ordenacao(false) + QStringLiteral(" LIMIT :limite"));
        aplica(q, m_consulta.parametros);
        for (int i = 0; i < m_ordem.size(); ++i)
            q.setParam(QStringLiteral("chave%1").arg(i), valorColuna(chave, m_ordem[i]));
    } else if (m_indexada || inicio <= depois) {
        q.setSql(selecao() + ordenacao(false) + QStringLiteral(" LIMIT :limite OFFSET :inicio"));
        aplica(q, m_consulta.parametros);
        q.setParam(QStringLiteral("inicio"), inicio);
    } else {
        // Near the end: from the end backwards.
        invertida = true;
        q.setSql(selecao() + ordenacao(true) + QStringLiteral(" LIMIT :limite OFFSET :inicio"));
        aplica(q, m_consulta.parametros);
        // Skips the rows that come after the page, which in the descending order stand before it.
        q.setParam(QStringLiteral("inicio"), depois);
    }
    // Backwards from the end, the last page takes only the rows it has.
    q.setParam(QStringLiteral("limite"), invertida ? tamanho : TamanhoPagina);
    q.open();
    QVector<Lida> lidas;
    lidas.reserve(TamanhoPagina);
    for (; !q.eof(); q.next())
        lidas.append(le(q));
    // Back to list order, before the last row is taken below as the key for the next page.
    if (invertida)
        std::reverse(lidas.begin(), lidas.end());
    ++m_paginasLidas;
    Pagina p;
    p.linhas.reserve(lidas.size());
    for (const Lida &l : lidas)
        p.linhas.append(l.linha);
    p.ultimaChaveExata = !lidas.isEmpty() && lidas.last().chaveExata;
    return p;
}

// One numbering of every row in order; only each page's first row comes back.
void PaginasVinculos::leInicios() const
{
    Consulta q;
    // Positions start at 1, so (Posicao - 1) % tamanho is 0 for rows 1, tamanho + 1, 2 * tamanho +
    // 1 and so on: the first row of each page.
    q.setSql(QStringLiteral("SELECT CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado, NuSequencialRegistro, "
                            "Chave FROM (SELECT CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado, "
                            "NuSequencialRegistro, rowid AS Chave, row_number() OVER (")
             + ordenacao(false).trimmed() + QStringLiteral(") AS Posicao FROM bd8Vinc ") + m_consulta.condicoes
             + QStringLiteral(") WHERE (Posicao - 1) % :tamanho = 0 ORDER BY Posicao"));
    aplica(q, m_consulta.parametros);
    q.setParam(QStringLiteral("tamanho"), TamanhoPagina);
    // Each page start adds an entry, even when its key cannot be used, so that the index in
    // m_inicios stays equal to the page number.
    for (q.open(); !q.eof(); q.next()) {
        const Lida l = le(q);
        m_inicios.append(l.chaveExata ? l.linha : LinhaVinculo{}); // no row id: that page goes by its position
    }
}

// The most recently used page stands at the end of m_usoPaginas and the first one is dropped when
// the cache is full. The reference may become invalid at the next call, which can insert or remove
// pages, so callers copy what they need.
const PaginasVinculos::Pagina &PaginasVinculos::pagina(int numero) const
{
    auto achada = m_paginas.constFind(numero);
    if (achada != m_paginas.cend()) {
        m_usoPaginas.removeOne(numero);
        m_usoPaginas.append(numero);
        return *achada;
    }
    // Read before a page is dropped, because the one to go may be the previous page, from which
    // this read can continue.
    Pagina lida = lePagina(numero);
    if (m_usoPaginas.size() >= PaginasGuardadas)
        m_paginas.remove(m_usoPaginas.takeFirst());
    m_usoPaginas.append(numero);
    return *m_paginas.insert(numero, std::move(lida));
}

LinhaVinculo PaginasVinculos::linha(int i) const
{
    if (i < 0 || i >= m_linhas)
        return {};
    // With pages of 100, row 250 would be row 50 of page 2. A page may come back shorter than the
    // count promised, if rows vanished since define; such a row is answered empty.
    const Pagina &p = pagina(i / TamanhoPagina);
    const int j = i % TamanhoPagina;
    return j < p.linhas.size() ? p.linhas.at(j) : LinhaVinculo{};
}

void PaginasVinculos::percorre(const std::function<void(const LinhaVinculo &)> &visita) const
{
    Consulta q;
    q.setSql(selecao() + ordenacao(false));
    aplica(q, m_consulta.parametros);
    // The row passed to visita lives only during the call, so a visitor that keeps it must copy
    // it.
    for (q.open(); !q.eof(); q.next())
        visita(le(q).linha);
}
