#pragma once

#include "platform/gui/Lugar.h"

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QTabWidget>

#include <functional>
#include <optional>

class QEventLoop;
class QKeyEvent;
class QRadioButton;

// TFormulario: the base of every form, list and assistant page of the program.
// It gives the forms the behaviour the old window library had and Qt lacks.
//
// MODAL RUN
//   int r = form.executaModal();
//     Shows the form application-modal and runs until the form gets a modal
//     result (setResultadoModal(r) with r != Nenhum) or is destroyed. Hiding the
//     form does NOT end the run (QDialog::exec would): a form of a chain hides
//     itself, runs the next form and shows itself again:
//   int r = mostraProximo(outro);
//     Hides this form, runs `outro` modally, then shows this form again unless
//     it got a result meanwhile. Answers `outro`'s result.
//   mostraProximo(outro, Cancela): when `outro` ends with that result, this form
//     ends with it too, without showing again: a Cancel on a later page of an
//     assistant closes the chain without the earlier pages coming back one by one.
//   The close box acts as the Cancel button (see defineBotaoCancela); without
//   one it gives the result Cancela. Buttons carry no modal result of their
//   own: their handlers call setResultadoModal once their work is done.
//   Tests never block in the run: before executaModal they queue what the user
//   does, e.g. QMetaObject::invokeMethod(&f, [&]{ f.setResultadoModal(...); },
//   Qt::QueuedConnection); the queued call runs inside the run.
//
// EXIT CHECKS
//   defineChecagem(edCampo, [this](bool MostraAvisos) { ... });
//     The check runs synchronously when the focus leaves `edCampo` for another
//     control of this form, with MostraAvisos = true. It does not run when the
//     focus goes to a control of the skip list (defineSemChecagem: Cancel,
//     Delete, Back, pick buttons, as each form names them), nor when the focus
//     leaves for another window (a message box, a pick form, a window switch).
//     `destinoSaida()` tells the check where the focus is going.
//   defineChecagemSempre(edCampo, ...): an exit handler that runs also when
//     the focus goes to a control of the skip list, for fields whose handler
//     has work to do "whatever the focus target" (a notice, an enabling, a
//     move of the focus); it tests destinoSaida() itself before its checks.
//   MostraAvisos as the entry forms use it: notices (codes shown without
//   refusing), questions and moving the focus on happen only when it is true;
//   refusals always.
//   A check that refuses shows its own message (MostraMensagem, Dialogos) and
//   answers Saida::Recusa: a refusal is a status, never an exception (a
//   database failure inside a check is not a refusal and goes on to the
//   application's error handler). The toolkit then makes the page of
//   the field current, puts the focus back on the field, closes the page gate
//   (PodeMudarPagina = false) and drops the mouse click that moved the focus,
//   so a button clicked out of a refused field does not act.
//   A check whose refusal belongs to another control (a rule that concerns a
//   field of another page) answers `return recusaEm(outro);` after its message:
//   the page of `outro` becomes current and `outro` gets the focus instead of
//   the field. recusaEm also serves checks run outside the toolkit (a
//   confirmation calling its checks directly): the refusal is complete there.
//   checaCampo(campo, MostraAvisos) runs one check on request (a pick button
//   runs it with true); checaTodos() runs every check in the order they were
//   defined with MostraAvisos = false, stopping at the first refusal. A form's
//   confirmation ("&Ok", also by its accelerator, which moves no focus) calls
//   checaTodos() or checks in its own order with checaCampo.
//
// PAGE GATE
//   controlaPaginas(pcPaginas): a page change asked by the user (a click on a
//   tab, the tab keys, Ctrl+Tab wherever the focus is in the form, a tab's
//   accelerator) first gives the focus to the tab bar, so the exit check of
//   the focused field runs; the change then
//   happens only when PodeMudarPagina is true; PodeMudarPagina is then set to
//   true again. Changes made by the program (setCurrentIndex) are not gated.
//   However the user reaches a page, the focus lands in the same place: a page
//   changed on request takes it at its first control in the tab order that can
//   take it (none: the tab bar keeps it), or where
//     defineEntradaPagina(pagina, [this] { return controle; });
//   says. A request the gate refuses leaves the focus where it was (on the
//   refused field after a refusal).
//
// KEYS (the form sees them first)
//   Enter moves the focus to the next control (on a focused button it clicks
//   the button; multi-line edits keep it); Esc clicks the Cancel button; F1
//   opens the help at the context of the focused control or its nearest parent
//   that has one (Ajuda::defineContexto). No button is a default button.
//   teclaPrevia(evento) is the form's own key preview: answer true to eat a key.
//   Without a Cancel button Esc does nothing. The arrow keys choose the option of a
//   group they move to, also where no option is chosen yet.
//
// HOW IT WATCHES
//   While visible the form filters the application's events (focus leaving
//   its fields, its keys, its tab bars). A form that overrides eventFilter,
//   setVisible, showEvent or closeEvent calls the base class's version.
//   setResultadoModal outside a run only records the result.
//
// BORDER ICONS
//   semIconesDaBorda(): a form "without border icons": no minimise or maximise box,
//   only the close box, which window managers keep and which acts as Cancel. Call it
//   where the window flags would be set. Without a placement of its own the form is
//   centred on the screen.
//
// PLACEMENT AND SCALE (see Lugar.h and Escala.h for the rules)
//   Places and designed sizes are those of the whole window, frame and title bar
//   included, as the forms were designed. A form asks once for a rule:
//   colocaMoldura(p): the frame's corner at p;
//   centraNaTela(): the frame centred in the screen's free area;
//   posicionaEntrada(): Left 1, Top 76/88/102 by the screen's width (entry forms
//   and lists), and never over the main window's toolbar (defineBarraPrincipal),
//   whose height differs from the old one's under a window manager;
//   without any, the window manager places the window.
//   lugarDesejado() is the frame wanted by that rule now, kept inside the screen's
//   free area, and aplicaLugar() the one place that asks the window system for
//   it: when the form is shown and at each of its activations, when the window
//   manager's frame is known and the window takes its place and size again.
//   escala640(): the 640 x 480 scaling of a form designed at that size: its
//   current size is the designed size of the whole window, which it keeps
//   whatever frame the window manager gives it.
//   fonteDaTela(): the font of that scaling at once, for a form whose controls
//   measure themselves by the font as they are made (call it before them).
class TFormulario : public QDialog {
    Q_OBJECT
public:
    enum Resultado { Nenhum = 0, Ok, Cancela, Sim, Nao, Aborta };
    enum class Saida { Aceita, Recusa };
    using Checagem = std::function<Saida(bool MostraAvisos)>;

