// The employee form's checks and storage without its widgets: money forms, the
// termination causes, the warnings limited per run, the leaves, the monthly pay,
// the 13th salary and the confirmation's conversions.

#include "common/ugFuncoes.h"
#include "db/udmBrivon.h"
#include "entry/DadosEmpreg.h"
#include "entry/DadosEmpregAfastamento.h"
#include "entry/DadosEmpregRemuneracao.h"
#include "entry/DadosEmpregVinculo.h"
#include "entry/GravacaoVinculo.h"
#include "tests/support/PastaDadosTeste.h"

#include <gtest/gtest.h>

namespace {

// Shares one open data folder and one TdmBrivon among its tests; the plain TEST cases here run
// without asking for either. The module is made after the folder is open and deleted before it.
class DadosEmpregTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = new PastaDadosTeste;
        pasta->abre();
        apoio = new TdmBrivon;
    }
    static void TearDownTestSuite()
    {
        delete apoio;
        apoio = nullptr;
        delete pasta;
        pasta = nullptr;
    }
    static PastaDadosTeste *pasta;
    static TdmBrivon *apoio;
};
PastaDadosTeste *DadosEmpregTeste::pasta = nullptr;
TdmBrivon *DadosEmpregTeste::apoio = nullptr;

QStringList meses(std::initializer_list<std::pair<int, const char *>> pagos)
{
    // Twelve amounts as stored: nine digits, in cents, zero where no pay is named. The month
    // counts from 1, so {6, "000100000"} puts 1.000,00 at index 5, and mes has to lie between 1
    // and 12.
    QStringList m(12, QStringLiteral("000000000"));
    for (const auto &[mes, valor] : pagos)
        m[mes - 1] = QString::fromLatin1(valor);
    return m;
}

