// The form toolkit driven on small test forms: exit checks, the skip list, the
// page gate, the keys and the modal runner.
#include "platform/gui/Formulario.h"
#include "platform/gui/Paginas.h"
#include "tests/support/DialogosRoteiro.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Two pages; edA on the first refuses "x", edC on the second refuses "y".
class FormTeste : public TFormulario {
public:
    FormTeste()
    {
        auto *layout = new QVBoxLayout(this);
        paginas = new QTabWidget(this);
        auto *p1 = new QWidget;
        auto *l1 = new QVBoxLayout(p1);
        edA = new QLineEdit(p1);
        edB = new QLineEdit(p1);
        l1->addWidget(edA);
        l1->addWidget(edB);
        auto *p2 = new QWidget;
        auto *l2 = new QVBoxLayout(p2);
        edC = new QLineEdit(p2);
        l2->addWidget(edC);
        paginas->addTab(p1, QStringLiteral("&Primeira"));
        paginas->addTab(p2, QStringLiteral("&Segunda"));
        layout->addWidget(paginas);
        btOk = new QPushButton(QStringLiteral("&Ok"), this);
        btCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
        layout->addWidget(btOk);
        layout->addWidget(btCancela);

        defineChecagem(edA, [this](bool MostraAvisos) { return checa(edA, QStringLiteral("x"), MostraAvisos); });
        defineChecagem(edC, [this](bool MostraAvisos) { return checa(edC, QStringLiteral("y"), MostraAvisos); });
        defineSemChecagem(btCancela);
        defineBotaoCancela(btCancela);
        controlaPaginas(paginas);
        connect(btOk, &QPushButton::clicked, this, [this] {
            ++cliquesOk;
            if (checaTodos())
                setResultadoModal(Ok);
        });
        connect(btCancela, &QPushButton::clicked, this, [this] {
            ++cliquesCancela;
            setResultadoModal(Cancela);
        });
    }

    Saida checa(QLineEdit *campo, const QString &recusado, bool MostraAvisos)
    {
        chamadas.append({campo, destinoSaida(), MostraAvisos});
        if (campo->text() != recusado)
            return Saida::Aceita;
        Dialogos::informacao(QStringLiteral("Valor recusado: ") + recusado);
        return Saida::Recusa;
    }

    struct Chamada {
        QWidget *campo;
        QWidget *destino;
        bool mostraAvisos;
    };
    QList<Chamada> chamadas;
    QTabWidget *paginas;
    QLineEdit *edA, *edB, *edC;
    QPushButton *btOk, *btCancela;
    int cliquesOk = 0;
    int cliquesCancela = 0;
};

class Formulario : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.edA->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f.edA);
    }

    QPoint centroAba(int indice) const { return f.paginas->tabBar()->tabRect(indice).center(); }

    DialogosRoteiro roteiro;
    FormTeste f;
};

TEST_F(Formulario, RefusedExitKeepsTheFocusAndDropsTheClick)
{
    f.edA->setText(QStringLiteral("x"));
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    ASSERT_EQ(f.chamadas.size(), 1);
    EXPECT_EQ(f.chamadas[0].campo, f.edA);
    EXPECT_EQ(f.chamadas[0].destino, f.btOk);
    EXPECT_TRUE(f.chamadas[0].mostraAvisos);
    EXPECT_EQ(roteiro.textos(), QStringList{QStringLiteral("Valor recusado: x")});
    EXPECT_EQ(QApplication::focusWidget(), f.edA);
    EXPECT_EQ(f.cliquesOk, 0);
    EXPECT_FALSE(f.PodeMudarPagina);

    // Once the value is accepted the same click goes through.
    f.edA->setText(QStringLiteral("a"));
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_EQ(f.cliquesOk, 1);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Ok);
}

TEST_F(Formulario, AnAlwaysHandlerRunsOnTheWayToCancelAndCanRefuse)
{
    f.defineChecagemSempre(f.edB,
                           [this](bool MostraAvisos) { return f.checa(f.edB, QStringLiteral("z"), MostraAvisos); });
    f.edB->setFocus();
    f.chamadas.clear();
    f.edB->setText(QStringLiteral("z"));
    QTest::mouseClick(f.btCancela, Qt::LeftButton);
    ASSERT_EQ(f.chamadas.size(), 1);
    EXPECT_EQ(f.chamadas[0].campo, f.edB);
    EXPECT_EQ(f.chamadas[0].destino, f.btCancela);
    EXPECT_EQ(QApplication::focusWidget(), f.edB);
    EXPECT_EQ(f.cliquesCancela, 0);

    f.edB->setText(QStringLiteral("b"));
    QTest::mouseClick(f.btCancela, Qt::LeftButton);
    EXPECT_EQ(f.chamadas.size(), 2);
    EXPECT_EQ(f.cliquesCancela, 1);
}

