// The import of establishments and links from files read by the structural reader:
// both layouts, the merge rules and their outcome codes, the numbering of messages,
// the choice of a free prefix, and one transaction per establishment.
#include "db/BancoOrvi.h"
#include "db/Tabelas.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/ImportaDeclaracao.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"
#include "platform/Transacao.h"
#include "rules/ugCriticaDeclaracao.h"
#include "tests/declfile/ArquivoTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ImprimeTexto.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/ModoTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QDir>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace {

using LinhasTeste::linhas;

// Each key is the 14 digits of an inscription followed by a two-character prefix, so E1 is I1 plus
// 00 and E2 is I2 plus 01. The records take the whole key, while the tables keep the two parts in
// separate columns, which is why the expected rows read I1|00 and I2|01.
const QByteArray E1 = "1234567800019500";
const QByteArray E2 = "9876543200019801";
const QString I1 = QStringLiteral("12345678000195");
const QString I2 = QStringLiteral("98765432000198");

QSqlDatabase db()
{
    return Conexao::conexao(BancoOrvi::NomeConexao);
}

// inscription|prefix|read|terminated|found|imported|message|reference
QStringList contas()
{
    // Rows come back in the order the import wrote them, so a position in the expected lists is
    // also the order in which the establishments were handled.
    return linhas(QStringLiteral("SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NuVinculosEstabelecimento, "
                                 "NuTotalDesligados, NuTotalDuplicados, NuTotalImportados, CoImp, Seq FROM TE8Imp "
                                 "ORDER BY rowid"));
}

// inscription|prefix|links|foreign links, as the establishments keep them
QStringList contagens()
{
    // A count that was not stored shows as an empty field between the bars, which is how a test
    // tells an establishment left uncounted from one counted as zero.
    return linhas(QStringLiteral("SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NuVinculosEstabelecimento, "
                                 "NuEstrangeirosEstabelec FROM declaracao.BD8EMP ORDER BY 1, 2"));
}

