/*
 * Copies the active window of a program on the accessibility bus into a flat list of elements. The
 * constructor asks the session bus for the address of the accessibility bus and connects there;
 * janelaAtiva then finds the active window from the registry's root and walks down its visible
 * elements. The Quadro it returns answers from the copied data and never goes back to the bus. Its
 * elements know their parent by index, with the window at 0 and each parent before its children. A
 * bus that cannot be reached throws, while an element that fails to answer merely reads as empty.
 */
#include "tests/tela/LeitorTela.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace {

const QString Acessivel = QStringLiteral("org.a11y.atspi.Accessible");
constexpr int EsperaResposta = 10000; // ms; the program answers between its events
// The bit of an element's states by which janelaAtiva knows the active window.
constexpr quint64 Ativo = quint64(1) << 1;

// Blocks until the answer or the time limit. Errors do not throw: they come back as a message of
// another type, which primeiro turns into an empty value.
QDBusMessage chama(const QDBusConnection &barramento, const QString &servico, const QString &caminho,
                   const QString &interface, const QString &metodo, const QList<QVariant> &argumentos = {})
{
    QDBusMessage m = QDBusMessage::createMethodCall(servico, caminho, interface, metodo);
    m.setArguments(argumentos);
    return barramento.call(m, QDBus::Block, EsperaResposta);
}

// An error or an empty reply gives an invalid QVariant, which reads as an empty string and
// converts to no QDBusArgument. An element that vanished, or lacks an interface, thus needs no
// special case.
QVariant primeiro(const QDBusMessage &resposta)
{
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty())
        return {};
    return resposta.arguments().first();
}

QString enderecoAcessibilidade(const QString &enderecoSessao)
{
    // A connection for this one question, under a name of its own so that it does not mix with the
    // reader's.
    const QString nome = QStringLiteral("sessao-leitor");
    const QDBusConnection sessao = QDBusConnection::connectToBus(enderecoSessao, nome);
    const QDBusMessage resposta = chama(sessao, QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    QDBusConnection::disconnectFromBus(nome);
    const QString endereco = primeiro(resposta).toString();
    // Also empty when the session bus could not be reached or nobody answered; the reply's error
    // text then says why.
    if (endereco.isEmpty())
        throw std::runtime_error("no accessibility bus on the session bus: " + resposta.errorMessage().toStdString());
    return endereco;
}

} // namespace

// The name must be declared before the connection in the class, since members are initialised in
// that order and the connection uses it. The name is fixed, so keep one reader at a time in a
// process: a second would share the connection.
LeitorTela::LeitorTela(const QString &enderecoSessao)
    : m_nomeConexao(QStringLiteral("leitor-tela"))
    , m_barramento(QDBusConnection::connectToBus(enderecoAcessibilidade(enderecoSessao), m_nomeConexao))
{
    if (!m_barramento.isConnected())
        throw std::runtime_error("cannot connect to the accessibility bus");
}

LeitorTela::~LeitorTela()
{
    QDBusConnection::disconnectFromBus(m_nomeConexao);
}

QList<LeitorTela::Referencia> LeitorTela::referencias(const QDBusMessage &resposta)
{
    QList<Referencia> lista;
    const QVariant v = primeiro(resposta);
    // An error reply holds no array, so an element that has gone simply has no children.
    if (!v.canConvert<QDBusArgument>())
        return lista;
    const QDBusArgument arg = v.value<QDBusArgument>();
    // The begin and end calls must follow the reply's shape exactly: an array of structures, each
    // a service name and an object path.
    arg.beginArray();
    while (!arg.atEnd()) {
        Referencia f;
        QDBusObjectPath caminho;
        arg.beginStructure();
        arg >> f.servico >> caminho;
        arg.endStructure();
        f.caminho = caminho.path();
        lista.append(f);
    }
    arg.endArray();
    return lista;
}

QList<LeitorTela::Referencia> LeitorTela::filhos(const Referencia &r) const
{
    return referencias(chama(m_barramento, r.servico, r.caminho, Acessivel, QStringLiteral("GetChildren")));
}

// The questions about one element, asked at once: the program answers them in a row.
struct LeitorTela::Perguntas {
    // elemento waits for the first five; the answer about the children is awaited only for
    // elements that janelaAtiva keeps.
    QDBusPendingCall nome, papel, estados, area, texto, filhos;
};

