#include "rules/ugCriticaEconomica.h"

#include "common/ugFuncoes.h"
#include "rules/ConsultaApoio.h"
#include "rules/ugNotacaoCritica.h"

#include <initializer_list>
#include <optional>

using NotacaoCritica::Aceito;
using NotacaoCritica::numero;

namespace {

// Empty or all zeros: `vazio`; then numeric(tamanho); then the code must be in the table.
QString codigoDeTabela(const QString &valor, const QString &tamanho, const QString &tabela, const QString &vazio,
                       const QString &inexistente)
{
    const QString s = AllTrim(valor);
    if (s.isEmpty())
        return vazio;
    const QString codigo = CriticaNumerico(s, tamanho);
    if (codigo != Aceito)
        return codigo;
    if (TodosZeros(s))
        return vazio;
    if (!ConsultaApoio::atual().existe(tabela, s))
        return inexistente;
    return Aceito;
}

// Only the first ten characters are compared, so "PREF" and "PREF." match a name
// that is exactly that word.
bool ehPrefeitura(const QString &razaoSocial)
{
    const QString inicio = AllTrim(razaoSocial).left(10).toUpper();
    return inicio == QLatin1String("PREFEITURA") || inicio == QLatin1String("PREF") || inicio == QLatin1String("PREF.");
}

// The sum of counts left-filled with zeros to `largura`; an empty value counts as
// zero; nothing when one of them is not a number.
std::optional<qint64> soma(std::initializer_list<const QString *> valores, int largura)
{
    qint64 total = 0;
    for (const QString *v : valores) {
        const auto n = numero(ZerosEsquerda(AllTrim(*v), largura));
        if (!n)
            return std::nullopt;
        total += *n;
    }
    return total;
}

} // namespace

QString CriticaCNAE(const QString &cnae)
{
    return codigoDeTabela(cnae, QStringLiteral("5"), QStringLiteral("TB8CNAE"), QStringLiteral("0360"),
                          QStringLiteral("0361"));
}

QString CriticaNaturezaJuridica(const QString &naturezaJuridica)
{
    return codigoDeTabela(naturezaJuridica, QStringLiteral("4"), QStringLiteral("TB8NATJU"), QStringLiteral("0370"),
                          QStringLiteral("0371"));
}

QString CriticaNatJuPrefeitura(const QString &naturezaJuridica, const QString &razaoSocial)
{
    if (ehPrefeitura(razaoSocial) && AllTrim(naturezaJuridica) != QLatin1String("1031"))
        return QStringLiteral("0372");
    return Aceito;
}

QString CriticaCNAECondominio(const QString &cnae, const QString &razaoSocial)
{
    const QString c = AllTrim(cnae);
    const QString nome = AllTrim(razaoSocial).toUpper();
    if ((nome.left(10) == QLatin1String("CONDOMINIO") || nome.left(8) == QLatin1String("EDIFICIO"))
        && c != QLatin1String("70408"))
        return QStringLiteral("0362");
    if (ehPrefeitura(razaoSocial) && !c.startsWith(QLatin1String("75")))
        return QStringLiteral("0363");
    return Aceito;
}

QString CriticaMesDataBase(const QString &mes)
{
    const QString s = AllTrim(mes);
    if (s.isEmpty())
        return QStringLiteral("0030");
    const QString codigo = CriticaNumerico(s, QStringLiteral("2"));
    if (codigo != Aceito)
        return codigo;
    if (s > QLatin1String("12"))
        return QStringLiteral("0071");
    return Aceito;
}

QString CriticaMesDataBaseObrigatorio(const QString &mes, const QString &indicadorOrviNegativa)
{
    if (indicadorOrviNegativa == QLatin1String("0") && TodosZeros(mes))
        return QStringLiteral("0070");
    return Aceito;
}

QString CriticaPorte(const QString &porte)
{
    if (porte == QLatin1String("1") || porte == QLatin1String("2") || porte == QLatin1String("3"))
        return Aceito;
    return QStringLiteral("3124");
}

QString CriticaOptanteSimples(const QString &optante)
{
    if (optante == QLatin1String("1") || optante == QLatin1String("2"))
        return Aceito;
    return QStringLiteral("3604");
}

QString CriticaOptanteSimplesPorte(const QString &optante, const QString &porte)
{
    if (porte == QLatin1String("3") && optante != QLatin1String("2"))
        return QStringLiteral("3125");
    return Aceito;
}

QString CriticaDataEncerramento(const QString &indicador, const QString &data, const QString &anoReferencia,
                                bool estrita)
{
    if (AllTrim(indicador) == QLatin1String("1")) {
        const QString s = AllTrim(data);
        if (s.isEmpty() || TodosZeros(s))
            return QStringLiteral("3513");
        const QString codigo = CriticaNumerico(s, QStringLiteral("8"));
        if (codigo != Aceito)
            return codigo;
        if (!DataValida(s))
            return QStringLiteral("3514");
        // The years are compared as numbers only when the reference year is one.
        const auto ano = numero(AllTrim(anoReferencia));
        const auto dia = numero(NotacaoCritica::aaaammdd(s));
        if (!ano || *ano > 9999 || !dia)
            return Aceito;
        if (*dia < *ano * 10000 + 101 || *dia > (*ano + 1) * 10000 + 1231)
            return QStringLiteral("3516");
        return Aceito;
    }
    if (!estrita) {
        if (!data.isEmpty() && !TodosZeros(data) && data.size() != 4)
            return QStringLiteral("3515");
        return Aceito;
    }
    const QString s = AllTrim(data);
    if (s.isEmpty())
        return QStringLiteral("3514");
    if (!TodosZeros(s) && s.size() != 4)
        return QStringLiteral("3515");
    return Aceito;
}

QString CriticaParticipaPAT(const QString &participa)
{
    const QString s = AllTrim(participa);
    if (s.isEmpty())
        return QStringLiteral("3608");
    if (s != QLatin1String("1") && s != QLatin1String("2"))
        return QStringLiteral("3602");
    return Aceito;
}

QString CriticaQtdVinculosPAT(const QString &quantidade)
{
    const QString s = AllTrim(quantidade);
    if (s.isEmpty())
        return Aceito;
    return CriticaNumerico(s, QStringLiteral("6"));
}

QString CriticaVinculosPAT(const QString &participa, const QString &menor5, const QString &maior5)
{
    if (participa != QLatin1String("2"))
        return Aceito;
    const auto total = soma({&menor5, &maior5}, 6);
    if (total && *total != 0)
        return QStringLiteral("3525");
    return Aceito;
}

QString CriticaPercentualPAT(const QString &percentual)
{
    const QString s = AllTrim(percentual);
    if (s.isEmpty())
        return Aceito;
    const QString codigo = CriticaNumerico(s, QStringLiteral("3"));
    if (codigo != Aceito)
        return codigo;
    const auto valor = numero(s);
    if (valor && *valor > 100)
        return QStringLiteral("3521");
    return Aceito;
}

QString CriticaPercentuaisPAT(const QString &participa, const QString &servicoProprio, const QString &admCozinha,
                              const QString &refeicaoConvenio, const QString &refeicaoTransportadora,
                              const QString &cestaAlimento, const QString &alimentacaoConvenio)
{
    const auto total = soma({&servicoProprio, &admCozinha, &refeicaoConvenio, &refeicaoTransportadora, &cestaAlimento,
                             &alimentacaoConvenio},
                            3);
    if (!total)
        return Aceito;
    if (participa == QLatin1String("1"))
        return *total > 100 ? QStringLiteral("3601") : Aceito;
    return *total != 0 ? QStringLiteral("3526") : Aceito;
}
