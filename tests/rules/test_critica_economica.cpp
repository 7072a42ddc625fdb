/*
 * Runs the economic-field rules on text inputs and compares the code each returns, with "0000"
 * meaning that the rule has nothing to report. One-argument and two-argument rules go through the
 * two confere overloads, while rules with more arguments loop over a local table of cases. The
 * first two tests put an ApoioMemoria in use through ConsultaApoio::Uso before calling a rule,
 * because the CNAE and legal-nature results depend on table rows. The remaining tests set up no
 * tables and depend on their arguments alone.
 */
#include "rules/ConsultaApoio.h"
#include "rules/ugCriticaEconomica.h"
#include "tests/support/PastaDadosTeste.h"

#include <gtest/gtest.h>

namespace {

// Aggregate filled from an inner brace pair such as {"7040", "0030"}, so the field order is part
// of how the tables are written.
struct Caso1 {
    QString valor;
    const char *esperado;
};

// Both inputs are QString, so swapping a and b in a table still compiles. Keep them in the
// parameter order of the rule under test.
struct Caso2 {
    QString a;
    QString b;
    const char *esperado;
};

// The signature of the rule passed in selects the overload. EXPECT_EQ does not stop the loop, so
// one run reports all failing cases, and the trace names the input that caused each.
void confere(QString (*regra)(const QString &), std::initializer_list<Caso1> casos)
{
    for (const Caso1 &c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        EXPECT_EQ(regra(c.valor), QString::fromLatin1(c.esperado));
    }
}

void confere(QString (*regra)(const QString &, const QString &), std::initializer_list<Caso2> casos)
{
    // The bar keeps the two inputs apart in the trace and makes an empty one visible: an empty a
    // with b "0" prints as "|0".
    for (const Caso2 &c : casos) {
        SCOPED_TRACE((c.a + QLatin1Char('|') + c.b).toStdString());
        EXPECT_EQ(regra(c.a, c.b), QString::fromLatin1(c.esperado));
    }
}

} // namespace

TEST(CriticaEconomica, CnaeENaturezaJuridicaNasTabelas)
{
    ApoioMemoria apoio;
    apoio.insere(QStringLiteral("TB8CNAE"), {{QStringLiteral("CoCnae"), QStringLiteral("70408")}});
    apoio.insere(QStringLiteral("TB8NATJU"), {{QStringLiteral("CoNaturezaJuridica"), QStringLiteral("1031")}});
    // Declared after apoio, so it is destroyed first and never outlives the tables it was built
    // on.
    ConsultaApoio::Uso uso(apoio);

    // Five digits are expected: four give 0030, a letter gives 0040 and six digits give "X". Empty
    // and all zeros share 0360, while 70409 is well formed but absent from the table, hence 0361.
    // The last case is seven characters long with its blanks yet passes, so blanks are dropped
    // before the length is judged.
    confere(CriticaCNAE, {{QString(), "0360"},
                          {QStringLiteral("7040"), "0030"},
                          {QStringLiteral("7040A"), "0040"},
                          {QStringLiteral("704080"), "X"},
                          {QStringLiteral("00000"), "0360"},
                          {QStringLiteral("70409"), "0361"},
                          {QStringLiteral(" 70408 "), "0000"}});
    // 2062 fails with 0371 only because 1031 is the sole row inserted above; the next test accepts
    // the same code from fuller tables.
    confere(CriticaNaturezaJuridica, {{QString(), "0370"},
                                      {QStringLiteral("103"), "0030"},
                                      {QStringLiteral("0000"), "0370"},
                                      {QStringLiteral("2062"), "0371"},
                                      {QStringLiteral("1031"), "0000"}});
}

