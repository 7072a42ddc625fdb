#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the heavy benchmarks share: the number of links from the command line, wall
// and CPU time of a step, the run of the step's baseline script (bench/base_*.sh,
// the same work done with the sqlite3 tool or the shell on the same data), and one
// line of figures with the ratio and the peak memory.
namespace Medida {

// Milliseconds.
struct Tempo {
    qint64 parede = 0;
    qint64 cpu = 0;
};

// Wall and CPU time of this process from its start.
class Cronometro {
public:
    Cronometro();
    Tempo decorrido() const;

private:
    qint64 m_parede;
    qint64 m_cpu;
};

// The first argument, or `padrao`; at least 1.
int vinculos(int argc, char **argv, int padrao = 100000);

// The process' peak resident memory so far.
long picoMemoriaMb();

// Runs bench/<script> with bash and the arguments: its wall time and the CPU of its
// processes. Nothing when the script fails (its messages go to stderr), so that the
// program's figures still print.
std::optional<Tempo> base(const QString &script, const QStringList &argumentos);

// "<passo>: program W ms (CPU C ms), baseline W ms (CPU C ms), ratio R, peak M MB".
void relata(const QString &passo, const Tempo &programa, const std::optional<Tempo> &base);

} // namespace Medida
