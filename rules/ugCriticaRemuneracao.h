#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Field rules of an employment link (BD8VINC): the monthly pay, the 13th salary, the
// notice pay and the leave periods. Money is nine digits of cents; a month is the
// two-digit text "01" to "12" ("99": a final 13th-salary instalment paid at the
// termination); leave and termination dates are day and month (ddmm).

// A monthly value as the rules of its month read it, read once: without the blanks
// around it, and its number when it is digits only. It views the value, which must
// outlive it.
struct ValorMensal {
    ValorMensal() = default;
    explicit ValorMensal(const QString &valor);
    explicit ValorMensal(QString &&) = delete;
    QStringView texto;
    std::optional<qint64> numero;
};

// The fields of a link that every month's value is compared with, read once a link.
// It views the admission and termination dates given, which must outlive it.
struct ReferenciaMensal {
    ReferenciaMensal(QStringView CoTipoSalarioContratual, QStringView AnoReferencia, const QString &DaAdmissaoEmpregado,
                     const QString &DaDesligamentoEmpregado);
    ReferenciaMensal(QStringView, QStringView, QString &&, const QString &) = delete;
    ReferenciaMensal(QStringView, QStringView, const QString &, QString &&) = delete;
    ReferenciaMensal(QStringView, QStringView, QString &&, QString &&) = delete;
    bool salarioMensal = false;  // contractual salary type 1
    bool admissaoNoAno = false;  // admitted in the reference year
    QStringView mesAdmissao;     // "mm" of the admission
    QStringView mesDesligamento; // "mm" of the termination
};

// Monthly pay. The forms on values read once take the month as its two digits (or
// its number) and give the same answers as the forms on the stored texts.
QString CriticaValorMensalLido(const ValorMensal &Valor, QStringView Mes, const ReferenciaMensal &Referencia);
QString CriticaRemuneracaoMesAnteriorLido(const ValorMensal &Valor, qint64 Mes, const ValorMensal &ValorMesAnterior);
QString CriticaValorMensal(const QString &Valor, const QString &Mes, const QString &CoTipoSalarioContratual,
                           const QString &AnoReferencia, const QString &DaAdmissaoEmpregado,
                           const QString &DaDesligamentoEmpregado);
// Catches a value typed with a misplaced decimal separator.
QString CriticaRemuneracaoMesAnterior(const QString &Valor, const QString &Mes, const QString &ValorMesAnterior);
QString CriticaRemuneracaoVinculo55(const QString &Mes, const QString &CoVinculo, const QString &DaNascimentoEmpregado,
                                    const QString &AnoReferencia);
QString CriticaRemuneracaoAposDesligamento(const QString &Mes, const QString &DaDesligamentoEmpregado);
QString CriticaRemuneracaoAntesAdmissao(const QString &Mes, const QString &DaAdmissaoEmpregado,
                                        const QString &AnoReferencia);

// 13th salary.
QString CriticaMesAdiantamentoValido(const QString &Me13AdiantamentoEmpregado);
QString CriticaValorAdiantamentoNumerico(const QString &Va13AdiantamentoEmpregado);
// Also applied to the final-instalment month.
QString CriticaMesAdiantamentoAntesAdmissao(const QString &Mes, const QString &DaAdmissaoEmpregado,
                                            const QString &AnoReferencia);
QString CriticaMesAdiantamentoAposDesligamento(const QString &Me13AdiantamentoEmpregado,
                                               const QString &DaDesligamentoEmpregado);
QString CriticaValorAdiantamento(const QString &Me13AdiantamentoEmpregado, const QString &Va13AdiantamentoEmpregado);
QString CriticaMesParcelaFinalValido(const QString &Me13ParcelaFinalEmpregado);
QString CriticaValorParcelaFinalNumerico(const QString &Va13ParcelaFinalEmpregado);
QString CriticaMesParcelaFinalAdiantamento(const QString &Me13AdiantamentoEmpregado,
                                           const QString &Me13ParcelaFinalEmpregado);
QString CriticaMesParcelaFinalAntesAdmissao(const QString &Me13ParcelaFinalEmpregado,
                                            const QString &DaAdmissaoEmpregado, const QString &AnoReferencia);
QString CriticaMesParcelaFinalAposDesligamento(const QString &Me13ParcelaFinalEmpregado,
                                               const QString &DaDesligamentoEmpregado);
QString CriticaValorParcelaFinal(const QString &Me13ParcelaFinalEmpregado, const QString &Va13ParcelaFinalEmpregado);

// Notice pay.
QString CriticaValorAvisoPrevio(const QString &VaAvisoPrevioEmpregado);
// Kept in the checking order; refuses nothing.
QString CriticaAvisoPrevio(const QString &VaAvisoPrevioEmpregado, const QString &CoCausaDesligamento);

// Leaves.
QString CriticaCodigoAfastamento(const QString &CoMotivoAfastamento);
QString CriticaDataAfastamento(const QString &DataAfastamento, const QString &AnoReferencia);
QString CriticaDataAfastamentoMotivo(const QString &DataAfastamento, const QString &CoMotivoAfastamento);
QString CriticaAfastamentoAntesAdmissao(const QString &DataAfastamento, const QString &DaAdmissaoEmpregado,
                                        const QString &AnoReferencia);
QString CriticaAfastamentoAposDesligamento(const QString &DataAfastamento, const QString &DaDesligamentoEmpregado);
QString CriticaFimAntesInicioAfastamento(const QString &InicioAfastamento, const QString &FimAfastamento);
// 3634 when the month (1 to 12) has no pay, else 0; any other month answers 0.
int CriticaRemuneracaoMesAfastamento(int Mes, int Janeiro, int Fevereiro, int Marco, int Abril, int Maio, int Junho,
                                     int Julho, int Agosto, int Setembro, int Outubro, int Novembro, int Dezembro);
