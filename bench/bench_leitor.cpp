// The structural reader on files of 25,000, 50,000 and 100,000 links (100 per
// establishment) written with the writer's records, and on one establishment of
// 100,000 foreign links: copy, framing, tests and the load into the work tables.
#include "AnaliseEstrutura.h"
#include "BancoOrvi.h"
#include "Consulta.h"
#include "Dialogos.h"
#include "RegistrosDeclaracao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>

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
    Campos vinc{{"NoEmpregado", "EMPREGADO DE TESTE"}, {"DaAdmissaoEmpregado", "01012000"},
                {"CoNacionalidade", nacionalidade}, {"VaJaneiroEmpregado", "000150000"}};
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
    f.write(RegistroTipo9(++sequencia, chave, {estabelecimentos, vinculos, 0}, QStringLiteral("2003.1"), false, {})
                .bytes);
    return f.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    struct Caso {
        int vinculos, porEstabelecimento;
        const char *nacionalidade;
    };
    for (const Caso c : {Caso{25000, 100, "10"}, Caso{50000, 100, "10"}, Caso{100000, 100, "10"},
                         Caso{100000, 100000, "20"}}) {
        QTemporaryDir dados;
        BancoOrvi::preparaPasta(dados.path());
        BancoOrvi::abre(dados.path());
        const QString arquivo = dados.filePath(QStringLiteral("Orvi2003"));
        if (!escreve(arquivo, c.vinculos, c.porEstabelecimento, QString::fromLatin1(c.nacionalidade)))
            return 1;

        TAnaliseEstrutura leitor({[](int) {}, [] { QCoreApplication::processEvents(); }});
        int estabelecimentos = 0;
        int vinculos = 0;
        QElapsedTimer relogio;
        relogio.start();
        const std::clock_t cpu = std::clock();
        const int resultado = leitor.Analisa(arquivo, 2003, dados.path(), estabelecimentos, vinculos, false);
        const qint64 ms = relogio.elapsed();
        const qint64 msCpu = qint64(std::clock() - cpu) * 1000 / CLOCKS_PER_SEC;

        Consulta q;
        q.setSql(QStringLiteral("SELECT MAX(NuEstrangeirosEstabelec) AS e FROM Te8Emp"));
        q.open();
        out << "Analisa, " << c.vinculos << " links, " << estabelecimentos << " establishments: " << ms << " ms ("
            << msCpu << " ms of CPU), result " << resultado << ", " << vinculos << " links loaded, largest foreign count "
            << q.asString(QStringLiteral("e")) << "\n";
        out.flush();
        q.close();
        BancoOrvi::fecha();
    }
    return 0;
}
