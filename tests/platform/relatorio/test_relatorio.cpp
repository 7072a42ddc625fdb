// The report engine on small synthetic reports: what lands on which page.
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "platform/relatorio/GlifosTexto.h"
#include "platform/relatorio/Pintura.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/PdfTeste.h"
#include "tests/support/ProcessoFilho.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The spaces at both ends belong to the message: the page limit test compares the whole string for
// equality, so trimming either side breaks it.
const QString AvisoLimite = QStringLiteral(
    " Limite de páginas excedido para visualização. Utilize a função IMPRIMIR. ");

// Makes one row per entry, with the entry as "g" and its position counted from 1 as "n". {"A",
// "A", "B"} gives n = "1", "2", "3", so a test can tell from the printed numbers which rows
// reached a page.
QList<Registro> linhas(const QStringList &grupos)
{
    QList<Registro> r;
    for (int i = 0; i < grupos.size(); ++i)
        r << Registro{{QStringLiteral("g"), grupos[i]}, {QStringLiteral("n"), QString::number(i + 1)}};
    return r;
}

// A4 with 10 mm margins: a body of 277 mm; header 20, footer 10, so 247 mm for the rest.
struct RelatorioSimples {
    // The three band pointers below are what this report's adicionaBanda returned. Tests change a
    // band through them before calling compoe, and nothing here deletes them.
    Relatorio r;
    Banda *cabecalho;
    Banda *detalhe;
    Banda *rodape;

    // The detail height decides how many rows a page takes: the default 10 gives 24 rows in 247
    // mm. The wrapping test passes 5 so that its long text has to outgrow the band.
    explicit RelatorioSimples(double alturaDetalhe = 10)
    {
        cabecalho = r.adicionaBanda(Banda::Tipo::CabecalhoPagina, QStringLiteral("cab"), 20);
        cabecalho->texto(QStringLiteral("titulo"), {0, 0, 190, 8}, QStringLiteral("Título"));
        detalhe = r.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("det"), alturaDetalhe);
        detalhe->campo(QStringLiteral("n"), {0, 0, 50, 5}, [](const Registro &x) { return x.valor("n"); });
        rodape = r.adicionaBanda(Banda::Tipo::RodapePagina, QStringLiteral("rod"), 10);
        // %p becomes the number of the page and %t the total, which is known once the last page is
        // laid out. The tests read the finished text, such as "Página 3 de 3".
        rodape->paginacao(QStringLiteral("pag"), {0, 2, 190, 5}, QStringLiteral("Página %p de %t"));
    }
};

} // namespace

TEST(Relatorio, GrupoComNovaPaginaQuebraAPaginaEFechaComORodapeDoGrupo)
{
    RelatorioSimples s;
    // The group breaks on a change of "g", has a header 6 mm high, and its last argument asks for
    // a new page per group. Without that argument, as in the nested group test, several groups
    // share one page.
    Grupo &g = s.r.adicionaGrupo(QStringLiteral("grupo"), {QStringLiteral("g")}, 6, true);
    g.cabecalho->campo(QStringLiteral("cabGrupo"), {0, 0, 90, 5},
                       [](const Registro &x) { return QStringLiteral("Grupo ") + x.valor("g"); });
    Banda *fim = s.r.adicionaRodapeGrupo(g, QStringLiteral("fimGrupo"), 6);
    fim->campo(QStringLiteral("ultimo"), {0, 0, 90, 5},
               [](const Registro &x) { return QStringLiteral("último ") + x.valor("n"); });

    // Keys A A B C C C make three runs, hence three pages holding rows 1-2, 3 and 4-6.
    FonteLista fonte(linhas({"A", "A", "B", "C", "C", "C"}));
    const Documento d = s.r.compoe(fonte);

    ASSERT_EQ(d.totalPaginas(), 3);
    EXPECT_EQ(d.paginas[0].textos(QStringLiteral("det")), QStringList({"1", "2"}));
    EXPECT_EQ(d.paginas[1].textos(QStringLiteral("det")), QStringList({"3"}));
    EXPECT_EQ(d.paginas[2].textos(QStringLiteral("det")), QStringList({"4", "5", "6"}));
    // The footer of a group reads the group's last row, before the next header.
    EXPECT_EQ(d.paginas[0].textos(QStringLiteral("fimGrupo")), QStringList({"último 2"}));
    // The last group has no following row to close it, so its footer has to come from the end of
    // the data. It still reads row 6.
    EXPECT_EQ(d.paginas[2].textos(QStringLiteral("fimGrupo")), QStringList({"último 6"}));
    for (const Pagina &p : d.paginas) {
        EXPECT_EQ(p.textos(QStringLiteral("cab")), QStringList({"Título"}));
        EXPECT_EQ(p.textos(QStringLiteral("grupo")).size(), 1);
    }
    EXPECT_EQ(d.paginas[2].textos(QStringLiteral("rod")), QStringList({"Página 3 de 3"}));
    // Bands stack from the top margin: header, group header, detail.
    EXPECT_DOUBLE_EQ(d.paginas[0].item(QStringLiteral("titulo"))->area.top(), 10);
    // 10 mm of margin plus 20 of page header give 30; the group header's 6 mm then put the first
    // detail row at 36.
    EXPECT_DOUBLE_EQ(d.paginas[0].item(QStringLiteral("cabGrupo"))->area.top(), 30);
    EXPECT_DOUBLE_EQ(d.paginas[0].item(QStringLiteral("n"))->area.top(), 36);
}

