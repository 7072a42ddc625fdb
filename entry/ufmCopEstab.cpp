/*
 * Moves employee links of one base year from one establishment to another inscription/prefix,
 * through a chain of pages. The first page builds the others and opens page 01; the rules window
 * hangs off a button and stays outside the chain. Data goes forward through public members: page
 * 01 sets Origem on page 02, which hands it to page 03 with the marked links and their count.
 * Pages 01 and 02 check their input before they call segue, and page 03 runs the transfer through
 * TransfereVinculos. Labels and lists that depend on this data are set in showEvent.
 */
#include "entry/ufmCopEstab.h"

#include "common/gui/ugListasGui.h"
#include "common/ugFuncoes.h"
#include "common/ugListas.h"
#include "common/ugMensagens.h"
#include "db/udmEntradaDados.h"
#include "entry/OperacoesLote.h"
#include "entry/ufmTipoInscricao.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/gui/Mascara.h"
#include "rules/ugCriticaEstabelecimento.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTextEdit>

namespace {

// Given to the base constructor by all the windows here; TfmCopEstabRegras then sets a window
// title of its own.
const QString Titulo = QStringLiteral("Assistente - Transferir empregados para outra inscrição");
// Text, because it goes as it stands into the establishment key, the list load and the caption of
// page 01.
const QString AnoBaseTransf = QStringLiteral("2003");

// Reads CoCgcVinculado by the full key of year, inscription and prefix. No row gives an empty
// string, which the caller cannot tell from an empty column; page 01 hands either one to
// CriticaCEIVinculado.
QString cgcVinculado(const ChaveEstabelecimento &chave)
{
    QSqlQuery q = ComandoSql::executa(Conexao::conexao(QStringLiteral("Orvi2003")),
                                      QStringLiteral("SELECT CoCgcVinculado FROM BD8EMP WHERE AnBase = ? AND "
                                                     "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
                                      {chave.sAnoBase, chave.sInscricao, chave.sPrefixo});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

// ---- page 00: introduction

TfmCopEstab00::TfmCopEstab00(QWidget *pai)
    : TPaginaLote(Titulo, pai)
{
    Memo1 = criaMemo({QString(),
                      QStringLiteral("Este assistente transfere os empregados de um estabelecimento, identificado "),
                      QStringLiteral("pela inscrição CNPJ/CEI e pelo prefixo, para outro estabelecimento."), QString(),
                      QStringLiteral("O estabelecimento de origem permanece na base; se for o caso, exclua-o depois. "),
                      QStringLiteral("A transferência segue regras que você deve conhecer: clique em Regras.")},
                     Qt::AlignLeft, this);
    Conteudo->addWidget(Memo1, 1);
    BtRegras = criaBotao(QStringLiteral("&Regras >>"));
    criaBotoes(QStringLiteral("&Avançar >"));
    // No page comes before this one.
    BtVoltar->setEnabled(false);
    m_regras = std::make_unique<TfmCopEstabRegras>();
    // Built from last to first: page 02 needs a reference to page 03, and page 01 needs one to
    // page 02.
    m_pagina03 = std::make_unique<TfmCopEstab03>();
    m_pagina02 = std::make_unique<TfmCopEstab02>(*m_pagina03);
    m_pagina01 = std::make_unique<TfmCopEstab01>(*m_pagina02);
    // The modal result is ignored, as reading the rules changes nothing in the flow.
    connect(BtRegras, &QPushButton::clicked, this, [this] { m_regras->executaModal(); });
}

// Defined here, where the page classes are complete, because unique_ptr needs the full type to
// delete its object.
TfmCopEstab00::~TfmCopEstab00() = default;

void TfmCopEstab00::showEvent(QShowEvent *evento)
{
    TPaginaLote::showEvent(evento);
    BtAvancar->setFocus();
}

void TfmCopEstab00::BtAvancarClick()
{
    segue(*m_pagina01, true);
}

// ---- the rules

TfmCopEstabRegras::TfmCopEstabRegras(QWidget *pai)
    : TPaginaLote(Titulo, pai)
{
    setWindowTitle(QStringLiteral("Regras de transferência"));
    Memo1 = criaMemo({QStringLiteral("Quanto ao empregador de destino:"), QString(),
                      QStringLiteral("1) Estabelecimento de destino não existe na base:"), QString(),
                      QStringLiteral("Será gerado automaticamente um estabelecimento com a inscrição e prefixo "
                                     "informado. "),
                      QStringLiteral("As informações referentes ao cadastramento (Nome/ Firma/ Razão Social, "
                                     "Logradouro,....) "),
                      QStringLiteral("NÃO serão copiadas do estabelecimento de origem. Todos os empregados serão "),
                      QStringLiteral("transferidos para o novo estabelecimento (inscrição/prefixo)."), QString(),
                      QStringLiteral("2) Estabelecimento de destino existe na base:"), QString(),
                      QStringLiteral("Não será efetuada a cópia. ")},
                     Qt::AlignLeft, this);
    Conteudo->addWidget(Memo1, 1);
    BtFechar = criaBotao(QStringLiteral("&Fechar"));
    defineBotaoCancela(BtFechar);
    // This window has no step forward, so Fechar runs the advance action, which ends it with Ok.
    connect(BtFechar, &QPushButton::clicked, this, &TfmCopEstabRegras::BtAvancarClick);
    conclui();
}

void TfmCopEstabRegras::BtAvancarClick()
{
    setResultadoModal(Ok);
}

// ---- page 01: the source

TfmCopEstab01::TfmCopEstab01(TfmCopEstab02 &proxima, QWidget *pai)
    : TPaginaLote(Titulo, pai)
    , m_proxima(proxima)
{
    // Left empty here; showEvent writes the year text.
    paInfo = criaPainelAno(QString());
    criaInstrucao(QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que possui os empregados que "
                                 "deseja transferir."));
    cbEstabelecimento = criaListaEstabelecimentos();
    Conteudo->addStretch(1);
    criaBotoes(QStringLiteral("&Avançar >"));
}

void TfmCopEstab01::showEvent(QShowEvent *evento)
{
    TPaginaLote::showEvent(evento);
    paInfo->setText(QStringLiteral("Informações do Ano-Base ") + AnoBaseTransf);
    CarregaEstabelecimentos(cbEstabelecimento, AnoBaseTransf, QStringLiteral("N"));
    // Filling an empty QComboBox selects its first item. Index -1 takes that away, so the user has
    // to choose and BtAvancarClick can tell that nothing was chosen.
    cbEstabelecimento->setCurrentIndex(-1);
    cbEstabelecimento->setFocus();
}

// Checks the choice, the inscription, the linked inscription and the number of links, in that
// order. The first failure shows its message and stays on the page, so page 02 receives an Origem
// that passed all of them.
void TfmCopEstab01::BtAvancarClick()
{
    const QString item = cbEstabelecimento->currentText();
    if (cbEstabelecimento->currentIndex() < 0 || item.isEmpty()) {
        MostraMensagem(QStringLiteral("1301"));
        cbEstabelecimento->setFocus();
        return;
    }
    // Columns 1 to 18 of the item hold the masked inscription: 12.345.678/0001-95 fills them
    // exactly. The mask is taken off just to count digits: 11 digits go to
    // CriticaInscricaoResponsavel, any other length to CriticaInscricao.
    const QString digitos = RetiraMascara(ColunasItem(item, 1, 18));
    const ChaveEstabelecimento origem{AnoBaseTransf, InscricaoItemEstabelecimento(item),
                                      PrefixoItemEstabelecimento(item)};
    const QString codigo = digitos.size() == 11 ? CriticaInscricaoResponsavel(origem.sInscricao, 11)
                                                : CriticaInscricao(origem.sInscricao);
    // Runs before the code is judged, hence also for an inscription refused just below.
    AvisaOpcaoAberta(origem.sAnoBase, origem.sInscricao, origem.sPrefixo);
    // Four codes let a source through, while a destination on page 03 must end as 0051 or 0052.
    // Any other code is itself the message to show.
    if (codigo != QLatin1String("0050") && codigo != QLatin1String("0051") && codigo != QLatin1String("0052")
        && codigo != QLatin1String("0056")) {
        MostraMensagem(codigo);
        return;
    }
    // Whatever code the check gives, the message shown is 1311.
    if (CriticaCEIVinculado(cgcVinculado(origem)) != QLatin1String("0000")) {
        MostraMensagem(QStringLiteral("1311"));
        return;
    }
    // A source without links has nothing to move; stopping here keeps page 02 from opening with
    // nothing to mark.
    if (ContaVinculos(origem).QtdVinculos < 1) {
        MostraMensagem(QStringLiteral("1302"));
        cbEstabelecimento->setFocus();
        return;
    }
    // Set before segue, because showEvent of page 02 loads the links from it.
    m_proxima.Origem = origem;
    segue(m_proxima, true);
}

// ---- page 02: the links to move

TfmCopEstab02::TfmCopEstab02(TfmCopEstab03 &proxima, QWidget *pai)
    : TPaginaLote(Titulo, pai)
    , m_proxima(proxima)
{
    criaInstrucao(QStringLiteral("Marque os empregados que deseja transferir e clique em Avançar."));
    clVinculos = criaListaVinculos();
    auto *grupo = new QGroupBox(QStringLiteral("Seleção  "), this);
    auto *layout = new QHBoxLayout(grupo);
    rbTodos = new QRadioButton(QStringLiteral("Todos empregados"), grupo);
    rbLimpar = new QRadioButton(QStringLiteral("Limpar"), grupo);
    layout->addWidget(rbTodos);
    layout->addWidget(rbLimpar);
    layout->addStretch(1);
    Conteudo->addWidget(grupo);
    // The clicked signal comes from the user's action and not from setChecked, so resetting the
    // buttons in showEvent leaves the marks in the list alone.
    connect(rbTodos, &QRadioButton::clicked, this, [this] { marcaTodos(true); });
    connect(rbLimpar, &QRadioButton::clicked, this, [this] { marcaTodos(false); });
    criaBotoes(QStringLiteral("&Avançar >"));
}

void TfmCopEstab02::showEvent(QShowEvent *evento)
{
    TPaginaLote::showEvent(evento);
    carregaVinculos(Origem, QStringLiteral("0"));
    // A checked auto-exclusive button ignores setChecked(false), so exclusivity is lifted for a
    // moment. The two buttons act as commands, and neither should look chosen when the page shows.
    for (QRadioButton *b : {rbTodos, rbLimpar}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    clVinculos->setFocus();
}

void TfmCopEstab02::BtAvancarClick()
{
    QStringList marcados;
    if (coletaMarcados(marcados) == 0) {
        MostraMensagem(QStringLiteral("1310"));
        clVinculos->setFocus();
        return;
    }
    m_proxima.Origem = Origem;
    // Only text for the label of page 03; the transfer itself works from the list.
    m_proxima.TotalTransferir = QString::number(marcados.size());
    m_proxima.ListaTransferir = marcados;
    segue(m_proxima);
    // The picks belong to one pass and are dropped when segue comes back. This relies on segue
    // returning only after page 03 is finished, since Transfere still reads the list there.
    m_proxima.ListaTransferir.clear();
}

// ---- page 03: the destination

TfmCopEstab03::TfmCopEstab03(QWidget *pai)
    : TPaginaLote(Titulo, pai)
{
    criaInstrucao(QStringLiteral("Informe o estabelecimento de destino (inscrição/prefixo), isto é, o correto "
                                 "estabelecimento destes empregados."));
    auto *grupo = new QGroupBox(QStringLiteral("Identificação do estabelecimento destino "), this);
    auto *forma = new QFormLayout(grupo);
    auto *linha = new QHBoxLayout;
    mdCGCCEI = new TEditMascarado(grupo);
    // Fourteen digit positions: a CNPJ fills them all, while twelve digits are widened in
    // checaInscricao.
    mdCGCCEI->defineMascara(QStringLiteral("99999999999999;0;_"));
    edTipoCGCCEI = new QLineEdit(grupo);
    edTipoCGCCEI->setReadOnly(true);
    // Shows the type settled by checaInscricao and never takes the focus, so Tab goes from the
    // inscription to the prefix.
    edTipoCGCCEI->setFocusPolicy(Qt::NoFocus);
    edTipoCGCCEI->setMaximumWidth(50);
    linha->addWidget(mdCGCCEI, 1);
    linha->addWidget(edTipoCGCCEI);
    forma->addRow(QStringLiteral("Inscrição CNPJ/CEI:"), linha);
    edPrefixo = new TEditMascarado(grupo);
    edPrefixo->defineMaiusculas(true);
    edPrefixo->setMaxLength(2);
    edPrefixo->setMaximumWidth(40);
    forma->addRow(QStringLiteral("Prefixo:"), edPrefixo);
    Conteudo->addWidget(grupo);
    lbTotal = criaInstrucao(QString());
    BarraProgresso = new QProgressBar(this);
    BarraProgresso->setVisible(false);
    Conteudo->addWidget(BarraProgresso);
    Conteudo->addStretch(1);
    criaBotoes(QStringLiteral("&Concluir"));
    // Both checks ignore the bool they are given, so they act the same on leaving a field and when
    // BtAvancarClick repeats them.
    defineChecagem(mdCGCCEI, [this](bool) { return checaInscricao(); });
    defineChecagem(edPrefixo, [this](bool) { return checaPrefixo(); });
}

// An inscription and prefix keyed earlier are left in place; BtAvancarClick empties them after a
// successful transfer.
void TfmCopEstab03::showEvent(QShowEvent *evento)
{
    TPaginaLote::showEvent(evento);
    lbTotal->setText(QStringLiteral("Total de empregados para transferencia: ") + TotalTransferir);
    BarraProgresso->setVisible(false);
    mdCGCCEI->setFocus();
}

// Stores the normalised inscription in InscricaoDestino and settles its type. Twelve digits get
// two zeros in front: 123456789012 becomes 00123456789012. An empty field is accepted and leaves
// InscricaoDestino empty.
TFormulario::Saida TfmCopEstab03::checaInscricao()
{
    QString inscricao = AllTrim(mdCGCCEI->valor());
    if (inscricao.size() == 12)
        inscricao = QStringLiteral("00") + inscricao;
    InscricaoDestino = inscricao;
    if (inscricao.isEmpty())
        return Saida::Aceita;
    // Without this shortcut, the repeated check in BtAvancarClick would ask the CNPJ/CEI question
    // again for an inscription already answered.
    if (inscricao == m_inscricaoChecada && !TipoInscricaoDestino.isEmpty())
        return Saida::Aceita;
    // The old result goes first, so a refusal leaves no type behind from another inscription.
    m_inscricaoChecada.clear();
    TipoInscricaoDestino.clear();
    edTipoCGCCEI->clear();
    QString codigo = CriticaInscricao(inscricao);
    // With 0050 the number alone does not settle the type. The user's answer is turned into 0051
    // or 0052; an answer that is neither becomes 1002, which is shown and refused below.
    if (codigo == QLatin1String("0050")) {
        TfmTipoInscricao pergunta;
        const QString resposta = pergunta.pergunta();
        codigo = resposta == QLatin1String("CNPJ")  ? QStringLiteral("0051")
                 : resposta == QLatin1String("CEI") ? QStringLiteral("0052")
                                                    : QStringLiteral("1002");
    }
    if (codigo == QLatin1String("0051") || codigo == QLatin1String("0052")) {
        const bool cnpj = codigo == QLatin1String("0051");
        TipoInscricaoDestino = cnpj ? QStringLiteral("1") : QStringLiteral("3");
        edTipoCGCCEI->setText(cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CEI"));
        m_inscricaoChecada = inscricao;
        return Saida::Aceita;
    }
    MostraMensagem(codigo);
    return Saida::Recusa;
}

// An empty prefix becomes "00" and passes without a rule. Otherwise the trimmed text is judged but
// not written back, so BtAvancarClick trims it again.
TFormulario::Saida TfmCopEstab03::checaPrefixo()
{
    const QString prefixo = AllTrim(edPrefixo->text());
    if (prefixo.isEmpty()) {
        edPrefixo->setText(QStringLiteral("00"));
        return Saida::Aceita;
    }
    const QString codigo = CriticaPrefixo(prefixo);
    if (codigo != QLatin1String("0000")) {
        MostraMensagem(codigo);
        return Saida::Recusa;
    }
    return Saida::Aceita;
}

// Needs the destination fields filled beforehand. The transfer runs in this thread with the page
// disabled, so it cannot be started a second time meanwhile.
QString TfmCopEstab03::Transfere()
{
    BarraProgresso->setRange(0, int(ListaTransferir.size()));
    BarraProgresso->setValue(0);
    BarraProgresso->setVisible(true);
    setEnabled(false);
    const ResultadoTransferencia r = TransfereVinculos(
        *dmEntradaDados, Origem, {InscricaoDestino, PrefixoDestino, TipoInscricaoDestino}, ListaTransferir,
        [this](int passo, int) {
            BarraProgresso->setValue(passo);
            // Lets the bar repaint during the transfer; clicks and keys stay queued until it is
            // over.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    setEnabled(true);
    BarraProgresso->setVisible(false);
    return r.Codigo;
}

void TfmCopEstab03::BtAvancarClick()
{
    // The checks run again: the accelerator of Concluir moves no focus.
    if (!checaCampo(mdCGCCEI, true) || !checaCampo(edPrefixo, true))
        return;
    // Read after the checks, because checaPrefixo may have just put "00" into the field.
    PrefixoDestino = AllTrim(edPrefixo->text());
    const QString codigo = Transfere();
    if (codigo != QLatin1String("0000")) {
        MostraMensagem(codigo);
        mdCGCCEI->setFocus();
        return;
    }
    // The same page object serves the next run, so it is emptied. The remembered inscription and
    // type go too, so that the same number keyed again is judged anew.
    mdCGCCEI->clear();
    edPrefixo->clear();
    edTipoCGCCEI->clear();
    m_inscricaoChecada.clear();
    TipoInscricaoDestino.clear();
    MostraMensagem(QStringLiteral("1309"));
    setResultadoModal(Ok);
}
