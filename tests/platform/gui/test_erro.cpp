// The application's error handler: the three boxes, their texts and beeps, and
// the end of the program after each.
#include "platform/ErroMotor.h"
#include "platform/gui/ErroAplicacao.h"
#include "tests/support/DialogosRoteiro.h"

#include <gtest/gtest.h>

namespace {

// Ending shared by the engine, database and fatal texts compared below. Its line breaks are LF
// then CR, while the engine's lines use CR then LF; whole strings are compared, so the order
// matters.
const QString Fim = QStringLiteral(
    "\n\r\n\rErro não previsto.\n\rContatar a VELDORA comunicando todos os itens da mensagem.");

// Puts a counter in place of the action that ends the program, so that TrataExcecao returns to the
// test and each ending can be counted.
class ErroTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback captures this fixture, so the previous one is kept and put back in
        // TearDown, before the object is gone.
        anterior = DefineEncerramento([this] { ++encerramentos; });
    }
    void TearDown() override { DefineEncerramento(anterior); }

    DialogosRoteiro roteiro;
    int encerramentos = 0;
    Encerramento anterior;
};

TEST_F(ErroTeste, KeyViolationShowsTheEngineBoxBeepsAndEnds)
{
    const ErroMotor erro(ErroMotor::ChaveDuplicada, QStringLiteral("Key violation."));
    TrataExcecao(erro);
    ASSERT_EQ(roteiro.mostradas().size(), 1);
    const Dialogos::Caixa &caixa = roteiro.mostradas().first();
    EXPECT_EQ(caixa.tipo, Dialogos::Tipo::Erro);
    EXPECT_EQ(caixa.botoes, Dialogos::Ok);
    // The code is shown in decimal, padded with spaces to six places, and then in hexadecimal with
    // at least four digits: 9729 is 38 * 256 + 1, hence $2601.
    EXPECT_EQ(caixa.texto, QStringLiteral("Erro BDE   9729 : $2601\r\nIntegrity violation\r\nKey violation.") + Fim);
    EXPECT_EQ(roteiro.bipes(), 1);
    EXPECT_EQ(encerramentos, 1);
}

