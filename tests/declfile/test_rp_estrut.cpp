// The structure error report over the rows the reader leaves for broken files.
#include "declfile/AnaliseEstrutura.h"
#include "platform/Consulta.h"
#include "platform/relatorio/Pintura.h"
#include "reports/urpEstrut.h"
#include "tests/declfile/ArquivoTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Shared ground of the tests: `le` reads a broken file, the reader leaves its error rows in the
// data folder, and `compoe` lays out the report from those rows without being given the file. The
// rows are thus the link between the two calls, and the order is always reading first.
class RelatorioEstrutura : public ::testing::Test {
protected:
    void SetUp() override { pasta.abre(); }

    // Reads a file so that the reader leaves its rows.
    void le(const QByteArray &conteudo, bool anterior = false)
    {
        const QString caminho = pasta.arquivo(QStringLiteral("entrada.txt"));
        ArquivoTeste::gravaBytes(caminho, conteudo);
        TAnaliseEstrutura leitor;
        // Set before Analisa, which reads the file by it.
        leitor.LayoutAnterior = anterior;
        int e = 0;
        int v = 0;
        // Demands a structure error, so `le` serves broken files only; the test with a sound file
        // calls the reader itself. The two counts are not looked at.
        ASSERT_EQ(leitor.Analisa(caminho, 2003, pasta.caminho(), e, v, false), TAnaliseEstrutura::ErroEstrutura);
    }

    static Documento compoe(bool anterior = false)
    {
        TrpEstrut rp(QStringLiteral("2003.1"), anterior);
        // A fixed moment in place of the clock, so that the page is the same on each run.
        rp.QREstrut.momento = QDateTime(QDate(2004, 3, 15), QTime(10, 30));
        return rp.compoe();
    }

    // Takes the expected message from the catalogue table, so that a change of wording there does
    // not break the tests.
    static QString catalogo(const char *numero)
    {
        Consulta q;
        q.setSql(QStringLiteral("SELECT TxMensagem FROM TB8MSG WHERE NuMensagem = :n"));
        q.setParam(QStringLiteral("n"), QString::fromLatin1(numero));
        q.open();
        return q.asString(QStringLiteral("TxMensagem"));
    }

    PastaDadosTeste pasta;
    DialogosRoteiro usuario;
};

// The record groups and position lines, in page order.
QStringList corpo(const Pagina &p)
{
    // Empty texts are passed over, so a line that the report leaves blank does not appear in the
    // expected lists.
    QStringList textos;
    for (const Item &i : p.itens)
        if (i.tipo == Item::Tipo::Texto && !i.texto.isEmpty()
            && (i.banda == QLatin1String("QRGroup1") || i.banda == QLatin1String("qrDetalhe")))
            textos << i.texto;
    return textos;
}

TEST_F(RelatorioEstrutura, SemLinhasNaoImprimeNada)
{
    // No pages in either situation: before a file has been read, and after a sound one has.
    EXPECT_EQ(compoe().totalPaginas(), 0);
    const QString caminho = pasta.arquivo(QStringLiteral("sao.txt"));
    ArquivoTeste::padrao().grava(caminho);
    TAnaliseEstrutura leitor;
    int e = 0, v = 0;
    ASSERT_EQ(leitor.Analisa(caminho, 2003, pasta.caminho(), e, v, false), TAnaliseEstrutura::Analisado);
    EXPECT_EQ(compoe().totalPaginas(), 0);
}

TEST_F(RelatorioEstrutura, UmaLinha)
{
    ArquivoTeste a = ArquivoTeste::padrao();
    // The third record loses its last byte, so the carriage return that ends the line moves up to
    // position 350. That is why the report shows 0D there, under sequence 000003.
    a.registros[2].chop(1);
    le(a.bytes());
    const Documento d = compoe();
    ASSERT_EQ(d.totalPaginas(), 1);
    const Pagina &p = d.paginas[0];
    EXPECT_EQ(p.textos(QStringLiteral("qrTitulo")),
              QStringList({"ORVI - Declaração Anual de Vínculos de Emprego - Ano-Base : 2003",
                           "BRIVON - Gerador de Declaração ORVI - Versão: 2003.1", "Relatório de erro de estrutura"}));
    EXPECT_TRUE(p.temBanda(QStringLiteral("qrChild2")));
    // With an empty text the comparison below would accept whatever follows "Erro: ".
    ASSERT_FALSE(catalogo("1923").isEmpty());
    EXPECT_EQ(p.textos(QStringLiteral("qrErros")).first(), QStringLiteral("Erro:"));
    // The pieces of the message are joined again, and twenty characters are enough to recognise it
    // wherever the rest wraps.
    EXPECT_TRUE(
        p.textos(QStringLiteral("qrErros")).join(' ').startsWith(QStringLiteral("Erro: ") + catalogo("1923").left(20)));
    EXPECT_EQ(corpo(p), QStringList({"Sequência = 000003", "Inscrição/prefixo do estabelecimento = 12345678000195/00",
                                     "Posição 350 = 0D(hexadecimal)"}));
    EXPECT_TRUE(p.temBanda(QStringLiteral("qrRodape")));
}

