/*
 * Lets the user type or locate a declaration file, reads it through TAnaliseEstrutura and then
 * goes one of three ways: back to the choice if the reading was stopped, to a report panel on a
 * structural error, or into the chain of consultation screens. CarregaArquivoConsulta() takes this
 * decision for both ways of naming a file. Events are let through during the reading, so
 * m_analiseEmCurso tells the other handlers that they are being called in the middle of it.
 */
#include "declfile/gui/ufmConsultaDisquete.h"

#include "common/ugFuncoes.h"
#include "common/ugPrograma.h"
#include "db/BancoOrvi.h"
#include "declfile/gui/ufmConsulta01.h"
#include "declfile/gui/ufmConsulta02.h"
#include "declfile/gui/ufmConsulta03.h"
#include "declfile/gui/ufmConsulta04.h"
#include "declfile/gui/ufmConsulta05.h"
#include "platform/Dialogos.h"
#include "platform/disco/Disquete.h"
#include "reports/urpEstrut.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

// The progress callback uses prCarregarArq, which does not exist yet at this point, so it may run
// only once the constructor has made the bar. The second callback handles pending events, without
// which a click on Cancelar would wait until the reading is over.
TfmConsultaDisquete::TfmConsultaDisquete(QWidget *pai)
    : TFormulario(pai)
    , m_analise({[this](int posicao) { prCarregarArq->setValue(posicao); }, [] { QApplication::processEvents(); },
                 AcompanhamentoAnalise::IntervaloJanela})
{
    setWindowTitle(QStringLiteral("Consulta Disquete do Ano-Base"));

    paConsDisquete = new QWidget(this);
    meDicas = new QTextEdit(paConsDisquete);
    meDicas->setReadOnly(true);
    meDicas->setFocusPolicy(Qt::NoFocus);
    meDicas->setPlainText(QStringLiteral(
        "Informe o nome do arquivo da declaração que deseja consultar, normalmente o arquivo Orvi2003 gravado no "
        "disquete, ou clique em \"Localizar\" para procurá-lo.\n\nO arquivo será verificado e, estando de acordo "
        "com a especificação do ano-base, seus dados poderão ser consultados e impressos."));
    edArquivo = new QLineEdit(paConsDisquete);
    bbLocalizar = new QPushButton(QStringLiteral("&Localizar"), paConsDisquete);
    laStatus = new QLabel(QStringLiteral("Verificando arquivo ..."), paConsDisquete);
    prCarregarArq = new QProgressBar(paConsDisquete);
    prCarregarArq->setRange(0, 100);
    auto *linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Arquivo:"), paConsDisquete));
    linhaArquivo->addWidget(edArquivo, 1);
    linhaArquivo->addWidget(bbLocalizar);
    auto *l1 = new QVBoxLayout(paConsDisquete);
    l1->addWidget(meDicas, 1);
    l1->addLayout(linhaArquivo);
    l1->addWidget(laStatus);
    l1->addWidget(prCarregarArq);

    paRelatorio = new QWidget(this);
    auto *memo = new QLabel(
        QStringLiteral("O arquivo contido no disquete não poderá ser consultado, não está de acordo "
                       "\ncom a  especificação do arquivo para o ano-base."),
        paRelatorio);
    memo->setWordWrap(true);
    bbVisualizar = new QPushButton(QStringLiteral("Vi&sualizar"), paRelatorio);
    bbImprimir = new QPushButton(QStringLiteral("&Imprimir"), paRelatorio);
    auto *l2 = new QVBoxLayout(paRelatorio);
    l2->addWidget(memo);
    auto *botoesRelatorio = new QHBoxLayout;
    botoesRelatorio->addStretch();
    botoesRelatorio->addWidget(bbVisualizar);
    botoesRelatorio->addWidget(bbImprimir);
    botoesRelatorio->addStretch();
    l2->addLayout(botoesRelatorio);
    l2->addStretch();

    bbVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    bbCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bbVoltar);
    botoes->addWidget(bbCancelar);
    auto *layout = new QVBoxLayout(this);
    // Both panels have the same stretch; mostraEscolha() and the error branch of
    // CarregaArquivoConsulta() leave just one of them visible.
    layout->addWidget(paConsDisquete, 1);
    layout->addWidget(paRelatorio, 1);
    layout->addLayout(botoes);

    // The close box is Cancel: during a reading it asks the reader to stop.
    defineBotaoCancela(bbCancelar);
    // The exit check of edArquivo starts the reading, so Cancelar is exempt from it; otherwise
    // cancelling with a name typed in would first load that file.
    defineSemChecagem(bbCancelar);
    defineChecagem(edArquivo, [this](bool) { return saiArquivo(); });
    connect(bbLocalizar, &QPushButton::clicked, this, &TfmConsultaDisquete::bbLocalizarClick);
    connect(bbCancelar, &QPushButton::clicked, this, &TfmConsultaDisquete::bbCancelarClick);
    connect(bbVoltar, &QPushButton::clicked, this, &TfmConsultaDisquete::bbVoltarClick);
    connect(bbVisualizar, &QPushButton::clicked, this, [] { TrpEstrut(Programa::Versao(), false).visualiza(); });
    connect(bbImprimir, &QPushButton::clicked, this, [] { TrpEstrut(Programa::Versao(), false).imprime(); });

    resize(500, 330);
    escala640();
    posicionaEntrada();
}

