/*
 * Calls the establishment field rules with literal values and compares the code string that comes
 * back: four digits, or "X". Rules that read one or two strings share the confere helper, which
 * walks a table of inputs and expected codes. Rules that trim the caller's string, or that take
 * other arguments, have loops of their own. "0000" stands for accepted input, except in the two
 * rules that classify a registration number, where the code tells which kind was found. The tests
 * share constants but no mutable state, so they can run in any order.
 */
#include "rules/ugCriticaEstabelecimento.h"

#include <gtest/gtest.h>

namespace {

// Numbers with valid check digits.
const QString Cnpj = QStringLiteral("11222333000181");
// Fourteen characters: a twelve-digit number padded with two zeros on the left. Cei.mid(2) further
// down cuts the padding off again, giving 123456789010.
const QString Cei = QStringLiteral("00123456789010");
const QString CnpjECei = QStringLiteral("00100001300098"); // valid both ways
// Eleven digits, so it needs three zeros in front to fill a fourteen-character field:
// 00012345678909.
const QString Cpf = QStringLiteral("12345678909");

struct Caso1 {
    QString valor;
    const char *esperado;
};

struct Caso2 {
    QString a;
    QString b;
    const char *esperado;
};

// Caso is deduced from the first row of a list, so that row has to name Caso1 or Caso2. The bare
// braces after it take no part in deduction and are converted to the type already found.
template <typename Regra, typename Caso> void confere(Regra regra, std::initializer_list<Caso> casos)
{
    for (const Caso &c : casos) {
        // The branch that does not apply is discarded at compile time. With a plain if, a table of
        // Caso1 would not compile, because Caso1 has no fields a and b.
        if constexpr (std::is_same_v<Caso, Caso1>) {
            // The check below sits in a helper used by many tables, so its line number alone would
            // not show which row failed. The trace adds the input to the failure message.
            SCOPED_TRACE(c.valor.toStdString());
            EXPECT_EQ(regra(c.valor), QString::fromLatin1(c.esperado));
        } else {
            SCOPED_TRACE((c.a + QLatin1Char('|') + c.b).toStdString());
            EXPECT_EQ(regra(c.a, c.b), QString::fromLatin1(c.esperado));
        }
    }
}

} // namespace

TEST(CriticaEstabelecimento, InscricaoClassifica)
{
    // The padded Cnpj is sixteen characters long and still gives 0051, so spaces are trimmed
    // before the length is judged. A number valid both ways has its own code, 0050, instead of
    // falling to whichever kind is tested first. In 11222333000182 the last check digit should be
    // 1; 11222333000009 has correct check digits and is refused for its branch alone.
    confere(CriticaInscricao, {
                                  Caso1{QString(), "0055"},
                                  {QStringLiteral("   "), "0055"},
                                  {QStringLiteral("00000000000000"), "0055"},
                                  {QStringLiteral("123"), "0030"},
                                  {QStringLiteral("1122233300018A"), "0040"},
                                  {QStringLiteral("112223330001811"), "X"},
                                  {CnpjECei, "0050"},
                                  {Cnpj, "0051"},
                                  {QLatin1Char(' ') + Cnpj + QLatin1Char(' '), "0051"},
                                  {Cei, "0052"},
                                  {QStringLiteral("11222333000182"), "0053"},
                                  {QStringLiteral("11222333000009"), "0053"}, // branch 0000
                              });
}

