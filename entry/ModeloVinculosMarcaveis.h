#pragma once

#include "entry/GravacaoVinculo.h"
#include "entry/PaginasVinculos.h"

#include <QAbstractListModel>
#include <QSet>
#include <QStringList>

// The links of one establishment as the bulk assistants' check list: one item
// per link with its fixed-column text (ItemListaVinculo), in the order "0"
// (PIS/PASEP) or "1" (name), read a page at a time as the view asks. The marks
// are kept by each link's key, so they stay on their links through scrolling
// and a change of order.
class ModeloVinculosMarcaveis : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ModeloVinculosMarcaveis(QObject *pai = nullptr);

    // Another establishment starts with nothing marked; the same one keeps its marks.
    void carrega(const ChaveEstabelecimento &chave, const QString &ordem);
    const QString &ordem() const { return m_ordem; }

    bool marcado(int linha) const;
    void alterna(int linha);
    void marcaTodos(bool marca);
    int quantosMarcados() const;
    // The first 65 characters of every marked item, in list order.
    QStringList itensMarcados() const;

    const PaginasVinculos &paginas() const { return m_paginas; }

    int rowCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

private:
    ChaveEstabelecimento m_chave;
    QString m_ordem = QStringLiteral("0");
    PaginasVinculos m_paginas;
    // Marked are the links in m_excecoes, or with m_todos every link but those.
    bool m_todos = false;
    QSet<qint64> m_excecoes;
};

// Marcados gets the first 65 characters of every marked item; answers their number.
int ColetaMarcados(const ModeloVinculosMarcaveis &Lista, QStringList &Marcados);
