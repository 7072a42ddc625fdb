#include "platform/gui/Formulario.h"

#include "platform/gui/Ajuda.h"
#include "platform/gui/Escala.h"
#include "platform/gui/ListaMarcavel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

// Eats the mouse click that is being delivered to a control the focus could
// not reach: its press, then its release. When the refused move did not come
// from a click being delivered now, it removes itself at the next turn of the
// event loop without eating anything.
class DescartaClique : public QObject {
public:
    explicit DescartaClique(QWidget *destino)
        : m_destino(destino)
    {
        qApp->installEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_apertado)
                    encerra();
            },
            Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (m_fim || !dentro(objeto))
            return false;
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The refusal's message box may have taken the release already: then
            // nothing more of this click will come.
            if (QGuiApplication::mouseButtons() == Qt::NoButton)
                encerra();
            else
                m_apertado = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (!m_apertado)
                return false;
            encerra();
            return true;
        default: return false;
        }
    }

private:
    bool dentro(QObject *objeto) const
    {
        auto *w = qobject_cast<QWidget *>(objeto);
        return w && m_destino && (w == m_destino || m_destino->isAncestorOf(w));
    }

    void encerra()
    {
        m_fim = true;
        deleteLater();
    }

    QPointer<QWidget> m_destino;
    bool m_apertado = false;
    bool m_fim = false;
};

// Sets a flag for the length of a scope, also when a check throws.
class Marca {
public:
    explicit Marca(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~Marca() { m_flag = false; }
    Marca(const Marca &) = delete;
    Marca &operator=(const Marca &) = delete;

private:
    bool &m_flag;
};

bool textoMultilinhaEditavel(const QWidget *w)
{
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    return false;
}

int abaVizinha(const QTabBar *barra, int de, int passo)
{
    for (int i = de + passo; i >= 0 && i < barra->count(); i += passo)
        if (barra->isTabEnabled(i) && barra->isTabVisible(i))
            return i;
    return -1;
}

// The page a key asks for, from the current one: Ctrl+Tab and Ctrl+PgDn the next, Ctrl+Shift+Tab
// and Ctrl+PgUp the one before; 0 for any other key.
int passoDePagina(const QKeyEvent &k)
{
    if (!(k.modifiers() & Qt::ControlModifier))
        return 0;
    switch (k.key()) {
    case Qt::Key_Tab: return (k.modifiers() & Qt::ShiftModifier) ? -1 : 1;
    case Qt::Key_PageDown: return 1;
    case Qt::Key_Backtab:
    case Qt::Key_PageUp: return -1;
    default: return 0;
    }
}

} // namespace

TFormulario::TFormulario(QWidget *pai)
    : QDialog(pai)
{
}

TFormulario::~TFormulario()
{
    if (m_laco)
        m_laco->quit();
}

int TFormulario::executaModal()
{
    if (m_laco)
        return Nenhum;
    m_resultado = Nenhum;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QPointer<TFormulario> vivo(this);
    QEventLoop laco;
    m_laco = &laco;
    if (m_resultado == Nenhum)
        laco.exec(QEventLoop::DialogExec);
    if (!vivo)
        return Cancela;
    m_laco = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return m_resultado;
}

int TFormulario::mostraProximo(TFormulario &proximo, int encerraCom)
{
    hide();
    const int resultado = proximo.executaModal();
    if (encerraCom != Nenhum && resultado == encerraCom)
        setResultadoModal(resultado);
    if (m_laco && m_resultado == Nenhum) {
        show();
        raise();
        activateWindow();
    }
    return resultado;
}

void TFormulario::setResultadoModal(int resultado)
{
    m_resultado = resultado;
    if (resultado != Nenhum && m_laco)
        m_laco->quit();
}

void TFormulario::defineChecagem(QWidget *campo, Checagem checagem)
{
    m_checagens.append({campo, std::move(checagem)});
}

void TFormulario::defineChecagemSempre(QWidget *campo, Checagem checagem)
{
    m_checagens.append({campo, std::move(checagem), true});
}

void TFormulario::defineSemChecagem(QWidget *controle)
{
    m_semChecagem.append(controle);
}

bool TFormulario::semChecagem(const QWidget *destino) const
{
    for (const QPointer<QWidget> &c : m_semChecagem)
        if (c && (c == destino || c->isAncestorOf(destino)))
            return true;
    return false;
}

