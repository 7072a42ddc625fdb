#pragma once

#include "entry/DadosEmpreg.h"

#include <QString>
#include <QStringList>

// The monthly pay and the 13th salary of an employment link: the checks of that
// page of the employee form, without widgets. Months are "01" .. "12"; values in
// stored form are nine digits of cents.

// The link's values that the pay checks read.
struct DadosPagamento {
    QString CoTipoSalarioContratual;
    QString DaAdmissaoEmpregado; // as the row holds it
    QString sDaAdmissao;         // as the admission check accepted it
    QString DaDesligamentoEmpregado;
    QString CoVinculo;
    QString DaNascimentoEmpregado;
    int AnoReferencia = 2003;
};

// One month's value when its edit is left: every message to show, in order, and
// whether the value is accepted. `Texto` and `Anterior` are the texts of the month
// and of the month before ("000000000" for an empty one).
struct ChecagemMes {
    bool aceito = false;
    QStringList mensagens;
};
ChecagemMes ValidaValorMensal(const QString &Texto, const QString &Mes, const QString &Anterior,
                              const DadosPagamento &Dados);

// A refused value: its code and the control that takes the focus (by its name in
// the form). `semFoco`: shown without moving the page or the focus.
struct RecusaCampo {
    QString codigo = QStringLiteral("0000");
    QString controle;
    bool semFoco = false;
    bool recusado() const { return codigo != QLatin1String("0000"); }
};

// The month of the 13th salary's advance (`Mes` as stored). The rule of a month
// after the termination runs only with `MostraAvisos`.
RecusaCampo ValidaMesAdiantamento(const QString &Mes, const DadosPagamento &Dados, bool MostraAvisos);
// The month of the final instalment, with the advance month.
RecusaCampo ValidaMesParcelaFinal(const QString &Mes, const QString &MesAdiantamento, const DadosPagamento &Dados,
                                  bool MostraAvisos);

// A 13th-salary value with its month: the money check and its rules. "0332" is no
// refusal: it comes back in `aviso` for the caller to show with MostraAvisos.
struct ChecagemDecimoTerceiro {
    ChecagemDinheiro dinheiro;
    QString aviso;
};
ChecagemDecimoTerceiro ValidaValorAdiantamento(const QString &Texto, const QString &Mes);
ChecagemDecimoTerceiro ValidaValorParcelaFinal(const QString &Texto, const QString &Mes);

// The whole pay of the year against the admission and the link type, as the
// confirmation runs it. `Meses` are the twelve values in stored form.
RecusaCampo ValidaRemuneracoesMeses(const QStringList &Meses, const QString &Adiantamento, const QString &ParcelaFinal,
                                    const QString &MesAdiantamento, const QString &MesParcelaFinal,
                                    const DadosPagamento &Dados);

// False when the 13th salary exceeds one and a half times the average of the
// months with pay ("3508"); true when no month has pay.
bool VerificaMediaDecimoTerceiro(const QStringList &Meses, const QString &Adiantamento, const QString &ParcelaFinal);

// The values in stored form add up to zero; a value that is not an amount counts
// as something.
bool SomaZero(const QStringList &Valores);

// The names of the twelve month edits, January first.
const QStringList &EditsMeses();
