/*
 * Runs the dates, day total and pay of a leave through the rule functions and reports the result
 * as codes or flags. The start is checked by itself, the end together with its start, and the day
 * total without either. The pay check takes the months out of both dates and walks the stored
 * values between them. No state is kept between calls, so each call needs the full data of the
 * link.
 */
#include "entry/DadosEmpregAfastamento.h"

#include "common/ugFuncoes.h"
#include "entry/DadosEmpreg.h"
#include "rules/ugCriticaRemuneracao.h"
#include "rules/ugNotacaoCritica.h"

#include <array>
#include <optional>

namespace {

constexpr int DiasDoAno = 365;

// Characters 3 and 4 of a day and month, when they name a month of the year.
std::optional<int> mesDe(const QString &diaMes)
{
    const auto mes = NotacaoCritica::numero(diaMes.mid(2, 2));
    // The size test refuses a cut-off date: "3112" gives month 12, but "311" leaves just "1" and
    // names no month.
    if (!mes || diaMes.mid(2, 2).size() != 2 || *mes < 1 || *mes > 12)
        return std::nullopt;
    return int(*mes);
}

} // namespace

QString ChecaInicioAfastamento(const QString &Inicio, const QString &CausaDigitada, const QString &DaAdmissaoEmpregado,
                               const QString &DaDesligamentoEmpregado, int AnoBase, int AnoReferencia)
{
    const QString inicio = ZerosEsquerda(AllTrim(Inicio), 4);
    // The order of the list decides which code is reported when several rules refuse.
    return PrimeiraRecusa({CriticaDataAfastamento(inicio, QString::number(AnoBase)),
                           CriticaDataAfastamentoMotivo(inicio, CausaDigitada),
                           CriticaAfastamentoAntesAdmissao(inicio, DaAdmissaoEmpregado, QString::number(AnoReferencia)),
                           CriticaAfastamentoAposDesligamento(inicio, DaDesligamentoEmpregado)});
}

ChecagemFimAfastamento ChecaFimAfastamento(const QString &Inicio, const QString &Final, const QString &CausaDigitada,
                                           const QString &DaAdmissaoEmpregado, const QString &DaDesligamentoEmpregado,
                                           int AnoBase, int AnoReferencia)
{
    const QString inicio = AllTrim(Inicio);
    const QString final = AllTrim(Final);
    // The missing start is tested first, so two blank dates give SemInicio and not FaltaFinal.
    if (inicio.isEmpty())
        return {ChecagemFimAfastamento::SemInicio};
    if (final.isEmpty())
        return {ChecagemFimAfastamento::FaltaFinal};
    // The start is held against the admission and the end against the dismissal, which are the
    // outer limits of the period.
    const QString codigo = PrimeiraRecusa(
        {CriticaDataAfastamento(final, QString::number(AnoBase)), CriticaDataAfastamentoMotivo(final, CausaDigitada),
         CriticaFimAntesInicioAfastamento(inicio, final),
         CriticaAfastamentoAntesAdmissao(inicio, DaAdmissaoEmpregado, QString::number(AnoReferencia)),
         CriticaAfastamentoAposDesligamento(final, DaDesligamentoEmpregado)});
    if (codigo == QLatin1String("0000"))
        return {};
    return {ChecagemFimAfastamento::Recusado, codigo};
}

ChecagemDiasAfastamento ChecaDiasAfastamento(const QString &QtDiasAfas)
{
    ChecagemDiasAfastamento checagem;
    checagem.dias = ZerosEsquerda(AllTrim(QtDiasAfas), 3);
    checagem.codigo = CriticaNumerico(checagem.dias, QStringLiteral("3"));
    // Passing the year does not change the code: "366" keeps "0000" and just sets the flag, so the
    // caller must look at both.
    checagem.acimaDoAno = checagem.codigo == QLatin1String("0000") && checagem.dias.toInt() > DiasDoAno;
    return checagem;
}

bool FaltaRemuneracaoAfastamento(const QStringList &Meses, const QString &Causa, const QString &Inicio,
                                 const QString &Final)
{
    const QString causa = Causa.left(2);
    if (AllTrim(causa).isEmpty() || causa == QLatin1String("40"))
        return false;
    const auto inicio = mesDe(Inicio);
    const auto final = mesDe(Final);
    if (!inicio || !final)
        return false;
    // An unreadable value counts as no pay, and so do months absent from a short list. Centavos
    // allows nine digits at most, so 999999999 still fits an int.
    std::array<int, 12> valores{};
    for (int i = 0; i < 12 && i < Meses.size(); ++i)
        valores[i] = int(Centavos(Meses[i]).value_or(0));
    int mes = *inicio;
    // The body runs before the comparison: from 03 to 05 it tests months 3, 4 and 5, while a start
    // in 11 with an end in 02 tests November alone. One month for which the rule returns 0 is
    // enough to end the search with false.
    do {
        if (CriticaRemuneracaoMesAfastamento(mes, valores[0], valores[1], valores[2], valores[3], valores[4],
                                             valores[5], valores[6], valores[7], valores[8], valores[9], valores[10],
                                             valores[11])
            == 0)
            return false;
        ++mes;
    } while (mes <= *final);
    return true;
}
