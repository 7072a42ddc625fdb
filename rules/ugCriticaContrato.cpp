#include "rules/ugCriticaContrato.h"

#include "common/ugFuncoes.h"
#include "rules/ConsultaApoio.h"
#include "rules/ugCriticaVinculoComum.h"

using namespace CriticaVinculo;

namespace {

const QString kVinculoMenor = QStringLiteral("55");

bool existeEm(const QString &tabela, QStringView codigo)
{
    return ConsultaApoio::atual().existe(tabela, codigo);
}

// The public administration and legal nature "1..." take only the statutory links.
bool vinculoEstatutario(const QString &CoVinculo)
{
    const QStringView vinculo = apara(CoVinculo);
    return vinculo == QLatin1String("30") || vinculo == QLatin1String("35");
}

// Age as the year difference; nothing when the birth date is not eight digits.
std::optional<int> idadeNoAno(QStringView DaNascimentoEmpregado, int AnoReferencia)
{
    const QStringView nascimento = apara(DaNascimentoEmpregado);
    if (!digitos(nascimento, 8))
        return std::nullopt;
    return AnoReferencia - *parte(nascimento, 5, 4);
}

} // namespace

// ---- contract ----

QString CriticaSalario(const QString &VaSalContratualEmpregado)
{
    const QStringView salario = apara(VaSalContratualEmpregado);
    if (salario.isEmpty())
        return QStringLiteral("0232");
    if (const QString c = CriticaNumerico(salario, QStringLiteral("9")); c != Aceito)
        return c;
    if (*numero(salario) <= 0)
        return QStringLiteral("0232");
    return Aceito;
}

QString CriticaTipoSalario(const QString &CoTipoSalarioContratual)
{
    const QStringView tipo = apara(CoTipoSalarioContratual);
    if (const QString c = vazioZerosNumerico(tipo, 1, QStringLiteral("0241")); c != Aceito)
        return c;
    if (!existeEm(QStringLiteral("TB8TPSAL"), tipo))
        return QStringLiteral("0240");
    return Aceito;
}

QString CriticaLimitesSalario(const QString &VaSalContratualEmpregado, const QString &CoTipoSalarioContratual)
{
    const QStringView salario = apara(VaSalContratualEmpregado);
    const QStringView tipo = apara(CoTipoSalarioContratual);
    if (!numeroNaoZero(salario) || !numeroNaoZero(tipo))
        return Aceito;
    // Only a monthly salary is held to the minimum wage, that of December.
    if (tipo != QLatin1String("1"))
        return Aceito;
    if (AbaixoSalarioMinimo(salario, QStringLiteral("12")))
        return QStringLiteral("0230");
    if (AcimaLimiteSalario(salario, QStringLiteral("12")))
        return QStringLiteral("0231");
    return Aceito;
}

QString CriticaHorasSemanais(const QString &HoSemanaisEmpregado)
{
    const QStringView horas = apara(HoSemanaisEmpregado);
    if (horas.isEmpty())
        return QStringLiteral("0251");
    if (const QString c = CriticaNumerico(horas, QStringLiteral("2")); c != Aceito)
        return c;
    const qint64 n = *numero(horas);
    if (n == 0)
        return QStringLiteral("0251");
    if (n > 44)
        return QStringLiteral("0250");
    return Aceito;
}

QString CriticaCBOExiste(const QString &CoCbo)
{
    const QStringView cbo = apara(CoCbo);
    if (cbo.isEmpty())
        return QStringLiteral("0261");
    if (cbo.size() != 6)
        return QStringLiteral("0030");
    if (const QString c = CriticaNumerico(cbo, QStringLiteral("6")); c != Aceito)
        return c;
    if (TodosZeros(cbo))
        return QStringLiteral("0261");
    if (!existeEm(QStringLiteral("TB8CBO"), cbo))
        return QStringLiteral("0260");
    return Aceito;
}

