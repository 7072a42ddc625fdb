/*
 * Checks validation rules for employee, contract and pay data by feeding them rows of texts and
 * comparing the code each one answers, where "0000" is the answer for input the rule has nothing
 * against. A row goes from a Caso through an adapter or a small lambda that spreads its texts over
 * the rule's parameters, and confere compares the result. Rules that look codes up read them from
 * an in-memory store that the fixture fills anew for each test, so a code counts as known only if
 * the fixture inserted it. Many rows hold blank, zero or malformed input, because a rule that
 * compares two fields is mostly expected to stay silent when one of them cannot be read. Others
 * sit on both sides of a boundary, so a shifted comparison makes a row fail.
 */
#include "rules/ConsultaApoio.h"
#include "rules/ugCriticaContrato.h"
#include "rules/ugCriticaEmpregado.h"
#include "rules/ugCriticaRemuneracao.h"

#include <QStringList>

#include <functional>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

// Numbers with valid check digits.
const QString Pis = QStringLiteral("12012345672");
// Begins with 109 because CriticaVinculoPIS is tested on the leading digits. The last digit still
// has to match: with weights 3,2,9,8,7,6,5,4,3,2 the sum is 196, 196 mod 11 is 9, and 11 - 9 gives
// 2.
const QString Pis109 = QStringLiteral("10912345672");
// The two check digits are 0 and 9. Weights 10 down to 2 give 210, remainder 1, hence 0; weights
// 11 down to 2 give 255, remainder 2, hence 11 - 2 = 9. The test that ends the same number in 00
// relies on this.
const QString Cpf = QStringLiteral("12345678909");

// One table row, filled by brace initialization, so the order of the two members is part of how
// the tables are written.
struct Caso {
    // Arguments for the rule, by position. A null QString() is a legal entry and stands for a
    // field that was never filled, which several rules treat differently from a text of zeros.
    QStringList entradas;
    // Plain pointer to a string literal, so it needs no owner. Compared as text, since leading
    // zeros matter and some rows expect "X".
    const char *esperado;
};

// Runs one rule over a whole table. The rule arrives as a std::function taking the row, so rules
// with different numbers of parameters share this loop.
void confere(const std::function<QString(const QStringList &)> &regra, std::initializer_list<Caso> casos)
{
    // EXPECT_EQ does not stop the test, so one run reports each failing row of the table instead
    // of just the first.
    for (const Caso &c : casos) {
        // Without the trace a failure would show two codes and no hint of the row. The inputs are
        // joined with a bar, as in "01011994|2003"; a null entry prints as nothing between the
        // bars.
        SCOPED_TRACE(c.entradas.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(regra(c.entradas), QString::fromLatin1(c.esperado));
    }
}

// Adapters from a row of texts to a rule of one to six arguments.
template <typename R> std::function<QString(const QStringList &)> regra1(R r)
{
    // QStringList::value returns an empty default when the index is past the end, so a row that is
    // too short tests the rule with a null text instead of crashing. It also returns a temporary,
    // which cannot bind to a non-const reference; a rule that edits its argument has to be called
    // directly.
    return [r](const QStringList &e) { return r(e.value(0)); };
}
// Argument order follows the row order, so a table for a two-field rule must list its texts in the
// order of the rule's parameters. Swapped columns still compile, because both are QString.
template <typename R> std::function<QString(const QStringList &)> regra2(R r)
{
    return [r](const QStringList &e) { return r(e.value(0), e.value(1)); };
}
template <typename R> std::function<QString(const QStringList &)> regra3(R r)
{
    return [r](const QStringList &e) { return r(e.value(0), e.value(1), e.value(2)); };
}
// The widest adapter. Rules with more parameters, or with one that is not a text, are wrapped in a
// lambda inside their test.
template <typename R> std::function<QString(const QStringList &)> regra4(R r)
{
    return [r](const QStringList &e) { return r(e.value(0), e.value(1), e.value(2), e.value(3)); };
}

// A few rows of each lookup table the link rules read, installed for each test.
class RegrasVinculo : public ::testing::Test {
protected:
    // The body runs after both members are built, so the rows are inserted when m_uso already
    // exists. The lookups in the tests depend on rows added this late being visible to the rules.
    RegrasVinculo()
    {
        // Inserts a row with a single column, enough for rules that just ask whether a code
        // exists. Rows that need a flag as well are inserted by hand below.
        auto linha = [this](const char *tabela, const char *campo, const char *codigo) {
            m_apoio.insere(QString::fromLatin1(tabela), {{QString::fromLatin1(campo), QString::fromLatin1(codigo)}});
        };
        // Codes left out are as deliberate as those put in: with "2" as the sole row here, "9"
        // serves as the unknown value in the test of CriticaRacaCor.
        linha("TB8RACA", "CoRaca", "2");
        // Two nationalities are needed because the arrival-year rules treat "10" and "20" in
        // opposite ways. "30" stays out so that it can be the unknown one.
        linha("TB8NACIO", "CoNacionalidade", "10");
        linha("TB8NACIO", "CoNacionalidade", "20");
        // "5" is absent, so CriticaGrauInstrucao answers 0201 for it, while CriticaCBOInstrucao is
        // still given "5" as a schooling value and answers by the flags of the occupation.
        linha("TB8INSTR", "CoInstrucao", "1");
        linha("TB8INSTR", "CoInstrucao", "9");
        linha("TB8TPADM", "CoTipoAdmissao", "2");
        linha("TB8TPSAL", "CoTipoSalarioContratual", "1");
        // Just link type 10 is known here. Tests that pass 15, 35, 55, 75, 80 or 95 go to rules
        // that are expected to decide on the code itself, without a row for it.
        linha("TB8VINC", "CoVinculo", "10");
        linha("TB8DESL", "CoCausaDesligamento", "11");
        // This occupation carries neither flag, so it is the neutral case for CriticaCBOInstrucao
        // and the valid one for CriticaCBOExiste.
        linha("TB8CBO", "CoCbo", "111111");
        // Flagged with InCriticaCbo, which makes the schooling check answer 3501 for "5". The flag
        // is the text "True", not a boolean.
        m_apoio.insere(QStringLiteral("TB8CBO"), {{QStringLiteral("CoCbo"), QStringLiteral("222222")},
                                                  {QStringLiteral("InCriticaCbo"), QStringLiteral("True")}});
        // Carries the other flag, InCriticaAna, and not the first, so the tests can tell which of
        // the two produced an answer: this one leads to 3635.
        m_apoio.insere(QStringLiteral("TB8CBO"), {{QStringLiteral("CoCbo"), QStringLiteral("333333")},
                                                  {QStringLiteral("InCriticaAna"), QStringLiteral("True")}});
    }

    // Must stay declared before m_uso. Members are built in declaration order and destroyed in
    // reverse, so the store exists before m_uso receives it and outlives it.
    ApoioMemoria m_apoio;
    // Lives as long as the fixture object. GoogleTest creates a new fixture for each TEST_F, so no
    // test sees rows or an installation left by another.
    ConsultaApoio::Uso m_uso{m_apoio};
};

} // namespace

// ---- identity and personal data ----

