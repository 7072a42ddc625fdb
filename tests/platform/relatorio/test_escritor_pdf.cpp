// The report's own PDF writer, read back by a PDF reader of the system (poppler's
// tools): the pages look as Qt's PDF engine paints them, the text reads back, and the
// file's structure draws no complaint.
#include "platform/relatorio/Pintura.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QMap>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>
#include <iterator>
#include <utility>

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

void poe16(QByteArray &b, qsizetype onde, quint16 v)
{
    qToBigEndian(v, b.data() + onde);
}

void poe32(QByteArray &b, qsizetype onde, quint32 v)
{
    qToBigEndian(v, b.data() + onde);
}

// DejaVu Sans's plain face under a family of its own that has no bold and no italic
// face, so that the font system makes them from the plain one: its tables as they
// are, with a naming table that gives the new family.
QString familiaSoDeFacePlana()
{
    static const QString familia = [] {
        const QRawFont plana = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans")));
        QMap<QByteArray, QByteArray> tabelas;
        for (const char *tag : {"OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf", "head", "hhea", "hmtx", "kern", "loca",
                                "maxp", "post", "prep", "GDEF", "GPOS", "GSUB"})
            if (const QByteArray t = plana.fontTable(tag); !t.isEmpty())
                tabelas.insert(tag, t);
        // Family and subfamily names, for Windows in Unicode, as UTF-16.
        const QString nomes[] = {QStringLiteral("Brivon Plana"), QStringLiteral("Regular")};
        QByteArray nome(6 + 12 * 2, '\0');
        QByteArray textos;
        poe16(nome, 2, 2);
        poe16(nome, 4, quint16(nome.size()));
        for (int n = 0; n < 2; ++n) {
            QByteArray utf16;
            for (const QChar c : nomes[n])
                utf16 += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xff));
            const qsizetype r = 6 + 12 * n;
            for (const auto &[onde, valor] : std::initializer_list<std::pair<int, int>>{
                     {0, 3}, {2, 1}, {4, 0x409}, {6, n + 1}, {8, int(utf16.size())}, {10, int(textos.size())}})
                poe16(nome, r + onde, quint16(valor));
            textos += utf16;
        }
        tabelas.insert("name", nome + textos);
        QByteArray fonte(12 + 16 * tabelas.size(), '\0');
        poe32(fonte, 0, 0x00010000);
        poe16(fonte, 4, quint16(tabelas.size()));
        qsizetype n = 0;
        for (auto t = tabelas.cbegin(); t != tabelas.cend(); ++t, ++n) {
            while (fonte.size() % 4)
                fonte += '\0';
            const qsizetype r = 12 + 16 * n;
            fonte.replace(r, 4, t.key());
            poe32(fonte, r + 8, quint32(fonte.size()));
            poe32(fonte, r + 12, quint32(t.value().size()));
            fonte += t.value();
        }
        return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(fonte)).value(0);
    }();
    return familia;
}

