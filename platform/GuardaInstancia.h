#pragma once

#include <QString>
#include <QStringList>

// Lets one copy of the program run at a time: a lock on a file that the system
// releases when the process ends, so a crashed copy never blocks the next start.
class GuardaInstancia {
public:
    // The lock file lives in `pasta` when given, else in a folder of the user's own
    // (the runtime folder, else the cache folder, else home), never in a folder that
    // other users share, where one of them could hold the name and keep us out.
    explicit GuardaInstancia(const QString &nome, const QString &pasta = {});
    ~GuardaInstancia();
    GuardaInstancia(const GuardaInstancia &) = delete;
    GuardaInstancia &operator=(const GuardaInstancia &) = delete;

    // True when this copy holds the lock, or when no lock can be placed at all (no lock
    // file can be made, or the file system places no locks). False when another copy
    // holds it, or when the lock file exists but cannot be opened or looked at
    // (erroSistema() tells why): another user's copy made it, and it counts as held.
    bool adquire();
    const QString &caminho() const { return m_caminho; }
    // Why the lock file could not be opened; 0 when it could.
    int erroSistema() const { return m_erro; }

    // The first of the folders that exists (or can be made) and belongs to the user; else home.
    static QString pastaDoUsuario(const QStringList &candidatas);

private:
    QString m_caminho;
    int m_fd = -1;
    int m_erro = 0;
};
