// The link-type, termination and leave pages of the employee form: their checks
// and exit handlers over the plain rules of DadosEmpregVinculo and DadosEmpregAfastamento.
#include "entry/ufmDadosEmpreg.h"

#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "common/ugPrograma.h"
#include "db/udmEntradaDados.h"
#include "entry/CampoTabela.h"
#include "entry/DadosEmpregAfastamento.h"
#include "entry/DadosEmpregVinculo.h"
#include "platform/Dialogos.h"
#include "platform/Tabela.h"
#include "rules/ugCriticaRemuneracao.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The checks compare a rule's answer with this code; a different code is passed to Recusa together
// with the control that should get the focus.
const QString Aceito = QStringLiteral("0000");

} // namespace

// The controls of one leave row, gathered so that one set of checks serves the three rows. The
// pointers are borrowed from the form, so a copy of the struct is cheap and stays good as long as
// the form's controls exist.
struct TfmDadosEmpreg::LinhaAfastamento {
    TEditCampo *causa;
    TEditCampo *inicio;
    TEditCampo *final;
    QLineEdit *descricao;
    // True for row 0 only. ValidaMotivoAfastamento treats that row differently in two places: it
    // doesn't trim the cause before the emptiness test, and it shows the base-year notice.
    bool primeira;
};

// Callers count rows from 0 to 2. An index outside that range gives the third row and raises no
// error.
TfmDadosEmpreg::LinhaAfastamento TfmDadosEmpreg::afastamento(int linha) const
{
    switch (linha) {
    case 0: return {dePrimCod, dePrimInicio, dePrimFinal, edTxPrimAfast, true};
    case 1: return {deSegCod, deSegInicio, deSegFinal, edTxSegAfas, false};
    default: return {deTerCod, deTerInicio, deTerFinal, EdTxTerAfas, false};
    }
}

// False while the focus is on its way to Cancelar or Excluir, so that a wrong value can't hold
// back a user who is dropping the record. Handlers registered with defineChecagemSempre ask this
// themselves before they refuse.
bool TfmDadosEmpreg::DeveValidar() const
{
    const QWidget *destino = destinoSaida();
    return destino != BtCancelar && destino != BtExcluir;
}

// Refusal can only come from the first rule. What follows it, the warnings and the question about
// the permit, runs with MostraAvisos true and always ends in acceptance; with false, neither a
// dialog nor the permit field is touched after the description is set.
TFormulario::Saida TfmDadosEmpreg::ValidaVinculo(bool MostraAvisos)
{
    const QString vinculo = ta8Empreg.asString(QStringLiteral("CoVinculo"));
    // The rule gives two answers: codigo decides acceptance here, and codigoIdade is kept for the
    // decision about the permit further down.
    const ChecagemVinculo checagem = ChecaVinculo(vinculo, sPisPasep, sTipoInscricao,
                                                  ta8Empreg.asString(QStringLiteral("DaNascimentoEmpregado")));
    sMensagem = checagem.codigo;
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deVinculo);
    edTxVinculo->setText(Descricao(QStringLiteral("TB8VINC"), AllTrim(vinculo), QStringLiteral("NoVinculo")));
    if (!MostraAvisos)
        return Saida::Aceita;

    const QStringList avisos = AvisosVinculo(vinculo, ta8Empresa.asString(QStringLiteral("CoCnae")),
                                             ta8Empresa.asString(QStringLiteral("CoNaturezaJuridica")),
                                             dmEntradaDados->ContaAvisoVinculoCNAE,
                                             dmEntradaDados->ContaAvisoVinculoNatJu);
    // Warnings are shown one after the other and leave the result as it is.
    for (const QString &aviso : avisos)
        MostraMensagem(aviso);

    // The group's enabled state is an input of the decision, and two branches change it, so the
    // outcome for one link type depends on what the previous check left behind.
    switch (DecideAlvara(checagem.codigoIdade, dgAlvara->isEnabled())) {
    case AcaoAlvara::Pergunta:
        dgAlvara->setEnabled(true);
        ta8Empreg.setString(QStringLiteral("InAlvaraEmpregado"),
                            Dialogos::confirma(QStringLiteral("Existe alvará autorizando menor de 16 anos de idade ?"))
                                ? QStringLiteral("1")
                                : QStringLiteral("2"));
        break;
    case AcaoAlvara::Mantem: break;
    case AcaoAlvara::Desliga:
        // "2" is the same value that the answer No stores. Writing it before the group is closed
        // keeps an earlier "1" from staying in the row behind a disabled control.
        ta8Empreg.setString(QStringLiteral("InAlvaraEmpregado"), QStringLiteral("2"));
        dgAlvara->setEnabled(false);
        break;
    }
    // The branches above write to the row directly, so the group has to read it again to show the
    // new value.
    dgAlvara->leCampo();
    return Saida::Aceita;
}

