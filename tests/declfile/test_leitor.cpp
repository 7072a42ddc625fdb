// The structural reader over small files: sound files in every framing, one broken
// file per error code with its rows, the two layouts, interruption, files that cannot
// be read, and a file of the writer's records read back.
#include "db/BancoOrvi.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/RegistrosDeclaracao.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "tests/declfile/ArquivoTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ImprimeTexto.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/ModoTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <functional>
#include <memory>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// The text form of the keys that ArquivoTeste uses for its first and second establishments, 14
// digits of inscription and two of prefix, as the error rows show them.
const QString K1 = QStringLiteral("1234567800019500");
const QString K2 = QStringLiteral("9876543200011001");

bool existeTabela(const QString &nome)
{
    return Esquema::existeTabela(Conexao::conexao(BancoOrvi::NomeConexao), nome);
}

// Every row of a table in the order it was written, fields joined by "|".
QStringList linhas(const QString &tabela, const QString &colunas = QStringLiteral("*"))
{
    // A table that does not exist reads as no rows instead of an engine error. Tests that need to
    // tell a missing table from an empty one ask existeTabela.
    if (!existeTabela(tabela))
        return {};
    return LinhasTeste::linhas(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(colunas, tabela));
}

QString campo(const QString &tabela, const QString &nome, int linha = 0)
{
    // A row past the end gives an empty string, so a field of a row that was not loaded compares
    // as blank and does not stop the test.
    return linhas(tabela, nome).value(linha);
}

QStringList errosEstrutura()
{
    // The base year is left out because it is the same in each row; the test of the error codes
    // checks it apart.
    return linhas(QStringLiteral("Te8Stru"),
                  QStringLiteral("CoMsg, Sequencia, InscricaoPrefixo, TipoCampo, PosicaoInicial, Conteudo"));
}

QStringList tabelasCarregadas()
{
    // The three tables are joined in a fixed order, so one comparison covers a whole load. The
    // standard file gives five rows: one responsible, two establishments and two links.
    return linhas(QStringLiteral("Te8Resp")) + linhas(QStringLiteral("Te8Emp")) + linhas(QStringLiteral("Te8Vinc"));
}

class Leitor : public ::testing::Test {
protected:
    void SetUp() override { pasta.abre(); }

    QString entrada() const { return pasta.arquivo(QStringLiteral("entrada.txt")); }
    QString arquivoTrabalho() const { return pasta.arquivo(TAnaliseEstrutura::ArquivoTrabalho); }

    // Writes the bytes to the same input path on each call and reads them, so successive calls in
    // one test also show that nothing of the earlier file is left in the tables.
    unsigned char analisa(const QByteArray &conteudo, bool anterior = false, bool importacao = false)
    {
        ArquivoTeste::gravaBytes(entrada(), conteudo);
        return analisaArquivo(entrada(), anterior, importacao);
    }

    unsigned char analisaArquivo(const QString &caminho, bool anterior = false, bool importacao = false)
    {
        // A new reader serves each call, so neither the layout nor a cancellation passes from one
        // run to the next. The callbacks in acompanhamento must be set before this point, since
        // the constructor receives them.
        TAnaliseEstrutura leitor(acompanhamento);
        leitor.LayoutAnterior = anterior;
        return leitor.Analisa(caminho, 2003, pasta.caminho(), estabelecimentos, vinculos, importacao);
    }

    // What an error or an interruption must leave: no loaded table and no work file. Te8Stru is
    // not looked at here, because a run that ends in a structure error keeps its rows there.
    void exigeSemTrabalho()
    {
        EXPECT_FALSE(existeTabela(QStringLiteral("Te8Resp")));
        EXPECT_FALSE(existeTabela(QStringLiteral("Te8Emp")));
        EXPECT_FALSE(existeTabela(QStringLiteral("Te8Vinc")));
        EXPECT_FALSE(QFile::exists(arquivoTrabalho()));
    }

    PastaDadosTeste pasta;
    DialogosRoteiro usuario;
    AcompanhamentoAnalise acompanhamento;
    // Both counts start at -1, a value the reader does not give, so a zero in a test was written
    // by the reader.
    int estabelecimentos = -1;
    int vinculos = -1;
};

TEST(Layouts, DescritoresDosDoisAnos)
{
    EstruturaArquivo e;
    // Columns of the current layout, then of the previous year's (0: no place).
    const auto confere = [&](const TArquivoOrvi &h, int n, int atual, int tamanho, int anterior, int tamanhoAnterior) {
        e.CarregaEstrutura2003();
        EXPECT_EQ(h.Campos(n).Posicao, atual) << "2003 n=" << n;
        EXPECT_EQ(h.Campos(n).Tamanho, tamanho) << "2003 n=" << n;
        e.CarregaEstrutura2002();
        EXPECT_EQ(h.Campos(n).Posicao, anterior) << "2002 n=" << n;
        EXPECT_EQ(h.Campos(n).Tamanho, tamanhoAnterior) << "2002 n=" << n;
    };
    confere(e.Zero, 23, 240, 45, 240, 39);
    // Pairs are position and width, counted from 1. The numbers can be checked against the record
    // sizes: field 28 of Um takes 12 columns from 339, ending at 350, and from 295 in the previous
    // year, ending at 306.
    confere(e.Zero, 24, 288, 6, 282, 6);
    confere(e.Um, 16, 264, 5, 219, 5);
    confere(e.Um, 21, 278, 1, 233, 1);
    confere(e.Um, 22, 281, 12, 236, 12);
    confere(e.Um, 23, 293, 4, 248, 4);
    confere(e.Um, 28, 339, 12, 295, 12);
    confere(e.Um, 39, 297, 1, 252, 1);
    confere(e.Um, 40, 219, 45, 0, 0);
    confere(e.Dois, 12, 91, 11, 92, 11);
    // A field may keep its number and have no place in either year; the numbering then has a gap
    // that must not be closed, since other code reaches fields by number.
    confere(e.Dois, 13, 0, 0, 0, 0);
    confere(e.Dois, 14, 102, 8, 103, 8);
    confere(e.Dois, 19, 123, 6, 124, 5);
    confere(e.Dois, 34, 236, 9, 236, 9);
    confere(e.Dois, 41, 339, 12, 295, 12);
    confere(e.Dois, 45, 280, 2, 0, 0);
    confere(e.Dois, 54, 310, 3, 0, 0);
    confere(e.Nove, 10, 319, 32, 275, 32);

    e.CarregaEstrutura2002();
    EXPECT_EQ(e.TamanhoRegistro, 306);
    EXPECT_EQ(e.Um.Campos(23).Nome, QStringLiteral("2002"));
    EXPECT_EQ(e.Nove.Campos(2).Nome, QStringLiteral("Inscricao CNPJ/CEI do último"));
    // The record is filled with x, so an empty copy can only come from a descriptor without a
    // place and not from blank data.
    const QByteArray registro(306, 'x');
    EXPECT_TRUE(CopiaBuffer(registro, e.Dois.Campos(13)).isEmpty());
    EXPECT_TRUE(CopiaBuffer(registro, e.Dois.Campos(50)).isEmpty());
    // The field starts at column 92 and is 11 wide, but the record ends at 100, so 9 bytes come
    // back. A copy is cut at the end of the record and does not read past it.
    EXPECT_EQ(CopiaBuffer(registro.left(100), e.Dois.Campos(12)).size(), 9); // 92-100 only
    e.CarregaEstrutura2003();
    EXPECT_EQ(e.TamanhoRegistro, 350);
    EXPECT_EQ(e.Um.Campos(40).Nome, QStringLiteral("E-mail do Estabelecimento"));
}

