// The file layout sheet: its six pages, generated from the writer's records.
#include "db/BancoOrvi.h"
#include "declfile/LayoutRegistros.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "reports/urpCartela.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Checks the declaration file's record layouts and the printed sheet that TrpCartela composes from
// them. The layout test works on the lists returned by LayoutRegistro, while the sheet tests share
// a fixture that opens a test data folder first. Each composed Documento is read through its
// pages, where text is looked up by band and item name. Some tests alter the Cartela table through
// the BancoOrvi connection and then build a new TrpCartela, so the change has to come before the
// composing.
TEST(LayoutRegistro, CobreAsTrezentasECinquentaColunasComOsCamposDoGravador)
{
    for (const char tipo : {'0', '1', '2', '9'}) {
        const QList<CampoRegistro> campos = LayoutRegistro(tipo);
        // Holds the column where the next field must start, so a gap and an overlap both fail. A
        // field from 48 to 95 leaves 96 here, and a record ending at column 350 leaves 351.
        int proxima = 1;
        for (const CampoRegistro &c : campos) {
            EXPECT_EQ(c.de, proxima) << tipo;
            EXPECT_GE(c.ate, c.de) << tipo;
            proxima = c.ate + 1;
        }
        EXPECT_EQ(proxima, 351) << tipo;
    }
    // Returns the inclusive first and last column of the first field with that name. A missing
    // name gives 0 and 0, which matches no expectation because columns count from 1.
    const auto acha = [](char tipo, const char *nome) {
        for (const CampoRegistro &c : LayoutRegistro(tipo))
            if (c.nome == QLatin1String(nome))
                return std::pair{c.de, c.ate};
        return std::pair{0, 0};
    };
    EXPECT_EQ(acha('0', "TxEMailRespArquivo"), (std::pair{240, 284}));
    EXPECT_EQ(acha('0', "HoGravacao"), (std::pair{288, 293}));
    EXPECT_EQ(acha('0', "InReciboParaRespArquivo"), (std::pair{24, 24}));
    EXPECT_EQ(acha('1', "NuSequencialRegistro"), (std::pair{1, 6}));
    EXPECT_EQ(acha('1', "CoCgcVinculado"), (std::pair{279, 292}));
    EXPECT_EQ(acha('1', "InEncerramentoAtividade"), (std::pair{330, 330}));
    EXPECT_EQ(acha('2', "CoTipoRaca"), (std::pair{267, 267}));
    EXPECT_EQ(acha('2', "TxUsoEmpregado"), (std::pair{339, 350}));
    EXPECT_EQ(acha('9', "NuRespostaPesquisa"), (std::pair{48, 95}));
    // What the writer always writes there.
    for (const CampoRegistro &c : LayoutRegistro('0'))
        if (c.de == 285) {
            // The e-mail ends at 284 and the layout has no gaps, so one field does start at 285.
            // Its three characters fill 285 to 287, right before HoGravacao at 288.
            EXPECT_EQ(c.fixo, QStringLiteral("V01"));
        }
}

class Cartela : public ::testing::Test {
protected:
    // Runs before each test, so the row added by one test and the table dropped by another are not
    // meant to reach the test that expects six pages.
    void SetUp() override { pasta.abre(); }
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
};

TEST_F(Cartela, SeisPaginasPorLinhaComAVersaoEmUso)
{
    TrpCartela cartela(QStringLiteral("2003.9"));
    const Documento doc = cartela.compoe();
    // Fatal on a mismatch, because the loop below indexes six pages.
    ASSERT_EQ(doc.totalPaginas(), 6);
    // The link record takes two pages, so its title stands twice in a row.
    const QStringList titulos{QStringLiteral("Informações gerais sobre o arquivo - Estrutura lógica do arquivo"),
                              QStringLiteral("Registro tipo zero"),
                              QStringLiteral("Registro tipo Um"),
                              QStringLiteral("Registro tipo Dois"),
                              QStringLiteral("Registro tipo Dois"),
                              QStringLiteral("Registro tipo Nove")};
    for (int p = 0; p < 6; ++p) {
        const Pagina &pagina = doc.paginas.at(p);
        EXPECT_EQ(pagina.item(QStringLiteral("Titulo"))->texto, titulos.at(p)) << p;
        EXPECT_EQ(pagina.item(QStringLiteral("QRLabel2"))->texto,
                  QStringLiteral("BRIVON - Gerador de Declaração ORVI - Versão: 2003.9"));
    }
    // The link record splits at column 280.
    EXPECT_TRUE(doc.paginas.at(3).textos(QStringLiteral("qbDetalhe")).contains(QStringLiteral("279 a 279")));
    EXPECT_TRUE(doc.paginas.at(4).textos(QStringLiteral("qbDetalhe")).contains(QStringLiteral("280 a 281")));
    EXPECT_TRUE(doc.paginas.at(5).textos(QStringLiteral("qbDetalhe")).contains(QStringLiteral("036 a 350")));

    // One row more in Cartela, one sheet more.
    Conexao::conexao(BancoOrvi::NomeConexao).exec(QStringLiteral("INSERT INTO Cartela VALUES ('2')"));
    // The sheet is built anew after the insert: two rows times six pages make 12.
    EXPECT_EQ(TrpCartela(QStringLiteral("2003.9")).compoe().totalPaginas(), 12);
}

