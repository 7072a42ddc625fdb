#pragma once

#include "ModeloPagina.h"

#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// The one painting of the page model, shared by preview, printing and PDF.
namespace Pintura {

// Paints a page; the painter's origin is the paper's top-left corner, in device pixels.
void pintaPagina(QPainter &pintor, const Pagina &pagina);

// Paints the given pages (1-based), each copy in turn, on a device set to the
// document's paper with no margins. False when the device cannot be painted on.
bool pintaDocumento(QPagedPaintDevice &dispositivo, const Documento &documento, const QList<int> &paginas,
                    int copias = 1);

// The pages from `primeira` to `ultima` (1-based; 0 means from the first, to the last).
// Empty when the range holds no page of the document.
QList<int> paginasDaFaixa(int total, int primeira = 0, int ultima = 0);

// Writes the whole document as a PDF file, replacing it only once it is complete;
// `titulo` goes into the file's title.
bool exportaPdf(const Documento &documento, const QString &arquivo, const QString &titulo = {});

} // namespace Pintura
