// A declaration recorded, imported into an empty data folder and recorded again:
// the two files are equal but for the time of generation and the seal, and the
// imported declaration draws the same findings as the one keyed in, so that it can
// be recorded without retyping anything.
#include "common/ugDigitos.h"
#include "db/BancoOrvi.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/CopiaRetificacao.h"
#include "declfile/GravaDeclaracao.h"
#include "declfile/ImportaDeclaracao.h"
#include "declfile/RegistrosDeclaracao.h"
#include "platform/Conexao.h"
#include "rules/ugCriticaDeclaracao.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using ArquivosTeste::le;

using namespace LinhasTeste;

// Both have the fourteen digits of the registration column. E1 sorts before E2, and the cases
// below list their establishments in that same key order.
const QString E1 = QStringLiteral("11222333000181");
const QString E2 = QStringLiteral("44555666000181");

// `inicio` completed with the check digit that `valida` accepts.
QString comDigito(const QString &inicio, const std::function<bool(const QString &)> &valida)
{
    // Tries the ten possible digits against the validator itself, so the check digit rule is not
    // written a second time here.
    for (char d = '0'; d <= '9'; ++d)
        if (valida(inicio + QLatin1Char(d)))
            return inicio + QLatin1Char(d);
    ADD_FAILURE() << "no check digit for " << inicio.toStdString();
    return inicio;
}

// Ten digits and the check digit make the eleven of a PIS/PASEP: n = 1 gives 1200000001 and then
// the digit found. Different values of n below 1000000 give different employees.
QString pis(int n)
{
    return comDigito(QStringLiteral("1200%1").arg(n, 6, 10, QLatin1Char('0')), ValidaPIS);
}

// A link as the employee form stores it.
Campos vinculo(const QString &inscricao, int n, const QString &prefixo, const Campos &mudancas = {})
{
    // The case's changes go in last, over the default of no days of leave, so that a link with
    // leaves can bring its own QtDiasAfas, as `afastado` does with 165.
    return com(vinculoValido(inscricao, pis(n), prefixo), com({{"QtDiasAfas", "000"}}, mudancas));
}

// `vinculos` is the number of links the establishment declares, written with six digits (2 becomes
// 000002). It is not counted from the links, so the case has to state it.
Campos estabelecimento(const QString &inscricao, const QString &prefixo, int vinculos, const Campos &mudancas = {})
{
    return com(
        estabelecimentoValido(inscricao, prefixo),
        com({{"NuVinculosEstabelecimento", QStringLiteral("%1").arg(vinculos, 6, 10, QLatin1Char('0'))}}, mudancas));
}

// One case of the test. The order of the members matters, because several cases are filled in by
// position: the fourth value of the "retificacao" case is the flag of the same name. `nome` also
// becomes the name of the test, so it must be unique and hold nothing but unaccented letters,
// digits and blanks.
struct Declaracao {
    const char *nome;
    QList<Campos> estabelecimentos;
    QList<Campos> vinculos;
    bool retificacao = false;
    // What another program writes differently in a file of the same declaration.
    std::function<void(QByteArray &arquivo)> outroPrograma = {};
    // The consistency run lets it be recorded (accented letters, which only an older
    // file brings, are refused).
    bool gravavel = true;
};

// GoogleTest finds this by argument lookup and shows the name of the case in its messages; without
// it a failed case would be printed as raw bytes.
void PrintTo(const Declaracao &d, std::ostream *saida)
{
    *saida << d.nome;
}

