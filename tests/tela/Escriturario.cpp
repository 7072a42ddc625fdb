/*
 * Walks a running program at an X display by alternating looks and actions. A wait takes one
 * snapshot of the active window after another from the accessibility reader until its condition
 * holds; then xdotool sends the keys or the click. The waits go through espera and the actions
 * through executa, and both report trouble through falha, which throws, so a step that returns has
 * done its part. Controls are looked up anew in each snapshot, because an index or pointer into
 * one means nothing in the next. tecla, digita and busca do not look first: the focus must already
 * be where the keys should go.
 */
#include "tests/tela/Escriturario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <limits>

namespace {

using Elemento = LeitorTela::Elemento;
using Quadro = LeitorTela::Quadro;

// Generous: the machine that runs the tests may be busy.
constexpr qint64 Limite = 30000;
// Milliseconds of rest between two looks of espera. A look takes time of its own on the bus, so
// the real period is longer.
constexpr int Intervalo = 50;
// As fast as a quick typist, slow enough for the X server's queue.
const QString AtrasoTeclas = QStringLiteral("15");

// What a field shows, as the user reads it against what was typed.
QString normaliza(const QString &texto)
{
    // Only letters and digits stay, in upper case: "12.345-6" and "123456" compare equal, and so
    // do "Ab c" and "ABC". A text made of separators alone becomes empty, so a blank mask equals
    // an empty text.
    QString s;
    for (const QChar c : texto)
        if (c.isLetterOrNumber())
            s += c.toUpper();
    return s;
}

// The reader fills texto for the role "text" alone; a combo box is therefore compared by its
// accessible name.
QString conteudo(const Elemento &e)
{
    return e.papel == QLatin1String("text") ? e.texto : e.nome;
}

// Labels stay out, or localiza would take the caption itself for the field that bears its name.
bool ehCampo(const Elemento &e)
{
    return e.visivel() && (e.papel == QLatin1String("text") || e.papel == QLatin1String("combo box"));
}

bool ehClicavel(const Elemento &e)
{
    // The roles that a click by caption may hit. A label with the same words as a button is passed
    // over, since it is not among them.
    static const QStringList papeis{QStringLiteral("push button"), QStringLiteral("radio button"),
                                    QStringLiteral("check box"),   QStringLiteral("list item"),
                                    QStringLiteral("page tab"),    QStringLiteral("tree item")};
    return e.visivel() && papeis.contains(e.papel);
}

// How far a field lies from its caption: below it, or to its right on the same line.
// Negative when it is neither.
int distancia(const QRect &rotulo, const QRect &campo)
{
    // QRect's right and bottom are the last pixel inside, so a caption at (10,10) of 80x20 ends at
    // 89 and 29. The examples below use it.
    const bool cruzaColunas = campo.left() < rotulo.right() && campo.right() > rotulo.left();
    const bool cruzaLinhas = campo.top() < rotulo.bottom() && campo.bottom() > rotulo.top();
    // A field at (30,35) gives 35 - 29 + 20 / 4 = 11. The sideways shift counts a quarter, so of
    // two fields at the same height the one straight below the caption wins.
    if (cruzaColunas && campo.top() >= rotulo.center().y())
        return campo.top() - rotulo.bottom() + qAbs(campo.left() - rotulo.left()) / 4;
    // Beside the caption only the gap counts: a field at (95,10) gives 95 - 89 = 6 and wins over
    // the one below at 11.
    if (cruzaLinhas && campo.left() >= rotulo.right() - 2)
        return campo.left() - rotulo.right();
    return -1;
}

QString descreve(const Campo &campo)
{
    return campo.grupo.isEmpty() ? QStringLiteral("\"%1\"").arg(campo.rotulo)
                                 : QStringLiteral("\"%1\" in \"%2\"").arg(campo.rotulo, campo.grupo);
}

// The first tree in the window's order, or null. The pointer leads into the snapshot and is good
// only as long as that lives.
const Elemento *arvore(const Quadro &quadro)
{
    for (const Elemento &e : quadro.elementos)
        if (e.papel == QLatin1String("tree"))
            return &e;
    return nullptr;
}

// The blank after the code ends it: "1" finds "1 Assets" but not "10 Banks". The result points
// into the snapshot, and is null while the tree has not yet moved its selection there.
const Elemento *noSelecionado(const Quadro &quadro, const QString &codigo)
{
    for (const Elemento &e : quadro.elementos)
        if (e.papel == QLatin1String("tree item") && e.selecionado() && e.visivel()
            && e.nome.startsWith(codigo + QLatin1Char(' ')))
            return &e;
    return nullptr;
}

// A tree view searches the shown nodes by what is typed within a short interval; a
// pause longer than that makes the next code a search of its own.
void pausaBusca()
{
    // The 150 ms are a margin over the interval: with an interval of 400 ms the pause is 550 ms.
    QThread::msleep(QApplication::keyboardInputInterval() + 150);
}

} // namespace