// The last entry heads the box with its code, category and message. In the first case the entry
// before it has another code, 13059, so its message is added, without its category; in the second
// both codes are 9729 and nothing is added. The short code 42 shows the padding: four spaces
// before it and $002A.
TEST_F(ErroTeste, EngineBoxAddsThePreviousEntryOnlyWhenItsCodeDiffers)
{
    const struct {
        QList<ErroMotor::Entrada> entradas;
        QString esperado;
    } casos[] = {
        {{{13059, QStringLiteral("System related"), QStringLiteral("insert into BD8EMP: UNIQUE constraint failed")},
          {9729, QStringLiteral("Integrity violation"), QStringLiteral("Key violation.")}},
         QStringLiteral("Erro BDE   9729 : $2601\r\nIntegrity violation\r\nKey violation.\r\n"
                        "insert into BD8EMP: UNIQUE constraint failed")},
        {{{9729, QStringLiteral("Integrity violation"), QStringLiteral("Key violation.")},
          {9729, QStringLiteral("Integrity violation"), QStringLiteral("Key violation.")}},
         QStringLiteral("Erro BDE   9729 : $2601\r\nIntegrity violation\r\nKey violation.")},
        {{{10243, QStringLiteral("Locking/contention related"), QStringLiteral("Table is busy.")}},
         QStringLiteral("Erro BDE  10243 : $2803\r\nLocking/contention related\r\nTable is busy.")},
        {{{42, QStringLiteral("System related"), QStringLiteral("x")}},
         QStringLiteral("Erro BDE     42 : $002A\r\nSystem related\r\nx")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoErroBDE(ErroMotor(c.entradas)), c.esperado + Fim);
}

TEST_F(ErroTeste, DatabaseAndFatalBoxes)
{
    TrataExcecao(ErroDataBase("Dataset not in edit or insert mode."));
    // A standard exception that is neither an engine nor a database error falls to the fatal box,
    // with its what() text unchanged.
    TrataExcecao(std::invalid_argument("'12a' is not a valid integer value"));
    ASSERT_EQ(roteiro.textos().size(), 2);
    EXPECT_EQ(roteiro.textos()[0], QStringLiteral("Erro DataBase.\n\r\n\rDataset not in edit or insert mode.") + Fim);
    EXPECT_EQ(roteiro.textos()[1], QStringLiteral("Erro fatal.\n\r\n\r'12a' is not a valid integer value") + Fim);
    EXPECT_EQ(roteiro.bipes(), 1) << "the fatal box does not beep";
    EXPECT_EQ(encerramentos, 2);
}

// A full disk is no fault for the help desk: the box says what could not be done and
// where there is no room; the engine's statements stay in its details.
TEST_F(ErroTeste, FullDiskNamesTheOperationAndTheFolderAndKeepsTheEngineTextInTheDetails)
{
    // Code 13 is SQLite's result for a full database or disk; the third argument is the statement
    // that was running.
    ErroMotor erro = ErroMotor::deSqlite(
        13, QStringLiteral("database or disk is full"),
        QStringLiteral("CREATE TABLE te8errwa (errwar TEXT NOT NULL DEFAULT '', inscricao TEXT NOT NULL DEFAULT '')"));
    // Both texts are placed inside the sentence shown to the user, so the operation is worded to
    // follow "Não foi possível concluir".
    erro.defineOperacao(QStringLiteral("a verificação de consistência da declaração"),
                        QStringLiteral("/home/ana/DADOS"));
    TrataExcecao(erro);
    ASSERT_EQ(roteiro.mostradas().size(), 1);
    const Dialogos::Caixa &caixa = roteiro.mostradas().first();
    EXPECT_EQ(caixa.tipo, Dialogos::Tipo::Erro);
    EXPECT_EQ(caixa.texto,
              QStringLiteral("Não foi possível concluir a verificação de consistência da declaração: não há "
                             "espaço livre no disco da pasta /home/ana/DADOS.\nO programa será encerrado. "
                             "Libere espaço no disco antes de usá-lo novamente."));
    EXPECT_FALSE(caixa.texto.contains(QLatin1String("CREATE TABLE")));
    // The details are the same text an ordinary engine error would show in its box, so nothing is
    // lost for whoever has to diagnose it.
    EXPECT_EQ(caixa.detalhes, TextoErroBDE(erro));
    EXPECT_TRUE(caixa.detalhes.contains(QLatin1String("CREATE TABLE te8errwa")));
    EXPECT_EQ(roteiro.bipes(), 1);
    EXPECT_EQ(encerramentos, 1);
}

TEST_F(ErroTeste, WhatEscapesAnEventReachesTheInstalledHandler)
{
    // Before the main window installs it: the standard box, and the program goes on.
    EXPECT_FALSE(ProtegeEvento([]() -> bool { throw std::runtime_error("antes"); }));
    // The standard box carries the exception's text alone, with no heading and no request to
    // contact anyone.
    EXPECT_EQ(roteiro.textos(), QStringList{QStringLiteral("antes")});
    EXPECT_EQ(encerramentos, 0);

    InstalaTratadorExcecao([](const std::exception &e) { TrataExcecao(e); });
    // When nothing is thrown, the event's own result comes back; whatever escapes is handled and
    // turned into false.
    EXPECT_TRUE(ProtegeEvento([] { return true; }));
    EXPECT_FALSE(
        ProtegeEvento([]() -> bool { throw ErroMotor(ErroMotor::ChaveDuplicada, QStringLiteral("Key violation.")); }));
    // An int is no std::exception, yet the handler takes only those: it gets one that says
    // "Exceção desconhecida." and shows it as fatal.
    EXPECT_FALSE(ProtegeEvento([]() -> bool { throw 7; }));
    // The handler outlives the test unless removed; an empty one brings back the standard box for
    // the tests that follow.
    InstalaTratadorExcecao({});
    ASSERT_EQ(roteiro.textos().size(), 3);
    EXPECT_TRUE(roteiro.textos()[1].startsWith(QStringLiteral("Erro BDE   9729")));
    EXPECT_EQ(roteiro.textos()[2], QStringLiteral("Erro fatal.\n\r\n\rExceção desconhecida.") + Fim);
    // Three boxes but two endings: the one shown before the handler was installed did not end the
    // program.
    EXPECT_EQ(encerramentos, 2);
}

} // namespace
