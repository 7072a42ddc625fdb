#include "rules/ugCriticaEmpregado.h"

#include "common/ugDigitos.h"
#include "common/ugFuncoes.h"
#include "rules/ConsultaApoio.h"
#include "rules/ugCriticaVinculoComum.h"

using namespace CriticaVinculo;

namespace {

// Brazilians have no year of arrival.
const QString kBrasileira = QStringLiteral("10");

bool existeEm(const QString &tabela, QStringView codigo)
{
    return ConsultaApoio::atual().existe(tabela, codigo);
}

bool indicador12(const QString &valor)
{
    const QStringView t = apara(valor);
    return t == QLatin1String("1") || t == QLatin1String("2");
}

// The birthday of the birth date (ddmmyyyy) falls on or before the day of `data`
// within a year.
bool aniversarioAtingido(QStringView nascimento, QStringView data)
{
    const int mesN = nascimento.mid(2, 2).toInt();
    const int mesD = data.mid(2, 2).toInt();
    return mesN < mesD || (mesN == mesD && nascimento.left(2).toInt() <= data.left(2).toInt());
}

} // namespace

// ---- identity and personal data ----

QString CriticaPISPASEP(const QString &CoPisPasepEmpregado)
{
    const QStringView pis = apara(CoPisPasepEmpregado);
    if (pis.isEmpty())
        return QStringLiteral("0153");
    if (const QString c = CriticaNumerico(pis, QStringLiteral("11")); c != Aceito)
        return c;
    if (!TodosZeros(pis) && !ValidaPIS(pis))
        return QStringLiteral("0150");
    return Aceito;
}

QString CriticaPISInicio(const QString &, const QString &)
{
    return Aceito;
}

QString CriticaNomeEmpregado(QString &NoEmpregado)
{
    NoEmpregado = AllTrim(NoEmpregado);
    if (NoEmpregado.isEmpty())
        return QStringLiteral("0160");
    if (!SemRepeticao(NoEmpregado))
        return QStringLiteral("3100");
    if (ContaPalavras(NoEmpregado) == 1)
        return QStringLiteral("0161");
    return CriticaTexto(NoEmpregado);
}

QString CriticaDataNascimento(const QString &DaNascimentoEmpregado)
{
    const QStringView data = apara(DaNascimentoEmpregado);
    if (const QString c = vazioZerosNumerico(data, 8, QStringLiteral("0170")); c != Aceito)
        return c;
    if (!DataValida(data) || data.mid(4, 4).toInt() < 1901)
        return QStringLiteral("0175");
    return Aceito;
}

QString CriticaIdade(const QString &DaNascimentoEmpregado, const QString &AnoReferencia)
{
    const QStringView anoNascimento = apara(DaNascimentoEmpregado).mid(4, 4);
    const QStringView anoReferencia = apara(AnoReferencia);
    if (!numeroNaoZero(anoNascimento) || !numeroNaoZero(anoReferencia))
        return Aceito;
    if (anoNascimento > anoReferencia)
        return QStringLiteral("0174");
    const qint64 idade = *numero(anoReferencia) - *numero(anoNascimento);
    if (idade < 9)
        return QStringLiteral("0172");
    if (idade <= 14)
        return QStringLiteral("0176");
    return Aceito;
}

QString CriticaRacaCor(const QString &CoTipoRaca)
{
    const QStringView raca = apara(CoTipoRaca);
    if (raca.isEmpty())
        return QStringLiteral("0480");
    if (!existeEm(QStringLiteral("TB8RACA"), raca))
        return QStringLiteral("0481");
    return Aceito;
}

QString CriticaSexo(const QString &InSexo)
{
    return indicador12(InSexo) ? Aceito : QStringLiteral("3524");
}

QString CriticaIndicador12A(const QString &InDeficienteFisico)
{
    return indicador12(InDeficienteFisico) ? Aceito : QStringLiteral("0001");
}