TEST_F(RegrasVinculo, PISENome)
{
    // Null and blank texts share one answer, while eleven zeros pass. Ten characters give 0030,
    // twelve give "X", and a letter in a text of the right length gives 0040. "12012345673" is Pis
    // with its last digit raised by one, which isolates the check digit. The final row shows that
    // surrounding spaces do not count towards the length.
    confere(regra1(CriticaPISPASEP), {{{QString()}, "0153"},
                                      {{QStringLiteral("   ")}, "0153"},
                                      {{QStringLiteral("00000000000")}, "0000"},
                                      {{QStringLiteral("1201234567")}, "0030"},
                                      {{QStringLiteral("120123456A2")}, "0040"},
                                      {{QStringLiteral("120123456721")}, "X"},
                                      {{QStringLiteral("12012345673")}, "0150"},
                                      {{QStringLiteral("31234567890")}, "0150"},
                                      {{Pis}, "0000"},
                                      {{QLatin1Char(' ') + Pis + QLatin1Char(' ')}, "0000"}});
    // Eleven zeros are accepted here too, in combination with "3" as the second argument.
    EXPECT_EQ(CriticaPISInicio(QStringLiteral("00000000000"), QStringLiteral("3")), QStringLiteral("0000"));

    // A table of its own, since this rule changes its argument and cannot go through regra1. One
    // word is not enough, whatever its length, yet "A B" passes, so two single letters do. The
    // apostrophes in "JO 'X'" give 0020 although the name has two words.
    struct {
        const char *nome;
        const char *esperado;
    } const nomes[] = {
        {"", "0160"},           {"FULANO", "0161"}, {"JO", "0161"}, {"FULANO DE TAL", "0000"}, {"AAAA DE TAL", "3100"},
        {"AAA DE TAL", "0000"}, // four equal letters in a row fail, three pass
        {"JO 'X'", "0020"},     {"A B", "0000"},
    };
    for (const auto &n : nomes) {
        // A named variable made anew for each row, because the rule writes to it. A temporary
        // would not do, and a shared variable would carry one row's edit into the next.
        QString nome = QString::fromLatin1(n.nome);
        SCOPED_TRACE(n.nome);
        EXPECT_EQ(CriticaNomeEmpregado(nome), QString::fromLatin1(n.esperado));
    }
    // Spaces on both sides, so trimming just one end would be caught by the comparison after the
    // call.
    QString comBrancos = QStringLiteral("  FULANO DE TAL  ");
    EXPECT_EQ(CriticaNomeEmpregado(comBrancos), QStringLiteral("0000"));
    EXPECT_EQ(comBrancos, QStringLiteral("FULANO DE TAL")); // trimmed in the caller's variable
}

// Two views of the birth date: first whether it is a date at all, then whether the age it gives
// fits the reference year. The second rule leaves unreadable dates to the first.
TEST_F(RegrasVinculo, NascimentoEIdade)
{
    // Dates are day, month, year without separators. "01/01/90" has the right eight characters, so
    // it gets past the length check and fails on the slashes with 0040. The lower bound lies
    // between 31121900, refused, and 01011901, accepted. 29022000 exists because 2000 is divisible
    // by 400; 30022000 never does.
    confere(regra1(CriticaDataNascimento), {{{QString()}, "0170"},
                                            {{QStringLiteral("00000000")}, "0170"},
                                            {{QStringLiteral("0101199")}, "0030"},
                                            {{QStringLiteral("01/01/90")}, "0040"},
                                            {{QStringLiteral("31121900")}, "0175"},
                                            {{QStringLiteral("01011901")}, "0000"},
                                            {{QStringLiteral("30022000")}, "0175"},
                                            {{QStringLiteral("29022000")}, "0000"}});
    // Expected answers follow the difference in years. For 2003, birth in 1988 gives 15 and
    // passes; 1989 gives 14 and 1994 gives 9, both 0176; 1995 gives 8 and 2003 gives 0, both 0172.
    // A birth year after the reference year has its own code, 0174. A zero date, a zero year or a
    // malformed date yields 0000.
    confere(regra2(CriticaIdade), {{{QStringLiteral("01011994"), QStringLiteral("2003")}, "0176"},
                                   {{QStringLiteral("01011995"), QStringLiteral("2003")}, "0172"},
                                   {{QStringLiteral("01011988"), QStringLiteral("2003")}, "0000"},
                                   {{QStringLiteral("01011989"), QStringLiteral("2003")}, "0176"}, // 14
                                   {{QStringLiteral("01012004"), QStringLiteral("2003")}, "0174"},
                                   {{QStringLiteral("01012003"), QStringLiteral("2003")}, "0172"},
                                   {{QStringLiteral("00000000"), QStringLiteral("2003")}, "0000"},
                                   {{QStringLiteral("01011995"), QStringLiteral("0000")}, "0000"},
                                   {{QStringLiteral("0101"), QStringLiteral("2003")}, "0000"},
                                   {{QStringLiteral("0101AB95"), QStringLiteral("2003")}, "0000"}});
}

// Single-field checks, mostly against the fixture's tables. They separate a field left blank from
// a filled one holding an unknown code, which get different answers for race, nationality and
// schooling.
TEST_F(RegrasVinculo, DadosPessoais)
{
    confere(regra1(CriticaRacaCor),
            {{{QString()}, "0480"}, {{QStringLiteral("9")}, "0481"}, {{QStringLiteral("2")}, "0000"}});
    // The accepted values are fixed and need no table row. A null text gets the same 3524 as a
    // wrong digit; there is no separate answer for blank.
    confere(regra1(CriticaSexo), {{{QStringLiteral("1")}, "0000"},
                                  {{QStringLiteral("2")}, "0000"},
                                  {{QStringLiteral("3")}, "3524"},
                                  {{QString()}, "3524"}});
    confere(regra1(CriticaIndicador12A), {{{QStringLiteral("2")}, "0000"}, {{QStringLiteral("0")}, "0001"}});
    confere(regra1(CriticaIndicador12B), {{{QStringLiteral("1")}, "0000"}, {{QStringLiteral("S")}, "0001"}});
    // "000" has one digit too many but still answers 0180 like a blank, so the test for zeros has
    // to come before the one for length. Reversing the two would change that row.
    confere(regra1(CriticaNacionalidade), {{{QString()}, "0180"},
                                           {{QStringLiteral("00")}, "0180"},
                                           {{QStringLiteral("000")}, "0180"},
                                           {{QStringLiteral("1")}, "0030"},
                                           {{QStringLiteral("1A")}, "0040"},
                                           {{QStringLiteral("30")}, "0181"},
                                           {{QStringLiteral("20")}, "0000"}});
    // A one-digit field: "12" is too long and gives "X", where a text that is too short gives 0030
    // in other rules.
    confere(regra1(CriticaGrauInstrucao), {{{QString()}, "0200"},
                                           {{QStringLiteral("0")}, "0200"},
                                           {{QStringLiteral("12")}, "X"},
                                           {{QStringLiteral("5")}, "0201"},
                                           {{QStringLiteral("9")}, "0000"}});
    // Zeros pass and a null text does not, so an absent document has to be written as zeros.
    // CriticaCPF follows the same convention, and the pair rule further down then refuses zeros in
    // both.
    confere(regra1(CriticaCarteiraTrabalho),
            {{{QString()}, "0212"}, {{QStringLiteral("123")}, "0030"}, {{QStringLiteral("00000000000")}, "0000"}});
    // "12345678900" keeps the first nine digits of Cpf but ends in 00 where 09 is due, so it fails
    // on the check digits alone.
    confere(regra1(CriticaCPF), {{{QString()}, "0211"},
                                 {{QStringLiteral("00000000000")}, "0000"},
                                 {{QStringLiteral("12345678900")}, "0210"},
                                 {{QStringLiteral("1234567890")}, "0030"},
                                 {{Cpf}, "0000"}});
    // At least one of the two documents is needed. The complaint comes just when both are zeros; a
    // null text on either side is not read as zeros and silences the rule, leaving the blank to
    // the single-field checks.
    confere(regra2(CriticaCarteiraOuCPF), {{{QStringLiteral("00000000000"), QStringLiteral("00000000000")}, "0340"},
                                           {{QString(), QStringLiteral("00000000000")}, "0000"},
                                           {{QStringLiteral("00000000000"), QString()}, "0000"},
                                           {{QStringLiteral("00000000000"), Cpf}, "0000"}});
}