// The reader is kept by reference and must outlive this object. The prefix begins the path of each
// file that falha saves.
Escriturario::Escriturario(const LeitorTela &leitor, QString prefixoCapturas)
    : m_leitor(leitor)
    , m_prefixoCapturas(std::move(prefixoCapturas))
{
}

// Does not return. A picture or listing that cannot be saved only changes the message, so the
// reason for the failure still reaches the test.
void Escriturario::falha(const QString &motivo, const Quadro &quadro) const
{
    // The number grows with each failure of this object: the prefix "out/a" gives out/a-1.png and
    // out/a-1.txt, then out/a-2.png, and no earlier file of the same object is overwritten.
    const QString caminho = QStringLiteral("%1-%2").arg(m_prefixoCapturas).arg(++m_capturas);
    QString captura = caminho + QStringLiteral(".png");
    if (QScreen *tela = QGuiApplication::primaryScreen(); !tela || !tela->grabWindow(0).save(captura))
        captura = QStringLiteral("(no picture could be saved to %1)").arg(captura);
    // What a screen reader would have read there.
    QFile leitura(caminho + QStringLiteral(".txt"));
    if (leitura.open(QIODevice::WriteOnly | QIODevice::Text)) {
        // This is the snapshot the caller judged; the picture is taken only now and may show a
        // slightly later moment.
        leitura.write(quadro.listagem().toUtf8());
        captura += QStringLiteral(", its controls in ") + leitura.fileName();
    }
    throw FalhaCaminhada(QStringLiteral("%1\n%2\nscreen: %3\nlast steps: %4")
                             .arg(motivo, quadro.descricao(), captura, m_passos.join(QStringLiteral(" | ")))
                             .toStdString());
}

// Keeps the last twelve steps: the thirteenth pushes out the first.
void Escriturario::anota(const QString &passo) const
{
    m_passos.append(passo);
    if (m_passos.size() > 12)
        m_passos.removeFirst();
}

// Returns the very snapshot that met the condition, so that the caller can read places from it.
// The condition runs once for each look and may keep state between looks, as the one in clicaAlvo
// does. It must also cope with an empty snapshot, which is what the reader gives while no window
// is active.
Quadro Escriturario::espera(const QString &oQue, const Condicao &condicao, bool aceitaCaixa) const
{
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        const Quadro quadro = m_leitor.janelaAtiva();
        if (condicao(quadro))
            return quadro;
        // A box in the way would block the program for the whole limit, so it fails at once. The
        // condition is tried first, so a wait that is met with the box up still succeeds.
        if (!aceitaCaixa && quadro.caixaMensagem())
            falha(QStringLiteral("Unexpected message box while waiting for %1.").arg(oQue), quadro);
        // The clock is read only after a look, so even a very slow first look gets its condition
        // judged.
        if (relogio.elapsed() > Limite)
            falha(QStringLiteral("Waited %1 s for %2.").arg(Limite / 1000).arg(oQue), quadro);
        QThread::msleep(Intervalo);
    }
}

void Escriturario::executa(const QStringList &argumentos) const
{
    // Noted before the run, so that a failing command is itself among the last steps. Only the
    // ends are kept: "key --delay 15 -- Tab" is noted as "key Tab".
    anota(argumentos.first() + QLatin1Char(' ') + argumentos.last());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), argumentos);
    // An xdotool that cannot be started also ends here, since waitForFinished then returns false.
    if (!xdotool.waitForFinished(int(Limite)) || xdotool.exitStatus() != QProcess::NormalExit
        || xdotool.exitCode() != 0)
        falha(QStringLiteral("xdotool %1 failed: %2")
                  .arg(argumentos.join(QLatin1Char(' ')), QString::fromLocal8Bit(xdotool.readAllStandardError())),
              m_leitor.janelaAtiva());
}