LeitorTela::Perguntas LeitorTela::pergunta(const Referencia &r) const
{
    const auto pede = [&](const QString &interface, const QString &metodo, const QList<QVariant> &argumentos = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(r.servico, r.caminho, interface, metodo);
        m.setArguments(argumentos);
        return m_barramento.asyncCall(m, EsperaResposta);
    };
    // The order must be that of the struct's members, as they are filled by position. Each call
    // returns at once with its answer pending.
    return {
        pede(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {Acessivel, QStringLiteral("Name")}),
        pede(Acessivel, QStringLiteral("GetRoleName")),
        pede(Acessivel, QStringLiteral("GetState")),
        pede(QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"), {QVariant::fromValue(uint(0))}),
        pede(QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1}),
        pede(Acessivel, QStringLiteral("GetChildren"))};
}

LeitorTela::Elemento LeitorTela::elemento(Perguntas &p)
{
    // The text is asked of each element because its role is not known yet when the questions go
    // out; for those without text the answer is an error and is ignored.
    for (QDBusPendingCall *c : {&p.nome, &p.papel, &p.estados, &p.area, &p.texto})
        c->waitForFinished();
    Elemento e;
    // A property arrives wrapped in a D-Bus variant, which has to be opened before the string can
    // be read.
    e.nome = primeiro(p.nome.reply()).value<QDBusVariant>().variant().toString();
    e.papel = primeiro(p.papel.reply()).toString();
    const QVariant estados = primeiro(p.estados.reply());
    if (estados.canConvert<QDBusArgument>()) {
        const QDBusArgument arg = estados.value<QDBusArgument>();
        arg.beginArray();
        // The states come as 32-bit words, lowest first: bit 1 of the second word becomes bit 33.
        // The widening to 64 bits must precede the shift, which a 32-bit value could not take.
        for (int palavra = 0; !arg.atEnd(); ++palavra) {
            uint bits = 0;
            arg >> bits;
            e.estados |= quint64(bits) << (32 * palavra);
        }
        arg.endArray();
    }
    const QVariant area = primeiro(p.area.reply());
    // Without an answer the area stays empty, and an empty area is not clicked.
    if (area.canConvert<QDBusArgument>()) {
        int x = 0, y = 0, w = 0, h = 0;
        const QDBusArgument arg = area.value<QDBusArgument>();
        arg.beginStructure();
        arg >> x >> y >> w >> h;
        arg.endStructure();
        e.area = QRect(x, y, w, h);
    }
    if (e.papel == QLatin1String("text"))
        e.texto = primeiro(p.texto.reply()).toString();
    return e;
}

