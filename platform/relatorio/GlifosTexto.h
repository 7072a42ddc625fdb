#pragma once

#include "platform/relatorio/ModeloPagina.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

// Lays out the texts of the page model as glyphs for a PDF, where the cost of a long
// report is its glyphs: each line is laid out where QPainter::drawText(area, alignment, text)
// lays it out, blanks are left out (they print nothing) and glyphs stand on whole dots
// of the device. Shaping a line costs more than painting it, so a line is placed
// character by character from what shaping gave each character and each pair of
// characters of its font (their glyphs, advances and kerning); only a line that this
// does not cover (a ligature, a character from another font) is shaped whole, once.
class GlifosTexto {
public:
    // For a device of `pontosPorPolegada` dots per inch, the one resolution its texts are
    // measured and laid out for.
    explicit GlifosTexto(int pontosPorPolegada);
    ~GlifosTexto();
    GlifosTexto(const GlifosTexto &) = delete;
    GlifosTexto &operator=(const GlifosTexto &) = delete;

    // The item's text in `area` (pixels of the device), aligned as the item says: its
    // glyph runs, each glyph at its place on the device.
    QList<QGlyphRun> posiciona(const Item &item, const QRectF &area);
    // The same, painted on a device of the resolution given.
    void pinta(QPainter &pintor, const Item &item, const QRectF &area);
    // The characters a glyph of `fonte` was laid out from (of the first text that placed
    // it; a ligature's are several); empty for a glyph that stands for no text here.
    QString texto(const QRawFont &fonte, quint32 glifo) const;

private:
    // One line laid out from x = 0 on its baseline at y = 0, blanks left out.
    struct Linha {
        QList<QGlyphRun> corridas;
        double avanco = 0; // trailing blanks included
        double ascendente = 0;
        double descendente = 0;
    };
    struct Metrica;
    // Of one font as laid out: each glyph's characters, an empty text for a glyph that
    // is part of a cluster whose characters its first glyph holds.
    struct TextosDaFonte {
        QRawFont fonte;
        QHash<quint32, QString> textos;
    };

    Metrica &metrica(const Fonte &fonte);
    Linha linha(Metrica &metrica, const QString &texto);
    QHash<quint32, QString> &textosDe(const QRawFont &fonte);
    void anotaTextos(const QTextLayout &layout, const QString &texto);

    QImage m_dispositivo; // stands for the device: only its resolution counts
    std::vector<std::unique_ptr<Metrica>> m_metricas;
    Metrica *m_ultima = nullptr;
    std::vector<TextosDaFonte> m_textos;
};
