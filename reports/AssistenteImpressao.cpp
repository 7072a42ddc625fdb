/*
 * Leads the user through the printing of a declaration, page by page, and then previews or prints
 * the report. The pages follow one another as TfmRelatorio03, 02, 00 and 01. Pages 02, 00 and 01
 * share one EscolhasImpressao: 02 and 00 write their answers there before moving on, and 01 reads
 * them to list the establishments and to fill the report's parameters. AssistenteImpressao owns
 * the pages and the choices; its two entry points set the tables and the year, which must happen
 * before a page is shown, and start at different pages.
 */
#include "reports/AssistenteImpressao.h"

#include "common/ugFuncoes.h"
#include "common/ugListas.h"
#include "common/ugPrograma.h"
#include "db/BancoOrvi.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/gui/LinhasInteiras.h"
#include "platform/relatorio/Pintura.h"
#include "platform/relatorio/gui/ProgressoRelatorio.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "reports/ufmPrintOpc.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString TituloAssistente = QStringLiteral("Assistente para Imprimir Declaração");

QPixmap figuraImpressao()
{
    return QPixmap(QStringLiteral(":/imagens/IMP.png"));
}

// The establishment of an item: inscription and prefix, kept beside its text.
constexpr int PapelChave = Qt::UserRole;

// The assistant's own item layout: the formatted inscription in 18 columns, four
// blanks, the prefix, four blanks and the name.
QString itemEstabelecimento(const QString &inscricao, const QString &tipo, const QString &prefixo, const QString &nome)
{
    // The name starts at column 29, after 18 + 4 + 2 + 4 = 28 characters, as long as the
    // inscription and the prefix fit their columns. The columns line up only in a fixed-width
    // font.
    return AlinhaEsquerda(FormataInscricao(inscricao, tipo), 18) + Brancos(4) + AlinhaEsquerda(prefixo, 2) + Brancos(4)
           + nome;
}

} // namespace

TfmPaginaImpressao::TfmPaginaImpressao(const QString &titulo, const QPixmap &figura, QWidget *pai)
    : TPaginaAssistente(titulo, figura, QSize(600, 360), std::nullopt, pai)
{
}

// The pages that lead on to another one all do it through here, with the same Cancela result that
// their Cancel buttons set.
void TfmPaginaImpressao::avanca(TFormulario &proxima)
{
    mostraProximo(proxima, Cancela);
}

