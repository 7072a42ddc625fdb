#include "declfile/gui/ufmAnalis00.h"

#include "db/BancoOrvi.h"
#include "declfile/gui/RelatoriosArquivo.h"
#include "declfile/gui/ufmAnalis01.h"
#include "platform/Dialogos.h"
#include "platform/disco/Disquete.h"
#include "rules/ugCriticaDeclaracao.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Filtro = QStringLiteral("Arquivos Orvi (Orvi*);;Arquivos Texto (*.txt);;Todos os Arquivos (*)");

} // namespace

void ApagaTabelasAnalise()
{
    for (const char *tabela : {"Te8Emp", "Te8Vinc", "Te8Resp", "Te8Stru"})
        TAnaliseEstrutura::ApagaTabelaTrabalho(QString::fromLatin1(tabela));
    ApagaTabelaErros();
}

TfmAnalis00::TfmAnalis00(QWidget *pai)
    : TfmPaginaArquivo(QStringLiteral("Assistente para Analisar um arquivo ORVI"), FiguraPadrao(), QSize(600, 330), pai)
    , Analisador({[this](int posicao) { pbEstrutura->setValue(posicao); }, [] { QCoreApplication::processEvents(); },
                  AcompanhamentoAnalise::IntervaloJanela})
    , m_figura(FiguraPadrao())
{
    PLocalizar = new QFrame(this);
    auto *texto = criaTexto(
        {QStringLiteral("A análise verifica se os registros do arquivo atendem às especificações da cartela do "
                        "ORVI2003 e se as informações declaradas estão corretas."),
         QString(),
         QStringLiteral("Esta opção destina-se aos empregadores que geram o arquivo com um programa próprio, e não "
                        "com o BRIVON2003.")},
        PLocalizar);
    auto *rotulo = new QLabel(QStringLiteral("Localização do arquivo a ser analisado:"), PLocalizar);
    auto *localizar = new QVBoxLayout(PLocalizar);
    localizar->setContentsMargins(0, 0, 0, 0);
    localizar->addWidget(texto);
    localizar->addStretch(1);
    localizar->addWidget(rotulo);
    localizar->addLayout(criaEscolhaArquivo(arquivo, BtLocalizar, PLocalizar));
    localizar->addStretch(1);

    PEstrutura = criaPainelEstrutura(this, lbNomeArquivo, pbEstrutura, pbConsistencia);

    paErroEstrut = new QFrame(this);
    auto *erro = criaTexto({QStringLiteral("A análise não poderá ser realizada. O arquivo não atende as "
                                           "especificações definidas para o ano-base.")},
                           paErroEstrut);
    bbErroVisual = new QPushButton(QStringLiteral("Vi&sualizar"), paErroEstrut);
    bbRelat = new QPushButton(QStringLiteral("&Relatório"), paErroEstrut);
    auto *erros = new QVBoxLayout(paErroEstrut);
    erros->setContentsMargins(0, 0, 0, 0);
    erros->addStretch(1);
    erros->addWidget(erro);
    erros->addSpacing(12);
    erros->addLayout(linhaBotoes({bbErroVisual, bbRelat}));
    erros->addStretch(1);

    Conteudo->addWidget(PLocalizar, 1);
    Conteudo->addWidget(PEstrutura, 1);
    Conteudo->addWidget(paErroEstrut, 1);

    bbVoltar = criaBotao(QStringLiteral("< &Voltar"));
    bbAvancar = criaBotao(QStringLiteral("&Avançar >"));
    bbCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(bbCancelar);
    defineSemChecagem(bbCancelar);
    defineSemChecagem(bbVoltar);

    connect(arquivo, &QLineEdit::textChanged, this, [this] { bbAvancar->setEnabled(true); });
    connect(BtLocalizar, &QPushButton::clicked, this, &TfmAnalis00::BtLocalizarClick);
    connect(bbAvancar, &QPushButton::clicked, this, &TfmAnalis00::bbAvancarClick);
    connect(bbVoltar, &QPushButton::clicked, this, &TfmAnalis00::bbVoltarClick);
    connect(bbCancelar, &QPushButton::clicked, this, &TfmAnalis00::bbCancelarClick);
    connect(bbErroVisual, &QPushButton::clicked, this, [] { RelatoriosArquivo::visualizaEstrutura(false); });
    connect(bbRelat, &QPushButton::clicked, this, [] { RelatoriosArquivo::imprimeEstrutura(false); });
    conclui();
}

