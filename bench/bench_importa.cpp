// The import and the analyser on a current-year file of E establishments of L links
// each (default 1,000 x 100) written with the writer's records: the structure check
// and load, then the import into the declaration tables (twice: the second run finds
// every link again); and the analyser's structure check and consistency run.
//
//     bench_importa [establishments [links per establishment]]
#include "bench/Medida.h"
#include "common/ugDigitos.h"
#include "db/BancoOrvi.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/ImportaDeclaracao.h"
#include "declfile/RegistrosDeclaracao.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "rules/ugCriticaDeclaracao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

using Campos = QHash<QString, QString>;

// The returned reader holds a reference to the map, not a copy, so the map must outlive it; here
// each reader is used up inside the call it is built for. A name absent from the map reads as an
// empty string, which is how the records get the fields left out below.
LeCampo de(const Campos &c)
{
    return [&c](const QString &nome) { return c.value(nome); };
}

// Builds the eight-digit root 11000000 + n and the branch 0001, then tries the endings 00 to 99
// until ValidaCNPJ accepts one, so no check-digit arithmetic is repeated here. For n = 7 the
// trials start at 11000007000100.
QString cnpj(int n)
{
    const QString base = QStringLiteral("%1").arg(11000000 + n, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    for (int dv = 0; dv < 100; ++dv) {
        const QString numero = base + QStringLiteral("%1").arg(dv, 2, 10, QLatin1Char('0'));
        if (ValidaCNPJ(numero))
            return numero;
    }
    // Reached only when none of the hundred endings is accepted; the number still has its 14
    // digits.
    return base + QStringLiteral("00");
}

// Writes one header, then each establishment followed at once by its own links, then one trailer.
// With 1,000 x 100 that makes 1 + 1,000 + 100,000 + 1 = 101,002 records. False means that the file
// could not be opened or flushed.
bool escreve(const QString &caminho, int estabelecimentos, int porEstabelecimento)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const Campos resp{{"CoCgcCeiResponsavel", "11222333000181"},
                      {"InInscrResponsavel", "1"},
                      {"NoResponsavelArquivo", "CONTABIL MODELO LTDA"},
                      {"EdLogradouroRespArquivo", "RUA DAS FLORES"},
                      {"CoCepRespArquivo", "70040010"},
                      {"CoMunicipioRespArquivo", "5300108"},
                      {"NoMunicipioRespArquivo", "BRASILIA"},
                      {"SgUfRespArquivo", "DF"}};
    // Values common to all establishments; the loop below replaces only the inscription and sets
    // the number of links.
    Campos emp{{"NoRazaoEstabelecimento", "EMPRESA MODELO LTDA"},
               {"EdEstabelecimento", "RUA DAS FLORES"},
               {"NuEnderecoEstabelecimento", "000100"},
               {"NoBairroEstabelecimento", "CENTRO"},
               {"CoCepEstabelecimento", "70040010"},
               {"CoMunicipio", "5300108"},
               {"NoMunicEstabelecimento", "BRASILIA"},
               {"SgUf", "DF"},
               {"NuDDD", "61"},
               {"NuTelefone", "32251234"},
               {"CoCnae", "01112"},
               {"CoNaturezaJuridica", "2062"},
               {"NuProprietEstabelecimento", "01"},
               {"MeDataBase", "05"},
               {"InInscrEstabelecimento", "1"},
               {"InOrviNegEstabelecimento", "0"},
               {"InPorte", "1"},
               {"InOptanteSimples", "2"},
               {"InEncerramentoAtividade", "2"},
               {"InParticipaPAT", "2"},
               {"NuPrefixoEstabelecimento", "01"}};
    // Values common to all links; only the PIS/PASEP number is set link by link.
    Campos vinc{{"NoEmpregado", "JOSE DA SILVA"},
                {"DaAdmissaoEmpregado", "01022000"},
                {"DaNascimentoEmpregado", "15031970"},
                {"CoNacionalidade", "10"},
                {"CoInstrucao", "7"},
                {"NuCartTrabEmpregado", "00012345678"},
                {"CoCpfEmpregado", "12345678909"},
                {"CoTipoAdmissao", "2"},
                {"VaSalContratualEmpregado", "000100000"},
                {"CoTipoSalarioContratual", "1"},
                {"HoSemanaisEmpregado", "44"},
                {"CoCbo", "512105"},
                {"CoVinculo", "10"},
                {"CoCausaDesligamento", "00"},
                {"CoTipoRaca", "2"},
                {"InDeficienteFisico", "2"},
                {"InAlvaraEmpregado", "2"},
                {"InSexo", "1"},
                {"Me13AdiantamentoEmpregado", "11"},
                {"Va13AdiantamentoEmpregado", "000050000"},
                {"Me13ParcelaFinalEmpregado", "12"},
                {"Va13ParcelaFinalEmpregado", "000050000"}};
    // The field names differ only in the month, from VaJaneiroEmpregado to VaDezembroEmpregado,
    // and all twelve get the same amount.
    for (const char *mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                            "Outubro", "Novembro", "Dezembro"})
        vinc.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), QStringLiteral("000100000"));
    // Starts at 1 for the header, which is given no number; the increment comes before each later
    // use. With two links each, the first establishment is 2, its links 3 and 4, and the second
    // establishment 5.
    int sequencia = 1;
    ChaveRegistro chave{cnpj(0), QStringLiteral("01")}; // the header carries the first establishment's key
    f.write(RegistroTipo0(de(resp), chave, false, false, QStringLiteral("05012004"), QTime(10, 0)).bytes);
    for (int e = 0; e < estabelecimentos; ++e) {
        emp[QStringLiteral("CoCgcCeiEstabelecimento")] = cnpj(e);
        emp[QStringLiteral("NuVinculosEstabelecimento")] = QString::number(porEstabelecimento);
        // Taken after the inscription has been replaced, since it is read from the same map. The
        // links that follow carry this key, and the last one set goes into the trailer; with no
        // establishments that is still the header's key.
        chave = ChaveDoEstabelecimento(de(emp));
        f.write(RegistroTipo1(de(emp), ++sequencia, QStringLiteral("2003")).bytes);
        for (int v = 0; v < porEstabelecimento; ++v) {
            // Numbers start again in each establishment, so a link is told apart by its
            // establishment and this number together. The LL constant makes the sum 64-bit, as
            // 20,000,000,000 does not fit an int.
            vinc[QStringLiteral("CoPisPasepEmpregado")] = QStringLiteral("%1").arg(20000000000LL + v);
            f.write(RegistroTipo2(de(vinc), ++sequencia, chave).bytes);
        }
    }
    // The totals must agree with what the loops wrote: by default 1,000 establishments, 100,000
    // links and 1,000 again.
    f.write(RegistroTipo9(++sequencia, chave,
                          {estabelecimentos, estabelecimentos * porEstabelecimento, estabelecimentos},
                          QStringLiteral("2003.1"), false, {})
                .bytes);
    // Pushes out what QFile still buffers, so that a failure at this point reaches main as false.
    return f.flush();
}

