// The consistency run on a large declaration: N links (default 100,000) over
// establishments of L links each (default 100), with a share of faulty values of every
// kind, checked from the declaration tables with the responsible person; beside it the
// same scan and as many finding rows inserted, done with the sqlite3 tool.
//
//     bench_critica [links [links per establishment]]
#include "bench/Medida.h"
#include "common/ugDigitos.h"
#include "db/BancoOrvi.h"
#include "db/Tabelas.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/Transacao.h"
#include "rules/ugCriticaDeclaracao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

using Campos = QHash<QString, QString>;

// A number of the given base completed by the check digits that the validator accepts.
QString comDigitos(const QString &base, int digitos, bool (*valida)(QStringView))
{
    // Finds the check digits by trial instead of computing them: "0" to "9" for one digit, "00" to
    // "99" for two, with the zero in front kept. The first number accepted is returned, so the
    // rule stays in the validator alone.
    const int limite = digitos == 1 ? 10 : 100;
    for (int dv = 0; dv < limite; ++dv) {
        const QString numero = base + QStringLiteral("%1").arg(dv, digitos, 10, QLatin1Char('0'));
        if (valida(numero))
            return numero;
    }
    // When nothing is accepted the number still has its full length, ending in zeros, but it is
    // not one the validator takes.
    return base + QString(digitos, QLatin1Char('0'));
}

// Inserts rows into one table through a single prepared statement that covers all the columns of
// its structure. The values are bound by position, so the order of m_estrutura.campos ties the
// constructor to insere().
class Inseridor {
public:
    // The connection must already be open, since the query is attached to it and prepared here.
    // main() therefore calls BancoOrvi::abre() before the fill.
    explicit Inseridor(const QString &tabela)
        : m_estrutura(Tabelas::estrutura(tabela))
        , m_query(Conexao::conexao(BancoOrvi::NomeConexao))
    {
        QStringList colunas, marcas;
        for (const DefinicaoCampo &c : m_estrutura.campos) {
            colunas << Esquema::identificador(c.nome);
            marcas << QStringLiteral("?");
        }
        m_query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    }

    // Goes through the columns, not through the map: a column absent from the map is stored blank,
    // and a key that names no column is ignored without notice. The names are compared with case,
    // so keys must be spelled exactly as in the structure.
    void insere(const Campos &campos)
    {
        for (int i = 0; i < m_estrutura.campos.size(); ++i) {
            const DefinicaoCampo &c = m_estrutura.campos[i];
            // Blank fields are stored as "", never as null.
            const QString valor = campos.value(c.nome);
            // A logical column becomes 1 only for the text "1"; other text, or none at all,
            // becomes 0.
            m_query.bindValue(i, c.logico ? QVariant(valor == QLatin1String("1") ? 1 : 0)
                                          : QVariant(valor.isNull() ? QStringLiteral("") : valor));
        }
        // Stops the program at the first failed insert: with rows missing, the findings and times
        // would belong to a smaller declaration.
        if (!m_query.exec())
            qFatal("%s", qPrintable(m_query.lastError().text()));
    }

private:
    // Kept for as long as the statement, because insere() walks the fields again in the order in
    // which the placeholders were written.
    EstruturaTabela m_estrutura;
    QSqlQuery m_query;
};

