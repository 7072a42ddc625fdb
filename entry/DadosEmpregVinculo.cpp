/*
 * Judges the link type, the termination and the notice pay by running rule functions and keeping
 * the first code other than "0000". Nothing here holds state: results go back as codes or enums,
 * and the two warning counters belong to the caller. ChecaVinculo hands the age code over apart
 * from the refusal, and DecideAlvara turns that code into what the permit control does.
 */
#include "entry/DadosEmpregVinculo.h"

#include "common/ugFuncoes.h"
#include "rules/ugCriticaContrato.h"
#include "rules/ugCriticaRemuneracao.h"

namespace {
const QString Aceito = QStringLiteral("0000");
const QString CodigoAlvara = QStringLiteral("3510");
// The link type's age is judged in the declaration's own year.
constexpr int AnoIdadeVinculo = 2003;
} // namespace

EfeitoCausa EfeitoCausaDesligamento(const QString &CoCausaDesligamento)
{
    const QString causa = AllTrim(CoCausaDesligamento);
    if (causa.isEmpty() || causa == QLatin1String("00") || causa == QLatin1String("71") || causa == QLatin1String("78")
        || causa == QLatin1String("80"))
        return EfeitoCausa::SemDesligamento;
    if (causa == QLatin1String("11") || causa == QLatin1String("21"))
        return EfeitoCausa::AvisoPrevio;
    // An unknown cause also lands here: whether the cause is acceptable is judged by
    // ChecaCausaDesligamento, not by this function.
    return EfeitoCausa::ComData;
}

ChecagemVinculo ChecaVinculo(const QString &CoVinculo, const QString &sPisPasep, const QString &sTipoInscricao,
                             const QString &DaNascimentoEmpregado)
{
    ChecagemVinculo checagem;
    // The three rules have all run before PrimeiraRecusa looks at their codes, so the order of the
    // list settles only which refusal is reported.
    checagem.codigo = PrimeiraRecusa({CriticaTipoVinculo(CoVinculo), CriticaVinculoPIS(CoVinculo, sPisPasep),
                                      CriticaVinculoTipoInscricao(CoVinculo, sTipoInscricao)});
    // On this return `codigoIdade` stays empty, which DecideAlvara takes like any code other than
    // "3510".
    if (checagem.codigo != Aceito)
        return checagem;
    checagem.codigoIdade = CriticaVinculoIdade(CoVinculo, DaNascimentoEmpregado, AnoIdadeVinculo);
    // "3510" leaves `codigo` at "0000" and is seen only in `codigoIdade`; any other age code
    // becomes the result.
    if (checagem.codigoIdade != CodigoAlvara)
        checagem.codigo = checagem.codigoIdade;
    return checagem;
}

bool ContaAviso(int &Contador)
{
    if (Contador == 0)
        return false;
    // From 1, three calls leave 2, 3 and then 0 (4 is over the limit) and answer true; the fourth
    // finds 0 and answers false.
    if (++Contador > 3)
        Contador = 0;
    return true;
}

QStringList AvisosVinculo(const QString &CoVinculo, const QString &CoCnae, const QString &CoNaturezaJuridica,
                          int &ContaAvisoVinculoCNAE, int &ContaAvisoVinculoNatJu)
{
    QStringList avisos;
    const QString cnae = CriticaVinculoCNAE75(CoVinculo, CoCnae);
    // The counter must stay on the right of the &&: it then moves only when there is a warning to
    // show.
    if (cnae != Aceito && ContaAviso(ContaAvisoVinculoCNAE))
        avisos << cnae;
    const QString natureza = CriticaVinculoNatJu1(CoVinculo, CoNaturezaJuridica);
    if (natureza != Aceito && ContaAviso(ContaAvisoVinculoNatJu))
        avisos << natureza;
    return avisos;
}

AcaoAlvara DecideAlvara(const QString &CodigoIdade, bool AlvaraHabilitado)
{
    if (CodigoIdade != CodigoAlvara)
        return AcaoAlvara::Desliga;
    return AlvaraHabilitado ? AcaoAlvara::Mantem : AcaoAlvara::Pergunta;
}

QString ChecaCausaDesligamento(const QString &CoCausaDesligamento, const QString &InEncerramentoAtividade,
                               const QString &sAnoBase, int AnoBase)
{
    QString causa = AllTrim(CoCausaDesligamento);
    if (causa.isEmpty())
        causa = QStringLiteral("00");
    return PrimeiraRecusa({CriticaCausaDesligamento(causa),
                           CriticaCausaDesligamentoEncerramento(InEncerramentoAtividade, sAnoBase, CoCausaDesligamento,
                                                                QString::number(AnoBase))});
}

QString ChecaDataDesligamento(const QString &DaDesligamentoEmpregado, const QString &CausaDigitada,
                              const QString &sDaAdmissao, const QString &DaEncerramentoAtividade, int AnoBase,
                              int AnoReferencia)
{
    // The rules get the date at its stored width: "105" is judged as "0105".
    const QString data = ZerosEsquerda(AllTrim(DaDesligamentoEmpregado), 4);
    const QString referencia = QString::number(AnoReferencia);
    return PrimeiraRecusa({CriticaDataDesligamentoValida(data, QString::number(AnoBase)),
                           CriticaDataDesligamentoCausa(data, CausaDigitada),
                           CriticaDesligamentoAntesAdmissao(data, sDaAdmissao, referencia),
                           CriticaDesligamentoAposEncerramento(data, DaEncerramentoAtividade, referencia)});
}

ChecagemDinheiro ChecaAvisoPrevio(const QString &Texto)
{
    return ChecaDinheiro(Texto, &CriticaValorAvisoPrevio);
}