QStringList estabelecimentos()
{
    return linhas(QStringLiteral("SELECT AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                 "NoRazaoEstabelecimento, InAvisoCnae FROM declaracao.BD8EMP ORDER BY 2, 3"));
}

QStringList vinculos()
{
    // Sorting by inscription, prefix and PIS keeps the expected lists independent of the order in
    // which the links were stored.
    return linhas(
        QStringLiteral("SELECT AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                       "CoPisPasepEmpregado, CoCbo, VaJaneiroEmpregado FROM declaracao.BD8VINC ORDER BY 2, 3, 4"));
}

// Puts an establishment in the declaration before an import, to give the merge rules something to
// meet. The name JA CADASTRADO tells whether the stored row was kept or replaced by the file's,
// whose name is PADARIA 1234. The two count columns are left out of the insert and stay empty
// until an import counts the links.
void guardaEstabelecimento(const QString &inscricao, const QString &prefixo, const QString &semEmpregados,
                           const QString &cei = QStringLiteral(""))
{
    ComandoSql::executa(db(),
                        QStringLiteral("INSERT INTO declaracao.BD8EMP (AnBase, CoCgcCeiEstabelecimento, "
                                       "NuPrefixoEstabelecimento, InOrviNegEstabelecimento, CoCgcVinculado, "
                                       "NoRazaoEstabelecimento, InInscrEstabelecimento) VALUES ('2003', ?, ?, ?, ?, "
                                       "'JA CADASTRADO', '1')"),
                        {inscricao, prefixo, semEmpregados, cei});
}

class Importacao : public ::testing::Test {
protected:
    void SetUp() override { pasta.abre(); }

    // A file of the current year (or of the previous one) with E1 declaring its links
    // and E2 declaring none unless links are given; both of inscription type CNPJ.
    ArquivoTeste arquivo(bool anterior, const QList<QByteArray> &causasE1, const QList<QByteArray> &causasE2 = {})
    {
        ArquivoTeste a(anterior);
        // The inscription type sits in column 277 of the current layout and 232 of the previous
        // one, while the termination cause is in column 131 of both. Columns count from 1, as in
        // the layout descriptors.
        const int tipo = anterior ? 232 : 277;
        const int causa = 131;
        a.cabecalho();
        // The indicator has to agree with what follows: '1' for no links, '0' for at least one.
        // The reader refuses a file where they differ, and the import would not be reached.
        ArquivoTeste::poe(a.estabelecimento(E1, causasE1.isEmpty() ? '1' : '0'), tipo, "1");
        // The PIS is ten digits plus the link's number, so i = 0 gives 10000000001. This holds for
        // up to nine links, since a tenth would make twelve digits. Those of E2 start with 2 and
        // cannot be taken for links of E1.
        for (int i = 0; i < causasE1.size(); ++i)
            ArquivoTeste::poe(a.vinculo(E1, "1000000000" + QByteArray::number(i + 1)), causa, causasE1.at(i));
        ArquivoTeste::poe(a.estabelecimento(E2, causasE2.isEmpty() ? '1' : '0'), tipo, "1");
        for (int i = 0; i < causasE2.size(); ++i)
            ArquivoTeste::poe(a.vinculo(E2, "2000000000" + QByteArray::number(i + 1)), causa, causasE2.at(i));
        // The trailer repeats the key of the last establishment, which is E2 whatever the causes
        // given; another key is a structure error.
        a.trailer(E2);
        return a;
    }

    // Writes the file and reads it in import mode, leaving the work tables that importa takes its
    // rows from. A failed ASSERT here leaves this function only, and the calling test goes on.
    void le(const ArquivoTeste &a, bool anterior)
    {
        a.grava(pasta.arquivo(QStringLiteral("Orvi com acentuação.txt")));
        TAnaliseEstrutura leitor;
        leitor.LayoutAnterior = anterior;
        int e = 0;
        int v = 0;
        // The message is built only when the result differs, so Te8Stru is queried just after a
        // failed read; a sound one leaves no such table.
        ASSERT_EQ(
            leitor.Analisa(pasta.arquivo(QStringLiteral("Orvi com acentuação.txt")), 2003, pasta.caminho(), e, v, true),
            TAnaliseEstrutura::Analisado)
            << linhas(QStringLiteral("SELECT * FROM Te8Stru")).join(QLatin1Char('\n')).toStdString();
    }

    // Imports the chosen establishments, or all those of the file when the list is empty, so an
    // empty choice cannot be tested through here. The count passed along is that of the whole file
    // even for a partial choice. Year 2002 also turns on the previous-year rules.
    void importa(int ano, QList<EstabelecimentoImportavel> escolhidos = {})
    {
        const QList<EstabelecimentoImportavel> todos = EstabelecimentosArquivo(ano);
        if (escolhidos.isEmpty())
            escolhidos = todos;
        TImportaDeclaracao importacao(ano, ano == 2002);
        importacao.Importa(escolhidos, static_cast<int>(todos.size()));
    }

    PastaDadosTeste pasta;
    DialogosRoteiro usuario;
};

TEST(ImportacaoRegras, CodigoDeRecusaEPrefixos)
{
    // inscription, prefix, type, inscription against type -> outcome
    const struct {
        const char *c1, *c2, *c3, *c4, *esperado;
    } casos[] = {
        {"0051", "0000", "0000", "0000", ""},
        {"0050", "0000", "0000", "0000", ""},
        {"0053", "0130", "0060", "0061", "0053"},
        {"0051", "0130", "0060", "0061", "0060"},
        {"0051", "0130", "0000", "0061", "0061"},
        {"0052", "0130", "0000", "0000", "0130"},
        // A passing type check never hides the refusal that follows it.
        {"0051", "0000", "0000", "0062", "0062"},
    };
    // The outcomes show an order of precedence that is not the order of the arguments:
    // inscription, type, inscription against type, and the prefix last. With 0051, 0130, 0000 and
    // 0061 the answer is 0061, and 0130 comes out only when the other three pass. 0050, 0051 and
    // 0052 all count as a passing inscription.
    for (const auto &c : casos)
        EXPECT_EQ(CodigoRecusa(c.c1, c.c2, c.c3, c.c4), QString::fromLatin1(c.esperado)) << c.c1 << c.c2 << c.c3;

    // The prefix counts upwards with the digits before the letters: 9 is followed by A, and Z
    // returns to 0 and carries into the first character. After ZZ it starts again at 00.
    EXPECT_EQ(ProximoPrefixo("G0"), "G1");
    EXPECT_EQ(ProximoPrefixo("G9"), "GA");
    EXPECT_EQ(ProximoPrefixo("GZ"), "H0");
    EXPECT_EQ(ProximoPrefixo("9Z"), "A0");
    EXPECT_EQ(ProximoPrefixo("ZZ"), "00");
    QString p = QStringLiteral("G0");
    QSet<QString> vistos;
    // Walking QuantidadePrefixos steps must meet that many different prefixes and end where it
    // began. The search for a free prefix can then start at G0 and still try each one once.
    for (int i = 0; i < QuantidadePrefixos; ++i, p = ProximoPrefixo(p))
        vistos.insert(p);
    EXPECT_EQ(vistos.size(), QuantidadePrefixos);
    EXPECT_EQ(p, "G0");

    // Blanks, short zeros and full zeros all become the empty string, and a 12-digit CEI is padded
    // on the left to 14. Comparing normalized values keeps two spellings of the same CEI from
    // looking like different ones.
    EXPECT_EQ(CeiVinculadoNormalizado(""), "");
    EXPECT_EQ(CeiVinculadoNormalizado("00            "), "");
    EXPECT_EQ(CeiVinculadoNormalizado("00000000000000"), "");
    EXPECT_EQ(CeiVinculadoNormalizado("123456789012"), "00123456789012");
    EXPECT_EQ(CeiVinculadoNormalizado(" 00123456789012 "), "00123456789012");

    // The prefix as stored: a one-character prefix takes one column.
    const EstabelecimentoImportavel curto{"2003", I1, "1", "PADARIA", "1", "000002"};
    // The name is padded to 30 columns, here 7 letters and 23 blanks. The formatted inscription
    // takes 18 columns and two blanks follow it, so the prefix starts at index 20.
    EXPECT_EQ(ItemImportacao(curto), "12.345.678/0001-95  1  PADARIA" + QString(23, QLatin1Char(' ')) + "  000002");

    // A prefix needs both characters filled: a single one is refused, alone or after a blank.
    EXPECT_FALSE(PrefixoImportavel("1"));
    EXPECT_FALSE(PrefixoImportavel(" 1"));
    EXPECT_TRUE(PrefixoImportavel("01"));
}

TEST_F(Importacao, MesmoArquivoDuasVezes)
{
    le(arquivo(false, {"00", "10", "00"}), false);
    importa(2003);
    EXPECT_EQ(contas(), (QStringList{I1 + "|00|000003|0|0|3||", I2 + "|01|000000|0|0|0||"}));
    EXPECT_EQ(estabelecimentos().size(), 2);
    EXPECT_EQ(vinculos().size(), 3) << "a current file keeps its terminated links";
    const QStringList antes = estabelecimentos();

    // The second import uses the tables left by the one read above. The three links of E1 now
    // count as found and none as imported, without a message, while E2, which has no links to
    // compare, gets 1501 as already stored.
    importa(2003);
    EXPECT_EQ(contas(), (QStringList{I1 + "|00|000003|0|3|0||", I2 + "|01|000000|0|0|0|1501|1"}));
    EXPECT_EQ(estabelecimentos(), antes);
    EXPECT_EQ(vinculos().size(), 3);
}

TEST_F(Importacao, AnoAnteriorDeixaDesligadosDeFora)
{
    // E1: two active links and one terminated; E2: every link terminated.
    le(arquivo(true, {"00", "31", "71"}, {"10", "20"}), true);
    importa(2002);
    // The counts add up to the links read: 3 = 1 terminated + 0 found + 2 imported. Cause 31 is
    // the one left out, and 71 counts as an active link, which is why the links ending in 1 and 3
    // are stored below.
    EXPECT_EQ(contas(), (QStringList{I1 + "|00|000003|1|0|2||", I2 + "|01|000002|2|0|0||"}));
    EXPECT_EQ(estabelecimentos(), QStringList{"2003|" + I1 + "|00|PADARIA 1234|1"})
        << "an establishment whose links are all terminated is not created";
    EXPECT_EQ(vinculos(), (QStringList{"2003|" + I1 + "|00|10000000001|000000|000000000",
                                       "2003|" + I1 + "|00|10000000003|000000|000000000"}));
    EXPECT_EQ(contagens(), QStringList{I1 + "|00|000002|00000"}) << "the links taken, not the file's three";
}

// The leave fields a previous-year link lacks are stored as the employee form stores
// "no leave", so the consistency run asks nothing about leaves the clerk never saw.
TEST_F(Importacao, AnoAnteriorGuardaSemAfastamento)
{
    le(arquivo(true, {"00"}), true);
    importa(2002);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CoMotivoPrimAfas, DaInicioprimeiroAfas, DaFinalPrimeiroAfas, "
                                    "CoMotivoSeguAfas, DaInicioSegundoAfas, DaFinalSegundoAfas, CoMotivoTercAfas, "
                                    "DaInicioTerceiroAfas, DaFinalTerceiroAfas, QtDiasAfas, CoMotivoAfastamento "
                                    "FROM declaracao.BD8VINC")),
              QStringList{"00|0000|0000|00|0000|0000|00|0000|0000|000|"});

    CriticaDeclaracao({}, BancoOrvi::NomeConexao, false, nullptr, QStringLiteral("2003"), false, false);
    // The check must have reported something, otherwise the empty result of the next query could
    // come from a run that looked at nothing.
    ASSERT_TRUE(HouveErros()) << "the pay and occupation of the previous year are rightly missing";
    EXPECT_EQ(linhas(QStringLiteral("SELECT lbl, retorno FROM Te8ErrWa WHERE lbl IN ('3636', '3637')")), QStringList{});
}

// Blanks (another program's file) and zeros in the linked CEI are the one stored "none".
TEST_F(Importacao, SemCeiVinculadoNaFormaArmazenada)
{
    ArquivoTeste a = arquivo(false, {"00"});
    // Record 3 is E2, after the header, E1 and its link. Fourteen zeros from column 279 end at
    // 292, just before the base year in column 293, so the rest of the record stays valid.
    ArquivoTeste::poe(a.registros[3], 279, "00000000000000");
    le(a, false);
    importa(2003);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CoCgcVinculado FROM declaracao.BD8EMP")),
              (QStringList{Tabelas::SemCeiVinculado, Tabelas::SemCeiVinculado}));
}

