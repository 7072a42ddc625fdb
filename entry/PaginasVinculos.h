#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <functional>

// What a list narrows the links of one establishment by.
struct FiltroVinculos {
    QString AnoBase, Inscricao, Prefixo;
    QString PisPasep;       // the first digits
    QString Nome;           // the start of the name; over the letters when given
    QString Letra1, Letra2; // name patterns of a letter button ("A%")
};

// The conditions of a list's query and their parameters (all bound).
struct ConsultaVinculos {
    QString condicoes;
    QVariantMap parametros;
};
ConsultaVinculos MontaConsultaVinculos(const FiltroVinculos &filtro);

struct LinhaVinculo {
    QString CoPisPasepEmpregado;
    QString NoEmpregado;
    QString DaAdmissaoEmpregado;
    QString NuSequencialRegistro;
    qint64 rowid = -1; // the row's key in the table engine
};

// The links that pass a list's conditions, in a total order, read a page at a
// time as they are asked for: the count comes from one query, and a few recent
// pages are kept. A page follows the page before it by its key when that one is
// at hand (the usual scroll), else it is found by its position. In an order no
// index gives, a jump far from both ends first numbers the rows once and keeps
// the key of each page's first row, so later jumps go straight to their page.
class PaginasVinculos {
public:
    static constexpr int TamanhoPagina = 200;

    // `ordem`: the key columns in order; `indexada`: the table's index gives it.
    void define(const ConsultaVinculos &consulta, const QStringList &ordem, bool indexada);

    int linhas() const { return m_linhas; }
    // An empty row outside 0..linhas()-1.
    LinhaVinculo linha(int i) const;
    // Every row in order, by one query (not through the pages).
    void percorre(const std::function<void(const LinhaVinculo &)> &visita) const;
    // How many pages were read from the table since define().
    int paginasLidas() const { return m_paginasLidas; }

private:
    struct Pagina {
        QVector<LinhaVinculo> linhas;
        bool ultimaChaveExata = false; // the next page can follow its last row by the key
    };

    const Pagina &pagina(int numero) const;
    void leInicios() const;
    Pagina lePagina(int numero) const;
    QString selecao() const;
    QString ordenacao(bool descendente) const;

    ConsultaVinculos m_consulta;
    QStringList m_ordem;
    bool m_indexada = true;
    int m_linhas = 0;
    mutable int m_paginasLidas = 0;
    mutable QHash<int, Pagina> m_paginas;
    mutable QList<int> m_usoPaginas;         // least recently read first
    mutable QVector<LinhaVinculo> m_inicios; // the first row of every page, once numbered
};
