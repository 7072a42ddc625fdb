/*
 * Checks the address, area code and municipality rules, most of them over three ways of serving
 * the same lookup tables. One set of rows is either inserted straight into an in-memory lookup or
 * written to database tables, which are then queried directly or loaded into memory. The rules
 * receive no lookup argument; they use the current one, which SetUp puts in place and TearDown
 * withdraws. Running identical cases over each source shows that the sources agree. Rules that
 * need no tables are tested without that setup.
 */
#include "db/udmBrivon.h"
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "rules/ConsultaApoio.h"
#include "rules/ugCriticaOrvi.h"
#include "tests/support/PastaDadosTeste.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using Linha = QHash<QString, QString>;

// One row for any table, with column names mapped to text. Flags are held as the words "True" and
// "False" and converted when written to a real table.
struct LinhaApoio {
    QString tabela;
    Linha valores;
};

// A few states and municipalities: state 12 has no CEP exceptions, so its
// municipalities show the plain range results; states 35 and 53 have exceptions.
const QList<LinhaApoio> &fixture()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and each mode starts from identical rows.
    static const QList<LinhaApoio> linhas = [] {
        QList<LinhaApoio> l;
        auto uf = [&l](const char *co, const char *sg, const char *no) {
            l.append({QStringLiteral("TBUF"),
                      {{QStringLiteral("CoUf"), QLatin1String(co)},
                       {QStringLiteral("SgUf"), QLatin1String(sg)},
                       {QStringLiteral("NoUf"), QLatin1String(no)}}});
        };
        // faixa "1" sends the municipality to its ranges in TB8FXCEP; "0" means that it is
        // recognised by the five-digit prefix in cep, which may be empty.
        auto mun = [&l](const char *co, const char *no, const char *cep, const char *faixa) {
            l.append({QStringLiteral("TB8MUNIC"),
                      {{QStringLiteral("CoMunicipio"), QLatin1String(co)},
                       {QStringLiteral("NoMunicipio"), QLatin1String(no)},
                       {QStringLiteral("CoCep"), QLatin1String(cep)},
                       {QStringLiteral("InFaixa"), QLatin1String(faixa)}}});
        };
        // One row holds two ranges, each bounded by five-digit prefixes. Both bounds are included.
        auto fx = [&l](const char *co, const char *i1, const char *f1, const char *i2, const char *f2) {
            l.append({QStringLiteral("TB8FXCEP"),
                      {{QStringLiteral("CoMunicipio"), QLatin1String(co)},
                       {QStringLiteral("CoCep1Inicial"), QLatin1String(i1)},
                       {QStringLiteral("CoCep1Final"), QLatin1String(f1)},
                       {QStringLiteral("CoCep2Inicial"), QLatin1String(i2)},
                       {QStringLiteral("CoCep2Final"), QLatin1String(f2)}}});
        };
        // Unlike the municipal ranges, those of a state take one row each, numbered by id.
        auto ufcep = [&l](const char *co, const char *id, const char *i, const char *f) {
            l.append({QStringLiteral("TBUFCEP"),
                      {{QStringLiteral("CoUf"), QLatin1String(co)},
                       {QStringLiteral("IdUf"), QLatin1String(id)},
                       {QStringLiteral("CoCepInicial"), QLatin1String(i)},
                       {QStringLiteral("CoCepFinal"), QLatin1String(f)}}});
        };
        uf("12", "AC", "ACRE");
        uf("35", "SP", "SAO PAULO");
        uf("52", "GO", "GOIAS");
        uf("53", "DF", "DISTRITO FEDERAL");
        mun("1200013", "ACRELANDIA", "12345", "0");
        // Neither prefix nor ranges: the case in which the flag of CriticaFaixaCEP decides the
        // result.
        mun("1200054", "ASSIS BRASIL", "", "0");
        mun("1200401", "RIO BRANCO", "", "1");
        // Announces ranges but has no row in TB8FXCEP, so that the missing row can be tested.
        mun("1200500", "SEM FAIXAS", "", "1");
        mun("3550308", "SAO PAULO", "01001", "0");
        mun("5300108", "BRASILIA", "", "1");
        // No TBUF row has code 99, so this municipality exists while its state cannot be found.
        mun("9900001", "SEM ESTADO", "99999", "0");
        // The second range is a single prefix, 69930, and so covers 69930000 to 69930999.
        fx("1200401", "69900", "69923", "69930", "69930");
        // The gap from 71000 to 71999 is deliberate test ground: a CEP there can pass only through
        // the exceptions of state 53.
        fx("5300108", "70000", "70999", "72000", "72999");
        ufcep("12", "1", "12000", "12999");
        ufcep("12", "2", "69900", "69999");
        ufcep("53", "1", "70000", "73699");
        ufcep("35", "1", "01000", "19999");
        // One flag is true and the other false, so a lookup that ignored the column name would
        // fail one of the two checks.
        l.append({QStringLiteral("TB8CBO"),
                  {{QStringLiteral("CoCbo"), QStringLiteral("123456")},
                   {QStringLiteral("NoCbo"), QStringLiteral("OCUPACAO")},
                   {QStringLiteral("InCriticaAna"), QStringLiteral("True")},
                   {QStringLiteral("InCriticaCbo"), QStringLiteral("False")}}});
        return l;
    }();
    return linhas;
}

