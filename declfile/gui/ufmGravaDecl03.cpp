/*
 * Presents the outcome of the consistency check and, when there are no errors, records the
 * declaration on the chosen drive. The bits in dmDadosResp->ResultadoCritica decide which panel
 * showEvent displays: errors, warnings or all correct; the last two have their own drive and date
 * fields. Avançar validates the fields of the panel in use, swaps to the progress panel and calls
 * grava, which runs the writer synchronously. m_gravando is true during that call, and Cancelar
 * then asks the writer to stop instead of closing the wizard.
 */
#include "declfile/gui/ufmGravaDecl03.h"

#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "common/ugPrograma.h"
#include "db/udmDadosResp.h"
#include "declfile/GravaDeclaracao.h"
#include "declfile/gui/ProgressoGravacao.h"
#include "declfile/gui/RelatoriosGravacao.h"
#include "declfile/gui/ufmGravaDecl04.h"
#include "platform/Dialogos.h"
#include "platform/disco/DisqueteQt.h"
#include "platform/gui/Mascara.h"
#include "rules/ugCriticaDeclaracao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

QString CriticaDataGeracao(const QString &data)
{
    // Validity comes first, because the slicing below relies on fixed positions for day, month and
    // year.
    if (!DataValida(data))
        return QStringLiteral("0421");
    // Puts the year first so that comparing text compares dates: "15032004" becomes "20040315",
    // inside the range, while "31122003" becomes "20031231", which sorts before "20040101" and
    // gives "0420".
    const QString aaaammdd = data.mid(4, 4) + data.mid(2, 2) + data.left(2);
    if (aaaammdd < QLatin1String("20040101"))
        return QStringLiteral("0420");
    if (aaaammdd > QLatin1String("20041231"))
        return QStringLiteral("0423");
    return QStringLiteral("0000");
}

QString HoraGeracao(QTime hora)
{
    // Each part is padded to two digits, so 09:05:07 gives "090507".
    return hora.toString(QStringLiteral("HHmmss"));
}

TfmGravaDecl03::TfmGravaDecl03(SelecaoGravacao *selecao, QWidget *pai)
    : TfmGravaDeclPagina(QString(), pai)
    , lbEmpresas00(selecao)
{
    PErros = painel(MemoErros,
                    {QStringLiteral("As informações do(s) estabelecimento(s) selecionado(s) apresentaram ERROS."),
                     QString(),
                     QStringLiteral("Os erros impedem a geração do disquete. Para ver o relatório na tela clique "),
                     QStringLiteral("em <Visualizar>; para imprimi-lo, em <Erros>. Corrija as informações e "),
                     QStringLiteral("grave a declaração novamente.")});
    bbVisualErros = new QPushButton(QStringLiteral("V&isualizar"), PErros);
    bbVisualErros->setObjectName(QStringLiteral("bbVisualErros"));
    bbRelatErros = new QPushButton(QStringLiteral("&Erros"), PErros);
    bbRelatErros->setObjectName(QStringLiteral("bbRelatErros"));
    auto *be = new QHBoxLayout;
    be->addStretch();
    be->addWidget(bbVisualErros);
    be->addWidget(bbRelatErros);
    be->addStretch();
    // The cast holds because painel() gives every panel it builds a QVBoxLayout; the buttons go
    // below the memo.
    static_cast<QVBoxLayout *>(PErros->layout())->addLayout(be);

    PAvisos = painel(MemoAvisos,
                     {QStringLiteral("As informações do(s) estabelecimento(s)  não apresentaram erros, somente "),
                      QStringLiteral("AVISOS, que não impedem a gravação. Para vê-los clique em <Visualizar>; "),
                      QStringLiteral("para imprimi-los, em <Avisos>.")});
    bbVisualAvisos = new QPushButton(QStringLiteral("V&isualizar"), PAvisos);
    bbVisualAvisos->setObjectName(QStringLiteral("bbVisualAvisos"));
    bbRelatAvisos = new QPushButton(QStringLiteral("Avi&sos"), PAvisos);
    bbRelatAvisos->setObjectName(QStringLiteral("bbRelatAvisos"));
    auto *ba = new QHBoxLayout;
    ba->addStretch();
    ba->addWidget(bbVisualAvisos);
    ba->addWidget(bbRelatAvisos);
    ba->addStretch();
    static_cast<QVBoxLayout *>(PAvisos->layout())->addLayout(ba);
    driveEData(PAvisos, cbDriveAvisos, mdDataAvisos);

    PConcluido = painel(MemoConcluido,
                        {QStringLiteral("As informações do(s) estabelecimento(s) selecionado(s) estão corretamente "),
                         QStringLiteral("declaradas."), QString(),
                         QStringLiteral("Escolha o drive do disquete e a data da geração e clique em <Avançar>.")});
    driveEData(PConcluido, cbDrive, mdData);

    PGravando = new QFrame(this);
    lblGravando = new QLabel(QStringLiteral("Gravando declaração."), PGravando);
    pbGravacao = new QProgressBar(PGravando);
    auto *vg = new QVBoxLayout(PGravando);
    vg->addStretch(1);
    vg->addWidget(lblGravando, 0, Qt::AlignHCenter);
    vg->addWidget(pbGravacao);
    vg->addStretch(1);
    Conteudo->addWidget(PGravando, 1);

    // Both combos are filled against the same m_drives, because bbAvancarClick uses the current
    // index of either one to look up the drive there.
    CarregaDrives(m_drives, *cbDrive);
    CarregaDrives(m_drives, *cbDriveAvisos);

    criaBotoes();
    bbVoltar->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(bbRelatAvisos), static_cast<QWidget *>(bbRelatErros),
                       static_cast<QWidget *>(bbVisualAvisos), static_cast<QWidget *>(bbVisualErros)})
        defineSemChecagem(w);
    // The check ignores its bool argument and turns checaData's answer into Aceita or Recusa, so a
    // refused date has already shown its message and taken the focus back.
    defineChecagem(mdData, [this](bool) { return checaData(mdData) ? Saida::Aceita : Saida::Recusa; });
    defineChecagem(mdDataAvisos, [this](bool) { return checaData(mdDataAvisos) ? Saida::Aceita : Saida::Recusa; });
    defineChecagem(cbDrive, [this](bool) { return checaDrive(cbDrive) ? Saida::Aceita : Saida::Recusa; });
    for (QPushButton *b : {bbVisualErros, bbVisualAvisos})
        connect(b, &QPushButton::clicked, this, &TfmGravaDecl03::VisualizaClick);
    for (QPushButton *b : {bbRelatErros, bbRelatAvisos})
        connect(b, &QPushButton::clicked, this, &TfmGravaDecl03::ImprimeClick);
    connect(bbAvancar, &QPushButton::clicked, this, &TfmGravaDecl03::bbAvancarClick);
    connect(bbCancelar, &QPushButton::clicked, this, &TfmGravaDecl03::bbCancelarClick);
    // Shown, the page holds one panel: sized with all of them it would not fit a small screen.
    mostraPainel(nullptr);
    conclui();
}

