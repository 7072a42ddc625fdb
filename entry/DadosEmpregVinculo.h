#pragma once

#include "entry/DadosEmpreg.h"

#include <QString>
#include <QStringList>

// The link type, the permit and the termination of an employment link: the
// checks of that page of the employee form, without widgets. Each answers the
// first code other than "0000" of its rules, in their order, or "0000".

// What a termination cause allows (the cause trimmed).
enum class EfeitoCausa {
    SemDesligamento, // empty, "00", "71", "78", "80": no date, no notice pay
    AvisoPrevio,     // "11", "21": a date, and the notice pay when the user says it was paid
    ComData          // any other: a date
};
EfeitoCausa EfeitoCausaDesligamento(const QString &CoCausaDesligamento);

// The link type's rules. "3510" (an employee who needs a permit) is no refusal:
// it comes back in `codigoIdade`, which the permit question reads.
struct ChecagemVinculo {
    QString codigo;
    QString codigoIdade;
};
ChecagemVinculo ChecaVinculo(const QString &CoVinculo, const QString &sPisPasep, const QString &sTipoInscricao,
                             const QString &DaNascimentoEmpregado);

// A warning that a run shows at most three times: true when this one is shown.
// The counter starts at 1 and stays 0 once three were shown.
bool ContaAviso(int &Contador);

// The link type's warnings ("3507", "3519") still to be shown in this run.
QStringList AvisosVinculo(const QString &CoVinculo, const QString &CoCnae, const QString &CoNaturezaJuridica,
                          int &ContaAvisoVinculoCNAE, int &ContaAvisoVinculoNatJu);

// What the permit control does after the link type was accepted.
enum class AcaoAlvara {
    Pergunta, // enable it and ask whether there is a permit
    Mantem,   // already enabled: leave it
    Desliga   // "Não" and disabled
};
AcaoAlvara DecideAlvara(const QString &CodigoIdade, bool AlvaraHabilitado);

QString ChecaCausaDesligamento(const QString &CoCausaDesligamento, const QString &InEncerramentoAtividade,
                               const QString &sAnoBase, int AnoBase);
QString ChecaDataDesligamento(const QString &DaDesligamentoEmpregado, const QString &CausaDigitada,
                              const QString &sDaAdmissao, const QString &DaEncerramentoAtividade, int AnoBase,
                              int AnoReferencia);
// The notice pay: the money check with its value rule.
ChecagemDinheiro ChecaAvisoPrevio(const QString &Texto);