// Memoria inserts the rows directly, Brivon queries the database tables, and Carregada reads those
// tables into memory with carrega().
enum class Modo { Memoria, Brivon, Carregada };

// The same rules over each implementation of the lookups.
class CriticaOrviTeste : public ::testing::TestWithParam<Modo> {
protected:
    void SetUp() override
    {
        // This mode needs no database, so the folder and the data module stay null; resetting null
        // pointers in TearDown is harmless.
        if (GetParam() == Modo::Memoria) {
            auto memoria = std::make_unique<ApoioMemoria>();
            for (const LinhaApoio &l : fixture())
                memoria->insere(l.tabela, l.valores);
            m_apoio = std::move(memoria);
            // Makes this lookup the one that ConsultaApoio::atual() returns. It refers to the
            // object, so m_apoio must outlive it; the move above changes the owner, not the
            // object's address.
            m_uso = std::make_unique<ConsultaApoio::Uso>(*m_apoio);
            return;
        }
        // The order matters: the folder is opened before its tables are written, and the rows are
        // in place before the data module is created and before carrega() reads them.
        m_pasta = std::make_unique<PastaDadosTeste>();
        m_pasta->abre();
        gravaFixture();
        m_dm = std::make_unique<TdmBrivon>();
        // In Brivon mode no Uso is created, so the lookup in use is the one that works with the
        // data module. Carregada replaces it with a memory copy of the same tables.
        if (GetParam() == Modo::Carregada) {
            auto memoria = std::make_unique<ApoioMemoria>();
            memoria->carrega();
            m_apoio = std::move(memoria);
            m_uso = std::make_unique<ConsultaApoio::Uso>(*m_apoio);
        }
    }

    // Undoes SetUp backwards: first the registration of the lookup, then the data module, and last
    // the folder that holds its tables. m_apoio is freed later with the test object, when nothing
    // refers to it any more.
    void TearDown() override
    {
        m_uso.reset();
        m_dm.reset();
        m_pasta.reset();
    }

    static void gravaFixture()
    {
        // Rows already in the tables would upset the checks that count ranges or expect a code to
        // be missing, so the tables are emptied first. The name is placed into the SQL text
        // because a table name cannot be a bound parameter.
        for (const char *nome : {"TBUF", "TB8MUNIC", "TB8FXCEP", "TBUFCEP", "TB8CBO"}) {
            Consulta apaga;
            apaga.setSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(nome)));
            apaga.execSql();
        }
        for (const LinhaApoio &l : fixture()) {
            Tabela t(l.tabela);
            t.open();
            t.append();
            // QHash has no fixed order, so the columns may be set in any sequence between append
            // and post.
            for (auto it = l.valores.cbegin(); it != l.valores.cend(); ++it) {
                // The choice goes by the value, not the column type: a text column holding the
                // word "True" would be written as a boolean.
                if (it.value() == QLatin1String("True") || it.value() == QLatin1String("False"))
                    t.setBoolean(it.key(), it.value() == QLatin1String("True"));
                else
                    t.setString(it.key(), it.value());
            }
            t.post();
        }
    }

