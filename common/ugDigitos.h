#pragma once

#include <QString>

// Check digits of the registration numbers, at their stored widths. A value of
// another length or with a character that is not a digit is refused.
bool ValidaCNPJ(QStringView CNPJ); // 14 digits
bool ValidaCEI(QStringView CEI);   // 14 characters, the first two "00"
bool ValidaCPF(QStringView CPF);   // 11 digits
bool ValidaPIS(QStringView PIS);   // 11 digits