TEST(CriticaEstabelecimento, TipoEInscricaoDoTipo)
{
    // A wrong digit and a non-digit get different codes: "2" gives 0130 and "A" gives 0040.
    confere(CriticaTipoInscricaoEstab, {Caso1{QString(), "0132"},
                                        {QStringLiteral("A"), "0040"},
                                        {QStringLiteral("12"), "X"},
                                        {QStringLiteral("2"), "0130"},
                                        {QStringLiteral("1"), "0000"},
                                        {QStringLiteral("3"), "0000"}});
    // 0131 needs a number that is valid as the other kind and not as the declared one. An empty or
    // zero number, a missing or zero type and a type this rule does not compare, such as "4", pass
    // here. The number valid both ways suits type 1 as well as type 3.
    confere(CriticaInscricaoTipo, {
                                      Caso2{QString(), QStringLiteral("1"), "0000"},
                                      {QStringLiteral("00000000000000"), QStringLiteral("1"), "0000"},
                                      {Cei, QString(), "0000"},
                                      {Cei, QStringLiteral("0"), "0000"},
                                      {Cei, QStringLiteral("1"), "0131"},
                                      {Cnpj, QStringLiteral("3"), "0131"},
                                      {Cnpj, QStringLiteral("1"), "0000"},
                                      {Cei, QStringLiteral("3"), "0000"},
                                      {CnpjECei, QStringLiteral("1"), "0000"},
                                      {CnpjECei, QStringLiteral("3"), "0000"},
                                      {Cnpj, QStringLiteral("4"), "0000"},
                                      // a number that is not one is its own rule's finding
                                      {QStringLiteral("1122A"), QStringLiteral("1"), "0000"},
                                  });
}

TEST(CriticaEstabelecimento, PrefixoTestaOPrimeiroCaractereAntesDoTamanho)
{
    // The pairs of rows pin the order of the tests. "A" is merely too short (0062), while "a"
    // already fails on its character (0060); "ABC" is too long (X), while "-BC" fails on its first
    // character before its length counts. Letters must be upper case in both positions, as "1a"
    // shows.
    confere(CriticaPrefixo, {Caso1{QString(), "0061"},
                             {QStringLiteral("00"), "0000"},
                             {QStringLiteral("A1"), "0000"},
                             {QStringLiteral("ZZ"), "0000"},
                             {QStringLiteral("1"), "0062"},
                             {QStringLiteral("A"), "0062"},
                             {QStringLiteral("a"), "0060"},
                             {QStringLiteral("a1"), "0060"},
                             {QStringLiteral("1-"), "0060"},
                             {QStringLiteral("1a"), "0060"},
                             {QStringLiteral("ABC"), "X"},
                             {QStringLiteral("-BC"), "0060"}});
}

TEST(CriticaEstabelecimento, CeiVinculadoEIndicadorSemEmpregados)
{
    // Fourteen zeros mean that there is no linked number and pass, whereas an empty field is an
    // error of its own, 0431. A valid number of the other kind is refused with 0430.
    confere(CriticaCEIVinculado, {Caso1{QString(), "0431"},
                                  {QStringLiteral("123"), "0030"},
                                  {QStringLiteral("0012345678901A"), "0040"},
                                  {QStringLiteral("00000000000000"), "0000"},
                                  {Cei, "0000"},
                                  {Cnpj, "0430"}});
    // With type 3 the linked number must be all zeros; with type 1 a filled one is accepted.
    confere(CriticaCEIVinculadoTipo, {Caso2{QStringLiteral("3"), Cei, "0350"},
                                      {QStringLiteral("3"), QString(), "0350"}, // empty is not all zeros
                                      {QStringLiteral("3"), QStringLiteral("00000000000000"), "0000"},
                                      {QStringLiteral("1"), Cei, "0000"}});
    confere(CriticaIndicadorOrviNegativa, {Caso1{QString(), "0140"},
                                           {QStringLiteral("X"), "0040"},
                                           {QStringLiteral("2"), "0140"},
                                           {QStringLiteral("0"), "0000"},
                                           {QStringLiteral("1"), "0000"}});
    // Three arguments do not fit confere, which handles Caso1 and Caso2 only, hence the local type
    // and loop.
    struct Caso3 {
        QString indicador, tipo, vinculado;
        const char *esperado;
    };
    // Indicator 1 demands both a type other than 3 and a linked number of zeros; breaking either
    // gives 0133, and an empty linked number does not count as zeros. With indicator 0 the same
    // type 3 and filled number pass. The linked number has twelve digits here, not fourteen.
    for (const Caso3 &c : {
             Caso3{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("000000000000"), "0133"},
             {QStringLiteral("1"), QStringLiteral("1"), QString(), "0133"},
             {QStringLiteral("1"), QStringLiteral("1"), Cei.mid(2), "0133"},
             {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("000000000000"), "0000"},
             {QStringLiteral("0"), QStringLiteral("3"), Cei.mid(2), "0000"},
         }) {
        SCOPED_TRACE((c.indicador + c.tipo + c.vinculado).toStdString());
        EXPECT_EQ(CriticaOrviNegativaCEI(c.indicador, c.tipo, c.vinculado), QString::fromLatin1(c.esperado));
    }
}