QString CriticaCBOInstrucao(const QString &CoInstrucao, const QString &CoCbo)
{
    const QStringView instrucao = apara(CoInstrucao);
    const QStringView cbo = apara(CoCbo);
    if (!numeroNaoZero(instrucao) || !numeroNaoZero(cbo))
        return Aceito;
    // An occupation may require full schooling ("9") or refuse the illiterate ("1").
    ConsultaApoio &apoio = ConsultaApoio::atual();
    const QString tabela = QStringLiteral("TB8CBO");
    if (apoio.logico(tabela, cbo, QStringLiteral("InCriticaCbo")) && instrucao != QLatin1String("9"))
        return QStringLiteral("3501");
    if (apoio.logico(tabela, cbo, QStringLiteral("InCriticaAna")) && instrucao == QLatin1String("1"))
        return QStringLiteral("3635");
    return Aceito;
}

// ---- link type ----

QString CriticaTipoVinculo(const QString &CoVinculo)
{
    const QStringView vinculo = apara(CoVinculo);
    if (const QString c = vazioZerosNumerico(vinculo, 2, QStringLiteral("0273")); c != Aceito)
        return c;
    if (!existeEm(QStringLiteral("TB8VINC"), vinculo))
        return QStringLiteral("0270");
    return Aceito;
}

QString CriticaVinculoPIS(const QString &CoVinculo, const QString &CoPisPasepEmpregado)
{
    const auto vinculo = numero(CoVinculo);
    const QStringView pis = apara(CoPisPasepEmpregado);
    if (!vinculo || pis.isEmpty() || !SoNumeros(pis))
        return Aceito;
    // A PIS of zeros or of the 109-119 series belongs only to links 35 and 80.
    const int serie = pis.left(3).toInt();
    if ((TodosZeros(pis) || (serie >= 109 && serie <= 119)) && !umDe(*vinculo, {35, 80}))
        return QStringLiteral("0272");
    return Aceito;
}

QString CriticaVinculoTipoInscricao(const QString &CoVinculo, const QString &InInscrEstabelecimento)
{
    const int vinculo = StrToIntSeguro(apara(CoVinculo));
    const int tipo = StrToIntSeguro(apara(InInscrEstabelecimento));
    if (vinculo == 0 || tipo == 0)
        return Aceito;
    if (tipo == 1)
        return umDe(vinculo, {10, 20, 30, 35, 40, 50, 55, 60, 70, 80, 90, 95}) ? Aceito : QStringLiteral("0271");
    if (tipo == 3)
        return umDe(vinculo, {15, 25, 55, 65, 75}) ? Aceito : QStringLiteral("0271");
    return Aceito;
}

QString CriticaVinculoIdade(const QString &CoVinculo, const QString &DaNascimentoEmpregado, int AnoReferencia)
{
    const QStringView vinculo = apara(CoVinculo);
    const QStringView nascimento = apara(DaNascimentoEmpregado);
    if (vinculo == kVinculoMenor) {
        // The apprentice link is for ages 14 to 18.
        if (!digitos(nascimento, 8) || TodosZeros(nascimento))
            return Aceito;
        const int idade = *idadeNoAno(nascimento, AnoReferencia);
        return (idade < 14 || idade > 18) ? QStringLiteral("3502") : Aceito;
    }
    if (vinculo.isEmpty() || nascimento.isEmpty())
        return Aceito;
    const auto idade = idadeNoAno(nascimento, AnoReferencia);
    if (idade && *idade < 17)
        return QStringLiteral("3510");
    return Aceito;
}

QString CriticaVinculoCNAE75(const QString &CoVinculo, const QString &CoCnae)
{
    if (apara(CoCnae).left(2) == QLatin1String("75") && !vinculoEstatutario(CoVinculo))
        return QStringLiteral("3507");
    return Aceito;
}

QString CriticaVinculoNatJu1(const QString &CoVinculo, const QString &CoNaturezaJuridica)
{
    if (apara(CoNaturezaJuridica).left(1) == QLatin1String("1") && !vinculoEstatutario(CoVinculo))
        return QStringLiteral("3519");
    return Aceito;
}

QString CriticaIndicador12B(const QString &InAlvaraEmpregado)
{
    const QStringView alvara = apara(InAlvaraEmpregado);
    return (alvara == QLatin1String("1") || alvara == QLatin1String("2")) ? Aceito : QStringLiteral("0001");
}