bool TFormulario::checaCampo(QWidget *campo, bool MostraAvisos)
{
    for (const Registro &r : std::as_const(m_checagens))
        if (r.campo == campo)
            return aplicaChecagem(r, MostraAvisos);
    return true;
}

bool TFormulario::checaTodos()
{
    // A copy: a check may not change the list, but a refusal must not walk a moved one.
    const QList<Registro> todas = m_checagens;
    for (const Registro &r : todas)
        if (r.campo && !aplicaChecagem(r, false))
            return false;
    return true;
}

bool TFormulario::aplicaChecagem(const Registro &registro, bool MostraAvisos)
{
    Marca checando(m_checando);
    const QPointer<QWidget> campo = registro.campo;
    m_recusaFeita = false;
    if (registro.checagem(MostraAvisos) == Saida::Aceita)
        return true;
    if (campo && !m_recusaFeita)
        recusa(campo);
    m_recusaFeita = false;
    return false;
}

TFormulario::Saida TFormulario::recusaEm(QWidget *controle)
{
    if (controle)
        recusa(controle);
    m_recusaFeita = true;
    return Saida::Recusa;
}

void TFormulario::recusa(QWidget *campo)
{
    PodeMudarPagina = false;
    for (QWidget *w = campo; w && w != this; w = w->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pilha)
            continue;
        if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
            abas->setCurrentWidget(w);
        else
            pilha->setCurrentWidget(w);
    }
    campo->setFocus(Qt::OtherFocusReason);
}

bool TFormulario::saidaDeCampo(QWidget *campo, QFocusEvent *evento)
{
    if (m_checando)
        return false;
    switch (evento->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::NoFocusReason: return false;
    default: break;
    }
    QWidget *destino = QApplication::focusWidget();
    if (!destino || destino == campo || destino->window() != this)
        return false;
    const Registro *registro = nullptr;
    for (const Registro &r : std::as_const(m_checagens))
        if (r.campo == campo)
            registro = &r;
    if (!registro || (!registro->sempre && semChecagem(destino)))
        return false;
    m_destino = destino;
    const Registro copia = *registro;
    const bool aceita = aplicaChecagem(copia, true);
    m_destino = nullptr;
    if (aceita)
        return false;
    if (evento->reason() == Qt::MouseFocusReason)
        new DescartaClique(destino);
    // The field has the focus again: its focus-out must not run.
    return true;
}

void TFormulario::controlaPaginas(QTabWidget *paginas)
{
    m_paginas.append(paginas);
}

void TFormulario::defineEntradaPagina(QWidget *pagina, std::function<QWidget *()> entrada)
{
    m_entradas.append({pagina, std::move(entrada)});
}

QWidget *TFormulario::entradaDaPagina(QWidget *pagina) const
{
    for (const EntradaPagina &e : m_entradas)
        if (e.pagina == pagina)
            return e.controle();
    for (QWidget *w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain())
        if (pagina->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(pagina)
            && !w->focusProxy())
            return w;
    return nullptr;
}

bool TFormulario::solicitaPagina(QTabWidget *paginas, int indice)
{
    if (indice < 0 || indice == paginas->currentIndex())
        return false;
    const QPointer<QWidget> antes = focusWidget();
    // The tab bar takes the focus first, so the focused field's exit check runs.
    paginas->tabBar()->setFocus(Qt::TabFocusReason);
    const bool muda = PodeMudarPagina;
    if (muda)
        entraNaPagina(paginas, indice);
    else if (antes && focusWidget() == paginas->tabBar())
        antes->setFocus(Qt::OtherFocusReason);
    PodeMudarPagina = true;
    return muda;
}

void TFormulario::entraNaPagina(QTabWidget *paginas, int indice)
{
    // The focus leaves no field the user was in (the tab bar had it, or a check moved it on):
    // no exit check runs on the way.
    Marca entrando(m_checando);
    paginas->setCurrentIndex(indice);
    if (QWidget *entrada = entradaDaPagina(paginas->currentWidget()); entrada && entrada->isEnabled())
        entrada->setFocus(Qt::OtherFocusReason);
}

