/*
 * Sets up and runs the built program for screen tests, in two stages. A private session bus is
 * started first; the program's folder is then filled and its environment prepared with that bus's
 * address, and nothing launches until inicia(). The bus object must therefore be built first and
 * outlive the running program. A failed copy, a bus without an address or a program that does not
 * start throws std::runtime_error.
 */
#include "tests/tela/ProgramaReal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <signal.h>
#include <unistd.h>

namespace {

// A hard link where the file system allows it: the program is large.
void poeArquivo(const QString &origem, const QString &destino)
{
    // Fails across file systems, for one, and the copy below then takes over. A linked file shares
    // its content with the original, so writing to it in place changes both.
    if (::link(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) == 0)
        return;
    // QFile::copy never overwrites, so the destination folder must not already hold the file.
    if (!QFile::copy(origem, destino))
        throw std::runtime_error(QStringLiteral("cannot copy %1 to %2").arg(origem, destino).toStdString());
}

} // namespace

SessaoDesktop::SessaoDesktop()
{
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments(
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // A process group of its own, so that the buses and services it starts end with it.
    m_daemon.setChildProcessModifier([] { ::setsid(); });
    m_daemon.start();
    // Output may arrive in pieces, so wait until a whole line is there; a wait of 10 s without
    // data, or the daemon's end, also leaves the loop.
    while (m_daemon.waitForReadyRead(10000) && !m_daemon.canReadLine()) {
    }
    m_endereco = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    if (m_endereco.isEmpty())
        throw std::runtime_error("dbus-daemon gave no session bus address: "
                                 + m_daemon.readAllStandardError().toStdString());
}

SessaoDesktop::~SessaoDesktop()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    // After setsid() the daemon's pid is also its group's id, and a negative pid signals the whole
    // group. It is read before the wait because QProcess reports 0 once the process has ended.
    const pid_t grupo = pid_t(m_daemon.processId());
    ::kill(-grupo, SIGTERM);
    if (!m_daemon.waitForFinished(5000)) {
        ::kill(-grupo, SIGKILL);
        m_daemon.waitForFinished(5000);
    }
}

ProgramaReal::ProgramaReal(const QString &pasta, const Drives &drives, const SessaoDesktop &sessao)
    : m_pasta(pasta)
    , m_registro(QDir(pasta).filePath(QStringLiteral("saida.txt")))
    , m_ambiente(QProcessEnvironment::systemEnvironment())
{
    const QDir dir(pasta);
    QDir().mkpath(pasta);
    poeArquivo(QStringLiteral(BRIVON_PROGRAMA), dir.filePath(QFileInfo(QStringLiteral(BRIVON_PROGRAMA)).fileName()));
    poeArquivo(QStringLiteral(BRIVON_TABELAS_GERADAS), dir.filePath(QStringLiteral("tabelas.db")));
    poeArquivo(QStringLiteral(BRIVON_AJUDA), dir.filePath(QStringLiteral("Ajuda.html")));
    // The single-copy guard lives in the runtime folder: one of its own.
    const QString execucao = dir.filePath(QStringLiteral("run"));
    QDir().mkpath(execucao);
    QFile::setPermissions(execucao, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessao.endereco());
    m_ambiente.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // An inherited address would take the program past the private session bus to another
    // accessibility bus.
    m_ambiente.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    m_ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao);
    m_ambiente.insert(QStringLiteral("BRIVON_DRIVE_A"), drives.a);
    m_ambiente.insert(QStringLiteral("BRIVON_DRIVE_B"), drives.b);
    m_ambiente.insert(QStringLiteral("BRIVON_DRIVE_CAPACITY"), QStringLiteral("1457664"));
}

ProgramaReal::~ProgramaReal()
{
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

void ProgramaReal::inicia()
{
    m_processo.setProgram(QDir(m_pasta).filePath(QFileInfo(QStringLiteral(BRIVON_PROGRAMA)).fileName()));
    m_processo.setWorkingDirectory(m_pasta);
    m_processo.setProcessEnvironment(m_ambiente);
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.setStandardOutputFile(m_registro);
    m_processo.start();
    if (!m_processo.waitForStarted(10000))
        throw std::runtime_error("the program did not start: " + m_processo.errorString().toStdString());
}

bool ProgramaReal::terminou(int milissegundos)
{
    // A crash gives false, as does a timeout; the exit code is not looked at.
    return m_processo.waitForFinished(milissegundos) && m_processo.exitStatus() == QProcess::NormalExit;
}

QString ProgramaReal::pastaDados() const
{
    return QDir(m_pasta).filePath(QStringLiteral("DADOS"));
}