// A face without outlines: glyphs of one size only, as bitmaps (in BDF, the X11 text
// format), each dot of their drawings a square of pixels.
QString familiaDePontos()
{
    static const QString familia = [] {
        constexpr int Ponto = 16; // pixels to a dot of the drawings
        constexpr int Largura = 8 * Ponto;
        constexpr int Altura = 12 * Ponto; // the drawing with two dots above and two below
        constexpr int Descendente = 2 * Ponto;
        const std::pair<char, std::array<const char *, 8>> desenhos[] = {
            {' ', {"........", "........", "........", "........", "........", "........", "........", "........"}},
            {'A', {"...##...", "..#..#..", ".#....#.", ".#....#.", ".######.", ".#....#.", ".#....#.", ".#....#."}},
            {'B', {".#####..", ".#....#.", ".#....#.", ".#####..", ".#....#.", ".#....#.", ".#....#.", ".#####.."}},
            {'1', {"...##...", "..###...", "...##...", "...##...", "...##...", "...##...", "...##...", ".######."}},
        };
        const QByteArray caixa = QByteArray::number(Largura) + ' ' + QByteArray::number(Altura) + " 0 "
                                 + QByteArray::number(-Descendente);
        QByteArray b = "STARTFONT 2.1\nFONT -brivon-pontos-medium-r-normal--" + QByteArray::number(Altura)
                       + "-0-96-96-c-" + QByteArray::number(Largura * 10) + "-iso10646-1\nSIZE "
                       + QByteArray::number(Altura * 72 / 96) + " 96 96\nFONTBOUNDINGBOX " + caixa
                       + "\nSTARTPROPERTIES 8\nFAMILY_NAME \"Brivon Pontos\"\nWEIGHT_NAME \"Medium\"\nSLANT \"R\"\n"
                         "PIXEL_SIZE "
                       + QByteArray::number(Altura) + "\nFONT_ASCENT " + QByteArray::number(Altura - Descendente)
                       + "\nFONT_DESCENT " + QByteArray::number(Descendente)
                       + "\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS "
                       + QByteArray::number(std::size(desenhos)) + '\n';
        for (const auto &[caractere, linhas] : desenhos) {
            b += "STARTCHAR c" + QByteArray::number(int(caractere)) + "\nENCODING " + QByteArray::number(int(caractere))
                 + "\nSWIDTH 667 0\nDWIDTH " + QByteArray::number(Largura) + " 0\nBBX " + caixa + "\nBITMAP\n";
            for (int y = 0; y < Altura; ++y) {
                const int linha = y / Ponto - 2;
                QByteArray bits(Largura / 8, '\0');
                for (int x = 0; x < 8 && linha >= 0 && linha < 8; ++x)
                    if (linhas[linha][x] == '#')
                        for (int bit = x * Ponto; bit < (x + 1) * Ponto; ++bit)
                            bits[bit / 8] = char(bits[bit / 8] | (0x80 >> (bit % 8)));
                b += bits.toHex().toUpper() + '\n';
            }
            b += "ENDCHAR\n";
        }
        return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(b + "ENDFONT\n"))
            .value(0);
    }();
    return familia;
}

// Texts in faces the font system makes bold and italic from a plain face, and names
// with the characters of Windows-1252 beyond Latin-1, as a file of another program
// brings them. The first two lines print the same text, plain and bold.
Documento facesFeitas()
{
    const QString plana = familiaSoDeFacePlana();
    Documento d;
    d.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    Pagina p;
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    p.itens << texto({10, 10, 190, 12}, QStringLiteral("Negrito feito"), Fonte{plana, 24, false, false}, esquerda)
            << texto({10, 25, 190, 12}, QStringLiteral("Negrito feito"), Fonte{plana, 24, true, false}, esquerda)
            << texto({10, 40, 190, 12}, QStringLiteral("Itálico feito"), Fonte{plana, 24, false, true}, esquerda)
            << texto({10, 55, 190, 12}, QStringLiteral("Ambos feitos"), Fonte{plana, 24, true, true}, esquerda)
            << texto({10, 70, 190, 8}, QStringLiteral("BŒUF œil ŠIMA šárka ŽOFIA žana ŸVES ƒolha"), Arial, esquerda)
            << texto({10, 80, 190, 8}, QStringLiteral("10‰ †1990 ‡ „aspas‚ ‹dentro› ˆ ˜ “fim” €5 ™ — –"), Arial,
                     esquerda);
    d.paginas.append(p);
    return d;
}

// Qt's PDF engine painting the document, as a printer of the system receives it.
bool pintaComOMotor(const Documento &documento, const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(1200);
    pdf.setPageLayout(documento.layout);
    return Pintura::pintaDocumento(pdf, documento, Pintura::paginasDaFaixa(documento.totalPaginas()));
}

