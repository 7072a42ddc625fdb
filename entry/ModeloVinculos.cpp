#include "ModeloVinculos.h"

#include "Consulta.h"
#include "ugFuncoes.h"

namespace {

constexpr int TamanhoPagina = 200;
constexpr int PaginasGuardadas = 40;

const QString Selecao = QStringLiteral(
    "Select coPisPasepEmpregado, NoEmpregado, daAdmissaoEmpregado, daNascimentoEmpregado from bd8Vinc ");
// The table's own order: its primary index.
const QString Ordem = QStringLiteral(
    " ORDER BY CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro");

void aplica(Consulta &q, const QVariantMap &parametros)
{
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        q.setParam(i.key(), i.value());
}

} // namespace

ConsultaVinculos MontaConsultaVinculos(const FiltroVinculos &filtro)
{
    ConsultaVinculos c;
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
        c.parametros.insert(QStringLiteral("PPisFim"), digitos + QLatin1Char('~'));
    }
    if (!AllTrim(filtro.Nome).isEmpty()) {
        c.condicoes += QStringLiteral("and NoEmpregado like :PNoEmpregado ");
        c.parametros.insert(QStringLiteral("PNoEmpregado"), filtro.Nome + QLatin1Char('%'));
    } else if (!filtro.Letra1.isEmpty() || !filtro.Letra2.isEmpty()) {
        c.condicoes += QStringLiteral("and ((NoEmpregado like :PLetra1) or (NoEmpregado like :PLetra2)) ");
        c.parametros.insert(QStringLiteral("PLetra1"), filtro.Letra1);
        c.parametros.insert(QStringLiteral("PLetra2"), filtro.Letra2);
    }
    return c;
}

ModeloVinculos::ModeloVinculos(QObject *pai)
    : QAbstractTableModel(pai)
{
}

void ModeloVinculos::defineFiltro(const FiltroVinculos &filtro)
{
    beginResetModel();
    m_consulta = MontaConsultaVinculos(filtro);
    m_paginas.clear();
    m_usoPaginas.clear();
    Consulta q;
    q.setSql(QStringLiteral("SELECT count(*) AS Total FROM bd8Vinc ") + m_consulta.condicoes);
    aplica(q, m_consulta.parametros);
    q.open();
    m_linhas = q.asInteger(QStringLiteral("Total"));
    q.close();
    endResetModel();
}

const QVector<ModeloVinculos::Vinculo> &ModeloVinculos::pagina(int numero) const
{
    auto achada = m_paginas.constFind(numero);
    if (achada != m_paginas.cend()) {
        m_usoPaginas.removeOne(numero);
        m_usoPaginas.append(numero);
        return *achada;
    }
    if (m_usoPaginas.size() >= PaginasGuardadas)
        m_paginas.remove(m_usoPaginas.takeFirst());
    Consulta q;
    q.setSql(Selecao + m_consulta.condicoes + Ordem + QStringLiteral(" LIMIT :limite OFFSET :inicio"));
    aplica(q, m_consulta.parametros);
    q.setParam(QStringLiteral("limite"), TamanhoPagina);
    q.setParam(QStringLiteral("inicio"), numero * TamanhoPagina);
    q.open();
    QVector<Vinculo> linhas;
    linhas.reserve(TamanhoPagina);
    for (; !q.eof(); q.next())
        linhas.append({q.asString(QStringLiteral("coPisPasepEmpregado")), q.asString(QStringLiteral("NoEmpregado")),
                       q.asString(QStringLiteral("daAdmissaoEmpregado"))});
    q.close();
    m_usoPaginas.append(numero);
    return *m_paginas.insert(numero, linhas);
}

ModeloVinculos::Vinculo ModeloVinculos::vinculo(int linha) const
{
    if (linha < 0 || linha >= m_linhas)
        return {};
    const QVector<Vinculo> &p = pagina(linha / TamanhoPagina);
    const int i = linha % TamanhoPagina;
    return i < p.size() ? p.at(i) : Vinculo{};
}

int ModeloVinculos::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : m_linhas;
}

int ModeloVinculos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : 3;
}

QVariant ModeloVinculos::data(const QModelIndex &indice, int papel) const
{
    if (papel != Qt::DisplayRole || !indice.isValid())
        return {};
    const Vinculo v = vinculo(indice.row());
    switch (indice.column()) {
    case 0:
        return AllTrim(v.CoPisPasepEmpregado).isEmpty() ? QString() : FormataPISPASEP(v.CoPisPasepEmpregado);
    case 1:
        return v.NoEmpregado;
    default:
        return v.DaAdmissaoEmpregado.isEmpty() ? QString() : FormataData(v.DaAdmissaoEmpregado);
    }
}

QVariant ModeloVinculos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    static const QStringList titulos{QStringLiteral("PIS/PASEP"), QStringLiteral("Nome do Empregado/Servidor"),
                                     QStringLiteral("Data Admissão")};
    return titulos.value(secao);
}