// The rows of a record page as "position|type|description", notes without a position.
QStringList linhasDaPagina(const Pagina &pagina)
{
    QStringList linhas;
    for (const Item &i : pagina.itens) {
        // Each description stands for one printed row; the other cells are then gathered around
        // it.
        if (i.banda != QLatin1String("qbDetalhe") || i.nome != QLatin1String("Descricao"))
            continue;
        // Slot 0 is the position, slot 1 the type and slot 2 the description.
        QStringList campos{QString(), QString(), i.texto};
        // Cells belong to the same row when they share the band and the top edge. The index in the
        // two-name list is also the slot to fill, and other names give -1 and are skipped.
        for (const Item &outro : pagina.itens)
            if (outro.banda == i.banda && qFuzzyCompare(outro.area.top(), i.area.top()))
                if (const int c = QStringList{QStringLiteral("Posicao"), QStringLiteral("Tipo")}.indexOf(outro.nome);
                    c >= 0)
                    campos[c] = outro.texto;
        linhas << campos.join(QLatin1Char('|'));
    }
    return linhas;
}

// Other software writes blanks in the header from column 285 and in the trailer from
// column 36, and two zeros before the linked CEI; this program's extra fields there
// are not on the sheet.
TEST_F(Cartela, RegistrosComoOsEscreveOutroPrograma)
{
    const Documento doc = TrpCartela(QStringLiteral("2003.1")).compoe();
    ASSERT_EQ(doc.totalPaginas(), 6);
    const QStringList cabecalho = linhasDaPagina(doc.paginas.at(1));
    const qsizetype brancos = cabecalho.indexOf(QStringLiteral("285 a 350|Alfanum|Brancos"));
    // At least 1 rather than 0, because the row before it is read next; a row not found gives -1
    // and stops here too.
    ASSERT_GE(brancos, 1) << cabecalho.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(cabecalho.at(brancos - 1), QStringLiteral("240 a 284|Alfanum|E-mail do responsável"));
    // After it only the note on the telephone.
    for (const QString &l : cabecalho.mid(brancos + 1))
        EXPECT_TRUE(l.startsWith(QLatin1String("||"))) << l.toStdString();

    const QStringList estabelecimento = linhasDaPagina(doc.paginas.at(2));
    const qsizetype cei = estabelecimento.indexOf(QStringLiteral("279 a 280|Número|Preencher com \"00\""));
    ASSERT_GE(cei, 1);
    EXPECT_EQ(estabelecimento.at(cei - 1),
              QStringLiteral("278 a 278|Número|Indicador: 0 - com empregados, 1 - sem empregados"));
    // The layout holds 279 to 292 as one field of 14 columns; the sheet shows it as 2 zeros and 12
    // digits.
    EXPECT_EQ(estabelecimento.at(cei + 1), QStringLiteral("281 a 292|Número|CEI vinculado ao CNPJ"));
    EXPECT_EQ(estabelecimento.at(cei + 2), QStringLiteral("293 a 296|Número|Ano-base"));

    const QStringList trailer = linhasDaPagina(doc.paginas.at(5));
    ASSERT_GE(trailer.size(), 2);
    EXPECT_EQ(trailer.at(trailer.size() - 2), QStringLiteral("030 a 035|Número|Total de registros tipo 2"));
    // One blank block covers everything after column 35, including 48 to 95, where the layout has
    // NuRespostaPesquisa.
    EXPECT_EQ(trailer.last(), QStringLiteral("036 a 350|Alfanum|Brancos"));
}

TEST_F(Cartela, SemATabelaAvisaENadaMais)
{
    Esquema::apagaTabela(Conexao::conexao(BancoOrvi::NomeConexao), QStringLiteral("Cartela"));
    TrpCartela cartela(QStringLiteral("2003.1"));
    cartela.visualiza();
    cartela.imprime();
    // One message from the preview and one from the printing; comparing the whole list also rules
    // out a third dialog.
    EXPECT_EQ(dialogos.textos(),
              (QStringList(2, QStringLiteral("A tabela Cartela não foi encontrada. Instale novamente o BRIVON."))));
}

} // namespace