// An empty cause is held back by the exit handler in ligaVinculo; called directly, this method
// passes it on to the rule.
TFormulario::Saida TfmDadosEmpreg::ValidaCausaDesligamento()
{
    const QString causa = ta8Empreg.asString(QStringLiteral("CoCausaDesligamento"));
    sMensagem = ChecaCausaDesligamento(causa, ta8Empresa.asString(QStringLiteral("InEncerramentoAtividade")), sAnoBase,
                                       Programa::AnoBase());
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deCodDeslig);
    edTxDesligamento->setText(
        Descricao(QStringLiteral("TB8DESL"), AllTrim(causa), QStringLiteral("NoCausaDesligamento")));
    return Saida::Aceita;
}

// The date comes from the row but the cause from its control, so the rule is given the cause
// currently held by the edit.
TFormulario::Saida TfmDadosEmpreg::ValidaDataDesligamento()
{
    sMensagem = ChecaDataDesligamento(
        ta8Empreg.asString(QStringLiteral("DaDesligamentoEmpregado")), deCodDeslig->valor(), sDaAdmissao,
        ta8Empresa.asString(QStringLiteral("DaEncerramentoAtividade")), Programa::AnoBase(), AnoReferencia);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deDataDeslig);
    return Saida::Aceita;
}

// Only the amount check of ValidaValor can refuse. The rule on cause and notice pay merely leaves
// its code in sMensagem.
TFormulario::Saida TfmDadosEmpreg::ValidaAvisoPrevio()
{
    if (ValidaValor(edAvisoPrevio, tVinculo, CriticaValorAvisoPrevio) == Saida::Recusa)
        return Saida::Recusa;
    // Kept for whoever reads the last code; it never refuses.
    sMensagem = CriticaAvisoPrevio(ValorParaCentavos(edAvisoPrevio->text()),
                                   ta8Empreg.asString(QStringLiteral("CoCausaDesligamento")));
    return Saida::Aceita;
}

// What the cause allows, when the user leaves it: the date, and the notice pay
// only when the user says it was paid.
void TfmDadosEmpreg::mostraDesligamento()
{
    // There are three ways on: no termination closes date and notice pay, a plain cause opens the
    // date alone, and AvisoPrevio opens the date and then asks about the notice pay.
    const EfeitoCausa efeito = EfeitoCausaDesligamento(deCodDeslig->valor());
    if (efeito == EfeitoCausa::SemDesligamento) {
        // This must be tested before the field is disabled below, or the old date would never be
        // emptied. A field that is already disabled is left alone.
        if (deDataDeslig->isEnabled()) {
            ta8Empreg.setString(QStringLiteral("DaDesligamentoEmpregado"), {});
            deDataDeslig->leCampo();
        }
        deDataDeslig->setEnabled(false);
        LimpaAvisoPrevio();
        // With neither date nor notice pay to fill in, the user goes straight to the leave page.
        ativa(tAfastamento, dePrimCod);
        return;
    }
    // Enabling comes first because a disabled widget doesn't take the focus.
    deDataDeslig->setEnabled(true);
    deDataDeslig->setFocus(Qt::OtherFocusReason);
    if (efeito != EfeitoCausa::AvisoPrevio)
        return;
    // Yes leaves the notice pay enabled, and the exit handler of the date reads that state to
    // decide whether to go on to the leave page.
    if (Dialogos::confirma(QStringLiteral("O Aviso Prévio foi indenizado?")))
        edAvisoPrevio->setEnabled(true);
    else
        LimpaAvisoPrevio();
}

