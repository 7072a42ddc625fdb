#include "common/ugFuncoes.h"
#include "platform/ErroMotor.h"
#include "platform/Estrutura.h"
#include "platform/Tabela.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ImprimeTexto.h"
#include "tests/support/PastaDadosTeste.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *entrada;
    const char *esperado;
};

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(ugFuncoes, TestesDeTexto)
{
    EXPECT_TRUE(SoNumeros(u("")));
    EXPECT_TRUE(SoNumeros(u(" 0123 ")));
    EXPECT_FALSE(SoNumeros(u("1 2")));
    EXPECT_FALSE(SoNumeros(u("12a")));

    EXPECT_FALSE(TodosZeros(u("")));
    EXPECT_TRUE(TodosZeros(u("000")));
    EXPECT_FALSE(TodosZeros(u("010")));
    EXPECT_FALSE(TodosZeros(u(" 00")));

    EXPECT_TRUE(TextoValido(u("")));
    EXPECT_TRUE(TextoValido(u("RUA A, 10 - SALA 2")));
    EXPECT_FALSE(TextoValido(u("D'AVILA")));
    EXPECT_FALSE(TextoValido(u("A\"B")));
    EXPECT_FALSE(TextoValido(u("JOSÉ")));
    EXPECT_FALSE(TextoValido(u("A\tB")));

    EXPECT_TRUE(ContemArroba(u("a@b")));
    EXPECT_FALSE(ContemArroba(u("ab")));

    EXPECT_EQ(ContaPalavras(u("  JOAO  DA SILVA ")), 3);
    EXPECT_EQ(ContaPalavras(u("JOAO")), 1);
    EXPECT_EQ(ContaPalavras(u("   ")), 0);
}