TEST(Relatorio, GrupoInternoRepeteQuandoOExternoMuda)
{
    // Groups nest in the order they are added: "externo" comes first and so encloses "interno".
    RelatorioSimples s;
    s.r.adicionaGrupo(QStringLiteral("externo"), {QStringLiteral("g")}, 5)
        .cabecalho->campo(QStringLiteral("e"), {0, 0, 50, 5}, [](const Registro &x) { return x.valor("g"); });
    s.r.adicionaGrupo(QStringLiteral("interno"), {QStringLiteral("h")}, 5)
        .cabecalho->campo(QStringLiteral("i"), {0, 0, 50, 5}, [](const Registro &x) { return x.valor("h"); });
    FonteLista fonte({Registro{{"g", "A"}, {"h", "x"}, {"n", "1"}}, Registro{{"g", "A"}, {"h", "x"}, {"n", "2"}},
                      Registro{{"g", "B"}, {"h", "x"}, {"n", "3"}}, Registro{{"g", "B"}, {"h", "y"}, {"n", "4"}}});
    const Documento d = s.r.compoe(fonte);
    ASSERT_EQ(d.totalPaginas(), 1);
    EXPECT_EQ(d.paginas[0].textos(QStringLiteral("externo")), QStringList({"A", "B"}));
    // Row 1 opens A and x, and row 2 changes nothing. Row 3 keeps h = x but changes g to B, so the
    // inner header prints x again. Row 4 changes h alone and prints y without a new outer header.
    EXPECT_EQ(d.paginas[0].textos(QStringLiteral("interno")), QStringList({"x", "x", "y"}));
}

TEST(Relatorio, GanchoEscondeBandaMudaAlturaETextoEFilhaSegue)
{
    RelatorioSimples s;
    Banda *filha = s.r.adicionaFilha(s.detalhe, QStringLiteral("filha"), 5);
    filha->texto(QStringLiteral("nota"), {0, 0, 50, 5}, QStringLiteral("nota"));
    // The hook runs for each row before its band is placed, and it assigns both visivel and altura
    // each time. A row therefore doesn't depend on what the row before it left in the band: after
    // "oculta", row "x" is visible again and 10 mm high.
    s.detalhe->antesDeImprimir = [](Banda &b, const Registro &x) {
        b.visivel = x.valor("g") != QLatin1String("oculta");
        b.altura = x.valor("g") == QLatin1String("alta") ? 30 : 10;
    };
    // The child band has its own hook with the same row. It still prints when its parent is
    // hidden, which is why "nota 2" is expected although row 2 has no detail line.
    filha->antesDeImprimir = [](Banda &b, const Registro &x) {
        b.elemento(QStringLiteral("nota")).texto = QStringLiteral("nota ") + x.valor("n");
    };
    FonteLista fonte(linhas({"alta", "oculta", "x"}));
    const Documento d = s.r.compoe(fonte);

    ASSERT_EQ(d.totalPaginas(), 1);
    const Pagina &p = d.paginas[0];
    EXPECT_EQ(p.textos(QStringLiteral("det")), QStringList({"1", "3"}));
    EXPECT_EQ(p.textos(QStringLiteral("filha")), QStringList({"nota 1", "nota 2", "nota 3"}));
    // 10 margin + 20 header; row 1 is 30 high, its note 5, the note of the hidden row 5.
    QList<double> topos;
    for (const Item &i : p.itens)
        if (i.banda == QLatin1String("det") || i.banda == QLatin1String("filha"))
            topos << i.area.top();
    // Row 1 starts at 30 and its note at 60. Row 2 takes no space, so its note follows at 65. Row
    // 3 starts at 70 and, being 10 mm high again, puts its note at 80.
    EXPECT_EQ(topos, QList<double>({30, 60, 65, 70, 80}));
}

TEST(Relatorio, ContaPaginasEQuebraQuandoABandaNaoCabe)
{
    // 247 mm of body: 24 rows of 10 mm per page.
    RelatorioSimples s;
    // Fifty rows fill two pages of 24 and leave 2 for the third. The 7 mm left over on a full page
    // stay empty, because a band that doesn't fit moves whole to the next page.
    const QStringList g(50, QStringLiteral("x"));
    FonteLista fonte(linhas(g));
    const Documento d = s.r.compoe(fonte);

    ASSERT_EQ(d.totalPaginas(), 3);
    EXPECT_EQ(d.paginas[0].textos(QStringLiteral("det")).size(), 24);
    EXPECT_EQ(d.paginas[2].textos(QStringLiteral("det")).size(), 2);
    EXPECT_EQ(d.paginas[0].textos(QStringLiteral("rod")), QStringList({"Página 1 de 3"}));
    EXPECT_EQ(d.paginas[2].textos(QStringLiteral("rod")), QStringList({"Página 3 de 3"}));
    // The footer is fixed to the bottom of the page and doesn't follow the last row. The body ends
    // at 297 - 10 = 287, the band is 10 high and the text lies 2 mm inside it, so its top is 279.
    EXPECT_DOUBLE_EQ(d.paginas[0].item(QStringLiteral("pag"))->area.top(), 287 - 10 + 2);
}

TEST(Relatorio, SemLinhasNaoHaPaginaSalvoSePedido)
{
    RelatorioSimples s;
    // The same empty source serves both compositions; what changes between them is imprimeSeVazio.
    FonteLista vazia({});
    EXPECT_EQ(s.r.compoe(vazia).totalPaginas(), 0);
    s.r.imprimeSeVazio = true;
    const Documento d = s.r.compoe(vazia);
    ASSERT_EQ(d.totalPaginas(), 1);
    // The page for an empty source carries the page header and footer but no detail band, and it
    // counts in the total.
    EXPECT_EQ(d.paginas[0].textos(), QStringList({"Título", "Página 1 de 1"}));
}

