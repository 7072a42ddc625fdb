#pragma once

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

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

// A laid-out report: what preview, printing and PDF paint.
struct Documento {
    QPageLayout layout;
    QList<Pagina> paginas;

    int totalPaginas() const { return int(paginas.size()); }
};