TfmRelatorio03::TfmRelatorio03(TfmRelatorio02 &declaracao, const QPixmap &figura, QWidget *pai)
    : TfmPaginaImpressao(QStringLiteral("Assistente de Impressão"), figura, pai)
    , m_declaracao(declaracao)
{
    Memo1 = criaMemo(
        {QStringLiteral("Este assistente o ajudará a imprimir a declaração do ano-base, com os dados dos "),
         QStringLiteral("estabelecimentos e de seus empregados/servidores."), QString(),
         QStringLiteral("Escolha o tipo de relatório e clique em \"Avançar\".")},
        Qt::AlignLeft, this);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo de relatório "), this);
    rbDeclaracao = new QRadioButton(QStringLiteral("Imprimir a Declaração"), tipo);
    rbDeclaracao->setChecked(true);
    rbProtocolo = new QRadioButton(QStringLiteral("Imprimir o Protocolo ( Via Disquete )"), tipo);
    rbProtocolo->setVisible(false); // the protocol is printed from the diskette's own assistant
    auto *l = new QVBoxLayout(tipo);
    l->addWidget(rbDeclaracao);
    l->addWidget(rbProtocolo);
    Conteudo->addWidget(Memo1, 1);
    Conteudo->addWidget(tipo);

    BtVoltar = criaBotao(QStringLiteral("< &Voltar"));
    // This is the first page, so the button only keeps its place in the row.
    BtVoltar->setEnabled(false);
    BtAvancar = criaBotao(QStringLiteral("&Avançar >"));
    BtCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(BtCancelar);
    connect(BtAvancar, &QPushButton::clicked, this, &TfmRelatorio03::BtAvancarClick);
    connect(BtCancelar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    conclui();
}

void TfmRelatorio03::BtAvancarClick()
{
    // The second test guards the dereference below: without a protocol page the declaration is the
    // way on, whatever is ticked. As built here, with the protocol button hidden and the other one
    // ticked, the user goes to the declaration.
    if (rbDeclaracao->isChecked() || !m_protocolo)
        avanca(m_declaracao);
    else
        avanca(*m_protocolo);
}

// Both references are kept, so the choices and the next page must outlive this page.
TfmRelatorio02::TfmRelatorio02(EscolhasImpressao &escolhas, TfmRelatorio00 &proxima, const QPixmap &figura,
                               QWidget *pai)
    : TfmPaginaImpressao(TituloAssistente, figura, pai)
    , m_escolhas(escolhas)
    , m_proxima(proxima)
{
    auto *tipo = new QGroupBox(QStringLiteral("Tipo de relatório "), this);
    // A radio button does not wrap its caption: the long ones break where the page fits them.
    rbRelatorioComp = new QRadioButton(
        QStringLiteral("Completo (informação completa do estabelecimento\ne dos empregados)"), tipo);
    rbRelatorioResum = new QRadioButton(
        QStringLiteral("Resumido (informação completa do estabelecimento\ne a relação dos empregados)"), tipo);
    auto *l = new QVBoxLayout(tipo);
    l->addWidget(rbRelatorioComp);
    l->addWidget(rbRelatorioResum);
    lblAno = new QLabel(this);
    QFont negrito = lblAno->font();
    negrito.setBold(true);
    lblAno->setFont(negrito);
    Conteudo->addWidget(lblAno);
    Conteudo->addSpacing(12);
    Conteudo->addWidget(tipo);
    Conteudo->addStretch();

    BtVoltar = criaBotao(QStringLiteral("< &Voltar"));
    BtAvancar = criaBotao(QStringLiteral("&Avançar >"));
    BtCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(BtCancelar);
    defineSemChecagem(BtVoltar);
    connect(BtVoltar, &QPushButton::clicked, this, [this] { setResultadoModal(Voltar); });
    connect(BtAvancar, &QPushButton::clicked, this, &TfmRelatorio02::BtAvancarClick);
    connect(BtCancelar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    conclui();
}

void TfmRelatorio02::showEvent(QShowEvent *evento)
{
    // A spontaneous event comes from the window system, as when a minimised window is restored,
    // and must not undo the user's choice. A showing by the program puts the choice back to the
    // complete report. The year is read here and not in the constructor because the entry points
    // set it after the pages are built.
    if (!evento->spontaneous()) {
        rbRelatorioComp->setChecked(true);
        lblAno->setText(QStringLiteral("Ano-Base da declaração ") + m_escolhas.sAnoBaseDeclaracao);
    }
    TfmPaginaImpressao::showEvent(evento);
}

void TfmRelatorio02::BtAvancarClick()
{
    m_escolhas.bRelatorioCompleto = rbRelatorioComp->isChecked();
    // The list of establishments and the report's parameters read sAnoBaseRelatorio, so the year
    // has to be copied before the next page is shown.
    m_escolhas.sAnoBaseRelatorio = m_escolhas.sAnoBaseDeclaracao;
    avanca(m_proxima);
}

TfmRelatorio00::TfmRelatorio00(EscolhasImpressao &escolhas, TfmRelatorio01 &proxima, const QPixmap &figura,
                               QWidget *pai)
    : TfmPaginaImpressao(TituloAssistente, figura, pai)
    , m_escolhas(escolhas)
    , m_proxima(proxima)
{
    rgOrdemRelat = new QGroupBox(QStringLiteral("Classificar relatório por "), this);
    auto *l = new QVBoxLayout(rgOrdemRelat);
    // BtAvancarClick finds the chosen order by position, so a caption added or moved here needs
    // the same change in its Ordens list.
    for (const QString &item : {QStringLiteral("Código PIS/PASEP"), QStringLiteral("Nome do empregado"),
                                QStringLiteral("Para uso da empresa")}) {
        auto *rb = new QRadioButton(item, rgOrdemRelat);
        l->addWidget(rb);
        itensOrdem << rb;
    }
    // Radio buttons with the same parent exclude one another, so with one ticked from the start
    // BtAvancarClick finds exactly one.
    itensOrdem.first()->setChecked(true);
    Conteudo->addWidget(rgOrdemRelat);
    Conteudo->addWidget(criaMemo({QStringLiteral("Impressão total: todos os empregados/servidores dos "),
                                  QStringLiteral("estabelecimentos selecionados, na ordem escolhida acima.")},
                                 Qt::AlignLeft, this),
                        1);

    BtVoltar = criaBotao(QStringLiteral("< &Voltar"));
    BtAvancar = criaBotao(QStringLiteral("&Avançar >"));
    BtCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(BtCancelar);
    connect(BtVoltar, &QPushButton::clicked, this, [this] { setResultadoModal(Voltar); });
    connect(BtAvancar, &QPushButton::clicked, this, &TfmRelatorio00::BtAvancarClick);
    connect(BtCancelar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    conclui();
}

void TfmRelatorio00::BtAvancarClick()
{
    // These are the values handed on as the employees' order, not the captions: the first begins
    // with a small letter here and with a capital on the button. Ticking the second button, index
    // 1, stores "Nome do empregado".
    static const QStringList Ordens{QStringLiteral("código PIS/PASEP"), QStringLiteral("Nome do empregado"),
                                    QStringLiteral("Para uso da empresa")};
    for (qsizetype i = 0; i < itensOrdem.size(); ++i)
        if (itensOrdem.at(i)->isChecked())
            m_escolhas.sOrdemEmpregados = Ordens.at(i);
    avanca(m_proxima);
}

TfmRelatorio01::TfmRelatorio01(EscolhasImpressao &escolhas, TfmPrintOpc &opcoes, const QPixmap &figura, QWidget *pai)
    : TfmPaginaImpressao(TituloAssistente, figura, pai)
    , Imprime([](const Documento &documento, QPrinter &impressora, const QList<int> &paginas,
                 const Acompanhamento &acompanha) {
        // The default way to print, on a printer already set up and with an explicit page list.
        // bbImprimirClick prints through this member and relies on its answer being false on a
        // failure or a stop.
        return Visualizacao::imprime(documento, impressora, paginas, acompanha);
    })
    , m_escolhas(escolhas)
    , m_opcoes(opcoes)
{
    Conteudo->addWidget(new QLabel(QStringLiteral("Selecione as empresas que você deseja imprimir"), this));
    clbEmpresas = new QListWidget(this);
    LinhasInteiras::emLista(clbEmpresas);
    Conteudo->addWidget(clbEmpresas, 1);
    auto *impressao = new QGroupBox(QStringLiteral("Impressão"), this);
    rbImprimTotal = new QRadioButton(QStringLiteral("Total"), impressao);
    rbImprimTotal->setChecked(true);
    auto *l = new QVBoxLayout(impressao);
    l->addWidget(rbImprimTotal);
    Conteudo->addWidget(impressao);

    bbVoltar = criaBotao(QStringLiteral("< &Voltar"));
    bbVisualizar = criaBotao(QStringLiteral("Vi&sualizar"));
    bbImprimir = criaBotao(QStringLiteral("&Imprimir"));
    btCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(btCancelar);
    connect(bbVoltar, &QPushButton::clicked, this, [this] { setResultadoModal(Voltar); });
    connect(bbVisualizar, &QPushButton::clicked, this, &TfmRelatorio01::bbVisualizarClick);
    connect(bbImprimir, &QPushButton::clicked, this, &TfmRelatorio01::bbImprimirClick);
    connect(btCancelar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    // A click anywhere on an item ticks or unticks it, as a click on its box does.
    connect(clbEmpresas, &QListWidget::itemClicked, this, &TfmRelatorio01::alterna);
    conclui();
}

void TfmRelatorio01::showEvent(QShowEvent *evento)
{
    // The list is read again at each showing by the program, since the table or the year may have
    // changed in the meantime; the ticks are lost with the old items. Restoring a minimised window
    // leaves both alone.
    if (!evento->spontaneous()) {
        clbEmpresas->clear();
        Consulta q;
        // A table name cannot be a bound parameter, so it is put into the text through
        // TabelaRelatorio, while the year is bound. The ordering also fixes the order in which
        // MontaRelatorio collects the ticked establishments.
        q.setSql(QStringLiteral("SELECT CoCgcCeiEstabelecimento, InInscrEstabelecimento, NuPrefixoEstabelecimento, "
                                "NoRazaoEstabelecimento FROM %1 WHERE AnBase = :AnBase "
                                "ORDER BY CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento")
                     .arg(TabelaRelatorio(m_escolhas.sTabelaEmpresa)));
        q.setParam(QStringLiteral("AnBase"), m_escolhas.sAnoBaseRelatorio);
        for (q.open(); !q.eof(); q.next()) {
            const QString inscricao = q.asString(QStringLiteral("CoCgcCeiEstabelecimento"));
            const QString prefixo = q.asString(QStringLiteral("NuPrefixoEstabelecimento"));
            auto *item = new QListWidgetItem(
                itemEstabelecimento(inscricao, q.asString(QStringLiteral("InInscrEstabelecimento")), prefixo,
                                    q.asString(QStringLiteral("NoRazaoEstabelecimento"))),
                clbEmpresas);
            // Qt::ItemIsUserCheckable is left out on purpose of the click handling: with it, a
            // click on the box would be toggled once by the view and again by alterna, and nothing
            // would change. The box still shows because the item has a check state.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
            // The raw inscription and prefix are stored in this order, which MontaRelatorio reads
            // back by position, so the key never has to be cut out of the formatted text.
            item->setData(PapelChave, QStringList{inscricao, prefixo});
        }
        q.close();
        bbVisualizar->setFocus();
    }
    TfmPaginaImpressao::showEvent(evento);
}

bool TfmRelatorio01::teclaPrevia(QKeyEvent *evento)
{
    // Enter on the list ticks the selected item.
    if (focusWidget() == clbEmpresas && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        // Only the press toggles, but the release is answered with true as well, so neither
        // reaches the base class. Toggling on both would undo the tick at once.
        if (evento->type() == QEvent::KeyPress && clbEmpresas->currentItem())
            alterna(clbEmpresas->currentItem());
        return true;
    }
    return TfmPaginaImpressao::teclaPrevia(evento);
}

void TfmRelatorio01::alterna(QListWidgetItem *item)
{
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Fills the parameters from the shared choices and the ticked items. With nothing ticked it tells
// the user and answers false; the other fields are already set by then, so callers must go by the
// answer and not use the parameters.
bool TfmRelatorio01::MontaRelatorio(ParametrosRelatorio &p) const
{
    p.tabelaEmpresa = m_escolhas.sTabelaEmpresa;
    p.tabelaVinculo = m_escolhas.sTabelaVinculo;
    p.anoBase = m_escolhas.sAnoBaseRelatorio;
    p.ordemEmpregados = m_escolhas.sOrdemEmpregados;
    p.completo = m_escolhas.bRelatorioCompleto;
    // Emptied first, so that establishments from an earlier filling of the same parameters do not
    // stay in.
    p.estabelecimentos.clear();
    for (int i = 0; i < clbEmpresas->count(); ++i) {
        const QListWidgetItem *item = clbEmpresas->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QStringList chave = item->data(PapelChave).toStringList();
        // value() gives an empty string for a missing position, where at() would need the list to
        // hold it.
        p.estabelecimentos.append({chave.value(0), chave.value(1)});
    }
    if (!p.estabelecimentos.isEmpty())
        return true;
    Dialogos::mensagem(QStringLiteral("É necessário selecionar uma empresa antes de imprimir"));
    return false;
}

void TfmRelatorio01::bbVisualizarClick()
{
    ParametrosRelatorio parametros;
    if (!MontaRelatorio(parametros))
        return;
    TrpRelatorios relatorio(Programa::Versao(), parametros);
    // No limit is named, so the default one for previews applies. The report is captured by
    // reference and lives until the modal preview closes.
    Visualizacao::visualiza([&](int limite) { return relatorio.compoe(limite); }, relatorio.titulo());
}

// Asks everything before the long work: first the ticked establishments, then the options (ranges
// and copies), then the printer. Only after that is the report laid out and printed range by
// range. Giving up at any of those questions, or stopping the layout, leaves without printing.
void TfmRelatorio01::bbImprimirClick()
{
    ParametrosRelatorio parametros;
    if (!MontaRelatorio(parametros))
        return;
    // The options stand below the lines of the list, which stays in sight behind them.
    const QWidget *linhas = clbEmpresas->viewport();
    // The bottom of the last line, but no lower than the visible part of the list. In a view 200
    // pixels high, a last line ending at 130 gives 130, and one ending at 900 gives 200; the
    // options then go one pixel below that point on the screen.
    int fim = 0;
    if (clbEmpresas->count() > 0)
        fim = qMin(clbEmpresas->visualItemRect(clbEmpresas->item(clbEmpresas->count() - 1)).bottom(), linhas->height());
    m_opcoes.colocaAbaixoDe(linhas->mapToGlobal(QPoint(0, fim)).y() + 1);
    m_opcoes.executaModal();
    m_opcoes.hide();
    // The form is kept and used again between runs, so the outcome is asked of it after the modal
    // run and not taken from its being closed.
    if (m_opcoes.GetCancelado())
        return;
    // Lets the windows repaint where the options stood before the next step begins.
    QApplication::processEvents();
    TrpRelatorios relatorio(Programa::Versao(), parametros);
    // The printer (or the PDF file) is chosen before the long run, which then goes to its end.
    QPrinter impressora(QPrinter::HighResolution);
    // Paper, copies and title are set before the printer is chosen, so the choice starts from the
    // report's own setup.
    Visualizacao::preparaImpressora(impressora, relatorio.qrRelatorio.pagina);
    impressora.setCopyCount(m_opcoes.GetCopias());
    impressora.setDocName(relatorio.titulo());
    if (!Dialogos::escolheImpressora(impressora))
        return;
    ProgressoRelatorio progresso(relatorio.titulo());
    Documento documento;
    try {
        // The limit of 0 stands for no limit in Relatorio::compoe: unlike the preview, a printout
        // may have any number of pages. Cancel makes the follower answer false, which ends the
        // layout with ComposicaoInterrompida.
        documento = relatorio.compoe(0, progresso.etapa(QStringLiteral("Montando o relatório...")));
    } catch (const ComposicaoInterrompida &) {
        return;
    }
    const QString PaginaNaoExiste = QStringLiteral(" Página não existe, impressão suspensa. ");
    // One follower serves all the ranges, so a Cancel during one of them also ends the loop below.
    const Acompanhamento imprimindo = progresso.etapa(QStringLiteral("Imprimindo o relatório..."));
    // A printer takes each range as a job of its own; a file takes them all, in their
    // order, as one printout (a job per range would leave only the last in the file).
    const bool arquivo = !impressora.outputFileName().isEmpty();
    QList<int> doArquivo;
    // With ranges 1-3 and 8-9 of a ten-page document, a printer gets two calls, while a file gets
    // one after the loop with pages 1, 2, 3, 8, 9.
    for (int i = 0; i < m_opcoes.GetQtdIntervalos() && !progresso.interrompido(); ++i) {
        const QList<int> paginas = Pintura::paginasDaFaixa(documento.totalPaginas(), m_opcoes.GetPaginaInicial(i),
                                                           m_opcoes.GetPaginaFinal(i));
        // A range with no page in the document is told to the user and skipped, and the next one
        // is still tried. A printing that fails on a printer gives the same notice, unless the
        // user cancelled.
        if (paginas.isEmpty())
            Dialogos::aviso(PaginaNaoExiste);
        else if (arquivo)
            doArquivo << paginas;
        else if (!Imprime(documento, impressora, paginas, imprimindo) && !progresso.interrompido())
            Dialogos::aviso(PaginaNaoExiste);
    }
    // A file that cannot be written is told, with the reason, by the printing itself.
    if (!doArquivo.isEmpty())
        Imprime(documento, impressora, doArquivo, imprimindo);
}

// Built from the last page back to the first, because each constructor takes a reference to the
// page that follows it. The options form comes before them all, as TfmRelatorio01 needs it. Pages
// 02, 00 and 01 are given the same choices object.
AssistenteImpressao::AssistenteImpressao()
{
    const QPixmap figura = figuraImpressao();
    fmPrintOpc = std::make_unique<TfmPrintOpc>();
    fmRelatorio01 = std::make_unique<TfmRelatorio01>(escolhas, *fmPrintOpc, figura);
    fmRelatorio00 = std::make_unique<TfmRelatorio00>(escolhas, *fmRelatorio01, figura);
    fmRelatorio02 = std::make_unique<TfmRelatorio02>(escolhas, *fmRelatorio00, figura);
    fmRelatorio03 = std::make_unique<TfmRelatorio03>(*fmRelatorio02, figura);
}

AssistenteImpressao::~AssistenteImpressao() = default;

// Starts at the first page, with the report type, over the BD8 tables. The pages are built once
// and reused, so the choices are set anew at each call, before the page is shown.
void AssistenteImpressao::ImprimeDeclaracao()
{
    escolhas.sTabelaEmpresa = QStringLiteral("BD8Emp");
    escolhas.sTabelaVinculo = QStringLiteral("BD8Vinc");
    escolhas.sAnoBaseDeclaracao = QStringLiteral("2003");
    fmRelatorio03->executaModal();
}

// Works over the Te8 tables and goes straight to the choice between complete and summary, passing
// over the first page. From there on the path is the same as for ImprimeDeclaracao.
void AssistenteImpressao::ImprimeArquivo()
{
    escolhas.sTabelaEmpresa = QStringLiteral("Te8Emp");
    escolhas.sTabelaVinculo = QStringLiteral("Te8Vinc");
    escolhas.sAnoBaseDeclaracao = QStringLiteral("2003");
    fmRelatorio02->executaModal();
}
