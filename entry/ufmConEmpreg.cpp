/*
 * Builds one filter from the establishment, the two search edits and the pressed letter, and hands
 * it whole to the model; typing, leaving an edit, pressing a letter and showing the window go
 * through MontaQuery for this. SetaFoco then moves the user on according to how many rows were
 * found. Opening a link or a new one first prepares fmDadosEmpreg, shows it, and afterwards reads
 * its SemVinculos and PisPasepProcurado to decide whether the list closes or searches again.
 * preparaLista has to run before the window is shown, because showEvent fills the heading and the
 * grid from Estabelecimento.
 */
#include "entry/ufmConEmpreg.h"

#include "common/ugFuncoes.h"
#include "db/udmEntradaDados.h"
#include "entry/GravacaoVinculo.h"
#include "entry/ModeloVinculos.h"
#include "platform/Dialogos.h"
#include "platform/Tabela.h"
#include "platform/gui/Mascara.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Set at the end of the constructor and cleared by the destructor, so it is null while no list
// exists.
TfmConEmpreg *fmConEmpreg = nullptr;

TfmConEmpreg::TfmConEmpreg(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Brivon - Informações Referentes aos Empregados / Servidores"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    fonteDaTela();

    gbEstabelecimento = new QGroupBox(QStringLiteral("Informações do Estabelecimento"), this);
    mdInscricao = new TEditMascarado(gbEstabelecimento);
    edPrefixo = new QLineEdit(gbEstabelecimento);
    edRazao = new QLineEdit(gbEstabelecimento);
    for (QLineEdit *e : {static_cast<QLineEdit *>(mdInscricao), edPrefixo, edRazao})
        e->setReadOnly(true);
    edPrefixo->setMaximumWidth(40);
    // The sample has 19 characters, one more than a formatted CNPJ, which leaves a little room
    // beside the last digit.
    mdInscricao->setMinimumWidth(mdInscricao->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-000")));
    auto *le = new QHBoxLayout(gbEstabelecimento);
    le->addWidget(mdInscricao);
    le->addWidget(edPrefixo);
    le->addWidget(edRazao, 1);
    gbEstabelecimento->setEnabled(false);

    auto *gbBusca = new QGroupBox(QStringLiteral("Localizar Empregado / Servidor Por "), this);
    edPisPasep = new TEditMascarado(gbBusca);
    edPisPasep->defineMascara(QStringLiteral("99999999999;0;_"));
    edNome = new QLineEdit(gbBusca);
    edNome->setMaxLength(30);
    // textEdited reports only the user's typing, so the setText below does not call this handler
    // again. setText moves the cursor to the end, hence the position is saved and put back;
    // otherwise typing in the middle of a name would jump.
    connect(edNome, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int cursor = edNome->cursorPosition();
            edNome->setText(t.toUpper());
            edNome->setCursorPosition(cursor);
        }
    });
    auto *lb = new QGridLayout(gbBusca);
    lb->addWidget(new QLabel(QStringLiteral("PIS/PASEP"), gbBusca), 0, 0);
    lb->addWidget(new QLabel(QStringLiteral("Nome"), gbBusca), 0, 1);
    lb->addWidget(edPisPasep, 1, 0);
    lb->addWidget(edNome, 1, 1);
    lb->setColumnStretch(1, 1);

    auto *paLetras = new QWidget(this);
    auto *ll = new QHBoxLayout(paLetras);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(1);
    // A button group is exclusive by default: checking SbTodos releases the letter that was
    // pressed, and the reverse.
    m_letras = new QButtonGroup(this);
    SbTodos = new QToolButton(paLetras);
    SbTodos->setText(QStringLiteral("Todos"));
    for (const char *letras :
         {"", "A", "B", "C", "D", "EF", "GH", "IJ", "KL", "M", "N", "O", "PQ", "RS", "TU", "VW", "YZ", "X"}) {
        // The empty string stands for SbTodos, which already exists; the other strings create a
        // button whose caption letraClick later reads as its letters.
        QToolButton *b = *letras ? new QToolButton(paLetras) : SbTodos;
        if (*letras) {
            b->setText(QString::fromLatin1(letras));
            botoesLetras.append(b);
        }
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        m_letras->addButton(b);
        ll->addWidget(b, *letras ? 0 : 1);
        connect(b, &QToolButton::clicked, this, [this, b] { letraClick(b); });
    }

    paAnoBase = new QLabel(this);
    paAnoBase->setAlignment(Qt::AlignCenter);
    paAnoBase->setFrameShape(QFrame::Panel);
    paAnoBase->setFrameShadow(QFrame::Sunken);

    modelo = new ModeloVinculos(this);
    DBGridVinculo = new QTableView(this);
    DBGridVinculo->setModel(modelo);
    DBGridVinculo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridVinculo->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridVinculo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridVinculo->verticalHeader()->hide();
    // Rows of one height: the view never measures the rows it does not show.
    DBGridVinculo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridVinculo->verticalHeader()->setDefaultSectionSize(DBGridVinculo->fontMetrics().height() + 4);
    DBGridVinculo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGridVinculo->setColumnWidth(0, DBGridVinculo->fontMetrics().horizontalAdvance(QStringLiteral("000.00000.00.00")));
    DBGridVinculo->setColumnWidth(2, DBGridVinculo->fontMetrics().horizontalAdvance(QStringLiteral("Data Admissão00")));
    // Tab leaves the grid for the next control instead of walking from cell to cell.
    DBGridVinculo->setTabKeyNavigation(false);
    connect(DBGridVinculo, &QTableView::doubleClicked, this, &TfmConEmpreg::BtExibirClick);

    BtNovo = new QPushButton(QStringLiteral("&Novo"), this);
    BtExibir = new QPushButton(QStringLiteral("&Exibir"), this);
    BtCancelar = new QPushButton(QStringLiteral("&Retornar"), this);
    connect(BtNovo, &QPushButton::clicked, this, &TfmConEmpreg::BtNovoClick);
    connect(BtExibir, &QPushButton::clicked, this, &TfmConEmpreg::BtExibirClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmConEmpreg::BtCancelarClick);
    auto *lbt = new QHBoxLayout;
    lbt->addWidget(paAnoBase, 1);
    lbt->addWidget(BtNovo);
    lbt->addWidget(BtExibir);
    lbt->addWidget(BtCancelar);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(gbEstabelecimento);
    l->addWidget(gbBusca);
    l->addWidget(paLetras);
    l->addWidget(DBGridVinculo, 1);
    l->addLayout(lbt);

    defineBotaoCancela(BtCancelar);
    for (QWidget *w : {static_cast<QWidget *>(BtNovo), static_cast<QWidget *>(BtCancelar),
                       static_cast<QWidget *>(DBGridVinculo), static_cast<QWidget *>(BtExibir)})
        defineSemChecagem(w);
    // textChanged also fires when the program changes the text, unlike textEdited. Code that
    // empties the edits and rebuilds the list itself must therefore block their signals.
    connect(edPisPasep, &QLineEdit::textChanged, this, &TfmConEmpreg::MontaQuery);
    connect(edNome, &QLineEdit::textChanged, this, &TfmConEmpreg::MontaQuery);
    // Mode 2 sends the user from an empty PIS/PASEP to the name; mode 3, after the name, goes
    // straight to the result.
    defineChecagem(edPisPasep, [this](bool) { return saiDaBusca(QLatin1Char('2')); });
    defineChecagem(edNome, [this](bool) { return saiDaBusca(QLatin1Char('3')); });
    resize(637, 356);
    escala640();
    posicionaEntrada();
    fmConEmpreg = this;
}