void Escriturario::janela(const QString &titulo)
{
    // The title needs only to contain the text. A message box fails this first wait at once,
    // whereas the second one accepts it.
    espera(QStringLiteral("the window \"%1\"").arg(titulo),
           [&](const Quadro &q) { return !q.vazio() && !q.caixaMensagem() && q.janela().nome.contains(titulo); });
    // Every window the clerk meets lies whole on the screen, the window manager's frame
    // included; so does a message box that came up over it meanwhile.
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    espera(
        QStringLiteral("the window \"%1\" whole on the screen, frame included").arg(titulo),
        [&](const Quadro &q) {
            // While one window gives way to another, the accessibility bus and the X server may
            // name different ones. The frame is measured only when both give the same title.
            const std::optional<JanelaX> x = q.vazio() ? std::nullopt : janelaX();
            return x && x->nome == q.janela().nome && tela.contains(moldura(*x));
        },
        true);
}

// Blanks separate keys pressed one after another: "alt+d Tab" is two presses.
void Escriturario::tecla(const QString &teclas)
{
    executa(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), AtrasoTeclas, QStringLiteral("--")}
            + teclas.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

// The text goes as a single argument, so its blanks are typed too. The "--" keeps a text such as
// "-5" from being read as an option.
void Escriturario::digita(const QString &texto)
{
    executa({QStringLiteral("type"), QStringLiteral("--delay"), AtrasoTeclas, QStringLiteral("--"), texto});
}

// Gives the index of the field in the snapshot's elements, or -1. A field that bears the caption
// as its own name is preferred; the geometry decides only when there is none.
int Escriturario::localiza(const Quadro &quadro, const Campo &campo)
{
    const QList<Elemento> &el = quadro.elementos;
    // An edit inside a group box is named after the box when no caption names it.
    const auto noGrupo = [&](int i) {
        // Without a group every field passes. With one, the field must bear the group's name or
        // lie at some depth inside it.
        return campo.grupo.isEmpty() || el[i].nome.trimmed() == campo.grupo.trimmed()
               || quadro.dentroDe(i, campo.grupo);
    };
    // An empty caption accepts the first field that passes the group test, so a Campo with only a
    // group means that group's first field.
    const QString rotulo = campo.rotulo.trimmed();
    for (int i = 0; i < el.size(); ++i)
        if (ehCampo(el[i]) && noGrupo(i) && (rotulo.isEmpty() || el[i].nome.trimmed() == rotulo))
            return i;
    // Otherwise the field nearest below or beside a caption of that text.
    int melhor = -1;
    int menor = std::numeric_limits<int>::max();
    // Each label with this text competes, so a caption that appears twice is settled by the
    // closest pair of label and field.
    for (const Elemento &r : el) {
        if (r.papel != QLatin1String("label") || !r.visivel() || r.nome.trimmed() != rotulo)
            continue;
        for (int i = 0; i < el.size(); ++i) {
            const int d = ehCampo(el[i]) && noGrupo(i) ? distancia(r.area, el[i].area) : -1;
            // A negative distance means neither below nor beside. At equal distances the pair
            // found first stays.
            if (d >= 0 && d < menor) {
                menor = d;
                melhor = i;
            }
        }
    }
    return melhor;
}

// The exact caption is sought through the whole window before any partial match: "Ana" picks the
// line "Ana" even when "Ana Maria" stands above it. Disabled controls are found too; clica sorts
// them out.
int Escriturario::localizaNome(const Quadro &quadro, const QString &nome)
{
    const QList<Elemento> &el = quadro.elementos;
    for (int i = 0; i < el.size(); ++i)
        if (ehClicavel(el[i]) && el[i].nome == nome)
            return i;
    // A line of a list is known by a part of its text.
    for (int i = 0; i < el.size(); ++i)
        if (ehClicavel(el[i]) && el[i].papel == QLatin1String("list item") && el[i].nome.contains(nome))
            return i;
    return -1;
}