// Checks the cause of one leave row and shows its description. A blank cause is judged as "00"; in
// the first row this holds only for a truly empty text, since blanks aren't trimmed there.
TFormulario::Saida TfmDadosEmpreg::ValidaMotivoAfastamento(int linha)
{
    const LinhaAfastamento l = afastamento(linha);
    QString causa = ta8Empreg.asString(l.causa->campo());
    if (!l.primeira)
        causa = AllTrim(causa);
    if (causa.isEmpty())
        causa = QStringLiteral("00");
    sMensagem = CriticaCodigoAfastamento(causa);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, l.causa);
    l.descricao->setText(Descricao(QStringLiteral("TB8AFAST"), AllTrim(causa), QStringLiteral("NoAfastamento")));
    // Shown each time the cause of the first row is accepted, and without effect on the result.
    if (l.primeira)
        Dialogos::informacao(QStringLiteral("As informações referem-se ao ano-base 2003.\n"
                                            "Se o início do afastamento ocorreu em anos anteriores,\n"
                                            "a data de início a ser declarada será 01/01."));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaInicioAfastamento(int linha)
{
    const LinhaAfastamento l = afastamento(linha);
    sMensagem = ChecaInicioAfastamento(ta8Empreg.asString(l.inicio->campo()), l.causa->valor(),
                                       ta8Empreg.asString(QStringLiteral("DaAdmissaoEmpregado")),
                                       ta8Empreg.asString(QStringLiteral("DaDesligamentoEmpregado")),
                                       Programa::AnoBase(), AnoReferencia);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, l.inicio);
    return Saida::Aceita;
}

// Only a Recusado answer refuses and sets sMensagem. An end without a start is erased, and a
// missing end is reported but let through.
TFormulario::Saida TfmDadosEmpreg::ValidaFinalAfastamento(int linha)
{
    const LinhaAfastamento l = afastamento(linha);
    const ChecagemFimAfastamento fim = ChecaFimAfastamento(
        ta8Empreg.asString(l.inicio->campo()), ta8Empreg.asString(l.final->campo()), l.causa->valor(),
        ta8Empreg.asString(QStringLiteral("DaAdmissaoEmpregado")),
        ta8Empreg.asString(QStringLiteral("DaDesligamentoEmpregado")), Programa::AnoBase(), AnoReferencia);
    switch (fim.resultado) {
    case ChecagemFimAfastamento::SemInicio:
        // Without a start the end has no meaning, so it is emptied in the row and then in the
        // control.
        ta8Empreg.setString(l.final->campo(), {});
        l.final->leCampo();
        return Saida::Aceita;
    case ChecagemFimAfastamento::FaltaFinal:
        // A notice: the user may go on and confirm without the end.
        Dialogos::erro(QStringLiteral("A data final de Afastamento deve ser preenchida.\n"
                                      "Para os afastamentos que ultrapassarem o ano-base, a data final a ser "
                                      "declarada será 31/12."));
        l.final->setFocus(Qt::OtherFocusReason);
        return Saida::Aceita;
    case ChecagemFimAfastamento::Recusado: sMensagem = fim.codigo; return Recusa(sMensagem, l.final);
    case ChecagemFimAfastamento::Aceito: break;
    }
    return Saida::Aceita;
}

// Looks for a conflict between the monthly pay and each leave row, and stops at the first one. The
// rule only answers yes or no, so the message code is fixed here.
TFormulario::Saida TfmDadosEmpreg::ValidaRemuneracaoAfastamentos()
{
    // Built once for the three rows, in the order of edMeses.
    QStringList meses;
    for (TEditValor *edit : edMeses)
        meses << ValorParaCentavos(edit->text());
    for (int linha = 0; linha < 3; ++linha) {
        const LinhaAfastamento l = afastamento(linha);
        if (FaltaRemuneracaoAfastamento(meses, ta8Empreg.asString(l.causa->campo()),
                                        ta8Empreg.asString(l.inicio->campo()), ta8Empreg.asString(l.final->campo())))
            return Recusa(QStringLiteral("3634"), edJaneiro);
    }
    return Saida::Aceita;
}

