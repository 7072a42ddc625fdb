/*
 * Checks the pay, 13th-salary, notice-pay and leave fields of an employment link, answering a
 * message number or the accepted code; only the last function answers an int. Rules on a single
 * field report blank or malformed text, while rules that compare fields accept when one of them is
 * missing or unreadable, leaving that finding to the field's own rule. Texts are trimmed into
 * views, parsed, and dereferenced as numbers only after a check has shown that they are digits.
 * The monthly rules on stored texts build ValorMensal and ReferenciaMensal and delegate to the
 * "Lido" forms, so both give the same answer.
 */
#include "rules/ugCriticaRemuneracao.h"

#include "common/ugFuncoes.h"
#include "rules/ugCriticaVinculoComum.h"

#include <array>

using namespace CriticaVinculo;

namespace {

// The final 13th-salary instalment paid with the termination.
constexpr int kMesRescisao = 99;

// Shared by the money fields: a blank gets the message of its own field, given by the caller, and
// other text gets the general numeric check with its maximum length.
QString numericoObrigatorio(const QString &valor, const QString &codigoVazio, int tamanho)
{
    const QStringView t = apara(valor);
    if (t.isEmpty())
        return codigoVazio;
    return CriticaNumerico(t, tamanho);
}

// A 13th-salary month with its value: one without the other, or a value at the
// upper limit of the month.
QString mesComValor(const QString &Mes, const QString &Valor, const QString &codigoSemMes,
                    const QString &codigoSemValor)
{
    const QStringView mes = apara(Mes);
    const QStringView valor = apara(Valor);
    // Blank or non-numeric text is reported by the separate rules of the month and of the value,
    // so this pairing rule stays silent.
    if (mes.isEmpty() || valor.isEmpty() || !SoNumeros(mes) || !SoNumeros(valor))
        return Aceito;
    const bool semMes = TodosZeros(mes);
    const bool semValor = TodosZeros(valor);
    // Both at zero means that the instalment was not paid, which is consistent.
    if (semMes && semValor)
        return Aceito;
    // For the advance, month 00 with value 000050000 answers 0324, and month 11 with value
    // 000000000 answers 0330. The limit is tested last because it needs both.
    if (semMes)
        return codigoSemMes;
    if (semValor)
        return codigoSemValor;
    if (AcimaLimiteSalario(valor, mes))
        return QStringLiteral("0332");
    return Aceito;
}

// The admission month (ddmmyyyy) after a 13th-salary month, when the admission falls
// in the reference year (years compared as numbers).
QString mes13AntesAdmissao(const QString &Mes, const QString &DaAdmissaoEmpregado, const QString &AnoReferencia)
{
    // Positions in parte count from 1: in 15032005 the month is at 3 with length 2 and the year at
    // 5 with length 4.
    const QStringView admissao = apara(DaAdmissaoEmpregado);
    const auto anoAdmissao = parte(admissao, 5, 4);
    const auto mesAdmissao = parte(admissao, 3, 2);
    const auto anoReferencia = numero(AnoReferencia);
    if (!anoAdmissao || !mesAdmissao || !anoReferencia || *anoAdmissao != *anoReferencia)
        return Aceito;
    // The callers must have checked that Mes is a number, since it is dereferenced here without a
    // test. An admission on 15032005 with reference year 2005 refuses month 02 and accepts 03. The
    // termination code 99 passes, being above any two-digit admission month that could exceed it.
    return *mesAdmissao > *numero(Mes) ? QStringLiteral("0320") : Aceito;
}

} // namespace

// ---- monthly pay ----

ValorMensal::ValorMensal(const QString &valor)
    : texto(apara(valor))
    , numero(NotacaoCritica::numero(texto))
{
}

ReferenciaMensal::ReferenciaMensal(QStringView CoTipoSalarioContratual, QStringView AnoReferencia,
                                   const QString &DaAdmissaoEmpregado, const QString &DaDesligamentoEmpregado)
    : salarioMensal(apara(CoTipoSalarioContratual) == QLatin1String("1"))
{
    // Positions in mid count from 0, so 15032005 gives month "03" and year "2005". The termination
    // is only ddmm, so 1507 gives "07". A blank date leaves an empty month, which does not match a
    // two-digit one.
    const QStringView admissao = apara(DaAdmissaoEmpregado);
    admissaoNoAno = admissao.mid(4, 4) == apara(AnoReferencia);
    mesAdmissao = admissao.mid(2, 2);
    mesDesligamento = apara(DaDesligamentoEmpregado).mid(2, 2);
}

