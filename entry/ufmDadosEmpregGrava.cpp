// The confirmation of the employee form: every check of the pages in order, the
// money values read again and converted, and the link stored with the counts of
// its establishment.
#include "entry/ufmDadosEmpreg.h"

#include "common/ugMensagens.h"
#include "db/udmEntradaDados.h"
#include "entry/CampoTabela.h"
#include "entry/DadosEmpregRemuneracao.h"
#include "entry/GravacaoVinculo.h"
#include "platform/Tabela.h"
#include "platform/gui/ErroAplicacao.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

// Confirms the form: runs the checks of its pages in a fixed order, converts the money texts and
// stores the link, then closes the form. The first refusal stops everything before the record is
// touched by the conversion, and a sum of zero sends the user back to the pay page. The conversion
// reports a faulty edit by name, which is turned into a widget here, with null for an unknown
// name. The link counts of the form change only after a successful store.
QWidget *TfmDadosEmpreg::controle(const QString &nome) const
{
    const QList<std::pair<const char *, QWidget *>> controles{{"deAdmissao", deAdmissao},
                                                              {"deMesAdiantamento", deMesAdiantamento},
                                                              {"deMesParcelaFinal", deMesParcelaFinal},
                                                              {"edSalario", edSalario},
                                                              {"edAvisoPrevio", edAvisoPrevio},
                                                              {"edAdiantamento", edAdiantamento},
                                                              {"edParcelaFinal", edParcelaFinal}};
    for (const auto &[n, w] : controles)
        if (nome == QLatin1String(n))
            return w;
    // Month edits are found by position, so EditsMeses and edMeses must keep the same order from
    // January to December.
    const int mes = EditsMeses().indexOf(nome);
    return mes >= 0 ? edMeses[mes] : nullptr;
}

// Pending events run first, so that a focus change still in the queue is done before the focus is
// read. If it ended on Cancelar or Excluir, nothing is checked or stored.
void TfmDadosEmpreg::BtOkClick()
{
    QCoreApplication::processEvents();
    const QWidget *ativo = QApplication::focusWidget();
    if (ativo == BtCancelar || ativo == BtExcluir)
        return;
    ValidaEGrava();
}

void TfmDadosEmpreg::ValidaEGrava()
{
    // The order matters: ValidaPisPasep fills sPisPasep, without which ValidaNome accepts unseen,
    // and ValidaDataAdmissao fills sDaAdmissao before the pay checks use it. False turns off the
    // notices and focus moves meant for leaving an edit.
    const std::function<Saida()> checagens[] = {
        [this] { return ValidaPisPasep(); },
        [this] { return ValidaNome(); },
        [this] { return ValidaDataNascimento(false); },
        [this] { return ValidaRaca(false); },
        [this] { return ValidaSexo(false); },
        [this] { return ValidaNacionalidade(false); },
        [this] { return ValidaAnoChegada(); },
        [this] { return ValidaInstrucao(); },
        [this] { return ValidaCarteiraTrabalho(); },
        [this] { return ValidaCPF(); },
        [this] { return ValidaUsoEmpregado(); },
        [this] { return ValidaDataAdmissao(false); },
        [this] { return ValidaTipoAdmissao(); },
        [this] { return ValidaSalarioContratual(); },
        [this] { return ValidaHorasSemanais(); },
        [this] { return ValidaTipoSalario(false); },
        [this] { return ValidaCBO(false); },
        [this] { return ValidaVinculo(false); },
        [this] { return ValidaCausaDesligamento(); },
        [this] { return ValidaDataDesligamento(); },
        [this] { return ValidaAvisoPrevio(); },
        [this] { return ValidaMesAdiantamento(false); },
        [this] { return ValidaValorAdiantamento(false); },
        [this] { return ValidaMesParcelaFinal(false); },
        [this] { return ValidaValorParcelaFinal(false); },
        [this] { return ValidaRemuneracoesMeses(); },
    };
    for (const auto &checagem : checagens)
        if (checagem() == Saida::Recusa)
            return;

    // Filled by position, with the empty braces standing for the months added below. Swapping two
    // of these texts would still compile and store a value in the wrong field.
    TextosValores textos{edAvisoPrevio->text(), edSalario->text(), {}, edAdiantamento->text(), edParcelaFinal->text()};
    for (TEditValor *edit : edMeses)
        textos.Meses << edit->text();
    // Every money edit is read again: a month whose exit check never ran (Ok by
    // its accelerator) is refused here rather than stored wrong.
    const ConversaoValores conversao = ConverteValores(textos);
    if (conversao.codigo != QLatin1String("0000")) {
        Recusa(conversao.codigo, controle(conversao.controle));
        return;
    }
    // This is a notice: the page changes and the message shows, but the storing goes on unless the
    // values are all zero.
    if (conversao.mediaExcedida) {
        pcEmpregados->setCurrentWidget(tRemuneracoes);
        MostraMensagem(QStringLiteral("3508"));
    }
    // The converted values are shown again so that blank edits display what was understood, then
    // the focus goes to January and the form stays open with nothing stored.
    if (conversao.tudoZero) {
        const ValoresArmazenados &v = conversao.valores;
        ExibeValor(edAvisoPrevio, v.AvisoPrevio);
        for (int mes = 0; mes < 12; ++mes)
            ExibeValor(edMeses[mes], v.Meses[mes]);
        ExibeValor(edAdiantamento, v.Adiantamento);
        ExibeValor(edParcelaFinal, v.ParcelaFinal);
        pcEmpregados->setCurrentWidget(tRemuneracoes);
        MostraMensagem(QStringLiteral("1056"));
        edJaneiro->setFocus(Qt::OtherFocusReason);
        return;
    }

    const ChaveEstabelecimento chave{sAnoBase, sInscricao, sPrefixo};
    // The key and the converted values must be in the record before GravaVinculo stores it.
    EscreveCamposVinculo(ta8Empreg, chave, conversao.valores);
    ContagemVinculos contagem;
    try {
        sMensagem = GravaVinculo(*dmEntradaDados, chave, contagem);
    } catch (const std::exception &erro) {
        // Nothing was stored; the error handler ends the program after its box.
        TrataExcecao(erro);
        Fecha();
        return;
    }
    // A refused store closes the form as well, leaving the counts as they were.
    if (sMensagem != QLatin1String("0000")) {
        MostraMensagem(sMensagem);
        Fecha();
        return;
    }
    // Copied after the store has succeeded, so that SemVinculos follows the stored state; it is
    // true for a count of 0.
    QtdVinculos = contagem.QtdVinculos;
    QtdEstrangeiros = contagem.QtdEstrangeiros;
    SemVinculos = QtdVinculos < 1;
    Fecha();
}

void TfmDadosEmpreg::ligaConfirmacao()
{
    connect(BtOk, &QPushButton::clicked, this, &TfmDadosEmpreg::BtOkClick);
}
