// The satisfaction survey: the values and their codes, the storage in
// BD8RESP, and the form's boxes driven as the user would.
#include "app/ufmPesq.h"
#include "platform/Consulta.h"
#include "platform/gui/Mascara.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The two directions are not exact inverses: "00" gives B, but B gives back an empty text. A
// single digit such as "5" is refused here, so the box has to zero-fill before its value is coded.
TEST(PesquisaValores, CodesOfTheAnswersAndWhatTheBoxesShow)
{
    const struct {
        const char *caixa;
        char codigo; // 0: invalid
    } casos[] = {{"00", 'B'}, {"01", '1'}, {"05", '5'}, {"09", '9'}, {"10", 'A'}, {"77", 'X'},
                 {"11", 0},   {"76", 0},   {"78", 0},   {"99", 0},   {"5", 0},    {"", 0}};
    for (const auto &c : casos) {
        const QChar codigo = Pesquisa::CodigoDe(QString::fromUtf8(c.caixa));
        if (c.codigo)
            EXPECT_EQ(codigo, QLatin1Char(c.codigo)) << c.caixa;
        else
            EXPECT_TRUE(codigo.isNull()) << c.caixa;
    }
    EXPECT_EQ(Pesquisa::TextoDe(QLatin1Char('A')), QStringLiteral("10"));
    EXPECT_EQ(Pesquisa::TextoDe(QLatin1Char('X')), QStringLiteral("77"));
    EXPECT_EQ(Pesquisa::TextoDe(QLatin1Char('B')), QString());
    EXPECT_EQ(Pesquisa::TextoDe(QLatin1Char('5')), QStringLiteral("05"));
}

// The folder is opened in the constructor, so it is ready before members of a derived fixture are
// built.
class PesquisaTeste : public ::testing::Test {
protected:
    PesquisaTeste() { pasta.abre(); }

    // One entry per row, so the size of the list also tells how many rows there are. No rows give
    // an empty list.
    static QStringList armazenadas()
    {
        Consulta q;
        q.setSql(QStringLiteral("select NuRespostaPesquisa from BD8RESP"));
        q.open();
        QStringList valores;
        for (; !q.eof(); q.next())
            valores << q.asString(QStringLiteral("NuRespostaPesquisa"));
        return valores;
    }
    // Writes past Pesquisa, so that values it would not store itself, such as a short one, can be
    // put in the table.
    static void insere(const QString &valor)
    {
        Consulta q;
        q.setSql(QStringLiteral("insert into BD8RESP (NuRespostaPesquisa, NoResponsavelArquivo) values (:v, 'X')"));
        q.setParam(QStringLiteral("v"), valor);
        q.execSql();
    }

    DialogosRoteiro roteiro;
    PastaDadosTeste pasta;
};

// An empty table loads as 22 B's, one for each question. The first Grava has no row to update and
// adds one; the second finds two rows and gives both the same 22 characters.
TEST_F(PesquisaTeste, StorageInsertsOneRowThenUpdatesEveryRow)
{
    EXPECT_EQ(Pesquisa::Carrega(), QString(22, QLatin1Char('B')));
    Pesquisa::Grava(QString(22, QLatin1Char('B')));
    EXPECT_EQ(armazenadas(), QStringList{QString(22, QLatin1Char('B'))});

    insere(QStringLiteral("A5X"));
    Pesquisa::Grava(QStringLiteral("123456789AXB123456789A"));
    EXPECT_EQ(armazenadas(), (QStringList{"123456789AXB123456789A", "123456789AXB123456789A"}));
}

// The three stored characters go to the first three boxes, A as 10, 5 as 05 and X as 77. The other
// 19 are filled up with B and show empty.
TEST_F(PesquisaTeste, AShortStoredValueFillsTheFirstBoxes)
{
    insere(QStringLiteral("A5X"));
    EXPECT_EQ(Pesquisa::Carrega(), QStringLiteral("A5X") + QString(19, QLatin1Char('B')));
    TfmPesq f;
    f.show();
    EXPECT_EQ(f.R[0]->valor(), QStringLiteral("10"));
    EXPECT_EQ(f.R[1]->valor(), QStringLiteral("05"));
    EXPECT_EQ(f.R[2]->valor(), QStringLiteral("77"));
    for (int i = 3; i < 22; ++i)
        EXPECT_EQ(f.R[i]->valor(), QString()) << i;
}