// Mes is compared as text with the months in Referencia, so it must be the trimmed two-digit form:
// "3" would not match "03".
QString CriticaValorMensalLido(const ValorMensal &Valor, QStringView Mes, const ReferenciaMensal &Referencia)
{
    const QStringView valor = Valor.texto;
    if (valor.isEmpty())
        return QStringLiteral("0315");
    // Passing this check is what makes the dereference of Valor.numero below valid.
    if (const QString c = CriticaNumerico(valor, 9); c != Aceito)
        return c;
    // Zero means no pay in the month. It has to leave here, or it would be refused as below the
    // minimum.
    if (TodosZeros(valor))
        return Aceito;

    // Nine digits: the value as read, compared with the month's minimum.
    const qint64 centavos = *Valor.numero;
    const qint64 minimo = SalarioMinimo(Mes);
    // Only a monthly salary is held to the minimum; other contractual types may pay less, but the
    // upper limit below applies to them too.
    if (Referencia.salarioMensal) {
        // A month with a partial salary, the admission's or the termination's, may lie
        // below the minimum.
        const bool mesAdmissao = Referencia.admissaoNoAno && Referencia.mesAdmissao == Mes;
        const bool mesDesligamento = Referencia.mesDesligamento == Mes;
        if (!mesAdmissao && !mesDesligamento && minimo > centavos)
            return QStringLiteral("0312");
    }
    // The limit itself is refused. With a minimum of 30000 cents the limit is 4500000: that value
    // answers 0313, and 4499999 passes.
    if (centavos >= 150 * minimo)
        return QStringLiteral("0313");
    return Aceito;
}

QString CriticaValorMensal(const QString &Valor, const QString &Mes, const QString &CoTipoSalarioContratual,
                           const QString &AnoReferencia, const QString &DaAdmissaoEmpregado,
                           const QString &DaDesligamentoEmpregado)
{
    // The two readings are temporaries that live until the call returns, and the strings they view
    // belong to the caller, so no view dangles.
    return CriticaValorMensalLido(
        ValorMensal(Valor), apara(Mes),
        ReferenciaMensal(CoTipoSalarioContratual, AnoReferencia, DaAdmissaoEmpregado, DaDesligamentoEmpregado));
}

// Refuses a value exactly ten times that of the month before: after 50000, a value of 500000
// answers 0314, while 500001 passes. A drop to a tenth is not refused.
QString CriticaRemuneracaoMesAnteriorLido(const ValorMensal &Valor, qint64 Mes, const ValorMensal &ValorMesAnterior)
{
    // A previous value that is not a number (digits only) lets the month pass.
    const auto &valor = Valor.numero;
    const auto &anterior = ValorMesAnterior.numero;
    // January has no previous month in the year. The zero tests are needed too, since two unpaid
    // months would otherwise satisfy the tenfold comparison.
    if (Mes < 2 || !valor || !anterior || *valor == 0 || *anterior == 0)
        return Aceito;
    // Divided rather than multiplied: a long previous value must not overflow.
    return *valor % 10 == 0 && *valor / 10 == *anterior ? QStringLiteral("0314") : Aceito;
}

QString CriticaRemuneracaoMesAnterior(const QString &Valor, const QString &Mes, const QString &ValorMesAnterior)
{
    const auto mes = numero(Mes);
    if (!mes)
        return Aceito;
    return CriticaRemuneracaoMesAnteriorLido(ValorMensal(Valor), *mes, ValorMensal(ValorMesAnterior));
}