QString CriticaNacionalidade(const QString &CoNacionalidade)
{
    const QStringView nacionalidade = apara(CoNacionalidade);
    if (const QString c = vazioZerosNumerico(nacionalidade, 2, QStringLiteral("0180")); c != Aceito)
        return c;
    if (!existeEm(QStringLiteral("TB8NACIO"), nacionalidade))
        return QStringLiteral("0181");
    return Aceito;
}

QString CriticaAnoChegadaNumerico(const QString &AnChegadaEmpregado)
{
    return CriticaNumerico(apara(AnChegadaEmpregado), QStringLiteral("4"));
}

QString CriticaAnoChegadaNacionalidade(const QString &AnChegadaEmpregado, const QString &CoNacionalidade)
{
    const auto chegada = numero(AnChegadaEmpregado);
    const auto nacionalidade = numero(CoNacionalidade);
    if (!chegada || !nacionalidade || (*chegada == 0 && *nacionalidade == 0))
        return Aceito;
    const bool semChegada = apara(AnChegadaEmpregado) == QLatin1String("0000");
    if (apara(CoNacionalidade) == kBrasileira)
        return semChegada ? Aceito : QStringLiteral("0190");
    return semChegada ? QStringLiteral("0191") : Aceito;
}

QString CriticaAnoChegadaAposAnoBase(const QString &AnChegadaEmpregado, const QString &AnoReferencia,
                                     const QString &CoNacionalidade)
{
    if (!numeroNaoZero(AnChegadaEmpregado) || !numeroNaoZero(AnoReferencia) || !numeroNaoZero(CoNacionalidade))
        return Aceito;
    if (apara(CoNacionalidade) == kBrasileira)
        return Aceito;
    if (*numero(AnChegadaEmpregado) > *numero(AnoReferencia))
        return QStringLiteral("0192");
    return Aceito;
}

QString CriticaAnoChegadaAntesNascimento(const QString &AnChegadaEmpregado, const QString &DaNascimentoEmpregado,
                                         const QString &CoNacionalidade)
{
    if (!numeroNaoZero(AnChegadaEmpregado) || !numeroNaoZero(DaNascimentoEmpregado) || !numeroNaoZero(CoNacionalidade))
        return Aceito;
    if (apara(CoNacionalidade) == kBrasileira)
        return Aceito;
    const auto anoNascimento = parte(apara(DaNascimentoEmpregado), 5, 4);
    if (anoNascimento && *anoNascimento > *numero(AnChegadaEmpregado))
        return QStringLiteral("0193");
    return Aceito;
}

QString CriticaGrauInstrucao(const QString &CoInstrucao)
{
    const QStringView instrucao = apara(CoInstrucao);
    if (const QString c = vazioZerosNumerico(instrucao, 1, QStringLiteral("0200")); c != Aceito)
        return c;
    if (!existeEm(QStringLiteral("TB8INSTR"), instrucao))
        return QStringLiteral("0201");
    return Aceito;
}

QString CriticaCarteiraTrabalho(const QString &NuCartTrabEmpregado)
{
    const QStringView carteira = apara(NuCartTrabEmpregado);
    if (carteira.isEmpty())
        return QStringLiteral("0212");
    return CriticaNumerico(carteira, QStringLiteral("11"));
}

QString CriticaCPF(const QString &CoCpfEmpregado)
{
    const QStringView cpf = apara(CoCpfEmpregado);
    if (cpf.isEmpty())
        return QStringLiteral("0211");
    if (const QString c = CriticaNumerico(cpf, QStringLiteral("11")); c != Aceito)
        return c;
    if (!TodosZeros(cpf) && !ValidaCPF(cpf))
        return QStringLiteral("0210");
    return Aceito;
}