bool TFormulario::filtroPaginas(QTabWidget *paginas, QObject *objeto, QEvent *evento)
{
    QTabBar *barra = paginas->tabBar();
    if (objeto == barra) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *m = static_cast<QMouseEvent *>(evento);
            const int indice = barra->tabAt(m->position().toPoint());
            if (m->button() != Qt::LeftButton || indice < 0 || indice == barra->currentIndex())
                return false;
            if (barra->isTabEnabled(indice))
                solicitaPagina(paginas, indice);
            return true;
        }
        case QEvent::Wheel: return true;
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(evento);
            switch (k->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up: solicitaPagina(paginas, abaVizinha(barra, barra->currentIndex(), -1)); return true;
            case Qt::Key_Right:
            case Qt::Key_Down: solicitaPagina(paginas, abaVizinha(barra, barra->currentIndex(), 1)); return true;
            case Qt::Key_Home:
            case Qt::Key_End: return true;
            default: return false;
            }
        }
        case QEvent::Shortcut: {
            auto *s = static_cast<QShortcutEvent *>(evento);
            for (int i = 0; i < barra->count(); ++i)
                if (barra->isTabEnabled(i) && QKeySequence::mnemonic(barra->tabText(i)) == s->key()) {
                    solicitaPagina(paginas, i);
                    return true;
                }
            return false;
        }
        default: return false;
        }
    }
    return false;
}

QTabWidget *TFormulario::paginasDoFoco(const QWidget *foco) const
{
    for (const QPointer<QTabWidget> &p : m_paginas)
        if (p && p->isAncestorOf(foco))
            return p;
    for (const QPointer<QTabWidget> &p : m_paginas)
        if (p && p->isVisible())
            return p;
    return nullptr;
}

void TFormulario::viraPagina(QTabWidget *paginas, int passo)
{
    const QTabBar *barra = paginas->tabBar();
    int destino = abaVizinha(barra, paginas->currentIndex(), passo);
    if (destino < 0) // Ctrl+Tab goes round
        destino = abaVizinha(barra, passo > 0 ? -1 : barra->count(), passo);
    solicitaPagina(paginas, destino);
}

bool TFormulario::teclaPrevia(QKeyEvent *)
{
    return false;
}

bool TFormulario::teclaDoFormulario(QObject *objeto, QKeyEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    // The form sees each key once, at the control that has its focus.
    if (!w || w->window() != this || w != focusWidget())
        return false;
    if (teclaPrevia(evento))
        return true;
    // Outside the page control too (Ok, the side buttons): the key never reaches the pages there.
    if (const int passo = passoDePagina(*evento); passo != 0)
        if (QTabWidget *paginas = paginasDoFoco(w)) {
            viraPagina(paginas, passo);
            return true;
        }
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (evento->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (textoMultilinhaEditavel(w))
            return false;
        // A focused push button reacts to Enter; check boxes and radio buttons move on.
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) {
            static_cast<QAbstractButton *>(w)->click();
            return true;
        }
        // A focused check list ticks or unticks its current item.
        if (auto *lista = qobject_cast<TListaMarcavel *>(w)) {
            lista->alternaAtual();
            return true;
        }
        focusNextChild();
        return true;
    case Qt::Key_Escape:
        if (m_botaoCancela && m_botaoCancela->isEnabled())
            m_botaoCancela->click();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (auto *opcao = qobject_cast<QRadioButton *>(w); opcao && !evento->modifiers())
            escolheAoMover(opcao);
        return false;
    case Qt::Key_F1: {
        int contexto = Ajuda::contextoDe(w);
        if (contexto == 0)
            contexto = Ajuda::contextoDe(this);
        Ajuda::mostraContexto(contexto);
        return true;
    }
    default: return false;
    }
}

// Qt's arrow keys move among the options of a group and choose the one they reach only
// when the one they left was chosen; here they choose it also in a group where nothing is
// chosen yet, as the old forms did. Qt moves the focus after this: the choice follows.
void TFormulario::escolheAoMover(QRadioButton *de)
{
    QMetaObject::invokeMethod(
        this,
        [this, de = QPointer<QRadioButton>(de)] {
            auto *para = qobject_cast<QRadioButton *>(focusWidget());
            if (de && para && para != de && para->autoExclusive() && para->parentWidget() == de->parentWidget()
                && !para->isChecked())
                para->click();
        },
        Qt::QueuedConnection);
}

// Installed on the application while the form is visible: the form sees the
// focus leaving its fields, its keys and its tab bars before they do.
bool TFormulario::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::FocusOut:
        for (const Registro &r : std::as_const(m_checagens))
            if (r.campo == objeto)
                return saidaDeCampo(r.campo, static_cast<QFocusEvent *>(evento));
        break;
    case QEvent::KeyPress:
        if (teclaDoFormulario(objeto, static_cast<QKeyEvent *>(evento)))
            return true;
        break;
    default: break;
    }
    for (const QPointer<QTabWidget> &p : std::as_const(m_paginas))
        if (p && objeto == p->tabBar())
            return filtroPaginas(p, objeto, evento);
    return QDialog::eventFilter(objeto, evento);
}

