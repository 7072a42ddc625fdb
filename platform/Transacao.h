#pragma once

#include <QString>

// A transaction on a connection of the table engine: commit() makes its work
// stick; leaving the scope without it rolls everything back. Guards nest (the
// inner ones are savepoints), so a routine can guard its work inside a larger one.
class Transacao {
public:
    explicit Transacao(QString conexao = QStringLiteral("Orvi2003"));
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    void commit();

private:
    void executa(const QString &sql);

    QString m_conexao;
    QString m_ponto;
    bool m_ativa = true;
};
