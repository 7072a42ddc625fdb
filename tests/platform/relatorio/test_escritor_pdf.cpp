// The report's own PDF writer, read back by a PDF reader of the system (poppler's
// tools): the pages look as Qt's PDF engine paints them, the text reads back, and the
// file's structure draws no complaint.
#include "platform/relatorio/Pintura.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Saida {
    QByteArray texto;
    QByteArray erros;
};

Saida executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return {p.readAllStandardOutput(), p.readAllStandardError()};
}

Item texto(const QRectF &area, const QString &t, const Fonte &fonte, Qt::Alignment alinhamento)
{
    Item i;
    i.area = area;
    i.texto = t;
    i.fonte = fonte;
    i.alinhamento = alinhamento;
    return i;
}

Item traco(Item::Tipo tipo, const QRectF &area, double espessura = 0.2, bool marcado = false)
{
    Item i;
    i.tipo = tipo;
    i.area = area;
    i.espessura = espessura;
    i.marcado = marcado;
    return i;
}

const Fonte Arial{QStringLiteral("Arial"), 8, false, false};
const Fonte Titulo{QStringLiteral("Arial"), 12, true, false};
const Fonte Bloco{QStringLiteral("Monospace"), 7, false, false};

// A report's kinds of items: texts in every alignment, in three fonts, with accents,
// a ligature, characters a PDF string escapes and lines of a block; lines, boxes and
// check boxes.
Documento relatorio()
{
    Documento d;
    d.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    Pagina um;
    um.itens << texto({10, 10, 190, 8}, QStringLiteral("Relatório completo do estabelecimento"), Titulo,
                      Qt::AlignCenter)
             << texto({10, 20, 90, 5}, QStringLiteral("Classificação (código) \\ PIS/PASEP"), Arial,
                      Qt::AlignLeft | Qt::AlignVCenter)
             << texto({100, 20, 100, 5}, QStringLiteral("  1.520,50  "), Arial, Qt::AlignRight | Qt::AlignVCenter)
             << texto({10, 30, 190, 20}, QStringLiteral("Data Nascimento  Raça/Cor\n02/03/1970       2\n\nÇÃO ÂÊÔ àéü"),
                      Bloco, Qt::AlignLeft | Qt::AlignTop)
             << traco(Item::Tipo::Linha, {10, 55, 190, 0}, 0.5) << traco(Item::Tipo::Caixa, {10, 60, 80, 20})
             << traco(Item::Tipo::Marca, {100, 60, 4, 4}, 0.2, true) << traco(Item::Tipo::Marca, {110, 60, 4, 4});
    d.paginas.append(um);
    Pagina dois;
    dois.itens << texto({10, 280, 190, 6}, QStringLiteral("Página 2"), Arial, Qt::AlignHCenter | Qt::AlignBottom);
    d.paginas.append(dois);
    return d;
}

// A landscape page in one face and size with more glyphs than one PDF font holds.
Documento muitosGlifos()
{
    const Fonte dejaVu{QStringLiteral("DejaVu Sans"), 8, false, false};
    QString todos;
    for (char16_t c = 0x21; c < 0x180; ++c)
        if (c < 0x7f || c > 0xa0)
            todos += QChar(c);
    Documento d;
    d.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    Pagina p;
    for (qsizetype linha = 0; linha * 64 < todos.size(); ++linha)
        p.itens << texto({10, 10 + linha * 8.0, 270, 6}, todos.mid(linha * 64, 64), dejaVu,
                         Qt::AlignLeft | Qt::AlignVCenter);
    d.paginas.append(p);
    return d;
}

QList<QImage> paginas(const QString &pdf, int quantas)
{
    const QString prefixo = pdf + QStringLiteral("-pg");
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), pdf, prefixo});
    QList<QImage> imagens;
    for (int n = 1; n <= quantas; ++n)
        imagens << QImage(prefixo + QStringLiteral("-%1.png").arg(n)).convertToFormat(QImage::Format_Grayscale8);
    return imagens;
}

bool tinta(const QImage &imagem, int x, int y)
{
    return x >= 0 && y >= 0 && x < imagem.width() && y < imagem.height() && imagem.constScanLine(y)[x] < 128;
}

// Ink of `a` with no ink of `b` at its place or a pixel beside it: the two rasterizers
// may draw the edge of a glyph a pixel apart, not more.
int tintaSemPar(const QImage &a, const QImage &b)
{
    int sem = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!tinta(a, x, y))
                continue;
            bool par = false;
            for (int dy = -1; dy <= 1 && !par; ++dy)
                for (int dx = -1; dx <= 1 && !par; ++dx)
                    par = tinta(b, x + dx, y + dy);
            sem += !par;
        }
    return sem;
}

