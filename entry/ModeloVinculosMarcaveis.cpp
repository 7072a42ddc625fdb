/*
 * Lists an establishment's links with a mark on each, for picking some or all of them. The marks
 * are a default, `m_todos`, plus the rowids in `m_excecoes` that differ from it, so marking
 * everything touches no row. `carrega` defines the rows, `alterna` and `marcaTodos` change the
 * marks, and `itensMarcados` turns them into texts.
 */
#include "entry/ModeloVinculosMarcaveis.h"

#include "common/ugListas.h"

ModeloVinculosMarcaveis::ModeloVinculosMarcaveis(QObject *pai)
    : QAbstractListModel(pai)
{
}

void ModeloVinculosMarcaveis::carrega(const ChaveEstabelecimento &chave, const QString &ordem)
{
    beginResetModel();
    // The marks are dropped only for another establishment. Reloading the same one in another
    // order keeps them, since they go by rowid and not by line. The comparison needs the old key,
    // so `m_chave` is replaced afterwards.
    if (chave.sAnoBase != m_chave.sAnoBase || chave.sInscricao != m_chave.sInscricao
        || chave.sPrefixo != m_chave.sPrefixo) {
        m_todos = false;
        m_excecoes.clear();
    }
    m_chave = chave;
    m_ordem = ordem;
    FiltroVinculos todos;
    todos.AnoBase = chave.sAnoBase;
    todos.Inscricao = chave.sInscricao;
    todos.Prefixo = chave.sPrefixo;
    m_paginas.define(MontaConsultaVinculos(todos), ColunasOrdemEmpregados(ordem), ordem == QLatin1String("0"));
    endResetModel();
}

bool ModeloVinculosMarcaveis::marcado(int linha) const
{
    if (linha < 0 || linha >= m_paginas.linhas())
        return false;
    if (m_excecoes.isEmpty()) // no row to read
        return m_todos;
    // An exception reverses the default: a rowid in the set is unmarked when `m_todos` is true and
    // marked when it is false.
    return m_todos != m_excecoes.contains(m_paginas.linha(linha).rowid);
}

void ModeloVinculosMarcaveis::alterna(int linha)
{
    if (linha < 0 || linha >= m_paginas.linhas())
        return;
    const qint64 chave = m_paginas.linha(linha).rowid;
    // `remove` answers false when the rowid was not there, and then it is inserted; this flips the
    // mark under either default.
    if (!m_excecoes.remove(chave))
        m_excecoes.insert(chave);
    const QModelIndex i = index(linha);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

void ModeloVinculosMarcaveis::marcaTodos(bool marca)
{
    m_todos = marca;
    m_excecoes.clear();
    // An empty list has no first or last index to announce.
    if (m_paginas.linhas() > 0)
        emit dataChanged(index(0), index(m_paginas.linhas() - 1), {Qt::CheckStateRole});
}

int ModeloVinculosMarcaveis::quantosMarcados() const
{
    // With ten links and three exceptions this gives seven when `m_todos` is true, and three when
    // it is false.
    return m_todos ? m_paginas.linhas() - int(m_excecoes.size()) : int(m_excecoes.size());
}

QStringList ModeloVinculosMarcaveis::itensMarcados() const
{
    QStringList itens;
    // With nothing marked, the walk through the links is skipped.
    if (quantosMarcados() == 0)
        return itens;
    itens.reserve(quantosMarcados());
    m_paginas.percorre([this, &itens](const LinhaVinculo &l) {
        // The same test as in `marcado`; the two must agree, or the texts would not match the
        // boxes shown. The text is cut to 65 characters here, while `data` shows it whole.
        if (m_todos != m_excecoes.contains(l.rowid))
            itens << ItemListaVinculo(l.CoPisPasepEmpregado, l.DaAdmissaoEmpregado, l.NoEmpregado, m_ordem).left(65);
    });
    return itens;
}

int ModeloVinculosMarcaveis::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : m_paginas.linhas();
}

QVariant ModeloVinculosMarcaveis::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    // Answered before the row is read, as the mark may need no row at all.
    if (papel == Qt::CheckStateRole)
        return marcado(indice.row()) ? Qt::Checked : Qt::Unchecked;
    if (papel != Qt::DisplayRole)
        return {};
    const LinhaVinculo l = m_paginas.linha(indice.row());
    return ItemListaVinculo(l.CoPisPasepEmpregado, l.DaAdmissaoEmpregado, l.NoEmpregado, m_ordem);
}

// The page marks the items (a click anywhere on the line, Enter): the box
// itself takes no click of its own.
Qt::ItemFlags ModeloVinculosMarcaveis::flags(const QModelIndex &indice) const
{
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int ColetaMarcados(const ModeloVinculosMarcaveis &Lista, QStringList &Marcados)
{
    // Whatever the caller's list held is replaced, also when nothing is marked.
    Marcados = Lista.itensMarcados();
    return int(Marcados.size());
}
