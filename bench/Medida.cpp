/*
 * Measures steps in wall and CPU time by reading both clocks at the start and subtracting that
 * from a later reading. The program's own CPU comes from the counter of the process itself, a
 * script's from the counter of children, so the two do not mix. base() gives an empty optional
 * when the script fails, which relata() prints as a missing baseline. The digest functions feed
 * query values or file bytes into one MD5; their failure texts stand in parentheses and so cannot
 * be taken for hexadecimal.
 */
#include "bench/Medida.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace Medida {

namespace {

qint64 ms(const timeval &t)
{
    // Cuts the fraction of a millisecond: 2 s and 345678 us give 2345.
    return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000;
}

qint64 cpuMs(int quem)
{
    rusage uso{};
    getrusage(quem, &uso);
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

qint64 agoraMs()
{
    // One clock for the whole process, started by the first call. Its readings mean something only
    // as differences, which is how Cronometro and base() use them.
    static QElapsedTimer relogio;
    if (!relogio.isValid())
        relogio.start();
    return relogio.elapsed();
}

} // namespace

Cronometro::Cronometro()
    : m_parede(agoraMs())
    , m_cpu(cpuMs(RUSAGE_SELF))
{
}

Tempo Cronometro::decorrido() const
{
    return {agoraMs() - m_parede, cpuMs(RUSAGE_SELF) - m_cpu};
}

int vinculos(int argc, char **argv, int padrao)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : padrao;
    // Text that is not a number reads as 0 in atoi, so it ends in `padrao` just like zero and
    // negative counts.
    return n > 0 ? n : padrao;
}

long picoMemoriaMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Linux gives ru_maxrss in kilobytes.
    return uso.ru_maxrss / 1024;
}

std::optional<Tempo> base(const QString &script, const QStringList &argumentos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.setStandardOutputFile(QProcess::nullDevice());
    // This counter adds up the children already ended and waited for, including those of earlier
    // calls, so the value before the start must be subtracted.
    const qint64 cpuAntes = cpuMs(RUSAGE_CHILDREN);
    const qint64 inicio = agoraMs();
    processo.start(QStringLiteral("bash"),
                   QStringList{QDir(QStringLiteral(BRIVON_BENCH_DIR)).filePath(script)} + argumentos);
    // -1 waits without a time limit. The wait must also end before the CPU is read below, since a
    // running child is not yet counted.
    const bool terminou = processo.waitForFinished(-1);
    const qint64 parede = agoraMs() - inicio;
    if (!terminou || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        std::fprintf(stderr, "baseline %s failed\n", qPrintable(script));
        return std::nullopt;
    }
    return Tempo{parede, cpuMs(RUSAGE_CHILDREN) - cpuAntes};
}

QString resumoLinhas(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return QStringLiteral("(query failed)");
    QCryptographicHash resumo(QCryptographicHash::Md5);
    while (q.next()) {
        for (int i = 0; i < q.record().count(); ++i) {
            resumo.addData(q.value(i).toString().toUtf8());
            // The separator keeps the column borders in the digest: without it "ab","c" and
            // "a","bc" would give the same MD5.
            resumo.addData(QByteArrayView("\x1f", 1));
        }
        resumo.addData(QByteArrayView("\n", 1));
    }
    return QString::fromLatin1(resumo.result().toHex());
}

QString resumoArquivos(const QStringList &caminhos)
{
    QCryptographicHash resumo(QCryptographicHash::Md5);
    for (const QString &caminho : caminhos) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("(%1 unreadable)").arg(caminho);
        // Reads the file through to its end. Nothing marks where one file stops, so the digest is
        // that of the files joined together.
        resumo.addData(&f);
    }
    return QString::fromLatin1(resumo.result().toHex());
}

QString resumoAchados(const QSqlDatabase &db)
{
    return resumoLinhas(db, QStringLiteral("SELECT errwar, inscricao, tipoinscricao, prefixo, tiporegistro, retorno, "
                                           "razaosocial, copispasep, noempregado, DaAdmissao, usoempresa, lbl, "
                                           "Conteudo, Sequencial FROM Te8ErrWa ORDER BY rowid"));
}

void relata(const QString &passo, const Tempo &programa, const std::optional<Tempo> &base)
{
    std::printf("%s: program %lld ms (CPU %lld ms)", qPrintable(passo), static_cast<long long>(programa.parede),
                static_cast<long long>(programa.cpu));
    if (base)
        std::printf(", baseline %lld ms (CPU %lld ms), ratio %.1f", static_cast<long long>(base->parede),
                    static_cast<long long>(base->cpu),
                    base->parede > 0 ? double(programa.parede) / double(base->parede) : 0.0);
    else
        std::printf(", no baseline");
    std::printf(", peak %ld MB\n", picoMemoriaMb());
    std::fflush(stdout);
}

void relataBase(const QString &passo, const Tempo &base)
{
    std::printf("%s: %lld ms (CPU %lld ms)\n", qPrintable(passo), static_cast<long long>(base.parede),
                static_cast<long long>(base.cpu));
    std::fflush(stdout);
}

} // namespace Medida