QString CriticaCarteiraOuCPF(const QString &NuCartTrabEmpregado, const QString &CoCpfEmpregado)
{
    // An empty value is never all zeros: both must be present and zero.
    if (TodosZeros(apara(NuCartTrabEmpregado)) && TodosZeros(apara(CoCpfEmpregado)))
        return QStringLiteral("0340");
    return Aceito;
}

// ---- admission ----

QString CriticaDataAdmissao(const QString &DaAdmissaoEmpregado)
{
    const QStringView data = apara(DaAdmissaoEmpregado);
    if (const QString c = vazioZerosNumerico(data, 8, QStringLiteral("0392")); c != Aceito)
        return c;
    if (!DataValida(data))
        return QStringLiteral("0390");
    return Aceito;
}

QString CriticaAdmissaoAnoBase(const QString &DaAdmissaoEmpregado, const QString &AnoReferencia)
{
    const QStringView admissao = apara(DaAdmissaoEmpregado);
    if (!numeroNaoZero(admissao) || !numeroNaoZero(AnoReferencia) || admissao.size() != 8)
        return Aceito;
    if (*parte(admissao, 5, 4) > *numero(AnoReferencia))
        return QStringLiteral("0391");
    return Aceito;
}

QString CriticaAdmissaoAposEncerramento(const QString &DaEncerramentoAtividade, const QString &DaAdmissaoEmpregado)
{
    const QStringView encerramento = apara(DaEncerramentoAtividade);
    const QStringView admissao = apara(DaAdmissaoEmpregado);
    if (encerramento.isEmpty() || encerramento == QLatin1String("00000000"))
        return Aceito;
    // Both are read as numbers: a closing date from a file may be anything.
    if (!digitos(encerramento, 8) || !digitos(admissao, 8))
        return Aceito;
    if (aaaammdd(admissao) > aaaammdd(encerramento))
        return QStringLiteral("0394");
    return Aceito;
}

QString CriticaAdmissaoAntesChegada(const QString &AnChegadaEmpregado, const QString &DaAdmissaoEmpregado,
                                    const QString &CoNacionalidade)
{
    const QStringView chegada = apara(AnChegadaEmpregado);
    const QStringView admissao = apara(DaAdmissaoEmpregado);
    if (!numeroNaoZero(chegada) || !numeroNaoZero(admissao) || !numeroNaoZero(CoNacionalidade) || admissao.size() != 8
        || chegada.size() != 4)
        return Aceito;
    if (apara(CoNacionalidade) == kBrasileira)
        return Aceito;
    if (*parte(admissao, 5, 4) < *numero(chegada))
        return QStringLiteral("0194");
    return Aceito;
}

QString CriticaAdmissaoIdade(const QString &DaNascimentoEmpregado, const QString &DaAdmissaoEmpregado)
{
    const QStringView nascimento = apara(DaNascimentoEmpregado);
    const QStringView admissao = apara(DaAdmissaoEmpregado);
    if (!numeroNaoZero(nascimento) || !numeroNaoZero(admissao) || nascimento.size() != 8 || admissao.size() != 8)
        return Aceito;
    // Completed years on the admission day, judged only near the limits 9 and 14.
    const int d = *parte(admissao, 5, 4) - *parte(nascimento, 5, 4);
    if (d >= 15)
        return Aceito;
    if (d < 9)
        return QStringLiteral("0173");
    const bool atingido = aniversarioAtingido(nascimento, admissao);
    if (d == 14)
        return atingido ? Aceito : QStringLiteral("0171");
    if (d >= 10)
        return QStringLiteral("0171");
    return atingido ? QStringLiteral("0171") : QStringLiteral("0173");
}

QString CriticaTipoAdmissao(const QString &CoTipoAdmissao)
{
    const QStringView tipo = apara(CoTipoAdmissao);
    if (const QString c = vazioZerosNumerico(tipo, 1, QStringLiteral("0221")); c != Aceito)
        return c;
    if (!existeEm(QStringLiteral("TB8TPADM"), tipo))
        return QStringLiteral("0220");
    return Aceito;
}