TEST_F(Importacao, SemEmpregadosGravadoRecebeOArquivo)
{
    // 1502 on a current file; on a previous-year file each link sets 1502 or 1504.
    guardaEstabelecimento(I1, "00", "1");
    le(arquivo(false, {"00", "10"}), false);
    importa(2003);
    EXPECT_EQ(contas().value(0), I1 + "|00|000002|0|0|2|1502|1");
    EXPECT_EQ(estabelecimentos().value(0), "2003|" + I1 + "|00|PADARIA 1234|0");

    // Links and establishment are removed so that the second half meets the same starting point as
    // the first. Te8Imp needs no cleaning, since each import starts it afresh.
    ComandoSql::executa(db(), QStringLiteral("DELETE FROM declaracao.BD8VINC"));
    ComandoSql::executa(db(), QStringLiteral("DELETE FROM declaracao.BD8EMP"));
    guardaEstabelecimento(I1, "00", "1");
    le(arquivo(true, {"00", "10"}), true);
    importa(2002);
    // The active link sets 1502, numbered 1, and the terminated one then sets 1504, numbered 2.
    // The row keeps the later pair, with one link terminated and one imported.
    EXPECT_EQ(contas().value(0), I1 + "|00|000002|1|0|1|1504|2") << "the last link's code stays, both numbered";
    EXPECT_EQ(estabelecimentos().value(0), "2003|" + I1 + "|00|PADARIA 1234|1");
}

