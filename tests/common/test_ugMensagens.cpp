/*
 * Drives MostraMensagem and MostraMensagemDetalhe against a catalogue of six rows and checks both
 * the answer string they return and the dialogue they show. The fixture inserts the rows, then
 * builds the support module, and DialogosRoteiro supplies the scripted click and records each
 * dialogue. Since the recorder keeps what it saw, a test that shows more than one message either
 * clears it in between or reads the entries in order.
 */
#include "common/ugMensagens.h"
#include "db/udmBrivon.h"
#include "platform/Consulta.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ImprimeTexto.h"
#include "tests/support/PastaDadosTeste.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// A catalogue of its own: numbers no installed catalogue uses.
class Mensagens : public ::testing::Test {
protected:
    // The rows must be in TB8MSG before TdmBrivon is built, because its constructor opens the
    // support tables, the message table among them.
    void SetUp() override
    {
        m_pasta.abre();
        {
            // The inner block ends the life of the insert query before the support module opens
            // the same table.
            Consulta insere;
            insere.setSql(
                QStringLiteral("INSERT INTO TB8MSG (NuMensagem, TpMensagem, TxMensagem) VALUES (:n, :t, :x)"));
            // Rows 9905 and 9906 carry types outside CNF, WAR, INF and ERR, one by its lower case
            // and one by its letters.
            const char *const linhas[][3] = {
                {"9901", "CNF", "Confirma a exclusão?"},
                {"9902", "WAR", "Cuidado."},
                {"9903", "INF", "Pronto."},
                {"9904", "ERR", "Falhou."},
                {"9905", "cnf", "Minúsculas."},
                {"9906", "ABC", "Outro."},
            };
            for (const auto &l : linhas) {
                insere.setParam(QStringLiteral("n"), QString::fromUtf8(l[0]));
                insere.setParam(QStringLiteral("t"), QString::fromUtf8(l[1]));
                insere.setParam(QStringLiteral("x"), QString::fromUtf8(l[2]));
                insere.execSql();
            }
        }
        m_apoio = std::make_unique<TdmBrivon>();
    }
    // Drops the module while the data folder and the dialogue recorder still exist, since members
    // are destroyed only after TearDown.
    void TearDown() override { m_apoio.reset(); }

    PastaDadosTeste m_pasta;
    std::unique_ptr<TdmBrivon> m_apoio;
    DialogosRoteiro m_roteiro;
};

} // namespace

TEST_F(Mensagens, RespostaPorTipo)
{
    const struct {
        const char *numero;
        Dialogos::Resposta clique; // Nenhuma: nothing scripted
        Dialogos::Tipo tipo;
        const char *resposta;
    } casos[] = {
        {"9901", Dialogos::Sim, Dialogos::Tipo::Confirmacao, "mrYes"},
        {"9901", Dialogos::Nao, Dialogos::Tipo::Confirmacao, "mrNo"},
        {"9902", Dialogos::Nenhuma, Dialogos::Tipo::Aviso, "mrOk"},
        {"9903", Dialogos::Nenhuma, Dialogos::Tipo::Informacao, "mrOk"},
        {"9904", Dialogos::Nenhuma, Dialogos::Tipo::Erro, "mrOk"},
    };
    for (const auto &c : casos) {
        // Clearing here makes size 1 and entry 0 speak of the current case alone.
        m_roteiro.limpa();
        if (c.clique != Dialogos::Nenhuma)
            m_roteiro.responde(c.clique);
        EXPECT_EQ(MostraMensagem(QString::fromLatin1(c.numero)), QString::fromLatin1(c.resposta)) << c.numero;
        ASSERT_EQ(m_roteiro.mostradas().size(), 1) << c.numero;
        EXPECT_EQ(m_roteiro.mostradas()[0].tipo, c.tipo) << c.numero;
        EXPECT_EQ(m_roteiro.mostradas()[0].botoes,
                  c.tipo == Dialogos::Tipo::Confirmacao ? (Dialogos::Sim | Dialogos::Nao) : Dialogos::Ok);
    }
    // The loop clears only at its start, so the recorder still holds the last case, 9904.
    EXPECT_EQ(m_roteiro.mostradas()[0].texto, QStringLiteral("Falhou."));
}

TEST_F(Mensagens, TipoDesconhecidoNaoMostraNadaENaoVaiAdiante)
{
    // Type matching heeds case: "cnf" does not ask the question that "CNF" would, and the answer
    // falls back to "mrNo".
    EXPECT_EQ(MostraMensagem(QStringLiteral("9905")), QStringLiteral("mrNo"));
    EXPECT_EQ(MostraMensagem(QStringLiteral("9906")), QStringLiteral("mrNo"));
    EXPECT_TRUE(m_roteiro.mostradas().isEmpty());
}

TEST_F(Mensagens, NumeroAusenteMostraErroComONumero)
{
    MostraMensagem(QStringLiteral("9903")); // the catalogue stands on a row before the miss
    m_roteiro.limpa();
    EXPECT_EQ(MostraMensagem(QStringLiteral("9999")), QStringLiteral("mrNo"));
    ASSERT_EQ(m_roteiro.mostradas().size(), 1);
    EXPECT_EQ(m_roteiro.mostradas()[0].tipo, Dialogos::Tipo::Erro);
    EXPECT_TRUE(m_roteiro.mostradas()[0].texto.contains(QStringLiteral("9999")));
    EXPECT_FALSE(m_roteiro.mostradas()[0].texto.contains(QStringLiteral("Pronto.")));
}

TEST_F(Mensagens, DetalheNomeiaOEstabelecimento)
{
    MostraMensagemDetalhe(QStringLiteral("9902"), QStringLiteral("123456789010"), QStringLiteral("OBRA X"),
                          QStringLiteral("3"), QStringLiteral("01"));
    MostraMensagemDetalhe(QStringLiteral("9903"), QStringLiteral("11222333000181"), QStringLiteral("EMPRESA"),
                          QStringLiteral("1"), QStringLiteral("00"));
    MostraMensagemDetalhe(QStringLiteral("9903"), QStringLiteral("12345678909"), QStringLiteral("PESSOA"),
                          QStringLiteral("4"), QStringLiteral("00"));
    ASSERT_EQ(m_roteiro.mostradas().size(), 3);
    // Row 9902 is a WAR, yet the detail form shows it as information, unlike MostraMensagem, which
    // gives a warning.
    EXPECT_EQ(m_roteiro.mostradas()[0].tipo, Dialogos::Tipo::Informacao);
    // Each text is the formatted number, prefix and name, then three blanks, a carriage return and
    // the catalogue text. With type "3", 123456789010 becomes 12-345-67.890-1/0; with type "4" the
    // number stays bare.
    EXPECT_EQ(m_roteiro.textos(), (QStringList{
                                      QStringLiteral("12-345-67.890-1/0  - 01  - OBRA X   \rCuidado."),
                                      QStringLiteral("11.222.333/0001-81  - 00  - EMPRESA   \rPronto."),
                                      QStringLiteral("12345678909  - 00  - PESSOA   \rPronto."),
                                  }));
}
