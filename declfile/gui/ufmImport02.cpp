/*
 * Lists the establishments found for AnoImportacao, lets the user tick them and imports the ticked
 * ones. The caller sets the public year, layout and select-all fields before the page is shown,
 * since showEvent reads the year to fill the list. Row i of LEmpresas stands for entry i of
 * m_estabelecimentos, and the handlers rely on that pairing. m_importando is the shared lock: the
 * import pumps the event loop, so the handlers that could start, cancel, close or reset the page
 * test it first. A finished import hands over to the closing page.
 */
#include "declfile/gui/ufmImport02.h"

#include "common/ugMensagens.h"
#include "db/BancoOrvi.h"
#include "declfile/gui/ufmImport03.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Dialogos.h"
#include "platform/Estrutura.h"
#include "platform/gui/LinhasInteiras.h"
#include "platform/gui/ListaMarcavel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Takes the flag from the first row of Te8Resp. A missing table, an empty one or a null flag
// counts as not rectifying, so the caller falls back on the plain heading.
bool declaracaoRetificadora()
{
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    if (!Esquema::existeTabela(db, QStringLiteral("Te8Resp")))
        return false;
    QSqlQuery q = ComandoSql::executa(db, QStringLiteral("SELECT InRetificacao FROM Te8Resp"));
    return q.next() && q.value(0).toInt() != 0;
}

} // namespace

TfmImport02::TfmImport02(const QString &titulo, const QPixmap &figura, QWidget *pai)
    : TfmPaginaArquivo(titulo, figura, QSize(600, 330), pai)
    , m_figura(figura)
{
    StatusArquivoP = new QLabel(this);
    QFont negrito = StatusArquivoP->font();
    negrito.setBold(true);
    StatusArquivoP->setFont(negrito);

    PMarca = new QFrame(this);
    auto *instrucao = new QLabel(QStringLiteral("Selecione os estabelecimentos a importar:"), PMarca);
    LEmpresas = new TListaMarcavel(PMarca);
    LinhasInteiras::emLista(LEmpresas);
    SelecAllRButton = new QRadioButton(QStringLiteral("Selecionar Todos"), PMarca);
    LimparAllRButton = new QRadioButton(QStringLiteral("Limpar Todos"), PMarca);
    auto *radios = new QHBoxLayout;
    radios->addWidget(SelecAllRButton);
    radios->addWidget(LimparAllRButton);
    radios->addStretch();
    auto *marca = new QVBoxLayout(PMarca);
    marca->setContentsMargins(0, 0, 0, 0);
    marca->addWidget(instrucao);
    marca->addWidget(LEmpresas, 1);
    marca->addLayout(radios);

    PImporta = new QFrame(this);
    lbImportando = new QLabel(QStringLiteral("Importando Declaração Orvi"), PImporta);
    lbImportando->setFont(negrito);
    Gauge = new QProgressBar(PImporta);
    Gauge->setRange(0, 100);
    auto *importa = new QVBoxLayout(PImporta);
    importa->addStretch(1);
    importa->addWidget(lbImportando, 0, Qt::AlignHCenter);
    importa->addWidget(Gauge);
    importa->addStretch(1);

    Conteudo->addWidget(StatusArquivoP);
    Conteudo->addWidget(PMarca, 1);
    Conteudo->addWidget(PImporta, 1);

    BtConcluir = criaBotao(QStringLiteral("&Concluir"));
    BtCancelar = criaBotao(QStringLiteral("C&ancelar"), true);
    defineBotaoCancela(BtCancelar);

    connect(SelecAllRButton, &QRadioButton::clicked, this, &TfmImport02::SelecAllRButtonClick);
    connect(LimparAllRButton, &QRadioButton::clicked, this, &TfmImport02::LimparAllRButtonClick);
    connect(LEmpresas, &TListaMarcavel::marcaAlterada, this, &TfmImport02::LEmpresasClick);
    connect(BtConcluir, &QPushButton::clicked, this, &TfmImport02::BtConcluirClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmImport02::BtCancelarClick);
    PImporta->hide();
    conclui();
}

void TfmImport02::setVisible(bool visivel)
{
    // The base call delivers showEvent, which raises m_avisoCbo for the year 2002, so the flag can
    // be tested only after it. It is lowered before the dialog opens, because the dialog runs its
    // own event loop and a further call must not repeat the notice.
    TfmPaginaArquivo::setVisible(visivel);
    // The notice of a 2002 file once the page is on the screen, where it stays behind it.
    if (visivel && m_avisoCbo) {
        m_avisoCbo = false;
        Dialogos::aviso(QStringLiteral("Atenção ! O código da CBO dos empregados não será importado.\n"
                                       "Consulte a nova tabela da CBO, publicada pela administração do trabalho, e a "
                                       "tabela de conversão da CBO 94 para a CBO 2002, disponível na internet."));
    }
}

// The item must belong to LEmpresas, since its row is used unchecked as the index. The reference
// holds only until carregaLista replaces the list at the next showing.
const EstabelecimentoImportavel &TfmImport02::Estabelecimento(const QListWidgetItem *item) const
{
    return m_estabelecimentos.at(LEmpresas->row(item));
}