// The field is located again at each look, so it may appear, move or change its index during the
// wait.
void Escriturario::esperaFoco(const Campo &campo)
{
    espera(QStringLiteral("the focus in the field %1").arg(descreve(campo)), [&](const Quadro &q) {
        const int i = localiza(q, campo);
        return i >= 0 && q.elementos[i].focado();
    });
}

void Escriturario::esperaTexto(const Campo &campo, const QString &texto)
{
    espera(QStringLiteral("the field %1 to show \"%2\"").arg(descreve(campo), texto), [&](const Quadro &q) {
        const int i = localiza(q, campo);
        return i >= 0 && normaliza(conteudo(q.elementos[i])) == normaliza(texto);
    });
}

// Nothing is cleared first: the keys go to the cursor or replace what the program has selected. If
// an old text stays beside the new one, the last wait runs out.
void Escriturario::preenche(const Campo &campo, const QString &texto)
{
    esperaFoco(campo);
    digita(texto);
    esperaTexto(campo, texto);
}

// Without the wait, Tab could reach the control before this one and move the focus from there.
void Escriturario::passa(const Campo &campo)
{
    esperaFoco(campo);
    tecla(QStringLiteral("Tab"));
}

void Escriturario::esperaMarcado(const QString &nome, bool marcado)
{
    espera(QStringLiteral("\"%1\" %2").arg(nome, marcado ? QStringLiteral("ticked") : QStringLiteral("unticked")),
           [&](const Quadro &q) {
               const int i = localizaNome(q, nome);
               // A control that is not there must not pass for an unticked one, hence the test of
               // the index.
               return i >= 0 && q.elementos[i].marcado() == marcado;
           });
}

void Escriturario::esperaFocoEm(const QString &nome)
{
    // Radio buttons of different groups may share a caption: any of them will do.
    espera(QStringLiteral("the focus on \"%1\"").arg(nome), [&](const Quadro &q) {
        // localizaNome would stop at the first control of that caption, which may not be the one
        // with the focus.
        return std::any_of(q.elementos.cbegin(), q.elementos.cend(),
                           [&](const Elemento &e) { return ehClicavel(e) && e.nome == nome && e.focado(); });
    });
}

// One run of xdotool asks for the window, its name and its place together, so the three belong to
// the same window. An empty result means that it could not be told now; the waits that use it
// simply look again.
std::optional<Escriturario::JanelaX> Escriturario::janelaX()
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname"),
                                              QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")});
    if (!xdotool.waitForFinished(int(Limite)) || xdotool.exitStatus() != QProcess::NormalExit
        || xdotool.exitCode() != 0)
        return std::nullopt;
    // The name on the first line, then NAME=value lines.
    QStringList linhas = QString::fromUtf8(xdotool.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (linhas.size() < 2)
        return std::nullopt;
    JanelaX janela;
    // Taken off before the loop, so that a title with "=" in it is not read as a value.
    janela.nome = linhas.takeFirst();
    QMap<QString, int> valores;
    // "X=120" becomes 120 under "X"; lines without a name before the "=" are skipped.
    for (const QString &linha : std::as_const(linhas))
        if (const qsizetype igual = linha.indexOf(QLatin1Char('=')); igual > 0)
            valores.insert(linha.left(igual), linha.mid(igual + 1).toInt());
    janela.id = QString::number(valores.value(QStringLiteral("WINDOW")));
    janela.area = QRect(valores.value(QStringLiteral("X")), valores.value(QStringLiteral("Y")),
                        valores.value(QStringLiteral("WIDTH")), valores.value(QStringLiteral("HEIGHT")));
    return janela;
}

