#include "platform/ArquivoProvisorio.h"

#include "platform/FalhaGravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaximoLigacoes = 40;
constexpr int TamanhoSufixo = 6;
// A diskette's volume in about two dozen system calls, not one per record.
constexpr qsizetype CapacidadeBuffer = 64 * 1024;

// ".Orvi2003.brivon-k3Jq9a": hidden, so that no listing offers it as the file itself, and
// marked as ours, so that a tidy-up never takes a file of the user's for one.
const QString MarcaProvisorio = QStringLiteral(".brivon-");

QString nomeProvisorio(const QString &nome)
{
    static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString sufixo;
    for (int i = 0; i < TamanhoSufixo; ++i)
        sufixo += QLatin1Char(letras[QRandomGenerator::system()->bounded(int(sizeof letras) - 1)]);
    return QLatin1Char('.') + nome + MarcaProvisorio + sufixo;
}

// Closes its descriptor when it goes.
struct Descritor {
    int fd;
    ~Descritor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// A writer holds an exclusive lock on its provisional file until it takes its name, so
// that another writer's tidy-up leaves it alone. A file system that places no locks
// leaves it unheld: false only when someone else holds the file (a tidy-up about to
// remove it).
bool seguraProvisorio(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// A tidy-up may have removed the file between its creation and its lock.
bool aindaNaPasta(const QByteArray &caminho)
{
    struct stat estado { };
    return ::lstat(caminho.constData(), &estado) == 0 || errno != ENOENT;
}

// A leftover of a writer that is gone: nobody holds its lock. It is removed while this
// holds one, so that no writer takes it up meanwhile; where no lock can be placed, no
// one can tell, and it stays.
void removeSeAbandonado(const QByteArray &caminho)
{
    const int fd = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat estado { };
    if (::fstat(fd, &estado) == 0 && S_ISREG(estado.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) == 0)
        ::unlink(caminho.constData());
    ::close(fd);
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
    setErrorString(causa());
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
    for (int tentativa = 0;; ++tentativa) {
        m_provisorio = info.dir().filePath(nomeProvisorio(info.fileName()));
        const QByteArray provisorio = QFile::encodeName(m_provisorio);
        m_fd = ::open(provisorio.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, criacao);
        if (m_fd >= 0 && seguraProvisorio(m_fd) && aindaNaPasta(provisorio))
            break;
        // A name in use, or a file that another writer's tidy-up took before it was
        // held: another name.
        const int erro = m_fd >= 0 ? EBUSY : errno;
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if ((erro != EEXIST && erro != EBUSY) || tentativa == 100) {
            m_provisorio.clear();
            return falha(erro);
        }
    }
    if (existe && !privado && ::fchmod(m_fd, existente.st_mode & 07777) != 0) {
        const int erro = errno;
        fechaDescritor();
        return falha(erro);
    }
    m_posicaoDisco = 0;
    m_buffer.reserve(CapacidadeBuffer);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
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

qint64 ArquivoProvisorio::readData(char *, qint64)
{
    return -1; // write-only: the file is read by its path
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
    // The lock stays on until the file has its name, through a second descriptor of it.
    const Descritor trava{m_direto ? -1 : ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0)};
    // Some file systems tell of a full disk only when the file closes.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return desiste(errno);
    if (!m_direto) {
        if (::rename(QFile::encodeName(m_provisorio).constData(), QFile::encodeName(m_destino).constData()) != 0) {
            const int erro = errno;
            // The folder is there: the file itself went, removed by someone else.
            if (erro == ENOENT && QFileInfo(QFileInfo(m_destino).absolutePath()).isDir())
                m_apagado = m_provisorio;
            return desiste(erro);
        }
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
    const QString pasta = QFileInfo(m_destino).absolutePath();
    if (!m_apagado.isEmpty())
        return QStringLiteral("o arquivo provisório %1 foi apagado da pasta %2 antes de ser concluído")
            .arg(QFileInfo(m_apagado).fileName(), QDir::toNativeSeparators(pasta));
    return m_erro ? CausaFalhaGravacao(m_erro, pasta) : QString();
}

void ArquivoProvisorio::removeSobras(const QString &destino)
{
    bool laco = false;
    const QFileInfo info(semLigacoes(destino, laco));
    const QRegularExpression provisorio(
        QStringLiteral("^%1[A-Za-z0-9]{%2}$")
            .arg(QRegularExpression::escape(QLatin1Char('.') + info.fileName() + MarcaProvisorio))
            .arg(TamanhoSufixo));
    const QDir pasta = info.dir();
    for (const QString &nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (provisorio.match(nome).hasMatch())
            removeSeAbandonado(QFile::encodeName(pasta.filePath(nome)));
}
