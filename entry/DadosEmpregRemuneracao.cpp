/*
 * Judges the pay of an employment link: the monthly amounts, the two parts of the thirteenth
 * salary and the months these were paid in. The checks of a single field take the typed text, run
 * the rules in a fixed order and return codes, texts or the name of the control concerned. The
 * checks of the whole page work on values already in stored form. Some codes are notices that do
 * not refuse the value, and each result type has its own way to tell them apart. Nothing is
 * remembered between calls.
 */
#include "entry/DadosEmpregRemuneracao.h"

#include "common/ugFuncoes.h"
#include "rules/ugCriticaRemuneracao.h"

namespace {

const QString Aceito = QStringLiteral("0000");

QString mesTexto(int mes)
{
    return ZerosEsquerda(QString::number(mes), 2);
}

QString referencia(const DadosPagamento &dados)
{
    return QString::number(dados.AnoReferencia);
}

// Shared by both parts of the thirteenth salary, which differ just in their two rules. The amount
// must pass `numerico` first, because `regra` compares the month with the stored cents that this
// step yields.
ChecagemDecimoTerceiro validaValor13(const QString &texto, const QString &mes, QString (*numerico)(const QString &),
                                     QString (*regra)(const QString &, const QString &))
{
    ChecagemDecimoTerceiro checagem{ChecaDinheiro(texto, numerico), {}};
    if (!checagem.dinheiro.aceito())
        return checagem;
    const QString codigo = regra(ZerosEsquerda(AllTrim(mes), 2), checagem.dinheiro.armazenado);
    // "0332" is a notice: it goes to `aviso`, while the amount keeps its "0000" and its formatted
    // text.
    if (codigo == QLatin1String("0332"))
        checagem.aviso = codigo;
    else if (codigo != Aceito) {
        checagem.dinheiro.codigo = codigo;
        // ChecaDinheiro had already formatted the text as accepted; a refusal here puts it back
        // into the form without dots.
        checagem.dinheiro.texto = RetiraPontos(checagem.dinheiro.texto);
    }
    return checagem;
}

} // namespace

// The order is that of the calendar: index 0 is January, and ValidaRemuneracoesMeses uses the
// index of a value to name its edit.
const QStringList &EditsMeses()
{
    static const QStringList nomes{
        QStringLiteral("edJaneiro"), QStringLiteral("edFevereiro"), QStringLiteral("edMarco"),
        QStringLiteral("edAbril"),   QStringLiteral("edMaio"),      QStringLiteral("edJunho"),
        QStringLiteral("edJulho"),   QStringLiteral("edAgosto"),    QStringLiteral("edSetembro"),
        QStringLiteral("edOutubro"), QStringLiteral("edNovembro"),  QStringLiteral("edDezembro")};
    return nomes;
}

