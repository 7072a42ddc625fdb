#include "ufmGravaDecl00.h"

#include "udmDadosResp.h"
#include "ufmGravaDecl02.h"
#include "ugCriticaDeclaracao.h"
#include "ugFuncoes.h"
#include "ugListas.h"
#include "ugMensagens.h"
#include "ugPrograma.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Made before the page, so the page finds its module.
std::unique_ptr<TdmDadosResp> novoModulo()
{
    return std::make_unique<TdmDadosResp>();
}

} // namespace

TfmGravaDecl00::TfmGravaDecl00(QWidget *pai)
    : TfmGravaDecl00(novoModulo(), pai)
{
}

TfmGravaDecl00::TfmGravaDecl00(std::unique_ptr<TdmDadosResp> modulo, QWidget *pai)
    : TfmGravaDeclPagina(QStringLiteral("Assistente para Gravação de Disquetes"), pai)
    , m_modulo(std::move(modulo))
{
    Memo1 = criaMemo({QString(), QString(), QStringLiteral("Este assistente vai auxiliá-lo na Gravação da Declaração Orvi.")},
                     Qt::AlignHCenter, this);
    lblAno = new QLabel(QStringLiteral("Declaração Ano-Base ") + QString::number(Programa::AnoBase()), this);
    QFont fonte = lblAno->font();
    fonte.setBold(true);
    lblAno->setFont(fonte);
    lblAno->setAlignment(Qt::AlignCenter);
    Conteudo->addWidget(Memo1, 1);
    Conteudo->addWidget(lblAno);
    Conteudo->addStretch(1);
    criaBotoes();
    bbVoltar->setEnabled(false);
    connect(bbAvancar, &QPushButton::clicked, this, &TfmGravaDecl00::bbAvancarClick);
    connect(bbCancelar, &QPushButton::clicked, this, &TfmGravaDecl00::terminaAssistente);
    conclui();
}

TfmGravaDecl00::~TfmGravaDecl00() = default;

void TfmGravaDecl00::showEvent(QShowEvent *evento)
{
    TfmGravaDeclPagina::showEvent(evento);
    bbAvancar->setFocus();
}

void TfmGravaDecl00::bbAvancarClick()
{
    dmDadosResp->AnoBaseGravacao = QStringLiteral("2003");
    lbEmpresas00 = {};
    for (const EstabelecimentoCritica &e : EstabelecimentosCritica(false, dmDadosResp->AnoBaseGravacao)) {
        lbEmpresas00.chaves << e.AnBase + e.CoCgcCeiEstabelecimento + e.NuPrefixoEstabelecimento;
        lbEmpresas00.itens << AlinhaEsquerda(ItemListaEstabelecimento(e.CoCgcCeiEstabelecimento, e.InInscrEstabelecimento,
                                                                      e.NuPrefixoEstabelecimento, e.NoRazaoEstabelecimento),
                                             54)
                                  + QStringLiteral("  ") + e.NuVinculosEstabelecimento;
        lbEmpresas00.marcados << false;
    }
    if (lbEmpresas00.chaves.isEmpty()) {
        MostraMensagem(QStringLiteral("1700"));
        bbCancelar->setFocus();
        return;
    }
    TfmGravaDecl02 fmGravaDecl02(lbEmpresas00, this);
    abreProxima(fmGravaDecl02);
}

void GravaDeclaracaoAssistente()
{
    TfmGravaDecl00 fmGravaDecl00;
    fmGravaDecl00.executaModal();
}
