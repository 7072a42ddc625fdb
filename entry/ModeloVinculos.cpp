/*
 * Shows the links of an employee list in three columns, keeping no rows of its own. `defineFiltro`
 * gives the query and its order to `m_paginas`, and `rowCount` and `data` then ask it for what the
 * view needs.
 */
#include "entry/ModeloVinculos.h"

#include "common/ugFuncoes.h"
#include "common/ugListas.h"

ModeloVinculos::ModeloVinculos(QObject *pai)
    : QAbstractTableModel(pai)
{
}

void ModeloVinculos::defineFiltro(const FiltroVinculos &filtro)
{
    // The new query replaces all the rows, so views must drop their indexes; the change has to
    // stay between the two reset calls.
    beginResetModel();
    m_paginas.define(MontaConsultaVinculos(filtro), ColunasOrdemEmpregados(QStringLiteral("0")), true);
    endResetModel();
}

ModeloVinculos::Vinculo ModeloVinculos::vinculo(int linha) const
{
    return m_paginas.linha(linha);
}

int ModeloVinculos::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : m_paginas.linhas();
}

int ModeloVinculos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : 3;
}

QVariant ModeloVinculos::data(const QModelIndex &indice, int papel) const
{
    if (papel != Qt::DisplayRole || !indice.isValid())
        return {};
    // The row is requested once per cell, and only after the role test, so roles without text read
    // nothing.
    const Vinculo v = vinculo(indice.row());
    switch (indice.column()) {
    // A blank number gives an empty cell and never reaches the formatting.
    case 0: return AllTrim(v.CoPisPasepEmpregado).isEmpty() ? QString() : FormataPISPASEP(v.CoPisPasepEmpregado);
    case 1: return v.NoEmpregado;
    default: return v.DaAdmissaoEmpregado.isEmpty() ? QString() : FormataData(v.DaAdmissaoEmpregado);
    }
}

QVariant ModeloVinculos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    static const QStringList titulos{QStringLiteral("PIS/PASEP"), QStringLiteral("Nome do Empregado/Servidor"),
                                     QStringLiteral("Data Admissão")};
    // `value` answers an empty title for a section out of range.
    return titulos.value(secao);
}