void TfmImport02::showEvent(QShowEvent *evento)
{
    TfmPaginaArquivo::showEvent(evento);
    // A window restored in the middle of an import gets a show event too; going on would empty the
    // list and swap the panels under the running import.
    if (m_importando)
        return;
    PImporta->hide();
    PMarca->hide();
    BtConcluir->setEnabled(true);
    LEmpresas->clear();
    m_avisoCbo = AnoImportacao == 2002;
    if (m_avisoCbo) {
        StatusArquivoP->setText(QStringLiteral("Informações referentes ao ano 2002"));
    } else {
        StatusArquivoP->setText(declaracaoRetificadora()
                                    ? QStringLiteral("Informações referentes à declaração de retificação")
                                    : QStringLiteral("Informações referentes ao ano 2003"));
    }
    carregaLista();
    if (bSelecionarTodos)
        SelecAllRButtonClick();
    PMarca->show();
    BtConcluir->setFocus();
}

void TfmImport02::carregaLista()
{
    // The texts are built in the order of m_estabelecimentos, which makes a row number valid as an
    // index into it.
    m_estabelecimentos = EstabelecimentosArquivo(AnoImportacao);
    QStringList itens;
    for (const EstabelecimentoImportavel &e : m_estabelecimentos)
        itens << ItemImportacao(e);
    LEmpresas->carrega(itens);
}

// Stops at the first establishment whose prefix cannot be imported: with rows 0 to 4 and a bad
// prefix in row 2, rows 0 and 1 end up ticked, row 2 is unticked and made current, and rows 3 and
// 4 keep the state they had.
void TfmImport02::SelecAllRButtonClick()
{
    for (int i = 0; i < LEmpresas->count(); ++i) {
        if (!PrefixoImportavel(m_estabelecimentos.at(i).NuPrefixoEstabelecimento)) {
            LEmpresas->marca(i, false);
            LEmpresas->setCurrentRow(i);
            Dialogos::erro(QStringLiteral("Prefixo Inválido. Estabelecimento não poderá ser importado."));
            return;
        }
        LEmpresas->marca(i, true);
    }
}

void TfmImport02::LimparAllRButtonClick()
{
    for (int i = 0; i < LEmpresas->count(); ++i)
        LEmpresas->marca(i, false);
}

// Works on the current row and takes back a tick given to an establishment whose prefix cannot be
// imported. An unticked row needs no check.
void TfmImport02::LEmpresasClick()
{
    const int linha = LEmpresas->currentRow();
    if (linha < 0)
        return;
    if (LEmpresas->marcado(linha) && !PrefixoImportavel(m_estabelecimentos.at(linha).NuPrefixoEstabelecimento)) {
        LEmpresas->marca(linha, false);
        Dialogos::erro(QStringLiteral("Este estabelecimento não poderá ser importado. Verifique Prefixo."));
    }
    // A change to a single row makes neither "all" nor "none" true any longer, so both radios are
    // cleared. Qt refuses to uncheck the checked button of an exclusive group, hence the
    // exclusivity is lifted for the moment of the change.
    for (QRadioButton *r : {SelecAllRButton, LimparAllRButton}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TfmImport02::closeEvent(QCloseEvent *evento)
{
    // Nothing stops an import once it has started.
    if (m_importando) {
        evento->ignore();
        return;
    }
    TfmPaginaArquivo::closeEvent(evento);
}

void TfmImport02::habilita(bool habilitado)
{
    // The list type is spelled out because the pointers are of different widget classes and the
    // compiler could not deduce a common one.
    for (QWidget *w :
         std::initializer_list<QWidget *>{BtConcluir, BtCancelar, LEmpresas, SelecAllRButton, LimparAllRButton})
        w->setEnabled(habilitado);
}

void TfmImport02::BtConcluirClick()
{
    if (m_importando)
        return;
    QList<EstabelecimentoImportavel> escolhidos;
    for (int i = 0; i < LEmpresas->count(); ++i)
        if (LEmpresas->marcado(i))
            escolhidos << m_estabelecimentos.at(i);
    if (escolhidos.isEmpty()) {
        MostraMensagem(QStringLiteral("1301"));
        return;
    }
    // The lock goes up before anything is shown or run, because the second callback below
    // processes events and a click could otherwise come back into this method.
    m_importando = true;
    habilita(false);
    PMarca->hide();
    Gauge->setValue(0);
    PImporta->show();
    // Paints the progress panel at once, without waiting for the event loop, which this method is
    // holding.
    repaint();

    TImportaDeclaracao importacao(
        AnoImportacao, bLayout2002,
        {[this](int posicao) { Gauge->setValue(posicao); }, [] { QCoreApplication::processEvents(); }});
    // A failed import puts the page back to its selection state, with the lock released, before
    // the exception goes on; otherwise the page could be neither used nor closed. Importa receives
    // the ticked entries and, beside them, the count of listed rows: 3 ticked out of 10 passes 10.
    try {
        importacao.Importa(escolhidos, LEmpresas->count());
    } catch (...) {
        m_importando = false;
        habilita(true);
        PImporta->hide();
        PMarca->show();
        throw;
    }
    m_importando = false;
    habilita(true);
    // The closing page is a local object, so it lasts only for the call to terminaCom.
    TfmImport03 fim(windowTitle(), m_figura, AnoImportacao);
    terminaCom(fim);
}

void TfmImport02::BtCancelarClick()
{
    if (m_importando)
        return;
    setResultadoModal(Cancela);
}
