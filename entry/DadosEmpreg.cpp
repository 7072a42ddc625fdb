/*
 * Turns amounts between typed, stored and shown form and picks the code to report, for the checks
 * of the leave and pay pages.
 */
#include "entry/DadosEmpreg.h"

#include "common/ugFuncoes.h"
#include "rules/ugNotacaoCritica.h"

QString PrimeiraRecusa(std::initializer_list<QString> Codigos)
{
    for (const QString &codigo : Codigos)
        if (codigo != QLatin1String("0000"))
            return codigo;
    return QStringLiteral("0000");
}

std::optional<qint64> Centavos(const QString &Armazenado)
{
    const QString valor = AllTrim(Armazenado);
    // The length is judged before the number is read, so ten digits are refused even with leading
    // zeros.
    if (valor.size() > 9)
        return std::nullopt;
    return NotacaoCritica::numero(valor);
}

ChecagemDinheiro ChecaDinheiro(const QString &Texto, QString (*Regra)(const QString &Armazenado))
{
    const ValorChecado valor = ChecaValor(Texto);
    ChecagemDinheiro checagem{valor.codigo, Texto, valor.centavos};
    if (!checagem.aceito())
        return checagem;
    // Without a rule the reading's "0000" stands.
    checagem.codigo = Regra ? Regra(valor.centavos) : valor.codigo;
    checagem.texto = checagem.aceito() ? FormataValor(valor.exibido) : RetiraPontos(valor.exibido);
    return checagem;
}
