#pragma once

#include "entry/PaginasVinculos.h"

#include <QAbstractTableModel>

// The links of the employee list as a model over pages of the table, in the
// table's order. Columns: PIS/PASEP (999.99999.99.9), name, admission (dd/mm/yyyy).
class ModeloVinculos : public QAbstractTableModel {
    Q_OBJECT
public:
    using Vinculo = LinhaVinculo;

    explicit ModeloVinculos(QObject *pai = nullptr);

    void defineFiltro(const FiltroVinculos &filtro);
    Vinculo vinculo(int linha) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    PaginasVinculos m_paginas;
};
