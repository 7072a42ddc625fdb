#pragma once

#include <QSqlDatabase>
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

// What a job produced, as an MD5 in hexadecimal, so that a change meant to be only
// faster can be shown to give the same output: every row of the query (its values
// in column order) or every byte of the files, in the order given.
QString resumoLinhas(const QSqlDatabase &db, const QString &sql);
QString resumoArquivos(const QStringList &caminhos);
// The findings of the last consistency run, every field the report reads, in the
// order the run wrote them.
QString resumoAchados(const QSqlDatabase &db);

// "<passo>: program W ms (CPU C ms), baseline W ms (CPU C ms), ratio R, peak M MB".
void relata(const QString &passo, const Tempo &programa, const std::optional<Tempo> &base);
// "<passo>: W ms (CPU C ms)", for a second baseline beside the first.
void relataBase(const QString &passo, const Tempo &base);

} // namespace Medida
