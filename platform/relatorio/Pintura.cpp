#include "platform/relatorio/Pintura.h"

#include "platform/relatorio/EscritorPdf.h"
#include "platform/relatorio/GlifosTexto.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <functional>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Pintura {

#if defined(__GLIBC__)
MemoriaDaPintura::MemoriaDaPintura()
{
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

MemoriaDaPintura::~MemoriaDaPintura()
{
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
}
#else
MemoriaDaPintura::MemoriaDaPintura() = default;
MemoriaDaPintura::~MemoriaDaPintura() = default;
#endif

void pintaPagina(QPainter &pintor, const Pagina &pagina, GlifosTexto *glifos)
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
            pintor.setPen(Qt::black);
            if (glifos) {
                glifos->pinta(pintor, i, area);
                break;
            }
            pintor.setFont(i.fonte.qfont());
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

namespace {

// Each copy of the given pages in turn, skipping pages outside the document, with
// `acompanha` told before every page. False when it stopped the run or a page failed.
bool percorre(const Documento &documento, const QList<int> &paginas, int copias, const Acompanhamento &acompanha,
              const std::function<bool(const Pagina &)> &faz)
{
    const int total = int(paginas.size()) * std::max(1, copias);
    int feitas = 0;
    for (int c = 0; c < std::max(1, copias); ++c) {
        for (const int p : paginas) {
            if (acompanha && !acompanha(feitas, total))
                return false;
            ++feitas;
            if (p >= 1 && p <= documento.totalPaginas() && !faz(documento.paginas.monta(p - 1)))
                return false;
        }
    }
    if (acompanha)
        acompanha(total, total);
    return true;
}

} // namespace

bool pintaDocumento(QPagedPaintDevice &dispositivo, const Documento &documento, const QList<int> &paginas, int copias,
                    const Acompanhamento &acompanha)
{
    if (paginas.isEmpty())
        return false;
    const MemoriaDaPintura memoria;
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return false;
    std::unique_ptr<GlifosTexto> glifos;
    if (pintor.paintEngine()->type() == QPaintEngine::Pdf)
        glifos = std::make_unique<GlifosTexto>();
    bool primeira = true;
    const bool pintado = percorre(documento, paginas, copias, acompanha, [&](const Pagina &pagina) {
        if (!primeira && !dispositivo.newPage())
            return false;
        primeira = false;
        pintaPagina(pintor, pagina, glifos.get());
        return true;
    });
    return pintor.end() && pintado;
}

bool gravaPdf(QIODevice &saida, const Documento &documento, const QList<int> &paginas, int copias,
              const QString &titulo, const Acompanhamento &acompanha)
{
    if (paginas.isEmpty())
        return false;
    EscritorPdf pdf(saida, documento.layout, titulo);
    return percorre(documento, paginas, copias, acompanha, [&](const Pagina &pagina) { return pdf.pagina(pagina); })
           && pdf.termina();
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

bool exportaPdf(const Documento &documento, const QString &arquivo, const QString &titulo,
                const Acompanhamento &acompanha)
{
    QSaveFile saida(arquivo);
    return saida.open(QIODevice::WriteOnly)
           && gravaPdf(saida, documento, paginasDaFaixa(documento.totalPaginas()), 1, titulo, acompanha)
           && saida.commit();
}

} // namespace Pintura
