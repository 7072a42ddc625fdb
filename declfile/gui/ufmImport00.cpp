/*
 * Asks for the file to import, analyses its structure and chooses the next page from the result.
 * The analysis runs inside BtAvancarClick, while callbacks move the progress bar and process
 * events, so Cancelar still works. m_analiseEmCurso marks that phase: a new advance is ignored, a
 * cancel becomes a request to stop, and a show event leaves the progress panel in place. An
 * interrupted analysis or an exception returns to the file choice; any other result ends this page
 * with the error report or the establishment selection.
 */
#include "declfile/gui/ufmImport00.h"

#include "db/BancoOrvi.h"
#include "declfile/ImportaDeclaracao.h"
#include "declfile/gui/ufmImport01.h"
#include "declfile/gui/ufmImport02.h"
#include "platform/disco/Disquete.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Filtro = QStringLiteral("Arquivos ORVI (Orvi*);;Texto (*.txt);;Todos (*)");

} // namespace

void ApagaTabelasImportacao()
{
    for (const char *tabela : {"Te8Emp", "Te8Vinc", "Te8Stru"})
        TAnaliseEstrutura::ApagaTabelaTrabalho(QString::fromLatin1(tabela));
    TabelaImportacao::apaga();
}

// The analyser receives its callbacks before the widgets exist. The first one uses ProgressBar,
// which the body creates later, so the analysis must not run before the constructor ends. The
// second lets window events in during the analysis.
TfmImport00::TfmImport00(const QString &DescricaoAno, QWidget *pai)
    : TfmPaginaArquivo(QStringLiteral("Assistente para Importação de Estabelecimentos"), FiguraPadrao(),
                       QSize(600, 330), pai)
    , Analisador({[this](int posicao) { ProgressBar->setValue(posicao); }, [] { QCoreApplication::processEvents(); },
                  AcompanhamentoAnalise::IntervaloJanela})
    , m_descricaoAno(DescricaoAno)
    , m_figura(FiguraPadrao())
{
    PLocalizar = new QFrame(this);
    auto *texto = criaTexto({QStringLiteral("Este assistente importa os estabelecimentos e os empregados/servidores de "
                                            "um arquivo ORVI para a declaração."),
                             QString(),
                             QStringLiteral("Informe o arquivo e clique em <Avançar>. A estrutura do arquivo será "
                                            "verificada antes da escolha dos estabelecimentos.")},
                            PLocalizar);
    lbLocalizacao = new QLabel(QStringLiteral("Localização do arquivo a ser importado:"), PLocalizar);
    PAnoBase = new QLabel(PLocalizar);
    QFont negrito = PAnoBase->font();
    negrito.setBold(true);
    PAnoBase->setFont(negrito);
    PAnoBase->setAlignment(Qt::AlignCenter);
    PAnoBase->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *localizar = new QVBoxLayout(PLocalizar);
    localizar->setContentsMargins(0, 0, 0, 0);
    localizar->addWidget(texto);
    localizar->addStretch(1);
    localizar->addWidget(lbLocalizacao);
    localizar->addLayout(criaEscolhaArquivo(arquivo, BtLocalizar, PLocalizar));
    localizar->addStretch(1);
    localizar->addWidget(PAnoBase);

    PEstrutura = new QFrame(this);
    lbVerificando = new QLabel(QStringLiteral("Verificando Estrutura ..."), PEstrutura);
    lbVerificando->setFont(negrito);
    ProgressBar = new QProgressBar(PEstrutura);
    ProgressBar->setRange(0, 100);
    auto *estrutura = new QVBoxLayout(PEstrutura);
    estrutura->addStretch(1);
    estrutura->addWidget(lbVerificando, 0, Qt::AlignHCenter);
    estrutura->addWidget(ProgressBar);
    estrutura->addStretch(1);

    Conteudo->addWidget(PLocalizar, 1);
    Conteudo->addWidget(PEstrutura, 1);

    BtVoltar = criaBotao(QStringLiteral("< &Voltar"));
    BtVoltar->setEnabled(false);
    BtAvancar = criaBotao(QStringLiteral("&Avançar >"));
    BtCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(BtCancelar);
    defineSemChecagem(BtCancelar);

    // Follows every change of the text, typed or set by BtLocalizarClick, so Avançar is enabled
    // only while there is a name.
    connect(arquivo, &QLineEdit::textChanged, this,
            [this](const QString &texto) { BtAvancar->setEnabled(!texto.isEmpty()); });
    connect(BtLocalizar, &QPushButton::clicked, this, &TfmImport00::BtLocalizarClick);
    connect(BtAvancar, &QPushButton::clicked, this, &TfmImport00::BtAvancarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmImport00::BtCancelarClick);
    conclui();
}

