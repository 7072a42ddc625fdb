#pragma once

#include <QString>
#include <QStringList>

// The leave periods of an employment link: the checks of that page of the
// employee form, without widgets. Dates are day and month (ddmm).

// The start of a leave (`Inicio` as stored), against the cause typed in its row.
QString ChecaInicioAfastamento(const QString &Inicio, const QString &CausaDigitada, const QString &DaAdmissaoEmpregado,
                               const QString &DaDesligamentoEmpregado, int AnoBase, int AnoReferencia);

// The end of a leave.
struct ChecagemFimAfastamento {
    enum Resultado {
        Aceito,
        SemInicio,  // no start: the end is emptied too
        FaltaFinal, // a start without an end: a notice, no refusal
        Recusado    // `codigo` refuses the end
    };
    Resultado resultado = Aceito;
    QString codigo = QStringLiteral("0000");
};
ChecagemFimAfastamento ChecaFimAfastamento(const QString &Inicio, const QString &Final, const QString &CausaDigitada,
                                           const QString &DaAdmissaoEmpregado, const QString &DaDesligamentoEmpregado,
                                           int AnoBase, int AnoReferencia);

// The total of leave days: the rule's code, the value padded to three digits and
// whether it passes the 365 days a year can hold.
struct ChecagemDiasAfastamento {
    QString codigo;
    QString dias;
    bool acimaDoAno = false;
};
ChecagemDiasAfastamento ChecaDiasAfastamento(const QString &QtDiasAfas);

// True when a leave has no pay in any of its months ("3634"): from the start month
// (always tested) to the end month. `Meses` are the twelve values in stored form.
// A cause that is empty or "40" (a leave that keeps its pay) passes, and so does a
// leave whose start or end is no month of the year: the date checks report those.
bool FaltaRemuneracaoAfastamento(const QStringList &Meses, const QString &Causa, const QString &Inicio,
                                 const QString &Final);
