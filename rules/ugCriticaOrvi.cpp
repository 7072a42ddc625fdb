/*
 * Validates the place fields of an address (CEP, municipality, state and area code), singly and
 * against each other. The single-field rules refuse a blank or all-zero field, while the rules
 * that compare two fields accept one, so the same gap is not reported twice. CriticaFaixaCEP tries
 * the municipality's own ranges or prefix and can fall back on the fixed exceptions of
 * VerificaCEPdaUF; CriticaFaixaCEPUF tests the state's ranges. CriticaMunicipioCep chains these
 * for the entry forms. Apart from two constant tables held here, the reference data comes from
 * ConsultaApoio::atual().
 */
#include "rules/ugCriticaOrvi.h"

#include "common/ugFuncoes.h"
#include "rules/ConsultaApoio.h"
#include "rules/ugNotacaoCritica.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <utility>

using NotacaoCritica::Aceito;
using NotacaoCritica::numero;

// The header's extern declaration gives this const object external linkage; without it in scope,
// the definition would be local to this file and users elsewhere would not link.
const TCriticaOrvi CriticaOrvi;

namespace {

// Treats a zero-filled field like an empty one. Blanks are not removed here, so callers pass text
// already trimmed.
bool vazioOuZeros(const QString &s)
{
    return s.isEmpty() || TodosZeros(s);
}

// A CEP range of prefixes: bounds read as numbers; a bound that is not one matches nothing.
bool dentro(qint64 valor, const QString &inicial, const QString &final)
{
    // Both bounds are inclusive. Testing a and b first keeps the dereferences valid when a bound
    // could not be read.
    const auto a = numero(inicial);
    const auto b = numero(final);
    return a && b && *a <= valor && valor <= *b;
}

// CEPs accepted for a state whatever its municipality's ranges say.
struct ExcecoesUf {
    // Five-digit prefixes matched as text, so a leading zero counts, as in 09000.
    QStringList prefixos;
    // Inclusive ranges of five-digit prefixes, compared as numbers.
    QList<std::pair<int, int>> faixas;
};

const QHash<int, ExcecoesUf> &excecoesCep()
{
    // Built once, on the first call, and keyed by the state code that begins a municipality code.
    // The accessor returns a reference, so separate calls to constFind and cend work on the same
    // table.
    static const QHash<int, ExcecoesUf> tabela{
        {11, {{QStringLiteral("78939")}, {}}},
        {17, {{QStringLiteral("77714"), QStringLiteral("77785")}, {}}},
        {21, {{QStringLiteral("65368")}, {}}},
        {22, {{QStringLiteral("64180"), QStringLiteral("64764")}, {}}},
        {23,
         {{QStringLiteral("62230"), QStringLiteral("62790"), QStringLiteral("62980"), QStringLiteral("63165")}, {}}},
        {24,
         {{QStringLiteral("59182"), QStringLiteral("59245"), QStringLiteral("59260"), QStringLiteral("59270"),
           QStringLiteral("59290"), QStringLiteral("59440"), QStringLiteral("59680"), QStringLiteral("59950")},
          {}}},
        {25, {{}, {{58124, 58978}}}},
        {26, {{}, {{53400, 56870}}}},
        {27,
         {{QStringLiteral("57150"), QStringLiteral("57180"), QStringLiteral("57420"), QStringLiteral("57490"),
           QStringLiteral("57525"), QStringLiteral("57630"), QStringLiteral("57700")},
          {}}},
        {28,
         {{QStringLiteral("49130"), QStringLiteral("49500"), QStringLiteral("49580"), QStringLiteral("49670"),
           QStringLiteral("49700"), QStringLiteral("49945"), QStringLiteral("49970")},
          {}}},
        {29, {{}, {{44270, 48895}}}},
        {31, {{}, {{33000, 39848}}}},
        {32, {{QStringLiteral("29135"), QStringLiteral("29350"), QStringLiteral("29845")}, {}}},
        {33,
         {{QStringLiteral("25880"), QStringLiteral("27600"), QStringLiteral("28380"), QStringLiteral("28500"),
           QStringLiteral("28660")},
          {}}},
        {35, {{QStringLiteral("09000")}, {{11300, 19300}}}},
        {41, {{}, {{84950, 87840}}}},
        {42, {{}, {{88180, 89998}}}},
        {43, {{}, {{94800, 99950}}}},
        {50, {{}, {{79000, 79980}}}},
        {51, {{}, {{78110, 78795}}}},
        {52, {{}, {{73860, 76530}}}},
        {53, {{}, {{70640, 73499}}}},
    };
    return tabela;
}

// Area codes used in each state; a state without a row accepts every code.
const QHash<int, QList<int>> &dddsPorUf()
{
    // An area code may stand under several states: 61 is listed for 17, 29, 31, 52 and 53.
    static const QHash<int, QList<int>> tabela{
        {11, {69}},
        {12, {68}},
        {13, {92, 97}},
        {14, {95}},
        {15, {91, 93, 94}},
        {16, {96}},
        {17, {61, 63}},
        {21, {98, 99}},
        {22, {86, 89}},
        {23, {85, 88}},
        {24, {84}},
        {25, {83}},
        {26, {81, 87}},
        {27, {82}},
        {28, {79}},
        {29, {61, 71, 73, 74, 75, 77}},
        {31, {27, 31, 32, 33, 34, 35, 37, 38, 61}},
        {32, {27, 28}},
        {33, {21, 22, 24}},
        {35, {11, 12, 13, 14, 15, 16, 17, 18, 19, 21}},
        {41, {41, 42, 43, 44, 45, 46}},
        {42, {47, 48, 49}},
        {43, {51, 53, 54, 55}},
        {50, {67}},
        {51, {65, 66}},
        {52, {61, 62, 64}},
        {53, {61}},
    };
    return tabela;
}

} // namespace