// The exit codes are not looked at. When both tools print nothing the result is a null rectangle,
// which QRect::contains refuses, so janela goes on waiting.
QRect Escriturario::moldura(const JanelaX &janela)
{
    // Its inside where the X server holds it ("Absolute upper-left X:  1", "Width: 639", ...),
    // and the frame's edges ("_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5": left, right, top,
    // bottom).
    const auto saida = [&](const QString &programa, const QString &extra) {
        QProcess p;
        p.start(programa, {QStringLiteral("-id"), janela.id, extra});
        p.waitForFinished(int(Limite));
        return QString::fromLatin1(p.readAllStandardOutput());
    };
    QMap<QString, int> dentro;
    // Split at the first colon: "Width: 639" gives 639 under "Width". Values that are not numbers
    // become 0 under keys that are not read below.
    for (const QString &linha : saida(QStringLiteral("xwininfo"), QStringLiteral("-stats")).split(QLatin1Char('\n')))
        if (const qsizetype doisPontos = linha.indexOf(QLatin1Char(':')); doisPontos > 0)
            dentro.insert(linha.left(doisPontos).trimmed(), linha.mid(doisPontos + 1).trimmed().toInt());
    const QString extensoes = saida(QStringLiteral("xprop"), QStringLiteral("_NET_FRAME_EXTENTS"));
    QList<int> bordas;
    for (const QString &borda : extensoes.mid(extensoes.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(',')))
        bordas << borda.trimmed().toInt();
    const QRect area(dentro.value(QStringLiteral("Absolute upper-left X")),
                     dentro.value(QStringLiteral("Absolute upper-left Y")), dentro.value(QStringLiteral("Width")),
                     dentro.value(QStringLiteral("Height")));
    // Without the property the answer does not split into four numbers; the window then counts as
    // having no frame.
    if (bordas.size() != 4)
        return area;
    // The property orders its edges left, right, top, bottom, but QMargins takes left, top, right,
    // bottom. With 1, 1, 20, 5 an inside of 639x400 at (1,20) becomes 641x425 at (0,0).
    return area.marginsAdded(QMargins(bordas[0], bordas[2], bordas[1], bordas[3]));
}

