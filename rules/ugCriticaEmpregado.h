#pragma once

#include <QString>

// Field rules of an employment link (BD8VINC): the employee's identity and personal
// data, and the admission. Each takes the stored fixed-width texts and answers a
// message number of the catalogue, "0000" when the value is accepted; none keeps
// state, shows or writes anything. The reference year is the four-digit year against
// which ages, admissions and arrivals are judged; the caller chooses it.

// Identity and personal data.
QString CriticaPISPASEP(const QString &CoPisPasepEmpregado);
// Kept in the checking order; refuses nothing.
QString CriticaPISInicio(const QString &CoPisPasepEmpregado, const QString &InInscrEstabelecimento);
// Trims the name in the caller's variable.
QString CriticaNomeEmpregado(QString &NoEmpregado);
QString CriticaDataNascimento(const QString &DaNascimentoEmpregado);
QString CriticaIdade(const QString &DaNascimentoEmpregado, const QString &AnoReferencia);
QString CriticaRacaCor(const QString &CoTipoRaca);
QString CriticaSexo(const QString &InSexo);
QString CriticaIndicador12A(const QString &InDeficienteFisico);
QString CriticaNacionalidade(const QString &CoNacionalidade);
QString CriticaAnoChegadaNumerico(const QString &AnChegadaEmpregado);
QString CriticaAnoChegadaNacionalidade(const QString &AnChegadaEmpregado, const QString &CoNacionalidade);
QString CriticaAnoChegadaAposAnoBase(const QString &AnChegadaEmpregado, const QString &AnoReferencia,
                                     const QString &CoNacionalidade);
QString CriticaAnoChegadaAntesNascimento(const QString &AnChegadaEmpregado, const QString &DaNascimentoEmpregado,
                                         const QString &CoNacionalidade);
QString CriticaGrauInstrucao(const QString &CoInstrucao);
QString CriticaCarteiraTrabalho(const QString &NuCartTrabEmpregado);
QString CriticaCPF(const QString &CoCpfEmpregado);
QString CriticaCarteiraOuCPF(const QString &NuCartTrabEmpregado, const QString &CoCpfEmpregado);

// Admission.
QString CriticaDataAdmissao(const QString &DaAdmissaoEmpregado);
QString CriticaAdmissaoAnoBase(const QString &DaAdmissaoEmpregado, const QString &AnoReferencia);
QString CriticaAdmissaoAposEncerramento(const QString &DaEncerramentoAtividade, const QString &DaAdmissaoEmpregado);
QString CriticaAdmissaoAntesChegada(const QString &AnChegadaEmpregado, const QString &DaAdmissaoEmpregado,
                                    const QString &CoNacionalidade);
// "0171" (13 completed years or 9 to 12) is for the caller to treat as a warning.
QString CriticaAdmissaoIdade(const QString &DaNascimentoEmpregado, const QString &DaAdmissaoEmpregado);
QString CriticaTipoAdmissao(const QString &CoTipoAdmissao);
