#pragma once

#include <QList>
#include <QString>

// System calls of the program's own code that fail, or kill the process, on purpose: a
// test sees what a failure at each step of a file's life (write, sync, close, rename,
// remove) leaves behind. A test program that links `test_falhas` has those calls of
// the code it links routed here (the linker's --wrap); Qt's own calls go straight to
// the system. Only calls on paths inside one folder count.
namespace FalhasSistema {

enum class Chamada { Escrita, Sincronizacao, Fechamento, Renomeacao, Remocao };

struct Passo {
    Chamada chamada;
    // The file (for a rename, the new name) or folder the call concerns.
    QString caminho;
};

// While alive, counts the calls on paths inside `pasta` (the folder itself included)
// and makes the one numbered `indice` (from 0) fail with `erro`, or with `erro` 0 kills
// the process there. One at a time.
class Falha {
public:
    // Only counts.
    explicit Falha(const QString &pasta);
    Falha(const QString &pasta, qsizetype indice, int erro);
    ~Falha();
    Falha(const Falha &) = delete;
    Falha &operator=(const Falha &) = delete;

    // The calls met so far, the failed one included.
    const QList<Passo> &passos() const { return m_passos; }
    // Whether the failure happened.
    bool aconteceu() const { return m_passos.size() > m_indice; }

    // Called for every wrapped call: the error number it is to fail with, 0 to go on.
    int decide(Chamada chamada, const QString &caminho);

private:
    QString m_pasta;
    qsizetype m_indice;
    int m_erro;
    QList<Passo> m_passos;
};

// While alive, the locks (flock) on files inside `pasta` fail with `erro`; with
// ComoEmRede only an exclusive lock through a descriptor not open for writing fails, with
// EBADF, as on a network file system, where flock becomes a byte-range lock. Locks are
// not counted among the steps of a Falha. One at a time.
class Travas {
public:
    static constexpr int ComoEmRede = -1;
    Travas(const QString &pasta, int erro);
    ~Travas();
    Travas(const Travas &) = delete;
    Travas &operator=(const Travas &) = delete;

    // Called for every lock: the error number it is to fail with, 0 to go on.
    int decide(const QString &caminho, int fd, int operacao) const;

private:
    QString m_pasta;
    int m_erro;
};

QString nome(Chamada chamada);
// The number of the first or the last call of that kind among the steps; -1 when there
// is none. And how many there are.
qsizetype primeiro(const QList<Passo> &passos, Chamada chamada);
qsizetype ultimo(const QList<Passo> &passos, Chamada chamada);
qsizetype quantos(const QList<Passo> &passos, Chamada chamada);

} // namespace FalhasSistema