TEST_F(RegrasVinculo, AnoDeChegada)
{
    // Here a null text gives 0030, with no code of its own for a blank year.
    confere(regra1(CriticaAnoChegadaNumerico),
            {{{QString()}, "0030"}, {{QStringLiteral("1999")}, "0000"}, {{QStringLiteral("19X9")}, "0040"}});
    // For nationality "10" a year must not be given, for "20" it must. Zeros mean no year, so
    // "0000" is right for the first and 0191 for the second. An unfilled nationality, a null year
    // or a year with a letter in it leaves nothing to compare.
    confere(regra2(CriticaAnoChegadaNacionalidade), {{{QStringLiteral("1999"), QStringLiteral("10")}, "0190"},
                                                     {{QStringLiteral("0000"), QStringLiteral("10")}, "0000"},
                                                     {{QStringLiteral("0000"), QStringLiteral("20")}, "0191"},
                                                     {{QStringLiteral("1999"), QStringLiteral("20")}, "0000"},
                                                     {{QStringLiteral("0000"), QStringLiteral("00")}, "0000"},
                                                     {{QString(), QStringLiteral("20")}, "0000"},
                                                     {{QStringLiteral("19X9"), QStringLiteral("10")}, "0000"}});
    // Arrival in the reference year itself is allowed; the next year is not: 2004 against 2003
    // gives 0192. The nationality has to be "20" for the comparison to apply, and a zero year
    // skips it.
    confere(regra3(CriticaAnoChegadaAposAnoBase),
            {{{QStringLiteral("2004"), QStringLiteral("2003"), QStringLiteral("20")}, "0192"},
             {{QStringLiteral("2003"), QStringLiteral("2003"), QStringLiteral("20")}, "0000"},
             {{QStringLiteral("2004"), QStringLiteral("2003"), QStringLiteral("10")}, "0000"},
             {{QStringLiteral("0000"), QStringLiteral("2003"), QStringLiteral("20")}, "0000"}});
    // Compares years, not dates: 1980 against a birth on 15061980 passes although the month of
    // arrival is unknown. A birth date cut to "1506" has no year to compare.
    confere(regra3(CriticaAnoChegadaAntesNascimento),
            {{{QStringLiteral("1979"), QStringLiteral("15061980"), QStringLiteral("20")}, "0193"},
             {{QStringLiteral("1980"), QStringLiteral("15061980"), QStringLiteral("20")}, "0000"},
             {{QStringLiteral("1979"), QStringLiteral("15061980"), QStringLiteral("10")}, "0000"},
             {{QStringLiteral("1979"), QStringLiteral("1506"), QStringLiteral("20")}, "0000"}});
    // Arrival must not be later than the year of admission. 2001 against 10052000 fails, while
    // 2000 passes, since arriving earlier in that same year is possible.
    confere(regra3(CriticaAdmissaoAntesChegada),
            {{{QStringLiteral("2001"), QStringLiteral("10052000"), QStringLiteral("20")}, "0194"},
             {{QStringLiteral("2000"), QStringLiteral("10052000"), QStringLiteral("20")}, "0000"},
             {{QStringLiteral("2001"), QStringLiteral("10052000"), QStringLiteral("10")}, "0000"},
             {{QStringLiteral("2001"), QStringLiteral("1005200"), QStringLiteral("20")}, "0000"}});
}

// ---- admission ----

TEST_F(RegrasVinculo, Admissao)
{
    // Null and zeros are one case, 0392, as no admission date was given. 31022003 has the right
    // form but names a day that does not exist, which is the separate answer 0390.
    confere(regra1(CriticaDataAdmissao), {{{QString()}, "0392"},
                                          {{QStringLiteral("00000000")}, "0392"},
                                          {{QStringLiteral("100520")}, "0030"},
                                          {{QStringLiteral("31022003")}, "0390"},
                                          {{QStringLiteral("10052003")}, "0000"}});
    // Just the year matters: 31122003 passes for 2003 and the very next day fails. The same date,
    // 01012004, passes once the reference year is 2004.
    confere(regra2(CriticaAdmissaoAnoBase), {{{QStringLiteral("01012004"), QStringLiteral("2003")}, "0391"},
                                             {{QStringLiteral("31122003"), QStringLiteral("2003")}, "0000"},
                                             {{QStringLiteral("01012004"), QStringLiteral("2004")}, "0000"},
                                             {{QStringLiteral("0101200"), QStringLiteral("2003")}, "0000"}});
    confere(regra1(CriticaTipoAdmissao), {{{QString()}, "0221"},
                                          {{QStringLiteral("0")}, "0221"},
                                          {{QStringLiteral("A")}, "0040"},
                                          {{QStringLiteral("7")}, "0220"},
                                          {{QStringLiteral("2")}, "0000"}});
}

// Age in completed years on the day of admission, unlike CriticaIdade, whose rows go by the
// reference year. The pairs one day apart are there to catch a plain subtraction of years.
TEST_F(RegrasVinculo, AdmissaoContraNascimento)
{
    // Born 15061990, a person is 14 on 15062004 and passes, but is 13 the day before and gets
    // 0171. Born 15061995, the same two days give 9 and 8, answering 0171 and 0173. So 14 and
    // above pass, 9 to 13 give one code and below 9 the other, including a birth after the
    // admission. Unreadable or zero birth dates pass.
    confere(regra2(CriticaAdmissaoIdade), {
                                              {{QStringLiteral("15061990"), QStringLiteral("15062004")}, "0000"},
                                              {{QStringLiteral("15061990"), QStringLiteral("14062004")}, "0171"},
                                              {{QStringLiteral("15061990"), QStringLiteral("01012005")}, "0000"},
                                              {{QStringLiteral("15061992"), QStringLiteral("31122003")}, "0171"},
                                              {{QStringLiteral("15061995"), QStringLiteral("15062004")}, "0171"},
                                              {{QStringLiteral("15061995"), QStringLiteral("14062004")}, "0173"},
                                              {{QStringLiteral("15061995"), QStringLiteral("16052004")}, "0173"},
                                              {{QStringLiteral("15061996"), QStringLiteral("31122004")}, "0173"},
                                              {{QStringLiteral("15062005"), QStringLiteral("01012004")}, "0173"},
                                              {{QStringLiteral("00000000"), QStringLiteral("01012004")}, "0000"},
                                              {{QStringLiteral("1506199"), QStringLiteral("01012004")}, "0000"},
                                          });
}