private:
    std::unique_ptr<PastaDadosTeste> m_pasta;
    std::unique_ptr<TdmBrivon> m_dm;
    std::unique_ptr<ConsultaApoio> m_apoio;
    std::unique_ptr<ConsultaApoio::Uso> m_uso;
};

struct Caso2 {
    QString a;
    QString b;
    const char *esperado;
};

// The parameter type names Caso2, so rows can be bare braces from the first one on.
void confere(QString (*regra)(const QString &, const QString &), std::initializer_list<Caso2> casos)
{
    for (const Caso2 &c : casos) {
        SCOPED_TRACE((c.a + QLatin1Char('|') + c.b).toStdString());
        EXPECT_EQ(regra(c.a, c.b), QString::fromLatin1(c.esperado));
    }
}

} // namespace

TEST(CriticaCEP, CampoDoCep)
{
    // Eight zeros count as blank (0081), while 00123456 is filled in but not acceptable (0080).
    // The spaces around 70000000 are trimmed before the length is judged, or its ten characters
    // would give X.
    for (const auto &[cep, esperado] : std::initializer_list<std::pair<QString, const char *>>{
             {QString(), "0081"},
             {QStringLiteral("00000000"), "0081"},
             {QStringLiteral("00123456"), "0080"},
             {QStringLiteral("1234567"), "0030"},
             {QStringLiteral("1234A678"), "0040"},
             {QStringLiteral("123456789"), "X"},
             {QStringLiteral(" 70000000 "), "0000"},
         }) {
        SCOPED_TRACE(cep.toStdString());
        EXPECT_EQ(CriticaCEP(cep), QString::fromLatin1(esperado));
    }
}

// A code is refused only when the state has a list and the code is not on it: 62 fails for state
// 53, while 99 passes for state 30. Area codes that are empty, zero or not numeric pass here.
TEST(CriticaDDDUF, CodigosDeAreaPorEstado)
{
    confere(CriticaDDDUF, {
                              {QStringLiteral("61"), QStringLiteral("53"), "0000"},
                              {QStringLiteral("62"), QStringLiteral("53"), "0402"},
                              {QStringLiteral("21"), QStringLiteral("35"), "0000"},
                              {QStringLiteral("19"), QStringLiteral("35"), "0000"},
                              {QStringLiteral("20"), QStringLiteral("35"), "0402"},
                              {QStringLiteral("46"), QStringLiteral("41"), "0000"},
                              {QStringLiteral("47"), QStringLiteral("41"), "0402"},
                              {QStringLiteral("00"), QStringLiteral("53"), "0000"},
                              {QStringLiteral("99"), QStringLiteral("30"), "0000"}, // a state without a list
                              {QStringLiteral("99"), QStringLiteral("99"), "0000"},
                              {QStringLiteral("618"), QStringLiteral("53"), "0000"}, // judged by two digits
                              {QStringLiteral("628"), QStringLiteral("53"), "0402"},
                              {QStringLiteral("6A"), QStringLiteral("53"), "0000"},
                              {QString(), QStringLiteral("53"), "0000"},
                              // a state that was not found gives no code: nothing to judge
                              {QStringLiteral("62"), QString(), "0000"},
                              {QStringLiteral("62"), QStringLiteral("00"), "0000"},
                              {QStringLiteral("62"), QStringLiteral("5X"), "0000"},
                          });
}

