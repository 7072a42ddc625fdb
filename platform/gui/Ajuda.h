#pragma once

#include <QString>

class QWidget;

// The program's help: one HTML file beside the program, shown in a help window
// of ours that opens at the topic of a help context number, with Back, Forward,
// the list of topics and an index of them; Esc closes it.
//
// In the file, the topic of context N is the anchor "contexto-N" (<a name="contexto-831">),
// and the list of topics is the anchor "topicos". The program sets the file
// once at start-up (defineArquivo); forms tag controls with their context
// (defineContexto) and F1 in a TFormulario opens the nearest one. The window is
// usable while a modal form runs: it belongs to the modal form that is active
// when the help is asked for, otherwise to the main window, and stays in front of it.
namespace Ajuda {

void defineArquivo(const QString &caminho);
QString arquivo();
// The window the help belongs to when no modal form runs.
void defineJanelaPrincipal(QWidget *janela);

// The topics of the file (the old "tab" command); context 0 means the same.
void mostraTopicos();
void mostraContexto(int contexto);

// The anchor of a context in the help file.
QString ancora(int contexto);

// Help context of a control; contextoDe walks up to the nearest parent that has one (0: none).
void defineContexto(QWidget *controle, int contexto);
int contextoDe(const QWidget *controle);

// The help window, when it has been opened (tests read it).
QWidget *janela();
// The anchor the window shows ("topicos", "contexto-831", after Back or a link the
// one reached); empty when there is no window.
QString ancoraAtual();

} // namespace Ajuda
