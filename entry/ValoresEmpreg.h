#pragma once

#include <QString>

// The three forms of a money value of the employee form:
// stored    nine digits of cents ("000123456");
// displayed FormataValor's "###,##0.00" with leading blanks ("   1.234,56");
// typed     digits with an optional comma before the cents ("1234,56").

// Stored -> displayed. Empty or all zeros shows "0,00".
QString FormataValorExibicao(const QString &Armazenado);
// Any text -> the text for typing: trimmed, without thousands dots.
QString PreparaValorEdicao(const QString &Texto);
// Text -> stored: without dots and comma, zeros on the left to nine. Digits typed
// without a comma are thus cents ("1500" is 15,00). Longer than nine after
// removing the separators: returned as it is, for the caller to refuse.
QString ValorParaCentavos(const QString &Texto);

// The first steps of the check of a money edit, before the field's own rules.
struct ValorChecado {
    QString codigo;   // "0000", "0040" not a number, "0315" more than nine digits
    QString exibido;  // FormataValor of the text; nine zeros for an empty one
    QString centavos; // the stored form, when codigo is "0000"
};
ValorChecado ChecaValor(const QString &Texto);
