#pragma once

#include <QSize>

class QWidget;

// Placement and scaling of the forms designed for a 640 x 480 screen.
//
// Entry forms and lists stand at Left 1 and at a top that depends on the
// screen's width: 76 at 640, 88 at 800, 102 at 1024; other widths keep the
// designed top. A form designed at 640 x 480 is scaled when the screen is not
// 640 wide: its height by the screen's height over 480, its width by the
// screen's width over 640 (whole-number arithmetic), and its contents (font,
// fixed sizes) by the screen's width over 640.
namespace Escala {

constexpr int EsquerdaEntrada = 1;
int topoEntrada(int larguraTela, int topoProjetado);

// The scaled size of a window; the same size on a 640-wide screen.
QSize tamanhoEscalado(QSize projetado, QSize tela);
// The factor of the contents: 1 on a 640-wide screen.
double fatorConteudo(QSize tela);

// The point size of the designed font (8 points) at the screen's scale.
constexpr double FonteProjetada = 8.0;

// Scales a window designed at 640 x 480 on the given screen: its size, its
// font and the fixed sizes of its children. Nothing changes on a 640-wide screen.
void aplica(QWidget *janela, QSize tela);
// Only the font of that scaling, for a window whose controls measure themselves
// by the font as they are made: set before they are.
void aplicaFonte(QWidget *janela, QSize tela);
// The designed font at the screen's scale also on a 640-wide screen, where the
// windows keep the desktop's font: for a control that needs the designed room.
void aplicaFonteProjetada(QWidget *controle, QSize tela);
// The screen the window is on (the primary one before it is shown).
QSize telaDe(const QWidget *janela);

} // namespace Escala
