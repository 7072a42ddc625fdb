#pragma once

#include <QString>

// Check digits of the registration numbers, at their stored widths. A value of
// another length or with a character that is not a digit is refused.
bool ValidaCNPJ(const QString &CNPJ); // 14 digits
bool ValidaCEI(const QString &CEI);   // 14 characters, the first two "00"
bool ValidaCPF(const QString &CPF);   // 11 digits
bool ValidaPIS(const QString &PIS);   // 11 digits