TEST(ValoresEmpreg, TypedTextIsReadShownAndStored)
{
    // The codigo "0000" means accepted. For other codes the last two texts are not compared, so
    // they are left empty.
    struct Caso {
        const char *digitado;
        const char *codigo;
        const char *exibido;
        const char *armazenado;
    };
    // A missing decimal is filled up, so 1234,5 is stored as 000123450. The stored form has room
    // for nine digits: 9999999,99 fills it, and ten typed digits get 0315, while text that is no
    // number gets 0040.
    const Caso casos[] = {
        {"1234,5", "0000", "1.234,50", "000123450"},
        {"1.234,56", "0000", "1.234,56", "000123456"},
        // Digits without a comma are whole units once the edit shows them.
        {"1500", "0000", "1.500,00", "000150000"},
        {"", "0000", "0,00", "000000000"},
        {"   ", "0000", "0,00", "000000000"},
        {"abc", "0040", "", ""},
        {"1234567890", "0315", "", ""},
        {"9999999,99", "0000", "9.999.999,99", "999999999"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        const ValorChecado leitura = ChecaValor(QString::fromUtf8(c.digitado));
        EXPECT_EQ(leitura.codigo, QLatin1String(c.codigo));
        if (leitura.codigo != QLatin1String("0000"))
            continue;
        EXPECT_EQ(AllTrim(FormataValor(leitura.exibido)), QLatin1String(c.exibido));
        EXPECT_EQ(leitura.centavos, QLatin1String(c.armazenado));
        // Goes back from the stored cents to the shown text, so both forms must agree on the same
        // amount. AllTrim leaves padding out of the comparison.
        EXPECT_EQ(AllTrim(FormataValorExibicao(leitura.centavos)), QLatin1String(c.exibido));
    }
    // The raw conversion reads digits without a comma as cents, as the stored form does.
    EXPECT_EQ(ValorParaCentavos(QStringLiteral("1500")), QLatin1String("000001500"));
    // The nine-digit limit belongs to ChecaValor: this conversion returns all ten digits and just
    // drops the dots and the comma.
    EXPECT_EQ(ValorParaCentavos(QStringLiteral("12.345.678,90")), QLatin1String("1234567890"));
    EXPECT_EQ(PreparaValorEdicao(QStringLiteral("    1.234,56")), QLatin1String("1234,56"));
    EXPECT_EQ(AllTrim(FormataValorExibicao(QString())), QLatin1String("0,00"));
    EXPECT_EQ(AllTrim(FormataValorExibicao(QStringLiteral("15000"))), QLatin1String("150,00"));
}

TEST(ValoresEmpreg, MoneyCheckShowsTheAmountOrTheTextWithoutDots)
{
    const ChecagemDinheiro aceito = ChecaDinheiro(QStringLiteral("1234,5"), nullptr);
    EXPECT_TRUE(aceito.aceito());
    EXPECT_EQ(AllTrim(aceito.texto), QLatin1String("1.234,50"));
    const ChecagemDinheiro recusado = ChecaDinheiro(QStringLiteral("1.234,5"),
                                                    [](const QString &) { return QStringLiteral("0335"); });
    EXPECT_EQ(recusado.codigo, QLatin1String("0335"));
    // A refused amount comes back ready for retyping, decimals filled up and dots gone: 1.234,5
    // becomes 1234,50. Text that is no number stays as typed.
    EXPECT_EQ(recusado.texto, QLatin1String("1234,50"));
    const ChecagemDinheiro invalido = ChecaDinheiro(QStringLiteral("12a"), nullptr);
    EXPECT_EQ(invalido.codigo, QLatin1String("0040"));
    EXPECT_EQ(invalido.texto, QLatin1String("12a"));
}

TEST(VinculoEmpreg, TerminationCauseDecidesDateAndNoticePay)
{
    // Codes 71, 78 and 80 count as no termination, like an empty cause or 00, although other
    // two-digit codes do end the link. The blank in " 11" is ignored, giving the same effect as
    // 11.
    const std::pair<const char *, EfeitoCausa> casos[] = {
        {"", EfeitoCausa::SemDesligamento},   {"00", EfeitoCausa::SemDesligamento},
        {"71", EfeitoCausa::SemDesligamento}, {"78", EfeitoCausa::SemDesligamento},
        {"80", EfeitoCausa::SemDesligamento}, {"11", EfeitoCausa::AvisoPrevio},
        {"21", EfeitoCausa::AvisoPrevio},     {" 11", EfeitoCausa::AvisoPrevio},
        {"31", EfeitoCausa::ComData},         {"60", EfeitoCausa::ComData},
    };
    for (const auto &[causa, efeito] : casos)
        EXPECT_EQ(EfeitoCausaDesligamento(QLatin1String(causa)), efeito) << causa;
}

TEST(VinculoEmpreg, WarningsShowThreeTimesARun)
{
    int cnae = 1;
    int natureza = 1;
    QList<QStringList> vistos;
    // Both counters go in by reference and carry over between calls. Starting at 1, they let the
    // pair of codes through on calls one to three, and the fourth returns an empty list.
    for (int i = 0; i < 4; ++i)
        vistos << AvisosVinculo(QStringLiteral("10"), QStringLiteral("75116"), QStringLiteral("1031"), cnae, natureza);
    const QStringList ambos{QStringLiteral("3507"), QStringLiteral("3519")};
    EXPECT_EQ(vistos, (QList<QStringList>{ambos, ambos, ambos, {}}));
    // A statutory link warns of nothing and spends nothing.
    int outro = 1;
    int outra = 1;
    EXPECT_TRUE(
        AvisosVinculo(QStringLiteral("30"), QStringLiteral("75116"), QStringLiteral("1031"), outro, outra).isEmpty());
    EXPECT_EQ(outro, 1);
}

TEST_F(DadosEmpregTeste, LinkTypeRemembersThePermitAge)
{
    // Born in 1990: 13 in 2003, a permit is needed but nothing is refused.
    const ChecagemVinculo menor = ChecaVinculo(QStringLiteral("10"), QStringLiteral("12345678900"), QStringLiteral("1"),
                                               QStringLiteral("01011990"));
    EXPECT_EQ(menor.codigo, QLatin1String("0000"));
    EXPECT_EQ(menor.codigoIdade, QLatin1String("3510"));
    // The link type is accepted or refused by codigo, while codigoIdade carries the age finding on
    // to DecideAlvara. With 3510 the flag decides: false leads to the question and true leaves
    // things as they are.
    EXPECT_EQ(DecideAlvara(menor.codigoIdade, false), AcaoAlvara::Pergunta);
    EXPECT_EQ(DecideAlvara(menor.codigoIdade, true), AcaoAlvara::Mantem);
    // An apprentice of 16 needs no permit.
    const ChecagemVinculo aprendiz = ChecaVinculo(QStringLiteral("55"), QStringLiteral("12345678900"),
                                                  QStringLiteral("1"), QStringLiteral("01011987"));
    EXPECT_EQ(aprendiz.codigo, QLatin1String("0000"));
    // Once the age no longer calls for a permit, a flag still set is switched off; the birth year
    // 1987 gives 16 in 2003.
    EXPECT_EQ(DecideAlvara(aprendiz.codigoIdade, true), AcaoAlvara::Desliga);
    EXPECT_NE(ChecaVinculo(QStringLiteral("99"), QStringLiteral("12345678900"), QStringLiteral("1"),
                           QStringLiteral("01011970"))
                  .codigo,
              QLatin1String("0000"));
}

TEST(AfastamentoEmpreg, LeaveWithoutPayInItsMonths)
{
    // Both inicio and fim are day and month without a year, so 0503 is 5 March. falta is true when
    // no month tested for the leave has pay.
    struct Caso {
        const char *nome;
        QStringList meses;
        const char *causa;
        const char *inicio;
        const char *fim;
        bool falta;
    };
    // Pay in one month of the leave is enough to clear it, as April does between March and May.
    // When the end month comes before the start month, only the start month is tested: for 0505 to
    // 0104, pay in May clears it and pay in April does not. Dates that cannot be tested give
    // false.
    const Caso casos[] = {
        {"no pay March to May", meses({{1, "000100000"}, {6, "000100000"}}), "10", "0503", "2005", true},
        {"pay in April", meses({{4, "000100000"}}), "10", "0503", "2005", false},
        {"cause 40 keeps pay", meses({}), "40", "0503", "2005", false},
        {"no cause", meses({}), "", "0503", "2005", false},
        {"start month always tested", meses({{5, "000100000"}}), "10", "0505", "0104", false},
        {"start month without pay, end earlier", meses({{4, "000100000"}}), "10", "0505", "0104", true},
        {"start month 13 is skipped", meses({}), "10", "0113", "2005", false},
        {"empty end is skipped", meses({}), "10", "0503", "", false},
        {"month 00 is skipped", meses({}), "10", "0100", "2005", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(
            FaltaRemuneracaoAfastamento(c.meses, QLatin1String(c.causa), QLatin1String(c.inicio), QLatin1String(c.fim)),
            c.falta)
            << c.nome;
}

TEST(AfastamentoEmpreg, DaysTotal)
{
    struct Caso {
        const char *digitado;
        const char *codigo;
        const char *dias;
        bool acima;
    };
    // The total is padded to three digits even when refused, as 4a shows. 366 is still accepted
    // with 0000 and acimaDoAno reports it separately; 365 does not set it.
    const Caso casos[] = {
        {"45", "0000", "045", false}, {"365", "0000", "365", false}, {"366", "0000", "366", true},
        {"", "0000", "000", false},   {"4a", "0040", "04a", false},
    };
    for (const Caso &c : casos) {
        const ChecagemDiasAfastamento d = ChecaDiasAfastamento(QLatin1String(c.digitado));
        EXPECT_EQ(d.codigo, QLatin1String(c.codigo)) << c.digitado;
        EXPECT_EQ(d.dias, QLatin1String(c.dias)) << c.digitado;
        EXPECT_EQ(d.acimaDoAno, c.acima) << c.digitado;
    }
}

TEST_F(DadosEmpregTeste, LeaveEndChecks)
{
    // Fixes the cause, the birth date and the years, so only the two dates decide the outcomes
    // below.
    auto fim = [](const char *inicio, const char *final) {
        return ChecaFimAfastamento(QLatin1String(inicio), QLatin1String(final), QStringLiteral("10"),
                                   QStringLiteral("01011990"), QString(), 2003, 2003);
    };
    EXPECT_EQ(fim("", "2005").resultado, ChecagemFimAfastamento::SemInicio);
    EXPECT_EQ(fim("0503", "").resultado, ChecagemFimAfastamento::FaltaFinal);
    EXPECT_EQ(fim("0503", "2005").resultado, ChecagemFimAfastamento::Aceito);
    const ChecagemFimAfastamento antes = fim("2005", "0503");
    EXPECT_EQ(antes.resultado, ChecagemFimAfastamento::Recusado);
    EXPECT_NE(antes.codigo, QLatin1String("0000"));
}

DadosPagamento pagamento()
{
    // A worker admitted in 1990 and born in 1970, so neither admission nor age gets in the way of
    // the month checks. The admission date sits in two fields, which a test has to change
    // together.
    DadosPagamento d;
    d.CoTipoSalarioContratual = QStringLiteral("1");
    d.DaAdmissaoEmpregado = d.sDaAdmissao = QStringLiteral("01031990");
    d.CoVinculo = QStringLiteral("10");
    d.DaNascimentoEmpregado = QStringLiteral("01011970");
    return d;
}

TEST_F(DadosEmpregTeste, MonthlyValueChecks)
{
    struct Caso {
        const char *nome;
        const char *texto;
        const char *mes;
        const char *anterior;
        bool aceito;
        QStringList mensagens;
    };
    // The verdict and the messages are independent: 0314 and 0312 come with an accepted amount,
    // 0040 and 0315 with a refused one. The month before may be in stored or shown form, and must
    // be a number even when the amount itself is fine. 10000,00 against 1.000,00 is exactly ten
    // times, which is enough for 0314.
    const Caso casos[] = {
        {"plain pay", "1234,5", "01", "000000000", true, {}},
        {"not a number", "abc", "01", "000000000", false, {QStringLiteral("0040")}},
        {"previous month not a number", "1000,00", "02", "x", false, {QStringLiteral("0040")}},
        {"ten digits", "1234567890", "01", "000000000", false, {QStringLiteral("0315")}},
        {"ten times the month before", "10000,00", "02", "1.000,00", true, {QStringLiteral("0314")}},
        {"below the minimum wage", "100,00", "05", "000000000", true, {QStringLiteral("0312")}},
        {"zero", "000000000", "03", "000000000", true, {}},
    };
    for (const Caso &c : casos) {
        const ChecagemMes m = ValidaValorMensal(QLatin1String(c.texto), QLatin1String(c.mes), QLatin1String(c.anterior),
                                                pagamento());
        EXPECT_EQ(m.aceito, c.aceito) << c.nome;
        EXPECT_EQ(m.mensagens, c.mensagens) << c.nome;
    }
    // Admitted in March of the reference year: pay in February is refused.
    DadosPagamento admitido = pagamento();
    admitido.DaAdmissaoEmpregado = admitido.sDaAdmissao = QStringLiteral("10032003");
    const ChecagemMes antes = ValidaValorMensal(QStringLiteral("1000,00"), QStringLiteral("02"),
                                                QStringLiteral("000000000"), admitido);
    EXPECT_FALSE(antes.aceito);
    EXPECT_EQ(antes.mensagens, QStringList{QStringLiteral("0310")});
    // At the confirmation the same rule sends the user to the admission date.
    const RecusaCampo confirmacao = ValidaRemuneracoesMeses(meses({{2, "000100000"}}), QStringLiteral("000000000"),
                                                            QStringLiteral("000000000"), {}, {}, admitido);
    EXPECT_EQ(confirmacao.codigo, QLatin1String("0310"));
    EXPECT_EQ(confirmacao.controle, QLatin1String("deAdmissao"));
}

TEST_F(DadosEmpregTeste, ThirteenthSalaryMonthsAndValues)
{
    DadosPagamento d = pagamento();
    // Day and month, 15 June: month 05 lies before it and 08 after. The last argument is true for
    // the check on leaving the field and false at the confirmation.
    d.DaDesligamentoEmpregado = QStringLiteral("1506");
    EXPECT_FALSE(ValidaMesAdiantamento(QStringLiteral("05"), d, true).recusado());
    // After the termination month: refused on leaving the month, not at the confirmation.
    const RecusaCampo depois = ValidaMesAdiantamento(QStringLiteral("08"), d, true);
    EXPECT_TRUE(depois.recusado());
    EXPECT_TRUE(depois.semFoco);
    EXPECT_FALSE(ValidaMesAdiantamento(QStringLiteral("08"), d, false).recusado());
    // The confirmation leaves out the termination rule but still checks that the month exists.
    EXPECT_TRUE(ValidaMesAdiantamento(QStringLiteral("13"), d, false).recusado());
    // A final month before the advance month sends the user to the advance month.
    const RecusaCampo antesDoAdiantamento = ValidaMesParcelaFinal(QStringLiteral("03"), QStringLiteral("05"), d, false);
    EXPECT_TRUE(antesDoAdiantamento.recusado());
    EXPECT_EQ(antesDoAdiantamento.controle, QLatin1String("deMesAdiantamento"));

    const ChecagemDecimoTerceiro valor = ValidaValorAdiantamento(QStringLiteral("500"), QStringLiteral("05"));
    EXPECT_TRUE(valor.dinheiro.aceito());
    EXPECT_EQ(valor.dinheiro.armazenado, QLatin1String("000050000"));
    EXPECT_EQ(ValidaValorParcelaFinal(QStringLiteral("x"), QStringLiteral("12")).dinheiro.codigo,
              QLatin1String("0040"));
}

TEST(RemuneracaoEmpreg, ThirteenthAgainstTheAverage)
{
    // Twelve months of 1.000,00 average 1.000,00, and the two instalments together may reach one
    // and a half times that: 750,00 plus 750,00 is exactly 1.500,00 and passes, one cent more
    // fails.
    const QStringList doze(12, QStringLiteral("000100000"));
    EXPECT_FALSE(VerificaMediaDecimoTerceiro(meses({{1, "000100000"}}), QStringLiteral("000100000"),
                                             QStringLiteral("000060000")));
    EXPECT_TRUE(VerificaMediaDecimoTerceiro(doze, QStringLiteral("000075000"), QStringLiteral("000075000")));
    EXPECT_FALSE(VerificaMediaDecimoTerceiro(doze, QStringLiteral("000075000"), QStringLiteral("000075001")));
    // With no paid month there is no average to compare against, so the largest amounts pass.
    EXPECT_TRUE(VerificaMediaDecimoTerceiro(meses({}), QStringLiteral("999999999"), QStringLiteral("999999999")));
    // The largest values do not overflow the sums.
    EXPECT_TRUE(VerificaMediaDecimoTerceiro(QStringList(12, QStringLiteral("999999999")), QStringLiteral("999999999"),
                                            QStringLiteral("499999999")));

    EXPECT_TRUE(SomaZero(meses({})));
    EXPECT_FALSE(SomaZero(meses({{12, "000000001"}})));
    // A text that is no number makes the result false, so bad input is not mistaken for a year
    // without pay.
    EXPECT_FALSE(SomaZero({QStringLiteral("000000000"), QStringLiteral("abc")}));
}

TextosValores textos()
{
    TextosValores t;
    t.AvisoPrevio = QStringLiteral("0,00");
    t.Salario = QStringLiteral("1.500,00");
    t.Meses = QStringList(12, QStringLiteral("0,00"));
    t.Adiantamento = QStringLiteral("0,00");
    t.ParcelaFinal = QStringLiteral("0,00");
    return t;
}

TEST(ConfirmacaoEmpreg, ConversionChecksEveryMoneyEditAgain)
{
    ConversaoValores zero = ConverteValores(textos());
    EXPECT_EQ(zero.codigo, QLatin1String("0000"));
    // The flag is true despite a salary of 1.500,00, so the salary does not count towards it.
    EXPECT_TRUE(zero.tudoZero);
    EXPECT_EQ(zero.valores.Salario, QLatin1String("000150000"));

    // A month whose exit check never ran: refused with its code on its own edit.
    TextosValores invalido = textos();
    invalido.Meses[2] = QStringLiteral("12x");
    const ConversaoValores recusa = ConverteValores(invalido);
    EXPECT_EQ(recusa.codigo, QLatin1String("0040"));
    EXPECT_EQ(recusa.controle, QLatin1String("edMarco"));
    invalido.Meses[2] = QStringLiteral("12345678901");
    EXPECT_EQ(ConverteValores(invalido).codigo, QLatin1String("0315"));

    // Typed digits never left: read as the edit would have shown them.
    TextosValores cru = textos();
    // A single paid month sets the average: 1.000,00, not a twelfth of it. The limit is 1.500,00,
    // so 1.000,00 plus 600,00 exceeds it and, further down, 1.000,00 plus 500,00 does not.
    cru.Meses[0] = QStringLiteral("1000");
    cru.Adiantamento = QStringLiteral("1.000,00");
    cru.ParcelaFinal = QStringLiteral("600,00");
    const ConversaoValores media = ConverteValores(cru);
    EXPECT_EQ(media.valores.Meses[0], QLatin1String("000100000"));
    EXPECT_FALSE(media.tudoZero);
    EXPECT_TRUE(media.mediaExcedida);
    cru.ParcelaFinal = QStringLiteral("500,00");
    EXPECT_FALSE(ConverteValores(cru).mediaExcedida);
}

} // namespace
