/*
 * Shows windows and measures them once they have settled, recording what is wrong as failures of
 * the running test instead of returning it. A window goes through mostra first, since the other
 * checks read geometry that layouts, the window manager and the X server may still be changing.
 * confereNaTela then compares the window, its buttons, labels and layouts with the screen, and
 * saves a picture last. Messages carry the window's title and the screen's size, so that one test
 * run at several sizes tells them apart.
 */
#include "tests/support/TelaTeste.h"

#include "tests/support/TeclasAcesso.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <optional>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace TelaTeste {

namespace {

// A button is told by its caption, any other widget by its object name, both after the class name,
// as in "QPushButton &Concluir".
QString nome(const QWidget *w)
{
    const auto *botao = qobject_cast<const QAbstractButton *>(w);
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
           + (botao ? botao->text() : w->objectName());
}

// Inside a scroll area, where it may stand below the part shown.
bool rolante(const QWidget *w)
{
    // The walk starts at the parent, so a scroll area does not count as lying inside itself.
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
    // Characters outside this set become spaces, so that a title can serve as a file name:
    // "Declaração: 1/2" gives "Declaração 1 2".
    static const QRegularExpression proibidos(QStringLiteral("[^A-Za-z0-9À-ú -]+"));
    const QString titulo = janela.windowTitle().replace(proibidos, QStringLiteral(" ")).simplified();
    QString arquivo = QDir(pasta).filePath(tamanhoTela(janela) + QStringLiteral(" ") + titulo);
    // A picture already there is kept: after "640x480 Título.png" comes "640x480 Título2.png",
    // then "640x480 Título3.png".
    for (int n = 2; QFile::exists(arquivo + QStringLiteral(".png")); ++n)
        arquivo = QDir(pasta).filePath(tamanhoTela(janela) + QStringLiteral(" ") + titulo + QString::number(n));
    // Window 0 stands for the whole screen, so the frame and whatever covers the window are in the
    // picture too.
    janela.screen()->grabWindow(0).save(arquivo + QStringLiteral(".png"));
}

// Where the X server holds the window's inside now, in the screen's coordinates.
std::optional<QRect> geometriaNoServidor(const QWidget &janela)
{
    // Null when the application does not run on the xcb platform.
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return std::nullopt;
    xcb_connection_t *conexao = x11->connection();
    const auto id = static_cast<xcb_window_t>(janela.winId());
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(conexao, xcb_get_geometry(conexao, id), nullptr);
    if (!g)
        return std::nullopt;
    // The geometry reply places the window relative to its parent, which may be the window
    // manager's frame; translating its corner 0,0 to the root window gives the place on the
    // screen.
    xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
        conexao, xcb_translate_coordinates(conexao, id, g->root, 0, 0), nullptr);
    std::optional<QRect> r;
    if (t)
        r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    // Replies of xcb belong to the caller; free accepts the null of a failed translation.
    std::free(t);
    std::free(g);
    return r;
}

} // namespace

void confereLinhasInteiras(const QAbstractItemView &vista)
{
    for (int i = 0; i < 5; ++i) // the lines are measured once they are in
        QApplication::processEvents();
    const std::string qual = vista.window()->windowTitle().toStdString() + " on " + tamanhoTela(vista).toStdString();
    // A maximum of 0 means there is nowhere to scroll to; the bar itself is checked apart, since
    // its policy may show it even then.
    EXPECT_EQ(vista.horizontalScrollBar()->maximum(), 0) << qual;
    EXPECT_FALSE(vista.horizontalScrollBar()->isVisible()) << qual;
    const QAbstractItemModel *modelo = vista.model();
    EXPECT_GT(modelo->rowCount(), 0) << qual;
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
            const QModelIndex valor = modelo->index(linha, coluna);
            const QRect onde = vista.visualRect(valor);
            // The width the value asks for, whatever its column gives it. A value asking for 80
            // pixels fails in a column of 60; in one of 90 that starts at 300 it passes that
            // check, yet fails the next in a viewport of 360, because 380 lies beyond it.
            const int largura = vista.sizeHintForIndex(valor).width();
            EXPECT_GE(onde.width(), largura) << qual << ": " << valor.data().toString().toStdString();
            EXPECT_LE(onde.left() + largura, vista.viewport()->width())
                << qual << ": " << valor.data().toString().toStdString();
        }
}

