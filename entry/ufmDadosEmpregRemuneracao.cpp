// The monthly pay and 13th-salary page of the employee form: its checks and exit
// handlers over the plain rules of DadosEmpregRemuneracao.
#include "entry/ufmDadosEmpreg.h"

#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "entry/CampoTabela.h"
#include "entry/DadosEmpregRemuneracao.h"
#include "platform/Tabela.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks the monthly pay and the two 13th-salary instalments by handing texts and a DadosPagamento
// snapshot to free rule functions, then turns their results into messages, focus and formatted
// edits. Months and instalment months that are left blank do not stop the user on exit, while the
// confirmation calls the checks directly. Several rules compare fields, such as a month with the
// one before it, so the snapshot is built anew for each check. The last part wires the exits,
// where December and the final instalment also give notices about totals of zero.
const QString NoveZeros = QStringLiteral("000000000");

// Blank becomes nine zeros; other text is returned as it is, spaces included.
QString ouZeros(const QString &texto)
{
    return AllTrim(texto).isEmpty() ? NoveZeros : texto;
}

} // namespace

// Carries both admission dates: the one in the record, which may still be unchecked, and
// sDaAdmissao, the last one accepted by ValidaDataAdmissao.
DadosPagamento TfmDadosEmpreg::dadosPagamento() const
{
    DadosPagamento d;
    d.CoTipoSalarioContratual = ta8Empreg.asString(QStringLiteral("CoTipoSalarioContratual"));
    d.DaAdmissaoEmpregado = ta8Empreg.asString(QStringLiteral("DaAdmissaoEmpregado"));
    d.sDaAdmissao = sDaAdmissao;
    d.DaDesligamentoEmpregado = ta8Empreg.asString(QStringLiteral("DaDesligamentoEmpregado"));
    d.CoVinculo = ta8Empreg.asString(QStringLiteral("CoVinculo"));
    d.DaNascimentoEmpregado = ta8Empreg.asString(QStringLiteral("DaNascimentoEmpregado"));
    d.AnoReferencia = AnoReferencia;
    return d;
}

// Turns a rule result into the form's answer. A refusal with focus goes through Recusa to the
// widget found by name; one marked semFoco has to set sMensagem, show the message and close the
// page gate itself.
TFormulario::Saida TfmDadosEmpreg::recusaCampo(const RecusaCampo &recusa)
{
    if (!recusa.recusado())
        return Saida::Aceita;
    if (!recusa.semFoco)
        return Recusa(recusa.codigo, controle(recusa.controle));
    // Shown where the user is: the page and the focus stay.
    sMensagem = recusa.codigo;
    MostraMensagem(recusa.codigo);
    PodeMudarPagina = false;
    return recusaEm(nullptr);
}

// Months count from 1 and edMeses from 0: for March, mes is 3, the edit is edMeses[2] and the
// month before is edMeses[1]. January has no month before it and is compared with zeros.
TFormulario::Saida TfmDadosEmpreg::ValidaMes(int mes)
{
    TEditValor *edit = edMeses[mes - 1];
    const QString texto = ouZeros(edit->text());
    const QString anterior = mes == 1 ? NoveZeros : ouZeros(edMeses[mes - 2]->text());
    const ChecagemMes checagem = ValidaValorMensal(texto, ZerosEsquerda(QString::number(mes), 2), anterior,
                                                   dadosPagamento());
    // Messages appear in the order the rule gave them, and the last one stays in sMensagem. An
    // accepted month may have messages too, so acceptance is read from aceito.
    for (const QString &mensagem : checagem.mensagens) {
        sMensagem = mensagem;
        MostraMensagem(mensagem);
    }
    // Every message of the month closes the page gate, notices too.
    if (!checagem.mensagens.isEmpty())
        PodeMudarPagina = false;
    if (checagem.aceito) {
        edit->exibe(FormataValor(texto));
        return Saida::Aceita;
    }
    // Shown without thousands points, so "1.234,56" comes back as "1234,56", ready to be
    // corrected.
    edit->exibe(RetiraPontos(texto));
    return recusaEm(edit);
}