TEST_P(CriticaOrviTeste, ConsultaDeCampoPeloCodigo)
{
    // Returns whichever lookup SetUp made current, so the same lines test each source.
    ConsultaApoio &apoio = ConsultaApoio::atual();
    const QString cbo = QStringLiteral("TB8CBO");
    EXPECT_TRUE(apoio.existe(cbo, QStringLiteral("123456")));
    // Table names ignore case and trailing spaces in the key are dropped; the next checks show the
    // same leniency for column names.
    EXPECT_TRUE(apoio.existe(QStringLiteral("tb8cbo"), QStringLiteral("123456  ")));
    EXPECT_FALSE(apoio.existe(cbo, QStringLiteral("654321")));
    EXPECT_EQ(apoio.campo(cbo, QStringLiteral("123456"), QStringLiteral("nocbo")), QStringLiteral("OCUPACAO"));
    // A missing row gives nullopt, which a caller can tell from a column that is merely empty.
    EXPECT_EQ(apoio.campo(cbo, QStringLiteral("654321"), QStringLiteral("NoCbo")), std::nullopt);
    EXPECT_TRUE(apoio.logico(cbo, QStringLiteral("123456"), QStringLiteral("InCriticaAna")));
    EXPECT_FALSE(apoio.logico(cbo, QStringLiteral("123456"), QStringLiteral("InCriticaCbo")));
    // False also for a code that does not exist, so the result alone does not separate a missing
    // row from a cleared flag; existe does.
    EXPECT_FALSE(apoio.logico(cbo, QStringLiteral("654321"), QStringLiteral("InCriticaAna")));
    const auto faixas = apoio.faixasMunicipio(QStringLiteral("5300108"));
    // ASSERT stops the test here, which keeps the lines below from dereferencing an empty optional
    // or indexing past the end of the list.
    ASSERT_TRUE(faixas);
    ASSERT_EQ(faixas->size(), 2);
    EXPECT_EQ(faixas->at(1).inicial, QStringLiteral("72000"));
    EXPECT_EQ(faixas->at(1).final, QStringLiteral("72999"));
    EXPECT_EQ(apoio.faixasUf(QStringLiteral("12")).size(), 2);
    // A state without ranges gives an empty list. CriticaFaixaCEPUF turns that into a refusal, not
    // a pass.
    EXPECT_TRUE(apoio.faixasUf(QStringLiteral("52")).isEmpty());
    const auto uf = apoio.ufPorSigla(QStringLiteral("sp"));
    ASSERT_TRUE(uf);
    EXPECT_EQ(uf->coUf, QStringLiteral("35"));
    EXPECT_EQ(uf->noUf, QStringLiteral("SAO PAULO"));
}

// The first two digits of a municipality code are its state: 5300108 belongs to 53, whose
// abbreviation is DF. CriticaUF finds "df" because the search ignores case, but CriticaUFMunicipio
// compares the text exactly and answers 0091. It has no objection when the municipality or the
// abbreviation is blank or the state is unknown.
TEST_P(CriticaOrviTeste, MunicipioEEstado)
{
    for (const auto &[codigo, esperado] : std::initializer_list<std::pair<QString, const char *>>{
             {QString(), "0092"},
             {QStringLiteral("0000000"), "0092"},
             {QStringLiteral("123"), "0030"},
             {QStringLiteral("12000AB"), "0040"},
             {QStringLiteral("12000130"), "X"},
             {QStringLiteral("9999999"), "0090"},
             {QStringLiteral(" 5300108 "), "0000"},
         }) {
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(CriticaMunicipio(codigo), QString::fromLatin1(esperado));
    }
    for (const auto &[sigla, esperado] : std::initializer_list<std::pair<QString, const char *>>{
             {QString(), "0101"},
             {QStringLiteral("00"), "0101"},
             {QStringLiteral("XX"), "0100"},
             {QStringLiteral("DF"), "0000"},
             {QStringLiteral("df"), "0000"}, // the index on SgUf ignores case
         }) {
        SCOPED_TRACE(sigla.toStdString());
        EXPECT_EQ(CriticaUF(sigla), QString::fromLatin1(esperado));
    }
    // After a lookup by abbreviation the state is found by its code again.
    confere(CriticaUFMunicipio, {
                                    {QStringLiteral("5300108"), QStringLiteral("DF"), "0000"},
                                    {QStringLiteral("5300108"), QStringLiteral("GO"), "0091"},
                                    {QStringLiteral("5300108"), QStringLiteral("df"), "0091"},
                                    {QStringLiteral("9900001"), QStringLiteral("DF"), "0000"}, // no such state
                                    {QString(), QStringLiteral("DF"), "0000"},
                                    {QStringLiteral("0000000"), QStringLiteral("GO"), "0000"},
                                    {QStringLiteral("5300108"), QStringLiteral(" "), "0000"},
                                });
}

