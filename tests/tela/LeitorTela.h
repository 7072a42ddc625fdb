#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QRect>
#include <QString>

// What a user sees of the program's active window, read through the desktop's
// accessibility bus (AT-SPI), the way a screen reader reads it: each control's
// kind, caption, place on the screen, text and state. Nothing is changed through it.
class LeitorTela {
public:
    struct Elemento {
        QString papel; // "push button", "text", "label", "alert message", ...
        QString nome;
        QRect area;    // in screen coordinates
        QString texto; // the text of an edit
        quint64 estados = 0;
        int pai = -1; // index in the snapshot; the window has none

        bool focado() const { return estados & (quint64(1) << 12); }
        bool marcado() const { return estados & (quint64(1) << 4); }
        bool selecionado() const { return estados & (quint64(1) << 23); }
        bool habilitado() const { return estados & (quint64(1) << 8); }
        bool visivel() const { return (estados & (quint64(1) << 25)) && !area.isEmpty(); }
    };

    // The active window and everything shown in it; empty when no window of the
    // program is active. The window is the first element.
    struct Quadro {
        QList<Elemento> elementos;

        bool vazio() const { return elementos.isEmpty(); }
        const Elemento &janela() const { return elementos.first(); }
        const Elemento *focado() const;
        bool caixaMensagem() const;
        QString textoCaixa() const; // the labels of a message box, joined
        bool dentroDe(int indice, const QString &nomeAncestral) const;
        QString descricao() const; // for failure messages
        QString listagem() const;  // every element, indented under its parent
    };

    // The accessibility bus is found through the session bus the program runs on.
    explicit LeitorTela(const QString &enderecoSessao);
    ~LeitorTela();

    Quadro janelaAtiva() const;

private:
    struct Referencia {
        QString servico;
        QString caminho;
    };
    struct Perguntas;
    static QList<Referencia> referencias(const QDBusMessage &resposta);
    QList<Referencia> filhos(const Referencia &r) const;
    Perguntas pergunta(const Referencia &r) const;
    static Elemento elemento(Perguntas &p);

    QString m_nomeConexao;
    QDBusConnection m_barramento;
};
