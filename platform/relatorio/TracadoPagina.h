#pragma once

#include "platform/relatorio/ModeloPagina.h"

#include <QPointF>
#include <QRectF>

// The one reading of a page's kinds of items, in device pixels: painting (preview,
// printing) and the PDF writer each say only how a text, a line and a box are drawn.
class TracadoPagina {
public:
    virtual ~TracadoPagina() = default;

    // Draws the page's items in their order, `pixelsPorMm` dots of the device to the mm.
    void traca(const Pagina &pagina, double pixelsPorMm);

protected:
    virtual void texto(const Item &item, const QRectF &area) = 0;
    // Widths in device pixels.
    virtual void linha(const QPointF &de, const QPointF &ate, double largura) = 0;
    virtual void caixa(const QRectF &area, double largura) = 0;
};
