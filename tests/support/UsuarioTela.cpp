/*
 * Plays the user's keyboard and mouse. On the xcb platform the input goes through the xdotool
 * program to the X server, and keys reach whichever window holds the focus there; on other
 * platforms QTest delivers it inside the process. Either way the window must be shown and active
 * before keys are sent, which aguardaAtiva waits for.
 */
#include "tests/support/UsuarioTela.h"

#include <QApplication>
#include <QKeySequence>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace UsuarioTela {

namespace {

QByteArray xdotool(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumentos);
    // A program that does not start, runs past 10 seconds or exits with an error is recorded as a
    // failure, and the caller still gets whatever was printed.
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << "xdotool " << argumentos.join(QLatin1Char(' ')).toStdString() << ": "
                      << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// The X name of a key: Qt's name where the two agree, else the keysym's.
QString nomeX(Qt::Key tecla)
{
    switch (tecla) {
    case Qt::Key_Return: return QStringLiteral("Return");
    case Qt::Key_Enter: return QStringLiteral("KP_Enter");
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Space: return QStringLiteral("space");
    case Qt::Key_Backspace: return QStringLiteral("BackSpace");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_Insert: return QStringLiteral("Insert");
    case Qt::Key_PageUp: return QStringLiteral("Prior");
    case Qt::Key_PageDown: return QStringLiteral("Next");
    default: break;
    }
    // Letters go in lower case, since xdotool would press Shift for "A"; longer names such as "F5"
    // or "Tab" stay as Qt writes them.
    const QString nome = QKeySequence(tecla).toString(QKeySequence::PortableText);
    return nome.size() == 1 ? nome.toLower() : nome;
}

// Where the window system sends keys: the window of the focused control.
QWindow *janelaComFoco()
{
    // Null without a focused control: the failure is recorded here, and callers then send nothing.
    QWidget *foco = QApplication::focusWidget();
    QWindow *janela = foco ? foco->window()->windowHandle() : nullptr;
    if (!janela)
        ADD_FAILURE() << "no window of the program has the focus";
    return janela;
}

} // namespace

bool telaReal()
{
    return QApplication::platformName() == QLatin1String("xcb");
}

void digita(const QString &texto)
{
    if (telaReal()) {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), texto});
        return;
    }
    if (QWindow *janela = janelaComFoco())
        for (const QChar c : texto)
            QTest::keyClick(janela, c.toLatin1());
}

void tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    if (telaReal()) {
        QStringList partes;
        if (modificadores & Qt::ControlModifier)
            partes << QStringLiteral("ctrl");
        if (modificadores & Qt::AltModifier)
            partes << QStringLiteral("alt");
        if (modificadores & Qt::ShiftModifier)
            partes << QStringLiteral("shift");
        // The key comes last, after its modifiers: Ctrl+Shift+A becomes "ctrl+shift+a".
        partes << nomeX(tecla);
        xdotool({QStringLiteral("key"), partes.join(QLatin1Char('+'))});
        return;
    }
    if (QWindow *janela = janelaComFoco())
        QTest::keyClick(janela, tecla, modificadores);
}

void clica(QWidget *alvo, int x, int y)
{
    // A negative coordinate means the middle on that axis: -1 and 5 on a control 80 wide click at
    // 40,5.
    const QPoint local(x < 0 ? alvo->width() / 2 : x, y < 0 ? alvo->height() / 2 : y);
    if (telaReal()) {
        // xdotool moves the pointer in screen coordinates, while QTest takes the control's own.
        const QPoint global = alvo->mapToGlobal(local);
        xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
        return;
    }
    QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, local);
}

QString tituloNaTela(QWidget *janela)
{
    // The window must already have been created, as its handle is null before that.
    if (!telaReal())
        return janela->windowHandle()->title();
    // Asks the X server for the title it holds; the trim drops the line end xdotool prints.
    return QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), QString::number(janela->window()->winId())}))
        .trimmed();
}

bool aguardaAtiva(QWidget *janela)
{
    return QTest::qWaitFor([janela] {
        QWidget *modal = QApplication::activeModalWidget();
        // Headless there is no window manager to activate the window, so each poll does it, unless
        // another modal window is open: that one keeps the activation and the wait goes on.
        if (!telaReal() && !janela->isActiveWindow() && (!modal || modal == janela))
            QApplication::setActiveWindow(janela);
        return janela->isActiveWindow();
    });
}

} // namespace UsuarioTela
