#include "DadosEmpreg.h"

#include "ugFuncoes.h"
#include "ugNotacaoCritica.h"

namespace {
const QString NoveZeros = QStringLiteral("000000000");
}

QString PrimeiraRecusa(std::initializer_list<QString> Codigos)
{
    for (const QString &codigo : Codigos)
        if (codigo != QLatin1String("0000"))
            return codigo;
    return QStringLiteral("0000");
}

QString FormataValorExibicao(const QString &Armazenado)
{
    const QString valor = AllTrim(Armazenado);
    if (valor.isEmpty() || TodosZeros(valor))
        return FormataValor(QStringLiteral("0000000,00"));
    const QString nove = ZerosEsquerda(valor, 9);
    return FormataValor(nove.left(7) + QLatin1Char(',') + nove.mid(7, 2));
}

QString PreparaValorEdicao(const QString &Texto)
{
    return RetiraPontos(Texto);
}

QString ValorParaCentavos(const QString &Texto)
{
    const QString digitos = RetiraPontos(Texto).remove(QLatin1Char(','));
    if (digitos.size() > 9)
        return digitos;
    return ZerosEsquerda(digitos, 9);
}

LeituraValor LeValor(const QString &Texto)
{
    LeituraValor leitura;
    leitura.exibicao = FormataValor(Texto);
    if (leitura.exibicao == QLatin1String("Erro")) {
        leitura.codigo = QStringLiteral("0040");
        return leitura;
    }
    if (AllTrim(leitura.exibicao).isEmpty())
        leitura.exibicao = NoveZeros;
    leitura.armazenado = ValorParaCentavos(leitura.exibicao);
    leitura.codigo = AllTrim(leitura.armazenado).size() > 9 ? QStringLiteral("0315") : QStringLiteral("0000");
    return leitura;
}

std::optional<qint64> Centavos(const QString &Armazenado)
{
    const QString valor = AllTrim(Armazenado);
    if (valor.size() > 9)
        return std::nullopt;
    return NotacaoCritica::numero(valor);
}

ChecagemDinheiro ChecaDinheiro(const QString &Texto, QString (*Regra)(const QString &Armazenado))
{
    const LeituraValor leitura = LeValor(Texto);
    ChecagemDinheiro checagem{leitura.codigo, Texto, leitura.armazenado};
    if (leitura.codigo != QLatin1String("0000"))
        return checagem;
    checagem.codigo = Regra ? Regra(leitura.armazenado) : leitura.codigo;
    checagem.texto = checagem.aceito() ? FormataValor(leitura.exibicao) : RetiraPontos(leitura.exibicao);
    return checagem;
}
