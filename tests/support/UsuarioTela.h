#pragma once

#include <QString>
#include <Qt>

class QWidget;

// The user's keys and clicks, for tests that must reach the program as a user's do. At a
// real display they go through the X server (xdotool's XTest requests): the window
// manager's focus handling takes part and each key lands wherever the focus and the
// cursor are. Headless they go through Qt's window system layer to the focused window.
// They arrive as the program's events do, later: wait for their effect (QTest::qWaitFor).
namespace UsuarioTela {

bool telaReal();

// Letters, digits and blanks, as typed.
void digita(const QString &texto);
// One key with the modifiers held: tecla(Qt::Key_3, Qt::ControlModifier | Qt::AltModifier).
void tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
// A left click at a point of a widget (its middle when none is given).
void clica(QWidget *alvo, int x = -1, int y = -1);

// The caption the window system holds for the window, as the window manager shows it
// (headless: the caption Qt gives it).
QString tituloNaTela(QWidget *janela);

// Waits for the window to be active again once the window over it has closed, as the
// window manager makes it; headless, where none runs, activates it as one would.
bool aguardaAtiva(QWidget *janela);

} // namespace UsuarioTela