TEST_P(CriticaOrviTeste, FaixaCepDoMunicipio)
{
    struct Caso {
        QString cep;
        QString municipio;
        // Matters for a municipality with neither prefix nor ranges: 1 accepts the CEP and 0
        // refuses it. It does not rescue a CEP outside known ranges, as 69931000 shows.
        int flag;
        const char *esperado;
    };
    // The first five digits are what is compared: 69923999 gives 69923, the upper bound, and
    // passes, while 69924000 gives 69924 and fails. When the municipality does not match, the
    // exceptions of its state are tried, which is how 71000000 passes for 5300108.
    for (const Caso &c : {
             // ranges of the municipality, bounds included
             Caso{QStringLiteral("69900000"), QStringLiteral("1200401"), 0, "0000"},
             {QStringLiteral("69923999"), QStringLiteral("1200401"), 0, "0000"},
             {QStringLiteral("69924000"), QStringLiteral("1200401"), 0, "0082"},
             {QStringLiteral("69930500"), QStringLiteral("1200401"), 0, "0000"},
             {QStringLiteral("69931000"), QStringLiteral("1200401"), 1, "0082"},
             {QStringLiteral("12000000"), QStringLiteral("1200500"), 1, "0082"}, // no range row
             // state 53 accepts its own exception range outside the municipality's
             {QStringLiteral("70999999"), QStringLiteral("5300108"), 0, "0000"},
             {QStringLiteral("71000000"), QStringLiteral("5300108"), 0, "0000"},
             {QStringLiteral("73499999"), QStringLiteral("5300108"), 0, "0000"},
             {QStringLiteral("73500000"), QStringLiteral("5300108"), 0, "0082"},
             // a municipality identified by its prefix
             {QStringLiteral("12345678"), QStringLiteral("1200013"), 0, "0000"},
             {QStringLiteral("12346000"), QStringLiteral("1200013"), 1, "0082"},
             {QStringLiteral("50000000"), QStringLiteral("1200054"), 1, "0000"}, // no prefix, flag 1
             {QStringLiteral("50000000"), QStringLiteral("1200054"), 0, "0082"},
             {QStringLiteral("09000123"), QStringLiteral("3550308"), 0, "0000"}, // listed exception
             {QStringLiteral("19300999"), QStringLiteral("3550308"), 0, "0000"},
             {QStringLiteral("19301000"), QStringLiteral("3550308"), 0, "0082"},
             // nothing to judge
             {QString(), QStringLiteral("1200401"), 0, "0000"},
             {QStringLiteral("00000000"), QStringLiteral("1200401"), 0, "0000"},
             {QStringLiteral("69924000"), QString(), 0, "0000"},
             {QStringLiteral("69924000"), QStringLiteral("9999999"), 0, "0000"},
             {QStringLiteral("6992A000"), QStringLiteral("1200401"), 0, "0000"},
             {QStringLiteral("6992400"), QStringLiteral("1200401"), 0, "0000"},
         }) {
        SCOPED_TRACE((c.cep + QLatin1Char('|') + c.municipio).toStdString() + " flag " + std::to_string(c.flag));
        EXPECT_EQ(CriticaFaixaCEP(c.cep, c.municipio, c.flag), QString::fromLatin1(c.esperado));
    }
    // 12399000 gives 12399, inside 12000 to 12999 for state 12. A malformed CEP or a blank state
    // is not judged.
    confere(CriticaFaixaCEPUF, {
                                   {QStringLiteral("12399000"), QStringLiteral("12"), "0000"},
                                   {QStringLiteral("69999999"), QStringLiteral("12"), "0000"},
                                   {QStringLiteral("50000000"), QStringLiteral("12"), "0083"},
                                   {QStringLiteral("12399000"), QStringLiteral("52"), "0083"}, // no ranges
                                   {QString(), QStringLiteral("12"), "0000"},
                                   {QStringLiteral("1239A000"), QStringLiteral("12"), "0000"},
                                   {QStringLiteral("50000000"), QString(), "0000"},
                                   {QStringLiteral("50000000"), QStringLiteral("00"), "0000"},
                               });
}

