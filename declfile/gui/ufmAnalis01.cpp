#include "declfile/gui/ufmAnalis01.h"

#include "common/ugMensagens.h"
#include "common/ugPrograma.h"
#include "declfile/GravaDeclaracao.h"
#include "declfile/gui/RelatoriosArquivo.h"
#include "declfile/gui/ufmAnalis02.h"
#include "declfile/gui/ufmAnalisRegras.h"
#include "platform/Dialogos.h"
#include "platform/disco/DisqueteQt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfmAnalis01::TfmAnalis01(const QPixmap &figura, QWidget *pai)
    : TfmPaginaArquivo(QStringLiteral("Assistente para Analisar um arquivo ORVI"), figura, QSize(600, 330), pai)
    , Gravador(std::make_unique<TGravaDeclaracao>(
          AcompanhamentoGravacao{[this](int maximo) {
                                     pbConsistencia->setRange(0, std::max(1, maximo));
                                     pbConsistencia->setValue(0);
                                 },
                                 [this] { pbConsistencia->setValue(pbConsistencia->value() + 1); },
                                 [] { QCoreApplication::processEvents(); }}))
    , m_figura(figura)
{
    POk = criaPainel({QStringLiteral("Os estabelecimentos presentes no arquivo estão corretos."), QString(),
                      QStringLiteral("Para gravar novamente o arquivo analisado, selecione o drive e clique em "
                                     "<Gravar>.")},
                     &cbDrive, {});
    BtVisualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    BtRelat = new QPushButton(QStringLiteral("&Avisos"), this);
    PDist = criaPainel(
        {QStringLiteral("Não foram encontrados erros no arquivo, somente avisos sobre valores além dos limites "
                        "usuais, descritos na ajuda do programa. Os avisos não impedem a gravação."),
         QString(),
         QStringLiteral("Para ver os avisos clique em <Visualizar>; para imprimi-los, em <Avisos>. Para gravar "
                        "novamente o arquivo, selecione o drive e clique em <Gravar>.")},
        &cbDriveAvisos, {BtVisualizar, BtRelat});
    bbVisualErros = new QPushButton(QStringLiteral("&Visualizar"), this);
    bbImpErros = new QPushButton(QStringLiteral("&Erros"), this);
    BtImporta = new QPushButton(QStringLiteral("C&orrigir no Brivon"), this);
    PInco = criaPainel(
        {QStringLiteral("Os estabelecimentos presentes no arquivo contêm erros que impedem a aceitação do "
                        "disquete."),
         QString(),
         QStringLiteral("Corrija o arquivo no programa que o gerou e analise-o novamente, ou corrija-o através do "
                        "BRIVON2003 com o botão <Corrigir no Brivon>.")},
        nullptr, {bbVisualErros, bbImpErros, BtImporta});

    pbConsistencia = new QProgressBar(this);
    pbConsistencia->hide();
    Conteudo->addWidget(pbConsistencia);

    BtConcluir = criaBotao(QStringLiteral("&Gravar"));
    BtCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(BtCancelar);

    CarregaDrives(m_listaDrives, *cbDrive);
    CarregaDrives(m_listaDrives, *cbDriveAvisos);

    connect(BtConcluir, &QPushButton::clicked, this, &TfmAnalis01::BtConcluirClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmAnalis01::BtCancelarClick);
    connect(BtImporta, &QPushButton::clicked, this, &TfmAnalis01::BtImportaClick);
    for (QPushButton *b : {bbVisualErros, BtVisualizar})
        connect(b, &QPushButton::clicked, this, &RelatoriosArquivo::visualizaErros);
    for (QPushButton *b : {bbImpErros, BtRelat})
        connect(b, &QPushButton::clicked, this, &RelatoriosArquivo::imprimeErros);
    conclui();
}

TfmAnalis01::~TfmAnalis01() = default;

QFrame *TfmAnalis01::criaPainel(const QStringList &texto, QComboBox **drive,
                                std::initializer_list<QPushButton *> botoes)
{
    auto *painel = new QFrame(this);
    auto *layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(criaTexto(texto, painel));
    if (botoes.size() > 0) {
        for (QPushButton *b : botoes)
            b->setParent(painel);
        layout->addLayout(linhaBotoes(botoes));
    }
    layout->addStretch(1);
    if (drive) {
        *drive = new QComboBox(painel);
        auto *linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Selecione o drive:"), painel));
        linha->addWidget(*drive);
        linha->addStretch(1);
        layout->addLayout(linha);
    }
    Conteudo->addWidget(painel, 1);
    return painel;
}

void TfmAnalis01::showEvent(QShowEvent *evento)
{
    TfmPaginaArquivo::showEvent(evento);
    if (m_gravacaoEmCurso)
        return;
    for (QFrame *p : {POk, PDist, PInco}) {
        p->hide();
        p->setEnabled(false);
    }
    BtConcluir->setEnabled(true);
    QFrame *painel = ModoResultado == QLatin1String("0") ? PDist : ModoResultado == QLatin1String("1") ? PInco : POk;
    painel->setEnabled(true);
    painel->show();
    BtConcluir->setEnabled(painel != PInco);
}

void TfmAnalis01::habilita(bool habilitado)
{
    for (QWidget *w : std::initializer_list<QWidget *>{POk, PDist, PInco, BtConcluir}) {
        if (w == BtConcluir || w->isVisible())
            w->setEnabled(habilitado);
    }
}

void TfmAnalis01::BtConcluirClick()
{
    if (m_gravacaoEmCurso)
        return;
    QComboBox *combo = POk->isEnabled() ? cbDrive : cbDriveAvisos;
    const int escolhido = combo->currentIndex();
    if (escolhido < 0 || escolhido >= m_listaDrives.size()) {
        MostraMensagem(QStringLiteral("0600"));
        combo->setFocus();
        return;
    }
    UnidadeGravacao = m_listaDrives.at(escolhido).at(0);
    pbConsistencia->setValue(0);
    pbConsistencia->show();
    m_gravacaoEmCurso = true;
    habilita(false);

    ParametrosGravacao parametros;
    parametros.drive = UnidadeGravacao;
    parametros.retificacao = ArquivoRetificacao;
    parametros.versao = Programa::Versao();
    int resultado = TGravaDeclaracao::Gravada;
    try {
        resultado = Gravador->GravaDeclaracao(parametros);
    } catch (...) {
        m_gravacaoEmCurso = false;
        habilita(true);
        throw;
    }
    m_gravacaoEmCurso = false;
    habilita(true);

    if (resultado == TGravaDeclaracao::Interrompida) {
        Dialogos::informacao(QStringLiteral("A gravação do arquivo \"ORVI2003\" interrompida pelo usuário!"));
        setResultadoModal(Cancela);
        return;
    }
    if (resultado == TGravaDeclaracao::ErroGravacao) {
        Dialogos::informacao(Gravador->mensagemErro());
        return;
    }
    TfmAnalis02 sucesso(m_figura);
    sucesso.setWindowTitle(QStringLiteral("Assistente para Analisar um arquivo ORVI2003"));
    terminaCom(sucesso);
}

void TfmAnalis01::BtCancelarClick()
{
    if (m_gravacaoEmCurso) {
        Gravador->CancelaGravacao();
        return;
    }
    setResultadoModal(Cancela);
}

void TfmAnalis01::BtImportaClick()
{
    TfmAnalisRegras regras(m_figura);
    mostraProximo(regras);
}