// Over the tables the program ships: 207-6 was in use in 2003 beside 207-0, whatever its digit.
TEST(CriticaEconomica, NaturezasDoAnoBaseNasTabelasDoPrograma)
{
    // The folder is opened before carrega runs, and being declared first it also outlives apoio
    // and uso.
    PastaDadosTeste pasta;
    pasta.abre();
    ApoioMemoria apoio;
    apoio.carrega();
    ConsultaApoio::Uso uso(apoio);
    confere(CriticaNaturezaJuridica, {{QStringLiteral("2076"), "0000"},
                                      {QStringLiteral("2070"), "0000"},
                                      {QStringLiteral("2062"), "0000"},
                                      {QStringLiteral("2071"), "0371"}});
}

TEST(CriticaEconomica, NomeContraNaturezaJuridicaECnae)
{
    // The legal nature comes first, then the name. "PREF." and "pref" count as a city hall only
    // when they are the whole name, which is why "PREF. MUNICIPAL DE X" and "PREFEITO" pass with
    // 2062. Case is ignored.
    confere(CriticaNatJuPrefeitura, {
                                        {QStringLiteral("1031"), QStringLiteral("Prefeitura Municipal de X"), "0000"},
                                        {QStringLiteral("2062"), QStringLiteral("Prefeitura Municipal de X"), "0372"},
                                        {QStringLiteral("2062"), QStringLiteral("PREF. MUNICIPAL DE X"), "0000"},
                                        {QStringLiteral("2062"), QStringLiteral("PREF."), "0372"},
                                        {QStringLiteral("2062"), QStringLiteral("pref"), "0372"},
                                        {QStringLiteral("2062"), QStringLiteral("PREFEITO"), "0000"},
                                    });
    // Two checks share this rule: a building or condominium name outside 70408 gives 0362, and a
    // city hall name with 70408 gives 0363. The cut-off "CONDOMINI" is not recognised, so it
    // passes.
    confere(CriticaCNAECondominio, {
                                       {QStringLiteral("70408"), QStringLiteral("Edificio Central"), "0000"},
                                       {QStringLiteral("55115"), QStringLiteral("Edificio Central"), "0362"},
                                       {QStringLiteral("55115"), QStringLiteral("CONDOMINIO SOL"), "0362"},
                                       {QStringLiteral("55115"), QStringLiteral("CONDOMINI"), "0000"},
                                       {QStringLiteral("75116"), QStringLiteral("Prefeitura de Y"), "0000"},
                                       {QStringLiteral("70408"), QStringLiteral("Prefeitura de Y"), "0363"},
                                       {QStringLiteral("70408"), QStringLiteral("PREF"), "0363"},
                                   });
}

TEST(CriticaEconomica, MesPorteESimples)
{
    // "00" passes here, since whether it is allowed depends on a second field and is left to
    // CriticaMesDataBaseObrigatorio.
    confere(CriticaMesDataBase, {{QString(), "0030"},
                                 {QStringLiteral("1"), "0030"},
                                 {QStringLiteral("1A"), "0040"},
                                 {QStringLiteral("00"), "0000"},
                                 {QStringLiteral("12"), "0000"},
                                 {QStringLiteral("13"), "0071"}});
    // Only "00" together with "0" is refused. An empty month returns 0000 because
    // CriticaMesDataBase already answers it with 0030.
    confere(CriticaMesDataBaseObrigatorio, {{QStringLiteral("00"), QStringLiteral("0"), "0070"},
                                            {QStringLiteral("00"), QStringLiteral("1"), "0000"},
                                            {QString(), QStringLiteral("0"), "0000"},
                                            {QStringLiteral("05"), QStringLiteral("0"), "0000"}});
    // Unlike the CNAE, this value is compared untrimmed, so " 1" is refused just like an unknown
    // or empty one.
    confere(CriticaPorte, {{QStringLiteral("1"), "0000"},
                           {QStringLiteral("3"), "0000"},
                           {QStringLiteral("4"), "3124"},
                           {QString(), "3124"},
                           {QStringLiteral(" 1"), "3124"}});
    confere(CriticaOptanteSimples, {{QStringLiteral("1"), "0000"}, {QStringLiteral("2"), "0000"}, {QString(), "3604"}});
    // With size "3" the option must be "2". An empty option therefore fails here with 3125 as well
    // as in CriticaOptanteSimples with 3604.
    confere(CriticaOptanteSimplesPorte, {{QStringLiteral("1"), QStringLiteral("3"), "3125"},
                                         {QString(), QStringLiteral("3"), "3125"},
                                         {QStringLiteral("2"), QStringLiteral("3"), "0000"},
                                         {QStringLiteral("1"), QStringLiteral("2"), "0000"}});
}

