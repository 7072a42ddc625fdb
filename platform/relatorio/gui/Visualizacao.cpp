/*
 * Shows a laid-out report in a modal preview and sends it to a printer or a PDF file. visualiza
 * composes the document within a page limit and hands it to the window, which keeps it and paints
 * from it on demand. The window's print and PDF buttons pass on that same document, without a new
 * layout. Printing narrows in steps: the overload with a title asks for the printer, the next
 * turns page ranges into a page list, and the last chooses between painting on the printer and
 * writing a PDF. PDF output ends in gravaPdfOuAvisa, which tells a stop by the user from a
 * failure.
 */
#include "platform/relatorio/gui/Visualizacao.h"

#include "platform/Dialogos.h"
#include "platform/relatorio/Pintura.h"
#include "platform/relatorio/gui/ProgressoRelatorio.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

JanelaVisualizacao::JanelaVisualizacao(Documento documento, const QString &titulo, QWidget *pai)
    : QDialog(pai)
    , m_documento(std::move(documento))
    , m_titulo(titulo)
    , m_impressora(new QPrinter(QPrinter::HighResolution))
{
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The preview takes its paper from the printer, so the page setup must be in place before the
    // first pages are drawn.
    Visualizacao::preparaImpressora(*m_impressora, m_documento.layout);
    m_previa = new QPrintPreviewWidget(m_impressora, this);
    connect(m_previa, &QPrintPreviewWidget::paintRequested, this, &JanelaVisualizacao::pinta);
    connect(m_previa, &QPrintPreviewWidget::previewChanged, this, &JanelaVisualizacao::atualizaPagina);

    // Compact buttons with hints, so that the whole bar fits a screen 640 pixels wide.
    auto *barra = new QHBoxLayout;
    barra->setSpacing(2);
    const auto botao = [this, barra](const QString &texto, const QString &dica, auto acao) {
        auto *b = new QToolButton(this);
        // The hint doubles as the object name, and the order of these calls is the order in which
        // botoes() lists the buttons.
        b->setObjectName(dica);
        b->setText(texto);
        b->setToolTip(dica);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, acao);
        barra->addWidget(b);
        m_botoes << b;
        return b;
    };
    botao(QStringLiteral("|<"), QStringLiteral("Primeira página"), [this] { vaiPara(1); });
    // On page 1 this asks for page 0, and the next button can ask for one page past the end; the
    // preview ignores a number outside its pages.
    botao(QStringLiteral("<"), QStringLiteral("Página anterior"), [this] { vaiPara(m_previa->currentPage() - 1); });
    botao(QStringLiteral(">"), QStringLiteral("Página seguinte"), [this] { vaiPara(m_previa->currentPage() + 1); });
    botao(QStringLiteral(">|"), QStringLiteral("Última página"), [this] { vaiPara(m_previa->pageCount()); });
    m_pagina = new QLabel(this);
    barra->addWidget(m_pagina);
    barra->addStretch();
    botao(QStringLiteral("Inteira"), QStringLiteral("Página inteira"), [this] { m_previa->fitInView(); });
    botao(QStringLiteral("Largura"), QStringLiteral("Largura da página"), [this] { m_previa->fitToWidth(); });
    botao(QStringLiteral("+"), QStringLiteral("Aumentar"), [this] { m_previa->zoomIn(); });
    botao(QStringLiteral("-"), QStringLiteral("Diminuir"), [this] { m_previa->zoomOut(); });
    barra->addStretch();
    botao(QStringLiteral("&Imprimir"), QStringLiteral("Imprimir o relatório"),
          [this] { Visualizacao::imprime(m_documento, m_titulo); });
    botao(QStringLiteral("Salvar &PDF"), QStringLiteral("Salvar o relatório em PDF"),
          [this] { Visualizacao::salvaPdf(m_documento, m_titulo); });
    botao(QStringLiteral("&Fechar"), QStringLiteral("Fechar a visualização"), [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(barra);
    layout->addWidget(m_previa, 1);
    m_previa->setMinimumSize(200, 150);
    // Without a parent, as when visualiza opens the window, the primary screen counts. With no
    // screen at all the window keeps its default geometry.
    const QScreen *tela = pai ? pai->screen() : QGuiApplication::primaryScreen();
    if (tela)
        ajustaATela(tela->availableGeometry());
    m_previa->fitToWidth();
    m_previa->updatePreview();
}

void JanelaVisualizacao::ajustaATela(const QRect &area)
{
    // The geometry goes first so that the window already lies on the wanted screen when it is
    // maximised.
    setGeometry(area);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The preview works on the printer, so it has to go first. Left to the base class, which deletes
// child widgets after this body has run, it would outlive the printer. Deleting a child here also
// takes it off its parent's list, so it is not deleted twice.
JanelaVisualizacao::~JanelaVisualizacao()
{
    delete m_previa;
    delete m_impressora;
}

// Runs each time the preview rebuilds its pages, not just once, so m_documento has to stay whole
// for as long as the window lives.
void JanelaVisualizacao::pinta(QPrinter *impressora)
{
    Pintura::pintaDocumento(*impressora, m_documento, Pintura::paginasDaFaixa(m_documento.totalPaginas()));
}

void JanelaVisualizacao::vaiPara(int pagina)
{
    // The preview signals a change of page only when scrolling brings it.
    m_previa->setCurrentPage(pagina);
    atualizaPagina();
}

void JanelaVisualizacao::atualizaPagina()
{
    m_pagina->setText(QStringLiteral("Página %1 de %2").arg(m_previa->currentPage()).arg(m_previa->pageCount()));
}

namespace {

// Writes the pages as a PDF file and tells the user why when it cannot be written; a
// stop is no failure to tell.
bool gravaPdfOuAvisa(const QString &arquivo, const Documento &documento, const QList<int> &paginas, int copias,
                     const QString &titulo, const Acompanhamento &acompanha)
{
    bool parado = false;
    const Acompanhamento seguindo = [&](int feitos, int total) {
        // With an empty follower the left side is false, so parado stays false and the writing
        // goes on. Otherwise parado keeps the last answer, which is how a stop is known once the
        // writer has returned false.
        parado = acompanha && !acompanha(feitos, total);
        return !parado;
    };
    QString causa;
    if (Pintura::gravaArquivoPdf(arquivo, documento, paginas, copias, titulo, seguindo, &causa))
        return true;
    if (parado)
        return false;
    const QString nome = QDir::toNativeSeparators(arquivo);
    // The two-argument arg() fills both places in one pass, so a "%2" inside a file name is not
    // taken for the place of the reason.
    Dialogos::erro(causa.isEmpty() ? QStringLiteral("Não foi possível gravar o arquivo %1.").arg(nome)
                                   : QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(nome, causa));
    return false;
}

} // namespace

namespace Visualizacao {

// The document is assigned only when the layout returns, so past the limit the caller's document
// keeps what it held. Other exceptions, ComposicaoInterrompida among them, go through to the
// caller.
bool compoe(const Composicao &compoe, Documento &documento, int limite)
{
    try {
        documento = compoe(limite);
        return true;
    } catch (const LimitePaginasExcedido &) {
        LimitePaginasPreview();
        return false;
    }
}

void visualiza(const Composicao &compoe, const QString &titulo, int limite)
{
    Documento documento;
    // The qualified name is needed because the parameter `compoe` hides the function of the same
    // name.
    if (!Visualizacao::compoe(compoe, documento, limite) || documento.paginas.isEmpty())
        return;
    JanelaVisualizacao janela(std::move(documento), titulo);
    janela.exec();
}

void visualiza(Relatorio &relatorio, FonteDados &fonte, const QString &titulo, int limite)
{
    // Capturing by reference is enough: the layout is run inside this call, before the window
    // opens.
    visualiza([&](int limitePaginas) { return relatorio.compoe(fonte, limitePaginas); }, titulo, limite);
}

void preparaImpressora(QPrinter &impressora, const QPageLayout &pagina)
{
    // Only size and orientation are copied; the margins of the page setup are not passed to the
    // printer.
    impressora.setFullPage(true);
    impressora.setPageSize(pagina.pageSize());
    impressora.setPageOrientation(pagina.orientation());
}

bool imprime(const Documento &documento, QPrinter &impressora, const QList<int> &paginas,
             const Acompanhamento &acompanha)
{
    preparaImpressora(impressora, documento.layout);
    // A printer that makes the copies itself gets the pages once. For one that does not, a copy
    // count of 3 has the pages painted three times.
    const int copias = impressora.supportsMultipleCopies() ? 1 : impressora.copyCount();
    // Empty for anything but PDF output with a file name, and then the pages are painted on the
    // printer itself. A PDF goes through the PDF writer instead, with the printer giving only the
    // file, the copies and the title.
    const QString destino = impressora.outputFormat() == QPrinter::PdfFormat ? impressora.outputFileName() : QString();
    if (destino.isEmpty())
        return Pintura::pintaDocumento(impressora, documento, paginas, copias, acompanha);
    return gravaPdfOuAvisa(destino, documento, paginas, copias, impressora.docName(), acompanha);
}

bool imprime(const Documento &documento, QPrinter &impressora, const Acompanhamento &acompanha)
{
    QList<int> paginas;
    const QPageRanges faixas = impressora.pageRanges();
    // Pages come out in document order, whatever the order of the ranges: 5 and 1-3 on a six-page
    // document give 1, 2, 3, 5. Ranges wholly past the end leave an empty list.
    for (const int p : Pintura::paginasDaFaixa(documento.totalPaginas()))
        if (faixas.isEmpty() || faixas.contains(p))
            paginas << p;
    return imprime(documento, impressora, paginas, acompanha);
}

bool imprime(const Documento &documento, const QString &titulo)
{
    if (documento.paginas.isEmpty())
        return false;
    QPrinter impressora(QPrinter::HighResolution);
    preparaImpressora(impressora, documento.layout);
    impressora.setDocName(titulo);
    if (!Dialogos::configuraImpressao(impressora))
        return false;
    // Created after the print dialog, so the time spent there does not count as part of the run.
    // It must live until the printing returns, because the follower from etapa points back to it.
    ProgressoRelatorio progresso(QGuiApplication::applicationDisplayName());
    return imprime(documento, impressora, progresso.etapa(QStringLiteral("Imprimindo o relatório...")));
}

bool salvaPdf(const Documento &documento, const QString &titulo)
{
    Dialogos::EscolhaArquivo escolha;
    escolha.modo = Dialogos::EscolhaArquivo::Modo::Salvar;
    escolha.titulo = QStringLiteral("Salvar relatório em PDF");
    escolha.pasta = Dialogos::arquivoPdfProposto(titulo);
    escolha.filtro = QStringLiteral("Arquivos PDF (*.pdf)");
    QString arquivo = Dialogos::escolheArquivo(escolha);
    if (arquivo.isEmpty())
        return false;
    // "Folha" becomes "Folha.pdf", while "Folha.PDF" stays as it is because case is ignored.
    if (!arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        arquivo += QLatin1String(".pdf");
    ProgressoRelatorio progresso(titulo);
    return gravaPdfOuAvisa(arquivo, documento, Pintura::paginasDaFaixa(documento.totalPaginas()), 1, titulo,
                           progresso.etapa(QStringLiteral("Gravando o relatório em PDF...")));
}

} // namespace Visualizacao