TEST(Relatorio, TextoLongoQuebraEmLinhasEEmpurraABandaSeguinte)
{
    RelatorioSimples s(5);
    // With estica the element may grow past its 5 mm and take the band with it.
    s.detalhe->elemento(QStringLiteral("n")).estica = true;
    // Row 1 gives 40 words, far too wide for the 50 mm field, while row 2 gives a plain "2" that
    // marks where the next band begins.
    s.detalhe->elemento(QStringLiteral("n")).valor = [](const Registro &x) {
        return x.valor("n") == QLatin1String("1") ? QStringLiteral("palavra ").repeated(40).trimmed() : x.valor("n");
    };
    FonteLista fonte(linhas({"a", "b"}));
    const Documento d = s.r.compoe(fonte);
    const QStringList t = d.paginas[0].textos(QStringLiteral("det"));
    // Each wrapped line comes back as a text of its own. More than three texts means at least
    // three lines from row 1 plus the "2" of row 2.
    ASSERT_GT(t.size(), 3);
    EXPECT_EQ(t.first().split(' ').first(), QStringLiteral("palavra"));
    // Joining the lines again and counting the words shows that no word is lost, repeated or split
    // at a line break.
    EXPECT_EQ(t.join(' ').count(QStringLiteral("palavra")), 40);
    EXPECT_EQ(t.last(), QStringLiteral("2"));
    // The second row starts below the last wrapped line.
    QList<const Item *> det;
    for (const Item &i : d.paginas[0].itens)
        if (i.banda == QLatin1String("det"))
            det << &i;
    // The last item is row 2 and the one before it is the final wrapped line of row 1. The 0.01 mm
    // allows for rounding in the sums of line heights.
    EXPECT_GE(det.last()->area.top(), det[det.size() - 2]->area.bottom() - 0.01);
}

TEST(Relatorio, FaixasDePaginas)
{
    // Page numbers count from 1, and both ends of the range are included.
    struct Caso {
        int total, primeira, ultima;
        QList<int> esperado;
    };
    // 0-0 stands for the whole document. A range that runs past the end is cut, so 4-9 of 5 pages
    // gives 4 and 5. One that starts after the end, runs backwards or meets an empty document
    // gives no pages.
    const Caso casos[] = {
        {5, 0, 0, {1, 2, 3, 4, 5}}, {5, 2, 3, {2, 3}}, {5, 4, 9, {4, 5}}, {5, 6, 7, {}}, {5, 3, 2, {}}, {0, 0, 0, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Pintura::paginasDaFaixa(c.total, c.primeira, c.ultima), c.esperado)
            << c.total << " " << c.primeira << "-" << c.ultima;
}

TEST(Relatorio, ImprimeAFaixaEAsCopiasDaImpressoraEExportaPdf)
{
    RelatorioSimples s;
    // At 24 rows a page, 100 rows fill four pages and put the last 4 on a fifth.
    const QStringList g(100, QStringLiteral("x"));
    FonteLista fonte(linhas(g));
    const Documento d = s.r.compoe(fonte);
    ASSERT_EQ(d.totalPaginas(), 5);

    QTemporaryDir dir;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath(QStringLiteral("faixa.pdf")));
    // The range and the copies are both applied when the pages are painted: pages 2 and 3, twice,
    // make the 4 pages expected in the file.
    impressora.setFromTo(2, 3);
    impressora.setCopyCount(2);
    ASSERT_TRUE(Visualizacao::imprime(d, impressora));
    EXPECT_EQ(paginasDoPdf(dir.filePath(QStringLiteral("faixa.pdf"))), 4);

    ASSERT_TRUE(Pintura::exportaPdf(d, dir.filePath(QStringLiteral("todo.pdf"))));
    EXPECT_EQ(paginasDoPdf(dir.filePath(QStringLiteral("todo.pdf"))), 5);
    // The folder "nao/existe" isn't there, and the export answers with false; it doesn't create
    // the folder.
    EXPECT_FALSE(Pintura::exportaPdf(d, dir.filePath(QStringLiteral("nao/existe/todo.pdf"))));
}

TEST(Relatorio, ImpressaoPassaPeloDialogoDeImpressao)
{
    RelatorioSimples s;
    FonteLista fonte(linhas({"x"}));
    const Documento d = s.r.compoe(fonte);
    DialogosRoteiro usuario;
    // The script answers the print dialog with false, so imprime must return false as well.
    usuario.imprime(false);
    EXPECT_FALSE(Visualizacao::imprime(d, QStringLiteral("Teste")));
}

