/*
 * Creates folders and files that only their owner can use, and closes existing ones to everybody
 * else. The mode is given at creation, so there is no moment of wider access, and set again
 * afterwards because the umask may have removed owner bits.
 */
#include "platform/ArquivoPrivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArquivoPrivado {

bool criaPasta(const QString &pasta)
{
    const QFileInfo info(pasta);
    // An existing folder is accepted without touching its mode.
    if (info.exists())
        return info.isDir();
    const QString acima = info.absolutePath();
    if (!QFileInfo(acima).isDir() && !QDir().mkpath(acima))
        return false;
    const QByteArray caminho = QFile::encodeName(info.absoluteFilePath());
    // The umask can only take bits away; chmod makes the mode exact.
    if (::mkdir(caminho.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    ::chmod(caminho.constData(), S_IRWXU);
    return QFileInfo(pasta).isDir();
}

bool criaArquivo(const QString &arquivo)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    // O_EXCL makes open fail on an existing file, whose content and mode stay untouched; that
    // counts as success.
    if (fd < 0)
        return errno == EEXIST;
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return true;
}

bool abreGravacao(QFile &arquivo, QIODevice::OpenMode modo)
{
    // Must be asked before open, which creates the file.
    const bool novo = !arquivo.exists();
    if (!arquivo.open(modo | QIODevice::WriteOnly, Permissoes))
        return false;
    if (novo)
        arquivo.setPermissions(Permissoes);
    return true;
}

void fechaAOutros(const QString &caminho)
{
    // A link is not followed: what it points to is not the program's.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // Checking and changing through the descriptor keeps both on the same file; 0755 becomes 0700,
    // 0644 becomes 0600.
    struct stat estado { };
    if (::fstat(fd, &estado) == 0 && (estado.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::fchmod(fd, estado.st_mode & 07777 & ~mode_t(S_IRWXG | S_IRWXO));
    ::close(fd);
}

} // namespace ArquivoPrivado
