#include "tests/support/TeclasAcesso.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>

namespace TeclasAcesso {

namespace {

// The key of a text's '&' letter; empty when it has none.
QString tecla(const QString &texto)
{
    return QKeySequence::mnemonic(texto).toString();
}

QString descreve(const QWidget *w, const QString &texto)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), texto);
}

// Shown while `pagina` is its stack's current page (the window as it stands when none is
// given): no widget between it and the window hidden but that page, nor another page of
// that stack.
bool mostrado(const QWidget *w, const QWidget &janela, const QWidget *pagina)
{
    const QWidget *pilha = pagina ? pagina->parentWidget() : nullptr;
    for (const QWidget *p = w; p && p != &janela; p = p->parentWidget()) {
        if (p == pagina)
            continue;
        if (p->isHidden() || (pilha && p->parentWidget() == pilha))
            return false;
    }
    return true;
}

using Teclas = QMap<QString, QStringList>; // key -> the controls that carry it

void anota(Teclas &teclas, const QWidget *w, const QString &texto)
{
    if (const QString t = tecla(texto); !t.isEmpty())
        teclas[t] << descreve(w, texto);
}

Teclas teclasCom(const QWidget &janela, const QWidget *pagina)
{
    Teclas teclas;
    const auto mostra = [&](const QWidget *w) { return mostrado(w, janela, pagina); };
    for (const QAbstractButton *b : janela.findChildren<QAbstractButton *>())
        if (mostra(b))
            anota(teclas, b, b->text());
    for (const QGroupBox *g : janela.findChildren<QGroupBox *>())
        if (mostra(g))
            anota(teclas, g, g->title());
    for (const QLabel *l : janela.findChildren<QLabel *>())
        if (l->buddy() && mostra(l))
            anota(teclas, l, l->text());
    for (const QTabBar *b : janela.findChildren<QTabBar *>())
        if (mostra(b))
            for (int i = 0; i < b->count(); ++i)
                anota(teclas, b, b->tabText(i));
    for (const QMenuBar *m : janela.findChildren<QMenuBar *>())
        if (mostra(m))
            for (const QAction *a : m->actions())
                if (a->isVisible())
                    anota(teclas, m, a->text());
    return teclas;
}

} // namespace

QStringList repetidas(const QWidget &janela)
{
    // The window as it stands, then each page of each stack in its turn.
    QList<const QWidget *> paginas{nullptr};
    for (const QStackedWidget *s : janela.findChildren<QStackedWidget *>())
        for (int i = 0; i < s->count(); ++i)
            paginas << s->widget(i);
    QStringList achadas;
    for (const QWidget *pagina : std::as_const(paginas)) {
        const Teclas teclas = teclasCom(janela, pagina);
        for (auto it = teclas.cbegin(); it != teclas.cend(); ++it)
            if (it.value().size() > 1)
                achadas << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    }
    achadas.removeDuplicates();
    return achadas;
}

} // namespace TeclasAcesso
