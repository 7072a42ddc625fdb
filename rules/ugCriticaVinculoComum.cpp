/*
 * Reads texts as numbers, slices and days and months for the employment rules. numeroNaoZero and
 * diaMesAntesAdmissao trim through apara, while parte, diaMesInformado and comparaDiaMes take the
 * text as given, so blanks there count as characters.
 */
#include "rules/ugCriticaVinculoComum.h"

#include "common/ugFuncoes.h"

#include <algorithm>
#include <iterator>

namespace CriticaVinculo {

QStringView apara(QStringView valor)
{
    return Aparada(valor);
}

std::optional<qint64> numero(QStringView valor)
{
    return NotacaoCritica::numero(apara(valor));
}

bool numeroNaoZero(QStringView valor)
{
    const auto n = numero(valor);
    return n && *n != 0;
}

std::optional<int> parte(QStringView valor, int inicio, int tamanho)
{
    // Past the end mid gives a shorter view, which digitos then refuses by its length.
    const QStringView p = valor.mid(inicio - 1, tamanho);
    if (!digitos(p, tamanho))
        return std::nullopt;
    // Up to nine digits always fit an int.
    return int(*NotacaoCritica::numero(p));
}

QString vazioZerosNumerico(QStringView valor, int tamanho, const QString &codigoVazio)
{
    if (valor.isEmpty() || TodosZeros(valor))
        return codigoVazio;
    return CriticaNumerico(valor, tamanho);
}

bool dataValidaNoAno(QStringView diaMes, QStringView ano)
{
    char16_t data[8];
    // Keeps the copies below inside the eight-character buffer.
    if (diaMes.size() + ano.size() != qsizetype(std::size(data)))
        return false;
    std::copy(ano.utf16(), ano.utf16() + ano.size(), std::copy(diaMes.utf16(), diaMes.utf16() + diaMes.size(), data));
    return DataValida(QStringView(data, std::size(data)));
}

bool diaMesInformado(QStringView valor)
{
    return digitos(valor, 4) && !TodosZeros(valor);
}

int comparaDiaMes(QStringView a, QStringView b)
{
    // Equal-width digits sort as numbers: 3101 comes before 0102, since "01" is below "02" and the
    // days are not reached.
    const int porMes = a.mid(2, 2).compare(b.mid(2, 2));
    return porMes != 0 ? porMes : a.left(2).compare(b.left(2));
}

QString diaMesAntesAdmissao(QStringView diaMes, QStringView DaAdmissaoEmpregado, QStringView AnoReferencia,
                            const QString &codigo)
{
    const QStringView data = apara(diaMes);
    const QStringView admissao = apara(DaAdmissaoEmpregado);
    const QStringView anoReferencia = apara(AnoReferencia);
    if (anoReferencia.isEmpty() || !diaMesInformado(data) || !digitos(admissao, 8) || TodosZeros(admissao))
        return Aceito;
    // An admission of an earlier year leaves the whole reference year open.
    if (admissao.mid(4, 4) != anoReferencia)
        return Aceito;
    // With admission 15032003 and year 2003, 1403 gives codigo and 1503 passes.
    return comparaDiaMes(data, admissao.left(4)) < 0 ? codigo : Aceito;
}

} // namespace CriticaVinculo