// Defined here and not in the header, where TGravaDeclaracao is only forward declared: unique_ptr
// needs the complete type to delete it.
TfmGravaDecl03::~TfmGravaDecl03() = default;

// Builds one outcome panel: a frame whose memo fills the available height. The memo comes back
// through the reference, and callers append their buttons or fields to the frame's layout.
QFrame *TfmGravaDecl03::painel(QTextEdit *&memo, const QStringList &linhas)
{
    auto *p = new QFrame(this);
    memo = criaMemo(linhas, Qt::AlignLeft, p);
    auto *v = new QVBoxLayout(p);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(memo, 1);
    Conteudo->addWidget(p, 1);
    return p;
}

// Adds the drive and date pair below a panel's memo and returns both widgets through the
// references. The panel must come from painel(), since its layout is cast to QVBoxLayout.
void TfmGravaDecl03::driveEData(QFrame *painel, QComboBox *&drive, TEditMascarado *&data)
{
    drive = new QComboBox(painel);
    data = new TEditMascarado(painel);
    // The slashes are for display; CriticaDataGeracao needs the value as eight bare digits,
    // ddmmyyyy.
    data->defineMascara(QStringLiteral("99/99/9999;0;_"));
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Selecione o drive"), painel), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Data da geração"), painel), 0, 1);
    g->addWidget(drive, 1, 0);
    g->addWidget(data, 1, 1);
    static_cast<QVBoxLayout *>(painel->layout())->addLayout(g);
}

bool TfmGravaDecl03::avisos() const
{
    return dmDadosResp->ResultadoCritica & CriticaComAvisos;
}

void TfmGravaDecl03::mostraPainel(QFrame *painel)
{
    // At most one panel stays visible. A null argument matches none and hides all four, which the
    // constructor uses before the page is sized.
    for (QFrame *p : {PErros, PAvisos, PConcluido, PGravando})
        p->setVisible(p == painel);
}

void TfmGravaDecl03::showEvent(QShowEvent *evento)
{
    TfmGravaDeclPagina::showEvent(evento);
    // A show event during the recording must not replace the progress panel or enable Avançar
    // again.
    if (m_gravando)
        return;
    // Errors are tested before warnings, so a result with both bits set shows the error panel and
    // blocks the recording.
    if (dmDadosResp->ResultadoCritica & CriticaComErros) {
        mostraPainel(PErros);
        bbAvancar->setEnabled(false);
        bbVisualErros->setFocus();
        return;
    }
    mostraPainel(avisos() ? PAvisos : PConcluido);
    bbAvancar->setEnabled(true);
    (avisos() ? mdDataAvisos : mdData)->setFocus();
}

