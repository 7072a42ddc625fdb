#pragma once

#include <QString>

// Field rules of an employment link (BD8VINC): the contract, the link type and the
// termination. Same contract as every field rule: stored texts in, a message number
// out ("0000" accepted), no state, nothing shown or written. Termination dates are
// day and month (ddmm) of the reference year.

// Contract.
QString CriticaSalario(const QString &VaSalContratualEmpregado);
QString CriticaTipoSalario(const QString &CoTipoSalarioContratual);
QString CriticaLimitesSalario(const QString &VaSalContratualEmpregado, const QString &CoTipoSalarioContratual);
QString CriticaHorasSemanais(const QString &HoSemanaisEmpregado);
QString CriticaCBOExiste(const QString &CoCbo);
QString CriticaCBOInstrucao(const QString &CoInstrucao, const QString &CoCbo);

// Link type.
QString CriticaTipoVinculo(const QString &CoVinculo);
QString CriticaVinculoPIS(const QString &CoVinculo, const QString &CoPisPasepEmpregado);
QString CriticaVinculoTipoInscricao(const QString &CoVinculo, const QString &InInscrEstabelecimento);
// "3510" marks an employee under 17: a signal for the permit question, not a finding.
QString CriticaVinculoIdade(const QString &CoVinculo, const QString &DaNascimentoEmpregado, int AnoReferencia);
QString CriticaVinculoCNAE75(const QString &CoVinculo, const QString &CoCnae);
QString CriticaVinculoNatJu1(const QString &CoVinculo, const QString &CoNaturezaJuridica);
QString CriticaIndicador12B(const QString &InAlvaraEmpregado);
QString CriticaVinculo55(const QString &InAlvaraEmpregado, const QString &DaNascimentoEmpregado,
                         const QString &CoVinculo, int AnoReferencia);

// Termination.
QString CriticaCausaDesligamento(const QString &CoCausaDesligamento);
QString CriticaDataDesligamentoValida(const QString &DaDesligamentoEmpregado, const QString &AnoReferencia);
QString CriticaDataDesligamentoCausa(const QString &DaDesligamentoEmpregado, const QString &CoCausaDesligamento);
QString CriticaDesligamentoAntesAdmissao(const QString &DaDesligamentoEmpregado, const QString &DaAdmissaoEmpregado,
                                         const QString &AnoReferencia);
// The reference year is compared untrimmed.
QString CriticaDesligamentoAposEncerramento(const QString &DaDesligamentoEmpregado,
                                            const QString &DaEncerramentoAtividade, const QString &AnoReferencia);
// The indicator and the base year are compared untrimmed.
QString CriticaCausaDesligamentoEncerramento(const QString &InEncerramentoAtividade, const QString &AnoReferencia,
                                             const QString &CoCausaDesligamento, const QString &AnoBase);