QString textoDoPdf(const QString &arquivo)
{
    const Saida lido = executa(QStringLiteral("pdftotext"),
                               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(lido.erros.isEmpty()) << lido.erros.toStdString();
    return QString::fromUtf8(lido.texto);
}

QList<QImage> paginas(const QString &pdf, int quantas, int resolucao = 150)
{
    const QString prefixo = pdf + QStringLiteral("-pg");
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(resolucao), QStringLiteral("-gray"),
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

int pontosDeTinta(const QImage &a, QRect area = {})
{
    area = area.isNull() ? a.rect() : area & a.rect();
    int pontos = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            pontos += tinta(a, x, y);
    return pontos;
}

// Where the ink of a picture lies.
QRect tintaEm(const QImage &a)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (tinta(a, x, y))
                r |= QRect(x, y, 1, 1);
    return r;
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
        {facesFeitas(),
         QStringLiteral("595 x 842 pts"),
         {QStringLiteral("Negrito feito"), QStringLiteral("Itálico feito"),
          QStringLiteral("BŒUF œil ŠIMA šárka ŽOFIA žana ŸVES ƒolha"),
          QStringLiteral("10‰ †1990 ‡ „aspas‚ ‹dentro› ˆ ˜ “fim” €5 ™ — –")}},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        const QString nosso = pasta.filePath(QStringLiteral("nosso%1.pdf").arg(++n));
        const QString doQt = pasta.filePath(QStringLiteral("qt%1.pdf").arg(n));
        ASSERT_TRUE(Pintura::exportaPdf(caso.documento, nosso, QStringLiteral("Relatório (teste)")));
        ASSERT_TRUE(pintaComOMotor(caso.documento, doQt));

        const Saida info = executa(QStringLiteral("pdfinfo"), {nosso});
        EXPECT_TRUE(info.erros.isEmpty()) << info.erros.toStdString();
        const QString campos = QString::fromUtf8(info.texto);
        EXPECT_TRUE(campos.contains(QStringLiteral("Title:           Relatório (teste)"))) << campos.toStdString();
        EXPECT_TRUE(campos.contains(QStringLiteral("Pages:           %1").arg(caso.documento.totalPaginas())));
        EXPECT_TRUE(campos.contains(QStringLiteral("Page size:       ") + caso.tamanho)) << campos.toStdString();

        const QString lido = textoDoPdf(nosso);
        for (const QString &t : caso.textos)
            EXPECT_TRUE(lido.contains(t)) << t.toStdString();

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

// A bold the font system makes from a plain face prints as Qt's engine prints it, the
// plain glyphs twice, the second a little to the left: the bold line has about as much
// more ink than the plain one (the same text) as in the engine's file. The two files'
// glyphs reach the rasterizer differently (outlines, a font program), so a bold made
// the same way still differs a little in its ink.
TEST(EscritorPdf, NegritoFeitoDeFacePlanaTemATintaDoMotor)
{
    ASSERT_EQ(QFontDatabase::styles(familiaSoDeFacePlana()), QStringList{QStringLiteral("Regular")});
    QTemporaryDir pasta;
    const Documento d = facesFeitas();
    const QString nosso = pasta.filePath(QStringLiteral("nosso.pdf"));
    const QString doQt = pasta.filePath(QStringLiteral("qt.pdf"));
    ASSERT_TRUE(Pintura::exportaPdf(d, nosso));
    ASSERT_TRUE(pintaComOMotor(d, doQt));
    constexpr int Resolucao = 300;
    const auto faixa = [](double topo, double altura) {
        constexpr double PorMm = Resolucao / 25.4;
        return QRect(0, int(topo * PorMm), int(210 * PorMm), int(altura * PorMm));
    };
    const auto aumento = [&](const QImage &pagina) {
        return double(pontosDeTinta(pagina, faixa(25, 12))) / pontosDeTinta(pagina, faixa(10, 12)) - 1;
    };
    const double doMotor = aumento(paginas(doQt, 1, Resolucao).value(0));
    ASSERT_GT(doMotor, 0.1); // the font system did make the bold
    EXPECT_NEAR(aumento(paginas(nosso, 1, Resolucao).value(0)), doMotor, doMotor / 4);
}

// A face without outlines prints its glyphs' bitmaps as Qt's engine prints them, at
// their one size, and its text reads back.
TEST(EscritorPdf, FaceSemContornosImprimeOsPontosDosGlifos)
{
    ASSERT_EQ(familiaDePontos(), QStringLiteral("Brivon Pontos"));
    ASSERT_FALSE(QFontDatabase::isSmoothlyScalable(familiaDePontos()));
    QTemporaryDir pasta;
    Documento d;
    d.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    Pagina p;
    p.itens << texto({10, 10, 190, 8}, QStringLiteral("AB1 BA"), Fonte{familiaDePontos(), 9, false, false},
                     Qt::AlignLeft | Qt::AlignVCenter);
    d.paginas.append(p);
    const QString nosso = pasta.filePath(QStringLiteral("nosso.pdf"));
    const QString doQt = pasta.filePath(QStringLiteral("qt.pdf"));
    ASSERT_TRUE(Pintura::exportaPdf(d, nosso));
    ASSERT_TRUE(pintaComOMotor(d, doQt));
    EXPECT_TRUE(textoDoPdf(nosso).contains(QStringLiteral("AB1 BA")));

    const QImage nossa = paginas(nosso, 1, 300).value(0);
    const QImage doMotor = paginas(doQt, 1, 300).value(0);
    const int pontos = pontosDeTinta(doMotor);
    ASSERT_GT(pontos, 0);
    EXPECT_NEAR(pontosDeTinta(nossa), pontos, pontos / 50);
    // Qt's engine draws each glyph a dot of the bitmap to the left of where its
    // metrics put it; the writer keeps to them.
    EXPECT_EQ(tintaEm(nossa).size(), tintaEm(doMotor).size());
    EXPECT_EQ(tintaEm(nossa).top(), tintaEm(doMotor).top());
}

// What a reader checks of the file's structure: its language, a name for each font,
// and maps from glyphs to text in blocks of at most 100 entries.
TEST(EscritorPdf, LinguaNomesDasFontesEBlocosDoMapaDeTexto)
{
    QBuffer arquivo;
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    const Documento d = muitosGlifos();
    ASSERT_TRUE(Pintura::gravaPdf(arquivo, d, {1}));
    const QByteArray pdf = arquivo.data();
    EXPECT_TRUE(pdf.contains("/Type /Catalog /Pages 2 0 R /Lang (pt-BR)"));
    const qsizetype fontes = pdf.count("/Subtype /Type3");
    EXPECT_GE(fontes, 2);
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Subtype /Type3 /Name /F\\d+ "))),
              fontes);

    // Each stream inflated: the maps' blocks and entries.
    int entradas = 0;
    int blocos = 0;
    for (qsizetype i = pdf.indexOf("stream\n"); i >= 0; i = pdf.indexOf("stream\n", i + 1)) {
        if (pdf.mid(i - 3, 3) == "end")
            continue;
        const qsizetype fim = pdf.indexOf("\nendstream", i);
        QByteArray dados = QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(i + 7, fim - i - 7);
        const QString fluxo = QString::fromLatin1(qUncompress(dados));
        auto bloco = QRegularExpression(QStringLiteral("(\\d+) beginbfchar\n((?:<[0-9a-f]+> <[0-9a-f]+>\n)*)endbfchar"))
                         .globalMatch(fluxo);
        while (bloco.hasNext()) {
            const QRegularExpressionMatch m = bloco.next();
            const int n = m.captured(1).toInt();
            EXPECT_LE(n, 100);
            EXPECT_EQ(m.captured(2).count(QLatin1Char('\n')), n);
            entradas += n;
            ++blocos;
        }
    }
    // Every glyph of the page stands for a character.
    EXPECT_EQ(entradas, QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/g\\d+ \\d+ 0 R"))));
    EXPECT_GT(blocos, fontes);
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
