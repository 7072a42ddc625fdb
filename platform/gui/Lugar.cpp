/*
 * Fits a window's size to limits, picks its corner by rule and, unless Livre, pushes it back
 * inside the free area.
 */
#include "platform/gui/Lugar.h"

#include "platform/gui/Escala.h"

#include <QtGlobal>

LugarJanela lugarNaTela(LugarJanela::Regra regra, QPoint canto, QSize inteira, QSize minima, QSize maxima,
                        const TelaJanela &tela)
{
    using Regra = LugarJanela::Regra;
    const QRect &area = tela.areaLivre;
    // The last bound wins: `minima` overrides the free area, and `maxima` overrides both.
    const QSize tamanho = inteira.boundedTo(area.size()).expandedTo(minima).boundedTo(maxima);
    QPoint p = canto;
    switch (regra) {
    case Regra::Livre: return {regra, QRect(canto, tamanho)};
    case Regra::Entrada:
        p = {Escala::EsquerdaEntrada, qMax(Escala::topoEntrada(tela.tamanho.width(), canto.y()), tela.baseBarra)};
        break;
    case Regra::Canto: break;
    case Regra::Centro: p = area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2); break;
    }
    // QRect's right() is left + width - 1, hence the + 1; a window too large keeps its top-left
    // corner visible.
    p.setX(qMax(area.left(), qMin(p.x(), area.right() + 1 - tamanho.width())));
    p.setY(qMax(area.top(), qMin(p.y(), area.bottom() + 1 - tamanho.height())));
    return {regra, QRect(p, tamanho)};
}
