#include "Pintura.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace Pintura {

void pintaPagina(QPainter &pintor, const Pagina &pagina)
{
    const double mm = pintor.device()->logicalDpiX() / 25.4;
    const auto px = [mm](const QRectF &r) {
        return QRectF(r.left() * mm, r.top() * mm, r.width() * mm, r.height() * mm);
    };
    pintor.save();
    for (const Item &i : pagina.itens) {
        const QRectF area = px(i.area);
        QPen caneta(Qt::black, std::max(1.0, i.espessura * mm));
        switch (i.tipo) {
        case Item::Tipo::Texto:
            pintor.setFont(i.fonte.qfont());
            pintor.setPen(Qt::black);
            // A text of several lines (a dense block of a long report) keeps its line feeds.
            pintor.drawText(area,
                            int(i.alinhamento) | Qt::TextDontClip
                                | (i.texto.contains(QLatin1Char('\n')) ? 0 : int(Qt::TextSingleLine)),
                            i.texto);
            break;
        case Item::Tipo::Linha:
            pintor.setPen(caneta);
            pintor.drawLine(area.topLeft(), area.bottomRight());
            break;
        case Item::Tipo::Caixa:
            pintor.setPen(caneta);
            pintor.setBrush(Qt::NoBrush);
            pintor.drawRect(area);
            break;
        case Item::Tipo::Marca:
            caneta.setWidthF(std::max(1.0, 0.2 * mm));
            pintor.setPen(caneta);
            pintor.setBrush(Qt::NoBrush);
            pintor.drawRect(area);
            if (i.marcado) {
                const QRectF dentro = area.adjusted(area.width() / 5, area.height() / 5, -area.width() / 5,
                                                    -area.height() / 5);
                pintor.drawLine(dentro.topLeft(), dentro.bottomRight());
                pintor.drawLine(dentro.topRight(), dentro.bottomLeft());
            }
            break;
        }
    }
    pintor.restore();
}

bool pintaDocumento(QPagedPaintDevice &dispositivo, const Documento &documento, const QList<int> &paginas, int copias)
{
    if (paginas.isEmpty())
        return false;
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return false;
    bool primeira = true;
    for (int c = 0; c < std::max(1, copias); ++c) {
        for (const int p : paginas) {
            if (p < 1 || p > documento.totalPaginas())
                continue;
            if (!primeira && !dispositivo.newPage())
                return false;
            primeira = false;
            pintaPagina(pintor, documento.paginas.at(p - 1));
        }
    }
    return pintor.end();
}

QList<int> paginasDaFaixa(int total, int primeira, int ultima)
{
    const int de = primeira > 0 ? primeira : 1;
    const int ate = ultima > 0 ? std::min(ultima, total) : total;
    QList<int> paginas;
    for (int p = de; p <= ate; ++p)
        paginas << p;
    return paginas;
}

bool exportaPdf(const Documento &documento, const QString &arquivo, const QString &titulo)
{
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter pdf(&saida);
        pdf.setResolution(1200);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("BRIVON 2003"));
        pdf.setPageLayout(QPageLayout(documento.layout.pageSize(), documento.layout.orientation(), QMarginsF()));
        if (!pintaDocumento(pdf, documento, paginasDaFaixa(documento.totalPaginas())))
            return false;
    }
    return saida.commit();
}

} // namespace Pintura