TEST(ugFuncoes, SemRepeticao)
{
    const struct {
        const char *texto;
        bool aceito;
    } casos[] = {
        {"AAAB", true},                         // three equal, then another
        {"AAAA", false},                        // four equal
        {"XAAAAY", false}, {"RUA AAAA", false}, // at the very end of the text
        {"A    B", true},                       // a run of blanks
        {"    ", true},    {"AAA", true},       {"", true}, {"XIII", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SemRepeticao(u(c.texto)), c.aceito) << c.texto;
}

TEST(ugFuncoes, CriticaNumericoETexto)
{
    const struct {
        const char *valor;
        const char *tamanho;
        const char *codigo;
    } numericos[] = {
        {"12", "4", "0030"}, {"12345", "4", "X"}, {"12a4", "4", "0040"}, {" 1234 ", "4", "0000"},
        {"", "4", "0030"},   {"", "0", "0000"},   {"1", "x", "X"},       {"-123", "4", "0040"},
    };
    for (const auto &c : numericos)
        EXPECT_EQ(CriticaNumerico(u(c.valor), u(c.tamanho)), u(c.codigo)) << c.valor << "/" << c.tamanho;

    const Caso textos[] = {
        {"AB", "0010"}, {"  AB  ", "0010"}, {"D'AVILA", "0020"}, {"O'", "0020"}, {"JOSE", "0000"}, {"", "0010"},
    };
    for (const Caso &c : textos)
        EXPECT_EQ(CriticaTexto(u(c.entrada)), u(c.esperado)) << c.entrada;
}

TEST(ugFuncoes, DataValida)
{
    const struct {
        const char *data;
        bool valida;
    } casos[] = {
        {"29022004", true},  {"29022003", false},  {"2902200", false},  {"31042003", false},
        {"0101200a", false}, {"290220040", false}, {"00012003", false}, {"31122003", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DataValida(u(c.data)), c.valida) << c.data;
}

TEST(ugFuncoes, LimitesDeSalario)
{
    EXPECT_TRUE(AbaixoSalarioMinimo(u("000019999"), u("03")));
    EXPECT_FALSE(AbaixoSalarioMinimo(u("000020000"), u("03")));
    EXPECT_TRUE(AbaixoSalarioMinimo(u("000020000"), u("04")));
    EXPECT_FALSE(AbaixoSalarioMinimo(u("000024000"), u("04")));
    EXPECT_TRUE(AbaixoSalarioMinimo(u("000023999"), u("12")));

    EXPECT_TRUE(AcimaLimiteSalario(u("003000000"), u("01")));
    EXPECT_FALSE(AcimaLimiteSalario(u("002999999"), u("01")));
    EXPECT_FALSE(AcimaLimiteSalario(u("003000000"), u("04")));
    EXPECT_TRUE(AcimaLimiteSalario(u("003600000"), u("04")));
}

TEST(ugFuncoes, EnchimentoECorte)
{
    EXPECT_EQ(ZerosEsquerda(u("123"), 6), u("000123"));
    EXPECT_EQ(ZerosEsquerda(u("1234567"), 6), u("123456"));
    EXPECT_EQ(ZerosEsquerda(u("12"), 0), u(""));
    EXPECT_EQ(AlinhaEsquerda(u("AB"), 4), u("AB  "));
    EXPECT_EQ(CompletaBrancos(u("ABCDE"), 4), u("ABCD"));
    EXPECT_EQ(Zeros(3), u("000"));
    EXPECT_EQ(ReplicaZeros(0), u(""));
    EXPECT_EQ(Brancos(2), u("  "));
    EXPECT_EQ(Brancos(-1), u(""));

    EXPECT_EQ(TrimEsquerda(u("  A B ")), u("A B "));
    EXPECT_EQ(TrimDireita(u(" A B  ")), u(" A B"));
    EXPECT_EQ(TrimDireita(u("   ")), u(" "));
    EXPECT_EQ(TrimDireita(u("")), u(""));
    EXPECT_EQ(AllTrim(u("   ")), u(""));
    EXPECT_EQ(AllTrim(u("  A B  ")), u("A B"));
    EXPECT_EQ(RetiraZerosEsquerda(u("000")), u(""));
    EXPECT_EQ(RetiraZerosEsquerda(u("0102")), u("102"));
    EXPECT_EQ(RetiraPontos(u(" 1.234.5 ")), u("12345"));

    EXPECT_EQ(Maior(3, -2), 3);
    EXPECT_EQ(StrToIntSeguro(u("42")), 42);
    EXPECT_EQ(StrToIntSeguro(u("12a")), 0);
    EXPECT_EQ(StrToIntSeguro(u("")), 0);
    EXPECT_TRUE(DiretorioPrograma().endsWith(QLatin1Char('/')));
}

TEST(ugFuncoes, FormataValor)
{
    const struct {
        const char *valor;
        int brancos;
        const char *texto;
    } casos[] = {
        {"0", 14, "0,00"},
        {"0000000,00", 14, "0,00"},
        {"1,5", 14, "1,50"},
        {"12,345", 12, "12,35"}, // rounded
        {"123,4", 11, "123,40"},
        {"1234,5", 7, "1.234,50"},
        {" 1.234,56 ", 7, "1.234,56"},
        {"12345,6", 5, "12.345,60"},
        {"123456,78", 3, "123.456,78"},
        {"1234567,89", 0, "1.234.567,89"}, // length 12: no blanks
        {"0,999", 14, "1,00"},
        {"99,995", 11, "100,00"},
        {"abc", 0, "Erro"},
        {"1,2,3", 0, "Erro"},
        {"12 3", 0, "Erro"},
        {"", 0, ""},
        {"  ", 0, ""},
        {".", 0, "Erro"},
        {" .. ", 0, "Erro"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormataValor(u(c.valor)), Brancos(c.brancos) + u(c.texto)) << c.valor;
}

TEST(ugFuncoes, FormatosDeTela)
{
    EXPECT_EQ(FormataData(u("31122003")), u("31/12/2003"));
    EXPECT_EQ(FormataData(u("3112")), u("31/12/")); // characters past the end give nothing
    EXPECT_EQ(FormataPISPASEP(u("12345678900")), u("123.45678.90.0"));
    EXPECT_EQ(FormataPISPASEP(u("1234")), u("123.4.."));

    const Caso meses[] = {{"3", "Março"}, {"03", "Março"}, {"12", "Dezembro"}, {"99", "Totalização"},
                          {"13", ""},     {"0", ""},       {"ab", ""}};
    for (const Caso &c : meses)
        EXPECT_EQ(MesPorExtenso(u(c.entrada)), u(c.esperado)) << c.entrada;

    EXPECT_EQ(FormataInscricao(u("11222333000181"), u("1")), u("11.222.333/0001-81"));
    EXPECT_EQ(FormataInscricao(u("123456789010"), u("3")), u("12-345-67.890-1/0"));
    EXPECT_EQ(FormataInscricao(u("00123456789010"), u("3 ")), u("12-345-67.890-1/0"));
    EXPECT_EQ(FormataInscricao(u("123456789010"), u("2")), u("123456789010"));
    EXPECT_EQ(FormataInscricao(u("1122"), u("1")), u("11.22./-"));
    EXPECT_EQ(FormataInscricaoCPF(u("12345678909"), u("4")), u("123.456.789-09"));
    EXPECT_EQ(FormataInscricaoCPF(u("00012345678909"), u("4")), u("123.456.789-09"));
    EXPECT_EQ(FormataInscricaoCPF(u("123456789010"), u("3")), u("12-345-67.890-1/0"));

    EXPECT_EQ(FormataTelefone(u("0032345678")), u("3234-5678"));
    EXPECT_EQ(FormataTelefone(u("012345")), u("1-2345"));
    EXPECT_EQ(FormataTelefone(u("1234")), u("1234"));
    EXPECT_EQ(FormataTelefone(u("0000")), u(""));
}

TEST(ugFuncoes, DesejaInterromper)
{
    DialogosRoteiro roteiro;
    roteiro.responde(Dialogos::Sim);
    roteiro.responde(Dialogos::Nao);
    EXPECT_TRUE(DesejaInterromper());
    EXPECT_FALSE(DesejaInterromper());
    ASSERT_EQ(roteiro.mostradas().size(), 2);
    EXPECT_EQ(roteiro.mostradas()[0].texto, u("Deseja interromper?"));
    EXPECT_EQ(roteiro.mostradas()[0].botoes, Dialogos::Sim | Dialogos::Nao);
}

TEST(ugFuncoes, CopiaEstruturaTabela)
{
    PastaDadosTeste pasta;
    pasta.abre();
    const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Orvi2003"));
    const EstruturaTabela origem = Esquema::le(db, QStringLiteral("BD8EMP"));

    CopiaEstruturaTabela(QStringLiteral("BD8EMP"), QStringLiteral("Te8Emp"), QStringLiteral("Orvi2003"), true);
    EXPECT_EQ(Esquema::bancoDaTabela(db, QStringLiteral("Te8Emp")), QStringLiteral("main"));
    const EstruturaTabela copia = Esquema::le(db, QStringLiteral("Te8Emp"));
    ASSERT_EQ(copia.campos.size(), origem.campos.size());
    for (int i = 0; i < copia.campos.size(); ++i) {
        EXPECT_EQ(copia.campos[i].nome, origem.campos[i].nome);
        EXPECT_EQ(copia.campos[i].largura, origem.campos[i].largura);
        EXPECT_EQ(copia.campos[i].logico, origem.campos[i].logico);
    }
    ASSERT_NE(copia.primario(), nullptr);
    EXPECT_EQ(copia.primario()->campos, origem.primario()->campos);

    // The key holds in the copy, and a second copy replaces the table and its rows.
    {
        Tabela t(QStringLiteral("Te8Emp"));
        t.open();
        for (int i = 0; i < 2; ++i) {
            t.append();
            t.setString(QStringLiteral("AnBase"), QStringLiteral("2003"));
            if (i == 0)
                t.post();
            else
                EXPECT_THROW(t.post(), ErroMotor);
        }
        t.cancel();
        t.close();
    }
    CopiaEstruturaTabela(QStringLiteral("BD8EMP"), QStringLiteral("Te8Emp"), QStringLiteral("Orvi2003"), false);
    {
        Tabela t(QStringLiteral("Te8Emp"));
        t.open();
        EXPECT_TRUE(t.isEmpty());
    }
    EXPECT_TRUE(Esquema::le(db, QStringLiteral("Te8Emp")).indices.isEmpty());

    EXPECT_TRUE(ClonaEstruturaTabela(QStringLiteral("BD8RESP"), QStringLiteral("Te8Resp"), {}, false));
    EXPECT_FALSE(ClonaEstruturaTabela(QStringLiteral("NAOEXISTE"), QStringLiteral("Te8Resp"), {}, false));
    // A declaration table is never replaced by a copy.
    EXPECT_FALSE(ClonaEstruturaTabela(QStringLiteral("BD8RESP"), QStringLiteral("BD8VINC"), {}, false));
    EXPECT_EQ(Esquema::le(db, QStringLiteral("BD8VINC")).campos.size(), 54);
}