void TfmDadosEmpreg::ligaVinculo()
{
    // An emptied link type may be left; its description goes with it, so that no old text stands
    // beside an empty code.
    defineChecagem(deVinculo, [this](bool) {
        if (AllTrim(deVinculo->valor()).isEmpty()) {
            edTxVinculo->clear();
            return Saida::Aceita;
        }
        return ValidaVinculo(true);
    });
    // The enabling follows the cause whatever the focus target.
    defineChecagemSempre(deCodDeslig, [this](bool) {
        // The check is skipped for an empty cause or on the way to Cancelar or Excluir, yet
        // mostraDesligamento still runs then.
        if (DeveValidar() && !AllTrim(deCodDeslig->valor()).isEmpty() && ValidaCausaDesligamento() == Saida::Recusa)
            return Saida::Recusa;
        mostraDesligamento();
        return Saida::Aceita;
    });
    defineChecagemSempre(deDataDeslig, [this](bool) {
        if (DeveValidar() && !AllTrim(deDataDeslig->valor()).isEmpty() && ValidaDataDesligamento() == Saida::Recusa)
            return Saida::Recusa;
        // While the notice pay is open, moving to the leave page is left to that field's own
        // handler.
        if (!edAvisoPrevio->isEnabled())
            ativa(tAfastamento, dePrimCod);
        return Saida::Aceita;
    });
    // The notice pay is checked even on the way to Cancelar.
    defineChecagemSempre(edAvisoPrevio, [this](bool) {
        // An empty amount becomes zero before ValidaAvisoPrevio reads the edit. On the way out
        // through Cancelar it stays empty.
        if (DeveValidar() && AllTrim(edAvisoPrevio->text()).isEmpty())
            edAvisoPrevio->exibe(FormataValor(QStringLiteral("0,00")));
        if (ValidaAvisoPrevio() == Saida::Recusa)
            return Saida::Recusa;
        ativa(tAfastamento, dePrimCod);
        return Saida::Aceita;
    });
}

void TfmDadosEmpreg::ligaAfastamento()
{
    for (int linha = 0; linha < 3; ++linha) {
        const LinhaAfastamento l = afastamento(linha);
        // The row struct is captured by value because it is a local of the loop and the handler
        // runs much later.
        defineChecagemSempre(l.causa, [this, l, linha](bool) {
            if (DeveValidar()) {
                // Blank causes end here, so on this path the replacement by "00" in
                // ValidaMotivoAfastamento isn't reached.
                if (AllTrim(ta8Empreg.asString(l.causa->campo())).isEmpty())
                    l.descricao->clear();
                else if (ValidaMotivoAfastamento(linha) == Saida::Recusa)
                    return Saida::Recusa;
            }
            l.inicio->setFocus(Qt::OtherFocusReason);
            return Saida::Aceita;
        });
        // A start without a cause goes through no rule here.
        defineChecagem(l.inicio, [this, l, linha](bool) {
            if (AllTrim(l.causa->valor()).isEmpty())
                return Saida::Aceita;
            return ValidaInicioAfastamento(linha);
        });
        defineChecagem(l.final, [this, linha](bool) { return ValidaFinalAfastamento(linha); });
    }
    defineChecagem(deAfastQtDias, [this](bool) {
        const ChecagemDiasAfastamento dias = ChecaDiasAfastamento(ta8Empreg.asString(QStringLiteral("QtDiasAfas")));
        sMensagem = dias.codigo;
        if (sMensagem != Aceito)
            return Recusa(sMensagem, deAfastQtDias);
        if (dias.acimaDoAno) {
            // Told, not refused: the total is stored as typed.
            Dialogos::erro(QStringLiteral("A soma do total de dias de afastamento não pode ser maior que 365 dias."));
            deAfastQtDias->setFocus(Qt::OtherFocusReason);
            return Saida::Aceita;
        }
        // The rule hands back the total in the form to be stored, so the row takes that text and
        // the control shows it before the pay page opens.
        ta8Empreg.setString(QStringLiteral("QtDiasAfas"), dias.dias);
        deAfastQtDias->leCampo();
        ativa(tRemuneracoes, edJaneiro);
        return Saida::Aceita;
    });
}
