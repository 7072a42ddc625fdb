#include "rules/gui/ufmVerInco01.h"

#include "common/ugListas.h"
#include "common/ugMensagens.h"
#include "db/BancoOrvi.h"
#include "platform/Dialogos.h"
#include "platform/gui/LinhasInteiras.h"
#include "platform/gui/ListaMarcavel.h"
#include "rules/gui/AnimacaoBusca.h"
#include "rules/gui/ufmVerInco00.h"
#include "rules/gui/ufmVerInco02.h"
#include "rules/ugCriticaDeclaracao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TfmVerInco01::TfmVerInco01(int AnoBase, const QPixmap &figura, QWidget *pai)
    : TfmVerIncoPagina(figura, pai)
    , m_anoBase(QString::number(AnoBase))
{
    PMarca = new QFrame(this);
    Memo1 = criaMemo({QStringLiteral("Selecione as empresas que você deseja verificar as informações "),
                      QStringLiteral("digitadas:")},
                     Qt::AlignLeft, PMarca);
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 3 + 8);
    LEmpresas = new TListaMarcavel(PMarca);
    LinhasInteiras::emLista(LEmpresas);
    ckSelecionarTudo = new QCheckBox(QStringLiteral("Seleciona / Desmarca todas as empresas."), PMarca);
    auto *marca = new QVBoxLayout(PMarca);
    marca->setContentsMargins(0, 0, 0, 0);
    marca->addWidget(Memo1);
    marca->addWidget(LEmpresas, 1);
    marca->addWidget(ckSelecionarTudo);

    PInicial = new QFrame(this);
    Label2 = new QLabel(QStringLiteral("Verificando Informações ..."), PInicial);
    QFont fonte = Label2->font();
    fonte.setBold(true);
    Label2->setFont(fonte);
    Animate1 = new AnimacaoBusca(PInicial);
    BarraProgress = new QProgressBar(PInicial);
    BarraProgress->setRange(0, 100);
    auto *inicial = new QVBoxLayout(PInicial);
    inicial->addStretch(1);
    inicial->addWidget(Label2, 0, Qt::AlignHCenter);
    inicial->addWidget(Animate1, 0, Qt::AlignHCenter);
    inicial->addWidget(BarraProgress);
    inicial->addStretch(1);

    Conteudo->addWidget(PMarca, 1);
    Conteudo->addWidget(PInicial, 1);

    BtVoltar = criaBotao(QStringLiteral("< &Voltar"));
    BtAvancar = criaBotao(QStringLiteral("&Avançar >"));
    BtCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(BtCancelar);

    connect(ckSelecionarTudo, &QCheckBox::toggled, this, &TfmVerInco01::ckSelecionarTudoClick);
    connect(BtVoltar, &QPushButton::clicked, this, &TfmVerInco01::BtVoltarClick);
    connect(BtAvancar, &QPushButton::clicked, this, &TfmVerInco01::BtAvancarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmVerInco01::BtCancelarClick);

    mostraEscolha(true);
    conclui();
}

void TfmVerInco01::CarregaEstabelecimentos()
{
    // The run takes the choice by position: the list has its order.
    QStringList itens;
    for (const EstabelecimentoCritica &e : EstabelecimentosCritica(false, m_anoBase))
        itens << ItemListaEstabelecimento(e.CoCgcCeiEstabelecimento, e.InInscrEstabelecimento,
                                          e.NuPrefixoEstabelecimento, e.NoRazaoEstabelecimento);
    LEmpresas->carrega(itens);
}

void TfmVerInco01::mostraEscolha(bool escolha)
{
    PMarca->setVisible(escolha);
    BarraProgress->setVisible(!escolha);
    PInicial->setVisible(!escolha);
}

void TfmVerInco01::showEvent(QShowEvent *evento)
{
    TfmVerIncoPagina::showEvent(evento);
    mostraEscolha(true);
    BtAvancar->setFocus();
    m_criticaEmAndamento = false;
}

void TfmVerInco01::ckSelecionarTudoClick()
{
    for (int i = 0; i < LEmpresas->count(); ++i)
        LEmpresas->marca(i, ckSelecionarTudo->isChecked());
}

void TfmVerInco01::BtVoltarClick()
{
    setResultadoModal(Cancela);
}

void TfmVerInco01::BtCancelarClick()
{
    if (m_criticaEmAndamento) {
        InterrompeCritica();
        return;
    }
    setResultadoModal(Cancela);
    fmVerInco00->setResultadoModal(Cancela);
}

void TfmVerInco01::BtAvancarClick()
{
    if (m_criticaEmAndamento)
        return;
    const QList<bool> selecao = LEmpresas->marcas();
    if (!selecao.contains(true)) {
        MostraMensagem(QStringLiteral("1301"));
        return;
    }

    mostraEscolha(false);
    BtVoltar->setEnabled(false);
    BtAvancar->setEnabled(false);
    BarraProgress->setValue(0);
    m_criticaEmAndamento = true;

    ProgressoCritica progresso;
    progresso.posiciona = [this](int posicao) { BarraProgress->setValue(posicao); };
    progresso.processaMensagens = [] { QCoreApplication::processEvents(); };
    quint8 resultado = 0;
    try {
        resultado = CriticaDeclaracao(progresso, BancoOrvi::NomeConexao, false, &selecao, m_anoBase, false, false);
    } catch (...) {
        m_criticaEmAndamento = false;
        throw;
    }
    m_criticaEmAndamento = false;

    if (resultado & CriticaInterrompida) {
        Dialogos::informacao(QStringLiteral("Consistência interrompida pelo usuário"));
        BtAvancar->setEnabled(true);
        BtVoltar->setEnabled(true);
        mostraEscolha(true);
        BtAvancar->setFocus();
        return;
    }
    BarraProgress->hide();
    fmVerInco02->ModoResultadoVerif = HouveErros()    ? QStringLiteral("1")
                                      : HouveAvisos() ? QStringLiteral("2")
                                                      : QStringLiteral("3");
    mostraProximo(*fmVerInco02);
}