void TfmAnalis00::showEvent(QShowEvent *evento)
{
    TfmPaginaArquivo::showEvent(evento);
    if (!m_analiseEmCurso && !m_criticaEmCurso)
        mostraEscolha();
}

void TfmAnalis00::mostraEscolha()
{
    m_analiseEmCurso = false;
    m_criticaEmCurso = false;
    PEstrutura->hide();
    paErroEstrut->hide();
    PLocalizar->show();
    lbNomeArquivo->clear();
    arquivo->clear();
    bbAvancar->setEnabled(false);
    bbVoltar->setEnabled(false);
    pbEstrutura->setValue(0);
    pbConsistencia->setValue(0);
    bbCancelar->setText(QStringLiteral("&Cancelar"));
    arquivo->setFocus();
}

void TfmAnalis00::BtLocalizarClick()
{
    arquivo->setText(EscolheArquivoDeclaracao(Filtro));
}

void TfmAnalis00::bbAvancarClick()
{
    if (m_analiseEmCurso || m_criticaEmCurso)
        return;
    const QString nome = ArquivoDigitado(arquivo->text());
    if (!ArquivoDeclaracaoExiste(nome)) {
        AvisaArquivoInexistente();
        arquivo->setFocus();
        return;
    }
    PEstrutura->show();
    lbNomeArquivo->setText(QStringLiteral("Analisando o arquivo:") + arquivo->text());
    PLocalizar->hide();
    bbAvancar->setEnabled(false);
    m_analiseEmCurso = true;

    int estabelecimentos = 0;
    int vinculos = 0;
    unsigned char resultado = 0;
    try {
        resultado = Analisador.Analisa(nome, 2003, BancoOrvi::PastaDados(), estabelecimentos, vinculos, false);
    } catch (...) {
        mostraEscolha();
        throw;
    }
    m_analiseEmCurso = false;
    if (resultado & TAnaliseEstrutura::Interrompido) {
        mostraEscolha();
        return;
    }
    if (resultado & TAnaliseEstrutura::ErroEstrutura) {
        paErroEstrut->show();
        PEstrutura->hide();
        PLocalizar->hide();
        bbCancelar->setText(QStringLiteral("&Fechar"));
        bbVoltar->setEnabled(true);
        return;
    }

    ArquivoRetificacao = resultado & TAnaliseEstrutura::Retificacao;
    lbNomeArquivo->setText(QStringLiteral("Consistindo o arquivo:") + nome);
    m_criticaEmCurso = true;
    ProgressoCritica progresso;
    progresso.posiciona = [this](int posicao) { pbConsistencia->setValue(posicao); };
    progresso.processaMensagens = [] { QCoreApplication::processEvents(); };
    quint8 critica = 0;
    try {
        critica = CriticaDeclaracao(progresso, BancoOrvi::NomeConexao, true, nullptr, QString(), true, true);
    } catch (...) {
        mostraEscolha();
        throw;
    }
    m_criticaEmCurso = false;
    if (critica & CriticaInterrompida) {
        Dialogos::informacao(QStringLiteral("Consistência interrompida pelo usuário"));
        mostraEscolha();
        return;
    }
    fmAnalis01->ModoResultado = (critica & CriticaComErros)    ? QStringLiteral("1")
                                : (critica & CriticaComAvisos) ? QStringLiteral("0")
                                                               : QStringLiteral("2");
    fmAnalis01->ArquivoRetificacao = ArquivoRetificacao;
    terminaCom(*fmAnalis01);
}

void TfmAnalis00::bbVoltarClick()
{
    mostraEscolha();
}

void TfmAnalis00::bbCancelarClick()
{
    if (m_analiseEmCurso) {
        Analisador.Cancela();
        return;
    }
    if (m_criticaEmCurso) {
        InterrompeCritica();
        return;
    }
    setResultadoModal(Cancela);
}
