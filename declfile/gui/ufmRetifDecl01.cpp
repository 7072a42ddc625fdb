#include "ufmRetifDecl01.h"

#include "CopiaRetificacao.h"
#include "udmDadosResp.h"
#include "ufmRetifDecl02.h"
#include "ugCriticaDeclaracao.h"
#include "ugMensagens.h"
#include "ugPrograma.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

std::unique_ptr<TdmDadosResp> moduloRetificacao()
{
    auto modulo = std::make_unique<TdmDadosResp>();
    modulo->EmRetificacao = true;
    return modulo;
}

} // namespace

TfmRetifDecl01::TfmRetifDecl01(QWidget *pai)
    : TfmRetifDecl01(moduloRetificacao(), pai)
{
}

TfmRetifDecl01::TfmRetifDecl01(std::unique_ptr<TdmDadosResp> modulo, QWidget *pai)
    : TfmGravaDeclPagina(QStringLiteral("Assistente para Retificação de Declaração"), pai)
    , m_modulo(std::move(modulo))
{
    Memo1 = criaMemo({QString(),
                      QStringLiteral("Clique em \"Avançar\" para escolher, para o ano-base abaixo, os estabelecimentos e os "),
                      QStringLiteral("empregados/servidores a retificar."), QString(),
                      QStringLiteral("A retificação dos dados do próprio estabelecimento deve ser tratada com a Central de "),
                      QStringLiteral("Atendimento.")},
                     Qt::AlignLeft, this);
    lblAno = new QLabel(QStringLiteral("Declaração Ano-Base ") + QString::number(Programa::AnoBase()), this);
    QFont fonte = lblAno->font();
    fonte.setBold(true);
    lblAno->setFont(fonte);
    lblAno->setAlignment(Qt::AlignCenter);
    Conteudo->addWidget(Memo1, 1);
    Conteudo->addWidget(lblAno);
    criaBotoes();
    bbVoltar->setEnabled(false);
    connect(bbAvancar, &QPushButton::clicked, this, &TfmRetifDecl01::bbAvancarClick);
    connect(bbCancelar, &QPushButton::clicked, this, &TfmRetifDecl01::terminaAssistente);
    conclui();
    m_tabelas = CriaTabelasRetificacao();
}

TfmRetifDecl01::~TfmRetifDecl01() = default;

void TfmRetifDecl01::showEvent(QShowEvent *evento)
{
    TfmGravaDeclPagina::showEvent(evento);
    bbAvancar->setFocus();
}

void TfmRetifDecl01::bbAvancarClick()
{
    dmDadosResp->AnoBaseGravacao = QStringLiteral("2003");
    const QList<EstabelecimentoCritica> estabelecimentos = EstabelecimentosCritica(false, dmDadosResp->AnoBaseGravacao);
    if (estabelecimentos.isEmpty()) {
        MostraMensagem(QStringLiteral("1700"));
        bbCancelar->setFocus();
        return;
    }
    TfmRetifDecl02 fmRetifDecl02(estabelecimentos, this);
    abreProxima(fmRetifDecl02);
}

void GravaRetificacaoAssistente()
{
    TfmRetifDecl01 fmRetifDecl01;
    if (fmRetifDecl01.TabelasCriadas())
        fmRetifDecl01.executaModal();
}