// Builds the cases from a few sets of changed fields, each laid over a valid establishment or
// link, so that a case shows only what sets it apart.
QList<Declaracao> declaracoes()
{
    // Texts cut in the middle of a word, and an address that ends in a blank. An import that lost
    // the tail of a column would make the second file differ from the first.
    const Campos cheio{
        {"NoRazaoEstabelecimento", "COMERCIO E INDUSTRIA DE PANIFICACAO MARIA DAS DORES S"},
        {"EdEstabelecimento", "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK "},
        {"NuEnderecoEstabelecimento", "888888"},
        {"TxComplemEstabelecimento", "BLOCO B SALA 1201 AND"},
        {"NoBairroEstabelecimento", "JARDIM DAS AMERICAS"},
        {"NoMunicEstabelecimento", "BRASILIA"},
        {"TxEmailEstabelecimento", "DEPARTAMENTO.PESSOAL@PANIFICADORAMARIA.COM.BR"},
        {"InParticipaPAT", "1"},
        {"NuVinculoPatMenor5", "000001"},
        {"NuVinculoPatMaior5", "000000"},
        {"PoServicoProprio", "100"},
        {"TxUsoEstabelecimento", "USO DA EMPRE"},
        {"CoCgcVinculado", comDigito(QStringLiteral("0012345678901"), ValidaCEI)},
    };
    const Campos vinculoCheio{
        {"NoEmpregado", "MARIA APARECIDA DOS SANTOS SIL"},
        {"TxUsoEmpregado", "MATRICULA 88"},
        {"NuCartTrabEmpregado", "88888888888"},
        {"VaSalContratualEmpregado", "999999999"},
        {"VaAvisoPrevioEmpregado", "000000000"},
    };
    // The arrival year goes with the foreign nationality. The second link of the case replaces
    // only the nationality, 30 by 21, and keeps 1998.
    const Campos estrangeiro{{"CoNacionalidade", "30"}, {"AnChegadaEmpregado", "1998"}};
    // The link ends on 30 June, so the other fields have to agree: the pay from July to December
    // is zero, there is no advance of the 13th salary (month 00), and its final part falls in
    // month 06.
    const Campos desligado{{"CoCausaDesligamento", "11"},        {"DaDesligamentoEmpregado", "3006"},
                           {"VaJulhoEmpregado", "000000000"},    {"VaAgostoEmpregado", "000000000"},
                           {"VaSetembroEmpregado", "000000000"}, {"VaOutubroEmpregado", "000000000"},
                           {"VaNovembroEmpregado", "000000000"}, {"VaDezembroEmpregado", "000000000"},
                           {"Me13AdiantamentoEmpregado", "00"},  {"Va13AdiantamentoEmpregado", "000000000"},
                           {"Me13ParcelaFinalEmpregado", "06"}};
    // QtDiasAfas is the sum of the three leaves with both end days counted: 1 to 15 March is 15, 1
    // to 30 June is 30 and 1 September to 29 December is 120, in all 165. Changing a date means
    // changing the total.
    const Campos afastado{{"CoMotivoPrimAfas", "40"}, {"DaInicioprimeiroAfas", "0103"}, {"DaFinalPrimeiroAfas", "1503"},
                          {"CoMotivoSeguAfas", "10"}, {"DaInicioSegundoAfas", "0106"},  {"DaFinalSegundoAfas", "3006"},
                          {"CoMotivoTercAfas", "50"}, {"DaInicioTerceiroAfas", "0109"}, {"DaFinalTerceiroAfas", "2912"},
                          {"QtDiasAfas", "165"}};
    // The closing date carries the year (31122003), unlike the leaving and leave dates above,
    // which hold only day and month.
    const Campos encerrado{{"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", "31122003"}};

    // Blanks the fourteen bytes from offset 278 in each establishment record, known by the '1' at
    // offset 22. The replacement has the same length, so the records after it stay where they were
    // and the step of TamanhoLinha still lands on their beginnings.
    const auto apagaCeiVinculado = [](QByteArray &arquivo) {
        for (qsizetype r = 0; r + TamanhoLinha <= arquivo.size(); r += TamanhoLinha)
            if (arquivo.at(r + 22) == '1')
                arquivo.replace(r + 278, 14, QByteArray(14, ' '));
    };

    // In each case the count given to `estabelecimento` equals the number of links under the same
    // registration and prefix; keep the two in step when adding one. E1 appears twice in the case
    // of the closed establishments, told apart by the prefixes 01 and A7 alone.
    return {
        {"simples", {estabelecimento(E1, "01", 1)}, {vinculo(E1, 1, "01")}},
        {"campos cheios", {estabelecimento(E1, "01", 1, cheio)}, {vinculo(E1, 1, "01", vinculoCheio)}},
        {.nome = "acentos",
         .estabelecimentos = {estabelecimento(
             E1, "01", 2,
             {{"NoRazaoEstabelecimento", "PANIFICAÇÃO SÃO JOÃO LTDA"}, {"NoBairroEstabelecimento", "JARDIM AMÉRICA"}})},
         .vinculos = {vinculo(E1, 1, "01", {{"NoEmpregado", "JOSÉ DA CONCEIÇÃO"}}),
                      vinculo(E1, 2, "01", {{"NoEmpregado", "INÊS MÜLLER D'ÁVILA"}})},
         .gravavel = false},
        {"estrangeiros",
         {estabelecimento(E1, "01", 2, {{"NuEstrangeirosEstabelec", "00002"}})},
         {vinculo(E1, 1, "01", estrangeiro), vinculo(E1, 2, "01", com(estrangeiro, {{"CoNacionalidade", "21"}}))}},
        {"desligamentos e afastamentos",
         {estabelecimento(E1, "01", 3)},
         {vinculo(E1, 1, "01", desligado), vinculo(E1, 2, "01", afastado), vinculo(E1, 3, "01")}},
        {"estabelecimentos encerrados",
         {estabelecimento(E1, "01", 1, encerrado), estabelecimento(E1, "A7", 1),
          estabelecimentoNegativo(E2, "00", "OFICINA FECHADA", encerrado)},
         {vinculo(E1, 1, "01", desligado), vinculo(E1, 2, "A7")}},
        {"retificacao",
         {estabelecimento(E1, "01", 1), estabelecimento(E2, "02", 1)},
         {vinculo(E1, 1, "01"), vinculo(E2, 2, "02")},
         true},
        {.nome = "CEI vinculado em branco de outro programa",
         .estabelecimentos = {estabelecimento(E1, "01", 1), estabelecimentoNegativo(E2, "00", "OFICINA")},
         .vinculos = {vinculo(E1, 1, "01")},
         .outroPrograma = apagaCeiVinculado},
    };
}