TEST(Relatorio, VisualizacaoAlemDoLimiteDePaginasDesisteEAvisa)
{
    const QStringList g(100, QStringLiteral("x"));

    // The report has five pages, so 4 is one too few and 5 is just enough. The pair fixes the
    // limit as inclusive.
    for (const int limite : {4, 5}) {
        RelatorioSimples s;
        int linhasLidas = 0;
        // The detail hook counts the rows that reach the layout, which shows whether composing
        // stopped early or ran through and was then discarded.
        s.detalhe->antesDeImprimir = [&linhasLidas](Banda &, const Registro &) { ++linhasLidas; };
        FonteLista fonte(linhas(g));
        DialogosRoteiro usuario;
        Documento d;
        // Visualizacao::compoe hands the limit to the callable, which must pass it on to the
        // report. If l were ignored, the layout would run through all 100 rows.
        const bool cabe = Visualizacao::compoe([&](int l) { return s.r.compoe(fonte, l); }, d, limite);
        if (limite == 4) {
            EXPECT_FALSE(cabe);
            EXPECT_EQ(usuario.textos(), QStringList({AvisoLimite}));
            EXPECT_LT(linhasLidas, 100); // the layout stops at the limit
        } else {
            EXPECT_TRUE(cabe);
            EXPECT_TRUE(usuario.mostradas().isEmpty());
            EXPECT_EQ(d.totalPaginas(), 5);
        }
    }
}

TEST(Relatorio, JanelaDeVisualizacaoMostraAsPaginasDoModelo)
{
    RelatorioSimples s;
    // Thirty rows make two pages, of 24 and 6, the fewest on which the page buttons have somewhere
    // to go.
    const QStringList g(30, QStringLiteral("x"));
    FonteLista fonte(linhas(g));
    JanelaVisualizacao janela(s.r.compoe(fonte), QStringLiteral("Teste"));
    janela.show();
    // The preview is generated here, so that pageCount() has pages to report without waiting for
    // the event loop.
    janela.previa()->updatePreview();
    EXPECT_EQ(janela.previa()->pageCount(), 2);
    // The bar's page line follows the page buttons, forward and back.
    const auto *pagina = janela.findChild<QLabel *>();
    ASSERT_NE(pagina, nullptr);
    // Buttons are found by their tooltip. A tooltip that matches none clicks nothing, and the
    // mistake then shows as a wrong page text in the loop below.
    const auto clica = [&janela](const char *dica) {
        for (QToolButton *b : janela.botoes())
            if (b->toolTip() == QString::fromUtf8(dica))
                b->click();
    };
    // The order matters: each click has to move to the other page, last, first, next, previous, so
    // a button that does nothing leaves the old text and fails. The first entry names std::pair,
    // and the others take their type from it.
    for (const auto &[dica, texto] : {std::pair{"Última página", "Página 2 de 2"},
                                      {"Primeira página", "Página 1 de 2"},
                                      {"Página seguinte", "Página 2 de 2"},
                                      {"Página anterior", "Página 1 de 2"}}) {
        clica(dica);
        EXPECT_EQ(pagina->text(), QString::fromUtf8(texto)) << dica;
    }
    janela.close();
}

// On a 640 x 480 screen and on a 1024 x 768 one the preview takes the screen and every
// button of its bar stands inside it; the accelerators stay.
TEST(Relatorio, AVisualizacaoCabeNaTela)
{
    RelatorioSimples s;
    FonteLista fonte(linhas({QStringLiteral("x")}));
    for (const QSize tela : {QSize(640, 480), QSize(1024, 768)}) {
        JanelaVisualizacao janela(s.r.compoe(fonte), QStringLiteral("Relatório de Erros e Avisos"));
        // The screen is passed in as a rectangle, so both sizes can be tried whatever display the
        // test runs on.
        janela.ajustaATela(QRect(QPoint(0, 0), tela));
        EXPECT_LE(janela.minimumSizeHint().width(), tela.width());
        EXPECT_LE(janela.minimumSizeHint().height(), tela.height());
        EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
        // The maximized state is taken off first, so that the geometry set next decides the
        // window's size.
        janela.setWindowState(Qt::WindowNoState);
        janela.setGeometry(QRect(QPoint(0, 0), tela));
        // The window is never shown here, so the layout has to be run by hand before the button
        // positions mean anything.
        janela.layout()->activate();
        // A layout that needed more room than the screen would push the window past the requested
        // size.
        EXPECT_EQ(janela.size(), tela);
        QStringList textos;
        for (const QToolButton *b : janela.botoes()) {
            EXPECT_TRUE(QRect(QPoint(0, 0), tela).contains(b->geometry()))
                << b->toolTip().toStdString() << " at " << tela.width();
            EXPECT_FALSE(b->toolTip().isEmpty());
            textos << b->text();
        }
        for (const char *acelerador : {"&Imprimir", "Salvar &PDF", "&Fechar"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(acelerador))) << acelerador;
    }
}

