#pragma once

#include "platform/relatorio/GlifosTexto.h"
#include "platform/relatorio/ModeloPagina.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

// Writes pages of the page model as a PDF file: texts as the glyphs GlifosTexto lays
// out, shown a line at a time from fonts made of the glyphs' own outlines (of a face
// of bitmaps, their pixels), each glyph read back as the text it was laid out from,
// and lines and boxes as paths. Qt's PDF engine goes through a general painter and
// writes each glyph with a position of its own, which for a report of tens of
// thousands of pages costs many times what the pages hold. The file is written as the pages come; what
// they share (fonts, the page tree) follows the last page.
class EscritorPdf {
public:
    EscritorPdf(QIODevice &saida, const QPageLayout &layout, const QString &titulo);
    ~EscritorPdf();
    EscritorPdf(const EscritorPdf &) = delete;
    EscritorPdf &operator=(const EscritorPdf &) = delete;

    // False once anything could not be written.
    bool pagina(const Pagina &pagina);
    // Writes what the pages share; the file is whole only when this gives true.
    bool termina();

private:
    struct Face;
    struct FonteTipo3;

    int novoObjeto();
    void iniciaObjeto(int numero);
    void escreve(const QByteArray &bytes);
    void escreveStream(int numero, const QByteArray &conteudo, const QByteArray &dicionario = {});
    void descarrega();

    void textos(QByteArray &conteudo, const QList<QGlyphRun> &corridas);
    FonteTipo3 &novaFonte(Face &face, const QRawFont &fonte);
    FonteTipo3 &fonteDoGlifo(const QRawFont &fonte, quint32 glifo, uchar &codigo);
    Face &face(const QRawFont &fonte);
    void escreveFontes();

    QIODevice &m_saida;
    QString m_titulo;
    QRectF m_pagina; // points
    GlifosTexto m_glifos;

    QByteArray m_buffer;
    qint64 m_escritos = 0;
    bool m_falhou = false;
    std::vector<qint64> m_posicoes; // of each object, by number
    std::vector<int> m_paginas;     // page objects

    std::vector<std::unique_ptr<Face>> m_faces;
    std::vector<std::unique_ptr<FonteTipo3>> m_fontes;
    FonteTipo3 *m_ultimaFonte = nullptr;
    QRawFont m_ultimaRawFont;
};