TEST_F(RelatorioEstrutura, TresLinhasDeUmRegistroEDoisRegistros)
{
    ArquivoTeste a = ArquivoTeste::padrao();
    // `poe` counts positions from one, and the index 5 is the sixth record. The trailer then
    // announces 000003 establishments where the file has 2, and the three position lines share a
    // single heading for the record.
    ArquivoTeste::poe(a.registros[5], 24, "000003");
    le(a.bytes());
    EXPECT_EQ(corpo(compoe().paginas.value(0)),
              QStringList({"Sequência = 000006", "Inscrição/prefixo do estabelecimento = 98765432000110/01",
                           "Posição 23 = 9", "Posição 24 a 29 = 000003", "Total registro tipo 1 encontrado = 2"}));

    // Two records in error, so the sequence and registration lines come again for the second.
    // Nothing of the file read before is expected: each reading replaces the rows.
    ArquivoTeste b;
    b.cabecalho(ArquivoTeste::E2);
    b.estabelecimento(ArquivoTeste::E1, '0');
    b.trailer(ArquivoTeste::E1);
    le(b.bytes());
    EXPECT_EQ(corpo(compoe().paginas.value(0)),
              QStringList({"Sequência = 000001", "Inscrição/prefixo do estabelecimento = 98765432000110/01",
                           "Posição 23 = 0", "Sequência = 000002",
                           "Inscrição/prefixo do estabelecimento = 12345678000195/00", "Posição 23 = 1"}));
}

// The indicator is named by the column of the layout the file was read in.
TEST_F(RelatorioEstrutura, ColunaDoIndicadorPeloLayout)
{
    // The index counts from zero and the report from one: byte 277 is shown as position 278.
    ArquivoTeste a = ArquivoTeste::padrao();
    a.registros[1][277] = '7';
    le(a.bytes());
    EXPECT_EQ(compoe().paginas.value(0).textos(QStringLiteral("qrDetalhe")), QStringList{"Posição 278 = 7"});

    // In the earlier layout the indicator is at index 232, position 233. The file, the reader and
    // the report must all be told of that layout.
    ArquivoTeste b = ArquivoTeste::padrao(true);
    b.registros[1][232] = '7';
    le(b.bytes(), true);
    EXPECT_EQ(compoe(true).paginas.value(0).textos(QStringLiteral("qrDetalhe")), QStringList{"Posição 233 = 7"});
}

TEST_F(RelatorioEstrutura, SemInscricaoEArquivoCurto)
{
    // The cut leaves the first record whole and the second broken off. The registration is still
    // known, but there is no position to show.
    le(ArquivoTeste::padrao().bytes().left(400));
    const Documento d = compoe();
    ASSERT_EQ(d.totalPaginas(), 1);
    const Pagina &p = d.paginas[0];
    EXPECT_EQ(corpo(p),
              QStringList({"Sequência = 000001", "Inscrição/prefixo do estabelecimento = 12345678000195/00"}));

    // Ten bytes do not reach a registration, so that line is missing too and the sequence stands
    // alone.
    le(QByteArray(10, '\x01'));
    const Documento vazio = compoe();
    EXPECT_EQ(corpo(vazio.paginas.value(0)), QStringList{"Sequência = 000001"});
}

// The report as PDF; BRIVON_SAIDA_PDF names a folder to keep it in for a look.
TEST_F(RelatorioEstrutura, Pdf)
{
    ArquivoTeste a;
    a.cabecalho();
    a.estabelecimento(ArquivoTeste::E1, '0');
    a.estabelecimento(ArquivoTeste::E2, '1');
    a.trailer(ArquivoTeste::E2);
    le(a.bytes());
    const Documento d = compoe();
    ASSERT_EQ(d.totalPaginas(), 1);
    EXPECT_EQ(corpo(d.paginas[0]),
              QStringList({"Sequência = 000002", "Inscrição/prefixo do estabelecimento = 12345678000195/00",
                           "Posição 23 = 1", "Posição 278 = 0", "Sequência = 000003",
                           "Inscrição/prefixo do estabelecimento = 98765432000110/01", "Posição 23 = 1"}));
    // The local name hides the fixture's folder, hence `this->`. That folder is used when the
    // variable is not set.
    const QString pasta = qEnvironmentVariable("BRIVON_SAIDA_PDF", this->pasta.caminho());
    const QString pdf = pasta + QStringLiteral("/relatorio_estrutura.pdf");
    ASSERT_TRUE(Pintura::exportaPdf(d, pdf));
    // A missing file has size 0, so this also fails if nothing was written.
    EXPECT_GT(QFile(pdf).size(), 1000);
}

} // namespace