// The file with the time of generation of each header and the seal of each trailer blanked.
QByteArray semHoraESelo(QByteArray arquivo)
{
    // Walks the file record by record; an incomplete record at the end would be left as it is.
    // Blanking keeps the length, so a difference found afterwards is in the content and not a
    // shift.
    for (qsizetype r = 0; r + TamanhoLinha <= arquivo.size(); r += TamanhoLinha) {
        // Header: the six bytes from offset 287, positions 288 to 293 counted from one.
        if (arquivo.at(r + 22) == '0')
            arquivo.replace(r + 287, 6, QByteArray(6, ' '));
        // Trailer: the 32 bytes from offset 318, positions 319 to 350. The seal has to go as well,
        // since it changes with the time in the header.
        if (arquivo.at(r + 22) == '9')
            arquivo.replace(r + 318, 32, QByteArray(32, ' '));
    }
    return arquivo;
}

// Holds what outlives the two data folders of the test: the folder the recorder writes to as its
// drive, and a second one for the copy to be imported. `achados` and `grava` work on whichever
// data folder is open, so the test calls the same pair for the declaration keyed in and for the
// imported one.
class Regravacao : public ::testing::TestWithParam<Declaracao> {
protected:
    void SetUp() override
    {
        // The variable belongs to the whole process, so TearDown takes it away again; otherwise
        // later tests would be pointed at a folder already removed.
        qputenv("BRIVON_DRIVE_A", drive.path().toLocal8Bit());
        // Kept apart from the drive, where `grava` writes and deletes a file of the same name.
        arquivo = QDir(guardado.path()).filePath(QStringLiteral("Orvi2003"));
    }
    void TearDown() override { qunsetenv("BRIVON_DRIVE_A"); }

