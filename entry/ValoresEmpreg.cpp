#include "entry/ValoresEmpreg.h"

#include "common/ugFuncoes.h"

namespace {

const QString Erro = QStringLiteral("Erro");
constexpr int Digitos = 9;

} // namespace

QString FormataValorExibicao(const QString &Armazenado)
{
    const QString v = AllTrim(Armazenado);
    if (v.isEmpty() || TodosZeros(v))
        return FormataValor(QStringLiteral("0000000,00"));
    const QString cheio = ZerosEsquerda(v, Digitos);
    return FormataValor(cheio.left(7) + QLatin1Char(',') + cheio.mid(7, 2));
}

QString PreparaValorEdicao(const QString &Texto)
{
    return RetiraPontos(AllTrim(Texto));
}

QString ValorParaCentavos(const QString &Texto)
{
    const QString digitos = RetiraPontos(AllTrim(Texto)).remove(QLatin1Char(','));
    if (digitos.size() > Digitos)
        return digitos;
    return QString(Digitos - digitos.size(), QLatin1Char('0')) + digitos;
}

ValorChecado ChecaValor(const QString &Texto)
{
    ValorChecado r;
    r.exibido = FormataValor(Texto);
    if (r.exibido == Erro) {
        r.codigo = QStringLiteral("0040");
        return r;
    }
    if (AllTrim(r.exibido).isEmpty())
        r.exibido = QString(Digitos, QLatin1Char('0'));
    r.centavos = ValorParaCentavos(r.exibido);
    r.codigo = AllTrim(r.centavos).size() > Digitos ? QStringLiteral("0315") : QStringLiteral("0000");
    return r;
}