TEST_P(CriticaOrviTeste, MunicipioECepJuntosParaOsFormularios)
{
    struct Caso {
        QString municipio;
        QString cep;
        // "0" is a match and "1" a refused municipality. "2" and "4" are a CEP that fits the state
        // but not the municipality, with and without an error code; "3" is a CEP outside the
        // state.
        const char *resultado;
        const char *codigo;
        const char *nome;
        const char *sigla;
    };
    // 12399000 lies in state 12 but misses prefix 12345, hence "2" with 0082. 69950000 lies in the
    // same state outside both ranges of 1200401, and there the code stays 0000 with "4".
    for (const Caso &c : {
             Caso{QString(), QStringLiteral("69900000"), "1", "0092", "-", "-"},
             {QStringLiteral("12A"), QStringLiteral("69900000"), "1", "0040", "-", "-"},
             {QStringLiteral("9999999"), QStringLiteral("69900000"), "1", "0090", "-", "-"},
             {QStringLiteral("1200401"), QStringLiteral("69900100"), "0", "0000", "RIO BRANCO", "AC"},
             {QStringLiteral("5300108"), QStringLiteral("71000000"), "0", "0000", "BRASILIA", "DF"},
             {QStringLiteral("1200013"), QStringLiteral("12399000"), "2", "0082", "ACRELANDIA", "AC"},
             {QStringLiteral("1200054"), QStringLiteral("12399000"), "4", "0000", "ASSIS BRASIL", "AC"},
             {QStringLiteral("1200401"), QStringLiteral("69950000"), "4", "0000", "RIO BRANCO", "AC"},
             {QStringLiteral("1200013"), QStringLiteral("50000000"), "3", "0083", "ACRELANDIA", "AC"},
             {QStringLiteral("9900001"), QStringLiteral("99999000"), "0", "0000", "SEM ESTADO", ""},
         }) {
        SCOPED_TRACE((c.municipio + QLatin1Char('|') + c.cep).toStdString());
        // The dash shows whether the rule wrote to the output. A refused municipality leaves it
        // untouched, while a state that is not found overwrites the abbreviation with an empty
        // string.
        QString nome = QStringLiteral("-");
        QString sigla = QStringLiteral("-");
        QString codigo;
        // The municipality comes before the CEP here, the reverse of CriticaFaixaCEP. Both are
        // strings, so swapped arguments would still compile.
        EXPECT_EQ(CriticaOrvi.CriticaMunicipioCep(c.municipio, c.cep, nome, sigla, codigo),
                  QString::fromLatin1(c.resultado));
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(nome, QString::fromLatin1(c.nome));
        EXPECT_EQ(sigla, QString::fromLatin1(c.sigla));
    }
}

// The function at the end replaces the numeric suffix of each test name, so a failure reads as
// /Brivon instead of /1. The names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Apoio, CriticaOrviTeste, ::testing::Values(Modo::Memoria, Modo::Brivon, Modo::Carregada),
                         [](const ::testing::TestParamInfo<Modo> &info) {
                             switch (info.param) {
                             case Modo::Memoria: return std::string("Memoria");
                             case Modo::Brivon: return std::string("Brivon");
                             case Modo::Carregada: return std::string("Carregada");
                             }
                             // Reached only by a value outside the enumeration; it gives the
                             // function a return on each path.
                             return std::string();
                         });

TEST(VerificaCEPdaUF, ExcecoesDoEstado)
{
    // The state comes from the first two digits of the municipality code, so 1100015 uses the
    // exceptions of state 11. Upper bounds are inclusive: 58978999 passes and 58979000 does not.
    // "0000" also covers input that cannot be judged, such as a letter in either code, so it does
    // not prove that an exception matched.
    confere(VerificaCEPdaUF, {
                                 {QStringLiteral("78939000"), QStringLiteral("1100015"), "0000"},
                                 {QStringLiteral("78940000"), QStringLiteral("1100015"), "0082"},
                                 {QStringLiteral("58124000"), QStringLiteral("2500106"), "0000"},
                                 {QStringLiteral("58978999"), QStringLiteral("2500106"), "0000"},
                                 {QStringLiteral("58979000"), QStringLiteral("2500106"), "0082"},
                                 {QStringLiteral("09000000"), QStringLiteral("3500105"), "0000"},
                                 {QStringLiteral("11300000"), QStringLiteral("3500105"), "0000"},
                                 {QStringLiteral("12000000"), QStringLiteral("1200013"), "0082"}, // no row
                                 {QStringLiteral("1234A678"), QStringLiteral("3500105"), "0000"},
                                 {QStringLiteral("11300000"), QStringLiteral("35A0105"), "0000"},
                                 {QStringLiteral("11300000"), QString(), "0000"},
                             });
}
