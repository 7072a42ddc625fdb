#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

// Plain pieces that the checks of the employee form share.

// The first code other than "0000" of rules already evaluated in order; "0000" when none.
QString PrimeiraRecusa(std::initializer_list<QString> Codigos);

// The three forms of a money value of the employee form: stored (nine digits of
// cents, no separators), displayed (FormataValor, "1.234,56" with leading blanks)
// and being typed (digits with an optional comma before the cents).

// Stored value -> displayed text; empty or all zeros shows "0,00".
QString FormataValorExibicao(const QString &Armazenado);
// Any text -> the text for typing: trimmed, without the thousands dots.
QString PreparaValorEdicao(const QString &Texto);
// Text -> stored value: separators removed, zeros on the left to nine characters.
// A text longer than nine characters once stripped comes back as it is, so the
// caller can tell it does not fit. Digits without a comma read as cents.
QString ValorParaCentavos(const QString &Texto);

// The opening of every money check: the text read as an amount.
struct LeituraValor {
    QString codigo;     // "0000", "0040" not a number, "0315" more than nine digits
    QString exibicao;   // FormataValor of the text, "000000000" for an empty one
    QString armazenado; // the stored form of `exibicao` (when codigo is "0000")
};
LeituraValor LeValor(const QString &Texto);

// A stored value read as cents; nothing when it is not nine digits or fewer.
std::optional<qint64> Centavos(const QString &Armazenado);

// The money check of a field: the text read as an amount, then the field's value
// rules with the stored form. `texto` is what the edit shows afterwards: the
// amount formatted when accepted, the text without dots when a rule refused it,
// the text unchanged when it did not read as an amount ("0040", "0315").
struct ChecagemDinheiro {
    QString codigo;
    QString texto;
    QString armazenado;
    bool aceito() const { return codigo == QLatin1String("0000"); }
};
ChecagemDinheiro ChecaDinheiro(const QString &Texto, QString (*Regra)(const QString &Armazenado));