TEST_F(Formulario, TabOutOfARefusedFieldStaysAndTheNextClickIsNotEaten)
{
    f.edA->setText(QStringLiteral("x"));
    QTest::keyClick(f.edA, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.edA);
    EXPECT_EQ(f.chamadas.size(), 1);
    // No click was under way: a later click on the button is not dropped.
    QCoreApplication::processEvents();
    f.edA->setText(QStringLiteral("a"));
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_EQ(f.cliquesOk, 1);
    EXPECT_EQ(f.chamadas.size(), 4) << "one exit check per exit, then the two of the confirmation";
}

TEST_F(Formulario, SkipListControlsDoNotRunTheCheck)
{
    f.edA->setText(QStringLiteral("x"));
    QTest::mouseClick(f.btCancela, Qt::LeftButton);
    EXPECT_TRUE(f.chamadas.isEmpty());
    EXPECT_EQ(f.cliquesCancela, 1);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Cancela);
    EXPECT_TRUE(roteiro.mostradas().isEmpty());
}

TEST_F(Formulario, ConfirmationRunsEveryCheckWithoutNoticesAndShowsThePageOfTheRefusal)
{
    f.edC->setText(QStringLiteral("y"));
    // The accelerator clicks without moving the focus; the confirmation checks all.
    QTest::keyClick(f.edA, Qt::Key_O, Qt::AltModifier);
    // The accelerator's click is animated by the button.
    EXPECT_TRUE(QTest::qWaitFor([this] { return f.cliquesOk == 1; }));
    ASSERT_EQ(f.chamadas.size(), 2);
    EXPECT_EQ(f.chamadas[0].campo, f.edA);
    EXPECT_EQ(f.chamadas[1].campo, f.edC);
    EXPECT_FALSE(f.chamadas[0].mostraAvisos);
    EXPECT_FALSE(f.chamadas[1].mostraAvisos);
    EXPECT_EQ(f.paginas->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.edC);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Nenhum);
}

TEST_F(Formulario, PageGateRefusesOnceAfterARefusal)
{
    f.edA->setText(QStringLiteral("x"));
    QTest::mouseClick(f.paginas->tabBar(), Qt::LeftButton, {}, centroAba(1));
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.edA);
    EXPECT_TRUE(f.PodeMudarPagina) << "the gate opens again after the refused change";
    EXPECT_EQ(roteiro.textos().size(), 1);

    f.edA->setText(QStringLiteral("a"));
    QTest::mouseClick(f.paginas->tabBar(), Qt::LeftButton, {}, centroAba(1));
    EXPECT_EQ(f.paginas->currentIndex(), 1);
    EXPECT_EQ(roteiro.textos().size(), 1);
}

TEST_F(Formulario, PageAcceleratorAndCtrlTabGoThroughTheGate)
{
    f.edA->setText(QStringLiteral("x"));
    QTest::keyClick(f.edA, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    QTest::keyClick(f.edA, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    EXPECT_EQ(roteiro.textos().size(), 2);

    f.edA->setText(QStringLiteral("a"));
    QTest::keyClick(f.edA, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(f.paginas->currentIndex(), 1);
}

// However the user reaches a page, by a click on its tab, Ctrl+Tab or its accelerator,
// the focus is at its first control wherever it was on the page before, or where the form
// says; with no control that can take it, the tab bar keeps it.
TEST_F(Formulario, APageReachedTakesTheFocusAtItsFirstControl)
{
    f.edB->setFocus();
    QTest::mouseClick(f.paginas->tabBar(), Qt::LeftButton, {}, centroAba(1));
    EXPECT_EQ(QApplication::focusWidget(), f.edC);
    QTest::keyClick(f.edC, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.edA);

    f.defineEntradaPagina(f.paginas->widget(0), [this] { return f.edB; });
    QTest::keyClick(f.edA, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.edC);
    QTest::keyClick(f.edC, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.edB);

    f.edC->setEnabled(false);
    QTest::mouseClick(f.paginas->tabBar(), Qt::LeftButton, {}, centroAba(1));
    EXPECT_EQ(f.paginas->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.paginas->tabBar());
}

// Ctrl+Tab turns the page from the buttons beside the pages too, through the gate, and the
// page takes the focus at its first control.
TEST_F(Formulario, CtrlTabFromTheButtonsBesideThePages)
{
    for (QPushButton *botao : {f.btOk, f.btCancela}) {
        SCOPED_TRACE(botao->text().toStdString());
        botao->setFocus();
        QTest::keyClick(botao, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(f.paginas->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f.edC);
        botao->setFocus();
        QTest::keyClick(botao, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(f.paginas->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), f.edA);
    }
    f.PodeMudarPagina = false;
    f.btOk->setFocus();
    QTest::keyClick(f.btOk, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.btOk);
    EXPECT_EQ(f.cliquesOk, 0);
}

// A request that only the gate refuses, still closed by a refusal on the way out of a
// field, leaves the focus where it was; the next one goes on.
TEST_F(Formulario, ARequestOnlyTheGateRefusesLeavesTheFocusWhereItWas)
{
    f.edA->setText(QStringLiteral("x"));
    QTest::keyClick(f.edA, Qt::Key_Tab);
    EXPECT_FALSE(f.PodeMudarPagina);
    f.edA->setText(QStringLiteral("a"));
    f.edB->setFocus();
    QTest::mouseClick(f.paginas->tabBar(), Qt::LeftButton, {}, centroAba(1));
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.edB);
    QTest::mouseClick(f.paginas->tabBar(), Qt::LeftButton, {}, centroAba(1));
    EXPECT_EQ(f.paginas->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.edC);
}

TEST_F(Formulario, EnterMovesOnEscCancelsNoDefaultButton)
{
    EXPECT_FALSE(f.btOk->isDefault());
    EXPECT_FALSE(f.btOk->autoDefault());
    QTest::keyClick(f.edA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.edB);
    EXPECT_EQ(f.cliquesOk, 0);

    // Enter on a focused button clicks it.
    f.btOk->setFocus();
    QTest::keyClick(f.btOk, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.cliquesOk, 1);

    // A check box is not clicked by Enter: the focus moves on.
    auto *marca = new QCheckBox(QStringLiteral("marca"), &f);
    f.layout()->addWidget(marca);
    marca->show();
    marca->setFocus();
    QTest::keyClick(marca, Qt::Key_Return);
    EXPECT_FALSE(marca->isChecked());
    EXPECT_NE(QApplication::focusWidget(), marca);

    f.edB->setFocus();
    QTest::keyClick(f.edB, Qt::Key_Escape);
    EXPECT_EQ(f.cliquesCancela, 1);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Cancela);
}

// A form of a chain: at its showing it runs the next one, or ends.
class Elo : public TFormulario {
public:
    Elo(QString nome, QStringList &diario)
        : m_nome(std::move(nome))
        , m_diario(diario)
    {
    }
    Elo *proximo = nullptr;
    int encerraCom = Nenhum;
    int resultadoProximo = -1;

protected:
    void showEvent(QShowEvent *e) override
    {
        m_diario << QStringLiteral("mostra ") + m_nome;
        TFormulario::showEvent(e);
        // What the user does next, queued: the run is already going when it happens.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (proximo && resultadoProximo < 0)
                    resultadoProximo = mostraProximo(*proximo, encerraCom);
                else
                    setResultadoModal(proximo ? Ok : Cancela);
            },
            Qt::QueuedConnection);
    }
    void hideEvent(QHideEvent *e) override
    {
        m_diario << QStringLiteral("esconde ") + m_nome;
        TFormulario::hideEvent(e);
    }

private:
    QString m_nome;
    QStringList &m_diario;
};