TEST_F(Leitor, ArquivoSaoEmTodosOsTerminadores)
{
    const ArquivoTeste a = ArquivoTeste::padrao();
    // The file with CR LF sets the reference, and each other framing must load exactly the same
    // rows.
    ASSERT_EQ(analisa(a.bytes("\r\n")), TAnaliseEstrutura::Analisado);
    const QStringList referencia = tabelasCarregadas();
    EXPECT_EQ(estabelecimentos, 2);
    EXPECT_EQ(vinculos, 2);
    EXPECT_EQ(referencia.size(), 5);
    EXPECT_FALSE(existeTabela(QStringLiteral("Te8Stru")));
    EXPECT_FALSE(QFile::exists(arquivoTrabalho()));

    // The last entry has no terminator at all: the records follow one another and only the fixed
    // length separates them. The pairs cover LF CR as well as CR or LF alone.
    for (const QByteArray &fim : {QByteArray("\n\r"), QByteArray("\r"), QByteArray("\n"), QByteArray()}) {
        SCOPED_TRACE(fim.toHex().toStdString());
        EXPECT_EQ(analisa(a.bytes(fim)), TAnaliseEstrutura::Analisado);
        EXPECT_EQ(tabelasCarregadas(), referencia);
    }
    // An end-of-file mark after the trailer is accepted.
    EXPECT_EQ(analisa(a.bytes() + "\x1A"), TAnaliseEstrutura::Analisado);
    EXPECT_EQ(tabelasCarregadas(), referencia);
    EXPECT_TRUE(usuario.mostradas().isEmpty());
}

TEST_F(Leitor, CargaDasTabelas)
{
    ArquivoTeste a = ArquivoTeste::padrao();
    // v points into the list of records, so no record may be added or removed while it is in use.
    // The standard file has the header at 0, E1 at 1, its two links at 2 and 3, E2 at 4 and the
    // trailer at 5.
    QByteArray &v = a.registros[2];
    ArquivoTeste::poe(v, 35, "  JOSE DA SILVA      ");
    ArquivoTeste::poe(v, 91, "0001234");     // work card, blanks after it
    ArquivoTeste::poe(v, 268, "x");          // disabled: marker in lower case
    // The ten digits are split as reason, start and end: 01 from column 280, 0102 from 282 and
    // 0304 from 286, which is what the row of the link shows further down.
    ArquivoTeste::poe(v, 280, "0101020304"); // first leave
    // The street loses the blanks on both sides, unlike the number set next, whose leading blanks
    // are part of the expected value.
    ArquivoTeste::poe(a.registros[1], 76, "   RUA A   ");
    ArquivoTeste::poe(a.registros[1], 120, "12"); // number "  12", kept as read
    // The file holds 12 digits for the linked CEI and the table keeps 14, so the loader puts 00 in
    // front.
    ArquivoTeste::poe(a.registros[1], 281, "123456789012");
    // The two columns are treated differently: a lower-case x in the first becomes 1, as any mark
    // does, while the second is stored as it came, even with a 7.
    ArquivoTeste::poe(a.registros[1], 298, "x7"); // Simples marked, PAT kept as "7"
    ArquivoTeste::poe(a.registros[1], 330, "X");
    ArquivoTeste::poe(a.registros[5], 48, "12345");
    ASSERT_EQ(analisa(a.bytes()), TAnaliseEstrutura::Analisado);

    // The counts come from the links read: two for E1, one of them foreign, and none for E2. The
    // sequence numbers 000002 and 000005 are those of the establishment records themselves.
    EXPECT_EQ(
        linhas(QStringLiteral("Te8Emp"), QStringLiteral("AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                                        "NuSequencialRegistro, NuVinculosEstabelecimento, "
                                                        "NuEstrangeirosEstabelec, InOrviNegEstabelecimento")),
        (QStringList{"2003|12345678000195|00|000002|000002|00001|0", "2003|98765432000110|01|000005|000000|00000|1"}));
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("EdEstabelecimento")), QStringLiteral("RUA A"));
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("NuEnderecoEstabelecimento")), QStringLiteral("    12"));
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("CoCgcVinculado")), QStringLiteral("00123456789012"));
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("InOptanteSimples")), QStringLiteral("1"));
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("InParticipaPAT")), QStringLiteral("7"));
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("InEncerramentoAtividade")), QStringLiteral("1"));
    // The second establishment was not changed, so these two show the value stored when there is
    // no mark: 2, not blank.
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("InParticipaPAT"), 1), QStringLiteral("2"));
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("InEncerramentoAtividade"), 1), QStringLiteral("2"));

    EXPECT_EQ(campo(QStringLiteral("Te8Vinc"), QStringLiteral("NoEmpregado")), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(campo(QStringLiteral("Te8Vinc"), QStringLiteral("NuCartTrabEmpregado")), QStringLiteral("0001234"));
    EXPECT_EQ(campo(QStringLiteral("Te8Vinc"), QStringLiteral("InDeficienteFisico")), QStringLiteral("1"));
    EXPECT_EQ(campo(QStringLiteral("Te8Vinc"), QStringLiteral("InDeficienteFisico"), 1), QStringLiteral("2"));
    EXPECT_EQ(linhas(QStringLiteral("Te8Vinc"), QStringLiteral("CoMotivoPrimAfas, DaInicioPrimeiroAfas, "
                                                               "DaFinalPrimeiroAfas, VaJaneiroEmpregado"))
                  .value(0),
              QStringLiteral("01|0102|0304|000123456"));
    // One row gathers data from both ends of the file: the identification comes from the header
    // and the survey answer from column 48 of the trailer.
    EXPECT_EQ(linhas(QStringLiteral("Te8Resp"), QStringLiteral("CoCgcCeiResponsavel, NoResponsavelArquivo, "
                                                               "InReciboParaRespArquivo, InRetificacao, InAntecipacao, "
                                                               "DaGeracao, NuRespostaPesquisa")),
              QStringList{QStringLiteral("11222333000181|RESPONSAVEL DA DECLARACAO|1|0|0|05012004|12345")});
}

