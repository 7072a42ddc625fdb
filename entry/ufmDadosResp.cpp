/*
 * Puts a TPainelDadosResp in a form with two buttons and decides when the panel acts. Each showing
 * calls the panel's carrega, the Ok button goes on only when confirma answers true, and leaving by
 * either button calls descarta before the modal result ends the form.
 */
#include "entry/ufmDadosResp.h"

#include "db/udmDadosResp.h"
#include "entry/PainelDadosResp.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfmDadosResp::TfmDadosResp(QWidget *pai)
    : TFormulario(pai)
    , m_modulo(std::make_unique<TdmDadosResp>())
{
    setWindowTitle(QStringLiteral("Informações do Responsável pela Declaração da Orvi"));
    semIconesDaBorda();

    auto *grupo = new QGroupBox(QStringLiteral("Dados do Responsável pela Declaração da Orvi"), this);
    Painel = new TPainelDadosResp(QStringLiteral("bbCodMunicipio"), grupo);
    auto *g = new QVBoxLayout(grupo);
    g->addWidget(Painel);

    bbOk = new QPushButton(QStringLiteral("&Ok"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    bbCancelar->setObjectName(QStringLiteral("bbCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bbOk);
    botoes->addWidget(bbCancelar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo, 1);
    layout->addLayout(botoes);

    defineBotaoCancela(bbCancelar);
    defineSemChecagem(bbCancelar);
    Painel->ligaChecagens(*this);
    connect(bbOk, &QPushButton::clicked, this, &TfmDadosResp::bbOkClick);
    connect(bbCancelar, &QPushButton::clicked, this, &TfmDadosResp::bbCancelarClick);

    resize(642, 366);
    escala640();
    posicionaEntrada();
}

// descarta runs here too, so it must bear being called again after a button has already done so.
// The panel is still alive at this point, since Qt deletes child widgets only in the base
// destructor, and m_modulo is destroyed only after this body.
TfmDadosResp::~TfmDadosResp()
{
    Painel->descarta();
}

void TfmDadosResp::showEvent(QShowEvent *evento)
{
    TFormulario::showEvent(evento);
    Painel->carrega();
}

void TfmDadosResp::bbOkClick()
{
    if (!Painel->confirma())
        return;
    Painel->descarta();
    setResultadoModal(Ok);
}

void TfmDadosResp::bbCancelarClick()
{
    Painel->descarta();
    setResultadoModal(Cancela);
}
