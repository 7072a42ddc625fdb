#pragma once

#include <QString>

class QAbstractItemView;
class QLineEdit;
class QWidget;

// Windows as the user sees them: at a real display the window manager frames and
// places them; headless there is no frame and only the window's own geometry counts.
namespace TelaTeste {

// Shows the window as the program does (raised and activated) and waits until it is
// on the screen and active, its place and size settled.
void mostra(QWidget &janela);

// The window, frame included, lies inside the screen's free area; its buttons and
// captions are not cut, the controls of a layout do not overlap and nothing scrolls
// sideways; no two of its controls share an access letter. With BRIVON_FOTOS_TELAS set to a folder, the screen is saved
// there as a picture named after the window and the screen's size, to be looked at.
void confereNaTela(QWidget &janela);

// The list or grid shows its lines whole: nothing to scroll sideways, no value cut by its
// column, the last column in sight. It has lines.
void confereLinhasInteiras(const QAbstractItemView &vista);

// The edit shows its text whole: none of it is scrolled out of sight.
bool textoInteiro(const QLineEdit &edit);

// The screen's size as "640x480", for messages.
QString tamanhoTela(const QWidget &janela);

} // namespace TelaTeste
