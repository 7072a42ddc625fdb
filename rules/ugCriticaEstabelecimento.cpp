#include "rules/ugCriticaEstabelecimento.h"

#include "common/ugDigitos.h"
#include "common/ugFuncoes.h"
#include "rules/ugNotacaoCritica.h"

using NotacaoCritica::Aceito;
using NotacaoCritica::digitos;

namespace {

bool digitoOuMaiuscula(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The classification of a number that is neither empty nor all zeros.
QString classifica(const QString &inscricao, const QString &ambos, const QString &nenhum)
{
    const bool cnpj = ValidaCNPJ(inscricao);
    const bool cei = ValidaCEI(inscricao);
    if (cnpj && cei)
        return ambos;
    if (cnpj)
        return QStringLiteral("0051");
    if (cei)
        return QStringLiteral("0052");
    return nenhum;
}

// Empty: `vazio`; then the text test.
QString textoObrigatorio(QString &valor, const QString &vazio)
{
    valor = AllTrim(valor);
    if (valor.isEmpty())
        return vazio;
    return CriticaTexto(valor);
}

} // namespace

QString CriticaInscricao(const QString &inscricao)
{
    const QString s = AllTrim(inscricao);
    if (s.isEmpty())
        return QStringLiteral("0055");
    const QString codigo = CriticaNumerico(s, QStringLiteral("14"));
    if (codigo != Aceito)
        return codigo;
    if (TodosZeros(s))
        return QStringLiteral("0055");
    return classifica(s, QStringLiteral("0050"), QStringLiteral("0053"));
}

QString CriticaTipoInscricaoEstab(const QString &tipo)
{
    const QString s = AllTrim(tipo);
    if (s.isEmpty())
        return QStringLiteral("0132");
    const QString codigo = CriticaNumerico(s, QStringLiteral("1"));
    if (codigo != Aceito)
        return codigo;
    if (s != QLatin1String("1") && s != QLatin1String("3"))
        return QStringLiteral("0130");
    return Aceito;
}

QString CriticaInscricaoTipo(const QString &inscricao, const QString &tipo)
{
    const QString s = AllTrim(inscricao);
    const QString t = AllTrim(tipo);
    if (s.isEmpty() || TodosZeros(s) || t.isEmpty() || TodosZeros(t))
        return Aceito;
    // A number that is not fourteen digits is the finding of the inscription's own rule.
    if (!digitos(s, 14))
        return Aceito;
    if (t == QLatin1String("1") && !ValidaCNPJ(s))
        return QStringLiteral("0131");
    if (t == QLatin1String("3") && !ValidaCEI(s))
        return QStringLiteral("0131");
    return Aceito;
}

QString CriticaPrefixo(const QString &prefixo)
{
    const QString s = AllTrim(prefixo);
    if (s.isEmpty())
        return QStringLiteral("0061");
    if (!digitoOuMaiuscula(s.at(0)))
        return QStringLiteral("0060");
    if (s.size() == 2)
        return digitoOuMaiuscula(s.at(1)) ? Aceito : QStringLiteral("0060");
    if (s.size() == 1)
        return QStringLiteral("0062");
    return QStringLiteral("X");
}

QString CriticaCEIVinculado(const QString &ceiVinculado)
{
    const QString s = AllTrim(ceiVinculado);
    if (s.isEmpty())
        return QStringLiteral("0431");
    const QString codigo = CriticaNumerico(s, QStringLiteral("14"));
    if (codigo != Aceito)
        return codigo;
    if (!TodosZeros(s) && !ValidaCEI(s))
        return QStringLiteral("0430");
    return Aceito;
}

QString CriticaCEIVinculadoTipo(const QString &tipo, const QString &ceiVinculado)
{
    if (!TodosZeros(ceiVinculado) && AllTrim(tipo) == QLatin1String("3"))
        return QStringLiteral("0350");
    return Aceito;
}

QString CriticaIndicadorOrviNegativa(const QString &indicador)
{
    const QString s = AllTrim(indicador);
    if (s.isEmpty())
        return QStringLiteral("0140");
    const QString codigo = CriticaNumerico(s, QStringLiteral("1"));
    if (codigo != Aceito)
        return codigo;
    if (s > QLatin1String("1"))
        return QStringLiteral("0140");
    return Aceito;
}

QString CriticaOrviNegativaCEI(const QString &indicador, const QString &tipo, const QString &ceiVinculado)
{
    if (indicador != QLatin1String("1"))
        return Aceito;
    if (tipo == QLatin1String("3"))
        return QStringLiteral("0133");
    if (tipo == QLatin1String("1") && !TodosZeros(ceiVinculado))
        return QStringLiteral("0133");
    return Aceito;
}

QString CriticaRazaoSocial(QString &razaoSocial, const QString &inscricao)
{
    const QString codigo = textoObrigatorio(razaoSocial, QStringLiteral("0110"));
    if (codigo != Aceito)
        return codigo;
    const QString nome = razaoSocial.toUpper();
    if (nome == QLatin1String("MATRIZ") || nome == QLatin1String("FILIAL"))
        return QStringLiteral("0111");
    // A root of zeros is reserved to that one bank.
    if (inscricao.left(8) == QLatin1String("00000000") && nome.left(15) != QLatin1String("BANCO DO BRASIL"))
        return QStringLiteral("0053");
    return Aceito;
}

QString CriticaLogradouro(QString &logradouro)
{
    logradouro = AllTrim(logradouro);
    if (logradouro.isEmpty())
        return QStringLiteral("0120");
    if (!SemRepeticao(logradouro))
        return QStringLiteral("3100");
    return CriticaTexto(logradouro);
}

QString CriticaNumeroEndereco(const QString &numero)
{
    return CriticaNumerico(AllTrim(numero), QStringLiteral("6"));
}

QString CriticaComplemento(QString &complemento)
{
    complemento = AllTrim(complemento);
    if (complemento.isEmpty())
        return Aceito;
    if (!TextoValido(complemento))
        return QStringLiteral("0020");
    if (!SemRepeticao(complemento))
        return QStringLiteral("3100");
    return Aceito;
}

QString CriticaNumeroOuComplemento(const QString &numero, const QString &complemento)
{
    const QString n = AllTrim(numero);
    if (!n.isEmpty() && !TodosZeros(n))
        return Aceito;
    if (AllTrim(complemento).isEmpty())
        return QStringLiteral("0120");
    return Aceito;
}

QString CriticaBairro(QString &bairro)
{
    bairro = AllTrim(bairro);
    if (bairro.isEmpty())
        return Aceito;
    return CriticaTexto(bairro);
}

QString CriticaNomeObrigatorio(QString &nome)
{
    return textoObrigatorio(nome, QStringLiteral("0093"));
}

QString CriticaDDD(const QString &ddd)
{
    return SoNumeros(ddd) ? Aceito : QStringLiteral("0400");
}

QString CriticaTelefone(const QString &telefone)
{
    return SoNumeros(telefone) ? Aceito : QStringLiteral("0401");
}

QString CriticaDDDTelefone(const QString &ddd, const QString &telefone)
{
    auto presente = [](const QString &v) {
        const QString s = AllTrim(v);
        return !s.isEmpty() && !TodosZeros(s);
    };
    const bool temDDD = presente(ddd);
    const bool temTelefone = presente(telefone);
    if (temDDD != temTelefone)
        return QStringLiteral("3101");
    if (!temDDD)
        return QStringLiteral("3102");
    return Aceito;
}

QString CriticaEmail(QString &email)
{
    email = AllTrim(email);
    if (email.isEmpty())
        return Aceito;
    if (!TextoValido(email))
        return QStringLiteral("0020");
    if (!ContemArroba(email))
        return QStringLiteral("3627");
    return Aceito;
}

QString CriticaUsoEmpresa(const QString &texto)
{
    return TextoValido(texto) ? Aceito : QStringLiteral("0020");
}

QString CriticaInscricaoResponsavel(const QString &inscricao, int digitados)
{
    const QString s = AllTrim(inscricao);
    if (s.isEmpty())
        return QStringLiteral("0055");
    if (!SoNumeros(s))
        return QStringLiteral("0040");
    if (digitados != 11) {
        if (TodosZeros(s))
            return QStringLiteral("0055");
        return classifica(s, QStringLiteral("0049"), QStringLiteral("0054"));
    }
    const QString raiz = s.left(3);
    const QString cpf = s.mid(3, 11);
    if (raiz == QLatin1String("000") && TodosZeros(cpf))
        return QStringLiteral("0055");
    if (raiz == QLatin1String("000") && ValidaCPF(cpf))
        return QStringLiteral("0056");
    return QStringLiteral("0054");
}

QString CriticaTipoInscricaoResponsavel(const QString &tipo)
{
    const QString s = AllTrim(tipo);
    if (s.isEmpty())
        return QStringLiteral("0128");
    const QString codigo = CriticaNumerico(s, QStringLiteral("1"));
    if (codigo != Aceito)
        return codigo;
    if (s != QLatin1String("1") && s != QLatin1String("3") && s != QLatin1String("4"))
        return QStringLiteral("0129");
    return Aceito;
}

namespace {

// The declaration is delivered in the calendar year after the base year.
const QString InicioEntrega = QStringLiteral("20040101");
const QString FimEntrega = QStringLiteral("20041231");

} // namespace

QString CriticaData2004A(const QString &dataGeracao)
{
    const QString s = AllTrim(dataGeracao);
    const QString codigo = CriticaNumerico(s, QStringLiteral("8"));
    if (codigo != Aceito)
        return codigo;
    if (TodosZeros(s))
        return QStringLiteral("0420");
    if (!DataValida(s))
        return QStringLiteral("0421");
    const QString data = NotacaoCritica::aaaammdd(s);
    if (data < InicioEntrega)
        return QStringLiteral("0420");
    if (data > FimEntrega)
        return QStringLiteral("0423");
    return Aceito;
}

QString CriticaData2004B(bool retificacao, const QString &dataRetificacao)
{
    const QString s = AllTrim(dataRetificacao);
    const QString codigo = CriticaNumerico(s, QStringLiteral("8"));
    if (codigo != Aceito)
        return codigo;
    if (!retificacao)
        return TodosZeros(s) ? Aceito : QStringLiteral("0411");
    if (TodosZeros(s))
        return QStringLiteral("0410");
    if (!DataValida(s))
        return QStringLiteral("0412");
    const QString data = NotacaoCritica::aaaammdd(s);
    if (data < InicioEntrega)
        return QStringLiteral("0410");
    if (data > FimEntrega)
        return QStringLiteral("0413");
    return Aceito;
}
