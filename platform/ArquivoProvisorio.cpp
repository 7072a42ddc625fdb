#include "platform/ArquivoProvisorio.h"

#include "platform/FalhaGravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaximoLigacoes = 40;
constexpr int TamanhoSufixo = 6;

// ".Orvi2003.k3Jq9a": hidden, so that no listing offers it as the file itself.
QString nomeProvisorio(const QString &nome)
{
    static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString sufixo;
    for (int i = 0; i < TamanhoSufixo; ++i)
        sufixo += QLatin1Char(letras[QRandomGenerator::system()->bounded(int(sizeof letras) - 1)]);
    return QLatin1Char('.') + nome + QLatin1Char('.') + sufixo;
}

// The path the name of `caminho` stands for: each symbolic link followed to where it points.
QString semLigacoes(const QString &caminho, bool &laco)
{
    QString alvo = QFileInfo(caminho).absoluteFilePath();
    for (int i = 0; QFileInfo(alvo).isSymLink(); ++i) {
        if (i == MaximoLigacoes) {
            laco = true;
            break;
        }
        alvo = QFileInfo(alvo).symLinkTarget();
    }
    return alvo;
}

} // namespace

ArquivoProvisorio::ArquivoProvisorio(const QString &destino, Modo modo)
    : m_modo(modo)
{
    bool laco = false;
    m_destino = semLigacoes(destino, laco);
    if (laco)
        m_erro = ELOOP;
}

ArquivoProvisorio::~ArquivoProvisorio()
{
    ArquivoProvisorio::close();
}

bool ArquivoProvisorio::falha(int erro)
{
    if (m_erro == 0)
        m_erro = erro;
    setErrorString(QString::fromLocal8Bit(std::strerror(erro)));
    return false;
}

bool ArquivoProvisorio::abre()
{
    if (isOpen() || m_erro)
        return falha(m_erro ? m_erro : EBUSY);
    const QByteArray destino = QFile::encodeName(m_destino);
    struct stat existente { };
    const bool existe = ::stat(destino.constData(), &existente) == 0;
    if (existe && S_ISDIR(existente.st_mode))
        return falha(EISDIR);
    m_direto = existe && !S_ISREG(existente.st_mode);
    if (m_direto) {
        m_fd = ::open(destino.constData(), O_WRONLY | O_CLOEXEC);
        if (m_fd < 0)
            return falha(errno);
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // A file that replaces another is born the owner's only and then takes the other's
    // mode; a new one is born with the mode the system gives new files.
    const mode_t criacao = existe || m_modo == Modo::Privado ? S_IRUSR | S_IWUSR : 0666;
    const QFileInfo info(m_destino);
    for (int tentativa = 0; m_fd < 0; ++tentativa) {
        m_provisorio = info.dir().filePath(nomeProvisorio(info.fileName()));
        m_fd = ::open(QFile::encodeName(m_provisorio).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, criacao);
        if (m_fd < 0 && (errno != EEXIST || tentativa == 100)) {
            m_provisorio.clear();
            return falha(errno);
        }
    }
    if (existe || m_modo == Modo::Privado) {
        const mode_t modo = existe ? existente.st_mode & 07777 : S_IRUSR | S_IWUSR;
        if (::fchmod(m_fd, modo) != 0) {
            const int erro = errno;
            fechaDescritor();
            return falha(erro);
        }
    }
    return QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

qint64 ArquivoProvisorio::writeData(const char *dados, qint64 tamanho)
{
    if (m_fd < 0 || m_erro) {
        falha(m_erro ? m_erro : EBADF);
        return -1;
    }
    qint64 escritos = 0;
    while (escritos < tamanho) {
        const ssize_t n = ::write(m_fd, dados + escritos, size_t(tamanho - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            falha(n < 0 ? errno : ENOSPC);
            return -1;
        }
        escritos += n;
    }
    return escritos;
}

qint64 ArquivoProvisorio::readData(char *dados, qint64 maximo)
{
    if (m_fd < 0 || m_direto)
        return -1;
    for (;;) {
        const ssize_t n = ::read(m_fd, dados, size_t(maximo));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

qint64 ArquivoProvisorio::size() const
{
    struct stat estado { };
    return m_fd >= 0 && !m_direto && ::fstat(m_fd, &estado) == 0 ? qint64(estado.st_size) : 0;
}

bool ArquivoProvisorio::seek(qint64 posicao)
{
    if (m_fd < 0 || m_direto || ::lseek(m_fd, off_t(posicao), SEEK_SET) < 0)
        return false;
    return QIODevice::seek(posicao);
}

bool ArquivoProvisorio::conclui()
{
    if (m_fd < 0 || m_erro) {
        close();
        return falha(m_erro ? m_erro : EBADF);
    }
    // A device may take no sync; a file must be on the disk before it takes the name.
    if (::fsync(m_fd) != 0 && !m_direto) {
        const int erro = errno;
        close();
        return falha(erro);
    }
    // Some file systems tell of a full disk only when the file closes.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int erro = errno;
        close();
        return falha(erro);
    }
    if (!m_direto
        && ::rename(QFile::encodeName(m_provisorio).constData(), QFile::encodeName(m_destino).constData()) != 0) {
        const int erro = errno;
        close();
        return falha(erro);
    }
    m_provisorio.clear();
    QIODevice::close();
    return true;
}

void ArquivoProvisorio::fechaDescritor()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_provisorio.isEmpty())
        QFile::remove(m_provisorio);
    m_provisorio.clear();
}

void ArquivoProvisorio::close()
{
    fechaDescritor();
    if (isOpen())
        QIODevice::close();
}

QString ArquivoProvisorio::causa() const
{
    return m_erro ? CausaFalhaGravacao(m_erro, QFileInfo(m_destino).absolutePath()) : QString();
}

void ArquivoProvisorio::removeSobras(const QString &destino)
{
    bool laco = false;
    const QFileInfo info(semLigacoes(destino, laco));
    const QRegularExpression provisorio(
        QStringLiteral("^\\.%1\\.[A-Za-z0-9]{%2}$").arg(QRegularExpression::escape(info.fileName())).arg(TamanhoSufixo),
        QRegularExpression::CaseInsensitiveOption);
    const QDir pasta = info.dir();
    for (const QFileInfo &sobra : pasta.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!sobra.isSymLink() && provisorio.match(sobra.fileName()).hasMatch())
            QFile::remove(sobra.absoluteFilePath());
}
