#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QVector>

// What the employee list narrows the links of one establishment by.
struct FiltroVinculos {
    QString AnoBase, Inscricao, Prefixo;
    QString PisPasep; // the first digits
    QString Nome;     // the start of the name; over the letters when given
    QString Letra1, Letra2; // name patterns of a letter button ("A%")
};

// The conditions of the list's query and their parameters (all bound).
struct ConsultaVinculos {
    QString condicoes;
    QVariantMap parametros;
};
ConsultaVinculos MontaConsultaVinculos(const FiltroVinculos &filtro);

// The links of the list as a model over pages of the table: the count comes from
// one query, rows are read a page at a time when the view asks for them, in the
// table's order. Columns: PIS/PASEP (999.99999.99.9), name, admission (dd/mm/yyyy).
class ModeloVinculos : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Vinculo {
        QString CoPisPasepEmpregado;
        QString NoEmpregado;
        QString DaAdmissaoEmpregado;
    };

    explicit ModeloVinculos(QObject *pai = nullptr);

    void defineFiltro(const FiltroVinculos &filtro);
    Vinculo vinculo(int linha) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    const QVector<Vinculo> &pagina(int numero) const;

    ConsultaVinculos m_consulta;
    int m_linhas = 0;
    mutable QHash<int, QVector<Vinculo>> m_paginas;
    mutable QList<int> m_usoPaginas; // least recently read first
};
