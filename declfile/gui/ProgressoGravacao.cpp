#include "declfile/gui/ProgressoGravacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>

#include <memory>

ProgressoCritica ProgressoBarraCritica(QProgressBar &barra)
{
    ProgressoCritica progresso;
    progresso.posiciona = [&barra](int posicao) { barra.setValue(posicao); };
    progresso.processaMensagens = [] { QCoreApplication::processEvents(); };
    return progresso;
}

AcompanhamentoGravacao AcompanhamentoBarraGravacao(QProgressBar &barra)
{
    struct Contagem {
        qint64 registros = 0;
        qint64 maximo = 1;
        QElapsedTimer relogio;
    };
    auto c = std::make_shared<Contagem>();
    c->relogio.start();
    AcompanhamentoGravacao a;
    a.inicia = [&barra, c](int maximo) {
        c->registros = 0;
        c->maximo = qMax(1, maximo);
        barra.setRange(0, 100);
        barra.setValue(0);
    };
    a.avanca = [&barra, c] {
        const int posicao = int(++c->registros * 100 / c->maximo);
        if (posicao != barra.value())
            barra.setValue(posicao);
    };
    a.processaEventos = [c] {
        if (c->relogio.elapsed() < 40)
            return;
        c->relogio.restart();
        QCoreApplication::processEvents();
    };
    return a;
}