TFormulario::Saida TfmDadosEmpreg::ValidaMesAdiantamento(bool MostraAvisos)
{
    const QString mes = ta8Empreg.asString(QStringLiteral("Me13AdiantamentoEmpregado"));
    // The leading :: picks the free rule function; without it the name would mean this method.
    if (recusaCampo(::ValidaMesAdiantamento(mes, dadosPagamento(), MostraAvisos)) == Saida::Recusa)
        return Saida::Recusa;
    // On exit the month is rewritten with two digits, "5" becoming "05", in the record and the
    // edit, and its name is shown. On confirmation the record is left as it is.
    if (MostraAvisos) {
        const QString m = ZerosEsquerda(AllTrim(mes), 2);
        edTxAdiantamento->setText(MesPorExtenso(m));
        ta8Empreg.setString(QStringLiteral("Me13AdiantamentoEmpregado"), m);
        deMesAdiantamento->leCampo();
    }
    return Saida::Aceita;
}

// Works like the check of the advance month, but the rule also receives that month, so it has to
// be in the record first.
TFormulario::Saida TfmDadosEmpreg::ValidaMesParcelaFinal(bool MostraAvisos)
{
    const QString mes = ta8Empreg.asString(QStringLiteral("Me13ParcelaFinalEmpregado"));
    const RecusaCampo recusa = ::ValidaMesParcelaFinal(
        mes, ta8Empreg.asString(QStringLiteral("Me13AdiantamentoEmpregado")), dadosPagamento(), MostraAvisos);
    if (recusaCampo(recusa) == Saida::Recusa)
        return Saida::Recusa;
    if (MostraAvisos) {
        const QString m = ZerosEsquerda(AllTrim(mes), 2);
        edTxParcelaFinal->setText(MesPorExtenso(m));
        ta8Empreg.setString(QStringLiteral("Me13ParcelaFinalEmpregado"), m);
        deMesParcelaFinal->leCampo();
    }
    return Saida::Aceita;
}

namespace {

// The value of a 13th-salary instalment in its edit: refused on the pay page;
// "0332" is a notice shown only when the user leaves the edit.
TFormulario::Saida valor13(TfmDadosEmpreg &f, TEditValor *edit, const ChecagemDecimoTerceiro &checagem,
                           bool MostraAvisos)
{
    // Code and text are taken over before the test, so a refused edit also shows the text the rule
    // returned.
    f.sMensagem = checagem.dinheiro.codigo;
    edit->exibe(checagem.dinheiro.texto);
    if (!checagem.dinheiro.aceito())
        return f.Recusa(checagem.dinheiro.codigo, edit);
    if (MostraAvisos && !checagem.aviso.isEmpty())
        MostraMensagem(checagem.aviso);
    return TFormulario::Saida::Aceita;
}

} // namespace

// The month of the instalment goes along with the value because the rule judges the pair; the
// final instalment does the same with its own month.
TFormulario::Saida TfmDadosEmpreg::ValidaValorAdiantamento(bool MostraAvisos)
{
    return valor13(*this, edAdiantamento,
                   ::ValidaValorAdiantamento(edAdiantamento->text(),
                                             ta8Empreg.asString(QStringLiteral("Me13AdiantamentoEmpregado"))),
                   MostraAvisos);
}

TFormulario::Saida TfmDadosEmpreg::ValidaValorParcelaFinal(bool MostraAvisos)
{
    return valor13(*this, edParcelaFinal,
                   ::ValidaValorParcelaFinal(edParcelaFinal->text(),
                                             ta8Empreg.asString(QStringLiteral("Me13ParcelaFinalEmpregado"))),
                   MostraAvisos);
}

