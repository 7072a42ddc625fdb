#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Work run in a child process of the test, which may die on the way (a kill at one
// step) or act as another user without touching the test's own process.
namespace ProcessoFilho {

// The child's exit status, -1 when it did not exit by itself.
inline int saida(const std::function<int()> &trabalho)
{
    const pid_t filho = ::fork();
    if (filho == 0)
        ::_exit(trabalho());
    int estado = 0;
    if (filho < 0 || ::waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

// True when the child was killed on the way.
inline bool morre(const std::function<void()> &trabalho)
{
    const pid_t filho = ::fork();
    if (filho == 0) {
        trabalho();
        ::_exit(0);
    }
    int estado = 0;
    return filho > 0 && ::waitpid(filho, &estado, 0) == filho && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

// The user whom a child of a test run as root becomes, to meet files as another user.
inline constexpr uid_t OutroUsuario = 65534;

// A runtime folder of the other user's own, which the test's main makes: the program's
// single-copy lock lives there, so children of tests running side by side as that user
// never meet each other's.
inline QByteArray execucaoOutroUsuario;

// In the child: as root, becomes OutroUsuario, without root's groups, with its runtime
// folder (false when the system refuses); any other user stays who it is.
inline bool tornaOutroUsuario()
{
    if (::geteuid() != 0)
        return true;
    qputenv("XDG_RUNTIME_DIR", execucaoOutroUsuario);
    return ::setgroups(0, nullptr) == 0 && ::setgid(OutroUsuario) == 0 && ::setuid(OutroUsuario) == 0;
}

// What the child answers, read by the test after it ends: the test's checks stay in
// the test's own process. Empty when the child could not be started.
inline QByteArray relato(const std::function<QByteArray()> &trabalho)
{
    int canal[2];
    if (::pipe(canal) != 0)
        return {};
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        const QByteArray texto = trabalho();
        for (qsizetype feito = 0; feito < texto.size();) {
            const ssize_t n = ::write(canal[1], texto.constData() + feito, size_t(texto.size() - feito));
            if (n <= 0)
                break;
            feito += n;
        }
        ::_exit(0);
    }
    ::close(canal[1]);
    QByteArray lido;
    char bloco[4096];
    for (ssize_t n; filho > 0 && (n = ::read(canal[0], bloco, sizeof bloco)) > 0;)
        lido.append(bloco, n);
    ::close(canal[0]);
    if (filho > 0)
        ::waitpid(filho, nullptr, 0);
    return lido;
}

} // namespace ProcessoFilho
