// The shell as the user meets it: captions as the window system receives them,
// the locale, the toolbar pictures, where the entry forms stand and the print dialog's
// file dialog.
#include "app/Inicializacao.h"
#include "app/ufmBRIVON.h"
#include "app/ufmPesq.h"
#include "app/ufmRetifRegras.h"
#include "db/udmBrivon.h"
#include "platform/gui/DialogosQt.h"
#include "platform/relatorio/LimitePaginas.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/NaTelaReal.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/TelaTeste.h"
#include "tests/support/UsuarioTela.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class Casca : public ::testing::Test {
protected:
    Casca()
    {
        PreparaAplicacao();
        pasta.abre();
        modulo = std::make_unique<TdmBrivon>();
        janela = std::make_unique<TfmBRIVON>();
        janela->PrimeiraAtivacao = QStringLiteral("N");
    }

    DialogosRoteiro roteiro;
    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> modulo;
    std::unique_ptr<TfmBRIVON> janela;
};

// The window system is given a window's title followed by the application's display
// name whenever one was set; none may be, so that every caption arrives whole.
bool semNomeDeExibicao()
{
    const QString nome = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("sonda"));
    const bool segue = QGuiApplication::applicationDisplayName() == QLatin1String("sonda");
    QCoreApplication::setApplicationName(nome);
    return segue;
}

TEST_F(Casca, CaptionsReachTheWindowSystemAsTheyAre)
{
    EXPECT_TRUE(semNomeDeExibicao());
    janela->show();
    ASSERT_NE(janela->windowHandle(), nullptr);
    EXPECT_EQ(janela->windowHandle()->title(),
              QStringLiteral("Brivon2003 - Gerador de Declaração Orvi [Versão: 2003.1]"));
    TfmRetifRegras regras(janela.get());
    regras.show();
    ASSERT_NE(regras.windowHandle(), nullptr);
    EXPECT_EQ(regras.windowHandle()->title(), QStringLiteral("Retificação de Declaração"));
}

// A plain message has no caption of its own: it shows the application's title.
TEST_F(Casca, PlainMessagesCarryTheApplicationsTitle)
{
    LimitePaginasPreview();
    ASSERT_EQ(roteiro.mostradas().size(), 1);
    EXPECT_EQ(Dialogos::titulo(roteiro.mostradas().first()), QStringLiteral("Gerador de Declaração ORVI - BRIVON2003"));
}

using CascaTelaReal = NaTelaReal<Casca>;

// The same message as the user meets it: a box of its own, named by the window manager.
TEST_F(CascaTelaReal, AShownPlainMessageCarriesTheApplicationsTitle)
{
    DialogosQt caixasReais;
    Dialogos::Apresentador *anterior = Dialogos::instala(&caixasReais);
    QString titulo;
    quando(
        qApp, [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); },
        [&titulo] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            EXPECT_TRUE(QTest::qWaitForWindowActive(caixa));
            titulo = UsuarioTela::tituloNaTela(caixa);
            UsuarioTela::tecla(Qt::Key_Return);
        });
    LimitePaginasPreview();
    Dialogos::instala(anterior);
    EXPECT_EQ(titulo, QStringLiteral("Gerador de Declaração ORVI - BRIVON2003"));
}

// Printing into a file: the file dialog that the print dialog's "..." opens, which Qt makes
// itself, lies whole inside the screen as the window manager frames it.
TEST_F(CascaTelaReal, ThePrintDialogsFileDialogIsWholeOnTheScreen)
{
    DialogosQt caixasReais;
    Dialogos::Apresentador *anterior = Dialogos::instala(&caixasReais);
    bool vista = false;
    quando(
        qApp, [] { return qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); },
        [&vista] {
            auto *impressao = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            quando(
                qApp, [] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); },
                [&vista] {
                    auto *escolha = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                    TelaTeste::mostra(*escolha);
                    TelaTeste::confereNaTela(*escolha);
                    vista = true;
                    escolha->reject();
                });
            // Qt waits in its file dialog until the step above closes it.
            if (auto *arquivo = impressao->findChild<QToolButton *>(QStringLiteral("fileBrowser")))
                arquivo->click();
            impressao->reject();
        });
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(QStringLiteral("Comprovante de entrega"));
    EXPECT_FALSE(Dialogos::configuraImpressao(impressora));
    Dialogos::instala(anterior);
    EXPECT_TRUE(vista);
}

TEST_F(Casca, PortugueseOfBrazilIsTheDefaultLocaleFromTheStart)
{
    EXPECT_EQ(QLocale().language(), QLocale::Portuguese);
    EXPECT_EQ(QLocale().territory(), QLocale::Brazil);
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
}

TEST_F(Casca, EveryPictureOfTheToolbarIsItsOwnAndLooksDisabledOnlyWhenDisabled)
{
    QList<QImage> vistas;
    for (QToolButton *b : janela->Panel1->findChildren<QToolButton *>()) {
        if (b->icon().isNull()) {
            EXPECT_FALSE(b->text().isEmpty()) << "a button without picture shows its text";
            continue;
        }
        const QImage normal = b->icon().pixmap(b->iconSize(), QIcon::Normal).toImage();
        const QImage inativo = b->icon().pixmap(b->iconSize(), QIcon::Disabled).toImage();
        EXPECT_NE(normal, inativo) << b->toolTip().toStdString();
        for (const QImage &outra : vistas)
            EXPECT_NE(normal, outra) << b->toolTip().toStdString() << " shares its picture";
        vistas << normal;
    }
    EXPECT_EQ(vistas.size(), 12);
    EXPECT_FALSE(janela->windowIcon().isNull());
}

// An entry form never covers the main window's toolbar, however tall the title bar
// and menu above it are.
TEST_F(Casca, TheSurveyStandsBelowTheToolbar)
{
    janela->resize(640, 480);
    janela->move(0, 40);
    janela->show();
    TfmPesq pesquisa(janela.get());
    pesquisa.show();
    EXPECT_EQ(pesquisa.x(), 1);
    // As far as the screen leaves room for the whole window below the toolbar.
    const int abaixo = janela->Panel1->mapToGlobal(QPoint(0, janela->Panel1->height())).y();
    const QRect area = pesquisa.screen()->availableGeometry();
    EXPECT_GE(pesquisa.y(), qMin(abaixo, area.bottom() + 1 - pesquisa.size().grownBy(pesquisa.moldura()).height()));
    EXPECT_LE(pesquisa.y() + pesquisa.size().grownBy(pesquisa.moldura()).height(), area.bottom() + 1);
}

} // namespace
