#include "platform/ArquivoProvisorio.h"

#include "platform/FalhaGravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaximoLigacoes = 40;
constexpr int TamanhoSufixo = 6;
// A diskette's volume in about two dozen system calls, not one per record.
constexpr qsizetype CapacidadeBuffer = 64 * 1024;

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
    if (m_direto)
        return abreDireto(destino);
    // A file that replaces another is born the owner's only and then takes the other's
    // mode; a new one is born with the mode the system gives new files.
    const bool privado = m_modo == Modo::Privado;
    const mode_t criacao = existe || privado ? S_IRUSR | S_IWUSR : 0666;
    const QFileInfo info(m_destino);
    for (int tentativa = 0; m_fd < 0; ++tentativa) {
        m_provisorio = info.dir().filePath(nomeProvisorio(info.fileName()));
        m_fd = ::open(QFile::encodeName(m_provisorio).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, criacao);
        if (m_fd < 0 && (errno != EEXIST || tentativa == 100)) {
            m_provisorio.clear();
            return falha(errno);
        }
    }
    if (existe && !privado && ::fchmod(m_fd, existente.st_mode & 07777) != 0) {
        const int erro = errno;
        fechaDescritor();
        return falha(erro);
    }
    m_posicaoDisco = 0;
    m_buffer.reserve(CapacidadeBuffer);
    return QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

bool ArquivoProvisorio::abreDireto(const QByteArray &destino)
{
    // Without waiting: a pipe that nobody reads would hold the program for good.
    m_fd = ::open(destino.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return falha(errno);
    const int estado = ::fcntl(m_fd, F_GETFL);
    if (estado < 0 || ::fcntl(m_fd, F_SETFL, estado & ~O_NONBLOCK) != 0) {
        const int erro = errno;
        fechaDescritor();
        return falha(erro);
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ArquivoProvisorio::writeData(const char *dados, qint64 tamanho)
{
    if (m_fd < 0 || m_erro) {
        falha(m_erro ? m_erro : EBADF);
        return -1;
    }
    if (m_buffer.size() + tamanho > CapacidadeBuffer && !descarrega())
        return -1;
    if (tamanho >= CapacidadeBuffer)
        return gravaNoDisco(dados, tamanho) ? tamanho : -1;
    m_buffer.append(dados, tamanho);
    return tamanho;
}

bool ArquivoProvisorio::descarrega()
{
    if (m_fd < 0 || m_erro)
        return falha(m_erro ? m_erro : EBADF);
    const bool gravado = m_buffer.isEmpty() || gravaNoDisco(m_buffer.constData(), m_buffer.size());
    m_buffer.resize(0);
    return gravado;
}

bool ArquivoProvisorio::gravaNoDisco(const char *dados, qint64 tamanho)
{
    for (qint64 escritos = 0; escritos < tamanho;) {
        const ssize_t n = ::write(m_fd, dados + escritos, size_t(tamanho - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return falha(n < 0 ? errno : ENOSPC);
        escritos += n;
    }
    m_posicaoDisco += tamanho;
    return true;
}

qint64 ArquivoProvisorio::readData(char *dados, qint64 maximo)
{
    if (m_fd < 0 || m_direto || !descarrega())
        return -1;
    for (;;) {
        const ssize_t n = ::read(m_fd, dados, size_t(maximo));
        if (n >= 0)
            m_posicaoDisco += n;
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

qint64 ArquivoProvisorio::size() const
{
    struct stat estado { };
    if (m_fd < 0 || m_direto || ::fstat(m_fd, &estado) != 0)
        return 0;
    return std::max<qint64>(estado.st_size, m_posicaoDisco + m_buffer.size());
}

bool ArquivoProvisorio::seek(qint64 posicao)
{
    if (m_fd < 0 || m_direto || !descarrega() || ::lseek(m_fd, off_t(posicao), SEEK_SET) < 0)
        return false;
    m_posicaoDisco = posicao;
    return QIODevice::seek(posicao);
}

bool ArquivoProvisorio::conclui()
{
    const auto desiste = [this](int erro) {
        close();
        return falha(erro);
    };
    if (!descarrega())
        return desiste(m_erro);
    // A device may take no sync; a file must be on the disk before it takes the name.
    if (::fsync(m_fd) != 0 && !m_direto)
        return desiste(errno);
    // Some file systems tell of a full disk only when the file closes.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return desiste(errno);
    if (!m_direto) {
        if (::rename(QFile::encodeName(m_provisorio).constData(), QFile::encodeName(m_destino).constData()) != 0)
            return desiste(errno);
        m_provisorio.clear();
        m_nomeado = true;
    }
    QIODevice::close();
    return m_direto || sincronizaPasta();
}

bool ArquivoProvisorio::sincronizaPasta()
{
    // A folder that cannot be opened or synced (some file systems of sticks and network
    // shares) keeps the rename as the system keeps it; a sync that fails is a failure.
    const QByteArray pasta = QFile::encodeName(QFileInfo(m_destino).absolutePath());
    const int fd = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool sincronizada = ::fsync(fd) == 0 || errno == EINVAL || errno == EOPNOTSUPP;
    const int erro = errno;
    ::close(fd);
    return sincronizada || falha(erro);
}

void ArquivoProvisorio::fechaDescritor()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.resize(0);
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