TEST(FormularioModal, ChainOfThreeFormsReturnsInOrder)
{
    QStringList diario;
    Elo a(QStringLiteral("A"), diario), b(QStringLiteral("B"), diario), c(QStringLiteral("C"), diario);
    a.proximo = &b;
    b.proximo = &c;
    EXPECT_EQ(a.executaModal(), TFormulario::Ok);
    EXPECT_EQ(b.resultadoProximo, TFormulario::Cancela);
    EXPECT_EQ(a.resultadoProximo, TFormulario::Ok);
    EXPECT_EQ(diario, (QStringList{"mostra A", "esconde A", "mostra B", "esconde B", "mostra C", "esconde C",
                                   "mostra B", "esconde B", "mostra A", "esconde A"}));
    EXPECT_FALSE(a.emExecucao());
}

// The last form cancels: the chain closes without the earlier forms showing again.
TEST(FormularioModal, ACancelThatEndsTheChainShowsNoEarlierForm)
{
    QStringList diario;
    Elo a(QStringLiteral("A"), diario), b(QStringLiteral("B"), diario), c(QStringLiteral("C"), diario);
    a.proximo = &b;
    b.proximo = &c;
    a.encerraCom = b.encerraCom = TFormulario::Cancela;
    EXPECT_EQ(a.executaModal(), TFormulario::Cancela);
    EXPECT_EQ(diario, (QStringList{"mostra A", "esconde A", "mostra B", "esconde B", "mostra C", "esconde C"}));
    EXPECT_FALSE(a.emExecucao());
}

TEST(FormularioModal, CloseBoxActsAsCancel)
{
    DialogosRoteiro roteiro;
    FormTeste f;
    QMetaObject::invokeMethod(
        &f, [&f] { f.close(); }, Qt::QueuedConnection);
    EXPECT_EQ(f.executaModal(), TFormulario::Cancela);
    EXPECT_EQ(f.cliquesCancela, 1);
    EXPECT_FALSE(f.isVisible());
}

// A caption on two lines breaks where the wider line comes out narrowest; one word stays.
TEST(Paginas, CaptionOnTwoLines)
{
    const QFontMetrics medida(QApplication::font());
    EXPECT_EQ(LegendaEmDuasLinhas(QStringLiteral("Dados Pessoais do Empregado/Servidor"), medida),
              QStringLiteral("Dados Pessoais do\nEmpregado/Servidor"));
    EXPECT_EQ(LegendaEmDuasLinhas(QStringLiteral("Informações Econômicas (Cont)"), medida),
              QStringLiteral("Informações\nEconômicas (Cont)"));
    EXPECT_EQ(LegendaEmDuasLinhas(QStringLiteral("Afastamento"), medida), QStringLiteral("Afastamento"));
}

} // namespace