int pontosDeTinta(const QImage &a)
{
    int pontos = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            pontos += tinta(a, x, y);
    return pontos;
}

} // namespace

TEST(EscritorPdf, MostraAsPaginasComoOMotorDePdfDoQtEOTextoSeLeDeVolta)
{
    QTemporaryDir pasta;
    struct Caso {
        Documento documento;
        QString tamanho;
        QStringList textos;
    };
    const Caso casos[] = {
        {relatorio(),
         QStringLiteral("595 x 842 pts"),
         {QStringLiteral("Relatório completo do estabelecimento"),
          QStringLiteral("Classificação (código) \\ PIS/PASEP"), QStringLiteral("1.520,50"),
          QStringLiteral("ÇÃO ÂÊÔ àéü"), QStringLiteral("Página 2")}},
        {muitosGlifos(), QStringLiteral("842 x 595 pts"), {QStringLiteral("!\"#$%&'()*+,-./0123456789")}},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        const QString nosso = pasta.filePath(QStringLiteral("nosso%1.pdf").arg(++n));
        const QString doQt = pasta.filePath(QStringLiteral("qt%1.pdf").arg(n));
        ASSERT_TRUE(Pintura::exportaPdf(caso.documento, nosso, QStringLiteral("Relatório (teste)")));
        {
            QPdfWriter pdf(doQt);
            pdf.setResolution(1200);
            pdf.setPageLayout(caso.documento.layout);
            ASSERT_TRUE(
                Pintura::pintaDocumento(pdf, caso.documento, Pintura::paginasDaFaixa(caso.documento.totalPaginas())));
        }

        const Saida info = executa(QStringLiteral("pdfinfo"), {nosso});
        EXPECT_TRUE(info.erros.isEmpty()) << info.erros.toStdString();
        const QString campos = QString::fromUtf8(info.texto);
        EXPECT_TRUE(campos.contains(QStringLiteral("Title:           Relatório (teste)"))) << campos.toStdString();
        EXPECT_TRUE(campos.contains(QStringLiteral("Pages:           %1").arg(caso.documento.totalPaginas())));
        EXPECT_TRUE(campos.contains(QStringLiteral("Page size:       ") + caso.tamanho)) << campos.toStdString();

        const Saida lido = executa(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), nosso, QStringLiteral("-")});
        EXPECT_TRUE(lido.erros.isEmpty()) << lido.erros.toStdString();
        for (const QString &t : caso.textos)
            EXPECT_TRUE(QString::fromUtf8(lido.texto).contains(t)) << t.toStdString();

        const QList<QImage> nossas = paginas(nosso, caso.documento.totalPaginas());
        const QList<QImage> doMotor = paginas(doQt, caso.documento.totalPaginas());
        for (qsizetype p = 0; p < nossas.size(); ++p) {
            ASSERT_EQ(nossas[p].size(), doMotor[p].size());
            const int pontos = pontosDeTinta(doMotor[p]);
            ASSERT_GT(pontos, 0);
            EXPECT_LT(tintaSemPar(nossas[p], doMotor[p]), pontos / 200) << "page " << p + 1;
            EXPECT_LT(tintaSemPar(doMotor[p], nossas[p]), pontos / 200) << "page " << p + 1;
        }
    }
}

// What a reader must be able to rely on: a stopped run and an unwritable place give
// no file, and copies follow each other page by page.
TEST(EscritorPdf, CopiasEInterrupcao)
{
    QTemporaryDir pasta;
    const Documento d = relatorio();
    QFile arquivo(pasta.filePath(QStringLiteral("copias.pdf")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_TRUE(Pintura::gravaPdf(arquivo, d, {2, 1}, 2));
    arquivo.close();
    const Saida lido = executa(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                             arquivo.fileName(), QStringLiteral("-")});
    const QStringList paginas = QString::fromUtf8(lido.texto).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 4);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(paginas[p].contains(QStringLiteral("Página 2")), p % 2 == 0) << p;

    const QString parado = pasta.filePath(QStringLiteral("parado.pdf"));
    EXPECT_FALSE(Pintura::exportaPdf(d, parado, {}, [](int feitos, int) { return feitos < 1; }));
    EXPECT_FALSE(QFile::exists(parado));
    EXPECT_FALSE(Pintura::gravaPdf(arquivo, d, {}));
}
