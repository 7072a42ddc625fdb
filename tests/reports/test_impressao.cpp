// The print options' page list and the declaration report's page model.
#include "reports/ufmPrintOpc.h"
#include "reports/urpRelatorios.h"
#include "tests/reports/DeclaracaoTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <gtest/gtest.h>

namespace {

// Checks how the print options read page ranges and copy counts, and how TrpRelatorios lays out
// the declaration report. The two parsers are run over tables of accepted and refused texts. The
// report tests share a fixture that stores two establishments and two employment links, then
// adjust the parameters, compose a Documento and look up its items by band and name. Nothing is
// sent to a printer; the page model alone is compared.
struct CasoPaginas {
    const char *texto;
    bool valido;
    // Runs parallel to finais: the same index in both lists gives one range. The text 5-12 yields
    // "5" here and "12" there, and a single page such as 7 yields "7" in both.
    QStringList iniciais;
    QStringList finais;
};

TEST(ValidaPaginas, TabelaDeCasos)
{
    // Ranges keep the order in which they were typed, so in the first case page 4 stays after
    // 5-12. Empty parts, page zero, descending ranges and separators other than the semicolon and
    // the hyphen are refused.
    const QList<CasoPaginas> casos{
        {"1;3;5-12;4", true, {"1", "3", "5", "4"}, {"1", "3", "12", "4"}},
        {"7", true, {"7"}, {"7"}},
        {"2-2", true, {"2"}, {"2"}},
        {"", false, {}, {}},
        {"1-2-3", false, {}, {}},
        {"-1", false, {}, {}},
        {"1-", false, {}, {}},
        {";1", false, {}, {}},
        {"1;", false, {}, {}},
        {"1;;2", false, {}, {}},
        {"1--2", false, {}, {}},
        {"0", false, {}, {}},
        {"0-3", false, {}, {}},
        {"5-3", false, {}, {}},
        {"1,2", false, {}, {}},
        {"1 2", false, {}, {}},
        // too large for the printer: refused, never an overflow
        {"99999999999", false, {}, {}},
        {"1-99999999999", false, {}, {}},
        {"2147483647", true, {"2147483647"}, {"2147483647"}},
    };
    for (const CasoPaginas &c : casos) {
        // New lists for each case, so that no result is carried over from the case before.
        QStringList iniciais, finais;
        EXPECT_EQ(ValidaPaginas(QString::fromLatin1(c.texto), iniciais, finais), c.valido) << c.texto;
        // For a refused text only the return value is checked; callers should not take this test
        // as a promise about what the lists then hold.
        if (c.valido) {
            EXPECT_EQ(iniciais, c.iniciais) << c.texto;
            EXPECT_EQ(finais, c.finais) << c.texto;
        }
    }
}

TEST(ValidaCopias, DeUmAteNoveMilNovecentosENoventaENove)
{
    int copias = 0;
    // The padded value comes last on purpose of the check after the loop, which expects 12 and so
    // shows that surrounding blanks are ignored.
    for (const char *valido : {"1", "9999", " 12 "}) {
        EXPECT_TRUE(ValidaCopias(QString::fromLatin1(valido), copias)) << valido;
    }
    EXPECT_EQ(copias, 12);
    // 0 and 10000 lie just outside the accepted range of 1 to 9999.
    for (const char *invalido : {"0", "-5", "10000", "", "a", "1.5"})
        EXPECT_FALSE(ValidaCopias(QString::fromLatin1(invalido), copias)) << invalido;
}

class RelatorioDeclaracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data folder has to be open before the rows are inserted.
        pasta.abre();
        using namespace DeclaracaoTeste;
        // Inscription order: A (with two links), B (without links).
        insere(QStringLiteral("BD8EMP"), estabelecimento(QStringLiteral("11222333000181"), QStringLiteral("01"),
                                                         QStringLiteral("EMPRESA A"), true));
        insere(QStringLiteral("BD8EMP"), estabelecimento(QStringLiteral("22333444000190"), QStringLiteral("02"),
                                                         QStringLiteral("EMPRESA B"), false));
        insere(QStringLiteral("BD8VINC"), vinculo(QStringLiteral("11222333000181"), QStringLiteral("01"),
                                                  QStringLiteral("10000000001"), QStringLiteral("ZULMIRA")));
        // ANTONIO is stored second and has the higher PIS, so only a sort by name can print him
        // before ZULMIRA.
        insere(QStringLiteral("BD8VINC"), vinculo(QStringLiteral("11222333000181"), QStringLiteral("01"),
                                                  QStringLiteral("20000000002"), QStringLiteral("ANTONIO")));
        // The selection lists B before A, while the summary test expects A on the first page: the
        // printed order does not follow the selection.
        parametros.estabelecimentos = {{QStringLiteral("22333444000190"), QStringLiteral("02")},
                                       {QStringLiteral("11222333000181"), QStringLiteral("01")}};
    }

    PastaDadosTeste pasta;
    // Tests change this before building the report. The ones that leave completo alone rely on its
    // default, which gives the full report.
    ParametrosRelatorio parametros;
};