TEST_F(Importacao, OutroCeiVinculadoGanhaPrefixoLivre)
{
    // The stored 00 has another linked CEI, so the file's E1 cannot join it, and G0 is already
    // taken. The search moves on to G1 and reports 1505.
    guardaEstabelecimento(I1, "00", "0", "00111111111111");
    guardaEstabelecimento(I1, "G0", "0");
    // E2 is stored with no linked CEI as zeros; the file's blanks mean none too.
    guardaEstabelecimento(I2, "01", "0", "00000000000000");
    le(arquivo(false, {"00"}, {"00"}), false);
    importa(2003);
    EXPECT_EQ(contas(), (QStringList{I1 + "|G1|000001|0|0|1|1505|1", I2 + "|01|000001|0|0|1||"}));
    EXPECT_EQ(vinculos(),
              (QStringList{"2003|" + I1 + "|G1|10000000001||000123456", "2003|" + I2 + "|01|20000000001||000123456"}))
        << "links found under the file's prefix, stored under the new one, with the current year's values";
    EXPECT_EQ(estabelecimentos().size(), 4) << "no duplicate of E2";
    EXPECT_EQ(contagens(), (QStringList{I1 + "|00||", I1 + "|G0||", I1 + "|G1|000001|00000", I2 + "|01|000001|00000"}))
        << "counted where links came, untouched elsewhere";
}

