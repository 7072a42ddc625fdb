#pragma once

#include <QString>

// How the screens and reports of a declaration show the values of its records,
// which are stored as the file carries them (digits without masks); a blank value shows blank.
namespace FormatosDeclaracao {

QString Cep(const QString &cep);                 // 99999-999
QString Municipio(const QString &codigo);        // 99-99999
QString Cnae(const QString &codigo);             // 99.99-9
QString NaturezaJuridica(const QString &codigo); // 999-9
QString Cpf(const QString &cpf);                 // 999.999.999-99
QString DiaMes(const QString &data);             // ddmm(yyyy) -> dd/mm; blank stays blank

// An amount of nine digits of cents as "#,###,##0.00" ("0,00" for zeros); a value
// that is not made of digits comes back trimmed.
QString Dinheiro(const QString &centavos);
// The same amount without thousands separators ("0,50", "1500,00"); zeros give "".
QString DinheiroSemMilhar(const QString &centavos);
// The viewing screens' money: "###,##0.00" preceded by blanks by its length, as the
// entry forms show it; "Erro" for digits that are no amount, a value with other
// characters trimmed and unchanged.
QString fFormataValorConsulta(const QString &valor);

// "(" area code without leading zeros ")" and the number as FormataTelefone gives
// it; each part only when it is neither empty nor zeros.
QString Telefone(const QString &ddd, const QString &numero);

bool VazioOuZeros(const QString &valor); // trimmed empty or all zeros

} // namespace FormatosDeclaracao
