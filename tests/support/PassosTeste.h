#pragma once

#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <functional>

// Steps of a scripted user inside a modal run: each acts once the event loop
// turns, after the code that opened the screen has gone on waiting.
inline void depois(QObject *alvo, std::function<void()> acao)
{
    QMetaObject::invokeMethod(alvo, std::move(acao), Qt::QueuedConnection);
}

// Acts once the screen is up: a reading that runs pending events may show it later.
inline void quando(QObject *alvo, std::function<QWidget *()> tela, std::function<void()> acao)
{
    depois(alvo, [alvo, tela, acao] {
        QWidget *w = tela();
        if (w && w->isVisible())
            acao();
        else
            quando(alvo, tela, acao);
    });
}