QString CriticaCEP(const QString &cep)
{
    const QString s = AllTrim(cep);
    if (s.isEmpty())
        return QStringLiteral("0081");
    const QString codigo = CriticaNumerico(s, QStringLiteral("8"));
    if (codigo != Aceito)
        return codigo;
    // Has to come before the "00" test below, or an all-zero CEP would get 0080 instead of the
    // message for a missing one.
    if (TodosZeros(s))
        return QStringLiteral("0081");
    if (s.left(2) == QLatin1String("00"))
        return QStringLiteral("0080");
    return Aceito;
}

QString CriticaMunicipio(const QString &municipio)
{
    const QString s = AllTrim(municipio);
    if (s.isEmpty())
        return QStringLiteral("0092");
    const QString codigo = CriticaNumerico(s, QStringLiteral("7"));
    if (codigo != Aceito)
        return codigo;
    // Zeros mean that no municipality was given, so they get the blank field's message and not the
    // 0090 of a code absent from the table.
    if (TodosZeros(s))
        return QStringLiteral("0092");
    if (!ConsultaApoio::atual().existe(QStringLiteral("TB8MUNIC"), s))
        return QStringLiteral("0090");
    return Aceito;
}

QString CriticaUF(const QString &sgUf)
{
    const QString s = AllTrim(sgUf);
    if (vazioOuZeros(s))
        return QStringLiteral("0101");
    if (!ConsultaApoio::atual().ufPorSigla(s))
        return QStringLiteral("0100");
    return Aceito;
}

QString CriticaUFMunicipio(const QString &municipio, const QString &sgUf)
{
    const QString s = AllTrim(municipio);
    if (vazioOuZeros(s) || AllTrim(sgUf).isEmpty())
        return Aceito;
    // The first two digits of a municipality code are its state's code. When that state is not
    // found there is nothing to compare, and the rule accepts.
    const auto uf = ConsultaApoio::atual().ufPorCodigo(s.left(2));
    if (!uf)
        return Aceito;
    if (uf->sgUf != sgUf)
        return QStringLiteral("0091");
    return Aceito;
}

QString CriticaFaixaCEP(const QString &cep, const QString &municipio, int flag)
{
    const QString c = AllTrim(cep);
    const QString m = AllTrim(municipio);
    if (vazioOuZeros(c) || vazioOuZeros(m))
        return Aceito;
    // A CEP that is not eight digits is the finding of the CEP's own rule.
    if (!NotacaoCritica::digitos(c, 8))
        return Aceito;
    ConsultaApoio &apoio = ConsultaApoio::atual();
    const auto mun = apoio.municipio(m);
    if (!mun)
        return Aceito;
    // A municipality is identified either by ranges of CEPs or, when inFaixa is "0", by a single
    // five-digit prefix.
    if (mun->inFaixa != QLatin1String("0")) {
        const auto faixas = apoio.faixasMunicipio(m);
        // Without ranges to read, the CEP is refused at once and the state's exceptions are not
        // tried.
        if (!faixas)
            return QStringLiteral("0082");
        const qint64 n = *numero(c);
        // Stored bounds are prefixes, widened to full CEPs: 01000 to 05999 becomes 01000000 to
        // 05999999, which takes in 05999999 itself.
        for (const ConsultaApoio::FaixaCep &f : *faixas)
            if (dentro(n, f.inicial + QLatin1String("000"), f.final + QLatin1String("999")))
                return Aceito;
    } else {
        if (c.left(5) == mun->coCep)
            return Aceito;
        // With flag 0 an empty prefix does not settle the matter, and the CEP must still pass the
        // state's exceptions.
        if (mun->coCep.isEmpty() && flag == 1)
            return Aceito;
    }
    return VerificaCEPdaUF(c, m);
}