TEST(Relatorio, SalvarPdfPropoeONomeDoTituloEGravaOTitulo)
{
    EXPECT_EQ(Dialogos::nomeArquivoPdf(QStringLiteral("Relatório de Erros e Avisos")),
              QStringLiteral("Relatório de Erros e Avisos.pdf"));
    // Characters unfit for a file name go out and leave no double or trailing blanks: "Erros:
    // a/b?" becomes "Erros a b". If nothing usable remains, as with "../..", the name falls back
    // to "Relatório".
    EXPECT_EQ(Dialogos::nomeArquivoPdf(QStringLiteral("Erros: a/b?")), QStringLiteral("Erros a b.pdf"));
    EXPECT_EQ(Dialogos::nomeArquivoPdf(QStringLiteral("../..")), QStringLiteral("Relatório.pdf"));

    QTemporaryDir dir;
    RelatorioSimples s;
    FonteLista fonte(linhas({QStringLiteral("x")}));
    DialogosRoteiro usuario;
    // The chosen name has no extension on purpose. The file opened below is "saida.pdf", so
    // salvaPdf has to add it.
    const QString arquivo = dir.filePath(QStringLiteral("saida"));
    usuario.escolhe(arquivo);
    ASSERT_TRUE(Visualizacao::salvaPdf(s.r.compoe(fonte), QStringLiteral("Resumo Anual")));
    ASSERT_EQ(usuario.escolhas().size(), 1);
    // The dialog must open with the documents folder and the report's title as its proposal,
    // whatever the user picks afterwards.
    EXPECT_EQ(usuario.escolhas()[0].pasta,
              QDir(Dialogos::pastaDocumentos()).filePath(QStringLiteral("Resumo Anual.pdf")));
    QFile pdf(arquivo + QStringLiteral(".pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // A PDF may hold its title as UTF-16 with the high byte first, after the mark FE FF. The loop
    // builds that form, in which "R" becomes 00 52; the check below accepts it or the plain text.
    QByteArray utf16("\xFE\xFF");
    for (const QChar c : QStringLiteral("Resumo Anual"))
        utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xFF);
    EXPECT_TRUE(bytes.contains("/Title") && (bytes.contains("Resumo Anual") || bytes.contains(utf16)));
}

TEST(Relatorio, TabelaEConsultaAlimentamORelatorioDoInicioACadaComposicao)
{
    PastaDadosTeste pasta;
    // The data folder is opened before the table and the query are created, since both read from
    // it.
    pasta.abre();
    Relatorio r;
    r.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("det"), 5)
        ->campo(QStringLiteral("n"), {0, 0, 50, 5}, [](const Registro &x) { return x.valor("numensagem"); });

    Tabela tabela(QStringLiteral("TB8MSG"));
    FonteTabela pelaTabela(tabela);
    Consulta consulta;
    // The query selects the message number with a bound and sorts by it, so that its rows can be
    // compared one for one with those of the table.
    consulta.setSql(QStringLiteral("SELECT NuMensagem FROM TB8MSG WHERE NuMensagem < :ate ORDER BY NuMensagem"));
    consulta.setParam(QStringLiteral("ate"), QStringLiteral("9999"));
    FonteConsulta pelaConsulta(consulta, {QStringLiteral("NuMensagem")});

    QStringList antes;
    // The casts give both sources one common pointer type, which the braced list needs to be
    // iterated.
    for (FonteDados *fonte : {static_cast<FonteDados *>(&pelaTabela), static_cast<FonteDados *>(&pelaConsulta)}) {
        QStringList numeros;
        // Each source is composed twice. The second pass must give the same numbers, which fails
        // if a source stays at its end after the first one.
        for (int vez = 0; vez < 2; ++vez) {
            QStringList desta;
            for (const Pagina &p : r.compoe(*fonte).paginas)
                desta << p.textos();
            if (vez == 1) {
                EXPECT_EQ(desta, numeros);
            }
            numeros = desta;
        }
        // Without a minimum count, two empty results would pass the sorting and equality checks.
        ASSERT_GT(numeros.size(), 100);
        EXPECT_TRUE(std::is_sorted(numeros.begin(), numeros.end()));
        // The first source has nothing to compare with. On the second turn the query's numbers
        // must equal the table's.
        if (!antes.isEmpty()) {
            EXPECT_EQ(numeros, antes);
        }
        antes = numeros;
    }
}

TEST(Registro, NomesValemEmQualquerCaixaEFormaDeTexto)
{
    // The field names live in one shared object, apart from the values, and values match names by
    // position.
    const auto campos = std::make_shared<CamposRegistro>(QStringList{
        QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("DaInicioprimeiroAfas"), QStringLiteral("NoMunicípio")});
    const Registro r(campos, {QStringLiteral("123"), QStringLiteral("0105"), QStringLiteral("Brasília")});
    EXPECT_EQ(r.valor(QLatin1String("copispasepempregado")), QStringLiteral("123"));
    EXPECT_EQ(r.valor("DaInicioPrimeiroAfas"), QStringLiteral("0105"));
    // Case is ignored beyond ASCII too: "Í" finds "í". The next lookup gives the same name as a
    // UTF-8 char literal.
    EXPECT_EQ(r.valor(QStringLiteral("NOMUNICÍPIO")), QStringLiteral("Brasília"));
    EXPECT_EQ(r.valor("nomunicípio"), QStringLiteral("Brasília")); // UTF-8
    // A name has to match in full. A prefix of an existing field, like a field that isn't there,
    // gives a null string and no error.
    EXPECT_EQ(r.valor("CoPisPasep"), QString());
    EXPECT_EQ(Registro().valor("x"), QString());

    // A row that gains a field keeps it to itself; the rows it shared its fields with do not see it.
    Registro outra = r;
    outra.define(QStringLiteral("Copia"), QStringLiteral("2"));
    // The name exists already in another case, so define replaces the value and doesn't add a
    // second field.
    outra.define(QStringLiteral("COPISPASEPEMPREGADO"), QStringLiteral("456"));
    EXPECT_EQ(outra.valor("copia"), QStringLiteral("2"));
    EXPECT_EQ(outra.valor("CoPisPasepEmpregado"), QStringLiteral("456"));
    EXPECT_EQ(r.valor("Copia"), QString());
    EXPECT_EQ(r.valor("CoPisPasepEmpregado"), QStringLiteral("123"));
    // The shared list still has its three names, so the copy that gained "Copia" must have taken a
    // list of its own.
    EXPECT_EQ(campos->size(), 3);
}

