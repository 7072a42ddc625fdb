#pragma once

#include "platform/relatorio/ModeloPagina.h"

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;

// Lays out the texts of the page model as glyphs for a PDF, where the cost of a long
// report is its glyphs: each line is laid out where QPainter::drawText(area, alignment, text)
// lays it out, blanks are left out (they print nothing) and glyphs stand on whole dots
// of the device. Shaping a line costs more than painting it, so a line is placed
// character by character from what shaping gave each character and each pair of
// characters of its font (their glyphs, advances and kerning); only a line that this
// does not cover (a ligature, a character from another font) is shaped whole, once.
class GlifosTexto {
public:
    GlifosTexto();
    ~GlifosTexto();
    GlifosTexto(const GlifosTexto &) = delete;
    GlifosTexto &operator=(const GlifosTexto &) = delete;

    // The item's text in `area` (pixels of `dispositivo`), aligned as the item says:
    // its glyph runs, each glyph at its place on the device.
    QList<QGlyphRun> posiciona(const QPaintDevice &dispositivo, const Item &item, const QRectF &area);
    // The same, painted.
    void pinta(QPainter &pintor, const Item &item, const QRectF &area);

private:
    // One line laid out from x = 0 on its baseline at y = 0, blanks left out.
    struct Linha {
        QList<QGlyphRun> corridas;
        double avanco = 0; // trailing blanks included
        double ascendente = 0;
        double descendente = 0;
    };
    struct Metrica;

    Metrica &metrica(const QPaintDevice &dispositivo, const Fonte &fonte);
    static Linha linha(Metrica &metrica, const QString &texto);

    std::vector<std::unique_ptr<Metrica>> m_metricas;
    Metrica *m_ultima = nullptr;
};
