// Bulk operations on one establishment of 100,000 links: the transfer of every link
// to a new establishment and the deletion of that establishment, each in one
// transaction with its progress reports.
#include "common/ugListas.h"
#include "db/BancoOrvi.h"
#include "db/udmEntradaDados.h"
#include "entry/OperacoesLote.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const ChaveEstabelecimento Origem{QStringLiteral("2003"), QStringLiteral("11222333000181"), QStringLiteral("00")};

// The links of the source and the items the user would tick, in PIS/PASEP order.
QStringList preenche(int vinculos)
{
    Transacao t;
    Consulta q;
    q.setSql(QStringLiteral("INSERT INTO BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                            "InInscrEstabelecimento, InOrviNegEstabelecimento) VALUES ('2003', :i, '00', '1', '0')"));
    q.setParam(QStringLiteral("i"), Origem.sInscricao);
    q.execSql();
    q.setSql(
        QStringLiteral("INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                       "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, "
                       "VaJaneiroEmpregado, CoCbo) VALUES ('2003', :i, '00', :p, '01012000', :n, :s, :v, '411005')"));
    QStringList itens;
    for (int k = 0; k < vinculos; ++k) {
        const QString pis = QStringLiteral("%1").arg(10000000000LL + k * 7LL);
        const QString nome = QStringLiteral("EMPREGADO NUMERO %1 DA SILVA").arg(k);
        q.setParam(QStringLiteral("i"), Origem.sInscricao);
        q.setParam(QStringLiteral("p"), pis);
        q.setParam(QStringLiteral("n"), nome);
        q.setParam(QStringLiteral("s"), QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("v"), QStringLiteral("%1").arg(k * 977 % 10000000, 9, 10, QLatin1Char('0')));
        q.execSql();
        itens << ItemListaVinculo(pis, QStringLiteral("01012000"), nome, QStringLiteral("0")).left(65);
    }
    t.commit();
    return itens;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vinculos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dados;
    BancoOrvi::preparaPasta(dados.path());
    BancoOrvi::DefinePastaDados(dados.path());
    BancoOrvi::abre(dados.path());
    const QStringList itens = preenche(vinculos);
    int avisos = 0;
    const ProgressoLote conta = [&avisos](int, int) { ++avisos; };

    {
        TdmEntradaDados entrada;
        QElapsedTimer relogio;
        relogio.start();
        const DestinoTransferencia destino{QStringLiteral("00123456789010"), QStringLiteral("00"), QStringLiteral("3")};
        const ResultadoTransferencia r = TransfereVinculos(entrada, Origem, destino, itens, conta);
        const qint64 tempoTransferencia = relogio.restart();
        const int excluidos = ExcluiEstabelecimento({Origem.sAnoBase, destino.Inscricao, destino.Prefixo}, conta);
        const qint64 tempoExclusao = relogio.elapsed();
        std::printf("%d links\ntransfer %d links: %lld ms (code %s)\ndeletion of %d links: %lld ms\n"
                    "progress reports: %d\n",
                    vinculos, r.Transferidos, static_cast<long long>(tempoTransferencia), qPrintable(r.Codigo),
                    excluidos, static_cast<long long>(tempoExclusao), avisos);
    }
    BancoOrvi::fecha();
    return 0;
}