    // The findings of the consistency run over the whole declaration, one per line.
    static std::string achados()
    {
        // The run has to come before the query, which reads the findings it leaves in Te8ErrWa. If
        // that table does not exist, the empty text stands for no findings and compares equal to
        // another such run.
        CriticaDeclaracao({}, BancoOrvi::NomeConexao, false, nullptr, QStringLiteral("2003"), true, false);
        if (!Esquema::existeTabela(Conexao::conexao(BancoOrvi::NomeConexao), QStringLiteral("Te8ErrWa")))
            return {};
        // Every column but the running number, which a later run continues.
        return linhas(QStringLiteral("SELECT errwar, inscricao, tipoinscricao, prefixo, tiporegistro, retorno, "
                                     "razaosocial, copispasep, noempregado, DaAdmissao, usoempresa, lbl, Conteudo "
                                     "FROM Te8ErrWa ORDER BY rowid"))
            .join(QLatin1Char('\n'))
            .toStdString();
    }

    // A rectification of every establishment and link, copied into the work tables
    // as the rectification assistant copies its choice.
    static void escolheTudoParaRetificar()
    {
        // A failed ASSERT leaves only this function, which must return void for it; the failure is
        // noted and `grava` goes on.
        ASSERT_TRUE(CriaTabelasRetificacao());
        QList<EstabelecimentoRetificacao> escolha;
        for (const QString &e :
             linhas(QStringLiteral("SELECT AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                   "InOrviNegEstabelecimento FROM declaracao.BD8EMP ORDER BY 1, 2, 3"))) {
            // `linhas` gives each row as one text with the columns parted by '|': base year,
            // registration, prefix and negative indicator are c[0] to c[3].
            const QStringList c = e.split(QLatin1Char('|'));
            // The size of the list before the append serves as running number, 0 for the first
            // establishment and 1 for the second; the links below are numbered in the same way
            // within their establishment. The comparison gives true for an establishment whose
            // negative indicator is 0.
            EstabelecimentoRetificacao r{c[0], c[1], c[2], int(escolha.size()), c[3] == QLatin1String("0"), true, {}};
            for (const QString &v :
                 linhas(QStringLiteral("SELECT CoPisPasepEmpregado, DaAdmissaoEmpregado FROM "
                                       "declaracao.BD8VINC WHERE AnBase = ? AND "
                                       "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
                        {c[0], c[1], c[2]})) {
                const QStringList pisEAdmissao = v.split(QLatin1Char('|'));
                r.vinculos.append({pisEAdmissao[0], pisEAdmissao[1], {}, int(r.vinculos.size())});
            }
            escolha << r;
        }
        // Called once, after the choice is complete with its links.
        ASSERT_TRUE(CopiaSelecaoRetificacao(escolha));
    }

    // Records every establishment of the base year, in key order (a rectification:
    // all of them from the work tables), and keeps the file.
    QByteArray grava(QTime hora)
    {
        // For a rectification `lista` stays empty, because the choice is already in the work
        // tables. Otherwise each entry is the key in one piece: year, registration and prefix.
        ParametrosGravacao p;
        p.retificacao = GetParam().retificacao;
        if (p.retificacao)
            escolheTudoParaRetificar();
        else
            p.lista = linhas(QStringLiteral("SELECT AnBase || CoCgcCeiEstabelecimento || NuPrefixoEstabelecimento "
                                            "FROM declaracao.BD8EMP ORDER BY 1"));
        // The date is the same in both recordings, so that the clock set below is the one input
        // that differs between them.
        p.data = QStringLiteral("20012004");
        TGravaDeclaracao gravador;
        // The recorder asks this function for the time instead of the system clock; it has to be
        // set before the recording starts.
        gravador.defineRelogio([hora] { return hora; });
        // EXPECT and not ASSERT, since the function returns a value. The result must be Gravada in
        // all cases, even in the one whose consistency run reports errors.
        EXPECT_EQ(gravador.GravaDeclaracao(p), TGravaDeclaracao::Gravada);
        // Read and then deleted, so that the second recording finds no file of the first on the
        // drive and cannot be mistaken for it.
        const QString gravado = QDir(drive.path()).filePath(QStringLiteral("Orvi2003"));
        const QByteArray bytes = le(gravado);
        QFile::remove(gravado);
        return bytes;
    }

    DialogosRoteiro usuario;
    QTemporaryDir drive;
    QTemporaryDir guardado;
    QString arquivo;
};

// Keys in a declaration, records it, imports the file into another folder and records that. The
// second file is compared with the first and the findings with those of the keyed declaration.
TEST_P(Regravacao, ArquivoImportadoGravaDeNovoIgual)
{
    const Declaracao &d = GetParam();
    QByteArray primeiro;
    std::string achadosDigitados;
    {
        // The inner block destroys this folder before `vazia` is opened; the recorded bytes and
        // the text of the findings are all that passes on.
        PastaDadosTeste pasta;
        pasta.abre();
        insere(QStringLiteral("BD8RESP"), responsavelValido());
        for (const Campos &e : d.estabelecimentos)
            insere(QStringLiteral("BD8EMP"), e);
        for (const Campos &v : d.vinculos)
            insere(QStringLiteral("BD8VINC"), v);
        achadosDigitados = achados();
        // HouveErros speaks of the run that `achados` has just made, so the order of the two lines
        // counts.
        EXPECT_EQ(HouveErros(), !d.gravavel) << achadosDigitados;
        primeiro = grava(QTime(10, 20, 30));
    }
    ASSERT_FALSE(primeiro.isEmpty());
    // The other program's changes go into a copy. `primeiro` stays as recorded, so in that case
    // the blanked CEI must come out of the second recording the way the recorder itself writes it.
    QByteArray lido = primeiro;
    if (d.outroPrograma)
        d.outroPrograma(lido);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lido);
    // Closing writes out what QFile still buffers; the reader opens the file by its path next.
    f.close();

    PastaDadosTeste vazia;
    vazia.abre();
    TAnaliseEstrutura leitor;
    int estabelecimentos = 0;
    int vinculos = 0;
    // A rectification is told apart by the result alone, and the import goes on in the same way
    // for both.
    const unsigned char analise = leitor.Analisa(arquivo, 2003, vazia.caminho(), estabelecimentos, vinculos, true);
    EXPECT_EQ(analise, d.retificacao ? TAnaliseEstrutura::Retificacao : TAnaliseEstrutura::Analisado);
    // Receives only the year and no path: it lists what Analisa has just read, and so must come
    // after it.
    const QList<EstabelecimentoImportavel> todos = EstabelecimentosArquivo(2003);
    // Stops here on a wrong count, because the import takes the whole list.
    ASSERT_EQ(todos.size(), d.estabelecimentos.size());
    TImportaDeclaracao(2003, false).Importa(todos, int(todos.size()));
    // The responsible person is not imported: the recording asks for it again.
    insere(QStringLiteral("BD8RESP"), responsavelValido());

    EXPECT_EQ(achados(), achadosDigitados);
    const QByteArray segundo = grava(QTime(16, 5, 9));
    // Checked first and fatal: the comparisons below go by fixed offsets and mean little between
    // files of different lengths.
    ASSERT_EQ(segundo.size(), primeiro.size());
    // Shows that the blanking has something to hide. If the second time were ignored, the files
    // would already be equal and the last check would prove less.
    EXPECT_NE(segundo, primeiro) << "another time, another seal";
    EXPECT_EQ(semHoraESelo(segundo), semHoraESelo(primeiro));
}

INSTANTIATE_TEST_SUITE_P(Declaracoes, Regravacao, ::testing::ValuesIn(declaracoes()),
                         [](const ::testing::TestParamInfo<Declaracao> &info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name: "campos cheios" becomes campos_cheios.
                             QString nome = QString::fromLatin1(info.param.nome);
                             nome.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return nome.toStdString();
                         });

} // namespace