QString CriticaVinculo55(const QString &InAlvaraEmpregado, const QString &DaNascimentoEmpregado,
                         const QString &CoVinculo, int AnoReferencia)
{
    if (apara(InAlvaraEmpregado) != QLatin1String("1"))
        return Aceito;
    // The permit for minors is for employees under 17 outside the apprentice link.
    const auto idade = idadeNoAno(DaNascimentoEmpregado, AnoReferencia);
    if (idade && *idade >= 17)
        return QStringLiteral("3531");
    if (apara(CoVinculo) == kVinculoMenor)
        return QStringLiteral("3531");
    return Aceito;
}

// ---- termination ----

QString CriticaCausaDesligamento(const QString &CoCausaDesligamento)
{
    const QStringView causa = apara(CoCausaDesligamento);
    if (causa.isEmpty())
        return QStringLiteral("0280");
    if (const QString c = CriticaNumerico(causa, QStringLiteral("2")); c != Aceito)
        return c;
    if (TodosZeros(causa))
        return Aceito;
    if (!existeEm(QStringLiteral("TB8DESL"), causa))
        return QStringLiteral("0280");
    return Aceito;
}

QString CriticaDataDesligamentoValida(const QString &DaDesligamentoEmpregado, const QString &AnoReferencia)
{
    const QStringView data = apara(DaDesligamentoEmpregado);
    if (data.isEmpty())
        return QStringLiteral("0292");
    if (const QString c = CriticaNumerico(data, QStringLiteral("4")); c != Aceito)
        return c;
    if (TodosZeros(data))
        return Aceito;
    if (!dataValidaNoAno(data, apara(AnoReferencia)))
        return QStringLiteral("0292");
    return Aceito;
}

QString CriticaDataDesligamentoCausa(const QString &DaDesligamentoEmpregado, const QString &CoCausaDesligamento)
{
    const QStringView data = apara(DaDesligamentoEmpregado);
    const auto causa = numero(CoCausaDesligamento);
    if (data.isEmpty() || !SoNumeros(data) || !causa)
        return Aceito;
    // Causes 71, 78 and 80 end no link in the year, so they carry no date; an active
    // link (cause 0) is stored with the date "0000".
    const bool semData = TodosZeros(data);
    if (*causa == 0)
        return semData ? Aceito : QStringLiteral("0293");
    const bool causaSemData = umDe(*causa, {71, 78, 80});
    if (!causaSemData && semData)
        return QStringLiteral("0291");
    if (causaSemData && !semData)
        return QStringLiteral("3512");
    return Aceito;
}

QString CriticaDesligamentoAntesAdmissao(const QString &DaDesligamentoEmpregado, const QString &DaAdmissaoEmpregado,
                                         const QString &AnoReferencia)
{
    return diaMesAntesAdmissao(DaDesligamentoEmpregado, DaAdmissaoEmpregado, AnoReferencia, QStringLiteral("0290"));
}

QString CriticaDesligamentoAposEncerramento(const QString &DaDesligamentoEmpregado,
                                            const QString &DaEncerramentoAtividade, const QString &AnoReferencia)
{
    const QStringView desligamento = apara(DaDesligamentoEmpregado);
    const QStringView encerramento = apara(DaEncerramentoAtividade);
    if (!diaMesInformado(desligamento) || !digitos(encerramento, 8) || TodosZeros(encerramento))
        return Aceito;
    if (encerramento.mid(4, 4) != AnoReferencia)
        return Aceito;
    if (comparaDiaMes(desligamento, encerramento.left(4)) > 0)
        return QStringLiteral("3603");
    return Aceito;
}

QString CriticaCausaDesligamentoEncerramento(const QString &InEncerramentoAtividade, const QString &AnoReferencia,
                                             const QString &CoCausaDesligamento, const QString &AnoBase)
{
    // An establishment that closes in the year ends every one of its links.
    if (InEncerramentoAtividade != QLatin1String("1") || apara(AnoReferencia) != AnoBase)
        return Aceito;
    const QStringView causa = apara(CoCausaDesligamento);
    if (causa.isEmpty() || TodosZeros(causa))
        return QStringLiteral("0281");
    return Aceito;
}
