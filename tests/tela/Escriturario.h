#pragma once

#include "tests/tela/LeitorTela.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

// A field as the user finds it on the screen: by its caption (the label beside or above
// it), within the group box whose title is `grupo` when the caption alone is ambiguous.
struct Campo {
    QString rotulo;
    QString grupo;
};

// Thrown when the program does not do what the user expects; the message says what
// was expected, what the screen shows and where its picture was saved.
class FalhaCaminhada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The clerk at the real display: presses keys and clicks the mouse through the X server
// (xdotool, the XTest extension), so that the window manager's focus takes part as for
// a person, and looks at the screen through the accessibility reader before each step.
// Every wait is bounded; a failure saves a picture of the screen.
class Escriturario {
public:
    Escriturario(const LeitorTela &leitor, QString prefixoCapturas);

    // Waits until the active window's title contains `titulo` and the window lies whole on
    // the screen, its frame included.
    void janela(const QString &titulo);
    // Keys as xdotool names them: "Tab", "shift+Tab", "Return", "alt+d".
    void tecla(const QString &teclas);
    // Types into whatever holds the focus.
    void digita(const QString &texto);
    // Waits for the focus in the field, types the text and waits until the field shows
    // it (separators of its mask, blanks and case aside).
    void preenche(const Campo &campo, const QString &texto);
    // Waits for the focus in the field and leaves it with Tab.
    void passa(const Campo &campo);
    void esperaFoco(const Campo &campo);
    // Waits until the field shows the text (compared as by preenche).
    void esperaTexto(const Campo &campo, const QString &texto);
    // Waits until a radio button or check box of that caption is (un)ticked.
    void esperaMarcado(const QString &nome, bool marcado = true);
    // Waits until a control of that caption holds the focus.
    void esperaFocoEm(const QString &nome);
    // Clicks the button, radio button, check box or list item of that caption.
    void clica(const QString &nome);
    // Clicks the `vez`-th (from 1) control of that caption in the window's order: tabs that
    // read the same.
    void clica(const QString &nome, int vez);
    // Clicks in the middle of the field.
    void clicaCampo(const Campo &campo);
    // Clicks the pick button ("...") to the right of the field.
    void clicaPesquisa(const Campo &campo);
    // In a tree: types a search of its own (after a pause longer than the tree's interval
    // between the keys of one search).
    void busca(const QString &texto);
    // In a pick form's tree: types the code to find it among the shown nodes, opens it
    // with Right and returns once its children show.
    void abreNo(const QString &codigo);
    // Finds the node of that code among the shown ones by typing it, then chooses it
    // with a click (or with Enter when `comEnter`).
    void escolheNo(const QString &codigo, bool comEnter = false);
    // Waits for a message box whose text contains `trecho`, answers it with the key and
    // waits until it has gone.
    void responde(const QString &trecho, const QString &teclas);

private:
    [[noreturn]] void falha(const QString &motivo, const LeitorTela::Quadro &quadro) const;
    using Condicao = std::function<bool(const LeitorTela::Quadro &)>;
    using Alvo = std::function<QRect(const LeitorTela::Quadro &)>; // empty while not there
    LeitorTela::Quadro espera(const QString &oQue, const Condicao &condicao, bool aceitaCaixa = false) const;
    void executa(const QStringList &argumentos) const;
    // The window the X server deems active, as the window manager announced it.
    struct JanelaX {
        QString id;
        QString nome;
        QRect area; // its inside, in screen coordinates
    };
    static std::optional<JanelaX> janelaX();
    // The window with its frame, as the X server holds it and the window manager announced it.
    static QRect moldura(const JanelaX &janela);
    void clicaAlvo(const QString &oQue, const Alvo &alvo);
    static int localiza(const LeitorTela::Quadro &quadro, const Campo &campo);
    static int localizaNome(const LeitorTela::Quadro &quadro, const QString &nome);

    void anota(const QString &passo) const;

    const LeitorTela &m_leitor;
    QString m_prefixoCapturas;
    mutable int m_capturas = 0;
    mutable QStringList m_passos; // the last ones, for the failure message
};
