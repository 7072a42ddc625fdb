#pragma once

#include <QString>

// Lets one copy of the program run at a time: a lock on a file that the system
// releases when the process ends, so a crashed copy never blocks the next start.
class GuardaInstancia {
public:
    // The lock file lives in the user's runtime folder unless `pasta` is given.
    explicit GuardaInstancia(const QString &nome, const QString &pasta = {});
    ~GuardaInstancia();
    GuardaInstancia(const GuardaInstancia &) = delete;
    GuardaInstancia &operator=(const GuardaInstancia &) = delete;

    // False when another copy holds the lock.
    bool adquire();

private:
    QString m_caminho;
    int m_fd = -1;
};
