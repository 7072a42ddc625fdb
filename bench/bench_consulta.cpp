// Viewing and printing a recorded file of 100,000 links in one establishment: the
// employee list of the establishment (both orders), and the complete declaration
// report laid out whole and within the preview's page limit.
#include "db/BancoOrvi.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/gui/ModeloLinhas.h"
#include "platform/relatorio/LimitePaginas.h"
#include "reports/urpRelatorios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

// The file of the benchmark: one establishment with `vinculos` links (bench_consulta_arquivo.cpp).
bool EscreveArquivoConsulta(const QString &caminho, int vinculos);

namespace {

long memoriaMaximaMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // A peak never goes down: the figure printed after a step also covers the steps before it.
    return uso.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which reads it when choosing its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int vinculos = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;

    QTemporaryDir dados;
    BancoOrvi::preparaPasta(dados.path());
    BancoOrvi::abre(dados.path());
    const QString arquivo = dados.filePath(QStringLiteral("Orvi2003"));
    // The exit code tells the stage that failed: 1 for writing the file, 2 for reading it back
    // into the work tables.
    if (!EscreveArquivoConsulta(arquivo, vinculos))
        return 1;
    // The two callbacks are empty, so the reading does no display work of the benchmark's own.
    TAnaliseEstrutura leitor({[](int) {}, [] {}});
    int estabelecimentos = 0;
    int lidos = 0;
    if (leitor.Analisa(arquivo, 2003, dados.path(), estabelecimentos, lidos, false) != 0)
        return 2;
    out << lidos << " links read into the work tables; memory so far " << memoriaMaximaMb() << " MB\n";

    ModeloLinhas lista(QStringLiteral("Te8Vinc"), {{QStringLiteral("CoPisPasepEmpregado"), {}},
                                                   {QStringLiteral("DaAdmissaoEmpregado"), {}},
                                                   {QStringLiteral("NoEmpregado"), {}},
                                                   {QStringLiteral("DaNascimentoEmpregado"), {}}});
    // The rowid after the main column settles ties, so that rows with equal values keep one fixed
    // order.
    for (const char *ordem : {"CoPisPasepEmpregado, rowid", "NoEmpregado, rowid"}) {
        QElapsedTimer relogio;
        relogio.start();
        // These values must equal the year and establishment key written by
        // EscreveArquivoConsulta(); with others the filter would match no row and the timing would
        // measure an empty list.
        lista.carrega(QStringLiteral("AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
                      {QStringLiteral("2003"), QStringLiteral("10000000000000"), QStringLiteral("00")},
                      QLatin1String(ordem));
        // Column 2 is NoEmpregado. Reading the cells before the clock is read makes the time
        // include any fetching that carrega() leaves for later.
        for (int i = 0; i < 30; ++i) // the rows a screen shows
            lista.index(i, 2).data();
        out << "employee list by " << ordem << ": " << lista.rowCount() << " rows, first screen in "
            << relogio.elapsed() << " ms\n";
    }

    ParametrosRelatorio p;
    p.tabelaEmpresa = QStringLiteral("Te8Emp");
    p.tabelaVinculo = QStringLiteral("Te8Vinc");
    p.completo = true;
    // The same establishment key as in the list above. Both reports below are built from this one
    // set of parameters.
    p.estabelecimentos = {{QStringLiteral("10000000000000"), QStringLiteral("00")}};
    {
        TrpRelatorios relatorio(QStringLiteral("2003.1"), p);
        QElapsedTimer relogio;
        relogio.start();
        try {
            // Here the exception is the expected end: it leaves the layout midway and carries
            // control to the catch, where the time is printed. The line after the call runs only
            // when compoe() returns normally.
            relatorio.compoe(LimitePaginasVisualizacao);
            out << "preview: the limit did not hold\n";
        } catch (const LimitePaginasExcedido &) {
            out << "preview: page limit " << LimitePaginasVisualizacao << " reached in " << relogio.elapsed()
                << " ms\n";
        }
    }
    {
        // A new report object, so that nothing of the layout interrupted above enters this one.
        // Without an argument compoe() runs to the end and returns the document whose pages are
        // counted.
        TrpRelatorios relatorio(QStringLiteral("2003.1"), p);
        QElapsedTimer relogio;
        relogio.start();
        const Documento doc = relatorio.compoe();
        out << "complete report laid out: " << doc.totalPaginas() << " pages in " << relogio.elapsed()
            << " ms; peak memory " << memoriaMaximaMb() << " MB\n";
    }
    BancoOrvi::fecha();
    return 0;
}