void TFormulario::setVisible(bool visivel)
{
    if (visivel) {
        // No default button: Enter belongs to the key preview.
        for (QPushButton *b : findChildren<QPushButton *>()) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
        if (!m_filtrando) {
            qApp->installEventFilter(this);
            m_filtrando = true;
        }
    } else if (m_filtrando) {
        qApp->removeEventFilter(this);
        m_filtrando = false;
    }
    QDialog::setVisible(visivel);
}

void TFormulario::closeEvent(QCloseEvent *evento)
{
    if (!isVisible()) {
        evento->accept();
        return;
    }
    evento->ignore();
    if (m_botaoCancela && m_botaoCancela->isEnabled())
        m_botaoCancela->click();
    else
        setResultadoModal(Cancela);
}

void TFormulario::done(int r)
{
    setResultadoModal(r == QDialog::Accepted ? Ok : Cancela);
}

namespace {

// The window that is to have the keyboard when a hidden form was made the active one: the
// visible modal window whose run goes on, else the main window, else any visible window.
QWidget *janelaVisivelAbaixo(const QWidget *oculta)
{
    QWidget *principal = nullptr;
    QWidget *outra = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == oculta || !w->isVisible() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            continue;
        if (w->isModal())
            return w;
        if (!principal && qobject_cast<QMainWindow *>(w))
            principal = w;
        if (!outra)
            outra = w;
    }
    return principal ? principal : outra;
}

QPointer<QWidget> &barraPrincipal()
{
    static QPointer<QWidget> barra;
    return barra;
}

// The frame the window manager gave the last form framed.
QMargins &molduraDasFormas()
{
    static QMargins moldura;
    return moldura;
}

// The frame around a window on the screen as the window manager announced it. Every
// window here has a title bar: a frame without one was measured before the window
// manager had framed the window.
std::optional<QMargins> molduraDe(const QWidget *janela)
{
    if (!janela || !janela->isVisible() || !janela->windowHandle() || !janela->windowHandle()->isExposed())
        return std::nullopt;
    const QMargins m = janela->windowHandle()->frameMargins();
    constexpr int MaiorBorda = 64;
    if (m.top() <= 0 || std::min({m.left(), m.right(), m.bottom()}) < 0
        || std::max({m.left(), m.top(), m.right(), m.bottom()}) > MaiorBorda)
        return std::nullopt;
    return m;
}
} // namespace

void TFormulario::defineBarraPrincipal(QWidget *barra)
{
    barraPrincipal() = barra;
}

QMargins TFormulario::moldura() const
{
    if (const auto propria = molduraDe(this))
        return *propria;
    return molduraPrevista();
}

QMargins TFormulario::molduraPrevista()
{
    // The window manager frames the forms alike, but a maximized main window without borders.
    if (const QMargins forma = molduraDasFormas(); !forma.isNull())
        return forma;
    if (barraPrincipal())
        if (const auto principal = molduraDe(barraPrincipal()->window()))
            return *principal;
    return {};
}

void TFormulario::pedeRegra(LugarJanela::Regra regra, QPoint canto)
{
    m_lugar.regra = regra;
    m_lugar.canto = canto;
    aplicaLugar();
}

void TFormulario::colocaMoldura(QPoint moldura)
{
    pedeRegra(LugarJanela::Regra::Canto, moldura);
}

void TFormulario::centraNaTela()
{
    pedeRegra(LugarJanela::Regra::Centro, {});
}

void TFormulario::posicionaEntrada()
{
    // The designed top, which screens of other widths keep, is where the form stood when it first asked.
    pedeRegra(LugarJanela::Regra::Entrada,
              m_lugar.regra == LugarJanela::Regra::Entrada ? m_lugar.canto : QPoint(Escala::EsquerdaEntrada, y()));
}

