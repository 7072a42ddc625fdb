// The structural reader on a file of N links (default 100,000), L to each establishment
// (default 100), written with the writer's records; one establishment of foreign links
// when L covers them all: the copy, framing, every structural test and the load into
// the work tables. Beside it the same link rows imported with the sqlite3 tool.
//
//     bench_leitor [links [links per establishment]]
#include "bench/Medida.h"
#include "db/BancoOrvi.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/RegistrosDeclaracao.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using Campos = QHash<QString, QString>;

LeCampo de(const Campos &c)
{
    return [&c](const QString &nome) { return c.value(nome); };
}

// A declaration of `vinculos` links, `porEstabelecimento` to each establishment.
bool escreve(const QString &caminho, int vinculos, int porEstabelecimento, const QString &nacionalidade)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const Campos resp{{"CoCgcCeiResponsavel", "11222333000181"}, {"NoResponsavelArquivo", "RESPONSAVEL"}};
    Campos emp{{"NoRazaoEstabelecimento", "ESTABELECIMENTO"}, {"InOrviNegEstabelecimento", "0"}};
    Campos vinc{{"NoEmpregado", "EMPREGADO DE TESTE"},
                {"DaAdmissaoEmpregado", "01012000"},
                {"CoNacionalidade", nacionalidade},
                {"VaJaneiroEmpregado", "000150000"}};
    int sequencia = 1;
    ChaveRegistro chave{QStringLiteral("10000000000000"), QStringLiteral("00")};
    f.write(RegistroTipo0(de(resp), chave, false, false, QStringLiteral("05012004"), QTime(10, 0)).bytes);
    const int estabelecimentos = vinculos / porEstabelecimento;
    for (int e = 0; e < estabelecimentos; ++e) {
        emp[QStringLiteral("CoCgcCeiEstabelecimento")] = QStringLiteral("%1").arg(10000000000000LL + e);
        emp[QStringLiteral("NuPrefixoEstabelecimento")] = QStringLiteral("00");
        chave = ChaveDoEstabelecimento(de(emp));
        f.write(RegistroTipo1(de(emp), ++sequencia, QStringLiteral("2003")).bytes);
        for (int v = 0; v < porEstabelecimento; ++v) {
            vinc[QStringLiteral("CoPisPasepEmpregado")] = QStringLiteral("%1").arg(20000000000LL + v);
            f.write(RegistroTipo2(de(vinc), ++sequencia, chave).bytes);
        }
    }
    f.write(
        RegistroTipo9(++sequencia, chave, {estabelecimentos, vinculos, 0}, QStringLiteral("2003.1"), false, {}).bytes);
    return f.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int total = Medida::vinculos(argc, argv);
    const int porEstabelecimento = std::clamp(argc > 2 ? std::atoi(argv[2]) : 100, 1, total);
    // One establishment of them all: foreign links, whose five-digit count stays at 99999.
    const QString nacionalidade = porEstabelecimento == total ? QStringLiteral("20") : QStringLiteral("10");
    QTemporaryDir dados;
    QTemporaryDir rascunho;
    BancoOrvi::preparaPasta(dados.path());
    BancoOrvi::abre(dados.path());
    const QString arquivo = dados.filePath(QStringLiteral("Orvi2003"));
    if (!escreve(arquivo, total - total % porEstabelecimento, porEstabelecimento, nacionalidade))
        return 1;

    // The event pump as the windows ask for it.
    TAnaliseEstrutura leitor(
        {[](int) {}, [] { QCoreApplication::processEvents(); }, AcompanhamentoAnalise::IntervaloJanela});
    int estabelecimentos = 0;
    int vinculos = 0;
    const Medida::Cronometro antes;
    const int resultado = leitor.Analisa(arquivo, 2003, dados.path(), estabelecimentos, vinculos, false);
    const Medida::Tempo tempo = antes.decorrido();

    Consulta q;
    q.setSql(QStringLiteral("SELECT MAX(NuEstrangeirosEstabelec) AS e FROM Te8Emp"));
    q.open();
    std::printf("%d establishments, result %d, %d links loaded, largest foreign count %s\n", estabelecimentos,
                resultado, vinculos, qPrintable(q.asString(QStringLiteral("e"))));
    q.close();
    Medida::base(QStringLiteral("base_leitor.sh"), {QStringLiteral("prepara"), dados.path(), rascunho.path()});
    const auto base = Medida::base(QStringLiteral("base_leitor.sh"), {QStringLiteral("importa"), rascunho.path()});
    Medida::relata(QStringLiteral("reader, %1 links").arg(vinculos), tempo, base);
    BancoOrvi::fecha();
    return resultado == TAnaliseEstrutura::Analisado ? 0 : 1;
}
