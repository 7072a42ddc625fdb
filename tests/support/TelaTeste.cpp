#include "TelaTeste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace TelaTeste {

namespace {

QString nome(const QWidget *w)
{
    const auto *botao = qobject_cast<const QAbstractButton *>(w);
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
           + (botao ? botao->text() : w->objectName());
}

// Inside a scroll area, where it may stand below the part shown.
bool rolante(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QScrollArea *>(p))
            return true;
    return false;
}

void fotografa(const QWidget &janela)
{
    const QString pasta = qEnvironmentVariable("BRIVON_FOTOS_TELAS");
    if (pasta.isEmpty())
        return;
    static const QRegularExpression proibidos(QStringLiteral("[^A-Za-z0-9À-ú -]+"));
    const QString titulo = janela.windowTitle().replace(proibidos, QStringLiteral(" ")).simplified();
    QString arquivo = QDir(pasta).filePath(tamanhoTela(janela) + QStringLiteral(" ") + titulo);
    for (int n = 2; QFile::exists(arquivo + QStringLiteral(".png")); ++n)
        arquivo = QDir(pasta).filePath(tamanhoTela(janela) + QStringLiteral(" ") + titulo + QString::number(n));
    janela.screen()->grabWindow(0).save(arquivo + QStringLiteral(".png"));
}

} // namespace

QString tamanhoTela(const QWidget &janela)
{
    const QSize s = janela.screen()->size();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

void mostra(QWidget &janela)
{
    janela.show();
    janela.raise();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela)) << janela.windowTitle().toStdString();
    // The offscreen platform does not always activate a window it shows again: the
    // application is told as a window system would tell it.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QApplication::setActiveWindow(&janela);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&janela)) << janela.windowTitle().toStdString();
    for (int i = 0; i < 5; ++i) // layouts and scroll areas settle over a few passes
        QApplication::processEvents();
}

void confereNaTela(QWidget &janela)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QRect area = janela.screen()->availableGeometry();
    const QRect moldura = janela.frameGeometry();
    const std::string qual = janela.windowTitle().toStdString() + " on " + tamanhoTela(janela).toStdString();
    EXPECT_TRUE(area.contains(moldura)) << qual << ": frame " << moldura.x() << "," << moldura.y() << " "
                                        << moldura.width() << "x" << moldura.height();
    EXPECT_LE(janela.minimumSizeHint().width(), area.width()) << qual;
    EXPECT_LE(janela.minimumSizeHint().height(), area.height()) << qual;

    for (QAbstractButton *b : janela.findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(&janela) || b->text().isEmpty())
            continue;
        const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!rolante(b)) {
            EXPECT_TRUE(area.contains(global)) << qual << ": " << nome(b).toStdString();
        }
        EXPECT_GE(b->width(), b->minimumSizeHint().width()) << qual << ": " << nome(b).toStdString();
    }
    for (QLabel *l : janela.findChildren<QLabel *>()) {
        if (!l->isVisibleTo(&janela) || l->text().isEmpty())
            continue;
        if (l->wordWrap()) {
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << qual << ": " << l->text().toStdString();
        } else {
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << qual << ": " << l->text().toStdString();
        }
    }
    for (QScrollArea *a : janela.findChildren<QScrollArea *>())
        EXPECT_FALSE(a->horizontalScrollBar()->isVisible()) << qual;

    // Siblings placed by a layout never overlap.
    for (QWidget *pai : janela.findChildren<QWidget *>()) {
        if (!pai->layout())
            continue;
        QList<QWidget *> filhos;
        for (QObject *o : pai->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisibleTo(&janela) && !w->isWindow())
                filhos << w;
        for (qsizetype i = 0; i < filhos.size(); ++i)
            for (qsizetype j = i + 1; j < filhos.size(); ++j)
                EXPECT_FALSE(filhos.at(i)->geometry().intersects(filhos.at(j)->geometry()))
                    << qual << ": " << nome(filhos.at(i)).toStdString() << " / " << nome(filhos.at(j)).toStdString();
    }
    fotografa(janela);
}

} // namespace TelaTeste