void Escriturario::clicaAlvo(const QString &oQue, const Alvo &alvo)
{
    // The control's place inside its window, as the program lays it out; the window itself
    // wherever the X server has it, since the window manager or the program may still be
    // placing it. The click waits for a control that stands still in the window that has
    // the X server's focus.
    QRect anterior;
    // Set by the condition, as the last rectangle is, and read after the wait.
    JanelaX ativa;
    const Quadro q = espera(oQue + QStringLiteral(" to click"), [&](const Quadro &q) {
        const QRect area = alvo(q);
        // Two looks in a row must give the same rectangle, so the first look never suffices, and a
        // control that moves or vanishes starts the count again.
        const bool parado = !area.isEmpty() && area == anterior;
        anterior = area;
        if (!parado)
            return false;
        // Asked only once the control stands still, since each question starts a process.
        const std::optional<JanelaX> x = janelaX();
        if (!x || x->nome != q.janela().nome)
            return false;
        ativa = *x;
        return true;
    });
    // A centre at (150,255) in a window that the reader puts at (100,200) is (50,55) inside it. If
    // the X server has the window at (110,220), the point on the screen is (160,275).
    const QPoint dentro = anterior.center() - q.janela().area.topLeft();
    const QPoint ponto = ativa.area.topLeft() + dentro;
    if (!QGuiApplication::primaryScreen()->geometry().contains(ponto))
        falha(QStringLiteral("The point to click, %1, lies outside the screen (%2,%3).")
                  .arg(oQue)
                  .arg(ponto.x())
                  .arg(ponto.y()),
              q);
    // No --sync: it waits for a motion that never comes when the pointer is there already.
    executa({QStringLiteral("mousemove"), QStringLiteral("--window"), ativa.id, QString::number(dentro.x()),
             QString::number(dentro.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void Escriturario::clica(const QString &nome)
{
    clicaAlvo(QStringLiteral("\"%1\"").arg(nome), [&](const Quadro &q) {
        const int i = localizaNome(q, nome);
        // A disabled control counts as not there yet, so the click waits until the program enables
        // it.
        return i >= 0 && q.elementos[i].habilitado() ? q.elementos[i].area : QRect();
    });
}

void Escriturario::clica(const QString &nome, int vez)
{
    clicaAlvo(QStringLiteral("\"%1\" (%2)").arg(nome).arg(vez), [&](const Quadro &q) {
        // Visible controls with exactly this caption are counted, disabled ones included, so the
        // number does not shift when one is enabled. With fewer than `vez` of them the wait runs
        // out.
        int visto = 0;
        for (const Elemento &e : q.elementos)
            if (ehClicavel(e) && e.nome == nome && ++visto == vez)
                return e.habilitado() ? e.area : QRect();
        return QRect();
    });
}

void Escriturario::clicaCampo(const Campo &campo)
{
    clicaAlvo(QStringLiteral("the field %1").arg(descreve(campo)), [&](const Quadro &q) {
        const int i = localiza(q, campo);
        return i >= 0 ? q.elementos[i].area : QRect();
    });
}

void Escriturario::clicaPesquisa(const Campo &campo)
{
    clicaAlvo(QStringLiteral("the pick button of the field %1").arg(descreve(campo)), [&](const Quadro &q) {
        const int c = localiza(q, campo);
        if (c < 0)
            return QRect();
        const QRect &area = q.elementos[c].area;
        QRect botao;
        // Of the "..." buttons that share the field's line, the nearest to its right wins: for a
        // field ending at 200, one at 205 beats one at 320. The two pixels allow for a button that
        // touches or slightly overlaps the field.
        for (const Elemento &e : q.elementos)
            if (e.papel == QLatin1String("push button") && e.nome == QLatin1String("...") && e.visivel()
                && e.area.top() < area.bottom() && e.area.bottom() > area.top() && e.area.left() >= area.right() - 2
                && (botao.isEmpty() || e.area.left() < botao.left()))
                botao = e.area;
        return botao;
    });
}

// Without the pause, "02" typed soon after "01" would be searched as "0102".
void Escriturario::busca(const QString &texto)
{
    pausaBusca();
    digita(texto);
}

// Right acts on the selected node, so the selection must have arrived before the key. The node
// needs at least one child, or the second wait runs out.
void Escriturario::abreNo(const QString &codigo)
{
    busca(codigo);
    espera(QStringLiteral("the node \"%1\" selected").arg(codigo),
           [&](const Quadro &q) { return noSelecionado(q, codigo) != nullptr; });
    tecla(QStringLiteral("Right"));
    // Its children's codes begin with its own.
    espera(QStringLiteral("the children of the node \"%1\"").arg(codigo), [&](const Quadro &q) {
        // For the node "1", an item "1.2 Cash" counts as a child, while "1 Assets", the node
        // itself, does not.
        for (const Elemento &e : q.elementos)
            if (e.papel == QLatin1String("tree item") && e.visivel() && e.nome.startsWith(codigo)
                && !e.nome.startsWith(codigo + QLatin1Char(' ')))
                return true;
        return false;
    });
}

void Escriturario::escolheNo(const QString &codigo, bool comEnter)
{
    busca(codigo);
    // Nodes are as wide as the widest text: shown is shown in full height.
    const auto mostrado = [&](const Quadro &q) {
        // The part of the node inside the tree's area, which is also what gets clicked: the middle
        // of a node 600 wide in a tree 200 wide would lie outside the tree. A node 20 high of
        // which 12 show gives an empty rectangle, so the wait goes on while the tree scrolls.
        const Elemento *no = noSelecionado(q, codigo);
        const Elemento *a = arvore(q);
        const QRect area = no && a ? no->area & a->area : QRect();
        return no && area.height() == no->area.height() ? area : QRect();
    };
    if (comEnter) {
        espera(QStringLiteral("the node \"%1\" selected and shown").arg(codigo),
               [&](const Quadro &q) { return !mostrado(q).isEmpty(); });
        tecla(QStringLiteral("Return"));
    } else
        clicaAlvo(QStringLiteral("the node \"%1\"").arg(codigo), mostrado);
}

void Escriturario::responde(const QString &trecho, const QString &teclas)
{
    // Both waits use this test. A following box with another text counts as this one having
    // closed, so boxes in a row can be answered by one call each.
    const auto mostrada = [&](const Quadro &q) { return q.caixaMensagem() && q.textoCaixa().contains(trecho); };
    espera(QStringLiteral("the message \"%1\"").arg(trecho), mostrada, true);
    tecla(teclas);
    // Keys go on only once the window beneath has the focus back.
    espera(
        QStringLiteral("the message \"%1\" to close").arg(trecho),
        [&](const Quadro &q) { return !q.vazio() && !mostrada(q); }, true);
}