TEST(CriticaEstabelecimento, RazaoSocialAparadaNaVariavelDoChamador)
{
    // The rule takes the name by reference and writes the trimmed text back, even when it refuses
    // the name, so the caller's variable must be checked after the call.
    QString nome = QStringLiteral("  Matriz  ");
    EXPECT_EQ(CriticaRazaoSocial(nome, Cnpj), QStringLiteral("0111"));
    EXPECT_EQ(nome, QStringLiteral("Matriz"));

    // The first eight digits, the root, are zero; the branch 0001 and the check digits 91 make it
    // a valid number all the same.
    const QString raizZero = QStringLiteral("00000000000191");
    // A name made of the bare word "filial" is refused in lower case too, but passes once another
    // word follows. For the zero root the name is compared loosely: the two accepted spellings
    // differ in case and in the ending. Without a registration number that comparison is skipped.
    for (const Caso2 &c : {
             Caso2{QString(), Cnpj, "0110"},
             {QStringLiteral("AB"), Cnpj, "0010"},
             {QStringLiteral("ACME \"SA\""), Cnpj, "0020"},
             {QStringLiteral("filial"), Cnpj, "0111"},
             {QStringLiteral("Filial Norte"), Cnpj, "0000"},
             {QStringLiteral("Banco do Brasil SA"), raizZero, "0000"},
             {QStringLiteral("BANCO DO BRASIL"), raizZero, "0000"},
             {QStringLiteral("Banco do Nordeste"), raizZero, "0053"},
             {QStringLiteral("Banco do Nordeste"), QString(), "0000"}, // responsible person's form
         }) {
        // The rule needs a modifiable string and the row is const, so it works on a copy.
        QString n = c.a;
        SCOPED_TRACE(c.a.toStdString());
        EXPECT_EQ(CriticaRazaoSocial(n, c.b), QString::fromLatin1(c.esperado));
    }
}

