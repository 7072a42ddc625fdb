#include "declfile/Cp1252.h"

#include <QList>
#include <QStringView>

namespace Cp1252 {

namespace {

// Code points of bytes 0x80-0x9F; the undefined ones keep their own value.
constexpr char16_t Faixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

bool byteDe(char32_t caractere, char &byte)
{
    if (caractere < 0x80 || (caractere >= 0xA0 && caractere <= 0xFF)) {
        byte = static_cast<char>(caractere);
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (Faixa80[i] == caractere) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    return false;
}

bool codifica(const QString &texto, QByteArray &bytes)
{
    bytes.clear();
    bytes.reserve(texto.size());
    for (char32_t c : QStringView(texto).toUcs4()) {
        char b = 0;
        if (!byteDe(c, b))
            return false;
        bytes.append(b);
    }
    return true;
}

QString decodifica(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        texto.append(QChar(u >= 0x80 && u < 0xA0 ? Faixa80[u - 0x80] : char16_t(u)));
    }
    return texto;
}

} // namespace Cp1252
