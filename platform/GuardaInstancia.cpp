#include "platform/GuardaInstancia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    // A lock needs no write access: every user who may use the folder can open the file
    // to read, whoever made it.
    const int fd = ::open(QFile::encodeName(m_caminho).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A lock file that exists but may not be opened is another user's copy's; where
        // none can be made (a folder that only allows reading), no copy holds one.
        const int erro = errno;
        if (!QFileInfo::exists(m_caminho))
            return true;
        m_erro = erro;
        return false;
    }
    m_erro = 0;
    struct stat estado { };
    if (::fstat(fd, &estado) == 0 && estado.st_uid == ::geteuid() && (estado.st_mode & 0444) != 0444)
        ::fchmod(fd, (estado.st_mode & 07777) | 0444);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}
