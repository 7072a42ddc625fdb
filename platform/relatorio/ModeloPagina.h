#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <iterator>
#include <unordered_map>

// A font of a report, in points. The same font measures the layout and paints it.
struct Fonte {
    QString familia = QStringLiteral("Arial");
    double pontos = 9;
    bool negrito = false;
    bool italico = false;

    // For painting: the size in points of the device painted on.
    QFont qfont() const;
    // For measuring: a fixed high resolution, so that the layout does not
    // depend on the screen or the printer.
    QFont qfontMedida() const;
    static double pixelsPorMm(); // of qfontMedida()

    bool operator==(const Fonte &) const = default;
};

// One thing placed on a page. Positions are millimetres from the paper's top-left corner.
struct Item {
    enum class Tipo { Texto, Linha, Caixa, Marca };

    Tipo tipo = Tipo::Texto;
    QString banda; // the band that placed it
    QString nome;  // the band element it comes from
    QRectF area;   // a line runs from the top-left to the bottom-right corner
    QString texto; // lines separated by line feeds print one under the other
    Fonte fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    double espessura = 0.2; // lines and boxes, mm
    bool marcado = false;   // check boxes
};

struct Pagina {
    QList<Item> itens;

    // Texts in placing order; with a band name, only that band's.
    QStringList textos(const QString &banda = {}) const;
    // The first item of that element name, or null.
    const Item *item(const QString &nome) const;
    bool temBanda(const QString &banda) const;
};

// The pages of a laid-out report. A long report holds tens of thousands of them, so
// each page is kept as a compact record (what its items share with the items of other
// pages is held once for the whole report, and texts are kept in UTF-8) and is built
// again as a Pagina when it is read.
class PaginasDocumento {
public:
    int size() const { return int(m_paginas.size()); }
    bool isEmpty() const { return m_paginas.isEmpty(); }
    // 0-based, as a list. A page read this way stays built while the document lives,
    // so that what points into it stays valid; a run over every page uses `monta`.
    const Pagina &at(int indice) const;
    const Pagina &operator[](int indice) const { return at(indice); }
    const Pagina &first() const { return at(0); }
    const Pagina &last() const { return at(size() - 1); }
    // An empty page outside the pages.
    Pagina value(int indice) const;
    // The page built again, kept by no one but the caller.
    Pagina monta(int indice) const;

    // Adds a page. The items at the positions `comTotal` print the page count: their
    // "%t" reads as the number of pages the document holds when the page is read.
    void append(const Pagina &pagina, const QList<int> &comTotal = {});

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Pagina;
        using difference_type = std::ptrdiff_t;
        using pointer = const Pagina *;
        using reference = const Pagina &;

        const_iterator() = default;
        const_iterator(const PaginasDocumento *paginas, int indice)
            : m_paginas(paginas)
            , m_indice(indice)
        {
        }
        const Pagina &operator*() const { return m_paginas->at(m_indice); }
        const_iterator &operator++()
        {
            ++m_indice;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator antes = *this;
            ++m_indice;
            return antes;
        }
        bool operator==(const const_iterator &) const = default;

    private:
        const PaginasDocumento *m_paginas = nullptr;
        int m_indice = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // What items of many pages share: everything but their top and their text.
    struct Molde {
        explicit Molde(const Item &item);
        bool operator==(const Molde &) const = default;
        friend size_t qHash(const Molde &m, size_t semente)
        {
            return qHashMulti(semente, int(m.tipo), m.banda, m.nome, m.esquerda, m.largura, m.altura, m.fonte.familia,
                              m.fonte.pontos, m.alinhamento.toInt(), m.espessura);
        }

        Item::Tipo tipo;
        QString banda;
        QString nome;
        double esquerda, largura, altura;
        Fonte fonte;
        Qt::Alignment alinhamento;
        double espessura;
        bool marcado;
    };
    // The item's mould, found or added; a new mould keeps the item's text as the text
    // that items of that mould need not hold.
    int molde(const Item &item);

    QList<Item> m_moldes;
    QHash<Molde, int> m_indices;
    QList<QByteArray> m_paginas;
    // The pages read with `at`; a node map, so that what points into a page stays valid.
    mutable std::unordered_map<int, Pagina> m_lidas;
};

// A laid-out report: what preview, printing and PDF paint.
struct Documento {
    QPageLayout layout;
    PaginasDocumento paginas;

    int totalPaginas() const { return paginas.size(); }
};
