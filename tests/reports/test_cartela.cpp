// The file layout sheet: its six pages, generated from the writer's records.
#include "BancoOrvi.h"
#include "Conexao.h"
#include "DialogosRoteiro.h"
#include "Estrutura.h"
#include "LayoutRegistros.h"
#include "PastaDadosTeste.h"
#include "urpCartela.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

TEST(LayoutRegistro, CobreAsTrezentasECinquentaColunasComOsCamposDoGravador)
{
    for (const char tipo : {'0', '1', '2', '9'}) {
        const QList<CampoRegistro> campos = LayoutRegistro(tipo);
        int proxima = 1;
        for (const CampoRegistro &c : campos) {
            EXPECT_EQ(c.de, proxima) << tipo;
            EXPECT_GE(c.ate, c.de) << tipo;
            proxima = c.ate + 1;
        }
        EXPECT_EQ(proxima, 351) << tipo;
    }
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
            EXPECT_EQ(c.fixo, QStringLiteral("V01"));
        }
}

class Cartela : public ::testing::Test {
protected:
    void SetUp() override { pasta.abre(); }
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
};

TEST_F(Cartela, SeisPaginasPorLinhaComAVersaoEmUso)
{
    TrpCartela cartela(QStringLiteral("2003.9"));
    const Documento doc = cartela.compoe();
    ASSERT_EQ(doc.totalPaginas(), 6);
    const QStringList titulos{QStringLiteral("Informações gerais sobre o arquivo - Estrutura lógica do arquivo"),
                              QStringLiteral("Registro tipo zero"), QStringLiteral("Registro tipo Um"),
                              QStringLiteral("Registro tipo Dois"), QStringLiteral("Registro tipo Dois"),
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
    EXPECT_TRUE(doc.paginas.at(5).textos(QStringLiteral("qbDetalhe")).contains(QStringLiteral("319 a 350")));

    // One row more in Cartela, one sheet more.
    Conexao::conexao(BancoOrvi::NomeConexao).exec(QStringLiteral("INSERT INTO Cartela VALUES ('2')"));
    EXPECT_EQ(TrpCartela(QStringLiteral("2003.9")).compoe().totalPaginas(), 12);
}

TEST_F(Cartela, SemATabelaAvisaENadaMais)
{
    Esquema::apagaTabela(Conexao::conexao(BancoOrvi::NomeConexao), QStringLiteral("Cartela"));
    TrpCartela cartela(QStringLiteral("2003.1"));
    cartela.visualiza();
    cartela.imprime();
    EXPECT_EQ(dialogos.textos(), (QStringList(2, QStringLiteral("A tabela Cartela não foi encontrada. Instale novamente o BRIVON."))));
}

} // namespace