TEST_F(Importacao, SemPrefixoLivreRecusa)
{
    guardaEstabelecimento(I1, "00", "0", "00111111111111");
    {
        // One transaction spans the whole loop; otherwise SQLite would commit each of the many
        // inserts on its own.
        Transacao transacao(BancoOrvi::NomeConexao);
        QString p = QStringLiteral("G0");
        // 00 was stored above with a different linked CEI, the condition that sends the import
        // looking for a free prefix, so the loop fills every other prefix around it.
        for (int i = 0; i < QuantidadePrefixos; ++i, p = ProximoPrefixo(p))
            if (p != QLatin1String("00"))
                guardaEstabelecimento(I1, p, "0");
        transacao.commit();
    }
    le(arquivo(false, {"00"}), false);
    TImportaDeclaracao importacao(2003, false);
    // With every prefix taken, the search goes once around and returns no value instead of
    // circling on. The import then refuses E1 with 1506 and stores no link.
    EXPECT_FALSE(importacao.PrimeiroPrefixoLivre(I1, QStringLiteral("G0")).has_value());
    importa(2003);
    EXPECT_EQ(contas().value(0), I1 + "|00|000001|0|0|0|1506|1");
    EXPECT_TRUE(linhas(QStringLiteral("SELECT 1 FROM declaracao.BD8VINC")).isEmpty());
}

TEST_F(Importacao, InscricaoInvalidaENumeracaoDasMensagens)
{
    guardaEstabelecimento(I2, "01", "0");
    ArquivoTeste a = arquivo(false, {"00"});
    // A third establishment with wrong check digits, another without employees.
    a.registros.removeLast();
    ArquivoTeste::poe(a.estabelecimento("9999999900010002", '1'), 277, "1");
    ArquivoTeste::poe(a.estabelecimento("9999999900010099", '1'), 277, "1");
    a.trailer("9999999900010099");
    le(a, false);
    importa(2003);
    // Messages are numbered by distinct code, not by row: 1501 takes 1, and both establishments
    // with 0053 share 2. E1 has no message and takes no number.
    EXPECT_EQ(contas(),
              (QStringList{I1 + "|00|000001|0|0|1||", I2 + "|01|000000|0|0|0|1501|1",
                           "99999999000100|02|000000|0|0|0|0053|2", "99999999000100|99|000000|0|0|0|0053|2"}));
}

