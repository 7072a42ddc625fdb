/*
 * Leads the user from the choice of a drive to a printable protocol, within one page whose four
 * panels are shown in turn. bbAvancarClick runs the whole chain in a single call: validation of
 * the protocol, analysis of the structure, then generation from the values the validation
 * returned. The two progress flags are shared by the handlers, because the stages process events
 * and clicks arrive while that call is still on the stack. Each stage can end the chain, either
 * back at the drive choice or on the error panel. Closing through fecha deletes the protocol
 * tables.
 */
#include "declfile/gui/ufmRelatorio04.h"

#include "common/ugMensagens.h"
#include "db/BancoOrvi.h"
#include "declfile/TabelasProtocolo.h"
#include "declfile/gui/PaginaArquivo.h"
#include "declfile/gui/urpProtocolo99.h"
#include "platform/Dialogos.h"
#include "platform/disco/Disquete.h"
#include "platform/disco/DisqueteQt.h"
#include "reports/AssistenteImpressao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Gives the frame a QVBoxLayout, which is what lets the constructor cast layout() back with
// static_cast.
QFrame *painel(QWidget *pai)
{
    auto *p = new QFrame(pai);
    auto *layout = new QVBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 0);
    return p;
}

} // namespace

TfmRelatorio04::TfmRelatorio04(const QPixmap &figura, QWidget *pai)
    : TPaginaAssistente(QStringLiteral("Assistente para Imprimir Protocolo"), figura, QSize(600, 335), std::nullopt,
                        pai)
    , Analisador({[this](int posicao) { pbEstrutura->setValue(posicao); }, [] { QCoreApplication::processEvents(); }})
    , Gerador({[this](int maximo) {
                   // A maximum of 0 becomes 1, because a QProgressBar with the range 0 to 0 shows
                   // a busy indicator instead of a position. The next callback adds steps to the
                   // current value: with a maximum of 50, two calls of 10 leave the bar at 20.
                   pbConsistencia->setRange(0, std::max(1, maximo));
                   pbConsistencia->setValue(0);
               },
               [this](int passos) { pbConsistencia->setValue(pbConsistencia->value() + passos); },
               [] { QCoreApplication::processEvents(); }})
{
    PLocalizar = painel(this);
    auto *localizar = static_cast<QVBoxLayout *>(PLocalizar->layout());
    localizar->addWidget(criaMemo({QStringLiteral("Este assistente analisa um arquivo ORVI2003 para que o seu "),
                                   QStringLiteral("protocolo de entrega possa ser impresso."), QString(),
                                   QStringLiteral("A análise verifica se o arquivo foi entregue pela internet ou "),
                                   QStringLiteral("recebido por um agente receptor credenciado.")},
                                  Qt::AlignLeft, PLocalizar),
                         1);
    cbDrive = new QComboBox(PLocalizar);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Selecione o drive:"), PLocalizar));
    linha->addWidget(cbDrive);
    linha->addStretch(1);
    localizar->addLayout(linha);
    localizar->addSpacing(24);

    // The label and both bars are filled in by this call, so it must come before anything that
    // uses them. The callbacks given to Analisador and Gerador above only reach for the bars when
    // a run reports progress.
    PEstrutura = criaPainelEstrutura(this, lbNomeArquivo, pbEstrutura, pbConsistencia);

    paErroEstrut = painel(this);
    auto *erro = static_cast<QVBoxLayout *>(paErroEstrut->layout());
    erro->addWidget(criaMemo({QStringLiteral("A impressão do protocolo não poderá ser realizada. "),
                              QStringLiteral("Protocolo inválido ou inexistente.")},
                             Qt::AlignLeft, paErroEstrut),
                    1);

    paConcluir = painel(this);
    auto *concluir = static_cast<QVBoxLayout *>(paConcluir->layout());
    bbVisualizar = new QPushButton(QStringLiteral("Vi&sualizar"), paConcluir);
    bbProtocolo = new QPushButton(QStringLiteral("&Protocolo"), paConcluir);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton *b : {bbVisualizar, bbProtocolo}) {
        b->setMinimumWidth(85);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    concluir->addWidget(criaMemo({QStringLiteral("O arquivo atende as especificações definidas para o ano-base.")},
                                 Qt::AlignLeft, paConcluir),
                        1);
    concluir->addLayout(botoes);
    concluir->addStretch(1);

    for (QFrame *p : {PLocalizar, PEstrutura, paErroEstrut, paConcluir}) {
        Conteudo->addWidget(p, 1);
        p->setVisible(p == PLocalizar);
    }

    bbVoltar = criaBotao(QStringLiteral("< &Voltar"));
    bbAvancar = criaBotao(QStringLiteral("&Avançar >"));
    bbCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(bbCancelar);

    connect(bbAvancar, &QPushButton::clicked, this, &TfmRelatorio04::bbAvancarClick);
    connect(bbVoltar, &QPushButton::clicked, this, &TfmRelatorio04::bbVoltarClick);
    connect(bbCancelar, &QPushButton::clicked, this, &TfmRelatorio04::bbCancelarClick);
    connect(bbVisualizar, &QPushButton::clicked, this, &TfmRelatorio04::bbVisualizarClick);
    connect(bbProtocolo, &QPushButton::clicked, this, &TfmRelatorio04::bbProtocoloClick);
    CarregaDrives(ListaDrives, *cbDrive);
    conclui();
}