TfmConEmpreg::~TfmConEmpreg()
{
    // A newer list may have taken over the pointer; destroying an older one must not clear it.
    if (fmConEmpreg == this)
        fmConEmpreg = nullptr;
}

void TfmConEmpreg::preparaLista(const EstabelecimentoEmpreg &estab)
{
    Estabelecimento = estab;
    // A row position belongs to the list it was taken from and means nothing for another
    // establishment.
    PosicaoSelecionada = 0;
}

// Rebuilds the list from the current state and selects its first row. With no rows nothing is
// selected here, a case linhaAtual reports as -1.
void TfmConEmpreg::MontaQuery()
{
    modelo->defineFiltro({Estabelecimento.sAnoBase, Estabelecimento.sInscricao, Estabelecimento.sPrefixo,
                          edPisPasep->valor(), edNome->text(), Letra1, Letra2});
    if (modelo->rowCount() > 0)
        DBGridVinculo->selectRow(0);
}

// Mode 1 goes to the PIS/PASEP, and mode 2 to the name while the PIS/PASEP is blank. Otherwise the
// row count decides: several rows focus the grid, exactly one focuses Exibir, none focuses Novo.
// The count is read from the model, so MontaQuery must run first.
void TfmConEmpreg::SetaFoco(QChar Modo)
{
    if (Modo == QLatin1Char('1')) {
        edPisPasep->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Modo == QLatin1Char('2') && AllTrim(edPisPasep->valor()).isEmpty()) {
        edNome->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int linhas = modelo->rowCount();
    QWidget *foco = linhas > 1 ? static_cast<QWidget *>(DBGridVinculo) : linhas == 1 ? BtExibir : BtNovo;
    foco->setFocus(Qt::OtherFocusReason);
}

TFormulario::Saida TfmConEmpreg::saiDaBusca(QChar foco)
{
    if (!edNome->text().trimmed().isEmpty())
        SbTodos->setChecked(true);
    MontaQuery();
    SetaFoco(foco);
    return Saida::Aceita;
}

// Turns the caption into one pattern for each letter: "EF" gives "E%" and "F%", "A" gives "A%" and
// an empty second pattern, and SbTodos leaves both empty.
void TfmConEmpreg::letraClick(QToolButton *botao)
{
    const QString letras = botao == SbTodos ? QString() : botao->text();
    Letra1 = letras.isEmpty() ? QString() : letras.left(1) + QLatin1Char('%');
    Letra2 = letras.size() > 1 ? letras.mid(1, 1) + QLatin1Char('%') : QString();
    botao->setChecked(true);
    // Emptying the edits would rebuild the list twice.
    const QSignalBlocker b1(edPisPasep);
    const QSignalBlocker b2(edNome);
    edPisPasep->clear();
    edNome->clear();
    MontaQuery();
    SetaFoco(botao == SbTodos ? QLatin1Char('2') : QLatin1Char('3'));
}

// Runs again each time the window is shown, including on return from the employee form, and starts
// with a fresh search.
void TfmConEmpreg::showEvent(QShowEvent *evento)
{
    TFormulario::showEvent(evento);
    const EstabelecimentoEmpreg &e = Estabelecimento;
    paAnoBase->setText(e.sAnoBase == QLatin1String("2003") ? QStringLiteral("Declaração Ano-Base 2003 ")
                                                           : QStringLiteral("Encerramento de Atividades - 2004 "));
    if (e.sTipoInscricao == QLatin1String("1")) {
        mdInscricao->defineMascara(QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_"));
        mdInscricao->setValor(e.sInscricao);
    } else {
        mdInscricao->defineMascara(QStringLiteral("99\\-999\\-99\\.999\\-9\\/9;0;_"));
        // A stored inscription has 14 characters, but this mask takes 12 digits, so the first two
        // are dropped: "00123456789012" is shown as 12-345-67.890-1/2.
        mdInscricao->setValor(e.sInscricao.mid(2, 12));
    }
    edPrefixo->setText(e.sPrefixo);
    edRazao->setText(e.sRazaoSocial);

    // setChecked does not emit clicked, so letraClick does not run and the letter patterns are
    // cleared by hand.
    SbTodos->setChecked(true);
    Letra1.clear();
    Letra2.clear();
    {
        const QSignalBlocker b1(edPisPasep);
        const QSignalBlocker b2(edNome);
        edPisPasep->clear();
        edNome->clear();
    }
    MontaQuery();
    // MontaQuery has already selected row 0; this moves back to the row last opened. It is a row
    // number, not a key: with 40 rows left, a saved 40 is out of range and row 0 stays selected.
    if (PosicaoSelecionada > 0 && PosicaoSelecionada < modelo->rowCount()) {
        DBGridVinculo->selectRow(PosicaoSelecionada);
        DBGridVinculo->scrollTo(modelo->index(PosicaoSelecionada, 0), QAbstractItemView::PositionAtCenter);
    }
    SetaFoco(QLatin1Char('1'));
}

// Enter in the grid opens the selected link; returning true marks the key as handled. Other keys,
// and Enter elsewhere, return false.
bool TfmConEmpreg::teclaPrevia(QKeyEvent *evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && focusWidget() == DBGridVinculo) {
        BtExibirClick();
        return true;
    }
    return false;
}

// The selected row, or -1 when the list is empty or nothing is selected.
int TfmConEmpreg::linhaAtual() const
{
    const QModelIndexList linhas = DBGridVinculo->selectionModel()->selectedRows();
    return linhas.isEmpty() ? -1 : linhas.first().row();
}

void TfmConEmpreg::BtExibirClick()
{
    const int linha = linhaAtual();
    // Kept for the next showEvent; without a selection, -1 becomes 0.
    PosicaoSelecionada = qMax(linha, 0);
    const ModeloVinculos::Vinculo v = modelo->vinculo(linha);
    if (linha >= 0 && !AllTrim(v.CoPisPasepEmpregado).isEmpty()) {
        fmDadosEmpreg->preparaAlteracao(Estabelecimento, v.CoPisPasepEmpregado, v.DaAdmissaoEmpregado, v.NoEmpregado);
        abreFormulario();
        return;
    }
    // A link stored without a PIS/PASEP cannot be opened, only deleted.
    Tabela &vinculos = dmEntradaDados->ta8Empreg;
    Tabela &empresa = dmEntradaDados->ta8Empresa;
    // Remembers which tables were already open, so that only those opened here are closed at the
    // end.
    const bool aberta = vinculos.isOpen();
    const bool empresaAberta = empresa.isOpen();
    if (!aberta)
        vinculos.open();
    if (!empresaAberta)
        empresa.open();
    // Looks for the establishment's link with a blank PIS/PASEP by key, not by the selected row,
    // so this point is also reached when no row is selected.
    if (vinculos.findKey({Estabelecimento.sAnoBase, Estabelecimento.sInscricao, Estabelecimento.sPrefixo, QString()})) {
        if (Dialogos::confirma(QStringLiteral("Este empregado deve ser excluído. Deseja excluir ?"))) {
            ExcluiVinculo(*dmEntradaDados,
                          {Estabelecimento.sAnoBase, Estabelecimento.sInscricao, Estabelecimento.sPrefixo});
            MontaQuery();
            SetaFoco(QLatin1Char('1'));
        }
    } else {
        Dialogos::erro(QStringLiteral("Você deve selecionar um empregado."));
        // click, unlike setChecked, emits clicked and so runs letraClick: the search is emptied
        // and the list rebuilt.
        SbTodos->click();
    }
    if (!aberta)
        vinculos.close();
    if (!empresaAberta)
        empresa.close();
}

void TfmConEmpreg::BtNovoClick()
{
    fmDadosEmpreg->preparaInclusao(Estabelecimento);
    abreFormulario();
}

// The form must have been prepared by preparaAlteracao or preparaInclusao before this call.
// SemVinculos travels both ways: handed over here, read back in voltaDoFormulario.
void TfmConEmpreg::abreFormulario()
{
    fmDadosEmpreg->SemVinculos = SemVinculos;
    mostraProximo(*fmDadosEmpreg);
    voltaDoFormulario();
}

void TfmConEmpreg::voltaDoFormulario()
{
    SemVinculos = fmDadosEmpreg->SemVinculos;
    // With no links left there is nothing to search, so the list closes before PisPasepProcurado
    // is looked at.
    if (SemVinculos) {
        setResultadoModal(Cancela);
        return;
    }
    if (!fmDadosEmpreg->PisPasepProcurado.isEmpty()) {
        // After the list has shown itself again, which empties the search.
        edPisPasep->setValor(fmDadosEmpreg->PisPasepProcurado);
        edNome->clear();
        // The PIS/PASEP is filled now, so mode 2 passes over the name and focuses the grid, Exibir
        // or Novo by the number of rows found.
        SetaFoco(QLatin1Char('2'));
    }
}

void TfmConEmpreg::BtCancelarClick()
{
    setResultadoModal(Cancela);
}