bool TfmGravaDecl03::checaData(TEditMascarado *data)
{
    // Serves both as the check registered for the date fields and as part of Avançar.
    const QString codigo = CriticaDataGeracao(data->valor());
    if (codigo == QLatin1String("0000"))
        return true;
    MostraMensagem(codigo);
    data->setFocus();
    return false;
}

bool TfmGravaDecl03::checaDrive(QComboBox *drive)
{
    // An empty combo has index -1. The upper bound protects the later m_drives.at() call.
    if (drive->currentIndex() >= 0 && drive->currentIndex() < m_drives.size())
        return true;
    MostraMensagem(QStringLiteral("0600"));
    drive->setFocus();
    return false;
}

void TfmGravaDecl03::VisualizaClick()
{
    VisualizaErrosGravacao();
}

void TfmGravaDecl03::ImprimeClick()
{
    ImprimeErrosGravacao();
}

void TfmGravaDecl03::bbAvancarClick()
{
    // Repeats the conditions under which the button is disabled, so a direct call cannot start a
    // second recording or record data with errors.
    if (m_gravando || (dmDadosResp->ResultadoCritica & CriticaComErros))
        return;
    // The panel is remembered so that it can return after a failed or interrupted recording; the
    // date and drive are taken from that same panel.
    QFrame *usado = avisos() ? PAvisos : PConcluido;
    TEditMascarado *data = avisos() ? mdDataAvisos : mdData;
    QComboBox *drive = avisos() ? cbDriveAvisos : cbDrive;
    // The date goes through the page's registered check, while the drive is tested directly, so
    // the test covers whichever combo is in use.
    if (!checaCampo(data) || !checaDrive(drive))
        return;

    bbVoltar->setEnabled(false);
    bbAvancar->setEnabled(false);
    pbGravacao->setValue(0);
    mostraPainel(PGravando);
    // Paints the progress panel at once, since grava does not return until the writer ends.
    repaint();
    // checaDrive has already proved the index valid; the first character of the entry is the drive
    // passed to the writer.
    const int resultado = grava(m_drives.at(drive->currentIndex()).at(0), data->valor());
    // After success the fields are not restored: the final page takes over and Avançar stays
    // disabled here.
    if (resultado == TGravaDeclaracao::Gravada) {
        TfmGravaDecl04 fmGravaDecl04(this);
        abreProxima(fmGravaDecl04);
        return;
    }
    // An interruption and a failure get different messages. When the writer reports refused data,
    // no message is shown here.
    if (resultado == TGravaDeclaracao::Interrompida)
        Dialogos::informacao(QStringLiteral("A gravação do arquivo \"ORVI2003\" interrompida pelo usuário!"));
    else if (!m_gravador->dadosRecusados())
        Dialogos::informacao(m_gravador->mensagemErro());
    // Only now can the writer go, because the branches above still read its error text. The next
    // attempt creates a new one.
    m_gravador.reset();
    bbAvancar->setEnabled(true);
    mostraPainel(usado);
}

// Runs one recording with a new writer and returns its result code. The writer stays in m_gravador
// after the call so that the caller can ask it for the error.
int TfmGravaDecl03::grava(QChar drive, const QString &data)
{
    m_gravador = std::make_unique<TGravaDeclaracao>(AcompanhamentoBarraGravacao(*pbGravacao));

    ParametrosGravacao p;
    // The list of keys is filled only for a plain recording with a selection; otherwise it keeps
    // its default and the retificacao field tells the writer which case it is.
    if (!dmDadosResp->EmRetificacao && lbEmpresas00)
        p.lista = lbEmpresas00->chavesMarcadas();
    p.drive = drive;
    p.retificacao = dmDadosResp->EmRetificacao;
    p.data = data;
    // The time is read when the recording starts, not when the page opens.
    p.hora = HoraGeracao(Relogio());
    p.anoBase = dmDadosResp->AnoBaseGravacao;
    p.versao = Programa::Versao();
    m_gravando = true;
    int resultado = TGravaDeclaracao::ErroGravacao;
    try {
        resultado = m_gravador->GravaDeclaracao(p);
    } catch (...) {
        // If the flag stayed set after an exception, Avançar would be ignored and Cancelar would
        // never close the wizard.
        m_gravando = false;
        throw;
    }
    m_gravando = false;
    return resultado;
}

void TfmGravaDecl03::bbCancelarClick()
{
    // m_gravador exists whenever the flag is true, because grava creates it before setting the
    // flag.
    if (m_gravando) {
        m_gravador->CancelaGravacao();
        return;
    }
    terminaAssistente();
}