// The closing date comes first in these rows and the admission second. Admission on the closing
// day itself is still accepted.
TEST_F(RegrasVinculo, AdmissaoContraEncerramento)
{
    // Two rows guard the order of comparison. 14072003 is after 15062003 although its day is
    // smaller, and 16052003 is before it although its day is larger, so the day may count just
    // when year and month are equal.
    confere(regra2(CriticaAdmissaoAposEncerramento),
            {
                {{QStringLiteral("31122003"), QStringLiteral("31122003")}, "0000"},
                {{QStringLiteral("31122003"), QStringLiteral("01012004")}, "0394"},
                {{QStringLiteral("15062003"), QStringLiteral("14072003")}, "0394"},
                {{QStringLiteral("15062003"), QStringLiteral("16052003")}, "0000"},
                {{QStringLiteral("00000000"), QStringLiteral("01012004")}, "0000"},
                {{QString(), QStringLiteral("01012004")}, "0000"},
                // a closing date read from a file as it came is no date: nothing to compare
                {{QStringLiteral("3112"), QStringLiteral("01012004")}, "0000"},
                {{QStringLiteral("31/12/03"), QStringLiteral("01012004")}, "0000"},
            });
}

// ---- contract ----

TEST_F(RegrasVinculo, Contrato)
{
    // Amounts are nine digits with leading zeros, so "12345" is refused for its length, not its
    // value. An amount of zeros counts as blank.
    confere(regra1(CriticaSalario), {{{QString()}, "0232"},
                                     {{QStringLiteral("000000000")}, "0232"},
                                     {{QStringLiteral("12345")}, "0030"},
                                     {{QStringLiteral("000024000")}, "0000"}});
    confere(regra1(CriticaTipoSalario), {{{QString()}, "0241"},
                                         {{QStringLiteral("0")}, "0241"},
                                         {{QStringLiteral("8")}, "0240"},
                                         {{QStringLiteral("1")}, "0000"}});
    // The accepted range runs from 24000 to just under 3600000, which is 150 times that minimum;
    // the upper figure itself already fails. The row with type "5" shows a tiny amount passing, as
    // the minimum is not applied to it. A zero amount passes here because CriticaSalario already
    // answers for it.
    confere(regra2(CriticaLimitesSalario), {{{QStringLiteral("000023999"), QStringLiteral("1")}, "0230"},
                                            {{QStringLiteral("000024000"), QStringLiteral("1")}, "0000"},
                                            {{QStringLiteral("003599999"), QStringLiteral("1")}, "0000"},
                                            {{QStringLiteral("003600000"), QStringLiteral("1")}, "0231"},
                                            {{QStringLiteral("000000100"), QStringLiteral("5")}, "0000"},
                                            {{QStringLiteral("000000000"), QStringLiteral("1")}, "0000"}});
    // 44 is the highest value accepted. Null and "00" share 0251, while "4" fails for having one
    // digit, so single-digit hours need a leading zero.
    confere(regra1(CriticaHorasSemanais), {{{QStringLiteral("44")}, "0000"},
                                           {{QStringLiteral("45")}, "0250"},
                                           {{QStringLiteral("00")}, "0251"},
                                           {{QString()}, "0251"},
                                           {{QStringLiteral("4")}, "0030"}});
    // Both a shorter and a longer text give 0030 here, whereas the PIS and schooling rules answer
    // "X" when the text is too long.
    confere(regra1(CriticaCBOExiste), {{{QString()}, "0261"},
                                       {{QStringLiteral("12345")}, "0030"},
                                       {{QStringLiteral("1234567")}, "0030"},
                                       {{QStringLiteral("12345A")}, "0040"},
                                       {{QStringLiteral("000000")}, "0261"},
                                       {{QStringLiteral("999999")}, "0260"},
                                       {{QStringLiteral("111111")}, "0000"}});
    // Schooling comes first, occupation second. Each flag has its own threshold: 222222 refuses
    // "5" and accepts "9", while 333333 refuses "1" and accepts "5". Without a flag, without a
    // table row, or with schooling "0", the rule is silent.
    confere(regra2(CriticaCBOInstrucao), {{{QStringLiteral("5"), QStringLiteral("222222")}, "3501"},
                                          {{QStringLiteral("9"), QStringLiteral("222222")}, "0000"},
                                          {{QStringLiteral("1"), QStringLiteral("333333")}, "3635"},
                                          {{QStringLiteral("5"), QStringLiteral("333333")}, "0000"},
                                          {{QStringLiteral("1"), QStringLiteral("111111")}, "0000"},
                                          {{QStringLiteral("1"), QStringLiteral("999999")}, "0000"},
                                          {{QStringLiteral("0"), QStringLiteral("222222")}, "0000"}});
}

// ---- link type ----

TEST_F(RegrasVinculo, VinculoContraIdade)
{
    // The reference year is a number here and not a text, so the regra adapters do not fit. It is
    // fixed at 2003, and the ages below are 2003 minus the year of birth.
    auto idade = [](const QStringList &e) { return CriticaVinculoIdade(e.value(0), e.value(1), 2003); };
    // Link 55 accepts ages 14 to 18, both ends included: 1989 and 1985 pass, 1990 (13) and 1984
    // (19) give 3502. Link 10 needs 17: 1986 passes and 1987 (16) gives 3510.
    confere(idade, {
                       {{QStringLiteral("55"), QStringLiteral("01011989")}, "0000"},
                       {{QStringLiteral("55"), QStringLiteral("01011985")}, "0000"},
                       {{QStringLiteral("55"), QStringLiteral("01011984")}, "3502"},
                       {{QStringLiteral("55"), QStringLiteral("01011990")}, "3502"},
                       {{QStringLiteral("55"), QStringLiteral("00000000")}, "0000"},
                       {{QStringLiteral("55"), QStringLiteral("010119")}, "0000"},
                       {{QStringLiteral("10"), QStringLiteral("01011987")}, "3510"},
                       {{QStringLiteral("10"), QStringLiteral("01011986")}, "0000"},
                       {{QString(), QStringLiteral("01011990")}, "0000"},
                       {{QStringLiteral("10"), QString()}, "0000"},
                       // a birth date that is not one answers nothing here
                       {{QStringLiteral("10"), QStringLiteral("0101")}, "0000"},
                       {{QStringLiteral("10"), QStringLiteral("01/01/1990")}, "0000"},
                       {{QStringLiteral("55"), QStringLiteral("0101AB90")}, "0000"},
                   });
    // Parameters in row order are an indicator, the birth date, the link type and, fixed here, the
    // year.
    auto menor = [](const QStringList &e) { return CriticaVinculo55(e.value(0), e.value(1), e.value(2), 2003); };
    // With indicator "1", link 55 is refused whatever the birth date, even the unreadable "XX".
    // Link 10 is refused from 17 years on: 1986 gives 3531 and 1987 passes, and a date that cannot
    // be read also passes. Indicator "2" switches the check off, so not even a birth in 1970 with
    // link 55 is refused.
    confere(menor, {
                       {{QStringLiteral("1"), QStringLiteral("01011986"), QStringLiteral("10")}, "3531"},
                       {{QStringLiteral("1"), QStringLiteral("01011987"), QStringLiteral("10")}, "0000"},
                       {{QStringLiteral("1"), QStringLiteral("01011987"), QStringLiteral("55")}, "3531"},
                       {{QStringLiteral("2"), QStringLiteral("01011970"), QStringLiteral("55")}, "0000"},
                       {{QStringLiteral("1"), QStringLiteral("1986"), QStringLiteral("10")}, "0000"},
                       {{QStringLiteral("1"), QStringLiteral("XX"), QStringLiteral("55")}, "3531"},
                   });
}

