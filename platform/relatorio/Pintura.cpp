#include "platform/relatorio/Pintura.h"

#include "platform/ArquivoProvisorio.h"
#include "platform/relatorio/EscritorPdf.h"
#include "platform/relatorio/GlifosTexto.h"
#include "platform/relatorio/TracadoPagina.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>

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

namespace {

class TracadoPintor : public TracadoPagina {
public:
    TracadoPintor(QPainter &pintor, GlifosTexto *glifos)
        : m_pintor(pintor)
        , m_glifos(glifos)
    {
    }

protected:
    void texto(const Item &item, const QRectF &area) override
    {
        m_pintor.setPen(Qt::black);
        if (m_glifos) {
            m_glifos->pinta(m_pintor, item, area);
            return;
        }
        m_pintor.setFont(item.fonte.qfont());
        // A text of several lines (a dense block of a long report) keeps its line feeds.
        m_pintor.drawText(area,
                          int(item.alinhamento) | Qt::TextDontClip
                              | (item.texto.contains(QLatin1Char('\n')) ? 0 : int(Qt::TextSingleLine)),
                          item.texto);
    }
    void linha(const QPointF &de, const QPointF &ate, double largura) override
    {
        m_pintor.setPen(QPen(Qt::black, largura));
        m_pintor.drawLine(de, ate);
    }
    void caixa(const QRectF &area, double largura) override
    {
        m_pintor.setPen(QPen(Qt::black, largura));
        m_pintor.setBrush(Qt::NoBrush);
        m_pintor.drawRect(area);
    }

private:
    QPainter &m_pintor;
    GlifosTexto *m_glifos;
};

} // namespace

void pintaPagina(QPainter &pintor, const Pagina &pagina, GlifosTexto *glifos)
{
    pintor.save();
    TracadoPintor(pintor, glifos).traca(pagina, pintor.device()->logicalDpiX() / 25.4);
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
        glifos = std::make_unique<GlifosTexto>(dispositivo.logicalDpiY());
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

bool gravaArquivoPdf(const QString &arquivo, const Documento &documento, const QList<int> &paginas, int copias,
                     const QString &titulo, const Acompanhamento &acompanha, QString *causa)
{
    // What a printout killed while writing here left is no file of the user's.
    ArquivoProvisorio::removeSobras(arquivo);
    ArquivoProvisorio pdf(arquivo);
    if (pdf.abre() && gravaPdf(pdf, documento, paginas, copias, titulo, acompanha) && pdf.conclui())
        return true;
    if (causa)
        *causa = pdf.causa();
    return false;
}

bool exportaPdf(const Documento &documento, const QString &arquivo, const QString &titulo,
                const Acompanhamento &acompanha)
{
    return gravaArquivoPdf(arquivo, documento, paginasDaFaixa(documento.totalPaginas()), 1, titulo, acompanha);
}

} // namespace Pintura
