#pragma once

#include "platform/Dialogos.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

// The user of a test: answers every dialog from a script and records what was shown
// (each box whole: its buttons and the default among them, Dialogos::botaoPadrao).
// Installed for its lifetime. A box with only OK is answered OK when the script has
// nothing for it; any other dialog without a scripted answer fails the test and gets what
// changes nothing (Esc on a box, no file, the print dialog refused), so that the program
// goes on to its end. One failure a dialog: a program that asks again whatever the answer
// gets the same answer, and is stopped after LimiteSemRoteiro rounds, as is one that
// shows the same unscripted message without end.
class DialogosRoteiro : public Dialogos::Apresentador {
public:
    DialogosRoteiro();
    ~DialogosRoteiro() override;

    void responde(Dialogos::Resposta resposta);
    // The user first does something (puts another diskette in), then answers.
    void responde(Dialogos::Resposta resposta, std::function<void()> antes);
    // Enter on the next box: its default button; Esc: the answer that changes nothing.
    void enter();
    void esc();
    void escolhe(const QString &arquivo) { m_arquivos.enqueue(arquivo); }
    void imprime(bool aceita) { m_impressoes.enqueue({aceita, {}}); }
    // The print dialog accepted with printing into a PDF file.
    void imprimeEm(const QString &arquivo) { m_impressoes.enqueue({true, arquivo}); }

    static constexpr int LimiteSemRoteiro = 1000;

    const QList<Dialogos::Caixa> &mostradas() const { return m_mostradas; }
    // The file dialogs opened, as they were asked for.
    const QList<Dialogos::EscolhaArquivo> &escolhas() const { return m_escolhas; }
    QStringList textos() const;
    int bipes() const { return m_bipes; }
    void limpa() { m_mostradas.clear(); }

    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override;
    QString escolheArquivo(const Dialogos::EscolhaArquivo &escolha) override;
    bool configuraImpressao(QPrinter &impressora) override;
    void bipe() override { ++m_bipes; }

private:
    // One failure a dialog (its description and what else tells it from another).
    void semRoteiro(const QString &descricao, const QString &distingue = {});
    // How often the dialog was met so far, this time included; the test ends at the limit.
    int repete(const QString &descricao, const QString &distingue);

    Dialogos::Apresentador *m_anterior;
    QQueue<std::function<Dialogos::Resposta(const Dialogos::Caixa &)>> m_respostas;
    QQueue<QString> m_arquivos;
    struct Impressao {
        bool aceita;
        QString arquivo;
    };
    QQueue<Impressao> m_impressoes;
    QList<Dialogos::Caixa> m_mostradas;
    QList<Dialogos::EscolhaArquivo> m_escolhas;
    int m_bipes = 0;
    // How often each unscripted dialog was met.
    QHash<QString, int> m_semRoteiro;
};
