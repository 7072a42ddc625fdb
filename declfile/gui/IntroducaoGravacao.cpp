/*
 * Builds the first page of the recording assistants and prepares the module that the later pages
 * share. The constructor stores the rectification flag and the caption in the module before it
 * lays out the page. A derived page supplies bbAvancarClick, which can ask EstabelecimentosDoAno
 * for the list to work on.
 */
#include "declfile/gui/IntroducaoGravacao.h"

#include "common/ugFuncoes.h"
#include "common/ugListas.h"
#include "common/ugMensagens.h"
#include "common/ugPrograma.h"
#include "db/udmDadosResp.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TfmIntroducaoGravacao::TfmIntroducaoGravacao(bool retificacao, const QString &titulo, const QStringList &memo,
                                             Qt::Alignment alinhamento, QWidget *pai)
    : TfmGravaDeclPagina(titulo, pai)
    , m_modulo(std::make_unique<TdmDadosResp>())
{
    m_modulo->EmRetificacao = retificacao;
    // Every later page takes this page's caption.
    m_modulo->PosicaoAssistente.titulo = titulo;
    m_modulo->PosicaoAssistente.definida = true;
    Memo1 = criaMemo(memo, alinhamento, this);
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
    // The lambda makes the virtual call at the click, when the derived page is complete.
    connect(bbAvancar, &QPushButton::clicked, this, [this] { bbAvancarClick(); });
    connect(bbCancelar, &QPushButton::clicked, this, &TfmIntroducaoGravacao::terminaAssistente);
    conclui();
}

// Defined here, where TdmDadosResp is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TfmIntroducaoGravacao::~TfmIntroducaoGravacao() = default;

void TfmIntroducaoGravacao::showEvent(QShowEvent *evento)
{
    TfmGravaDeclPagina::showEvent(evento);
    bbAvancar->setFocus();
}

QList<EstabelecimentoCritica> TfmIntroducaoGravacao::EstabelecimentosDoAno()
{
    dmDadosResp->AnoBaseGravacao = QStringLiteral("2003");
    const QList<EstabelecimentoCritica> estabelecimentos = EstabelecimentosCritica(false, dmDadosResp->AnoBaseGravacao);
    // The empty list still goes back to the caller, which must test it before moving on.
    if (estabelecimentos.isEmpty()) {
        MostraMensagem(QStringLiteral("1700"));
        bbCancelar->setFocus();
    }
    return estabelecimentos;
}

QString ItemEscolhaEstabelecimento(const EstabelecimentoCritica &e)
{
    // The two blanks keep the number of links apart from the description, which is aligned to a
    // width of 54.
    return AlinhaEsquerda(ItemListaEstabelecimento(e.CoCgcCeiEstabelecimento, e.InInscrEstabelecimento,
                                                   e.NuPrefixoEstabelecimento, e.NoRazaoEstabelecimento),
                          54)
           + QStringLiteral("  ") + e.NuVinculosEstabelecimento;
}
