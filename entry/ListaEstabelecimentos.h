#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The establishments of one base year as the establishment list shows them: a
// model over keyed pages of BD8EMP (key order), read as the view scrolls, so a
// declaration of thousands of establishments opens and filters at once.
class ListaEstabelecimentos : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Filtro {
        QString anoBase = QStringLiteral("2003");
        QString inscricao;      // typed digits: the inscription starts with them
        QString razao;          // the name starts with it
        QString letra1, letra2; // a name's first letter, when no name is typed
    };
    struct Linha {
        QString anBase, inscricao, prefixo, razao, tipo, vinculos, ceiVinculado;
    };

    explicit ListaEstabelecimentos(QObject *pai = nullptr);

    // Reads the first page of the rows that pass the filter.
    void aplica(const Filtro &filtro);
    const Filtro &filtro() const { return m_filtro; }
    // The rows read so far (at least two when there are two or more).
    int lidas() const { return m_linhas.size(); }
    const Linha &linha(int i) const { return m_linhas.at(i); }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    bool canFetchMore(const QModelIndex &pai) const override;
    void fetchMore(const QModelIndex &pai) override;

    static constexpr int TamanhoPagina = 200;

private:
    QList<Linha> lePagina() const;

    Filtro m_filtro;
    QList<Linha> m_linhas;
    bool m_fim = true;
};