void TfmRelatorio04::showEvent(QShowEvent *evento)
{
    TPaginaAssistente::showEvent(evento);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored; it must not throw away a result on display. Nor may a showing during a run reset
    // the flags that the run depends on.
    if (!evento->spontaneous() && !m_analiseEmCurso && !m_criticaEmCurso)
        mostraLocalizar();
}

void TfmRelatorio04::mostraLocalizar()
{
    m_analiseEmCurso = false;
    m_criticaEmCurso = false;
    // Index -1 leaves no drive selected, so DriveEscolhido refuses to go on until the user picks
    // one.
    cbDrive->setCurrentIndex(-1);
    pbEstrutura->setValue(0);
    pbConsistencia->setValue(0);
    bbCancelar->setText(QStringLiteral("&Cancelar"));
    voltaAoDrive();
}

// Leaves cbDrive and the bars as they are, so the user can insert another disk and try the same
// drive again. mostraLocalizar resets those first and then calls this for the panels and buttons.
void TfmRelatorio04::voltaAoDrive()
{
    PEstrutura->hide();
    paErroEstrut->hide();
    paConcluir->hide();
    PLocalizar->show();
    lbNomeArquivo->clear();
    bbAvancar->setEnabled(true);
    bbVoltar->setEnabled(true);
    cbDrive->setFocus();
}

void TfmRelatorio04::mostraResultado(QFrame *painel)
{
    // Hides only the panels that lead to a result; the caller must have hidden the other result
    // panel, as bbAvancarClick does before its run.
    PLocalizar->hide();
    PEstrutura->hide();
    painel->show();
}

bool TfmRelatorio04::DriveEscolhido()
{
    const int escolhido = cbDrive->currentIndex();
    if (escolhido >= 0 && escolhido < ListaDrives.size())
        return true;
    MostraMensagem(QStringLiteral("0600"));
    return false;
}