TEST_F(Importacao, ChaveExataDoItem)
{
    le(arquivo(false, {"00"}, {"00"}), false);
    const QList<EstabelecimentoImportavel> todos = EstabelecimentosArquivo(2003);
    ASSERT_EQ(todos.size(), 2);
    EXPECT_EQ(ItemImportacao(todos.at(0)).mid(20, 2), "00");
    // Only the second, and one that the file does not hold: nothing of another row.
    EstabelecimentoImportavel ausente = todos.at(0);
    // A key with the right inscription and a prefix absent from the file must match nothing. If
    // the import looked only at the inscription, E1 would come in through this item.
    ausente.NuPrefixoEstabelecimento = QStringLiteral("77");
    importa(2003, {todos.at(1), ausente});
    EXPECT_EQ(contas(), QStringList{I2 + "|01|000001|0|0|1||"});
    EXPECT_EQ(estabelecimentos().size(), 1);
}

TEST_F(Importacao, PisZeradoSoEDuplicadoComOMesmoNome)
{
    ArquivoTeste a(false);
    a.cabecalho();
    ArquivoTeste::poe(a.estabelecimento(E1, '0'), 277, "1");
    // The three links share a zeroed PIS, so only the name tells them apart. The second MARIA is a
    // duplicate of the first within the same file, which gives 1 found and 2 imported; importing
    // again finds all three.
    for (const QByteArray nome : {"MARIA", "JOANA", "MARIA"})
        ArquivoTeste::poe(a.vinculo(E1, "00000000000"), 35, nome.leftJustified(30, ' '));
    a.trailer(E1);
    le(a, false);
    importa(2003);
    EXPECT_EQ(contas(), QStringList{I1 + "|00|000003|0|1|2||"});
    EXPECT_EQ(contagens(), QStringList{I1 + "|00|000002|00000"}) << "the links stored, not the file's three";
    importa(2003);
    EXPECT_EQ(contas(), QStringList{I1 + "|00|000003|0|3|0||"});
}

// A stored establishment that receives links from a file is counted again from its
// rows, foreign employees (a nationality other than Brazilian) too.
TEST_F(Importacao, EstabelecimentoGravadoRecebeMaisVinculos)
{
    const auto arquivoE1 = [](const QList<QByteArray> &nacionalidades) {
        ArquivoTeste a(false);
        a.cabecalho();
        ArquivoTeste::poe(a.estabelecimento(E1, '0'), 277, "1");
        // Two digits complete the eleven of the PIS, so the link with i = 0 has the same PIS in
        // both files and is the one counted as found the second time.
        for (int i = 0; i < nacionalidades.size(); ++i)
            a.vinculo(E1, "300000000" + QByteArray::number(i).rightJustified(2, '0'), nacionalidades.at(i));
        a.trailer(E1);
        return a;
    };
    le(arquivoE1({"10"}), false);
    importa(2003);
    ASSERT_EQ(contagens(), QStringList{I1 + "|00|000001|00000"});
    le(arquivoE1({"10", "20", "10", "30", "10", "10", "45", "10", "10", "10"}), false);
    importa(2003);
    EXPECT_EQ(contas(), QStringList{I1 + "|00|000010|0|1|9||"});
    // One stored link and nine new ones make ten. Nationalities 20, 30 and 45 are the three
    // foreign ones, and 10 is the Brazilian code.
    EXPECT_EQ(contagens(), QStringList{I1 + "|00|000010|00003"});
}

