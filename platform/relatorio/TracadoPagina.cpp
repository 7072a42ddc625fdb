#include "platform/relatorio/TracadoPagina.h"

#include <algorithm>

namespace {

// A check box's frame, in mm: thin whatever the item says.
constexpr double MolduraMarca = 0.2;

} // namespace

void TracadoPagina::traca(const Pagina &pagina, double pixelsPorMm)
{
    const auto px = [pixelsPorMm](const QRectF &r) {
        return QRectF(r.left() * pixelsPorMm, r.top() * pixelsPorMm, r.width() * pixelsPorMm, r.height() * pixelsPorMm);
    };
    // Never thinner than a dot of the device, or a printer might not show it.
    const auto largura = [pixelsPorMm](double mm) { return std::max(1.0, mm * pixelsPorMm); };
    for (const Item &i : pagina.itens) {
        const QRectF area = px(i.area);
        switch (i.tipo) {
        case Item::Tipo::Texto: texto(i, area); break;
        case Item::Tipo::Linha: linha(area.topLeft(), area.bottomRight(), largura(i.espessura)); break;
        case Item::Tipo::Caixa: caixa(area, largura(i.espessura)); break;
        case Item::Tipo::Marca:
            caixa(area, largura(MolduraMarca));
            if (i.marcado) {
                const QRectF dentro = area.adjusted(area.width() / 5, area.height() / 5, -area.width() / 5,
                                                    -area.height() / 5);
                linha(dentro.topLeft(), dentro.bottomRight(), largura(MolduraMarca));
                linha(dentro.topRight(), dentro.bottomLeft(), largura(MolduraMarca));
            }
            break;
        }
    }
}
