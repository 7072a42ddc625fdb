// The help window opens at the topic of a context; F1 in a form finds the
// context of the focused control or of its nearest parent.
#include "platform/gui/AbreURL.h"
#include "platform/gui/Ajuda.h"
#include "platform/gui/Formulario.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/UsuarioTela.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Gives each test a small help file with two anchors, "topicos" and "contexto-831", and registers
// it as the program's help.
class AjudaTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its help file.
        ASSERT_TRUE(dir.isValid());
        QFile f(dir.filePath(QStringLiteral("Ajuda.html")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h1><a name=\"topicos\"></a>Topicos</h1>"
                "<h2><a name=\"contexto-831\"></a>Nova</h2><p>texto</p></body></html>");
        f.close();
        Ajuda::defineArquivo(f.fileName());
    }
    void TearDown() override
    {
        // Each test must start without a window. One owned by a main window local to the test has
        // already been destroyed with it, so this relies on janela() giving null by then; deleting
        // null does nothing.
        delete Ajuda::janela();
        Ajuda::defineArquivo({});
    }
    QTemporaryDir dir;
};

TEST_F(AjudaTeste, OpensAtTheTopicOfAContextAndAtTheTopicsForZero)
{
    Ajuda::mostraContexto(831);
    ASSERT_NE(Ajuda::janela(), nullptr);
    EXPECT_TRUE(Ajuda::janela()->isVisible());
    EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("contexto-831"));
    auto *texto = Ajuda::janela()->findChild<QTextBrowser *>();
    ASSERT_NE(texto, nullptr);
    EXPECT_TRUE(texto->toPlainText().contains(QStringLiteral("Nova")));
    // The browser's own address is compared too, which shows that the page was really moved to the
    // anchor and the name was not merely recorded.
    EXPECT_EQ(texto->source().fragment(), QStringLiteral("contexto-831"));

    // Zero means no particular context and leads to the list of topics instead of a "contexto-0".
    Ajuda::mostraContexto(0);
    EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("topicos"));
}

TEST_F(AjudaTeste, F1UsesTheNearestContext)
{
    TFormulario f;
    auto *layout = new QVBoxLayout(&f);
    auto *painel = new QWidget(&f);
    auto *ed = new QLineEdit(painel);
    auto *outro = new QLineEdit(&f);
    layout->addWidget(painel);
    layout->addWidget(outro);
    // The line edits get no context of their own: from "ed" the search climbs to the panel and
    // stops at 905, from "outro" it reaches the form and its 11. Neither number has an anchor in
    // the help file, so ancoraAtual gives the one asked for.
    Ajuda::defineContexto(painel, 905);
    Ajuda::defineContexto(&f, 11);
    f.show();
    f.activateWindow();
    // Keyboard focus takes effect only in an active window, so the focus changes below have to
    // wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_F1);
    EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("contexto-905"));
    outro->setFocus();
    QTest::keyClick(outro, Qt::Key_F1);
    EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("contexto-11"));
}

// The window belongs to the main window when no modal form runs and stays in front
// of it, offers Back, Forward and an index of the topics, and Esc closes it.
TEST_F(AjudaTeste, BelongsToTheMainWindowNavigatesAndClosesWithEsc)
{
    QWidget principal;
    principal.show();
    // Must come before the first mostraContexto, because the checks below expect the window to
    // have this parent.
    Ajuda::defineJanelaPrincipal(&principal);
    Ajuda::mostraContexto(831);
    // The guarded pointer becomes null if the window is deleted, so the wait at the end can accept
    // a window that was closed or one that was destroyed.
    QPointer<QWidget> janela = Ajuda::janela();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->parentWidget(), &principal);
    EXPECT_TRUE(janela->isWindow());
    EXPECT_EQ(janela->windowHandle()->transientParent(), principal.windowHandle())
        << "the window manager keeps a window in front of the one it is transient for";

    auto *indice = janela->findChild<QListWidget *>();
    ASSERT_NE(indice, nullptr);
    // One row for each heading of the help file: Topicos, then Nova.
    ASSERT_EQ(indice->count(), 2);
    EXPECT_EQ(indice->item(1)->text().trimmed(), QStringLiteral("Nova"));
    EXPECT_EQ(indice->currentRow(), 1) << "the index follows the topic shown";
    // Sends the signal a mouse click would cause. The history now holds contexto-831 followed by
    // topicos, which is what Back and Forward walk through below.
    emit indice->itemClicked(indice->item(0));
    EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("topicos"));

    // Finds a button by its exact label, including the ampersand that marks the shortcut; null if
    // there is none.
    auto botao = [&](const QString &texto) {
        for (auto *b : janela->findChildren<QToolButton *>())
            if (b->text() == texto)
                return b;
        return static_cast<QToolButton *>(nullptr);
    };
    QToolButton *voltar = botao(QStringLiteral("< &Voltar"));
    QToolButton *avancar = botao(QStringLiteral("&Avançar >"));
    ASSERT_TRUE(voltar && avancar);
    ASSERT_TRUE(voltar->isEnabled());
    voltar->click();
    EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("contexto-831"));
    // Forward has somewhere to go only because Back was used just before.
    ASSERT_TRUE(avancar->isEnabled());
    avancar->click();
    EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("topicos"));

    // The key press names no widget, so the help window has to be active first to receive it.
    ASSERT_TRUE(UsuarioTela::aguardaAtiva(janela));
    UsuarioTela::tecla(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela.isNull() || !janela->isVisible(); }));
    // "principal" is a local variable; the help must not keep a pointer to it after the test.
    Ajuda::defineJanelaPrincipal(nullptr);
}

// With no program for the address, the user is told and given the address to copy.
TEST(AbreURL, WithoutAProgramTheUserGetsTheAddress)
{
    DialogosRoteiro usuario;
    QList<QUrl> pedidas;
    // Plays a system where no program accepts the address: it records what it was asked to open
    // and reports failure.
    const auto semPrograma = [&pedidas](const QUrl &url) {
        pedidas << url;
        return false;
    };
    EXPECT_FALSE(AbreURL(QStringLiteral("www.orvi.gov.br"), semPrograma));
    EXPECT_FALSE(AbreURL(QStringLiteral("Mailto:orvi@orvi.gov.br"), semPrograma));
    ASSERT_EQ(pedidas.size(), 2);
    EXPECT_EQ(pedidas[0], QUrl(QStringLiteral("http://www.orvi.gov.br")));
    EXPECT_EQ(pedidas[1].scheme(), QStringLiteral("mailto"));
    ASSERT_EQ(usuario.mostradas().size(), 2);
    EXPECT_TRUE(usuario.textos()[0].contains(QStringLiteral("http://www.orvi.gov.br")));
    EXPECT_TRUE(usuario.textos()[0].contains(QStringLiteral("navegador")));
    // For mail the user gets the bare address on its own after a blank line, without the scheme,
    // ready to be pasted.
    EXPECT_TRUE(usuario.textos()[1].endsWith(QStringLiteral("\n\norvi@orvi.gov.br")));

    EXPECT_TRUE(AbreURL(QStringLiteral("www.orvi.gov.br"), [](const QUrl &) { return true; }));
    EXPECT_EQ(usuario.mostradas().size(), 2) << "nothing to say when a program took it";
}

} // namespace