LeitorTela::Quadro LeitorTela::janelaAtiva() const
{
    const Referencia raiz{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    Referencia ativa;
    // Every window of every application is asked; if more than one says it is active, the last one
    // read is kept.
    for (const Referencia &aplicacao : filhos(raiz)) {
        const QList<Referencia> janelas = filhos(aplicacao);
        QList<Perguntas> perguntas;
        for (const Referencia &janela : janelas)
            perguntas.append(pergunta(janela));
        for (qsizetype i = 0; i < janelas.size(); ++i)
            if (elemento(perguntas[i]).estados & Ativo)
                ativa = janelas[i];
    }
    Quadro quadro;
    // The empty Quadro means that no window is active, which happens briefly between two windows;
    // callers must test vazio before janela.
    if (ativa.caminho.isEmpty())
        return quadro;

    // Level by level, every question of a level asked before the first answer is read.
    struct No {
        Elemento elemento;
        QList<int> filhos;
    };
    QList<No> nos;
    // The parent -1 marks the window itself.
    QList<std::pair<int, Referencia>> nivel{{-1, ativa}};
    // The program goes on running between the levels, so a snapshot may mix two moments; whoever
    // needs a settled screen has to look more than once.
    while (!nivel.isEmpty()) {
        QList<Perguntas> perguntas;
        for (const auto &[pai, r] : std::as_const(nivel))
            perguntas.append(pergunta(r));
        QList<std::pair<int, Referencia>> proximo;
        for (qsizetype i = 0; i < nivel.size(); ++i) {
            const int pai = nivel[i].first;
            // The window is kept even when it does not report itself visible, so that nos[0]
            // exists for the ordering below. A hidden element is dropped with all beneath it, as
            // its children are never queued.
            Elemento e = elemento(perguntas[i]);
            // Hidden pages and closed menus hold many controls nobody sees.
            if (pai >= 0 && !e.visivel())
                continue;
            // Parents are held as indexes because the list may move its items as it grows.
            nos.append({e, {}});
            const int indice = int(nos.size()) - 1;
            if (pai >= 0)
                nos[pai].filhos.append(indice);
            perguntas[i].filhos.waitForFinished();
            for (const Referencia &f : referencias(perguntas[i].filhos.reply()))
                proximo.append({indice, f});
        }
        nivel = proximo;
    }

    // In reading order, each element after its parent and before its next sibling.
    const std::function<void(int, int)> poe = [&](int no, int pai) {
        // The walk above found the elements by level: a window W with A and B, and a1 inside A, is
        // stored as W, A, B, a1. Here it becomes W, A, a1, B, the order by which callers take the
        // first match or count matches.
        Elemento e = nos[no].elemento;
        e.pai = pai;
        quadro.elementos.append(e);
        const int indice = int(quadro.elementos.size()) - 1;
        for (const int f : std::as_const(nos[no].filhos))
            poe(f, indice);
    };
    poe(0, -1);
    return quadro;
}

const LeitorTela::Elemento *LeitorTela::Quadro::focado() const
{
    // The page tab of a page control reports the focus too; the control inside wins.
    const Elemento *achado = nullptr;
    // A tab is taken only while nothing else is found, and any other focused element replaces it,
    // whichever comes first.
    for (const Elemento &e : elementos)
        if (e.focado() && (!achado || e.papel != QLatin1String("page tab")))
            achado = &e;
    return achado;
}

bool LeitorTela::Quadro::caixaMensagem() const
{
    // The test for emptiness comes first because janela needs an element to return.
    return !vazio() && janela().papel == QLatin1String("alert message");
}

// All the labels in reading order, joined by blanks, so a searched part may lie in any of them.
QString LeitorTela::Quadro::textoCaixa() const
{
    QStringList textos;
    for (const Elemento &e : elementos)
        if (e.papel == QLatin1String("label"))
            textos << e.nome;
    return textos.join(QLatin1Char(' '));
}

// Looks only above the element, never at its own name. The climb ends because each parent's index
// is lower than its child's, down to the window's -1.
bool LeitorTela::Quadro::dentroDe(int indice, const QString &nomeAncestral) const
{
    for (int i = elementos[indice].pai; i >= 0; i = elementos[i].pai)
        if (elementos[i].nome.trimmed() == nomeAncestral.trimmed())
            return true;
    return false;
}

QString LeitorTela::Quadro::descricao() const
{
    // Must come first: everything below reads the window.
    if (vazio())
        return QStringLiteral("no window of the program is active");
    QStringList linhas{QStringLiteral("active window: %1 \"%2\"").arg(janela().papel, janela().nome)};
    if (caixaMensagem())
        linhas << QStringLiteral("message: \"%1\"").arg(textoCaixa());
    if (const Elemento *f = focado())
        linhas << QStringLiteral("focus: %1 \"%2\" showing \"%3\"").arg(f->papel, f->nome, f->texto);
    else
        linhas << QStringLiteral("no control has the focus");
    return linhas.join(QLatin1Char('\n'));
}

QString LeitorTela::Quadro::listagem() const
{
    QString texto;
    for (const Elemento &e : elementos) {
        int nivel = 0;
        // The depth is the number of ancestors: 0 for the window, 1 for its children, each level
        // indented by two blanks.
        for (int i = e.pai; i >= 0; i = elementos[i].pai)
            ++nivel;
        // A focused button directly in the window reads: push button "OK" (10,20 80x25) focused,
        // after two blanks.
        texto += QStringLiteral("%1%2 \"%3\" (%4,%5 %6x%7)%8%9%10\n")
                     .arg(QString(2 * nivel, QLatin1Char(' ')), e.papel, e.nome)
                     .arg(e.area.x())
                     .arg(e.area.y())
                     .arg(e.area.width())
                     .arg(e.area.height())
                     .arg(e.focado() ? QStringLiteral(" focused") : QString(),
                          e.marcado() ? QStringLiteral(" checked") : QString(),
                          e.texto.isEmpty() ? QString() : QStringLiteral(" text \"%1\"").arg(e.texto));
    }
    return texto;
}