QString CriticaRemuneracaoVinculo55(const QString &Mes, const QString &CoVinculo, const QString &DaNascimentoEmpregado,
                                    const QString &AnoReferencia)
{
    const QStringView nascimento = apara(DaNascimentoEmpregado);
    // Eight digits are required so that the month and year taken from the birth date below can be
    // dereferenced.
    if (apara(CoVinculo) != QLatin1String("55") || !digitos(nascimento, 8) || TodosZeros(nascimento))
        return Aceito;
    const auto mes = numero(Mes);
    const auto ano = numero(AnoReferencia);
    if (!mes || !ano)
        return Aceito;
    // The apprentice is paid from the month of the 14th birthday up to that of the 18th.
    const qint64 idade = *ano - *parte(nascimento, 5, 4);
    const int mesNascimento = *parte(nascimento, 3, 2);
    // idade is the age reached during the reference year. For a birth on 10051990, year 2008 gives
    // 18 and refuses June onwards, and year 2004 gives 14 and refuses January to April. In other
    // years this rule accepts the month.
    if ((idade == 18 && *mes > mesNascimento) || (idade == 14 && *mes < mesNascimento))
        return QStringLiteral("3503");
    return Aceito;
}

// Pay in the termination month itself is accepted: with termination 1503, month 03 passes and 04
// answers 0311.
QString CriticaRemuneracaoAposDesligamento(const QString &Mes, const QString &DaDesligamentoEmpregado)
{
    const QStringView desligamento = apara(DaDesligamentoEmpregado);
    const auto mes = numero(Mes);
    if (!diaMesInformado(desligamento) || !mes)
        return Aceito;
    return *mes > *parte(desligamento, 3, 2) ? QStringLiteral("0311") : Aceito;
}

QString CriticaRemuneracaoAntesAdmissao(const QString &Mes, const QString &DaAdmissaoEmpregado,
                                        const QString &AnoReferencia)
{
    const QStringView admissao = apara(DaAdmissaoEmpregado);
    // The checks on digits and on the length of eight come first because the last line
    // dereferences parts of the date and the month.
    if (!numeroNaoZero(Mes) || !numeroNaoZero(admissao) || !numeroNaoZero(AnoReferencia) || admissao.size() != 8)
        return Aceito;
    // Applies only to admissions in the reference year. An admission on 01062004 refuses month 05
    // of 2004 and accepts 06.
    if (admissao.mid(4, 4) == apara(AnoReferencia) && *parte(admissao, 3, 2) > *numero(Mes))
        return QStringLiteral("0310");
    return Aceito;
}

// ---- 13th salary ----

QString CriticaMesAdiantamentoValido(const QString &Me13AdiantamentoEmpregado)
{
    const QStringView mes = apara(Me13AdiantamentoEmpregado);
    if (mes.isEmpty())
        return QStringLiteral("0322");
    if (const QString c = CriticaNumerico(mes, QStringLiteral("2")); c != Aceito)
        return c;
    // Zero passes, meaning that there was no advance. Code 99 is refused here, unlike in the
    // final-instalment month.
    return *numero(mes) > 12 ? QStringLiteral("0322") : Aceito;
}

QString CriticaValorAdiantamentoNumerico(const QString &Va13AdiantamentoEmpregado)
{
    return numericoObrigatorio(Va13AdiantamentoEmpregado, QStringLiteral("0333"), 9);
}

QString CriticaMesAdiantamentoAntesAdmissao(const QString &Mes, const QString &DaAdmissaoEmpregado,
                                            const QString &AnoReferencia)
{
    // Guarantees the numeric month that mes13AntesAdmissao dereferences.
    if (!numeroNaoZero(Mes) || !numeroNaoZero(DaAdmissaoEmpregado) || !numeroNaoZero(AnoReferencia))
        return Aceito;
    return mes13AntesAdmissao(Mes, DaAdmissaoEmpregado, AnoReferencia);
}

QString CriticaMesAdiantamentoAposDesligamento(const QString &Me13AdiantamentoEmpregado,
                                               const QString &DaDesligamentoEmpregado)
{
    const int mes = StrToIntSeguro(Me13AdiantamentoEmpregado);
    // A zero on either side means that there is no advance or no termination to compare.
    if (mes == 0 || StrToIntSeguro(DaDesligamentoEmpregado) == 0)
        return Aceito;
    const auto mesDesligamento = parte(DaDesligamentoEmpregado, 3, 2);
    // An advance in the termination month itself is accepted.
    if (mesDesligamento && mes > *mesDesligamento)
        return QStringLiteral("0321");
    return Aceito;
}

