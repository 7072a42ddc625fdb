// The table engine on a declaration of 100,000 links: filling BD8VINC in one
// transaction, walking it in key order, and FindKey on each establishment.
#include "db/BancoOrvi.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    BancoOrvi::preparaPasta(dir.path());
    BancoOrvi::abre(dir.path());
    constexpr int Estabelecimentos = 1000;
    constexpr int PorEstabelecimento = 100;

    QElapsedTimer relogio;
    relogio.start();
    {
        Transacao t;
        Tabela vinc(QStringLiteral("BD8VINC"));
        vinc.open();
        for (int e = 0; e < Estabelecimentos; ++e)
            for (int v = 0; v < PorEstabelecimento; ++v) {
                vinc.append();
                vinc.setString(QStringLiteral("AnBase"), QStringLiteral("2003"));
                vinc.setString(QStringLiteral("CoCgcCeiEstabelecimento"),
                               QStringLiteral("%1").arg(e, 14, 10, QLatin1Char('0')));
                vinc.setString(QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("01"));
                vinc.setString(QStringLiteral("CoPisPasepEmpregado"),
                               QStringLiteral("%1").arg(v, 11, 10, QLatin1Char('0')));
                vinc.setString(QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01012003"));
                vinc.setString(QStringLiteral("NoEmpregado"), QStringLiteral("EMPREGADO %1").arg(v));
                vinc.setString(QStringLiteral("VaJaneiroEmpregado"), QStringLiteral("000100000"));
                vinc.post();
            }
        t.commit();
    }
    out << "append+post 100000 links: " << relogio.restart() << " ms\n";

    Tabela vinc(QStringLiteral("BD8VINC"));
    vinc.open();
    int n = 0;
    for (vinc.first(); !vinc.eof(); vinc.next())
        n += vinc.asString(QStringLiteral("VaJaneiroEmpregado")).size() > 0;
    out << "walk " << n << " links in key order: " << relogio.restart() << " ms\n";

    for (int e = 0; e < Estabelecimentos; ++e)
        vinc.findKey(
            {QStringLiteral("2003"), QStringLiteral("%1").arg(e, 14, 10, QLatin1Char('0')), QStringLiteral("01")});
    out << "findKey on " << Estabelecimentos << " establishments: " << relogio.restart() << " ms\n";
    BancoOrvi::fecha();
    return 0;
}