// A prefix with a trailing blank is stored without it; the establishment's counts
// still reach its row.
TEST_F(Leitor, ContagensComPrefixoDeBrancoFinal)
{
    // The key is still 16 bytes, with the prefix as 1 and a blank. Stored without the blank, it no
    // longer equals the key in the records, so counts written by the raw key would miss the row.
    const QByteArray chave = "123456780001951 ";
    ArquivoTeste a;
    a.cabecalho(chave);
    a.estabelecimento(chave, '0');
    a.vinculo(chave, "10000000001", "20");
    a.vinculo(chave, "10000000002");
    a.trailer(chave);
    ASSERT_EQ(analisa(a.bytes()), TAnaliseEstrutura::Analisado);
    EXPECT_EQ(linhas(QStringLiteral("Te8Emp"), QStringLiteral("NuPrefixoEstabelecimento, NuVinculosEstabelecimento, "
                                                              "NuEstrangeirosEstabelec")),
              QStringList{QStringLiteral("1|000002|00001")});
    EXPECT_EQ(linhas(QStringLiteral("Te8Vinc"), QStringLiteral("NuPrefixoEstabelecimento")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
}

TEST_F(Leitor, RetificacaoPelaMarcaDoCabecalho)
{
    // Only 1 and X, in either case, mark a correction and give result 8. Any other character, 2
    // and Y included, gives 0 like a blank.
    const struct {
        char marca;
        unsigned char resultado;
    } casos[] = {{'1', 8}, {'X', 8}, {'x', 8}, {'2', 0}, {'Y', 0}, {' ', 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.marca);
        ArquivoTeste a = ArquivoTeste::padrao();
        // Index 222 of the bytes is column 223 of the header. The mark changes the result code but
        // not the loading, so Te8Resp has its row in both outcomes.
        a.registros[0][222] = c.marca;
        EXPECT_EQ(analisa(a.bytes()), c.resultado);
        EXPECT_EQ(campo(QStringLiteral("Te8Resp"), QStringLiteral("InRetificacao")),
                  c.resultado == 8 ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(Leitor, AnoAnteriorComSeusPadroes)
{
    ArquivoTeste a = ArquivoTeste::padrao(true);
    // These writes use the previous year's columns, with 11 digits of work card from 92 and the
    // admission date from 103. Both come through, while the five digits at 124 do not: CoCbo is
    // loaded as 000000.
    ArquivoTeste::poe(a.registros[2], 92, "12345678901");
    ArquivoTeste::poe(a.registros[2], 103, "01022001");
    ArquivoTeste::poe(a.registros[2], 124, "12345");
    // Five columns from 219 go to the activity code and what follows goes to the legal nature, so
    // 1234567 loads as 12345 and 67.
    ArquivoTeste::poe(a.registros[1], 219, "1234567");
    // The values at 252 and 255 must not come through: the row has InPorte 3 and zeros in the meal
    // programme counts, whatever the old file says there.
    ArquivoTeste::poe(a.registros[1], 252, "1");
    ArquivoTeste::poe(a.registros[1], 255, "000012");
    ASSERT_EQ(analisa(a.bytes(), true), TAnaliseEstrutura::Analisado);
    // The reader is called with 2003, yet the rows carry 2002, the year before, because the layout
    // is the previous one. The e-mail has no place in that layout and is loaded empty.
    EXPECT_EQ(
        linhas(QStringLiteral("Te8Emp"),
               QStringLiteral("AnBase, CoCnae, CoNaturezaJuridica, InPorte, NuVinculoPatMenor5, "
                              "NuVinculoPatMaior5, PoServicoProprio, PoAlimentacaoConvenio, TxEmailEstabelecimento"))
            .value(0),
        QStringLiteral("2002|12345|67|3|000000|000000|000|000|"));
    // Pay is loaded as zeros, but the leave fields stay empty at this stage. It is the import that
    // later gives them the stored form of no leave.
    EXPECT_EQ(linhas(QStringLiteral("Te8Vinc"),
                     QStringLiteral("AnBase, NuCartTrabEmpregado, DaAdmissaoEmpregado, CoCbo, VaJaneiroEmpregado, "
                                    "Me13AdiantamentoEmpregado, VaAvisoPrevioEmpregado, CoMotivoPrimAfas, QtDiasAfas"))
                  .value(0),
              QStringLiteral("2002|12345678901|01022001|000000|000000000|00|000000000||"));
    EXPECT_EQ(campo(QStringLiteral("Te8Resp"), QStringLiteral("InAntecipacao")), QStringLiteral("0"));

    // A current file in the import keeps its values: its establishments carry the year.
    ASSERT_EQ(analisa(ArquivoTeste::padrao().bytes(), false, true), TAnaliseEstrutura::Analisado);
    EXPECT_EQ(campo(QStringLiteral("Te8Vinc"), QStringLiteral("VaJaneiroEmpregado")), QStringLiteral("000123456"));
    // A previous-year file read in the current layout is broken from its first record.
    EXPECT_EQ(analisa(ArquivoTeste::padrao(true).bytes()), TAnaliseEstrutura::ErroEstrutura);
}

// One broken file and the rows it must leave in Te8Stru. The file is a function, so its bytes are
// made only when the case runs, and anterior selects the layout for the few cases that need the
// old one.
struct CasoErro {
    const char *nome;
    std::function<QByteArray()> arquivo;
    QStringList linhas;
    bool anterior = false;
};

// Starts from the sound file and damages one thing, so the only error to find is the one the case
// is about.
QByteArray padraoCom(const std::function<void(ArquivoTeste &)> &muda)
{
    ArquivoTeste a = ArquivoTeste::padrao();
    muda(a);
    return a.bytes();
}

// Builds a file from nothing, for the cases where the error is in the order of the records and not
// in the content of one.
QByteArray registros(const std::function<void(ArquivoTeste &)> &monta)
{
    ArquivoTeste a;
    monta(a);
    return a.bytes();
}

// Joins an expected row in the column order of errosEstrutura. The last argument already holds
// three fields, kind, position and content, with their bars. It is read as UTF-8 because some
// contents are accented letters.
QString l(const char *codigo, const char *sequencia, const QString &inscricao, const char *resto)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(QLatin1String(codigo), QLatin1String(sequencia), inscricao, QString::fromUtf8(resto));
}

TEST_F(Leitor, UmCasoPorCodigoComSuasLinhas)
{
    using A = ArquivoTeste;
    // Local copies of the two keys, which the case functions capture by value and can still use
    // when the loop calls them.
    const QByteArray E1 = A::E1;
    const QByteArray E2 = A::E2;
    const QList<CasoErro> casos{
        {"1900 terminator",
         [] {
             QByteArray b = padraoCom([](A &) {});
             // Each record takes 350 bytes and two of terminator. The second one starts at byte
             // 352, so its terminator is at 702 and 703, reported as column 351, the first after
             // the record.
             b.replace(702, 2, "AB");
             return b;
         },
         {l("1900", "000002", K1, "5|351|AB")}},
        {"1900 two LFs",
         [] {
             QByteArray b = padraoCom([](A &) {});
             // LF is a valid terminator when alone, but the file began with CR LF, and two LFs are
             // not that pair. Bytes that cannot be printed are reported in hexadecimal.
             b.replace(702, 2, "\n\n");
             return b;
         },
         {l("1900", "000002", K1, "5|351|0A0A(hexadecimal)")}},
        {"1923 short record",
         [] { return padraoCom([](A &a) { a.registros[2].chop(1); }); },
         {l("1923", "000003", K1, "5|350|0D(hexadecimal)")}},
        {"1923 names the first byte outside",
         [] {
             return padraoCom([](A &a) {
                 // The record is one byte short, so column 350 receives the CR of its terminator,
                 // as in the case before. The C9 at column 40 comes earlier and is the one
                 // reported, shown as the letter it stands for in Latin-1.
                 a.registros[2][39] = '\xC9';
                 a.registros[2].chop(1);
             });
         },
         {l("1923", "000003", K1, "5|40|É")}},
        {"1922 sequence",
         [] { return padraoCom([](A &a) { A::poe(a.registros[1], 1, "00 002"); }); },
         {l("1922", "000002", K1, "0|3|00 002")}},
        {"1922 sequence unprintable",
         [] {
             return padraoCom([](A &a) {
                 // The text is in two pieces because a hexadecimal escape takes all the
                 // hexadecimal digits after it, and the zeros of 002 would join the 01. The field
                 // still has six characters, with the bad one in column 3.
                 A::poe(a.registros[1], 1,
                        "00\x01"
                        "002");
             });
         },
         {l("1922", "000002", K1, "0|3|01(hexadecimal)")}},
        {"1902",
         [] { return padraoCom([](A &a) { A::poe(a.registros[1], 1, "000003"); }); },
         {l("1902", "000001", K1, "0||000001"), l("1902", "000002", K1, "0||000003")}},
        {"1902 first record",
         [] { return padraoCom([](A &a) { A::poe(a.registros[0], 1, "000002"); }); },
         {l("1902", "000001", K1, "0||000002")}},
        {"1922 inscription",
         [] { return padraoCom([](A &a) { a.registros[1][9] = 'X'; }); },
         {l("1922", "000002", QStringLiteral("123X567800019500"), "8|10|123X5678000195")}},
        {"1922 type",
         [] { return padraoCom([](A &a) { a.registros[2][22] = 'A'; }); },
         {l("1922", "000003", K1, "1|23|A")}},
        {"1907", [] { return padraoCom([](A &a) { a.registros[0][22] = '1'; }); }, {l("1907", "000001", K1, "1||1")}},
        {"1921", [] { return padraoCom([](A &a) { a.registros[2][22] = '5'; }); }, {l("1921", "000003", K1, "1||5")}},
        {"1906",
         [=] {
             // E1 promises links and has none, but the repeated header is refused for what it is,
             // and the missing link is not reported with it.
             return registros([&](A &a) {
                 a.cabecalho();
                 a.estabelecimento(E1, '0');
                 a.cabecalho();
             });
         },
         {l("1906", "000003", K1, "1||0")}},
        {"1901 header",
         [] { return padraoCom([](A &a) { a.registros[0][274] = '\x01'; }); },
         {l("1901", "000001", K1, "5|275|01(hexadecimal)")}},
        {"1901 establishment",
         [] { return padraoCom([](A &a) { a.registros[1][229] = '\xE9'; }); },
         {l("1901", "000002", K1, "5|230|é")}},
        {"1901 trailer",
         [] { return padraoCom([](A &a) { a.registros[5][279] = '\x7F'; }); },
         {l("1901", "000006", K2, "5|280|7F(hexadecimal)")}},
        {"1908",
         [=] {
             // The header carries the key of the first establishment. When they differ the error
             // has a row for each record, so both keys can be seen.
             return registros([&](A &a) {
                 a.cabecalho(E2);
                 a.estabelecimento(E1, '0');
                 a.trailer(E1);
             });
         },
         {l("1908", "000001", K2, "1||0"), l("1908", "000002", K1, "1||1")}},
        {"1909",
         [=] {
             // E1 says it has links, yet another establishment follows at once. The rows give its
             // record, its indicator 0 and the record found in place of the link.
             return registros([&](A &a) {
                 a.cabecalho();
                 a.estabelecimento(E1, '0');
                 a.estabelecimento(E2, '1');
             });
         },
         {l("1909", "000002", K1, "1||1"), l("1909", "000002", K1, "2||0"), l("1909", "000003", K2, "1||1")}},
        {"1910 in a row",
         [=] {
             return registros([&](A &a) {
                 a.cabecalho(E2);
                 a.estabelecimento(E2, '1');
                 a.estabelecimento(E2, '1');
             });
         },
         {l("1910", "000002", K2, "1||1"), l("1910", "000003", K2, "1||1")}},
        {"1910 repeated later",
         [=] {
             // The repeat is not next to the original, so the reader has to remember the keys
             // already met. The rows point to records 2 and 5, the first use and the repetition.
             return registros([&](A &a) {
                 a.cabecalho();
                 a.estabelecimento(E1, '0');
                 a.vinculo(E1, "10000000001");
                 a.estabelecimento(E2, '1');
                 a.estabelecimento(E1, '1');
             });
         },
         {l("1910", "000002", K1, "1||1"), l("1910", "000005", K1, "1||1")}},
        {"1910 repeated later, prefix in lower case",
         [] {
             return registros([](A &a) {
                 // A prefix in lower case must be recognized when it returns, and the rows show it
                 // as it is in the file, not in capitals.
                 const QByteArray chave = "12345678000195ab";
                 a.cabecalho(chave);
                 a.estabelecimento(chave, '1');
                 a.estabelecimento(A::E2, '1');
                 a.estabelecimento(chave, '1');
             });
         },
         {l("1910", "000002", QStringLiteral("12345678000195ab"), "1||1"),
          l("1910", "000004", QStringLiteral("12345678000195ab"), "1||1")}},
        {"1911",
         [] { return padraoCom([](A &a) { A::poe(a.registros[1], 293, "2002"); }); },
         {l("1911", "000002", K1, "5|293|2002")}},
        {"1911 unprintable year",
         [] {
             return padraoCom([](A &a) {
                 // The literal is split for the same reason as the sequence above. A year that
                 // cannot be printed is still reported as a wrong year, but with its content left
                 // empty.
                 A::poe(a.registros[1], 293,
                        "20\x02"
                        "3");
             });
         },
         {l("1911", "000002", K1, "5|293|")}},
        {"1912", [] { return padraoCom([](A &a) { a.registros[1][277] = '2'; }); }, {l("1912", "000002", K1, "2||2")}},
        {"1922 indicator",
         [] { return padraoCom([](A &a) { a.registros[1][277] = 'A'; }); },
         {l("1922", "000002", K1, "2|278|A")}},
        {"1913 after the header",
         [=] {
             // A link with no establishment before it is refused even though its key is the one in
             // the header.
             return registros([&](A &a) {
                 a.cabecalho();
                 a.vinculo(E1, "10000000001");
                 a.trailer(E1);
             });
         },
         {l("1913", "000002", K1, "1||2")}},
        {"1913 another establishment",
         [=] {
             // The establishment before has no employees and the link belongs to another, so the
             // link is an orphan and gets 1913. The next case differs only in the key of the link.
             return registros([&](A &a) {
                 a.cabecalho(E2);
                 a.estabelecimento(E2, '1');
                 a.vinculo(E1, "10000000001");
             });
         },
         {l("1913", "000003", K1, "1||2")}},
        {"1914",
         [=] {
             // Here the link does belong to the establishment, which contradicts its own indicator
             // 1, and the error becomes 1914 with a row for the indicator too.
             return registros([&](A &a) {
                 a.cabecalho(E2);
                 a.estabelecimento(E2, '1');
                 a.vinculo(E2, "10000000001");
             });
         },
         {l("1914", "000002", K2, "1||1"), l("1914", "000002", K2, "2||1"), l("1914", "000003", K2, "1||2")}},
        {"1915 link of another",
         [=] {
             // The establishment expects a link and one comes, but with another key. That counts
             // as the promised link missing, just as when the trailer comes instead, so both cases
             // share 1915.
             return registros([&](A &a) {
                 a.cabecalho();
                 a.estabelecimento(E1, '0');
                 a.vinculo(E2, "10000000001");
             });
         },
         {l("1915", "000002", K1, "1||1"), l("1915", "000002", K1, "2||0"), l("1915", "000003", K2, "1||2")}},
        {"1915 trailer",
         [=] {
             return registros([&](A &a) {
                 a.cabecalho();
                 a.estabelecimento(E1, '0');
                 a.trailer(E1);
             });
         },
         {l("1915", "000002", K1, "1||1"), l("1915", "000002", K1, "2||0"), l("1915", "000003", K1, "1||9")}},
        {"1916",
         [=] {
             // After a first accepted link the next must keep the same key. The error names the
             // two links, not the establishment.
             return registros([&](A &a) {
                 a.cabecalho();
                 a.estabelecimento(E1, '0');
                 a.vinculo(E1, "10000000001");
                 a.vinculo(E2, "10000000002");
             });
         },
         {l("1916", "000003", K1, "1||2"), l("1916", "000004", K2, "1||2")}},
        {"1917",
         [=] {
             return registros([&](A &a) {
                 a.cabecalho();
                 a.trailer(E1);
                 // Two records alone would be refused as too few, with 1924, as the case cut after
                 // the second record shows. This one makes three, so the order of the first two
                 // gets examined.
                 a.trailer(E1);
             });
         },
         {l("1917", "000001", K1, "1||0"), l("1917", "000002", K1, "1||9")}},
        {"1918",
         [] { return padraoCom([](A &a) { A::poe(a.registros[5], 7, A::E1); }); },
         {l("1918", "000005", K2, "1||1"), l("1918", "000006", K1, "1||9")}},
        {"1919",
         [] { return padraoCom([](A &a) { A::poe(a.registros[5], 24, "000003"); }); },
         {l("1919", "000006", K2, "1||9"), l("1919", "000006", K2, "3||000003"), l("1919", "000006", K2, "6||2")}},
        {"1919 blank totals",
         [] { return padraoCom([](A &a) { A::poe(a.registros[5], 24, QByteArray(12, ' ')); }); },
         {l("1919", "000006", K2, "1||9"), l("1919", "000006", K2, "3||"), l("1919", "000006", K2, "6||2")}},
        {"1920",
         [] { return padraoCom([](A &a) { A::poe(a.registros[5], 30, "000005"); }); },
         {l("1920", "000006", K2, "1||9"), l("1920", "000006", K2, "4||000005"), l("1920", "000006", K2, "7||2")}},
        {"1903",
         [] {
             ArquivoTeste a = ArquivoTeste::padrao();
             // A whole valid record after the trailer is still an error. Its row shows column 1
             // with 0, the first digit of the record's sequence number.
             return a.bytes() + a.registros[1] + "\r\n";
         },
         {l("1903", "000006", K2, "1||9"), l("1903", "000007", K1, "5|1|0")}},
        {"1903 more than a record after the mark",
         [] { return ArquivoTeste::padrao().bytes() + "\x1A" + QByteArray(400, 'x'); },
         {l("1903", "000006", K2, "1||9"),
          l("1903", "000007", QStringLiteral("xxxxxxxxxxxxxxxx"), "5|1|1A(hexadecimal)")}},
        {"1904",
         [] {
             ArquivoTeste a = ArquivoTeste::padrao();
             const QByteArray b = a.bytes();
             // Five framed records of 352 bytes are kept, then 100 bytes of the sixth. The two
             // rows give the expected length, terminator included, and the length found.
             return b.left(5 * 352) + b.mid(5 * 352, 100);
         },
         {l("1904", "000006", K2, "9||352"), l("1904", "000006", K2, "A||100")}},
        {"1905", [] { return ArquivoTeste::padrao().bytes().left(5 * 352); }, {l("1905", "000005", K2, "1||1")}},
        {"1924", [] { return ArquivoTeste::padrao().bytes().left(2 * 352); }, {l("1924", "000001", K1, "||")}},
        {"1924 empty file", [] { return QByteArray(); }, {l("1924", "000001", QString(), "||")}},
        {"1911 previous layout",
         [] {
             ArquivoTeste a = ArquivoTeste::padrao(true);
             // The previous layout requires the year before the one asked for, so 2003, right for
             // a current file, is wrong here. The reported column is that of the old layout, 248.
             A::poe(a.registros[1], 248, "2003");
             return a.bytes();
         },
         {l("1911", "000002", K1, "5|248|2003")},
         true},
        {"1922 indicator previous layout",
         [] {
             ArquivoTeste a = ArquivoTeste::padrao(true);
             // Index 232 is column 233, the old place of the indicator. A blank is neither 0 nor
             // 1, and the row shows it as empty content.
             a.registros[1][232] = ' ';
             return a.bytes();
         },
         {l("1922", "000002", K1, "2|233|")},
         true},
    };

    for (const CasoErro &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(analisa(c.arquivo(), c.anterior), TAnaliseEstrutura::ErroEstrutura);
        EXPECT_EQ(errosEstrutura(), c.linhas);
        // The error rows carry the year of the run, 2003, also for the files in the previous
        // layout, unlike the loaded establishments, which carry 2002.
        for (const QString &ano : linhas(QStringLiteral("Te8Stru"), QStringLiteral("AnBase")))
            EXPECT_EQ(ano, QStringLiteral("2003"));
        exigeSemTrabalho();
    }
    // Structure errors are told through Te8Stru and the result code only; no dialog may appear in
    // any of the cases.
    EXPECT_TRUE(usuario.mostradas().isEmpty());
}

TEST_F(Leitor, InterrupcaoPerguntaAntes)
{
    TAnaliseEstrutura *leitor = nullptr;
    int chamadas = 0;
    // The reader receives the callbacks when it is built, before its own address is known, so the
    // function refers to the pointer and finds the current reader when it runs. It cancels on the
    // third call only, hence a single question in each run.
    acompanhamento.processaEventos = [&] {
        if (++chamadas == 3)
            leitor->Cancela();
    };
    QList<int> posicoes;
    acompanhamento.progresso = [&](int p) { posicoes << p; };
    ArquivoTeste::padrao().grava(entrada());

    const auto roda = [&] {
        TAnaliseEstrutura l(acompanhamento);
        leitor = &l;
        chamadas = 0;
        return l.Analisa(entrada(), 2003, pasta.caminho(), estabelecimentos, vinculos, false);
    };
    // Answering no must take back the cancellation: the reading goes on to the end, loads
    // everything and does not ask again.
    usuario.responde(Dialogos::Nao);
    EXPECT_EQ(roda(), TAnaliseEstrutura::Analisado);
    EXPECT_EQ(usuario.textos(), QStringList{QStringLiteral("Deseja interromper?")});
    EXPECT_EQ(tabelasCarregadas().size(), 5);
    EXPECT_EQ(posicoes.first(), 0);
    EXPECT_EQ(posicoes.last(), 100);
    // This has to be checked before the second run, which adds its own positions from the start of
    // the bar to the same list.
    EXPECT_TRUE(std::is_sorted(posicoes.cbegin(), posicoes.cend()));

    usuario.responde(Dialogos::Sim);
    EXPECT_EQ(roda(), TAnaliseEstrutura::Interrompido);
    exigeSemTrabalho();
    EXPECT_FALSE(existeTabela(QStringLiteral("Te8Stru")));
}

// A window asks for the events a few times a second, not at every record; a Cancel
// met between two passes is still asked about at the next record.
TEST_F(Leitor, EventosEspacadosAtendemOCancelamento)
{
    ArquivoTeste a;
    a.cabecalho();
    a.estabelecimento(ArquivoTeste::E1, '0');
    // The 64-bit base is needed because an eleven-digit PIS does not fit in 32 bits. With header,
    // establishment and trailer the file has 1003 records, enough to tell a call at each record
    // from a few calls.
    for (int i = 0; i < 1000; ++i)
        a.vinculo(ArquivoTeste::E1, QByteArray::number(10000000000LL + i));
    a.trailer(ArquivoTeste::E1);
    a.grava(entrada());
    const int registros = int(a.registros.size());

    // With no interval the events are served at each record; with an hour between passes the time
    // does not run out during the test, and what remains are the passes made when the bar moves.
    for (const int intervalo : {0, 3600 * 1000}) {
        SCOPED_TRACE(intervalo);
        TAnaliseEstrutura *leitor = nullptr;
        int passagens = 0;
        acompanhamento.intervaloMs = intervalo;
        acompanhamento.processaEventos = [&] { ++passagens; };
        acompanhamento.progresso = [&](int p) {
            // The cancellation comes from the progress callback and not from the events, so with
            // the long interval it arrives when no pass is due. The question must still be asked.
            if (p == 80)
                leitor->Cancela();
        };
        TAnaliseEstrutura l(acompanhamento);
        leitor = &l;
        // The texts of the first interval are cleared, or the second would find two questions
        // where one is expected.
        usuario.limpa();
        usuario.responde(Dialogos::Sim);
        EXPECT_EQ(l.Analisa(entrada(), 2003, pasta.caminho(), estabelecimentos, vinculos, false),
                  TAnaliseEstrutura::Interrompido);
        EXPECT_EQ(usuario.textos(), QStringList{QStringLiteral("Deseja interromper?")});
        exigeSemTrabalho();
        // At every record before the Cancel, or only when the bar moves.
        if (intervalo == 0)
            EXPECT_GT(passagens, registros / 2);
        else
            EXPECT_LT(passagens, registros / 5);
    }
}

TEST_F(Leitor, ArquivoQueNaoSeLeNaoDeixaDadosDeOutro)
{
    const QString pipe = pasta.arquivo(QStringLiteral("pipe"));
    // Opening a pipe that nobody writes to would wait forever, and /dev/zero has no end. Both have
    // to be refused by what they are, before any attempt to copy them.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QStringList ilegiveis{pasta.arquivo(QStringLiteral("nao-existe.txt")), pasta.caminho(), pipe,
                                QStringLiteral("/dev/zero"), QString()};
    for (const QString &caminho : ilegiveis) {
        SCOPED_TRACE(caminho.toStdString());
        // Each path follows a good load, so tables or counts left from that file would show. The
        // count goes from 2 to 0 in the refused run.
        ASSERT_EQ(analisa(ArquivoTeste::padrao().bytes()), TAnaliseEstrutura::Analisado);
        usuario.limpa();
        EXPECT_EQ(analisaArquivo(caminho), TAnaliseEstrutura::Interrompido);
        EXPECT_EQ(usuario.textos(), QStringList{QStringLiteral("Ocorreu erro na cópia do arquivo ") + caminho});
        EXPECT_EQ(estabelecimentos, 0);
        exigeSemTrabalho();
    }
}

// A run started from the events of another on the same reader is refused.
TEST_F(Leitor, ChamadaDentroDeOutraRecusada)
{
    ArquivoTeste::padrao().grava(entrada());
    // The callback has to use the reader that receives it, so the pointer exists first and is
    // filled after the callback is set.
    std::unique_ptr<TAnaliseEstrutura> leitor;
    unsigned char interna = 0xFF;
    int e = -1, v = -1;
    acompanhamento.processaEventos = [&] {
        // 0xFF marks that the inner call has not happened yet, so it is tried once and not at each
        // pass of events.
        if (interna == 0xFF)
            interna = leitor->Analisa(entrada(), 2003, pasta.caminho(), e, v, false);
    };
    leitor = std::make_unique<TAnaliseEstrutura>(acompanhamento);
    EXPECT_EQ(leitor->Analisa(entrada(), 2003, pasta.caminho(), estabelecimentos, vinculos, false),
              TAnaliseEstrutura::Analisado);
    // The inner call ends at once with its count at 0, and the outer one must not notice: it
    // finishes and its five rows are complete.
    EXPECT_EQ(interna, TAnaliseEstrutura::Interrompido);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(tabelasCarregadas().size(), 5);
}

// Arbitrary damage never crashes the reader, and every outcome is one the reader defines.
TEST_F(Leitor, ArquivosDanificados)
{
    // A fixed seed gives the same damage in each run, so the index in the trace is enough to
    // reproduce a failure.
    QRandomGenerator gerador(2003);
    const QByteArray sao = ArquivoTeste::padrao().bytes();
    for (int i = 0; i < 60; ++i) {
        QByteArray b = sao;
        const int danos = 1 + gerador.bounded(4);
        // Between one and four bytes are changed, each to an arbitrary value. Every fifth file is
        // then cut short, and every seventh is replaced by a run of up to 3999 equal bytes, which
        // also discards the earlier damage.
        for (int d = 0; d < danos; ++d)
            b[gerador.bounded(b.size())] = static_cast<char>(gerador.bounded(256));
        if (i % 5 == 0)
            b.truncate(gerador.bounded(b.size()));
        if (i % 7 == 0)
            b = QByteArray(gerador.bounded(4000), static_cast<char>(gerador.bounded(256)));
        SCOPED_TRACE(i);
        const unsigned char r = analisa(b);
        if (r == TAnaliseEstrutura::ErroEstrutura) {
            const QStringList rows = errosEstrutura();
            EXPECT_GE(rows.size(), 1);
            // An error writes one to three rows, the range seen in the cases above, and the
            // sequence number has six characters even when the damage is in the sequence itself.
            EXPECT_LE(rows.size(), 3);
            for (const QString &row : rows) {
                const int codigo = row.left(4).toInt();
                EXPECT_TRUE(codigo >= 1900 && codigo <= 1924) << row.toStdString();
                EXPECT_EQ(row.section(QLatin1Char('|'), 1, 1).size(), 6) << row.toStdString();
            }
            exigeSemTrabalho();
        } else {
            // Damage inside a free field can leave the structure sound, or hit the mark of a
            // correction, so both results are accepted, with the full load. Interrompido is not,
            // since the file could be read.
            EXPECT_TRUE(r == TAnaliseEstrutura::Analisado || r == TAnaliseEstrutura::Retificacao) << int(r);
            EXPECT_EQ(tabelasCarregadas().size(), 5);
        }
    }
}

using Campos = QHash<QString, QString>;

LeCampo de(const Campos &c)
{
    // The fields are captured by value, so the function still works after the map is gone. A field
    // missing from the map is given to the writer as empty text.
    return [c](const QString &nome) { return c.value(nome); };
}

// The writer's records read back: every field the loaders take comes back as written.
TEST_F(Leitor, ArquivoDoGravadorVoltaIgual)
{
    const Campos resp{{"CoCgcCeiResponsavel", "11222333000181"},
                      {"InInscrResponsavel", "1"},
                      {"NoResponsavelArquivo", "MARIA DAS DORES"},
                      {"EdLogradouroRespArquivo", "RUA A"},
                      {"NuLogradouroRespArquivo", "12"},
                      {"TxComplementoRespArquivo", "BLOCO B"},
                      {"NoBairroRespArquivo", "CENTRO"},
                      {"CoCepRespArquivo", "70000000"},
                      {"CoMunicipioRespArquivo", "5300108"},
                      {"NoMunicipioRespArquivo", "BRASÍLIA"},
                      {"SgUfRespArquivo", "DF"},
                      {"NuFoneDDD", "61"},
                      {"NuFoneAssinante", "33334444"},
                      {"TxEMailRespArquivo", "MARIA@EXEMPLO.COM"},
                      {"InReciboParaRespArquivo", "True"}};
    // Values have the full width of their columns where the loader keeps zeros, and different
    // contents where fields are neighbours, so that a shift of one column shows. The linked CEI is
    // given with its 14 digits, the form in which it returns from the 12 in the file.
    Campos emp{{"AnBase", "2003"},
               {"CoCgcCeiEstabelecimento", "12345678000195"},
               {"NuPrefixoEstabelecimento", "00"},
               {"NoRazaoEstabelecimento", "PADARIA SÃO JOÃO"},
               {"EdEstabelecimento", "AV. CENTRAL"},
               {"NuEnderecoEstabelecimento", "100"},
               {"TxComplemEstabelecimento", "LOJA 2"},
               {"NoBairroEstabelecimento", "ASA SUL"},
               {"CoCepEstabelecimento", "70300000"},
               {"CoMunicipio", "5300108"},
               {"NoMunicEstabelecimento", "BRASÍLIA"},
               {"SgUf", "DF"},
               {"NuDDD", "61"},
               {"NuTelefone", "32221111"},
               {"TxEmailEstabelecimento", "PADARIA@EXEMPLO.COM"},
               {"CoCnae", "15814"},
               {"CoNaturezaJuridica", "2062"},
               {"NuProprietEstabelecimento", "02"},
               {"MeDataBase", "05"},
               {"InInscrEstabelecimento", "1"},
               {"InOrviNegEstabelecimento", "0"},
               {"CoCgcVinculado", "00123456789012"},
               {"InPorte", "2"},
               {"InOptanteSimples", "1"},
               {"InParticipaPAT", "1"},
               {"NuVinculoPatMenor5", "000010"},
               {"NuVinculoPatMaior5", "000002"},
               {"PoServicoProprio", "010"},
               {"PoAdmCozinha", "020"},
               {"PoRefeicaoConvenio", "030"},
               {"PoRefeicaoTransportadora", "040"},
               {"PoCestaAlimento", "050"},
               {"PoAlimentacaoConvenio", "060"},
               {"InEncerramentoAtividade", "2"},
               {"DaEncerramentoAtividade", "00000000"},
               {"TxUsoEstabelecimento", "FILIAL 7"}};
    Campos vinc{{"CoPisPasepEmpregado", "12345678919"},
                {"NoEmpregado", "JOSÉ DA SILVA"},
                {"DaNascimentoEmpregado", "01011970"},
                {"CoNacionalidade", "10"},
                {"AnChegadaEmpregado", "0000"},
                {"CoInstrucao", "7"},
                {"CoCpfEmpregado", "12345678909"},
                {"NuCartTrabEmpregado", "12345678901"},
                {"DaAdmissaoEmpregado", "01022001"},
                {"CoTipoAdmissao", "2"},
                {"VaSalContratualEmpregado", "000150000"},
                {"CoTipoSalarioContratual", "1"},
                {"HoSemanaisEmpregado", "44"},
                {"CoCbo", "521110"},
                {"CoVinculo", "10"},
                {"CoCausaDesligamento", "11"},
                {"DaDesligamentoEmpregado", "3011"},
                {"Va13AdiantamentoEmpregado", "000075000"},
                {"Me13AdiantamentoEmpregado", "07"},
                {"Va13ParcelaFinalEmpregado", "000075000"},
                {"Me13ParcelaFinalEmpregado", "11"},
                {"CoTipoRaca", "2"},
                {"InDeficienteFisico", "2"},
                {"InAlvaraEmpregado", "2"},
                {"VaAvisoPrevioEmpregado", "000150000"},
                {"InSexo", "1"},
                {"CoMotivoPrimAfas", "10"},
                {"DaInicioprimeiroAfas", "0103"},
                {"DaFinalPrimeiroAfas", "1503"},
                {"CoMotivoSeguAfas", "20"},
                {"DaInicioSegundoAfas", "0105"},
                {"DaFinalSegundoAfas", "1005"},
                {"CoMotivoTercAfas", "30"},
                {"DaInicioTerceiroAfas", "0107"},
                {"DaFinalTerceiroAfas", "0307"},
                {"QtDiasAfas", "036"},
                {"TxUsoEmpregado", "MATR 99"}};
    int mes = 1;
    for (const char *m : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                          "Outubro", "Novembro", "Dezembro"})
        vinc.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(m)),
                    QStringLiteral("0001500%1").arg(mes++, 2, 10, QLatin1Char('0')));

    const ChaveRegistro chave = ChaveDoEstabelecimento(de(emp));
    // The records are numbered from 1 in order, and the totals of the trailer must agree with one
    // establishment and one link, or the reader would answer 1919 or 1920.
    const QList<RegistroDeclaracao> registrosGravados{
        RegistroTipo0(de(resp), chave, false, false, QStringLiteral("05012004"), QTime(10, 20, 30)),
        RegistroTipo1(de(emp), 2, QStringLiteral("2003")), RegistroTipo2(de(vinc), 3, chave),
        RegistroTipo9(4, chave, {1, 1, 0}, QStringLiteral("2003.1"), false, QStringLiteral("123451234512345"))};
    QByteArray arquivo;
    for (const RegistroDeclaracao &r : registrosGravados) {
        // A record the writer refuses stops the test here with the name of the field, before the
        // reader would report it as a structure error.
        ASSERT_TRUE(r.valido()) << r.campoRecusado.toStdString();
        arquivo += r.bytes;
    }
    ASSERT_EQ(analisa(arquivo), TAnaliseEstrutura::Analisado);

    // The comparison goes through the map itself, so a field added there is checked without
    // further code, provided the table has a column of that name.
    for (auto i = emp.cbegin(); i != emp.cend(); ++i)
        EXPECT_EQ(campo(QStringLiteral("Te8Emp"), i.key()), i.value()) << i.key().toStdString();
    // These counts are not in the map: the reader makes them from the links, one in all and none
    // foreign, since the nationality is 10.
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("NuVinculosEstabelecimento")), QStringLiteral("000001"));
    EXPECT_EQ(campo(QStringLiteral("Te8Emp"), QStringLiteral("NuEstrangeirosEstabelec")), QStringLiteral("00000"));
    for (auto i = vinc.cbegin(); i != vinc.cend(); ++i)
        EXPECT_EQ(campo(QStringLiteral("Te8Vinc"), i.key()), i.value()) << i.key().toStdString();
    for (auto i = resp.cbegin(); i != resp.cend(); ++i)
        if (i.key() != QLatin1String("InReciboParaRespArquivo")) {
            EXPECT_EQ(campo(QStringLiteral("Te8Resp"), i.key()), i.value()) << i.key().toStdString();
        }
    EXPECT_EQ(campo(QStringLiteral("Te8Resp"), QStringLiteral("InReciboParaRespArquivo")), QStringLiteral("1"));
    EXPECT_EQ(campo(QStringLiteral("Te8Resp"), QStringLiteral("DaGeracao")), QStringLiteral("05012004"));
    // The time given to the header, 10:20:30, returns as six digits without separators.
    EXPECT_EQ(campo(QStringLiteral("Te8Resp"), QStringLiteral("HoSenha")), QStringLiteral("102030"));
    EXPECT_EQ(campo(QStringLiteral("Te8Resp"), QStringLiteral("NuRespostaPesquisa")),
              QStringLiteral("123451234512345"));
}

// The work file is a copy of the declaration: readable by the user only while it lives.
TEST_F(Leitor, ArquivoDeTrabalhoSoDoUsuario)
{
    // Under this mask a file created the usual way would be readable by others, so 0600 can only
    // come from the reader asking for it.
    const UmaskTeste umask(022);
    QList<unsigned> modos;
    acompanhamento.progresso = [&](int) {
        // The work file exists only during the run, so its mode is sampled from the progress
        // callback. The list must not be empty, or no moment with the file present was seen.
        if (QFile::exists(arquivoTrabalho()))
            modos << ModoArquivo(arquivoTrabalho());
    };
    ASSERT_EQ(analisa(ArquivoTeste::padrao().bytes()), TAnaliseEstrutura::Analisado);
    ASSERT_FALSE(modos.isEmpty());
    // The first sample matters most: the copy has to be closed to others from the start, not only
    // after it is filled.
    EXPECT_EQ(modos.first(), 0600u);
    EXPECT_FALSE(QFile::exists(arquivoTrabalho()));
}

} // namespace
