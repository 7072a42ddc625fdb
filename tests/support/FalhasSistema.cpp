#include "tests/support/FalhasSistema.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace FalhasSistema {

namespace {

Falha *ativa = nullptr;
const Travas *travas = nullptr;

bool dentro(const QString &pasta, const QString &caminho)
{
    return caminho == pasta || caminho.startsWith(pasta + QLatin1Char('/'));
}

QString caminhoDoDescritor(int fd)
{
    char alvo[4096];
    const QByteArray ligacao = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
    const ssize_t n = ::readlink(ligacao.constData(), alvo, sizeof alvo - 1);
    return n > 0 ? QFile::decodeName(QByteArray(alvo, n)) : QString();
}

// The error number the active failure gives the call; 0 when it goes on.
int decide(Chamada chamada, const QString &caminho)
{
    return ativa && !caminho.isEmpty() ? ativa->decide(chamada, caminho) : 0;
}

int decideDescritor(Chamada chamada, int fd)
{
    return ativa ? decide(chamada, caminhoDoDescritor(fd)) : 0;
}

int decideTrava(int fd, int operacao)
{
    return travas ? travas->decide(caminhoDoDescritor(fd), fd, operacao) : 0;
}

// The path as a descriptor's link gives it: the folder's links resolved.
int decideCaminho(Chamada chamada, const char *caminho)
{
    if (!ativa)
        return 0;
    const QFileInfo info(QFile::decodeName(caminho));
    return decide(chamada, QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/') + info.fileName());
}

} // namespace

Falha::Falha(const QString &pasta)
    : Falha(pasta, std::numeric_limits<qsizetype>::max(), 0)
{
}

Falha::Falha(const QString &pasta, qsizetype indice, int erro)
    : m_pasta(QFileInfo(pasta).canonicalFilePath())
    , m_indice(indice)
    , m_erro(erro)
{
    ativa = this;
}

Falha::~Falha()
{
    ativa = nullptr;
}

int Falha::decide(Chamada chamada, const QString &caminho)
{
    if (!dentro(m_pasta, caminho))
        return 0;
    const qsizetype numero = m_passos.size();
    m_passos << Passo{chamada, caminho};
    if (numero != m_indice)
        return 0;
    if (m_erro == 0)
        ::kill(::getpid(), SIGKILL);
    return m_erro;
}

Travas::Travas(const QString &pasta, int erro)
    : m_pasta(QFileInfo(pasta).canonicalFilePath())
    , m_erro(erro)
{
    travas = this;
}

Travas::~Travas()
{
    travas = nullptr;
}

int Travas::decide(const QString &caminho, int fd, int operacao) const
{
    if (!dentro(m_pasta, caminho))
        return 0;
    if (m_erro != ComoEmRede)
        return m_erro;
    const bool exclusiva = (operacao & LOCK_EX) != 0;
    const int modo = ::fcntl(fd, F_GETFL);
    return exclusiva && modo >= 0 && (modo & O_ACCMODE) == O_RDONLY ? EBADF : 0;
}

QString nome(Chamada chamada)
{
    switch (chamada) {
    case Chamada::Escrita: return QStringLiteral("write");
    case Chamada::Sincronizacao: return QStringLiteral("fsync");
    case Chamada::Fechamento: return QStringLiteral("close");
    case Chamada::Renomeacao: return QStringLiteral("rename");
    case Chamada::Remocao: return QStringLiteral("unlink");
    }
    return {};
}

qsizetype primeiro(const QList<Passo> &passos, Chamada chamada)
{
    for (qsizetype i = 0; i < passos.size(); ++i)
        if (passos[i].chamada == chamada)
            return i;
    return -1;
}

qsizetype quantos(const QList<Passo> &passos, Chamada chamada)
{
    return std::count_if(passos.begin(), passos.end(), [&](const Passo &p) { return p.chamada == chamada; });
}

qsizetype ultimo(const QList<Passo> &passos, Chamada chamada)
{
    qsizetype i = passos.size();
    while (i-- > 0 && passos[i].chamada != chamada) {
    }
    return i;
}

} // namespace FalhasSistema

using FalhasSistema::Chamada;

extern "C" {

ssize_t __real_write(int fd, const void *dados, size_t tamanho);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char *de, const char *para);
int __real_unlink(const char *caminho);
int __real_flock(int fd, int operacao);

ssize_t __wrap_write(int fd, const void *dados, size_t tamanho)
{
    if (const int erro = FalhasSistema::decideDescritor(Chamada::Escrita, fd)) {
        errno = erro;
        return -1;
    }
    return __real_write(fd, dados, tamanho);
}

int __wrap_fsync(int fd)
{
    if (const int erro = FalhasSistema::decideDescritor(Chamada::Sincronizacao, fd)) {
        errno = erro;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_close(int fd)
{
    // A close that fails still releases the descriptor, as the system's does.
    const int erro = FalhasSistema::decideDescritor(Chamada::Fechamento, fd);
    const int resultado = __real_close(fd);
    if (erro) {
        errno = erro;
        return -1;
    }
    return resultado;
}

int __wrap_rename(const char *de, const char *para)
{
    if (const int erro = FalhasSistema::decideCaminho(Chamada::Renomeacao, para)) {
        errno = erro;
        return -1;
    }
    return __real_rename(de, para);
}

int __wrap_unlink(const char *caminho)
{
    if (const int erro = FalhasSistema::decideCaminho(Chamada::Remocao, caminho)) {
        errno = erro;
        return -1;
    }
    return __real_unlink(caminho);
}

int __wrap_flock(int fd, int operacao)
{
    if (const int erro = FalhasSistema::decideTrava(fd, operacao)) {
        errno = erro;
        return -1;
    }
    return __real_flock(fd, operacao);
}

} // extern "C"