// Collects messages as it goes, so one call may return several. A message alone does not mean
// refusal; `aceito` tells whether the value may stay.
ChecagemMes ValidaValorMensal(const QString &Texto, const QString &Mes, const QString &Anterior,
                              const DadosPagamento &Dados)
{
    ChecagemMes checagem;
    const QString texto = FormataValor(Texto);
    const QString anterior = FormataValor(Anterior);
    // An unreadable amount of the previous month stops the check as well, since the comparison
    // further down needs both.
    if (texto == QLatin1String("Erro") || anterior == QLatin1String("Erro")) {
        checagem.mensagens << QStringLiteral("0040");
        return checagem;
    }
    const QString centavos = ValorParaCentavos(texto);
    // Nine digits of cents reach up to 9.999.999,99.
    if (AllTrim(centavos).size() > 9) {
        checagem.mensagens << QStringLiteral("0315");
        return checagem;
    }

    const QString valor = CriticaValorMensal(centavos, Mes, Dados.CoTipoSalarioContratual, referencia(Dados),
                                             Dados.DaAdmissaoEmpregado, Dados.DaDesligamentoEmpregado);
    if (valor != Aceito) {
        checagem.mensagens << valor;
        // Below the month's minimum wage or far above it: worth a look, not wrong.
        if (valor != QLatin1String("0312") && valor != QLatin1String("0313"))
            return checagem;
    }
    // A notice about the previous month is added without ending the check or deciding the
    // acceptance.
    const QString mesAnterior = CriticaRemuneracaoMesAnterior(centavos, Mes, ValorParaCentavos(anterior));
    if (mesAnterior != Aceito)
        checagem.mensagens << mesAnterior;

    // A month without pay skips the admission, dismissal and apprentice rules and is accepted,
    // even with messages from above.
    if (!TodosZeros(centavos)) {
        const QString antes = CriticaRemuneracaoAntesAdmissao(Mes, Dados.sDaAdmissao, referencia(Dados));
        if (antes != Aceito) {
            checagem.mensagens << antes;
            return checagem;
        }
        // Pay after the dismissal is reported but accepted, whereas pay before the admission
        // returns without acceptance. Both end the check before the apprentice rule.
        const QString depois = CriticaRemuneracaoAposDesligamento(Mes, Dados.DaDesligamentoEmpregado);
        if (depois != Aceito) {
            checagem.mensagens << depois;
            checagem.aceito = true;
            return checagem;
        }
    } else {
        checagem.aceito = true;
        return checagem;
    }

    const QString aprendiz = CriticaRemuneracaoVinculo55(Mes, Dados.CoVinculo, Dados.DaNascimentoEmpregado,
                                                         referencia(Dados));
    if (aprendiz != Aceito)
        checagem.mensagens << aprendiz;
    // Once this point is reached, the apprentice rule alone decides; earlier messages were
    // notices.
    checagem.aceito = aprendiz == Aceito;
    return checagem;
}

RecusaCampo ValidaMesAdiantamento(const QString &Mes, const DadosPagamento &Dados, bool MostraAvisos)
{
    const QString mes = ZerosEsquerda(AllTrim(Mes), 2);
    const QString controle = QStringLiteral("deMesAdiantamento");
    const QString codigo = PrimeiraRecusa(
        {CriticaMesAdiantamentoValido(mes),
         CriticaMesAdiantamentoAntesAdmissao(mes, Dados.sDaAdmissao, referencia(Dados))});
    if (codigo != Aceito)
        return {codigo, controle};
    // The dismissal rule runs just when notices are wanted, and its result carries a third value,
    // true, that the refusals above lack.
    if (MostraAvisos) {
        const QString depois = CriticaMesAdiantamentoAposDesligamento(mes, Dados.DaDesligamentoEmpregado);
        if (depois != Aceito)
            return {depois, controle, true};
    }
    return {};
}

RecusaCampo ValidaMesParcelaFinal(const QString &Mes, const QString &MesAdiantamento, const DadosPagamento &Dados,
                                  bool MostraAvisos)
{
    const QString final = ZerosEsquerda(AllTrim(Mes), 2);
    const QString adiantamento = ZerosEsquerda(AllTrim(MesAdiantamento), 2);
    const QString controle = QStringLiteral("deMesParcelaFinal");
    QString codigo = CriticaMesParcelaFinalValido(final);
    if (codigo != Aceito)
        return {codigo, controle};
    // This rule compares both months, and its refusal names the control of the advance, not the
    // one being checked. Both months are padded beforehand, so "3" is compared as "03".
    codigo = CriticaMesParcelaFinalAdiantamento(adiantamento, final);
    if (codigo != Aceito)
        return {codigo, QStringLiteral("deMesAdiantamento")};
    codigo = CriticaMesParcelaFinalAntesAdmissao(final, Dados.sDaAdmissao, referencia(Dados));
    if (codigo != Aceito)
        return {codigo, controle};
    if (MostraAvisos) {
        codigo = CriticaMesParcelaFinalAposDesligamento(final,
                                                        ZerosEsquerda(AllTrim(Dados.DaDesligamentoEmpregado), 4));
        if (codigo != Aceito)
            return {codigo, controle, true};
    }
    return {};
}