void TfmRelatorio04::bbAvancarClick()
{
    if (m_analiseEmCurso || m_criticaEmCurso)
        return;
    if (!DriveEscolhido()) {
        cbDrive->setFocus();
        return;
    }
    // The drive is the first character of the chosen entry, so the entries of ListaDrives must not
    // be empty. DriveEscolhido has already checked the index.
    UnidadeProtocolo = ListaDrives.at(cbDrive->currentIndex()).at(0);
    if (!AguardaDisco(UnidadeProtocolo))
        return;

    PLocalizar->hide();
    paErroEstrut->hide();
    paConcluir->hide();
    PEstrutura->show();
    QCoreApplication::processEvents();
    bbAvancar->setEnabled(false);
    bbVoltar->setEnabled(false);
    // Raised before the first stage, since events processed during the run may bring a new click
    // on Avançar, Voltar or Cancel, and each of those handlers decides by these flags.
    m_analiseEmCurso = true;
    m_criticaEmCurso = true;

    // Any failure that leaves a run goes on to the error handler with the page at rest.
    const auto emRepouso = [this](auto &&etapa) {
        // Runs one stage and returns its result unchanged. On an exception mostraLocalizar lowers
        // both flags and enables the buttons again; without that, Cancel would go on asking a dead
        // run to stop and the page could not be left.
        try {
            return etapa();
        } catch (...) {
            mostraLocalizar();
            throw;
        }
    };

    QString crea;
    QString hash;
    QString data;
    const int validacao = emRepouso([&] {
        return ValidaProtocolo(
            UnidadeProtocolo, [this](const QString &t) { lbNomeArquivo->setText(t); }, crea, hash, data);
    });
    m_criticaEmCurso = false;
    // A missing file is something the user can put right, so the page returns to the drive choice
    // with the drive still selected.
    if (validacao == ArquivoAusente) {
        m_analiseEmCurso = false;
        voltaAoDrive();
        return;
    }
    if (validacao == ProtocoloInvalido) {
        // Only Cancel is left, and it ends the print assistant.
        m_analiseEmCurso = false;
        mostraResultado(paErroEstrut);
        return;
    }

    int estabelecimentos = 0;
    int vinculos = 0;
    const unsigned char analise = emRepouso([&] {
        return Analisador.Analisa(CaminhoNoDrive(UnidadeProtocolo, QStringLiteral("Orvi2003")), 2003,
                                  BancoOrvi::PastaDados(), estabelecimentos, vinculos, false);
    });
    m_analiseEmCurso = false;
    // The result is a set of bits, so more than one may be set. Interruption is tested first: a
    // run that was stopped goes back to the drive choice even if it had already met a structural
    // error.
    if (analise & TAnaliseEstrutura::Interrompido) {
        mostraLocalizar();
        return;
    }
    if (analise & TAnaliseEstrutura::ErroEstrutura) {
        mostraResultado(paErroEstrut);
        bbCancelar->setText(QStringLiteral("&Fechar"));
        bbVoltar->setEnabled(true);
        return;
    }

    bbCancelar->setEnabled(true);
    // From here only this flag is up, so Cancel reaches Gerador and no longer Analisador.
    m_criticaEmCurso = true;
    const int geracao = emRepouso([&] { return Gerador.GeraProtocolo(crea, hash, data); });
    m_criticaEmCurso = false;
    if (geracao == TGeraProtocolo::Interrompido) {
        Dialogos::informacao(QStringLiteral("Interrupção feita pelo usuário"));
        mostraLocalizar();
        return;
    }
    bbCancelar->setText(QStringLiteral("&Fechar"));
    bbVoltar->setEnabled(true);
    // By now both flags are down, so the button renamed Fechar really closes the page. Any outcome
    // other than an interruption or ErroGeracao shows the panel with the print buttons.
    mostraResultado(geracao == TGeraProtocolo::ErroGeracao ? paErroEstrut : paConcluir);
}

// During a run it only passes the request on and returns; the page changes once the running stage
// comes back to bbAvancarClick with its result. The analysis flag is tested first, so it wins
// while both are up.
void TfmRelatorio04::bbCancelarClick()
{
    if (m_analiseEmCurso) {
        Analisador.Cancela();
        return;
    }
    if (m_criticaEmCurso) {
        Gerador.CancelaProtocolo();
        return;
    }
    fecha(Cancela);
}

void TfmRelatorio04::bbVoltarClick()
{
    if (!m_analiseEmCurso && !m_criticaEmCurso)
        fecha(TfmPaginaImpressao::Voltar);
}

// Both ways out, Voltar and Cancel at rest, pass through here, so the tables go before the modal
// result is set. They have to stay until then, because the user may preview and print several
// times.
void TfmRelatorio04::fecha(int resultado)
{
    TabelasProtocolo::apaga();
    setResultadoModal(resultado);
}

void TfmRelatorio04::bbVisualizarClick()
{
    TrpProtocolo99 relatorio;
    relatorio.visualiza();
}

void TfmRelatorio04::bbProtocoloClick()
{
    TrpProtocolo99 relatorio;
    relatorio.imprime();
}