// Spelled as inside the column names, hence "Marco" without cedilla: the loop below makes
// VaMarcoEmpregado out of it.
const char *const Meses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Builds a declaration from fixed formulas, so the same arguments give the same rows and the
// digest of the findings can be compared between runs. Records start from a complete set of
// values, and chosen positions then have some of them replaced.
void preencheDeclaracao(int estabelecimentos, int porEstabelecimento)
{
    // Spans all three tables, so that SQLite does not commit row by row.
    Transacao transacao;
    Inseridor resp(QStringLiteral("BD8RESP"));
    Inseridor emp(QStringLiteral("BD8EMP"));
    Inseridor vinc(QStringLiteral("BD8VINC"));
    resp.insere({{"CoCgcCeiResponsavel", "11222333000181"},
                 {"InInscrResponsavel", "1"},
                 {"NoResponsavelArquivo", "CONTABIL MODELO LTDA"},
                 {"EdLogradouroRespArquivo", "RUA DAS FLORES"},
                 {"NuLogradouroRespArquivo", "000100"},
                 {"NoBairroRespArquivo", "CENTRO"},
                 {"CoCepRespArquivo", "70040010"},
                 {"CoMunicipioRespArquivo", "5300108"},
                 {"NoMunicipioRespArquivo", "BRASILIA"},
                 {"SgUfRespArquivo", "DF"},
                 {"NuFoneDDD", "61"},
                 {"NuFoneAssinante", "32251234"},
                 {"DaRetificacao", "00000000"},
                 {"DaGeracao", "15012004"}});
    // Runs on across establishments, while v starts again in each one. The PIS/PASEP built from it
    // therefore does not repeat from one establishment to the next.
    int serie = 0;
    for (int e = 0; e < estabelecimentos; ++e) {
        // Eight digits that advance by 7 and the fixed "0001" make the twelve-digit base: e = 3
        // gives 100000210001, to which two check digits are added.
        const QString cnpj = comDigitos(QStringLiteral("%1").arg(10000000 + e * 7, 8, 10, QLatin1Char('0'))
                                            + QStringLiteral("0001"),
                                        2, ValidaCNPJ);
        // insert() on a key already present replaces its value, and this is how the variations
        // below change the defaults.
        Campos est{{"AnBase", "2003"},
                   {"CoCgcCeiEstabelecimento", cnpj},
                   {"NuPrefixoEstabelecimento", "01"},
                   {"CoCgcVinculado", "00000000000000"},
                   {"NoRazaoEstabelecimento", QStringLiteral("EMPRESA %1 LTDA").arg(e)},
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
                   {"NuVinculosEstabelecimento", QStringLiteral("%1").arg(porEstabelecimento, 6, 10, QLatin1Char('0'))},
                   {"NuEstrangeirosEstabelec", "00000"},
                   {"InPorte", "1"},
                   {"InOptanteSimples", "2"},
                   {"InEncerramentoAtividade", "2"},
                   {"DaEncerramentoAtividade", "00000000"},
                   {"InParticipaPAT", "2"},
                   {"NuVinculoPatMaior5", "000000"},
                   {"NuVinculoPatMenor5", "000000"}};
        for (const char *po : {"PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio", "PoRefeicaoTransportadora",
                               "PoCestaAlimento", "PoAlimentacaoConvenio"})
            est.insert(QString::fromLatin1(po), QStringLiteral("000"));
        // One establishment in ten without phone, one in twenty with foreigners.
        if (e % 10 == 3) {
            // Falls on e = 3, 13, 23 and so on: 100 of the default 1000 establishments. The null
            // strings are stored as "" by insere().
            est.insert(QStringLiteral("NuDDD"), QString());
            est.insert(QStringLiteral("NuTelefone"), QString());
        }
        // Falls on e = 7, 27, 47. These never end in 3, so no establishment has both variations.
        if (e % 20 == 7)
            est.insert(QStringLiteral("NuEstrangeirosEstabelec"), QStringLiteral("00090"));
        emp.insere(est);

        // The body may advance v once more for a duplicate, so a pass writes one or two links, but
        // the total stays at porEstabelecimento.
        for (int v = 0; v < porEstabelecimento; ++v) {
            ++serie;
            // "1" and nine digits of the series make the ten-digit base, and the check digit
            // brings it to eleven: serie = 1 starts from 1000000001.
            const QString pis = comDigitos(QStringLiteral("1%1").arg(serie, 9, 10, QLatin1Char('0')), 1, ValidaPIS);
            // Made anew in each pass, so a fault put into one link does not carry over to the
            // next.
            Campos l{{"AnBase", "2003"},
                     {"CoCgcCeiEstabelecimento", cnpj},
                     {"NuPrefixoEstabelecimento", "01"},
                     {"CoPisPasepEmpregado", pis},
                     {"DaAdmissaoEmpregado", "01022000"},
                     {"NoEmpregado", QStringLiteral("EMPREGADO NUMERO %1").arg(v)},
                     {"NuSequencialRegistro", QStringLiteral("%1").arg(v + 1, 6, 10, QLatin1Char('0'))},
                     {"DaNascimentoEmpregado", "15031970"},
                     {"CoNacionalidade", "10"},
                     {"AnChegadaEmpregado", "0000"},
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
                     {"DaDesligamentoEmpregado", "0000"},
                     {"Me13AdiantamentoEmpregado", "11"},
                     {"Va13AdiantamentoEmpregado", "000050000"},
                     {"Me13ParcelaFinalEmpregado", "12"},
                     {"Va13ParcelaFinalEmpregado", "000050000"},
                     {"CoTipoRaca", "2"},
                     {"InDeficienteFisico", "2"},
                     {"VaAvisoPrevioEmpregado", "000000000"},
                     {"InAlvaraEmpregado", "2"},
                     {"InSexo", "1"}};
            // All months equal the contractual salary, so the only jump in pay is the one put in
            // further down.
            for (const char *m : Meses)
                l.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(m)), QStringLiteral("000100000"));
            for (const char *a : {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"})
                l.insert(QString::fromLatin1(a), QStringLiteral("00"));
            // The small p of DaInicioprimeiroAfas is needed: insere() looks fields up with case,
            // and under another spelling the column would be left blank instead of "0000".
            for (const char *a : {"DaInicioprimeiroAfas", "DaFinalPrimeiroAfas", "DaInicioSegundoAfas",
                                  "DaFinalSegundoAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"})
                l.insert(QString::fromLatin1(a), QStringLiteral("0000"));
            // Faults, about one link in three: a wrong CPF, a month that is not a number,
            // a pay jump, no 13th salary, a duplicate with another birth date, a leave
            // after the termination, an invalid admission.
            switch (v % 25) {
            // The remainder of v by 25 picks the fault, so the pattern returns every 25 links.
            // Seven remainders are handled in this switch and an eighth, 22, after it, which makes
            // the share 8 in 25. This case changes only the last two digits of the CPF.
            case 1: l.insert(QStringLiteral("CoCpfEmpregado"), QStringLiteral("12345678900")); break;
            // The letter replaces the last digit, so the value keeps its nine characters and only
            // its content is wrong.
            case 4: l.insert(QStringLiteral("VaMaioEmpregado"), QStringLiteral("00010000A")); break;
            // Ten times the amount of the months around it, 001000000 against 000100000.
            case 7: l.insert(QStringLiteral("VaAgostoEmpregado"), QStringLiteral("001000000")); break;
            case 10:
                // Both instalments have to be cleared; with one left, the link would still show a
                // 13th salary. Their months stay filled in.
                l.insert(QStringLiteral("Va13AdiantamentoEmpregado"), QStringLiteral("000000000"));
                l.insert(QStringLiteral("Va13ParcelaFinalEmpregado"), QStringLiteral("000000000"));
                break;
            case 13:
                // The termination is on 30 June and the leave runs from 1 to 15 July, so it lies
                // wholly after the end of the link. Cause and reason are set along with the dates
                // because the defaults leave them at "00".
                l.insert(QStringLiteral("CoCausaDesligamento"), QStringLiteral("11"));
                l.insert(QStringLiteral("DaDesligamentoEmpregado"), QStringLiteral("3006"));
                l.insert(QStringLiteral("CoMotivoPrimAfas"), QStringLiteral("10"));
                l.insert(QStringLiteral("DaInicioprimeiroAfas"), QStringLiteral("0107"));
                l.insert(QStringLiteral("DaFinalPrimeiroAfas"), QStringLiteral("1507"));
                break;
            // 31 February 2000: eight digits in the usual form, but no such day.
            case 16: l.insert(QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("31022000")); break;
            // A name of a single word, where the other links have three, as in "EMPREGADO NUMERO
            // 5".
            case 19: l.insert(QStringLiteral("NoEmpregado"), QStringLiteral("FULANO")); break;
            default: break;
            }
            vinc.insere(l);
            // Writes the same link again with the next sequence number and another birth date: v =
            // 22 is record 000023 and its copy 000024. The copy takes the place of v = 23, and the
            // second condition leaves it out when the establishment has no place left, so the
            // declared number of links holds.
            if (v % 25 == 22 && v + 1 < porEstabelecimento) {
                ++v;
                l.insert(QStringLiteral("NuSequencialRegistro"),
                         QStringLiteral("%1").arg(v + 1, 6, 10, QLatin1Char('0')));
                l.insert(QStringLiteral("DaNascimentoEmpregado"), QStringLiteral("16031971"));
                vinc.insere(l);
            }
        }
    }
    // The baseline script opens the database from another process and can see only what has been
    // committed.
    transacao.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vinculos = Medida::vinculos(argc, argv);
    // Medida::vinculos() gives at least 1, so the range is valid, and there is always at least one
    // establishment. An argument that is not a number reads as 0 and becomes 1.
    const int porEstabelecimento = std::clamp(argc > 2 ? std::atoi(argv[2]) : 100, 1, vinculos);
    // The integer division drops the remainder: 1050 links at 100 each make 10 establishments and
    // 1000 links. The last line of figures therefore prints the product, not the number asked for.
    const int estabelecimentos = vinculos / porEstabelecimento;
    QTextStream out(stdout);

    QTemporaryDir dir;
    QTemporaryDir rascunho;
    // The folder has to be prepared before the database in it is opened, and the fill needs the
    // open connection.
    BancoOrvi::preparaPasta(dir.path(), QStringLiteral(BRIVON_TABELAS_GERADAS));
    BancoOrvi::abre(dir.path());

    // A clock of its own for the fill, whose time is printed apart and does not enter the figure
    // of the consistency run.
    QElapsedTimer relogio;
    relogio.start();
    preencheDeclaracao(estabelecimentos, porEstabelecimento);
    out << "declaration of " << estabelecimentos << " x " << porEstabelecimento << " links built in "
        << relogio.elapsed() << " ms\n";
    out.flush();

    int posicoes = 0;
    int bombeios = 0;
    ProgressoCritica progresso;
    // The callbacks only count their calls, so the time measured is that of the checks, with
    // almost nothing added for display.
    progresso.posiciona = [&posicoes](int) { ++posicoes; };
    progresso.processaMensagens = [&bombeios] { ++bombeios; };
    // Created right before the call and read right after it, so that the queries and printing
    // below stay outside the figure.
    const Medida::Cronometro antes;
    const quint8 resultado = CriticaDeclaracao(progresso, BancoOrvi::NomeConexao, false, nullptr,
                                               QStringLiteral("2003"), true, false);
    const Medida::Tempo tempo = antes.decorrido();

    QSqlQuery q(Conexao::conexao(BancoOrvi::NomeConexao));
    // Two subqueries in one SELECT give a single row. The counts are printed and also handed to
    // the baseline script, which needs them to insert as many rows as the run did.
    q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM Te8ErrWa), (SELECT COUNT(*) FROM Te8ErrReg)"));
    q.next();
    const qint64 achados = q.value(0).toLongLong();
    const qint64 registros = q.value(1).toLongLong();
    out << "result " << resultado << ", " << achados << " findings of " << registros << " records, " << posicoes
        << " progress steps, " << bombeios << " event pumps\n";
    // Shows where a change lies: when the digest differs between two runs, the groups tell which
    // kind of finding became more or less frequent.
    q.exec(QStringLiteral("SELECT errwar, retorno, lbl, COUNT(*) FROM Te8ErrWa GROUP BY errwar, retorno, lbl "
                          "ORDER BY COUNT(*) DESC"));
    out << "findings by severity, message and label:";
    while (q.next())
        out << ' ' << q.value(0).toString() << '/' << q.value(1).toString() << '/' << q.value(2).toString() << ':'
            << q.value(3).toLongLong();
    out << '\n';
    // Covers the order of the findings as well as their content, so the same findings written in
    // another sequence give another digest.
    out << "findings digest " << Medida::resumoAchados(Conexao::conexao(BancoOrvi::NomeConexao)) << '\n';
    out.flush();
    // Ends the last SELECT, so that this connection holds no open read while the script works on
    // the same database.
    q.finish();
    // Runs only after the consistency run, as the two counts come from its results. Its working
    // files go to a folder apart from the data.
    const auto base = Medida::base(QStringLiteral("base_critica.sh"),
                                   {dir.path(), QString::number(achados), QString::number(registros), rascunho.path()});
    Medida::relata(QStringLiteral("consistency run, %1 links").arg(estabelecimentos * porEstabelecimento), tempo, base);
    BancoOrvi::fecha();
    return 0;
}