TEST(CriticaEstabelecimento, EnderecoAparadoNaVariavelDoChamador)
{
    // The rules share one signature, so a function pointer in the row lets a single table mix
    // them. QString() in aparado stands for an empty result, since Qt treats null and empty
    // strings as equal.
    struct Caso {
        QString (*regra)(QString &);
        QString valor;
        const char *esperado;
        QString aparado;
    };
    // Four equal characters in a row give 3100, so "AAAA" fails and "AAA" passes, but four spaces
    // are allowed. Blank input separates the mandatory fields (0120, 0093) from the optional ones
    // (0000). Minimum length differs as well: "CE" is too short for CriticaBairro, while a single
    // "A" is enough for CriticaComplemento.
    for (const Caso &c : {
             Caso{CriticaLogradouro, QStringLiteral("  "), "0120", QString()},
             {CriticaLogradouro, QStringLiteral(" RUA AAAA "), "3100", QStringLiteral("RUA AAAA")},
             {CriticaLogradouro, QStringLiteral("RUA AAA B"), "0000", QStringLiteral("RUA AAA B")},
             {CriticaLogradouro, QStringLiteral("RUA    B"), "0000", QStringLiteral("RUA    B")},
             {CriticaLogradouro, QStringLiteral("R'A"), "0020", QStringLiteral("R'A")},
             {CriticaLogradouro, QStringLiteral("RU"), "0010", QStringLiteral("RU")},
             {CriticaComplemento, QStringLiteral("   "), "0000", QString()},
             {CriticaComplemento, QStringLiteral(" A "), "0000", QStringLiteral("A")},
             {CriticaComplemento, QStringLiteral("BL\"A"), "0020", QStringLiteral("BL\"A")},
             {CriticaComplemento, QStringLiteral("1111"), "3100", QStringLiteral("1111")},
             {CriticaBairro, QString(), "0000", QString()},
             {CriticaBairro, QStringLiteral(" CE "), "0010", QStringLiteral("CE")},
             {CriticaBairro, QStringLiteral(" CENTRO "), "0000", QStringLiteral("CENTRO")},
             {CriticaNomeObrigatorio, QStringLiteral(" "), "0093", QString()},
             {CriticaNomeObrigatorio, QStringLiteral(" BRASILIA "), "0000", QStringLiteral("BRASILIA")},
             {CriticaNomeObrigatorio, QStringLiteral("S\u00C3O PAULO"), "0020", QStringLiteral("S\u00C3O PAULO")},
             {CriticaEmail, QStringLiteral("  "), "0000", QString()},
             {CriticaEmail, QStringLiteral(" a@b.br "), "0000", QStringLiteral("a@b.br")},
             {CriticaEmail, QStringLiteral("ab.br"), "3627", QStringLiteral("ab.br")},
             {CriticaEmail, QStringLiteral("a'@b.br"), "0020", QStringLiteral("a'@b.br")},
         }) {
        QString v = c.valor;
        SCOPED_TRACE(c.valor.toStdString());
        EXPECT_EQ(c.regra(v), QString::fromLatin1(c.esperado));
        // Checked for refused values too: " CE " returns 0010 and still leaves "CE" behind.
        EXPECT_EQ(v, c.aparado);
    }
}

TEST(CriticaEstabelecimento, NumeroEComplemento)
{
    // The field is six digits with leading zeros, so "123" is too short although it is a number.
    confere(CriticaNumeroEndereco, {Caso1{QStringLiteral("000123"), "0000"},
                                    {QStringLiteral("123"), "0030"},
                                    {QStringLiteral("00012A"), "0040"},
                                    {QStringLiteral("1234567"), "X"}});
    // A number of zeros counts as absent, and so does a complement of spaces. One of the two is
    // enough: 000000 passes with "LOTE 2".
    confere(CriticaNumeroOuComplemento, {Caso2{QStringLiteral("000010"), QString(), "0000"},
                                         {QStringLiteral("000000"), QString(), "0120"},
                                         {QString(), QStringLiteral("  "), "0120"},
                                         {QStringLiteral("000000"), QStringLiteral("LOTE 2"), "0000"}});
}

TEST(CriticaEstabelecimento, ContatoDddETelefone)
{
    confere(CriticaDDD, {Caso1{QString(), "0000"}, {QStringLiteral("61"), "0000"}, {QStringLiteral("6A"), "0400"}});
    confere(CriticaTelefone,
            {Caso1{QString(), "0000"}, {QStringLiteral("33334444"), "0000"}, {QStringLiteral("3333-4444"), "0401"}});
    // Zeros count as not filled in. Both parts missing gives 3102, and exactly one missing gives
    // 3101, whichever it is.
    confere(CriticaDDDTelefone, {Caso2{QStringLiteral("00"), QString(), "3102"},
                                 {QString(), QStringLiteral("00000000"), "3102"},
                                 {QStringLiteral("61"), QString(), "3101"},
                                 {QStringLiteral("00"), QStringLiteral("33334444"), "3101"},
                                 {QStringLiteral("61"), QStringLiteral("33334444"), "0000"}});
    // Outer spaces are accepted in this free text, but a control character such as a tab is not.
    confere(
        CriticaUsoEmpresa,
        {Caso1{QString(), "0000"}, {QStringLiteral("  uso livre  "), "0000"}, {QStringLiteral("tab\there"), "0020"}});
}