TEST_F(RelatorioDeclaracao, ResumidoEmOrdemDeNomeComEstabelecimentoSemVinculos)
{
    parametros.completo = false;
    // This text picks the order and is also printed in the heading after "Classificação".
    parametros.ordemEmpregados = QStringLiteral("Nome do empregado");
    TrpRelatorios relatorio(QStringLiteral("2003.1"), parametros);
    const Documento doc = relatorio.compoe();

    ASSERT_EQ(doc.totalPaginas(), 2); // each establishment on its own page
    const Pagina &a = doc.paginas.at(0);
    EXPECT_TRUE(a.textos(QStringLiteral("QRBand1")).contains(QStringLiteral("Relatório resumido do estabelecimento")));
    EXPECT_TRUE(a.textos(QStringLiteral("QRBand1")).contains(QStringLiteral("Classificação : Nome do empregado")));
    EXPECT_TRUE(a.textos(QStringLiteral("QRBand1"))
                    .contains(QStringLiteral("BRIVON - Gerador de Declaração ORVI - Versão: 2003.1")));
    EXPECT_FALSE(a.item(QStringLiteral("idInscricao"))) << "no identification block on the first page";
    EXPECT_EQ(a.item(QStringLiteral("CoCgcCeiEstabelecimento"))->texto, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(a.item(QStringLiteral("CoCepEstabelecimento"))->texto, QStringLiteral("70000-123"));
    EXPECT_EQ(a.item(QStringLiteral("AnBase"))->texto, QStringLiteral("2003"));
    // Three cells per link, in printing order. The PIS is split 3-5-2-1, so 20000000002 becomes
    // 200.00000.00.2.
    EXPECT_EQ(a.textos(QStringLiteral("qbEmpregDetailresumido")),
              (QStringList{"200.00000.00.2", "ANTONIO", "01/03/1999", "100.00000.00.1", "ZULMIRA", "01/03/1999"}));
    EXPECT_TRUE(a.item(QStringLiteral("colunaPis")));

    const Pagina &b = doc.paginas.at(1);
    EXPECT_EQ(b.item(QStringLiteral("NoRazaoEstabelecimento"))->texto, QStringLiteral("EMPRESA B"));
    // Without links the detail band, the links label and the column titles all have to be absent,
    // not just empty.
    EXPECT_FALSE(b.temBanda(QStringLiteral("qbEmpregDetailresumido")));
    EXPECT_FALSE(b.item(QStringLiteral("qlVinculos")));
    EXPECT_FALSE(b.item(QStringLiteral("colunaPis")));
}

TEST_F(RelatorioDeclaracao, CompletoImprimeCadaVinculoComSeusValores)
{
    // Only the establishment with links is kept, so the report fits the single page asserted
    // below.
    parametros.estabelecimentos = {{QStringLiteral("11222333000181"), QStringLiteral("01")}};
    TrpRelatorios relatorio(QStringLiteral("2003.1"), parametros);
    const Documento doc = relatorio.compoe();

    ASSERT_EQ(doc.totalPaginas(), 1);
    const Pagina &p = doc.paginas.at(0);
    EXPECT_TRUE(p.textos(QStringLiteral("QRBand1")).contains(QStringLiteral("Relatório completo do estabelecimento")));
    EXPECT_FALSE(p.item(QStringLiteral("colunaPis"))) << "the column titles fall outside the header";
    EXPECT_FALSE(p.item(QStringLiteral("DaAdmissaoEmpregado")));
    const QStringList blocos = p.textos(QStringLiteral("qbEmpregDetailcompleto"));
    // Two links with two blocks each make four; index 1 is therefore the values block of the first
    // link printed.
    ASSERT_EQ(blocos.size(), 4) << blocos.join(QLatin1Char('|')).toStdString(); // labels and values of each link
    const QString valores = blocos.at(1);
    // Money: "0,50" and "0,05", never ",50" or ", 5".
    EXPECT_TRUE(valores.contains(QStringLiteral("0,50"))) << valores.toStdString();
    EXPECT_TRUE(valores.contains(QStringLiteral("11 - 0,05"))) << valores.toStdString();
    EXPECT_TRUE(valores.contains(QStringLiteral("0,05"))) << valores.toStdString();
    EXPECT_TRUE(valores.contains(QStringLiteral("1.500,01"))) << valores.toStdString();
    EXPECT_TRUE(valores.contains(QStringLiteral("0,00"))) << valores.toStdString();
    EXPECT_FALSE(valores.contains(QStringLiteral(" ,"))) << valores.toStdString();
    EXPECT_TRUE(valores.contains(QStringLiteral("02/04/1970"))) << valores.toStdString();
    EXPECT_FALSE(valores.contains(QLatin1Char('/') + QStringLiteral("  "))) << "blank leave dates print blank";
}

TEST_F(RelatorioDeclaracao, PaginasDeContinuacaoRepetemOBlocoDeIdentificacao)
{
    using namespace DeclaracaoTeste;
    // Adds 37 links to the two from the fixture, 39 in all, to force several pages. The number is
    // padded to ten digits after a leading 3, so i = 3 gives 30000000003, which cannot clash with
    // the fixture's numbers.
    for (int i = 3; i < 40; ++i)
        insere(QStringLiteral("BD8VINC"),
               vinculo(QStringLiteral("11222333000181"), QStringLiteral("01"),
                       QStringLiteral("3%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("NOME %1").arg(i)));
    parametros.estabelecimentos = {{QStringLiteral("11222333000181"), QStringLiteral("01")}};
    TrpRelatorios relatorio(QStringLiteral("2003.1"), parametros);
    const Documento doc = relatorio.compoe();

    // More than two pages means at least two continuation pages, so the repetition itself is
    // tested and not just its first use.
    ASSERT_GT(doc.totalPaginas(), 2);
    EXPECT_FALSE(doc.paginas.at(0).item(QStringLiteral("idInscricao")));
    for (int n = 1; n < doc.totalPaginas(); ++n) {
        const Item *inscricao = doc.paginas.at(n).item(QStringLiteral("idInscricao"));
        // Fatal, because the pointer is null when the item is absent and is dereferenced next.
        ASSERT_TRUE(inscricao) << n;
        EXPECT_EQ(inscricao->texto, QStringLiteral("11.222.333/0001-81"));
        // The continuation block replaces the full establishment group, which must not be printed
        // again.
        EXPECT_FALSE(doc.paginas.at(n).temBanda(QStringLiteral("QRGroup1")));
    }
    // Every page ends with its footer and no band runs into it.
    for (const Pagina &p : doc.paginas) {
        // This rule marks the lower limit of the printable body on its page.
        const Item *rodape = p.item(QStringLiteral("regraRodape"));
        ASSERT_TRUE(rodape);
        for (const Item &i : p.itens)
            if (i.banda != QLatin1String("QRBand2")) {
                // Vertical positions grow downwards, so a bottom edge may at most touch the rule.
                // The 0.01 absorbs rounding in the floating-point sums. Items of the footer band
                // itself are left out above.
                EXPECT_LE(i.area.bottom(), rodape->area.top() + 0.01) << i.nome.toStdString();
            }
    }
}

} // namespace
