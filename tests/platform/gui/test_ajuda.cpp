// The help window opens at the topic of a context; F1 in a form finds the
// context of the focused control or of its nearest parent.
#include "Ajuda.h"
#include "Formulario.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class AjudaTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    EXPECT_EQ(texto->source().fragment(), QStringLiteral("contexto-831"));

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
    Ajuda::defineContexto(painel, 905);
    Ajuda::defineContexto(&f, 11);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_F1);
    EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("contexto-905"));
    outro->setFocus();
    QTest::keyClick(outro, Qt::Key_F1);
    EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("contexto-11"));
}

} // namespace