TEST(CriticaEstabelecimento, InscricaoDoResponsavelPeloTamanhoDigitado)
{
    struct Caso {
        QString inscricao;
        // How many digits the user typed before padding; it decides how the padded number is read.
        int digitados;
        const char *esperado;
    };
    const QString cpf14 = QStringLiteral("000") + Cpf;
    // The same fourteen characters, 00012345678909, give 0054 when fourteen digits were typed and
    // 0056 when eleven were. With eleven, the three leading characters must be zeros:
    // 10012345678909 ends in the same valid digits and is refused. Codes differ from
    // CriticaInscricao: a number valid both ways gives 0049 here, and an invalid one 0054.
    for (const Caso &c : {
             Caso{QString(), 14, "0055"},
             {QStringLiteral("0001234567890A"), 14, "0040"},
             {QStringLiteral("00000000000000"), 14, "0055"},
             {CnpjECei, 14, "0049"},
             {Cnpj, 14, "0051"},
             {Cei, 12, "0052"},
             {QStringLiteral("11222333000182"), 14, "0054"},
             {cpf14, 14, "0054"}, // the same digits are no CNPJ nor CEI
             {cpf14, 11, "0056"},
             {QStringLiteral("00000000000000"), 11, "0055"},
             {QStringLiteral("00012345678900"), 11, "0054"},
             {QStringLiteral("10012345678909"), 11, "0054"},
             {QStringLiteral("123"), 11, "0054"}, // shorter than padded: no read past its end
         }) {
        SCOPED_TRACE(c.inscricao.toStdString() + " " + std::to_string(c.digitados));
        EXPECT_EQ(CriticaInscricaoResponsavel(c.inscricao, c.digitados), QString::fromLatin1(c.esperado));
    }
    // Type 4 is accepted here along with 1 and 3.
    confere(CriticaTipoInscricaoResponsavel, {Caso1{QString(), "0128"},
                                              {QStringLiteral("A"), "0040"},
                                              {QStringLiteral("2"), "0129"},
                                              {QStringLiteral("1"), "0000"},
                                              {QStringLiteral("3"), "0000"},
                                              {QStringLiteral("4"), "0000"}});
}

TEST(CriticaEstabelecimento, DatasDeGeracaoEDeRetificacao)
{
    // Dates are day, month, year in eight digits. "15/03/04" has the right length and so fails on
    // its characters, not its size. Zeros fall under the code for dates before 2004, later years
    // have their own code, and 31 February is told apart as an impossible day.
    confere(CriticaData2004A, {Caso1{QString(), "0030"},
                               {QStringLiteral("1503200"), "0030"},
                               {QStringLiteral("15/03/04"), "0040"},
                               {QStringLiteral("00000000"), "0420"},
                               {QStringLiteral("31122003"), "0420"},
                               {QStringLiteral("01012004"), "0000"},
                               {QStringLiteral("31122004"), "0000"},
                               {QStringLiteral("01012005"), "0423"},
                               {QStringLiteral("31022004"), "0421"}});
    struct Caso {
        bool retificacao;
        QString data;
        const char *esperado;
    };
    // Without the flag the date must be zeros, and a good 2004 date is refused with 0411. With the
    // flag a real 2004 date is required. The length test applies either way, as "123" shows with
    // the flag off.
    for (const Caso &c : {
             Caso{false, QStringLiteral("00000000"), "0000"},
             {false, QStringLiteral("15032004"), "0411"},
             {false, QStringLiteral("123"), "0030"},
             {true, QStringLiteral("00000000"), "0410"},
             {true, QStringLiteral("15032004"), "0000"},
             {true, QStringLiteral("31122003"), "0410"},
             {true, QStringLiteral("15032005"), "0413"},
             {true, QStringLiteral("31022004"), "0412"},
         }) {
        SCOPED_TRACE(c.data.toStdString() + (c.retificacao ? " on" : " off"));
        EXPECT_EQ(CriticaData2004B(c.retificacao, c.data), QString::fromLatin1(c.esperado));
    }
}
