#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// A read-only list over the rows of one table of the connection "Orvi2003": it keeps
// only the row ids of the rows chosen, in their order, and reads the shown columns of
// a row by pages of ids when the view asks for it, so a list of 100,000 rows opens
// at once and never holds them all.
class ModeloLinhas : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
    };

    // `tabela` is a name of the program's fixed list, never outside input.
    ModeloLinhas(QString tabela, QList<Coluna> colunas, QObject *pai = nullptr);

    // Chooses the rows: `condicao` with "?" for each of `valores` (bound), in `ordem`.
    void carrega(const QString &condicao, const QVariantList &valores, const QString &ordem);

    const QList<Coluna> &colunas() const { return m_colunas; }
    // The characters the widest value of the column may have: its field's width in the
    // table; 0 before the first load.
    int caracteres(int coluna) const { return m_caracteres.value(coluna); }
    // Every field of the row at `linha`, by name (lower case); empty outside the list.
    QHash<QString, QString> registro(int linha) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    void lePagina(int linha) const;

    QString m_tabela;
    QList<Coluna> m_colunas;
    QList<int> m_caracteres;
    QVector<qint64> m_ids;
    mutable QHash<qint64, QStringList> m_cache;
};