// The form is a member here, so it is built after the base has opened the folder and destroyed
// before the folder goes.
class PesquisaFormTeste : public PesquisaTeste {
protected:
    // The keys typed by the tests depend on focus, so the window must really be active. If an
    // ASSERT fails here, the test body is not run.
    void SetUp() override
    {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_EQ(QApplication::focusWidget(), f.R[0]);
    }
    // Questions count from 1 and the boxes from 0. Selecting the old text makes the typing replace
    // it, and the Tab leaves the box, which is what sets off the check and the coding.
    void digita(int questao, const QString &texto)
    {
        TEditMascarado *caixa = f.R[questao - 1];
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Tab);
    }

    TfmPesq f;
};

// Typed 7, 0, 77 and 10 become the codes 7, B, X and A. The 18 untouched boxes give B, which makes
// 22.
TEST_F(PesquisaFormTeste, LeavingABoxZeroFillsAndStoresItsCode)
{
    digita(1, QStringLiteral("7"));
    EXPECT_EQ(f.R[0]->valor(), QStringLiteral("07"));
    digita(2, QStringLiteral("0"));
    EXPECT_EQ(f.R[1]->valor(), QStringLiteral("00"));
    digita(3, QStringLiteral("77"));
    digita(4, QStringLiteral("10"));
    EXPECT_EQ(f.respostas(), QStringLiteral("7BXA") + QString(18, QLatin1Char('B')));
    EXPECT_TRUE(roteiro.mostradas().isEmpty());
}

TEST_F(PesquisaFormTeste, InvalidValuesAreRefusedAndKeepTheFocus)
{
    for (const QString &valor : {QStringLiteral("11"), QStringLiteral("99")}) {
        // Clears the messages of the previous value, so that exactly one is expected each time.
        roteiro.limpa();
        digita(5, valor);
        ASSERT_EQ(roteiro.mostradas().size(), 1) << valor.toStdString();
        EXPECT_EQ(roteiro.mostradas()[0].tipo, Dialogos::Tipo::Informacao);
        EXPECT_EQ(roteiro.textos()[0], QStringLiteral("Valor Inválido. Consulte régua de valores."));
        // The Tab would have moved to the next box: the refusal brings the focus back to question
        // 5, which is index 4.
        EXPECT_EQ(QApplication::focusWidget(), f.R[4]);
        EXPECT_EQ(f.respostas().at(4), QLatin1Char('B'));
    }
    // Cancel is reached from an invalid box and writes nothing.
    QTest::mouseClick(f.BtCancel, Qt::LeftButton);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Cancela);
    EXPECT_TRUE(armazenadas().isEmpty());
}

// Question 11 is index 10. Leaving it by Tab has to turn the page as well, because the next box,
// index 11, is on tsBrivon.
TEST_F(PesquisaFormTeste, Question11LeadsToTheSecondPage)
{
    digita(11, QStringLiteral("9"));
    EXPECT_EQ(f.pcPesquisa->currentWidget(), f.tsBrivon);
    EXPECT_EQ(QApplication::focusWidget(), f.R[11]);
}

TEST_F(PesquisaFormTeste, OkStoresWhatWasTypedEvenByItsAccelerator)
{
    digita(1, QStringLiteral("3"));
    f.R[1]->setFocus();
    QTest::keyClicks(f.R[1], QStringLiteral("8"));
    // Alt+O leaves no box: the confirmation still takes the box being typed in.
    QTest::keyClick(f.R[1], Qt::Key_O, Qt::AltModifier);
    // The result is waited for, so the test does not depend on the accelerator being handled
    // within the key click.
    ASSERT_TRUE(QTest::qWaitFor([this] { return f.resultadoModal() == TFormulario::Ok; }));
    EXPECT_EQ(armazenadas(), QStringList{QStringLiteral("38") + QString(20, QLatin1Char('B'))});
}

// The 50 is refused but stays visible in its box, while its code remains B. A reload would wipe
// both typed values, since nothing has been stored yet.
TEST_F(PesquisaFormTeste, ARefusalDoesNotReloadWhatWasTyped)
{
    digita(1, QStringLiteral("4"));
    digita(2, QStringLiteral("50"));
    // The message box's closing activates the form again: nothing is reloaded.
    f.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.R[0]->valor(), QStringLiteral("04"));
    EXPECT_EQ(f.R[1]->valor(), QStringLiteral("50"));
    EXPECT_EQ(f.respostas().left(2), QStringLiteral("4B"));
}

} // namespace
