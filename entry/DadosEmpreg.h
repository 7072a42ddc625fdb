#pragma once

#include "entry/ValoresEmpreg.h"

#include <QString>

#include <initializer_list>
#include <optional>

// Plain pieces that the checks of the employee form share.

// The first code other than "0000" of rules already evaluated in order; "0000" when none.
QString PrimeiraRecusa(std::initializer_list<QString> Codigos);

// A stored value read as cents; nothing when it is not nine digits or fewer.
std::optional<qint64> Centavos(const QString &Armazenado);

// The money check of a field: the text read as an amount, then the field's value
// rule with the stored form. `texto` is what the edit shows afterwards: the amount
// formatted when accepted, the text without dots when the rule refused it, the
// text unchanged when it did not read as an amount ("0040", "0315").
struct ChecagemDinheiro {
    QString codigo;
    QString texto;
    QString armazenado;
    bool aceito() const { return codigo == QLatin1String("0000"); }
};
ChecagemDinheiro ChecaDinheiro(const QString &Texto, QString (*Regra)(const QString &Armazenado));