// Pages are kept compact and built again when read: every item comes back as it was
// put, a text that differs from the first of its kind included.
TEST(Relatorio, PaginasDevolvemCadaItemComoFoiPosto)
{
    const Fonte negrito{QStringLiteral("Monospace"), 7, true, false};
    Item titulo;
    titulo.banda = QStringLiteral("cab");
    titulo.nome = QStringLiteral("titulo");
    titulo.area = QRectF(10.125, 12.3, 190, 6);
    titulo.texto = QStringLiteral("Relatório");
    titulo.fonte = negrito;
    titulo.alinhamento = Qt::AlignCenter;
    Item valor = titulo;
    // 40/3 has no exact decimal or binary form. The area is later compared for equality, so
    // compact storage may not round coordinates to a fixed number of places.
    valor.area.moveTop(40.0 / 3);
    // The text mixes accents, a character outside the 16-bit range, stored as two QChars, and a
    // line break; each must survive the trip through storage.
    valor.texto = QStringLiteral("Ação € 🙂\nsegunda linha");
    Item vazio = titulo;
    vazio.texto.clear();
    Item linha;
    linha.tipo = Item::Tipo::Linha;
    linha.banda = QStringLiteral("rod");
    // A horizontal line is a rectangle of zero height, from (0, 280) to (190, 280). It must not be
    // dropped or normalised as an empty area.
    linha.area = QRectF(QPointF(0, 280), QPointF(190, 280));
    linha.espessura = 0.3;
    Item marca;
    marca.tipo = Item::Tipo::Marca;
    marca.area = QRectF(5, 5, 3, 3);
    marca.marcado = true;
    Item pagina;
    pagina.nome = QStringLiteral("pag");
    pagina.texto = QStringLiteral("Página 1 de %t");

    PaginasDocumento paginas;
    // The {4} is the index of the item whose text holds %t, here "pagina". The total isn't known
    // while pages are still being added, so the mark stays in the stored text until the page is
    // read.
    paginas.append(Pagina{{titulo, valor, linha, marca, pagina}}, {4});
    paginas.append(Pagina{{vazio, titulo}});
    ASSERT_EQ(paginas.size(), 2);
    // The expected text is passed apart from the item because the page number differs on purpose:
    // "%t" went in and "2" comes out. Every other property must equal what was put.
    const auto confere = [](const Item &lido, const Item &posto, const QString &texto) {
        EXPECT_EQ(lido.tipo, posto.tipo);
        EXPECT_EQ(lido.banda, posto.banda);
        EXPECT_EQ(lido.nome, posto.nome);
        EXPECT_EQ(lido.area, posto.area);
        EXPECT_EQ(lido.texto, texto);
        EXPECT_EQ(lido.fonte, posto.fonte);
        EXPECT_EQ(lido.alinhamento, posto.alinhamento);
        EXPECT_EQ(lido.espessura, posto.espessura);
        EXPECT_EQ(lido.marcado, posto.marcado);
    };
    // A reference is kept, not a copy, so that its address can be compared after the second page
    // has been built.
    const Pagina &primeira = paginas.at(0);
    ASSERT_EQ(primeira.itens.size(), 5);
    confere(primeira.itens.at(0), titulo, titulo.texto);
    confere(primeira.itens.at(1), valor, valor.texto);
    confere(primeira.itens.at(2), linha, QString());
    confere(primeira.itens.at(3), marca, QString());
    confere(primeira.itens.at(4), pagina, QStringLiteral("Página 1 de 2"));
    const Pagina segunda = paginas.monta(1);
    ASSERT_EQ(segunda.itens.size(), 2);
    // The empty text comes before the title here, so an item without text must not inherit the
    // text of its like on the first page.
    confere(segunda.itens.at(0), vazio, QString());
    confere(segunda.itens.at(1), titulo, titulo.texto);
    EXPECT_EQ(&paginas.at(0), &primeira) << "a page read stays where it was";
    // Index 2 is past the last page, and value answers it with an empty page.
    EXPECT_TRUE(paginas.value(2).itens.isEmpty());
}

TEST(Relatorio, ComposicaoSegueAsLinhasEParaQuandoPedido)
{
    RelatorioSimples s;
    const QStringList g(30, QStringLiteral("x"));
    FonteLista fonte(linhas(g));
    QList<std::pair<int, int>> vistos;
    // The callback runs before each row with the number of rows already done, so 30 rows give (0,
    // 30) up to (29, 30) and never (30, 30). Returning true lets the composition go on.
    const Documento d = s.r.compoe(fonte, 0, [&vistos](int feitos, int total) {
        vistos.append({feitos, total});
        return true;
    });
    EXPECT_EQ(d.totalPaginas(), 2);
    ASSERT_EQ(vistos.size(), 30);
    EXPECT_EQ(vistos.first(), std::make_pair(0, 30));
    EXPECT_EQ(vistos.last(), std::make_pair(29, 30));

    int linhasLidas = 0;
    s.detalhe->antesDeImprimir = [&linhasLidas](Banda &, const Registro &) { ++linhasLidas; };
    // The callback refuses when five rows are done. Rows 1 to 5 have passed the detail hook by
    // then and the sixth hasn't, hence the count of 5. The stop reaches the caller as an
    // exception, not as a short document.
    EXPECT_THROW(s.r.compoe(fonte, 0, [](int feitos, int) { return feitos < 5; }), ComposicaoInterrompida);
    EXPECT_EQ(linhasLidas, 5);
}

