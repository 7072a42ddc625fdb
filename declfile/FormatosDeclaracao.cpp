#include "declfile/FormatosDeclaracao.h"

#include "common/ugFuncoes.h"

namespace FormatosDeclaracao {

namespace {

// The old Copy: 1-based, positions past the end give nothing.
QString copia(const QString &s, int de, int n)
{
    return s.mid(de - 1, n);
}

bool soDigitos(const QString &s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

bool VazioOuZeros(const QString &valor)
{
    const QString t = AllTrim(valor);
    return t.isEmpty() || TodosZeros(t);
}

QString Cep(const QString &cep)
{
    if (AllTrim(cep).isEmpty())
        return {};
    return copia(cep, 1, 5) + QLatin1Char('-') + copia(cep, 6, 3);
}

QString Municipio(const QString &codigo)
{
    if (AllTrim(codigo).isEmpty())
        return {};
    return copia(codigo, 1, 2) + QLatin1Char('-') + copia(codigo, 3, 5);
}

QString Cnae(const QString &codigo)
{
    if (AllTrim(codigo).isEmpty())
        return {};
    return copia(codigo, 1, 2) + QLatin1Char('.') + copia(codigo, 3, 2) + QLatin1Char('-') + copia(codigo, 5, 1);
}

QString NaturezaJuridica(const QString &codigo)
{
    if (AllTrim(codigo).isEmpty())
        return {};
    return copia(codigo, 1, 3) + QLatin1Char('-') + copia(codigo, 4, 1);
}

QString Cpf(const QString &cpf)
{
    return copia(cpf, 1, 3) + QLatin1Char('.') + copia(cpf, 4, 3) + QLatin1Char('.') + copia(cpf, 7, 3)
           + QLatin1Char('-') + copia(cpf, 10, 2);
}

QString DiaMes(const QString &data)
{
    if (AllTrim(data).isEmpty())
        return {};
    return copia(data, 1, 2) + QLatin1Char('/') + copia(data, 3, 2);
}

QString Dinheiro(const QString &centavos)
{
    const QString t = AllTrim(centavos);
    if (t.isEmpty() || !soDigitos(t))
        return t;
    // What FormataValor writes for these digits as cents, without its parsing (a long
    // report formats a dozen amounts for every link): no leading zeros but one before
    // the comma, a dot between thousands.
    qsizetype inicio = 0;
    while (inicio < t.size() - 3 && t.at(inicio) == QLatin1Char('0'))
        ++inicio;
    const QString digitos = ZerosEsquerda(t.mid(inicio), std::max<int>(3, int(t.size() - inicio)));
    const qsizetype inteiros = digitos.size() - 2;
    QString texto;
    texto.reserve(digitos.size() + digitos.size() / 3 + 1);
    for (qsizetype i = 0; i < inteiros; ++i) {
        if (i > 0 && (inteiros - i) % 3 == 0)
            texto += QLatin1Char('.');
        texto += digitos.at(i);
    }
    texto += QLatin1Char(',');
    texto += QStringView(digitos).right(2);
    return texto;
}

QString DinheiroSemMilhar(const QString &centavos)
{
    const QString t = AllTrim(centavos);
    if (t.isEmpty() || !soDigitos(t))
        return t;
    QString digitos = RetiraZerosEsquerda(t);
    if (digitos.isEmpty())
        return {};
    if (digitos.size() < 3)
        digitos = ZerosEsquerda(digitos, 3);
    return digitos.left(digitos.size() - 2) + QLatin1Char(',') + digitos.right(2);
}

QString fFormataValorConsulta(const QString &valor)
{
    const QString t = AllTrim(valor);
    if (!soDigitos(t))
        return t;
    if (t.isEmpty())
        return QStringLiteral("Erro");
    return FormataValor(copia(t, 1, 7) + QLatin1Char(',') + copia(t, 8, 2));
}

QString Telefone(const QString &ddd, const QString &numero)
{
    QString texto;
    if (!VazioOuZeros(ddd))
        texto = QLatin1Char('(') + RetiraZerosEsquerda(AllTrim(ddd)) + QLatin1Char(')');
    if (!VazioOuZeros(numero))
        texto = AllTrim(texto) + FormataTelefone(numero);
    return texto;
}

} // namespace FormatosDeclaracao