TEST(CriticaEconomica, DataDeEncerramentoComEstritaLigadaEDesligada)
{
    struct Caso {
        const char *indicador;
        QString data;
        bool estrita;
        const char *esperado;
    };
    // The first element must spell out Caso, because the range-for deduces the list type from it
    // and bare braces have no type. With reference year 2003 the accepted years are 2003 and 2004,
    // so 01012005 gives 3516. When not closing, strict mode changes only the empty date, from 0000
    // to 3514.
    for (const Caso &c : {
             Caso{"1", QStringLiteral("31122004"), false, "0000"},
             {"1", QStringLiteral("01012003"), false, "0000"},
             {"1", QStringLiteral("01012005"), false, "3516"},
             {"1", QStringLiteral("31122002"), true, "3516"},
             {"1", QStringLiteral("31022003"), false, "3514"},
             {"1", QString(), false, "3513"},
             {"1", QStringLiteral("00000000"), true, "3513"},
             {"1", QStringLiteral("3112200"), false, "0030"},
             {"1", QStringLiteral("3112200A"), false, "0040"},
             // not closing, lenient
             {"0", QString(), false, "0000"},
             {"0", QStringLiteral("00000000"), false, "0000"},
             {"0", QStringLiteral("3112"), false, "0000"},
             {"0", QStringLiteral("31122003"), false, "3515"},
             {"0", QStringLiteral(" 3112"), false, "3515"}, // the date is judged untrimmed
             // not closing, strict
             {"0", QString(), true, "3514"},
             {"0", QStringLiteral("00000000"), true, "0000"},
             {"0", QStringLiteral("3112"), true, "0000"},
             {"0", QStringLiteral("31122003"), true, "3515"},
         }) {
        // The strict suffix is needed because some inputs, such as "0" with "00000000", occur in
        // both modes.
        SCOPED_TRACE(std::string(c.indicador) + "|" + c.data.toStdString() + (c.estrita ? " strict" : ""));
        EXPECT_EQ(CriticaDataEncerramento(QLatin1String(c.indicador), c.data, QStringLiteral("2003"), c.estrita),
                  QString::fromLatin1(c.esperado));
    }
    // The reference year moves the window; one that is no number leaves nothing to compare.
    EXPECT_EQ(CriticaDataEncerramento(QStringLiteral("1"), QStringLiteral("01012005"), QStringLiteral("2004"), false),
              QStringLiteral("0000"));
    EXPECT_EQ(CriticaDataEncerramento(QStringLiteral("1"), QStringLiteral("01012005"), QString(), false),
              QStringLiteral("0000"));
}