// Link type against the other fields it has to agree with. A blank or unreadable link type is
// answered by CriticaTipoVinculo, so the pair rules say nothing about it.
TEST_F(RegrasVinculo, VinculoContraInscricaoEAtividade)
{
    confere(regra1(CriticaTipoVinculo), {{{QString()}, "0273"},
                                         {{QStringLiteral("00")}, "0273"},
                                         {{QStringLiteral("1")}, "0030"},
                                         {{QStringLiteral("99")}, "0270"},
                                         {{QStringLiteral("10")}, "0000"}});
    // The first three digits decide. Rows on both sides fix the range: 108 and 120 pass, 109 and
    // 119 give 0272. Zeros are refused as well, although CriticaPISPASEP accepts them alone. Links
    // 35 and 80 are exempt, and "109X" is too broken to judge in spite of its prefix.
    confere(regra2(CriticaVinculoPIS), {{{QStringLiteral("10"), Pis109}, "0272"},
                                        {{QStringLiteral("35"), Pis109}, "0000"},
                                        {{QStringLiteral("80"), Pis109}, "0000"},
                                        {{QStringLiteral("10"), QStringLiteral("11912345678")}, "0272"},
                                        {{QStringLiteral("10"), QStringLiteral("10812345678")}, "0000"},
                                        {{QStringLiteral("10"), QStringLiteral("12012345672")}, "0000"},
                                        {{QStringLiteral("10"), QStringLiteral("00000000000")}, "0272"},
                                        {{QString(), Pis109}, "0000"},
                                        {{QStringLiteral("10"), QStringLiteral("109X")}, "0000"}});
    // Each registration type has its own set of links: under "1", 15 is refused and 95 accepted;
    // under "3", 10 is refused and 55 and 75 accepted. Link 15 passes under "4", so an unlisted
    // type must not fall into one of the other branches.
    confere(regra2(CriticaVinculoTipoInscricao), {{{QStringLiteral("15"), QStringLiteral("1")}, "0271"},
                                                  {{QStringLiteral("95"), QStringLiteral("1")}, "0000"},
                                                  {{QStringLiteral("55"), QStringLiteral("3")}, "0000"},
                                                  {{QStringLiteral("10"), QStringLiteral("3")}, "0271"},
                                                  {{QStringLiteral("75"), QStringLiteral("3")}, "0000"},
                                                  {{QString(), QStringLiteral("1")}, "0000"},
                                                  {{QStringLiteral("AB"), QStringLiteral("1")}, "0000"},
                                                  {{QStringLiteral("15"), QStringLiteral("4")}, "0000"}});
    // The activity code selects whether the rule applies: 75116 triggers it and 70408 does not.
    // Links 30 and 35 pass under 75116, where 10 is refused.
    confere(regra2(CriticaVinculoCNAE75), {{{QStringLiteral("10"), QStringLiteral("75116")}, "3507"},
                                           {{QStringLiteral("30"), QStringLiteral("75116")}, "0000"},
                                           {{QStringLiteral("35"), QStringLiteral("75116")}, "0000"},
                                           {{QStringLiteral("10"), QStringLiteral("70408")}, "0000"}});
    // Same shape as the activity check, but selected by legal nature: 1031 restricts the link and
    // 2062 does not.
    confere(regra2(CriticaVinculoNatJu1), {{{QStringLiteral("10"), QStringLiteral("1031")}, "3519"},
                                           {{QStringLiteral("35"), QStringLiteral("1031")}, "0000"},
                                           {{QStringLiteral("10"), QStringLiteral("2062")}, "0000"}});
}

// ---- termination ----

