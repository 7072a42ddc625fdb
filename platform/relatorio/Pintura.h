#pragma once

#include "platform/relatorio/Acompanhamento.h"
#include "platform/relatorio/ModeloPagina.h"

#include <QList>
#include <QString>

class GlifosTexto;
class QIODevice;
class QPagedPaintDevice;
class QPainter;

// The one painting of the page model, shared by preview and printing, and the PDF
// files written from it.
namespace Pintura {

// Qt's PDF engine takes a few hundred kilobytes for each page (its stream, the
// compressor) and gives them back at the page's end; the C library would return them
// to the system every time and fault them in again for the next page, which doubles
// the time of a long report. While this lives, freed memory stays for reuse.
class MemoriaDaPintura {
public:
    MemoriaDaPintura();
    ~MemoriaDaPintura();
    MemoriaDaPintura(const MemoriaDaPintura &) = delete;
    MemoriaDaPintura &operator=(const MemoriaDaPintura &) = delete;
};

// Paints a page; the painter's origin is the paper's top-left corner, in device pixels.
// With `glifos`, the texts are painted as the glyphs it lays out (for a PDF engine).
void pintaPagina(QPainter &pintor, const Pagina &pagina, GlifosTexto *glifos = nullptr);

// Paints the given pages (1-based), each copy in turn, on a device set to the
// document's paper with no margins. False when the device cannot be painted on, or
// when `acompanha` stopped the run.
bool pintaDocumento(QPagedPaintDevice &dispositivo, const Documento &documento, const QList<int> &paginas,
                    int copias = 1, const Acompanhamento &acompanha = {});

// The pages from `primeira` to `ultima` (1-based; 0 means from the first, to the last).
// Empty when the range holds no page of the document.
QList<int> paginasDaFaixa(int total, int primeira = 0, int ultima = 0);

// Writes the given pages (1-based), each copy in turn, as a PDF into `saida`, with
// `titulo` as its title. False when nothing could be written or `acompanha` stopped it.
bool gravaPdf(QIODevice &saida, const Documento &documento, const QList<int> &paginas, int copias = 1,
              const QString &titulo = {}, const Acompanhamento &acompanha = {});

// Writes the given pages, each copy in turn, as the PDF file `arquivo` (where a symbolic
// link of that name points), titled `titulo`. The file takes its place only once
// complete: a run that fails or is stopped leaves what was there as it was. False then,
// and `causa` gets why the file could not be written, in the user's words; it stays
// empty for a stop or a failure the system gave no reason for.
bool gravaArquivoPdf(const QString &arquivo, const Documento &documento, const QList<int> &paginas, int copias = 1,
                     const QString &titulo = {}, const Acompanhamento &acompanha = {}, QString *causa = nullptr);
// The same for the whole document, once.
bool exportaPdf(const Documento &documento, const QString &arquivo, const QString &titulo = {},
                const Acompanhamento &acompanha = {});

} // namespace Pintura