bool textoInteiro(const QLineEdit &edit)
{
    // The frame, the edit's 2 pixels each side of the text and its margins; the edit
    // scrolls once the text and the cursor after it no longer fit between them.
    const QMargins margens = edit.textMargins() + edit.contentsMargins();
    // With a width of 100, a frame of 2 and no margins, 100 - 4 - 4 leaves 92: a text of 91 pixels
    // and 1 for the cursor still fit, a text of 92 does not.
    const int livre = edit.width() - 2 * edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 2 * 2
                      - margens.left() - margens.right();
    return edit.fontMetrics().horizontalAdvance(edit.displayText()) + 1 <= livre;
}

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
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela)) << janela.windowTitle().toStdString();
    // The offscreen platform does not always activate a window it shows again: the
    // application is told as a window system would tell it.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QApplication::setActiveWindow(&janela);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&janela)) << janela.windowTitle().toStdString();
    // The window manager frames and places the window after it is shown and tells the
    // program later: the test goes on once the widget, its window and the X server agree.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // A failed query gives no value, which never equals a rectangle, so the wait goes on until
        // it times out.
        EXPECT_TRUE(QTest::qWaitFor([&janela] {
            return geometriaNoServidor(janela) == janela.geometry()
                   && janela.windowHandle()->geometry() == janela.geometry();
        })) << janela.windowTitle().toStdString()
            << " widget " << janela.geometry().x() << "," << janela.geometry().y() << " window "
            << janela.windowHandle()->geometry().x() << "," << janela.windowHandle()->geometry().y() << " server "
            << geometriaNoServidor(janela).value_or(QRect()).x() << ","
            << geometriaNoServidor(janela).value_or(QRect()).y();
    }
    for (int i = 0; i < 5; ++i) // layouts and scroll areas settle over a few passes
        QApplication::processEvents();
}

void confereNaTela(QWidget &janela)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The part of the screen left free by panels and docks, where the window system reports them.
    const QRect area = janela.screen()->availableGeometry();
    const QRect moldura = janela.frameGeometry();
    const std::string qual = janela.windowTitle().toStdString() + " on " + tamanhoTela(janela).toStdString();
    EXPECT_TRUE(area.contains(moldura)) << qual << ": frame " << moldura.x() << "," << moldura.y() << " "
                                        << moldura.width() << "x" << moldura.height();
    // The window's present size may fit while its layout asks for more, so the least size it asks
    // for is held to the area too.
    EXPECT_LE(janela.minimumSizeHint().width(), area.width()) << qual;
    EXPECT_LE(janela.minimumSizeHint().height(), area.height()) << qual;

    for (QAbstractButton *b : janela.findChildren<QAbstractButton *>()) {
        // isVisibleTo leaves out controls hidden inside the window, such as those on a tab page
        // that is not current.
        if (!b->isVisibleTo(&janela) || b->text().isEmpty())
            continue;
        const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
        // A button in a scroll area may lie off the screen until scrolled to, but its caption must
        // still fit its width.
        if (!rolante(b)) {
            EXPECT_TRUE(area.contains(global)) << qual << ": " << nome(b).toStdString();
        }
        EXPECT_GE(b->width(), b->minimumSizeHint().width()) << qual << ": " << nome(b).toStdString();
    }
    for (QLabel *l : janela.findChildren<QLabel *>()) {
        if (!l->isVisibleTo(&janela) || l->text().isEmpty())
            continue;
        // A wrapped label is cut in height, by the lines its present width makes necessary; an
        // unwrapped one is cut in width.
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
        // Child windows, such as dialogs, are left out: their geometry is in screen coordinates,
        // not in those of the parent.
        for (QObject *o : pai->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisibleTo(&janela) && !w->isWindow())
                filhos << w;
        // Each pair is compared once. Neighbours that only touch do not intersect: one 100 wide at
        // 0 and the next at 100 pass.
        for (qsizetype i = 0; i < filhos.size(); ++i)
            for (qsizetype j = i + 1; j < filhos.size(); ++j)
                EXPECT_FALSE(filhos.at(i)->geometry().intersects(filhos.at(j)->geometry()))
                    << qual << ": " << nome(filhos.at(i)).toStdString() << " / " << nome(filhos.at(j)).toStdString();
    }
    // Alt and a letter reach one control of the window, never two.
    for (const QString &repetida : TeclasAcesso::repetidas(janela))
        ADD_FAILURE() << qual << ": " << repetida.toStdString();
    // The expectations above do not stop the function, so the picture is saved for a window that
    // failed them as well.
    fotografa(janela);
}

} // namespace TelaTeste