// A PDF or a printout into a file that is stopped or fails leaves no file behind, and
// the file it was to replace stays as it was.
TEST(Relatorio, PdfEImpressaoEmArquivoInterrompidosNaoDeixamArquivo)
{
    RelatorioSimples s;
    const QStringList g(100, QStringLiteral("x"));
    FonteLista fonte(linhas(g));
    const Documento d = s.r.compoe(fonte);
    QTemporaryDir dir;
    // Answers true with 0 and 1 pages done and false with 2, so the work stops after real output
    // has been produced, the case in which a partial file could remain.
    const auto paraNaTerceira = [](int feitas, int total) {
        EXPECT_EQ(total, 5);
        return feitas < 2;
    };

    const QString novo = dir.filePath(QStringLiteral("novo.pdf"));
    EXPECT_FALSE(Pintura::exportaPdf(d, novo, {}, paraNaTerceira));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(novo);
    EXPECT_FALSE(Visualizacao::imprime(d, impressora, paraNaTerceira));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "nothing left, not even a partial file";

    const QString antigo = dir.filePath(QStringLiteral("antigo.pdf"));
    ASSERT_TRUE(Pintura::exportaPdf(d, antigo));
    QFile arquivo(antigo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The whole content is kept to be compared byte by byte; a page count alone wouldn't notice a
    // file that had been written again.
    const QByteArray antes = arquivo.readAll();
    arquivo.close();
    EXPECT_FALSE(Pintura::exportaPdf(d, antigo, {}, paraNaTerceira));
    impressora.setOutputFileName(antigo);
    EXPECT_FALSE(Visualizacao::imprime(d, impressora, paraNaTerceira));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), antes);
    arquivo.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("antigo.pdf")});

    // Completed, the printout takes the file's place with the file's permissions; a new
    // file gets those of any new file.
    const QFile::Permissions permissoes = QFile::permissions(antigo);
    // Pages 2 and 3 make the printout differ from the five-page file it replaces, so the count of
    // 2 proves the replacement. The range stays set on the printer for the next printout as well.
    impressora.setFromTo(2, 3);
    ASSERT_TRUE(Visualizacao::imprime(d, impressora));
    EXPECT_EQ(paginasDoPdf(antigo), 2);
    EXPECT_EQ(QFile::permissions(antigo), permissoes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("antigo.pdf")});
    impressora.setOutputFileName(novo);
    ASSERT_TRUE(Visualizacao::imprime(d, impressora));
    // An ordinary file created in the same folder shows which permissions the process gives new
    // files, so the test needs no fixed value that would depend on the umask.
    QFile comum(dir.filePath(QStringLiteral("comum")));
    ASSERT_TRUE(comum.open(QIODevice::WriteOnly));
    EXPECT_EQ(QFile::permissions(novo), comum.permissions());

    // Killed while it writes, a printout leaves its hidden partial file; the next
    // printout of that name takes it away, and nothing of the user's of a like name.
    for (const QString &nome : {QStringLiteral(".antigo.pdf.backup"), QStringLiteral(".ANTIGO.PDF.antigo")}) {
        // One name starts just like a partial file of "antigo.pdf", the other matches it except
        // for case. Both must still be there after the cleanup.
        QFile doUsuario(dir.filePath(nome));
        ASSERT_TRUE(doUsuario.open(QIODevice::WriteOnly));
    }
    // Hidden files have to be asked for, as the partial file's name begins with a dot. Sorting by
    // name makes two listings comparable.
    const auto arquivos = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    const QStringList presentes = arquivos();
    // The export runs in a child process because SIGKILL can't be caught: no destructor or handler
    // gets to remove the partial file, and the test itself lives on.
    EXPECT_TRUE(ProcessoFilho::morre([&] {
        // With two pages done the child kills itself, at a point where the output is begun but not
        // complete.
        Pintura::exportaPdf(d, antigo, {}, [](int feitas, int) {
            if (feitas == 2)
                ::kill(::getpid(), SIGKILL);
            return true;
        });
    }));
    // The pattern includes the mark that follows the file's name, so the two user files created
    // above don't count.
    EXPECT_EQ(arquivos().filter(QRegularExpression(QStringLiteral("^\\.antigo\\.pdf\\.brivon-"))).size(), 1);
    ASSERT_TRUE(Pintura::exportaPdf(d, antigo));
    // The listing equals the one taken before the kill: the partial file is gone, the user's files
    // remain, and "antigo.pdf" was replaced under its own name.
    EXPECT_EQ(arquivos(), presentes);
}

namespace {

// The rectangle of the ink of a picture and how many dots it holds.
struct Tinta {
    // Starts as a null rectangle, so uniting it with the first dot gives just that dot. A picture
    // without ink keeps it null.
    QRect area;
    int pontos = 0;
};

// Expects one byte per dot, as folha makes them. Values under 128 count as ink, so faint edge dots
// of smoothed glyphs are left out.
Tinta tinta(const QImage &imagem)
{
    Tinta t;
    for (int y = 0; y < imagem.height(); ++y) {
        // Rows are fetched one at a time because QImage pads each to a multiple of four bytes; the
        // data isn't one run of width times height.
        const uchar *linha = imagem.constScanLine(y);
        for (int x = 0; x < imagem.width(); ++x)
            if (linha[x] < 128) {
                t.area |= QRect(x, y, 1, 1);
                ++t.pontos;
            }
    }
    return t;
}

// A white picture of 600 dots per inch for the text's area, which lies 2 mm inside it.
QImage folha(const QRectF &area)
{
    constexpr double PontosPorMm = 600 / 25.4;
    // The extra 4 mm are a margin of 2 on each side, so ink that strays out of the area is still
    // seen. An area of 80 x 4 mm gives 84 x 8 mm, or 1984 x 188 dots.
    QImage imagem(int((area.width() + 4) * PontosPorMm), int((area.height() + 4) * PontosPorMm),
                  QImage::Format_Grayscale8);
    // QImage keeps its resolution in dots per metre: 23622 here, which reads back as 600 per inch.
    // Fonts sized in points are scaled by it.
    imagem.setDotsPerMeterX(qRound(PontosPorMm * 1000));
    imagem.setDotsPerMeterY(qRound(PontosPorMm * 1000));
    // A new QImage has undefined contents, and leftover bytes would count as ink.
    imagem.fill(Qt::white);
    return imagem;
}

} // namespace

