#include "platform/GuardaInstancia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool daPessoa(const QString &pasta)
{
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        return false;
    const QFileInfo info(pasta);
    return info.isDir() && info.ownerId() == ::geteuid();
}

} // namespace

QString GuardaInstancia::pastaDoUsuario(const QStringList &candidatas)
{
    for (const QString &pasta : candidatas)
        if (daPessoa(pasta))
            return pasta;
    return QDir::homePath();
}

GuardaInstancia::GuardaInstancia(const QString &nome, const QString &pasta)
{
    const QString dir = !pasta.isEmpty()
                            ? pasta
                            : pastaDoUsuario({QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                                              QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)});
    QDir().mkpath(dir);
    m_caminho = QDir(dir).filePath(nome + QStringLiteral(".lock"));
}

GuardaInstancia::~GuardaInstancia()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

bool GuardaInstancia::adquire()
{
    if (m_fd >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(m_caminho).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true; // no lock file can be made: do not keep the user out
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}
