// The establishment list over a declaration of 2,000 establishments and
// 100,000 links: the first page of the year and of each filter.
#include "db/BancoOrvi.h"
#include "entry/ListaEstabelecimentos.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Fills 2,000 establishments with 50 links each, 102,000 inserts through two statements whose text
// is set once and whose parameters change.
void preenche()
{
    // One transaction around everything: outside it SQLite would commit each insert separately,
    // and the filling would take far longer.
    Transacao t;
    Consulta estab;
    estab.setSql(QStringLiteral("insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                "InInscrEstabelecimento, NoRazaoEstabelecimento, NuVinculosEstabelecimento) values "
                                "('2003', :i, '00', :t, :n, '000050')"));
    Consulta vinc;
    vinc.setSql(QStringLiteral("insert into BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                               "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado) values ('2003', :i, '00', :p, "
                               "'01022003', 'EMPREGADO')"));
    for (int e = 0; e < 2000; ++e) {
        // Steps of 7919 keep the numbers distinct: 10000000000000, 10000000007919, up to
        // 10000015830081. All begin with 10000, so as a prefix the filter 100 below leaves none
        // out.
        const QString inscricao = QStringLiteral("%1").arg(10000000000000LL + e * 7919LL, 14, 10, QLatin1Char('0'));
        estab.setParam(QStringLiteral("i"), inscricao);
        estab.setParam(QStringLiteral("t"), e % 3 == 0 ? QStringLiteral("3") : QStringLiteral("1"));
        // The first letter goes round the alphabet: 27 gives BEMPRESA 27 LTDA. Of the 2,000 names,
        // 43 begin with BEMPRESA 1, and 77 each with E and with F.
        estab.setParam(QStringLiteral("n"), QStringLiteral("%1EMPRESA %2 LTDA").arg(QChar(u'A' + e % 26)).arg(e));
        estab.execSql();
        for (int v = 0; v < 50; ++v) {
            vinc.setParam(QStringLiteral("i"), inscricao);
            // Unique over the whole table: link 4 of establishment 3 gets 3 * 50 + 4 = 154, padded
            // to 00000000154.
            vinc.setParam(QStringLiteral("p"), QStringLiteral("%1").arg(e * 50 + v, 11, 10, QLatin1Char('0')));
            vinc.execSql();
        }
    }
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    BancoOrvi::preparaPasta(dir.path(), QStringLiteral(BRIVON_TABELAS_GERADAS));
    BancoOrvi::abre(dir.path());
    preenche();
    QTextStream out(stdout);
    ListaEstabelecimentos lista;
    // Times the filter together with the fetching of pages, until 1,000 rows are read or no more
    // exist; the last page may go past 1,000.
    auto mede = [&](const char *nome, const ListaEstabelecimentos::Filtro &filtro) {
        QElapsedTimer t;
        t.start();
        lista.aplica(filtro);
        while (lista.canFetchMore({}) && lista.lidas() < 1000) // scrolling the first thousand rows
            lista.fetchMore({});
        out << nome << ": " << t.nsecsElapsed() / 1000000.0 << " ms, " << lista.lidas() << " rows\n";
    };
    ListaEstabelecimentos::Filtro f;
    mede("open (year 2003)", f);
    f.inscricao = QStringLiteral("100");
    mede("inscription 100", f);
    // Emptied before each new filter, so that conditions do not add up from one measure to the
    // next.
    f = {};
    f.razao = QStringLiteral("BEMPRESA 1");
    mede("name BEMPRESA 1", f);
    f = {};
    f.letra1 = QStringLiteral("E");
    f.letra2 = QStringLiteral("F");
    mede("letters EF", f);
    f = {};
    // No row was written for 2004, so an empty result is timed.
    f.anoBase = QStringLiteral("2004");
    mede("year 2004 (empty)", f);
    BancoOrvi::fecha();
    return 0;
}