// Looks at the year as a whole: twelve months and both instalments, converted to cents, with the
// instalment months and the snapshot. It closes the list of checks on confirmation, after the
// values have been checked one by one.
TFormulario::Saida TfmDadosEmpreg::ValidaRemuneracoesMeses()
{
    QStringList meses;
    for (TEditValor *edit : edMeses)
        meses << ValorParaCentavos(edit->text());
    return recusaCampo(::ValidaRemuneracoesMeses(
        meses, ValorParaCentavos(edAdiantamento->text()), ValorParaCentavos(edParcelaFinal->text()),
        ta8Empreg.asString(QStringLiteral("Me13AdiantamentoEmpregado")),
        ta8Empreg.asString(QStringLiteral("Me13ParcelaFinalEmpregado")), dadosPagamento()));
}

void TfmDadosEmpreg::ligaRemuneracoes()
{
    for (int mes = 1; mes <= 11; ++mes)
        defineChecagem(edMeses[mes - 1], [this, mes](bool) { return ValidaMes(mes); });
    // December also tells, whatever the focus target, that the year has no pay.
    defineChecagemSempre(edDezembro, [this](bool) {
        // An exit check set with defineChecagemSempre runs whatever the focus target, so it has to
        // ask DeveValidar itself before judging the month.
        if (DeveValidar() && ValidaMes(12) == Saida::Recusa)
            return Saida::Recusa;
        QStringList meses;
        for (TEditValor *edit : edMeses)
            meses << ValorParaCentavos(edit->text());
        // A year without pay is a notice; the exit is still accepted.
        if (SomaZero(meses))
            MostraMensagem(QStringLiteral("1060"));
        return Saida::Aceita;
    });
    // Both instalment months share this wiring, and the member pointer selects the check. A blank
    // month shows the text for "00" in place of a stale month name.
    auto mes13 = [this](TEditCampo *mes, QLineEdit *nome, Saida (TfmDadosEmpreg::*checa)(bool)) {
        defineChecagem(mes, [this, mes, nome, checa](bool) {
            if (AllTrim(mes->valor()).isEmpty()) {
                nome->setText(MesPorExtenso(QStringLiteral("00")));
                return Saida::Aceita;
            }
            return (this->*checa)(true);
        });
    };
    mes13(deMesAdiantamento, edTxAdiantamento, &TfmDadosEmpreg::ValidaMesAdiantamento);
    mes13(deMesParcelaFinal, edTxParcelaFinal, &TfmDadosEmpreg::ValidaMesParcelaFinal);
    auto semValor = [](TEditValor *edit) {
        const QString texto = AllTrim(edit->text());
        return texto.isEmpty() || texto == QLatin1String("0,00");
    };
    // Blank and "0,00" both count as no value: the edit then shows zeros and the rule is not
    // called.
    defineChecagem(edAdiantamento, [this, semValor](bool) {
        if (!semValor(edAdiantamento))
            return ValidaValorAdiantamento(true);
        ExibeValor(edAdiantamento, NoveZeros);
        return Saida::Aceita;
    });
    // Skipped only on the way to Cancelar; then the leaves and the "1061" notice.
    defineChecagemSempre(edParcelaFinal, [this, semValor](bool) {
        if (destinoSaida() != BtCancelar) {
            if (!semValor(edParcelaFinal)) {
                if (ValidaValorParcelaFinal(true) == Saida::Recusa)
                    return Saida::Recusa;
            } else {
                ExibeValor(edParcelaFinal, NoveZeros);
            }
            // Comes after the instalment is settled, and its refusal also holds the exit.
            if (ValidaRemuneracaoAfastamentos() == Saida::Recusa)
                return Saida::Recusa;
        }
        // Both instalments are added in cents, so the notice appears only if neither has a value.
        // It lies outside the Cancelar test and shows on that way too.
        if (SomaZero({ValorParaCentavos(edAdiantamento->text()), ValorParaCentavos(edParcelaFinal->text())}))
            MostraMensagem(QStringLiteral("1061"));
        return Saida::Aceita;
    });
}
