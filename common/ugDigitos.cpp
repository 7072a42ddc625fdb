#include "common/ugDigitos.h"

#include <QString>

#include <algorithm>
#include <array>

namespace {

bool digitos(QStringView s, qsizetype tamanho)
{
    return s.size() == tamanho
           && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

int valor(QChar c)
{
    return c.unicode() - u'0';
}

// A computed digit above 9 becomes "X", which no digit of the input equals.
QChar digitoVerificador(int v)
{
    return v <= 9 ? QChar(u'0' + v) : QLatin1Char('X');
}

// Weights 2 up to `pesoMaximo` from the rightmost character, then again from 2.
int somaPesos(QStringView s, qsizetype quantidade, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = quantidade - 1; i >= 0; --i) {
        soma += valor(s[i]) * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

int SomaPesos2a9(QStringView s, qsizetype quantidade)
{
    return somaPesos(s, quantidade, 9);
}

int SomaPesos2a11(QStringView s, qsizetype quantidade)
{
    return somaPesos(s, quantidade, 11);
}

int Modulo11(int soma)
{
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

} // namespace

bool ValidaCNPJ(QStringView CNPJ)
{
    if (!digitos(CNPJ, 14) || CNPJ.mid(8, 4) == QLatin1String("0000"))
        return false;
    return digitoVerificador(Modulo11(SomaPesos2a9(CNPJ, 12))) == CNPJ[12]
           && digitoVerificador(Modulo11(SomaPesos2a9(CNPJ, 13))) == CNPJ[13];
}

bool ValidaCPF(QStringView CPF)
{
    if (!digitos(CPF, 11))
        return false;
    return digitoVerificador(Modulo11(SomaPesos2a11(CPF, 9))) == CPF[9]
           && digitoVerificador(Modulo11(SomaPesos2a11(CPF, 10))) == CPF[10];
}

bool ValidaPIS(QStringView PIS)
{
    if (!digitos(PIS, 11) || (PIS[0] != QLatin1Char('1') && PIS[0] != QLatin1Char('2')))
        return false;
    const int r = SomaPesos2a9(PIS, 10) % 11;
    // Remainder 1 has no valid check digit.
    if (r == 1)
        return false;
    if (digitoVerificador(r == 0 ? 0 : 11 - r) != PIS[10])
        return false;
    return PIS != QLatin1String("12345678900") && PIS != QLatin1String("10987654321")
           && PIS != QLatin1String("10000000008");
}

bool ValidaCEI(QStringView CEI)
{
    if (!digitos(CEI, 14) || CEI[0] != QLatin1Char('0') || CEI[1] != QLatin1Char('0')
        || CEI.mid(2, 4) == QLatin1String("0000"))
        return false;
    static constexpr std::array<int, 11> pesos{7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    int soma = 0;
    for (qsizetype i = 0; i < qsizetype(pesos.size()); ++i)
        soma += valor(CEI[2 + i]) * pesos[std::size_t(i)];
    const int s = soma % 100;
    const int t = (s / 10 + s % 10) % 10;
    return digitoVerificador((10 - t) % 10) == CEI[13];
}