// The painter of texts for PDF lays each text out where drawText lays it out: aligned
// in its area, line under line, blanks left out (they print nothing).
TEST(GlifosTexto, PoeCadaTextoOndeODrawTextOPoe)
{
    const Fonte arial{QStringLiteral("Arial"), 8, false, false};
    const Fonte titulo{QStringLiteral("Arial"), 12, true, false};
    const Fonte bloco{QStringLiteral("Monospace"), 7, false, false};
    const Fonte blocoNegrito{QStringLiteral("Monospace"), 7, true, false};
    struct Caso {
        QString texto;
        Fonte fonte;
        Qt::Alignment alinhamento;
        QSizeF tamanho; // mm
    };
    // The cases cover the horizontal and vertical alignments, blanks at both ends, accents and a
    // long dash, and texts with empty lines at the start, in the middle and at the end.
    const Caso casos[] = {
        {QStringLiteral("Nome do empregado/servidor"), arial, Qt::AlignLeft | Qt::AlignVCenter, {80, 4}},
        {QStringLiteral("  1.520,50 com brancos nas pontas  "), arial, Qt::AlignRight | Qt::AlignVCenter, {60, 4}},
        {QStringLiteral("Relatório completo do estabelecimento"), titulo, Qt::AlignCenter, {190, 6}},
        {QStringLiteral("Página 12"), arial, Qt::AlignHCenter | Qt::AlignBottom, {50, 9}},
        {QStringLiteral("AVENIDA TAVARES, Nº 7 — ÇÃO"), titulo, Qt::AlignLeft | Qt::AlignTop, {150, 8}},
        {QStringLiteral("Data Nascimento  Raça/Cor  Deficiente\n\nCPF             Sexo\n"),
         blocoNegrito,
         Qt::AlignLeft | Qt::AlignTop,
         {190, 20}},
        {QStringLiteral("\n02/03/1970       2         Não\n\n    1.520,50  -  11 - 0,05"),
         bloco,
         Qt::AlignLeft | Qt::AlignTop,
         {190, 20}},
        {QStringLiteral("linha um\nlinha dois mais longa"), bloco, Qt::AlignRight | Qt::AlignVCenter, {100, 20}},
    };
    for (const Caso &c : casos) {
        const QRectF mm(QPointF(2, 2), c.tamanho);
        QImage esperada = folha(mm);
        QImage pintada = folha(mm);
        // The scale is taken from the picture, not from the constant in folha, so millimetres
        // become dots at the resolution the painter sees.
        const double porMm = esperada.logicalDpiX() / 25.4;
        const QRectF area(mm.left() * porMm, mm.top() * porMm, mm.width() * porMm, mm.height() * porMm);
        {
            // The inner block ends the painter before the picture is read further down.
            QPainter pintor(&esperada);
            pintor.setPen(Qt::black);
            pintor.setFont(c.fonte.qfont());
            // This is the reference drawing. TextDontClip keeps ink that leaves the area, and
            // TextSingleLine is set for texts without a line break, since with it drawText would
            // treat the breaks as spaces.
            pintor.drawText(area,
                            int(c.alinhamento) | Qt::TextDontClip
                                | (c.texto.contains(QLatin1Char('\n')) ? 0 : int(Qt::TextSingleLine)),
                            c.texto);
        }
        {
            QPainter pintor(&pintada);
            pintor.setPen(Qt::black);
            Item item;
            item.texto = c.texto;
            item.fonte = c.fonte;
            item.alinhamento = c.alinhamento;
            // Gets the picture's resolution and the same area in dots as drawText did, so any
            // difference comes from the placing of the glyphs.
            GlifosTexto(pintada.logicalDpiY()).pinta(pintor, item, area);
        }
        const Tinta a = tinta(esperada);
        const Tinta b = tinta(pintada);
        // Two blank pictures would agree on everything below, so the reference must hold some ink
        // first.
        ASSERT_GT(a.pontos, 0) << c.texto.toStdString();
        // Within a dot of 1/600 inch, the glyphs standing on whole dots of the device.
        EXPECT_LE(std::abs(a.area.left() - b.area.left()), 1) << c.texto.toStdString();
        EXPECT_LE(std::abs(a.area.right() - b.area.right()), 1) << c.texto.toStdString();
        EXPECT_LE(std::abs(a.area.top() - b.area.top()), 1) << c.texto.toStdString();
        EXPECT_LE(std::abs(a.area.bottom() - b.area.bottom()), 1) << c.texto.toStdString();
        // The rectangle alone would miss a lost letter in the middle of a line. The count of dots
        // may differ by 3 percent, or 300 in 10000, which leaves room for different smoothing at
        // the edges.
        EXPECT_NEAR(b.pontos, a.pontos, a.pontos * 0.03) << c.texto.toStdString();
    }
}
