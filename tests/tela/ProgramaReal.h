#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// A desktop session bus of the test's own (dbus-daemon), on which the desktop's
// accessibility bus starts when the program asks for it. It and everything it
// started end with the object.
class SessaoDesktop {
public:
    SessaoDesktop();
    ~SessaoDesktop();
    SessaoDesktop(const SessaoDesktop &) = delete;
    SessaoDesktop &operator=(const SessaoDesktop &) = delete;

    QString endereco() const { return m_endereco; }

private:
    QProcess m_daemon;
    QString m_endereco;
};

// The built program installed as a user has it: a copy in a folder of its own, where it
// lays out its data folder DADOS at its first start. Runs at the test's display, with the
// drives pointed at the given folders, on the given session bus with accessibility on.
class ProgramaReal {
public:
    struct Drives {
        QString a;
        QString b;
    };

    ProgramaReal(const QString &pasta, const Drives &drives, const SessaoDesktop &sessao);
    ~ProgramaReal(); // ends the program when it still runs
    ProgramaReal(const ProgramaReal &) = delete;
    ProgramaReal &operator=(const ProgramaReal &) = delete;

    void inicia();
    // True when the program ended by itself within the time.
    bool terminou(int milissegundos);
    QString pastaDados() const;
    QString registro() const { return m_registro; } // the program's own output

private:
    QString m_pasta;
    QString m_registro;
    QProcessEnvironment m_ambiente;
    QProcess m_processo;
};