// Row count of a table on the application's own connection, or -1 when the query yields no row. A
// table name cannot be a bound parameter, so it is put into the text.
qint64 conta(const QString &tabela)
{
    QSqlQuery q = ComandoSql::executa(Conexao::conexao(BancoOrvi::NomeConexao),
                                      QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela));
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Text that is not a number becomes 0 through toInt: zero establishments give a file of header
    // and trailer alone.
    const int estabelecimentos = args.size() > 1 ? args[1].toInt() : 1000;
    const int porEstabelecimento = args.size() > 2 ? args[2].toInt() : 100;
    QTextStream out(stdout);

    // Holds both the database and the generated file, and is deleted with its contents when main
    // returns.
    QTemporaryDir dados;
    BancoOrvi::preparaPasta(dados.path(), QStringLiteral(BRIVON_TABELAS_GERADAS));
    BancoOrvi::abre(dados.path());
    const QString arquivo = dados.filePath(QStringLiteral("Orvi2003"));
    if (!escreve(arquivo, estabelecimentos, porEstabelecimento))
        return 1;
    // Really drains the event queue at each call, so the cost of keeping a window alive is part of
    // the times.
    const auto eventos = [] { QCoreApplication::processEvents(); };

    // Both rounds use the same file and database, so equal BD8EMP and BD8VINC counts on the two
    // output lines show that the second import added no rows.
    for (int vez = 1; vez <= 2; ++vez) {
        QElapsedTimer relogio;
        relogio.start();
        TAnaliseEstrutura leitor({[](int) {}, eventos, AcompanhamentoAnalise::IntervaloJanela});
        int e = 0;
        int v = 0;
        const int resultado = leitor.Analisa(arquivo, 2003, dados.path(), e, v, true);
        // restart returns the time so far and sets the clock back to zero, so the import's time
        // begins here and includes listing the establishments.
        const qint64 leitura = relogio.restart();
        // A rejected file would make the import's time meaningless, so the structural errors are
        // printed and the bench ends with 1.
        if (resultado != TAnaliseEstrutura::Analisado) {
            QSqlQuery q = ComandoSql::executa(
                Conexao::conexao(BancoOrvi::NomeConexao),
                QStringLiteral("SELECT CoMsg, Sequencia, TipoCampo, Conteudo FROM Te8Stru"));
            while (q.next())
                out << "structural error " << q.value(0).toString() << " at " << q.value(1).toString() << " ("
                    << q.value(2).toString() << ": " << q.value(3).toString() << ")\n";
            return 1;
        }
        // Has to follow the load: it is given the year but no file path.
        const QList<EstabelecimentoImportavel> lista = EstabelecimentosArquivo(2003);
        TImportaDeclaracao importacao(2003, false, {[](int) {}, eventos});
        importacao.Importa(lista, static_cast<int>(lista.size()));
        const qint64 importa = relogio.elapsed();
        // Both times were taken before this statement, so the two COUNT queries are not in them.
        out << "import " << vez << ": structure check and load " << leitura << " ms (result " << resultado
            << "), import " << importa << " ms, total " << leitura + importa << " ms; BD8EMP " << conta("BD8EMP")
            << ", BD8VINC " << conta("BD8VINC") << "\n";
        out.flush();
    }

    // One clock runs through both steps and is read twice. If it shows 900 ms after the load and
    // 2,500 ms at the end, the consistency run took 1,600 ms; CPU time is split the same way.
    const Medida::Cronometro inicio;
    TAnaliseEstrutura leitor({[](int) {}, eventos, AcompanhamentoAnalise::IntervaloJanela});
    int e = 0;
    int v = 0;
    const int resultado = leitor.Analisa(arquivo, 2003, dados.path(), e, v, false);
    const Medida::Tempo leitura = inicio.decorrido();
    ProgressoCritica progresso;
    progresso.posiciona = [](int) {};
    progresso.processaMensagens = eventos;
    // Has no selection list and an empty year, both of which bench_grava supplies in its own call.
    // It must come after Analisa, whose load it is timed on top of.
    const quint8 critica = CriticaDeclaracao(progresso, BancoOrvi::NomeConexao, true, nullptr, QString(), true, true);
    const Medida::Tempo total = inicio.decorrido();
    out << "analyser: structure check and load " << leitura.parede << " ms (CPU " << leitura.cpu << " ms, result "
        << resultado << "), consistency run " << total.parede - leitura.parede << " ms (CPU " << total.cpu - leitura.cpu
        << " ms, result " << critica << ", " << conta("Te8ErrWa") << " findings), total " << total.parede << " ms (CPU "
        << total.cpu << " ms)\n";
    // The generated file depends only on the two arguments, so digests are comparable between runs
    // given the same ones.
    out << "analyser: findings digest " << Medida::resumoAchados(Conexao::conexao(BancoOrvi::NomeConexao)) << "\n";
    BancoOrvi::fecha();
    return 0;
}
