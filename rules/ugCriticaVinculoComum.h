#pragma once

#include "rules/ugNotacaoCritica.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <initializer_list>
#include <optional>

// Small readings shared by the rules of the employment link. A value that is not
// what a rule reads never throws: these answer "nothing" and the rule lets the
// condition pass, since the field's own rule reports the value.
namespace CriticaVinculo {

using NotacaoCritica::aaaammdd;
using NotacaoCritica::Aceito;
using NotacaoCritica::digitos;

// The value without leading and trailing blanks, as the rules take their inputs: a
// view into the value, which must outlive it.
QStringView apara(QStringView valor);
QStringView apara(QString &&valor) = delete;

// The value trimmed and read as a number; nothing for an empty text or one that
// holds anything but digits.
std::optional<qint64> numero(QStringView valor);

// Not empty, digits only and a value other than 0.
bool numeroNaoZero(QStringView valor);

// Characters `inicio` (from 1) to `inicio + tamanho - 1`, as the old Copy took them,
// read as a number; nothing when they are not `tamanho` digits.
std::optional<int> parte(QStringView valor, int inicio, int tamanho);

// The opening of the code and date rules: an empty value or one of all zeros gives
// `codigoVazio`, then the numeric test of `tamanho` digits; "0000" when none holds,
// and the rule goes on with its own conditions.
QString vazioZerosNumerico(QStringView valor, int tamanho, const QString &codigoVazio);

// The value is one of a fixed set of codes.
inline bool umDe(qint64 valor, std::initializer_list<int> conjunto)
{
    return std::find(conjunto.begin(), conjunto.end(), valor) != conjunto.end();
}

// A day and month (ddmm) that is a date of the year, as DataValida takes the two
// texts joined.
bool dataValidaNoAno(QStringView diaMes, QStringView ano);

// A day and month (ddmm) of the year that is set: four digits, not all zeros.
bool diaMesInformado(QStringView valor);

// Two days and months (ddmm) compared month first, then day: below 0 when `a` comes
// first, 0 on the same day.
int comparaDiaMes(QStringView a, QStringView b);

// A day and month of the reference year before the admission day (ddmmyyyy), when
// the admission falls in that year (years compared as text): `codigo`, else "0000".
// Answers "0000" unless the day and month is set and the admission is eight digits
// and not all zeros.
QString diaMesAntesAdmissao(QStringView diaMes, QStringView DaAdmissaoEmpregado, QStringView AnoReferencia,
                            const QString &codigo);

} // namespace CriticaVinculo
