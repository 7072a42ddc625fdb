/*
 * Collects the responsible person's data and then runs the consistency check over what will be
 * recorded. One page serves two callers: a plain recording passes a selection of establishments, a
 * rectification passes callbacks that copy and release its own choice. Two panels alternate, data
 * entry and progress, and m_verificando tells the handlers which phase is current. The result goes
 * to dmDadosResp->ResultadoCritica, where the outcome page opened next reads it.
 */
#include "declfile/gui/ufmGravaDecl01.h"

#include "db/BancoOrvi.h"
#include "db/udmDadosResp.h"
#include "declfile/gui/ProgressoGravacao.h"
#include "declfile/gui/ufmGravaDecl03.h"
#include "entry/PainelDadosResp.h"
#include "platform/Dialogos.h"
#include "rules/gui/AnimacaoBusca.h"
#include "rules/ugCriticaDeclaracao.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfmGravaDecl01::TfmGravaDecl01(SelecaoGravacao *selecao, SelecaoRetificacao retificacao, QWidget *pai)
    : TfmGravaDeclPagina(QString(), pai)
    , lbEmpresas00(selecao)
    , m_retificacao(std::move(retificacao))
{
    lblTitulo = new QLabel(QStringLiteral("Dados do Responsável pela Declaração da ORVI"), this);
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    lblTitulo->setFont(negrito);
    PDados = new TPainelDadosResp(QStringLiteral("bbMunicipios"), this);

    PVerificacao = new QFrame(this);
    lblVerificando = new QLabel(QStringLiteral("Verificando Informações . . ."), PVerificacao);
    lblVerificando->setFont(negrito);
    Animate1 = new AnimacaoBusca(PVerificacao);
    pbVerificacao = new QProgressBar(PVerificacao);
    pbVerificacao->setRange(0, 100);
    auto *v = new QVBoxLayout(PVerificacao);
    v->addStretch(1);
    v->addWidget(lblVerificando, 0, Qt::AlignHCenter);
    v->addWidget(Animate1, 0, Qt::AlignHCenter);
    v->addWidget(pbVerificacao);
    v->addStretch(1);

    Conteudo->addWidget(lblTitulo);
    Conteudo->addWidget(PDados, 1);
    Conteudo->addWidget(PVerificacao, 1);
    criaBotoes();
    PDados->ligaChecagens(*this);
    connect(bbAvancar, &QPushButton::clicked, this, &TfmGravaDecl01::bbAvancarClick);
    connect(bbVoltar, &QPushButton::clicked, this, &TfmGravaDecl01::bbVoltarClick);
    connect(bbCancelar, &QPushButton::clicked, this, &TfmGravaDecl01::bbCancelarClick);
    mostraDados(true);
    conclui();
}

TfmGravaDecl01::~TfmGravaDecl01()
{
    PDados->descarta();
}

// Swaps the two panels. Voltar and Avançar are disabled with the data panel, while Cancelar is
// left alone because it is the way to stop a run.
void TfmGravaDecl01::mostraDados(bool dados)
{
    lblTitulo->setVisible(dados);
    PDados->setVisible(dados);
    PVerificacao->setVisible(!dados);
    bbVoltar->setEnabled(dados);
    bbAvancar->setEnabled(dados);
}

void TfmGravaDecl01::showEvent(QShowEvent *evento)
{
    TfmGravaDeclPagina::showEvent(evento);
    // The window can be shown again in mid-run, for example when restored; reloading the data then
    // would hide the progress panel.
    if (m_verificando)
        return;
    mostraDados(true);
    PDados->carrega();
    bbAvancar->setFocus();
}

void TfmGravaDecl01::bbAvancarClick()
{
    // The flag keeps a second run from starting inside the first. When confirma() refuses, the
    // page stays as it is.
    if (m_verificando || !PDados->confirma())
        return;
    const bool retificacao = dmDadosResp->EmRetificacao;
    // The copy must come before the check, which in a rectification works on the copied data. If
    // it returns false, the choice is released and the wizard ends. Empty callbacks are skipped,
    // which is how the plain recording uses this page.
    if (retificacao && m_retificacao.copia && !m_retificacao.copia()) {
        if (m_retificacao.libera)
            m_retificacao.libera();
        terminaAssistente();
        return;
    }

    mostraDados(false);
    pbVerificacao->setValue(0);
    // The check starts in this same call, so the progress panel has to be painted now instead of
    // waiting for the event loop.
    repaint();
    m_verificando = true;
    const ProgressoCritica progresso = ProgressoBarraCritica(*pbVerificacao);
    const QList<bool> selecao = lbEmpresas00 ? lbEmpresas00->marcados : QList<bool>();
    try {
        dmDadosResp->ResultadoCritica = CriticaDeclaracao(progresso, BancoOrvi::NomeConexao, retificacao,
                                                          retificacao ? nullptr : &selecao,
                                                          dmDadosResp->AnoBaseGravacao, false, false);
    } catch (...) {
        // Without this reset an exception would leave Cancelar asking a finished run to stop, and
        // the page could not be closed with it.
        m_verificando = false;
        throw;
    }
    m_verificando = false;

    // The result is a set of bits, so it is tested with a mask. An interrupted run goes back to
    // the data panel and opens no outcome page.
    if (dmDadosResp->ResultadoCritica & CriticaInterrompida) {
        Dialogos::informacao(QStringLiteral("Consistência interrompida pelo usuário"));
        PDados->carrega();
        mostraDados(true);
        bbAvancar->setFocus();
        return;
    }
    // Released only after a run that was not interrupted, since after an interruption the user can
    // advance again and the copy is then repeated.
    if (retificacao && m_retificacao.libera)
        m_retificacao.libera();
    TfmGravaDecl03 fmGravaDecl03(lbEmpresas00, this);
    abreProxima(fmGravaDecl03);
    if (resultadoModal() == Nenhum) {
        // Back from the outcome page: the data panel again.
        mostraDados(true);
        PDados->carrega();
    }
}

void TfmGravaDecl01::bbCancelarClick()
{
    // This only requests the stop; bbAvancarClick is still waiting for CriticaDeclaracao and
    // handles the interruption when it returns.
    if (m_verificando) {
        InterrompeCritica();
        return;
    }
    PDados->descarta();
    terminaAssistente();
}

void TfmGravaDecl01::bbVoltarClick()
{
    // No test of m_verificando is needed, because mostraDados(false) disables this button during
    // the run.
    PDados->descarta();
    setResultadoModal(Cancela);
}
