#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Small readings shared by the establishment rules. A value is read as a number
// only when it is one: the cross-field conditions that need a number answer "0000"
// otherwise, since the field's own rule reports the value.
namespace NotacaoCritica {

inline const QString Aceito = QStringLiteral("0000");

// Whether a rule's answer is "0000". Most answers are Aceito itself, recognised by
// its text's address before the characters are compared.
inline bool aceito(const QString &codigo)
{
    return codigo.size() == Aceito.size() && (codigo.constData() == Aceito.constData() || codigo == Aceito);
}

// A non-empty text of ASCII digits, read as a whole number; nothing otherwise.
inline std::optional<qint64> numero(QStringView s)
{
    if (s.isEmpty() || s.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

inline bool digitos(QStringView s, qsizetype tamanho)
{
    return s.size() == tamanho && numero(s).has_value();
}

// A date stored as ddmmyyyy, rebuilt as yyyymmdd so that texts compare as dates.
inline QString aaaammdd(QStringView ddmmaaaa)
{
    QString data = ddmmaaaa.mid(4, 4).toString();
    data += ddmmaaaa.mid(2, 2);
    data += ddmmaaaa.left(2);
    return data;
}

} // namespace NotacaoCritica