void TfmImport00::showEvent(QShowEvent *evento)
{
    TfmPaginaArquivo::showEvent(evento);
    // The next page receives this title through windowTitle(), so it must be set before Avançar is
    // used.
    setWindowTitle(QStringLiteral("Assistente para Importação de Estabelecimentos (Declaração Ano-Base ")
                   + m_descricaoAno + QLatin1Char(')'));
    PAnoBase->setText(QStringLiteral("Declaração Ano-Base ") + m_descricaoAno);
    if (!m_analiseEmCurso)
        mostraEscolha();
}

// Returns the page to its starting state. It is used on first display, after an interruption and
// after an exception, so it also clears the running flag.
void TfmImport00::mostraEscolha()
{
    m_analiseEmCurso = false;
    PLocalizar->show();
    PEstrutura->hide();
    ProgressBar->setValue(0);
    arquivo->clear();
    // Needed besides clear(), which emits no textChanged when the field is already empty.
    BtAvancar->setEnabled(false);
    arquivo->setFocus();
}

void TfmImport00::BtLocalizarClick()
{
    // An empty result clears the field and, through textChanged, disables Avançar.
    arquivo->setText(EscolheArquivoDeclaracao(Filtro));
}

void TfmImport00::BtAvancarClick()
{
    // Events are processed during the analysis, so this handler could be entered again before the
    // first call ends.
    if (m_analiseEmCurso)
        return;
    // The typed text is normalised first, and the same name is used for the existence test and the
    // analysis.
    const QString nome = ArquivoDigitado(arquivo->text());
    if (!ArquivoDeclaracaoExiste(nome)) {
        AvisaArquivoInexistente();
        arquivo->setFocus();
        return;
    }
    PLocalizar->hide();
    m_analiseEmCurso = true;
    PEstrutura->show();
    BtAvancar->setEnabled(false);
    // Shows the progress panel at once, before the analysis occupies this call.
    repaint();

    const bool anterior = m_descricaoAno.contains(QLatin1String("Anterior"));
    // The year is cut by position: in "Anterior - Ano 2002" it starts at 15, in "Atual - Ano 2003"
    // at 12. A description with another wording would give a wrong slice, or 0 when it is not a
    // number.
    const int ano = m_descricaoAno.mid(anterior ? 15 : 12, 4).toInt();
    // Set before the analysis and read back after it into bLayout2002, so the next pages use the
    // value the analyser ends with.
    Analisador.LayoutAnterior = anterior;
    int estabelecimentos = 0;
    int vinculos = 0;
    unsigned char resultado = 0;
    try {
        resultado = Analisador.Analisa(nome, 2003, BancoOrvi::PastaDados(), estabelecimentos, vinculos, true);
    } catch (...) {
        // Clears the running flag as well, so after an exception Cancelar closes the page again.
        mostraEscolha();
        throw;
    }
    bLayout2002 = Analisador.LayoutAnterior;

    // Tested before the structure errors, so an analysis stopped halfway leads to no report, even
    // if it had already found errors.
    if (resultado & TAnaliseEstrutura::Interrompido) {
        mostraEscolha();
        return;
    }
    m_analiseEmCurso = false;
    if (resultado & TAnaliseEstrutura::ErroEstrutura) {
        TfmImport01 erros(windowTitle(), m_figura, bLayout2002);
        terminaCom(erros);
        return;
    }
    // The selection page gets the year, the layout and its initial state before terminaCom takes
    // it over.
    TfmImport02 selecao(windowTitle(), m_figura);
    selecao.AnoImportacao = ano;
    selecao.bLayout2002 = bLayout2002;
    selecao.bSelecionarTodos = false;
    terminaCom(selecao);
}

void TfmImport00::BtCancelarClick()
{
    if (m_analiseEmCurso) {
        // This handler runs inside the analysis, so it only asks for the stop. Analisa then
        // returns with Interrompido, the file choice comes back, and a second Cancelar closes the
        // page.
        Analisador.Cancela();
        return;
    }
    setResultadoModal(Cancela);
}
