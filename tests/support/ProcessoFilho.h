#pragma once

#include <csignal>
#include <functional>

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

} // namespace ProcessoFilho