QString CriticaValorAdiantamento(const QString &Me13AdiantamentoEmpregado, const QString &Va13AdiantamentoEmpregado)
{
    // 0324 is a value without its month and 0330 a month without its value.
    return mesComValor(Me13AdiantamentoEmpregado, Va13AdiantamentoEmpregado, QStringLiteral("0324"),
                       QStringLiteral("0330"));
}

QString CriticaMesParcelaFinalValido(const QString &Me13ParcelaFinalEmpregado)
{
    const QStringView mes = apara(Me13ParcelaFinalEmpregado);
    if (mes.isEmpty())
        return QStringLiteral("0322");
    if (const QString c = CriticaNumerico(mes, QStringLiteral("2")); c != Aceito)
        return c;
    const qint64 n = *numero(mes);
    // Zero means no final instalment; besides the calendar months, the termination code 99 is also
    // valid.
    if (n == 0 || (n >= 1 && n <= 12) || n == kMesRescisao)
        return Aceito;
    return QStringLiteral("0322");
}

QString CriticaValorParcelaFinalNumerico(const QString &Va13ParcelaFinalEmpregado)
{
    return numericoObrigatorio(Va13ParcelaFinalEmpregado, QStringLiteral("0334"), 9);
}

QString CriticaMesParcelaFinalAdiantamento(const QString &Me13AdiantamentoEmpregado,
                                           const QString &Me13ParcelaFinalEmpregado)
{
    if (!numeroNaoZero(Me13AdiantamentoEmpregado) || !numeroNaoZero(Me13ParcelaFinalEmpregado))
        return Aceito;
    const qint64 adiantamento = *numero(Me13AdiantamentoEmpregado);
    const qint64 final = *numero(Me13ParcelaFinalEmpregado);
    // The final instalment must come in a later month than the advance: 11 and 11 answers 0323, 11
    // and 12 passes. With 11 and 99 the order is right, so the test below decides and answers
    // 0326.
    if (final <= adiantamento)
        return QStringLiteral("0323");
    // Paid at the termination, the 13th salary comes whole, without an advance.
    if (final == kMesRescisao)
        return QStringLiteral("0326");
    return Aceito;
}

QString CriticaMesParcelaFinalAntesAdmissao(const QString &Me13ParcelaFinalEmpregado,
                                            const QString &DaAdmissaoEmpregado, const QString &AnoReferencia)
{
    // The reference year is not tested here because mes13AntesAdmissao accepts when it is not a
    // number.
    if (!numeroNaoZero(Me13ParcelaFinalEmpregado) || !numeroNaoZero(DaAdmissaoEmpregado))
        return Aceito;
    return mes13AntesAdmissao(Me13ParcelaFinalEmpregado, DaAdmissaoEmpregado, AnoReferencia);
}

QString CriticaMesParcelaFinalAposDesligamento(const QString &Me13ParcelaFinalEmpregado,
                                               const QString &DaDesligamentoEmpregado)
{
    if (!numeroNaoZero(Me13ParcelaFinalEmpregado) || !numeroNaoZero(DaDesligamentoEmpregado))
        return Aceito;
    const qint64 mes = *numero(Me13ParcelaFinalEmpregado);
    // 99 is a code and not a calendar month; compared as a number it would look later than any
    // termination month and be refused.
    if (mes == kMesRescisao)
        return Aceito;
    const auto mesDesligamento = parte(apara(DaDesligamentoEmpregado), 3, 2);
    if (mesDesligamento && *mesDesligamento < mes)
        return QStringLiteral("0321");
    return Aceito;
}

QString CriticaValorParcelaFinal(const QString &Me13ParcelaFinalEmpregado, const QString &Va13ParcelaFinalEmpregado)
{
    // 0325 is a value without its month and 0331 a month without its value.
    return mesComValor(Me13ParcelaFinalEmpregado, Va13ParcelaFinalEmpregado, QStringLiteral("0325"),
                       QStringLiteral("0331"));
}

// ---- notice pay ----

QString CriticaValorAvisoPrevio(const QString &VaAvisoPrevioEmpregado)
{
    return numericoObrigatorio(VaAvisoPrevioEmpregado, QStringLiteral("0335"), 9);
}

