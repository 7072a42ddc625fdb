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

// Opens the lock file for writing where the user may, since a network file system
// places an exclusive lock only through a descriptor open for writing; another user's
// lock file is opened to read.
int abreTrava(const QByteArray &caminho)
{
    const int fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS))
        return fd;
    return ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
}

// Takes the lock without waiting. Where an exclusive lock needs write access the user
// lacks, a shared one still finds out whether a running copy holds the file, and keeps
// the owner's copy out while this one runs.
int trava(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return 0;
    if (errno == EBADF && ::flock(fd, LOCK_SH | LOCK_NB) == 0)
        return 0;
    return errno;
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
    const QByteArray caminho = QFile::encodeName(m_caminho);
    const int fd = abreTrava(caminho);
    if (fd < 0) {
        // Where no lock file exists nor can be made (a folder that only allows reading),
        // no copy holds one; one that exists, or may not even be looked at (another
        // user's private folder), is another user's copy's.
        const int erro = errno;
        struct stat estado { };
        if (::stat(caminho.constData(), &estado) != 0 && errno == ENOENT)
            return true;
        m_erro = erro;
        return false;
    }
    m_erro = 0;
    struct stat estado { };
    if (::fstat(fd, &estado) == 0 && estado.st_uid == ::geteuid() && (estado.st_mode & 0444) != 0444)
        ::fchmod(fd, (estado.st_mode & 07777) | 0444);
    const int erro = trava(fd);
    if (erro == 0) {
        m_fd = fd;
        return true;
    }
    ::close(fd);
    // Only a lock that another copy holds keeps the user out; a file system that places
    // no lock at all keeps nobody out.
    return erro != EWOULDBLOCK;
}