LugarJanela TFormulario::lugarDesejado() const
{
    const QMargins m = moldura();
    // A scaled form keeps its designed whole size; any other keeps its inside.
    QSize inteira = size().grownBy(m_lugar.molduraProjetada.value_or(m));
    if (m_lugar.molduraProjetada && *m_lugar.molduraProjetada != m && layout() && layout()->hasHeightForWidth())
        // Lines that wrap at the new width keep the height they need.
        inteira.setHeight(qMax(inteira.height(), layout()->totalHeightForWidth(inteira.width() - m.left() - m.right())
                                                     + m.top() + m.bottom()));
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    TelaJanela t{tela ? tela->geometry().size() : QSize(640, 480),
                 tela ? tela->availableGeometry() : QRect(0, 0, 640, 480)};
    if (const QWidget *barra = barraPrincipal(); barra && barra->isVisible())
        t.baseBarra = barra->mapToGlobal(QPoint(0, barra->height())).y();
    const QPoint canto = m_lugar.regra == LugarJanela::Regra::Livre ? pos() : m_lugar.canto;
    return lugarNaTela(m_lugar.regra, canto, inteira, minimumSize().grownBy(m), maximumSize().grownBy(m), t);
}

// The window system is asked for the place wanted. Until the window is shown the widget only
// keeps it: showEvent asks again before the window is mapped. Shown but not framed yet, the
// window manager is asked for the frame's corner itself (the window's gravity), so that the
// frame lands there whatever it turns out to be. Framed, the inside goes where the known frame
// puts the frame's corner, through the widget: the window's own geometry is ahead of the
// widget's, which follows it.
void TFormulario::aplicaLugar()
{
    const QMargins m = moldura();
    const LugarJanela lugar = lugarDesejado();
    if (m_lugar.molduraProjetada)
        m_lugar.molduraProjetada = m;
    const bool colocada = lugar.regra != LugarJanela::Regra::Livre;
    const QSize dentro = lugar.moldura.size().shrunkBy(m);
    const QPoint canto = lugar.moldura.topLeft();
    QWindow *janela = windowHandle();
    if (!janela || !isVisible()) {
        resize(dentro);
        if (colocada)
            move(canto);
        return;
    }
    const QMargins f = janela->frameMargins();
    if (janela->isExposed() || !f.isNull()) {
        const QRect r(colocada ? canto + QPoint(f.left(), f.top()) : janela->geometry().topLeft(), dentro);
        if (r != janela->geometry())
            setGeometry(r);
        return;
    }
    // Not yet framed: the widget's geometry becomes the window's, or showing it would place the
    // window again by the widget's geometry, given as that of its inside.
    if (!colocada) {
        resize(dentro);
        return;
    }
    setGeometry(QRect(canto, dentro));
    janela->setFramePosition(canto);
}

void TFormulario::showEvent(QShowEvent *evento)
{
    aplicaLugar();
    QDialog::showEvent(evento);
}

void TFormulario::changeEvent(QEvent *evento)
{
    // A form of a chain shows itself again for a moment when the next form ends, and may
    // end at once (a list that ends with its assistant); the window system's answer to its
    // activation can come when it is hidden again, and would leave every key going to it.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !isVisible()) {
        if (QWidget *abaixo = janelaVisivelAbaixo(this))
            abaixo->activateWindow();
    }
    // Active, so framed: the window takes its place and size again by the frame it got.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (const auto propria = molduraDe(this))
            molduraDasFormas() = *propria;
        aplicaLugar();
    }
    QDialog::changeEvent(evento);
}

void TFormulario::semIconesDaBorda()
{
    const Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                  | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    // The flags ask the window manager for no boxes, which openbox does not heed for a
    // dialog; it draws neither box for a window of the toolbar kind. So the X window is
    // announced as that kind first, a dialog next: Qt's xcb plugin reads the kind from
    // this property of the native window whenever the flags change, here by a hint that
    // means nothing on X11 (a change of some others makes a new native window).
    constexpr int TipoBarraFerramentas = 0x000008;
    winId();
    QWindow *janela = windowHandle();
    janela->setProperty("_q_xcb_wm_window_type", TipoBarraFerramentas);
    janela->setFlags(flags | Qt::WindowContextHelpButtonHint);
    janela->setFlags(flags);
    // Nor does it place a window of that kind as it places a dialog: one left to it is centred.
    if (m_lugar.regra == LugarJanela::Regra::Livre)
        m_lugar.regra = LugarJanela::Regra::Centro;
}

void TFormulario::fonteDaTela()
{
    Escala::aplicaFonte(this, Escala::telaDe(this));
}

void TFormulario::escala640()
{
    Escala::aplica(this, Escala::telaDe(this));
    const QMargins m = moldura();
    resize(size().shrunkBy(m));
    m_lugar.molduraProjetada = m;
    aplicaLugar();
}