    explicit TFormulario(QWidget *pai = nullptr);
    ~TFormulario() override;

    int executaModal();
    int mostraProximo(TFormulario &proximo, int encerraCom = Nenhum);
    int resultadoModal() const { return m_resultado; }
    void setResultadoModal(int resultado);
    bool emExecucao() const { return m_laco != nullptr; }

    void defineChecagem(QWidget *campo, Checagem checagem);
    void defineChecagemSempre(QWidget *campo, Checagem checagem);
    void defineSemChecagem(QWidget *controle);
    bool checaCampo(QWidget *campo, bool MostraAvisos = false);
    bool checaTodos();
    QWidget *destinoSaida() const { return m_destino; }
    Saida recusaEm(QWidget *controle);

    void controlaPaginas(QTabWidget *paginas);
    void defineEntradaPagina(QWidget *pagina, std::function<QWidget *()> entrada);
    // The control a page takes the focus at when the user reaches it.
    QWidget *entradaDaPagina(QWidget *pagina) const;
    // The page-change gate: cleared by every refusal.
    bool PodeMudarPagina = true;

    void defineBotaoCancela(QAbstractButton *botao) { m_botaoCancela = botao; }

    void colocaMoldura(QPoint moldura);
    void centraNaTela();
    void posicionaEntrada();
    void escala640();
    void fonteDaTela();
    void semIconesDaBorda();
    // The frame around the window: its own once the window manager has framed it, else
    // molduraPrevista().
    QMargins moldura() const;
    // The frame of a window not framed yet: the one the window manager gave the last form
    // it framed, else the main window's.
    static QMargins molduraPrevista();
    // Where the whole window is wanted now, by the rule the form asked for.
    LugarJanela lugarDesejado() const;
    // The toolbar that entry forms must leave visible.
    static void defineBarraPrincipal(QWidget *barra);

    // Asks for the page at `indice` as the user would (the gate applies).
    bool solicitaPagina(QTabWidget *paginas, int indice);

public:
    void setVisible(bool visivel) override;

protected:
    virtual bool teclaPrevia(QKeyEvent *evento);

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void done(int r) override;

private:
    struct Registro {
        QPointer<QWidget> campo;
        Checagem checagem;
        bool sempre = false;
    };

    bool saidaDeCampo(QWidget *campo, QFocusEvent *evento);
    bool aplicaChecagem(const Registro &registro, bool MostraAvisos);
    void recusa(QWidget *campo);
    bool semChecagem(const QWidget *destino) const;
    bool teclaDoFormulario(QObject *objeto, QKeyEvent *evento);
    void escolheAoMover(QRadioButton *de);
    bool filtroPaginas(QTabWidget *paginas, QObject *objeto, QEvent *evento);
    void entraNaPagina(QTabWidget *paginas, int indice);
    // The page control that Ctrl+Tab turns: the one holding the focus, else the form's first shown.
    QTabWidget *paginasDoFoco(const QWidget *foco) const;
    void viraPagina(QTabWidget *paginas, int passo);
    void pedeRegra(LugarJanela::Regra regra, QPoint canto);
    void aplicaLugar();

    QList<Registro> m_checagens;
    QList<QPointer<QWidget>> m_semChecagem;
    QList<QPointer<QTabWidget>> m_paginas;
    struct EntradaPagina {
        QPointer<QWidget> pagina;
        std::function<QWidget *()> controle;
    };
    QList<EntradaPagina> m_entradas;
    QPointer<QAbstractButton> m_botaoCancela;
    QPointer<QWidget> m_destino;
    QEventLoop *m_laco = nullptr;
    int m_resultado = Nenhum;
    bool m_checando = false;
    bool m_recusaFeita = false; // the running check placed its refusal itself
    bool m_filtrando = false;
    // The place the form asked for. A scaled form also keeps the frame its designed
    // whole size was taken off by: its inside follows a frame of another size.
    struct PedidoLugar {
        LugarJanela::Regra regra = LugarJanela::Regra::Livre;
        QPoint canto;
        std::optional<QMargins> molduraProjetada;
    };
    PedidoLugar m_lugar;
};
