#include "rules/ugCriticaVinculoComum.h"

#include "common/ugFuncoes.h"

namespace CriticaVinculo {

QString apara(const QString &valor)
{
    return AllTrim(valor);
}

std::optional<qint64> numero(const QString &valor)
{
    return NotacaoCritica::numero(apara(valor));
}

bool numeroNaoZero(const QString &valor)
{
    const auto n = numero(valor);
    return n && *n != 0;
}

std::optional<int> parte(const QString &valor, int inicio, int tamanho)
{
    const QStringView p = QStringView(valor).mid(inicio - 1, tamanho);
    if (!digitos(p, tamanho))
        return std::nullopt;
    return int(*NotacaoCritica::numero(p));
}

QString vazioZerosNumerico(const QString &valor, int tamanho, const QString &codigoVazio)
{
    if (valor.isEmpty() || TodosZeros(valor))
        return codigoVazio;
    return CriticaNumerico(valor, QString::number(tamanho));
}

bool diaMesInformado(const QString &valor)
{
    return digitos(valor, 4) && !TodosZeros(valor);
}

int comparaDiaMes(const QString &a, const QString &b)
{
    const int porMes = QStringView(a).mid(2, 2).compare(QStringView(b).mid(2, 2));
    return porMes != 0 ? porMes : QStringView(a).left(2).compare(QStringView(b).left(2));
}

QString diaMesAntesAdmissao(const QString &diaMes, const QString &DaAdmissaoEmpregado,
                            const QString &AnoReferencia, const QString &codigo)
{
    const QString data = apara(diaMes);
    const QString admissao = apara(DaAdmissaoEmpregado);
    const QString anoReferencia = apara(AnoReferencia);
    if (anoReferencia.isEmpty() || !diaMesInformado(data) || !digitos(admissao, 8) || TodosZeros(admissao))
        return Aceito;
    // An admission of an earlier year leaves the whole reference year open.
    if (admissao.mid(4, 4) != anoReferencia)
        return Aceito;
    return comparaDiaMes(data, admissao.left(4)) < 0 ? codigo : Aceito;
}

} // namespace CriticaVinculo