TEST(CriticaEconomica, ParticipacaoEQuantidadesDoPat)
{
    confere(CriticaParticipaPAT, {{QString(), "3608"},
                                  {QStringLiteral("3"), "3602"},
                                  {QStringLiteral("1"), "0000"},
                                  {QStringLiteral("2"), "0000"}});
    // An empty count is accepted, but a filled one needs exactly six digits, zero-padded: "10"
    // gives 0030 and "000010" passes.
    confere(CriticaQtdVinculosPAT, {{QString(), "0000"},
                                    {QStringLiteral("000010"), "0000"},
                                    {QStringLiteral("10"), "0030"},
                                    {QStringLiteral("00001A"), "0040"},
                                    {QStringLiteral("1000000"), "X"}});
    struct Caso {
        const char *participa;
        QString menor5;
        QString maior5;
        const char *esperado;
    };
    // Only "2" forbids a count above zero; an empty indicator with 000005 passes. The two-digit
    // "12" still triggers 3525, so this rule reads the number without enforcing the six-digit
    // width.
    for (const Caso &c : {
             Caso{"2", QStringLiteral("000000"), QStringLiteral("000000"), "0000"},
             {"2", QString(), QString(), "0000"},
             {"2", QStringLiteral("000001"), QString(), "3525"},
             {"2", QString(), QStringLiteral("12"), "3525"},
             {"1", QStringLiteral("000005"), QStringLiteral("000007"), "0000"},
             {"", QStringLiteral("000005"), QString(), "0000"},
             {"2", QStringLiteral("00000A"), QString(), "0000"}, // the count's own rule reports it
         }) {
        SCOPED_TRACE(std::string(c.participa) + "|" + c.menor5.toStdString() + "|" + c.maior5.toStdString());
        EXPECT_EQ(CriticaVinculosPAT(QLatin1String(c.participa), c.menor5, c.maior5), QString::fromLatin1(c.esperado));
    }
}

TEST(CriticaEconomica, PercentuaisDoPat)
{
    // Width and digits are judged before the range, so "1000" gives "X" rather than 3521. The
    // "5O0" case holds a letter O.
    confere(CriticaPercentualPAT, {{QString(), "0000"},
                                   {QStringLiteral("100"), "0000"},
                                   {QStringLiteral("101"), "3521"},
                                   {QStringLiteral("50"), "0030"},
                                   {QStringLiteral("5O0"), "0040"},
                                   {QStringLiteral("1000"), "X"}});
    struct Caso {
        const char *participa;
        QStringList valores;
        const char *esperado;
    };
    const QString vazio;
    // For "1" the six values are added and may reach 100: 050 + 050 passes, 060 + 050 = 110 gives
    // 3601. Five times 20 plus 1 makes 101, proving that the sixth value counts and that unpadded
    // numbers are summed. Here an empty indicator behaves like "2", unlike in CriticaVinculosPAT,
    // so 001 gives 3526. "0A0" adds nothing, as CriticaPercentualPAT reports non-digits.
    for (const Caso &c : {
             Caso{"1", {QStringLiteral("050"), QStringLiteral("050"), vazio, vazio, vazio, vazio}, "0000"},
             {"1", {QStringLiteral("060"), QStringLiteral("050"), vazio, vazio, vazio, vazio}, "3601"},
             {"1", {vazio, vazio, vazio, vazio, vazio, QStringLiteral("101")}, "3601"},
             {"1",
              {QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("20"),
               QStringLiteral("20"), QStringLiteral("1")},
              "3601"},
             {"2", {QStringLiteral("010"), vazio, vazio, vazio, vazio, vazio}, "3526"},
             {"2", {vazio, vazio, vazio, vazio, vazio, vazio}, "0000"},
             {"2", {QStringLiteral("000"), QStringLiteral("000"), vazio, vazio, vazio, vazio}, "0000"},
             {"", {vazio, vazio, QStringLiteral("001"), vazio, vazio, vazio}, "3526"},
             {"2", {QStringLiteral("0A0"), vazio, vazio, vazio, vazio, vazio}, "0000"},
         }) {
        SCOPED_TRACE(std::string(c.participa) + "|" + c.valores.join(QLatin1Char('|')).toStdString());
        // Each case must list six values, with vazio for the blanks, since v[0] to v[5] are read
        // without a size check.
        const QStringList &v = c.valores;
        EXPECT_EQ(CriticaPercentuaisPAT(QLatin1String(c.participa), v[0], v[1], v[2], v[3], v[4], v[5]),
                  QString::fromLatin1(c.esperado));
    }
}