// Defined here because unique_ptr needs the complete screen types to delete them, and the header
// only declares them.
TfmConsultaDisquete::~TfmConsultaDisquete() = default;

void TfmConsultaDisquete::showEvent(QShowEvent *evento)
{
    // Spontaneous shows come from the window system, such as a restore after minimizing, and must
    // not reset the panels. Nor must a show while m_01 exists, when the chain is in progress.
    if (!evento->spontaneous() && !m_01) {
        mostraEscolha();
        edArquivo->setFocus();
    }
    TFormulario::showEvent(evento);
}

void TfmConsultaDisquete::mostraEscolha()
{
    bbLocalizar->setEnabled(true);
    edArquivo->setEnabled(true);
    bbVoltar->setVisible(false);
    paConsDisquete->setVisible(true);
    paRelatorio->setVisible(false);
    laStatus->setVisible(false);
    prCarregarArq->setVisible(false);
}

// An empty name is accepted so the user can leave the field, while a missing file is refused. An
// existing file is read within this call, and the exit is accepted whatever the reading brings.
TFormulario::Saida TfmConsultaDisquete::saiArquivo()
{
    const QString nome = ArquivoDigitado(AllTrim(edArquivo->text()));
    if (nome.isEmpty() || m_analiseEmCurso)
        return Saida::Aceita;
    if (!QFileInfo(nome).isFile()) {
        Dialogos::aviso(QStringLiteral("O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo."));
        return Saida::Recusa;
    }
    CarregaArquivoConsulta(nome);
    return Saida::Aceita;
}

void TfmConsultaDisquete::bbLocalizarClick()
{
    Dialogos::EscolhaArquivo escolha;
    escolha.titulo = QStringLiteral("Localizar arquivo");
    escolha.pasta = TamanhoDisco(QLatin1Char('A')) > 0 ? PastaDrive(QLatin1Char('A')) : QDir::homePath();
    const QString arquivo = Dialogos::escolheArquivo(escolha);
    if (arquivo.isEmpty())
        return;
    edArquivo->setText(arquivo);
    CarregaArquivoConsulta(arquivo);
}

void TfmConsultaDisquete::CarregaArquivoConsulta(const QString &arquivo)
{
    // No second reading while one runs: the file name and its button wait.
    if (m_analiseEmCurso)
        return;
    bbLocalizar->setEnabled(false);
    edArquivo->setEnabled(false);
    laStatus->setVisible(true);
    prCarregarArq->setVisible(true);
    // Paints the status line and the bar at once, before the long call below takes over.
    repaint();
    m_analiseEmCurso = true;
    const unsigned char resultado = m_analise.Analisa(arquivo, 2003, BancoOrvi::PastaDados(), QtdEstabelecimentos,
                                                      QtdVinculos, false);
    m_analiseEmCurso = false;
    laStatus->setVisible(false);
    prCarregarArq->setValue(0);
    // The result is a set of bits. Interruption is tested first, so a stopped reading returns to
    // the choice even if the error bit is set as well.
    if (resultado & TAnaliseEstrutura::Interrompido) {
        mostraEscolha();
        edArquivo->setFocus();
        return;
    }
    // The name field and Localizar stay disabled here until bbVoltarClick() calls mostraEscolha().
    if (resultado & TAnaliseEstrutura::ErroEstrutura) {
        paRelatorio->setVisible(true);
        paConsDisquete->setVisible(false);
        bbVoltar->setVisible(true);
        bbVoltar->setFocus();
        return;
    }
    prCarregarArq->setVisible(false);
    // Each screen takes a reference to the next, so they are built from the last to the first and
    // later destroyed from the first to the last.
    m_05 = std::make_unique<TfmConsulta05>();
    m_04 = std::make_unique<TfmConsulta04>(*m_05);
    m_03 = std::make_unique<TfmConsulta03>(*m_04);
    m_02 = std::make_unique<TfmConsulta02>(*m_03);
    m_01 = std::make_unique<TfmConsulta01>(*m_02);
    mostraProximo(*m_01);
    m_01.reset();
    m_02.reset();
    m_03.reset();
    m_04.reset();
    m_05.reset();
    // "&Fechar" of any screen ends the command.
    setResultadoModal(Ok);
}

void TfmConsultaDisquete::bbCancelarClick()
{
    // This only asks for a stop: Analisa() still has to return, and with Interrompido set the form
    // stays open on the choice.
    if (m_analiseEmCurso)
        m_analise.Cancela();
    else
        setResultadoModal(Cancela);
}

void TfmConsultaDisquete::bbVoltarClick()
{
    // Comes first because it enables and shows edArquivo, which cannot take the focus while
    // disabled. Clearing the name lets the exit check pass without reading the old file again.
    mostraEscolha();
    prCarregarArq->setValue(0);
    edArquivo->clear();
    edArquivo->setFocus();
}
