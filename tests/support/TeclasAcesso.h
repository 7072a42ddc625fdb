#pragma once

#include <QStringList>

class QWidget;

// The access letters of a window as the keyboard reaches them: the letter marked with '&'
// in a button's, group box's or tab's text, in the text of a label for the control it is
// the buddy of, and in the menu bar's titles. Controls on a page of a tab or stacked
// widget take turns with those of the other pages; everything else is always there.
namespace TeclasAcesso {

// Each access key that two or more controls of the window share, one text a key:
// "Alt+C: QPushButton "&Concluir", QPushButton "&Cancelar"". Empty when none.
QStringList repetidas(const QWidget &janela);

} // namespace TeclasAcesso