QString CriticaAvisoPrevio(const QString &, const QString &)
{
    return Aceito;
}

// ---- leaves ----

QString CriticaCodigoAfastamento(const QString &CoMotivoAfastamento)
{
    const QStringView motivo = apara(CoMotivoAfastamento);
    if (const QString c = CriticaNumerico(motivo, QStringLiteral("2")); c != Aceito)
        return c;
    // Zeros mean that there is no leave, so the list of reasons below does not apply.
    if (TodosZeros(motivo))
        return Aceito;
    if (!umDe(*numero(motivo), {10, 20, 30, 40, 50, 60, 70}))
        return QStringLiteral("3629");
    return Aceito;
}

QString CriticaDataAfastamento(const QString &DataAfastamento, const QString &AnoReferencia)
{
    const QStringView data = apara(DataAfastamento);
    if (const QString c = CriticaNumerico(data, QStringLiteral("4")); c != Aceito)
        return c;
    // The date holds only day and month, so the reference year is passed along to judge it. Zeros
    // mean no date and are accepted.
    if (!TodosZeros(data) && !dataValidaNoAno(data, apara(AnoReferencia)))
        return QStringLiteral("3630");
    return Aceito;
}

QString CriticaDataAfastamentoMotivo(const QString &DataAfastamento, const QString &CoMotivoAfastamento)
{
    const QStringView data = apara(DataAfastamento);
    const auto motivo = numero(CoMotivoAfastamento);
    if (data.isEmpty() || !SoNumeros(data) || !motivo)
        return Aceito;
    const bool semData = TodosZeros(data);
    // Reason and date must come together: reason 10 with date 0000 answers 3639, and reason 00
    // with date 1503 answers 0293.
    if (*motivo != 0 && semData)
        return QStringLiteral("3639");
    if (*motivo == 0 && !semData)
        return QStringLiteral("0293");
    return Aceito;
}

QString CriticaAfastamentoAntesAdmissao(const QString &DataAfastamento, const QString &DaAdmissaoEmpregado,
                                        const QString &AnoReferencia)
{
    return diaMesAntesAdmissao(DataAfastamento, DaAdmissaoEmpregado, AnoReferencia, QStringLiteral("3632"));
}

QString CriticaAfastamentoAposDesligamento(const QString &DataAfastamento, const QString &DaDesligamentoEmpregado)
{
    const QStringView data = apara(DataAfastamento);
    const QStringView desligamento = apara(DaDesligamentoEmpregado);
    // Text in ddmm form does not sort by date: 3101 comes after 0102 as text although January is
    // earlier. The dates therefore go through comparaDiaMes, once both are known to be filled in.
    if (!diaMesInformado(data) || !diaMesInformado(desligamento))
        return Aceito;
    // A leave cannot begin or end on or after the termination day.
    return comparaDiaMes(data, desligamento) >= 0 ? QStringLiteral("3631") : Aceito;
}

QString CriticaFimAntesInicioAfastamento(const QString &InicioAfastamento, const QString &FimAfastamento)
{
    const QStringView inicio = apara(InicioAfastamento);
    const QStringView fim = apara(FimAfastamento);
    if (!diaMesInformado(inicio) || !diaMesInformado(fim))
        return Aceito;
    // A leave that begins and ends on the same day is accepted.
    return comparaDiaMes(fim, inicio) < 0 ? QStringLiteral("3633") : Aceito;
}

int CriticaRemuneracaoMesAfastamento(int Mes, int Janeiro, int Fevereiro, int Marco, int Abril, int Maio, int Junho,
                                     int Julho, int Agosto, int Setembro, int Outubro, int Novembro, int Dezembro)
{
    const std::array<int, 12> valores{Janeiro, Fevereiro, Marco,    Abril,   Maio,     Junho,
                                      Julho,   Agosto,    Setembro, Outubro, Novembro, Dezembro};
    // Has to come before the array access, where Mes - 1 would fall outside the twelve entries.
    // Month 3 reads entry 2, which is Marco because the values are listed in calendar order.
    if (Mes < 1 || Mes > 12)
        return 0;
    return valores[std::size_t(Mes - 1)] == 0 ? 3634 : 0;
}