QString VerificaCEPdaUF(const QString &cep, const QString &municipio)
{
    const QString c = AllTrim(cep);
    const QString m = AllTrim(municipio);
    // The state comes from the municipality code. For municipality code 3500000 and CEP 12345678,
    // state 35 and prefix 12345 are read; 12345 lies within 11300 to 19300, so the CEP is
    // accepted.
    const auto uf = numero(m.left(2));
    const auto prefixoNumerico = numero(c.left(5));
    if (!SoNumeros(c) || !SoNumeros(m) || !uf || !prefixoNumerico)
        return Aceito;
    const auto excecoes = excecoesCep().constFind(int(*uf));
    // A state without a row has no exceptions, so the refusal stands.
    if (excecoes == excecoesCep().cend())
        return QStringLiteral("0082");
    const QString prefixo = c.left(5);
    if (excecoes->prefixos.contains(prefixo))
        return Aceito;
    for (const auto &[inicial, final] : excecoes->faixas)
        if (inicial <= *prefixoNumerico && *prefixoNumerico <= final)
            return Aceito;
    return QStringLiteral("0082");
}

// Compares the five-digit prefix with the bounds as stored, unlike CriticaFaixaCEP, which widens
// them to eight digits. A state for which no ranges are listed refuses the CEP with 0083.
QString CriticaFaixaCEPUF(const QString &cep, const QString &coUf)
{
    const QString c = AllTrim(cep);
    const QString uf = AllTrim(coUf);
    const auto prefixo = numero(c.left(5));
    if (vazioOuZeros(c) || !SoNumeros(c) || !prefixo || vazioOuZeros(uf))
        return Aceito;
    for (const ConsultaApoio::FaixaCep &f : ConsultaApoio::atual().faixasUf(uf))
        if (dentro(*prefixo, f.inicial, f.final))
            return Aceito;
    return QStringLiteral("0083");
}

// Area code 21 passes for state 33, while 11 gets 0402. The test for codes above 99 comes before
// the cast to int, since a very long number could otherwise be narrowed into a valid key:
// 4294967307 would become 11.
QString CriticaDDDUF(const QString &ddd, const QString &coUf)
{
    const QString d = AllTrim(ddd).left(2);
    const QString uf = AllTrim(coUf);
    const auto area = numero(d);
    const auto estado = numero(uf);
    if (vazioOuZeros(d) || !area || vazioOuZeros(uf) || !estado)
        return Aceito;
    // Codes outside the table, however long, accept every area code.
    const auto lista = *estado > 99 ? dddsPorUf().cend() : dddsPorUf().constFind(int(*estado));
    if (lista == dddsPorUf().cend())
        return Aceito;
    return lista->contains(int(*area)) ? Aceito : QStringLiteral("0402");
}

QString TCriticaOrvi::CriticaMunicipioCep(const QString &municipio, const QString &cep, QString &nomeMunicipio,
                                          QString &sgUf, QString &codigo) const
{
    // The remaining steps need a municipality that exists. On refusal the name and abbreviation
    // are left untouched, so the caller must not read them after answer "1".
    codigo = CriticaMunicipio(municipio);
    if (codigo != Aceito)
        return QStringLiteral("1");

    ConsultaApoio &apoio = ConsultaApoio::atual();
    const QString m = AllTrim(municipio);
    const auto mun = apoio.municipio(m);
    nomeMunicipio = mun ? mun->noMunicipio : QString();
    const auto uf = apoio.ufPorCodigo(m.left(2));
    sgUf = uf ? uf->sgUf : QString();

    // A blank or malformed CEP passes here and yields "0"; its format is the business of
    // CriticaCEP, which this method does not call.
    codigo = CriticaFaixaCEP(cep, m, 0);
    if (codigo == Aceito)
        return QStringLiteral("0");
    // The state check overwrites codigo, so the municipality's message is kept for answer "2".
    const QString codigoFaixa = codigo;
    codigo = CriticaFaixaCEPUF(cep, m.left(2));
    if (codigo != Aceito)
        return QStringLiteral("3");
    // The CEP fits the state but not the municipality. With a known prefix the mismatch is
    // reported with the saved message; otherwise codigo still holds the acceptance from the state
    // check and the answer is "4".
    if (mun && !mun->coCep.isEmpty()) {
        codigo = codigoFaixa;
        return QStringLiteral("2");
    }
    return QStringLiteral("4");
}
