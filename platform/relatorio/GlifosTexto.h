#pragma once

#include "platform/relatorio/ModeloPagina.h"

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

// Paints the texts of the page model on a device that writes PDF. Qt's PDF engine
// writes every glyph with its own position, so the cost of a long report is its
// glyphs: here each line is laid out where QPainter::drawText(area, alignment, text)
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

    // The item's text in `area` (device pixels), aligned as the item says.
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

    Metrica &metrica(QPainter &pintor, const Fonte &fonte);
    static Linha linha(Metrica &metrica, const QString &texto);

    std::vector<std::unique_ptr<Metrica>> m_metricas;
    Metrica *m_ultima = nullptr;
};
