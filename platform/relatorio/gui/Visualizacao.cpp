#include "platform/relatorio/gui/Visualizacao.h"

#include "platform/Dialogos.h"
#include "platform/relatorio/Pintura.h"
#include "platform/relatorio/gui/ProgressoRelatorio.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include <sys/stat.h>

JanelaVisualizacao::JanelaVisualizacao(Documento documento, const QString &titulo, QWidget *pai)
    : QDialog(pai)
    , m_documento(std::move(documento))
    , m_titulo(titulo)
    , m_impressora(new QPrinter(QPrinter::HighResolution))
{
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Visualizacao::preparaImpressora(*m_impressora, m_documento.layout);
    m_previa = new QPrintPreviewWidget(m_impressora, this);
    connect(m_previa, &QPrintPreviewWidget::paintRequested, this, &JanelaVisualizacao::pinta);
    connect(m_previa, &QPrintPreviewWidget::previewChanged, this, &JanelaVisualizacao::atualizaPagina);

    // Compact buttons with hints, so that the whole bar fits a screen 640 pixels wide.
    auto *barra = new QHBoxLayout;
    barra->setSpacing(2);
    const auto botao = [this, barra](const QString &texto, const QString &dica, auto acao) {
        auto *b = new QToolButton(this);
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
          [this] { Visualizacao::imprime(m_documento); });
    botao(QStringLiteral("Salvar &PDF"), QStringLiteral("Salvar o relatório em PDF"),
          [this] { Visualizacao::salvaPdf(m_documento, m_titulo); });
    botao(QStringLiteral("&Fechar"), QStringLiteral("Fechar a visualização"), [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(barra);
    layout->addWidget(m_previa, 1);
    m_previa->setMinimumSize(200, 150);
    const QScreen *tela = pai ? pai->screen() : QGuiApplication::primaryScreen();
    if (tela)
        ajustaATela(tela->availableGeometry());
    m_previa->fitToWidth();
    m_previa->updatePreview();
}

void JanelaVisualizacao::ajustaATela(const QRect &area)
{
    setGeometry(area);
    setWindowState(windowState() | Qt::WindowMaximized);
}

JanelaVisualizacao::~JanelaVisualizacao()
{
    delete m_previa;
    delete m_impressora;
}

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

// What a file the program creates may do: all but what the user's mask takes away (a
// file of its own beside would otherwise keep the owner-only permissions it got).
QFileDevice::Permissions permissoesDeArquivoNovo()
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    const mode_t modo = 0666 & ~mascara;
    QFileDevice::Permissions p;
    if (modo & S_IRUSR)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (modo & S_IWUSR)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (modo & S_IRGRP)
        p |= QFileDevice::ReadGroup;
    if (modo & S_IWGRP)
        p |= QFileDevice::WriteGroup;
    if (modo & S_IROTH)
        p |= QFileDevice::ReadOther;
    if (modo & S_IWOTH)
        p |= QFileDevice::WriteOther;
    return p;
}

} // namespace

namespace Visualizacao {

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
    if (!Visualizacao::compoe(compoe, documento, limite) || documento.paginas.isEmpty())
        return;
    JanelaVisualizacao janela(std::move(documento), titulo);
    janela.exec();
}

void visualiza(Relatorio &relatorio, FonteDados &fonte, const QString &titulo, int limite)
{
    visualiza([&](int limitePaginas) { return relatorio.compoe(fonte, limitePaginas); }, titulo, limite);
}

void preparaImpressora(QPrinter &impressora, const QPageLayout &pagina)
{
    impressora.setFullPage(true);
    impressora.setPageSize(pagina.pageSize());
    impressora.setPageOrientation(pagina.orientation());
}

bool imprime(const Documento &documento, QPrinter &impressora, const QList<int> &paginas,
             const Acompanhamento &acompanha)
{
    preparaImpressora(impressora, documento.layout);
    const int copias = impressora.supportsMultipleCopies() ? 1 : impressora.copyCount();
    const QString destino = impressora.outputFormat() == QPrinter::PdfFormat ? impressora.outputFileName() : QString();
    if (destino.isEmpty())
        return Pintura::pintaDocumento(impressora, documento, paginas, copias, acompanha);
    // A printout into a file is written into a file of its own beside it, which takes
    // the file's place only once complete: a failure or a stop leaves no partial file.
    QTemporaryFile parcial(destino + QStringLiteral(".XXXXXX"));
    if (!parcial.open() || !Pintura::gravaPdf(parcial, documento, paginas, copias, impressora.docName(), acompanha)
        || !parcial.flush())
        return false;
    parcial.setPermissions(QFile::exists(destino) ? QFile::permissions(destino) : permissoesDeArquivoNovo());
    if (std::rename(QFile::encodeName(parcial.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        return false;
    parcial.setAutoRemove(false);
    return true;
}

bool imprime(const Documento &documento, QPrinter &impressora, const Acompanhamento &acompanha)
{
    QList<int> paginas;
    const QPageRanges faixas = impressora.pageRanges();
    for (const int p : Pintura::paginasDaFaixa(documento.totalPaginas()))
        if (faixas.isEmpty() || faixas.contains(p))
            paginas << p;
    return imprime(documento, impressora, paginas, acompanha);
}

bool imprime(const Documento &documento)
{
    if (documento.paginas.isEmpty())
        return false;
    QPrinter impressora(QPrinter::HighResolution);
    preparaImpressora(impressora, documento.layout);
    if (!Dialogos::configuraImpressao(impressora))
        return false;
    ProgressoRelatorio progresso(QGuiApplication::applicationDisplayName());
    return imprime(documento, impressora, progresso.etapa(QStringLiteral("Imprimindo o relatório...")));
}

QString nomeArquivoPdf(const QString &titulo)
{
    static const QRegularExpression proibidos(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f]+)"));
    static const QRegularExpression pontosIniciais(QStringLiteral(R"(^[.\s]+)"));
    QString nome = QString(titulo).replace(proibidos, QStringLiteral(" ")).remove(pontosIniciais).simplified();
    return (nome.isEmpty() ? QStringLiteral("Relatório") : nome) + QStringLiteral(".pdf");
}

bool salvaPdf(const Documento &documento, const QString &titulo)
{
    Dialogos::EscolhaArquivo escolha;
    escolha.modo = Dialogos::EscolhaArquivo::Modo::Salvar;
    escolha.titulo = QStringLiteral("Salvar relatório em PDF");
    escolha.pasta = QDir(Dialogos::pastaDocumentos()).filePath(nomeArquivoPdf(titulo));
    escolha.filtro = QStringLiteral("Arquivos PDF (*.pdf)");
    QString arquivo = Dialogos::escolheArquivo(escolha);
    if (arquivo.isEmpty())
        return false;
    if (!arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        arquivo += QLatin1String(".pdf");
    ProgressoRelatorio progresso(titulo);
    if (Pintura::exportaPdf(documento, arquivo, titulo,
                            progresso.etapa(QStringLiteral("Gravando o relatório em PDF..."))))
        return true;
    if (progresso.interrompido())
        return false;
    Dialogos::erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    return false;
}

} // namespace Visualizacao