TEST_F(Importacao, FalhaNoMeioNaoDeixaNadaPelaMetade)
{
    // The engine refuses the establishment row of E2, which the previous-year path
    // writes after its links: neither those links nor the establishment before stay.
    le(arquivo(true, {"00", "00"}, {"00"}), true);
    // The trigger stops just the row of E2, so E1 has been through the import by then. Its rows
    // must vanish as well, which shows that the failure undoes more than the establishment at
    // hand.
    ComandoSql::executa(db(),
                        QStringLiteral("CREATE TRIGGER declaracao.recusa BEFORE INSERT ON BD8EMP WHEN "
                                       "NEW.CoCgcCeiEstabelecimento = '%1' BEGIN SELECT RAISE(ABORT, 'recusado'); "
                                       "END")
                            .arg(I2));
    EXPECT_THROW(importa(2002), ErroMotor);
    EXPECT_EQ(estabelecimentos(), QStringList{});
    EXPECT_EQ(vinculos(), QStringList{});
}

// A full disk stops the reading of a file and the import with engine errors that name
// them and the data folder; nothing is imported.
TEST_F(Importacao, DiscoCheioNomeiaALeituraEAImportacao)
{
    const QString nome = pasta.arquivo(QStringLiteral("Orvi2003.txt"));
    arquivo(false, {"00", "00"}).grava(nome);
    // Runs a step that must fail for lack of space and checks what the error carries: the
    // disk-full mark, the operation in words and the data folder. A step that ends normally is a
    // failure of the test.
    const auto falhaPorDiscoCheio = [this](const std::function<void()> &passo, const QString &operacao) {
        try {
            passo();
            ADD_FAILURE() << "it wrote on a full disk: " << operacao.toStdString();
        } catch (const ErroMotor &e) {
            EXPECT_TRUE(e.discoCheio());
            EXPECT_EQ(e.operacao(), operacao);
            EXPECT_EQ(e.pasta(), pasta.caminho());
        }
    };
    pasta.semEspaco();
    falhaPorDiscoCheio(
        [&] {
            TAnaliseEstrutura leitor;
            int e = 0;
            int v = 0;
            leitor.Analisa(nome, 2003, pasta.caminho(), e, v, true);
        },
        QStringLiteral("a leitura do arquivo ") + nome);

    // The higher page limit lets the database grow again so that the second read can fill its
    // tables. The limit then returns before the import, which is thus the only step to meet the
    // full disk.
    ComandoSql::executa(db(), QStringLiteral("PRAGMA main.max_page_count = 1000000"));
    le(arquivo(false, {"00", "00"}), false);
    pasta.semEspaco();
    falhaPorDiscoCheio([this] { importa(2003); }, QStringLiteral("a importação dos estabelecimentos"));
    EXPECT_EQ(estabelecimentos(), QStringList{});
}

// The work copy of a file that the disk refuses says why, and leaves nothing behind.
TEST_F(Importacao, CopiaDeTrabalhoRecusadaDizPorque)
{
    const QString nome = pasta.arquivo(QStringLiteral("Orvi2003.txt"));
    ArquivoTeste a(false);
    a.cabecalho();
    // Twenty-two records of 350 bytes pass the 4096 allowed below. The repeated establishments
    // would be a structure error, but the copy fails before any record is examined, hence
    // Interrompido.
    for (int i = 0; i < 20; ++i)
        a.estabelecimento(E1, '1');
    a.trailer(E1);
    a.grava(nome);
    TAnaliseEstrutura leitor;
    int e = 0;
    int v = 0;
    {
        // The input is written before this block and the limit applies to the reading alone, so
        // the work copy is what meets it.
        const LimiteArquivoTeste limite(4096);
        EXPECT_EQ(leitor.Analisa(nome, 2003, pasta.caminho(), e, v, true), TAnaliseEstrutura::Interrompido);
    }
    EXPECT_EQ(usuario.textos(), QStringList{QStringLiteral("Ocorreu erro na cópia do arquivo %1: o arquivo passou do "
                                                           "tamanho que o sistema permite.")
                                                .arg(nome)});
    // Hidden files are listed too, so a remainder under a name starting with a dot would also be
    // noticed.
    EXPECT_FALSE(QDir(pasta.caminho())
                     .entryList(QDir::Files | QDir::Hidden)
                     .join(QLatin1Char(' '))
                     .contains(QLatin1String("R01TXZZZ")));
}

} // namespace
