// The scripted user before a dialog its test did not script: the test fails, once a
// dialog, and the program gets the answer that changes nothing, so that it comes to an end
// rather than asking again for ever.
#include "platform/Dialogos.h"
#include "tests/support/DialogosRoteiro.h"

#include <QPrinter>

#include <cstdlib>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

Dialogos::Caixa pergunta(Dialogos::Botoes botoes, Dialogos::Resposta padrao = Dialogos::Nenhuma)
{
    Dialogos::Caixa caixa{Dialogos::Tipo::Confirmacao, {}, QStringLiteral("Deseja interromper?"), botoes};
    caixa.padrao = padrao;
    return caixa;
}

} // namespace

TEST(DialogosRoteiro, PerguntaSemRespostaFalhaEHaCancelaOuNao)
{
    using namespace Dialogos;
    const struct {
        Botoes botoes;
        Resposta padrao;
        Resposta esperada;
    } casos[] = {
        {Ok | Cancela, Nenhuma, Cancela},
        {Sim | Nao, Nenhuma, Nao},
        {Sim | Nao, Sim, Nao}, // not the default button: Enter might change something
        {Sim | Nao | Cancela, Nenhuma, Cancela},
        {Repetir | Cancela, Nenhuma, Cancela},
    };
    for (const auto &caso : casos) {
        DialogosRoteiro usuario;
        Resposta resposta = Nenhuma;
        EXPECT_NONFATAL_FAILURE(resposta = mostra(pergunta(caso.botoes, caso.padrao)),
                                "unscripted question: Deseja interromper?");
        EXPECT_EQ(resposta, caso.esperada) << "buttons " << caso.botoes;
    }
}

TEST(DialogosRoteiro, DialogoSemRoteiroQueVoltaFalhaUmaVez)
{
    DialogosRoteiro usuario;
    const int muitas = DialogosRoteiro::LimiteSemRoteiro - 1;
    const Dialogos::Caixa caixa = pergunta(Dialogos::Sim | Dialogos::Nao);
    const Dialogos::EscolhaArquivo escolha{Dialogos::EscolhaArquivo::Modo::Abrir, QStringLiteral("Abrir"), {}, {}};
    QPrinter impressora;
    // EXPECT_NONFATAL_FAILURE holds exactly one failure.
    EXPECT_NONFATAL_FAILURE(for (int i = 0; i < muitas; ++i) EXPECT_EQ(Dialogos::mostra(caixa), Dialogos::Nao),
                            "unscripted question");
    EXPECT_NONFATAL_FAILURE(for (int i = 0; i < muitas; ++i) EXPECT_TRUE(Dialogos::escolheArquivo(escolha).isEmpty()),
                            "unscripted file choice: Abrir");
    EXPECT_NONFATAL_FAILURE(for (int i = 0; i < muitas; ++i) EXPECT_FALSE(Dialogos::configuraImpressao(impressora)),
                            "unscripted print dialog");
    // Another box is another failure: its other buttons, its other text.
    const Dialogos::Caixa outrosBotoes = pergunta(Dialogos::Ok | Dialogos::Cancela);
    Dialogos::Caixa outroTexto = caixa;
    outroTexto.texto = QStringLiteral("Grava?");
    EXPECT_NONFATAL_FAILURE(Dialogos::mostra(outrosBotoes), "unscripted question: Deseja interromper?");
    EXPECT_NONFATAL_FAILURE(Dialogos::mostra(outroTexto), "unscripted question: Grava?");
}

// A question met without end, or a message shown without end (an OK box the program
// shows again until something changes), ends the test instead of holding it.
TEST(DialogosRoteiroDeathTest, DialogoSemRoteiroQueVoltaSemFimEncerraOTeste)
{
    const Dialogos::Caixa aviso{Dialogos::Tipo::Simples,
                                {},
                                QStringLiteral("Unidade nao esta preparada."),
                                Dialogos::Ok,
                                Dialogos::Icone::Nenhum};
    const struct {
        Dialogos::Caixa caixa;
        const char *saida;
    } casos[] = {{pergunta(Dialogos::Sim | Dialogos::Nao), "Deseja interromper\\?: asked [0-9]+ times over"},
                 {aviso, "Unidade nao esta preparada\\.: asked [0-9]+ times over"}};
    for (const auto &c : casos)
        EXPECT_EXIT(
            {
                DialogosRoteiro usuario;
                for (int i = 0; i < DialogosRoteiro::LimiteSemRoteiro; ++i)
                    Dialogos::mostra(c.caixa);
            },
            testing::ExitedWithCode(EXIT_FAILURE), c.saida);
}