ChecagemDecimoTerceiro ValidaValorAdiantamento(const QString &Texto, const QString &Mes)
{
    return validaValor13(Texto, Mes, &CriticaValorAdiantamentoNumerico, &CriticaValorAdiantamento);
}

ChecagemDecimoTerceiro ValidaValorParcelaFinal(const QString &Texto, const QString &Mes)
{
    return validaValor13(Texto, Mes, &CriticaValorParcelaFinalNumerico, &CriticaValorParcelaFinal);
}

// Stops at the first refusal: the months in calendar order, then the advance, then the final part.
// Conflicts with the admission name the admission edit, since one date can clash with several
// amounts; the age rule names the edit of its month.
RecusaCampo ValidaRemuneracoesMeses(const QStringList &Meses, const QString &Adiantamento, const QString &ParcelaFinal,
                                    const QString &MesAdiantamento, const QString &MesParcelaFinal,
                                    const DadosPagamento &Dados)
{
    const QString admissao = QStringLiteral("deAdmissao");
    for (int i = 0; i < 12 && i < Meses.size(); ++i) {
        if (TodosZeros(Meses[i]))
            continue;
        const QString mes = mesTexto(i + 1);
        QString codigo = CriticaRemuneracaoAntesAdmissao(mes, Dados.sDaAdmissao, referencia(Dados));
        if (codigo != Aceito)
            return {codigo, admissao};
        // The confirmation judges the apprentice's age in the declaration's own year.
        codigo = CriticaRemuneracaoVinculo55(mes, Dados.CoVinculo, Dados.DaNascimentoEmpregado, QStringLiteral("2003"));
        if (codigo != Aceito)
            return {codigo, EditsMeses()[i]};
    }
    // The month of the advance matters just when an amount was paid. It is passed on as received,
    // without the padding that ValidaMesAdiantamento applies.
    if (!TodosZeros(Adiantamento)) {
        const QString codigo = CriticaMesAdiantamentoAntesAdmissao(MesAdiantamento, Dados.sDaAdmissao,
                                                                   referencia(Dados));
        if (codigo != Aceito)
            return {codigo, admissao};
    }
    if (!TodosZeros(ParcelaFinal)) {
        const QString codigo = CriticaMesParcelaFinalAntesAdmissao(MesParcelaFinal, Dados.sDaAdmissao,
                                                                   referencia(Dados));
        if (codigo != Aceito)
            return {codigo, admissao};
    }
    return {};
}

bool VerificaMediaDecimoTerceiro(const QStringList &Meses, const QString &Adiantamento, const QString &ParcelaFinal)
{
    qint64 soma = 0;
    qint64 quantos = 0;
    for (const QString &mes : Meses) {
        const qint64 valor = Centavos(mes).value_or(0);
        // Months without pay, or with an unreadable value, stay out of the count and so do not
        // lower the average.
        if (valor != 0) {
            soma += valor;
            ++quantos;
        }
    }
    // With no paid month there is no average to compare, and the check passes.
    if (quantos == 0)
        return true;
    const qint64 decimoTerceiro = Centavos(Adiantamento).value_or(0) + Centavos(ParcelaFinal).value_or(0);
    // average + average / 2 < 13th, in whole cents: 3 * sum < 2 * count * 13th.
    return !(3 * soma < 2 * quantos * decimoTerceiro);
}

bool SomaZero(const QStringList &Valores)
{
    qint64 soma = 0;
    for (const QString &valor : Valores) {
        const auto centavos = Centavos(valor);
        // An unreadable value makes the answer false, where the average above would count it as
        // zero. An empty list sums to zero and gives true.
        if (!centavos)
            return false;
        soma += *centavos;
    }
    return soma == 0;
}
