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

    // False when another copy holds the lock.
    bool adquire();
    const QString &caminho() const { return m_caminho; }

    // The first of the folders that exists (or can be made) and belongs to the user; else home.
    static QString pastaDoUsuario(const QStringList &candidatas);

private:
    QString m_caminho;
    int m_fd = -1;
};