TEST_F(RegrasVinculo, CausaEDataDoDesligamento)
{
    // "00" has no row in the table and still passes, because it means there was no termination.
    // The lookup must therefore come after that test. Null and an unknown cause share 0280.
    confere(regra1(CriticaCausaDesligamento), {{{QString()}, "0280"},
                                               {{QStringLiteral("1")}, "0030"},
                                               {{QStringLiteral("00")}, "0000"},
                                               {{QStringLiteral("99")}, "0280"},
                                               {{QStringLiteral("11")}, "0000"}});
    // The date holds day and month only, so the year has to come from the second argument. That is
    // why 2902 fails for 2003 and passes for 2004, a leap year. "0000" means no termination and is
    // accepted.
    confere(regra2(CriticaDataDesligamentoValida), {{{QString(), QStringLiteral("2003")}, "0292"},
                                                    {{QStringLiteral("150"), QStringLiteral("2003")}, "0030"},
                                                    {{QStringLiteral("0000"), QStringLiteral("2003")}, "0000"},
                                                    {{QStringLiteral("2902"), QStringLiteral("2003")}, "0292"},
                                                    {{QStringLiteral("2902"), QStringLiteral("2004")}, "0000"},
                                                    {{QStringLiteral("3112"), QStringLiteral("2003")}, "0000"}});
    // Date and cause must agree. Cause 11 needs a date, causes 71 and 80 must not have one, and a
    // date without a cause gives 0293. A null date is not the same as "0000": with cause 11 it
    // passes here, since CriticaDataDesligamentoValida already refuses it.
    confere(regra2(CriticaDataDesligamentoCausa), {{{QStringLiteral("0000"), QStringLiteral("71")}, "0000"},
                                                   {{QStringLiteral("1503"), QStringLiteral("71")}, "3512"},
                                                   {{QStringLiteral("1503"), QStringLiteral("80")}, "3512"},
                                                   {{QStringLiteral("0000"), QStringLiteral("11")}, "0291"},
                                                   {{QStringLiteral("1503"), QStringLiteral("11")}, "0000"},
                                                   {{QStringLiteral("1503"), QStringLiteral("00")}, "0293"},
                                                   // an active link is stored with cause and date zero
                                                   {{QStringLiteral("0000"), QStringLiteral("00")}, "0000"},
                                                   {{QString(), QStringLiteral("11")}, "0000"}});
    // Four conditions have to meet: the indicator is "1", the two years are equal, and the cause
    // is zero or null. Each passing row breaks one of them. Null counts as no cause here, unlike
    // in the rules that skip a null field.
    confere(regra4(CriticaCausaDesligamentoEncerramento),
            {{{QStringLiteral("1"), QStringLiteral("2003"), QStringLiteral("00"), QStringLiteral("2003")}, "0281"},
             {{QStringLiteral("1"), QStringLiteral("2003"), QString(), QStringLiteral("2003")}, "0281"},
             {{QStringLiteral("1"), QStringLiteral("2004"), QStringLiteral("00"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("1"), QStringLiteral("2003"), QStringLiteral("11"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("0"), QStringLiteral("2003"), QStringLiteral("00"), QStringLiteral("2003")}, "0000"}});
}

// A termination has no year of its own, so both rules build the full date from the reference year
// before comparing it with an eight-digit one.
TEST_F(RegrasVinculo, DesligamentoContraAdmissaoEEncerramento)
{
    // 0905 with 2003 is one day before 10052003 and fails; the same day passes. 3004 fails in
    // spite of its larger day, as April precedes May. 0101 passes when the admission was in 2002,
    // which shows that the year takes part in the comparison.
    confere(regra3(CriticaDesligamentoAntesAdmissao),
            {{{QStringLiteral("0905"), QStringLiteral("10052003"), QStringLiteral("2003")}, "0290"},
             {{QStringLiteral("1005"), QStringLiteral("10052003"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("3004"), QStringLiteral("10052003"), QStringLiteral("2003")}, "0290"},
             {{QStringLiteral("0101"), QStringLiteral("10052002"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("0000"), QStringLiteral("10052003"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("0905"), QStringLiteral("1005200"), QStringLiteral("2003")}, "0000"}});
    // The mirror case: ending on the closing day is fine, the day after gives 3603. 0107 has a
    // smaller day but a later month and must fail too. With a space before the year the text is
    // not taken as a year, so there is no date to compare.
    confere(regra3(CriticaDesligamentoAposEncerramento),
            {{{QStringLiteral("1606"), QStringLiteral("15062003"), QStringLiteral("2003")}, "3603"},
             {{QStringLiteral("1506"), QStringLiteral("15062003"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("0107"), QStringLiteral("15062003"), QStringLiteral("2003")}, "3603"},
             {{QStringLiteral("1606"), QStringLiteral("15062004"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("1606"), QStringLiteral("00000000"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("1606"), QStringLiteral("15062003"), QStringLiteral(" 2003")}, "0000"}});
}

// ---- monthly pay ----

// The values read once view the texts they are given: a text that dies with the call
// cannot be given to them.
static_assert(std::is_constructible_v<ValorMensal, const QString &>);
// A bare QString in the trait means a temporary. This check fails to compile if a later change
// lets ValorMensal accept one, which would leave its view pointing at freed text.
static_assert(!std::is_constructible_v<ValorMensal, QString>);
// The first two texts may be temporaries and the last two may not, so the latter are the ones
// still viewed after construction.
static_assert(std::is_constructible_v<ReferenciaMensal, QString, QString, const QString &, const QString &>);
// Each of the two viewed parameters is tried alone as a temporary, then both together, because
// blocking one of them would not block the other.
static_assert(!std::is_constructible_v<ReferenciaMensal, QString, QString, QString, const QString &>);
static_assert(!std::is_constructible_v<ReferenciaMensal, QString, QString, const QString &, QString>);
static_assert(!std::is_constructible_v<ReferenciaMensal, QString, QString, QString, QString>);

// One rule with six inputs. Most rows change a single input of the same base case, an employment
// from March to August 2003, so a failing row points at the condition it varies.
TEST_F(RegrasVinculo, ValorMensalContraMinimoELimite)
{
    // value, month, salary type, reference year, admission, termination
    auto mensal = [](const QStringList &e) {
        // The texts made by e.value live until the end of this full expression, so views of them
        // stay valid during the call. Keeping such a view after the call would leave it dangling.
        return CriticaValorMensal(e.value(0), e.value(1), e.value(2), e.value(3), e.value(4), e.value(5));
    };
    // 10000, below both the 24000 minimum and the 20000 accepted in February, so it fails unless
    // the minimum is skipped.
    const QString cem = QStringLiteral("000010000");
    // The first amount refused from April on, not the last one accepted.
    const QString limite = QStringLiteral("003600000");
    const QString ref = QStringLiteral("2003");
    const QString um = QStringLiteral("1");
    const QString cinco = QStringLiteral("5");
    // March of the reference year, so month 03 is the month of admission.
    const QString adm = QStringLiteral("10032003");
    // Same day and month one year earlier. March is then an ordinary month, and a rule that
    // compares the month without the year would wrongly skip the minimum.
    const QString admAnterior = QStringLiteral("10032002");
    // Day 20 of month 08, not a year.
    const QString desl = QStringLiteral("2008");
    // In a month worked in part the minimum does not apply, so 10000 passes in March and August
    // but gives 0312 in May. The upper limit has no such exception and is checked in August too.
    // Type "5" skips the minimum and keeps the limit. A zero amount passes as a month without pay,
    // while a null text gives 0315.
    confere(mensal, {
                        {{QString(), QStringLiteral("05"), um, ref, adm, desl}, "0315"},
                        {{QStringLiteral("1000"), QStringLiteral("05"), um, ref, adm, desl}, "0030"},
                        {{QStringLiteral("000000000"), QStringLiteral("05"), um, ref, adm, desl}, "0000"},
                        {{cem, QStringLiteral("03"), um, ref, adm, desl}, "0000"}, // admission month
                        {{cem, QStringLiteral("08"), um, ref, adm, desl}, "0000"}, // termination month
                        {{cem, QStringLiteral("05"), um, ref, adm, desl}, "0312"},
                        {{limite, QStringLiteral("05"), um, ref, adm, desl}, "0313"},
                        {{limite, QStringLiteral("08"), um, ref, adm, desl}, "0313"},
                        {{cem, QStringLiteral("03"), um, ref, admAnterior, desl}, "0312"},
                        {{cem, QStringLiteral("08"), um, ref, admAnterior, desl}, "0000"},
                        {{limite, QStringLiteral("08"), um, ref, admAnterior, desl}, "0313"},
                        {{QStringLiteral("000000100"), QStringLiteral("05"), cinco, ref, adm, desl}, "0000"},
                        {{limite, QStringLiteral("05"), cinco, ref, adm, desl}, "0313"},
                        // the minimum of the first quarter is lower, and so is its limit
                        {{QStringLiteral("000020000"), QStringLiteral("02"), um, ref, adm, desl}, "0000"},
                        {{QStringLiteral("000020000"), QStringLiteral("04"), um, ref, adm, desl}, "0312"},
                        {{QStringLiteral("003000000"), QStringLiteral("01"), um, ref, adm, desl}, "0313"},
                        {{QStringLiteral("003000000"), QStringLiteral("04"), um, ref, adm, desl}, "0000"},
                        // no termination: "0000" skips no month
                        {{cem, QStringLiteral("08"), um, ref, adm, QStringLiteral("0000")}, "0312"},
                    });
}

TEST_F(RegrasVinculo, RemuneracaoDoMes)
{
    // The complaint comes when the amount is exactly ten times the previous month's: 100000
    // against 10000 fails and 100001 passes. January has no previous month in the year, and zero
    // against zero must not count as tenfold. In the last row ten times the previous value is
    // 9999999999999999990, above the signed 64-bit maximum of 9223372036854775807, so a plain
    // multiplication would overflow.
    confere(
        regra3(CriticaRemuneracaoMesAnterior),
        {{{QStringLiteral("000100000"), QStringLiteral("02"), QStringLiteral("000010000")}, "0314"},
         {{QStringLiteral("000100000"), QStringLiteral("01"), QStringLiteral("000010000")}, "0000"},
         {{QStringLiteral("000100001"), QStringLiteral("02"), QStringLiteral("000010000")}, "0000"},
         {{QStringLiteral("000000000"), QStringLiteral("02"), QStringLiteral("000000000")}, "0000"},
         {{QStringLiteral("000100000"), QStringLiteral("02"), QStringLiteral("00001000A")}, "0000"},
         {{QStringLiteral("00010000A"), QStringLiteral("02"), QStringLiteral("000010000")}, "0000"},
         {{QStringLiteral("000000010"), QStringLiteral("02"), QStringLiteral("000000001")}, "0314"},
         // the longest values read as numbers, read without overflow
         {{QStringLiteral("999999999999999990"), QStringLiteral("02"), QStringLiteral("99999999999999999")}, "0314"},
         {{QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("999999999999999999")}, "0000"}});
    // month, link type, birth date; reference year 2003
    auto ap55 = [](const QStringList &e) {
        // Same age window as CriticaVinculoIdade for link 55, but judged month by month inside the
        // reference year.
        return CriticaRemuneracaoVinculo55(e.value(0), e.value(1), e.value(2), QStringLiteral("2003"));
    };
    // Born 15061985, a person turns 18 in June 2003, so June passes and July gives 3503. Born
    // 15061989, the 14th birthday falls in June 2003, so May fails and June passes. The birthday
    // month is accepted at both ends, whatever the day.
    confere(ap55, {{{QStringLiteral("06"), QStringLiteral("55"), QStringLiteral("15061985")}, "0000"},
                   {{QStringLiteral("07"), QStringLiteral("55"), QStringLiteral("15061985")}, "3503"},
                   {{QStringLiteral("05"), QStringLiteral("55"), QStringLiteral("15061989")}, "3503"},
                   {{QStringLiteral("06"), QStringLiteral("55"), QStringLiteral("15061989")}, "0000"},
                   {{QStringLiteral("07"), QStringLiteral("10"), QStringLiteral("15061985")}, "0000"},
                   {{QStringLiteral("07"), QStringLiteral("55"), QStringLiteral("1506198")}, "0000"}});
    // Only the month of the termination matters: "2008" is 20 August, so pay in 08 passes and in
    // 09 gives 0311. "0000" means no termination, and the three-digit "208" is not read as a date.
    confere(regra2(CriticaRemuneracaoAposDesligamento), {{{QStringLiteral("09"), QStringLiteral("2008")}, "0311"},
                                                         {{QStringLiteral("08"), QStringLiteral("2008")}, "0000"},
                                                         {{QStringLiteral("09"), QStringLiteral("0000")}, "0000"},
                                                         {{QStringLiteral("09"), QStringLiteral("208")}, "0000"}});
    // The month is compared only when the admission falls in the reference year. February against
    // 10032003 fails, against 10032002 it passes.
    confere(regra3(CriticaRemuneracaoAntesAdmissao),
            {{{QStringLiteral("02"), QStringLiteral("10032003"), QStringLiteral("2003")}, "0310"},
             {{QStringLiteral("03"), QStringLiteral("10032003"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("02"), QStringLiteral("10032002"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("02"), QStringLiteral("1003200"), QStringLiteral("2003")}, "0000"}});
}

// ---- 13th salary ----

TEST_F(RegrasVinculo, MesesDoDecimoTerceiro)
{
    // "00" means no advance was paid. 99 is refused here although the final instalment accepts it,
    // so the two month rules cannot be merged.
    confere(regra1(CriticaMesAdiantamentoValido), {{{QString()}, "0322"},
                                                   {{QStringLiteral("1")}, "0030"},
                                                   {{QStringLiteral("00")}, "0000"},
                                                   {{QStringLiteral("12")}, "0000"},
                                                   {{QStringLiteral("13")}, "0322"},
                                                   {{QStringLiteral("99")}, "0322"}});
    // 99 is a special value accepted besides 00 to 12; 13 is still refused, so this is not a wider
    // range.
    confere(regra1(CriticaMesParcelaFinalValido), {{{QString()}, "0322"},
                                                   {{QStringLiteral("00")}, "0000"},
                                                   {{QStringLiteral("12")}, "0000"},
                                                   {{QStringLiteral("99")}, "0000"},
                                                   {{QStringLiteral("13")}, "0322"},
                                                   {{QStringLiteral("1X")}, "0040"}});
    // The advance month comes first. The final instalment must fall in a later month, so 11 with
    // 11 already gives 0323. 99 is refused together with an advance and accepted when the advance
    // is "00", and needs its own branch: as a plain number it would count as later than 11.
    confere(regra2(CriticaMesParcelaFinalAdiantamento), {{{QStringLiteral("11"), QStringLiteral("12")}, "0000"},
                                                         {{QStringLiteral("11"), QStringLiteral("11")}, "0323"},
                                                         {{QStringLiteral("11"), QStringLiteral("10")}, "0323"},
                                                         {{QStringLiteral("11"), QStringLiteral("99")}, "0326"},
                                                         {{QStringLiteral("00"), QStringLiteral("99")}, "0000"}});
    // Both rules must answer alike, so one table serves the two. The braced list compiles because
    // the functions share a signature and decay to the same pointer type.
    for (auto regra : {CriticaMesAdiantamentoAntesAdmissao, CriticaMesParcelaFinalAntesAdmissao})
        confere(regra3(regra), {{{QStringLiteral("05"), QStringLiteral("10062003"), QStringLiteral("2003")}, "0320"},
                                {{QStringLiteral("06"), QStringLiteral("10062003"), QStringLiteral("2003")}, "0000"},
                                {{QStringLiteral("05"), QStringLiteral("10062002"), QStringLiteral("2003")}, "0000"},
                                {{QStringLiteral("00"), QStringLiteral("10062003"), QStringLiteral("2003")}, "0000"},
                                {{QStringLiteral("05"), QStringLiteral("100620"), QStringLiteral("2003")}, "0000"}});
    // Tested for the final instalment alone, because 99 is not a valid advance month. It is no
    // calendar month and is accepted even with an admission in December.
    EXPECT_EQ(
        CriticaMesParcelaFinalAntesAdmissao(QStringLiteral("99"), QStringLiteral("10122003"), QStringLiteral("2003")),
        QStringLiteral("0000"));
    // "AB06" ends in a readable month, 06, before 07, yet it passes: the whole date must be
    // readable before its month is used.
    confere(regra2(CriticaMesAdiantamentoAposDesligamento), {{{QStringLiteral("07"), QStringLiteral("1506")}, "0321"},
                                                             {{QStringLiteral("06"), QStringLiteral("1506")}, "0000"},
                                                             {{QStringLiteral("07"), QStringLiteral("0000")}, "0000"},
                                                             {{QStringLiteral("07"), QStringLiteral("AB06")}, "0000"}});
    // The extra row against the advance rule is 99, which is numerically after June but must not
    // be compared as a month.
    confere(regra2(CriticaMesParcelaFinalAposDesligamento), {{{QStringLiteral("07"), QStringLiteral("1506")}, "0321"},
                                                             {{QStringLiteral("06"), QStringLiteral("1506")}, "0000"},
                                                             {{QStringLiteral("99"), QStringLiteral("1506")}, "0000"},
                                                             {{QStringLiteral("07"), QStringLiteral("0000")}, "0000"}});
}

// First the form of the two amounts, then each amount against its month. In the pair rules month
// and amount must be both present or both zero.
TEST_F(RegrasVinculo, ValoresDoDecimoTerceiro)
{
    confere(regra1(CriticaValorAdiantamentoNumerico),
            {{{QString()}, "0333"}, {{QStringLiteral("12")}, "0030"}, {{QStringLiteral("000000000")}, "0000"}});
    confere(regra1(CriticaValorParcelaFinalNumerico),
            {{{QString()}, "0334"}, {{QStringLiteral("00000000A")}, "0040"}, {{QStringLiteral("000012000")}, "0000"}});
    // An amount without a month gives 0324, a month without an amount 0330. The upper limit
    // depends on the month, as in CriticaValorMensal: 3600000 is refused in November and the lower
    // 3000000 already in February. A null month silences the rule.
    confere(regra2(CriticaValorAdiantamento), {{{QStringLiteral("00"), QStringLiteral("000000000")}, "0000"},
                                               {{QStringLiteral("00"), QStringLiteral("000012000")}, "0324"},
                                               {{QStringLiteral("11"), QStringLiteral("000000000")}, "0330"},
                                               {{QStringLiteral("11"), QStringLiteral("000012000")}, "0000"},
                                               {{QStringLiteral("11"), QStringLiteral("003600000")}, "0332"},
                                               {{QStringLiteral("02"), QStringLiteral("003000000")}, "0332"},
                                               {{QString(), QStringLiteral("000012000")}, "0000"}});
    // Month 99 has no quarter of its own, yet a limit still applies: 3599999 passes and 3600000
    // gives 0332, the same edge as for salaries from April on.
    confere(regra2(CriticaValorParcelaFinal), {{{QStringLiteral("00"), QStringLiteral("000000000")}, "0000"},
                                               {{QStringLiteral("00"), QStringLiteral("000012000")}, "0325"},
                                               {{QStringLiteral("12"), QStringLiteral("000000000")}, "0331"},
                                               {{QStringLiteral("99"), QStringLiteral("003599999")}, "0000"},
                                               {{QStringLiteral("99"), QStringLiteral("003600000")}, "0332"}});
}

TEST_F(RegrasVinculo, AvisoPrevio)
{
    // Ten digits overrun the nine-digit field and give "X".
    confere(regra1(CriticaValorAvisoPrevio),
            {{{QString()}, "0335"}, {{QStringLiteral("1234567890")}, "X"}, {{QStringLiteral("000050000")}, "0000"}});
    // A notice amount together with cause "00" is accepted.
    EXPECT_EQ(CriticaAvisoPrevio(QStringLiteral("000050000"), QStringLiteral("00")), QStringLiteral("0000"));
}

// ---- leaves ----

TEST_F(RegrasVinculo, CausasDeAfastamento)
{
    // The fixture holds no table for leave causes, so the accepted codes are the rule's own. 45
    // and 80 are refused, while "00" passes as no leave. A null text is treated as a text of the
    // wrong length.
    confere(regra1(CriticaCodigoAfastamento), {{{QStringLiteral("40")}, "0000"},
                                               {{QStringLiteral("45")}, "3629"},
                                               {{QStringLiteral("80")}, "3629"},
                                               {{QStringLiteral("00")}, "0000"},
                                               {{QString()}, "0030"},
                                               {{QStringLiteral("1")}, "0030"}});
    // Cause and date must come together. A cause without a date gives 3639 and a date without a
    // cause 0293, the code also used for a termination date without a cause.
    confere(regra2(CriticaDataAfastamentoMotivo), {{{QStringLiteral("0000"), QStringLiteral("10")}, "3639"},
                                                   {{QStringLiteral("1505"), QStringLiteral("00")}, "0293"},
                                                   {{QStringLiteral("1505"), QStringLiteral("10")}, "0000"},
                                                   {{QStringLiteral("0000"), QStringLiteral("00")}, "0000"},
                                                   {{QString(), QStringLiteral("10")}, "0000"}});
}

// Leave dates hold day and month, as terminations do. Rules that need a calendar check or a full
// date take the reference year as an extra argument; those comparing two dates of the same year do
// without it.
TEST_F(RegrasVinculo, DatasEDiasDeAfastamento)
{
    // 3104 names a day April does not have, and 2902 fails because 2003 is not a leap year. Null
    // gives 0030 here, whereas CriticaDataDesligamentoValida has a separate code for it.
    confere(regra2(CriticaDataAfastamento), {{{QString(), QStringLiteral("2003")}, "0030"},
                                             {{QStringLiteral("0000"), QStringLiteral("2003")}, "0000"},
                                             {{QStringLiteral("3104"), QStringLiteral("2003")}, "3630"},
                                             {{QStringLiteral("2902"), QStringLiteral("2003")}, "3630"},
                                             {{QStringLiteral("3004"), QStringLiteral("2003")}, "0000"}});
    // Starting leave on the day of admission is allowed, the day before gives 3632. An admission
    // in an earlier year can never be later than the leave.
    confere(regra3(CriticaAfastamentoAntesAdmissao),
            {{{QStringLiteral("0905"), QStringLiteral("10052003"), QStringLiteral("2003")}, "3632"},
             {{QStringLiteral("1005"), QStringLiteral("10052003"), QStringLiteral("2003")}, "0000"},
             {{QStringLiteral("0905"), QStringLiteral("10052002"), QStringLiteral("2003")}, "0000"}});
    // Stricter than its neighbours: leave on the termination day itself already gives 3631, and
    // the last day accepted is the one before. 0106 against 1105 shows that the month is compared
    // before the day.
    confere(regra2(CriticaAfastamentoAposDesligamento), {{{QStringLiteral("1005"), QStringLiteral("1005")}, "3631"},
                                                         {{QStringLiteral("1005"), QStringLiteral("1105")}, "0000"},
                                                         {{QStringLiteral("0106"), QStringLiteral("1105")}, "3631"},
                                                         {{QStringLiteral("1005"), QStringLiteral("0000")}, "0000"}});
    // A leave of a single day, with equal start and end, is valid. 3004 to 0105 passes because May
    // follows April, although the day number drops. "0000" as the end means there is no end date
    // to check.
    confere(regra2(CriticaFimAntesInicioAfastamento), {{{QStringLiteral("1005"), QStringLiteral("0905")}, "3633"},
                                                       {{QStringLiteral("1005"), QStringLiteral("1005")}, "0000"},
                                                       {{QStringLiteral("3004"), QStringLiteral("0105")}, "0000"},
                                                       {{QStringLiteral("1005"), QStringLiteral("0000")}, "0000"}});
}

// Uses plain TEST because the rule works on numbers and needs none of the lookup rows.
TEST(RemuneracaoMesAfastamento, MesSemPagamento)
{
    // February alone has no pay, so an index that is off by one would move the complaint to month
    // 1 or 3.
    const int v[12] = {100, 0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    // Spreads the array over twelve separate parameters. Months count from 1 and the array from 0,
    // so month 2 is v[1].
    auto critica = [&v](int mes) {
        return CriticaRemuneracaoMesAfastamento(mes, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                                                v[11]);
    };
    // This rule answers with a number and not a text, so success is 0 and not "0000".
    EXPECT_EQ(critica(2), 3634);
    EXPECT_EQ(critica(1), 0);
    // December is the last valid month and catches a loop or switch that stops one short.
    EXPECT_EQ(critica(12), 0);
    // A month outside 1 to 12 has no amount to look at and must answer 0, not read past the twelve
    // values.
    EXPECT_EQ(critica(13), 0);
}
