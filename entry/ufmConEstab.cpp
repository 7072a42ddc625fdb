/*
 * Lists the establishments, narrows them by inscription, name or letter, and acts on the selected
 * one. executa chooses between two modes that share the grid: opening the establishment form, or
 * deleting. showEvent loads the list by base year through MontaQueryInicial, while searches made
 * by the user go through pMontaQuery; both replace the contents of quConEstab and select the first
 * row. The actions read the row through selecionada, which points into the list, and copy it
 * before going on to another form. Ctrl+Alt shortcuts open the batch assistants from here, after
 * which the list closes.
 */
#include "entry/ufmConEstab.h"

#include "common/ugListas.h"
#include "common/ugMensagens.h"
#include "common/ugPrograma.h"
#include "db/udmEntradaDados.h"
#include "entry/ufmAltVinculo.h"
#include "entry/ufmCopEstab.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmExclMult.h"
#include "entry/ufmNovaDecl.h"
#include "entry/ufmTipoInscricao.h"
#include "platform/Dialogos.h"
#include "platform/Tabela.h"
#include "platform/gui/Mascara.h"
#include "rules/ugCriticaEstabelecimento.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TfmConEstab *fmConEstab = nullptr;

TfmConEstab::TfmConEstab(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Brivon - Informações Referentes aos Estabelecimentos"));
    // CustomizeWindowHint with only the title hint gives a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    auto *esquerda = new QVBoxLayout;
    paBotoes = new QWidget(this);
    auto *b1 = new QVBoxLayout(paBotoes);
    b1->setContentsMargins(0, 0, 0, 0);
    BtExibir = new QPushButton(QStringLiteral("&Exibir"), paBotoes);
    BtCancelar = new QPushButton(QStringLiteral("&Retornar"), paBotoes);
    b1->addWidget(BtExibir);
    b1->addWidget(BtCancelar);
    // The two button panels share one column; executa shows one and hides the other according to
    // the mode.
    paBtExcluir = new QWidget(this);
    auto *b2 = new QVBoxLayout(paBtExcluir);
    b2->setContentsMargins(0, 0, 0, 0);
    btExcluir = new QPushButton(QStringLiteral("&Excluir"), paBtExcluir);
    btCancExcluir = new QPushButton(QStringLiteral("&Retornar"), paBtExcluir);
    b2->addWidget(btExcluir);
    b2->addWidget(btCancExcluir);
    esquerda->addWidget(paBotoes);
    esquerda->addWidget(paBtExcluir);
    esquerda->addStretch(1);
    // The buttons stand at the left of the search; the letters and the grid take the whole width below.
    auto *acima = new QHBoxLayout;
    acima->addLayout(esquerda);
    layout->addLayout(acima);

    // The same outer layout under a second name: what is added to it lands below the search row.
    auto *direita = layout;
    auto *topo = new QHBoxLayout;
    auto *localizar = new QGroupBox(QStringLiteral("Localizar por"), this);
    auto *l = new QGridLayout(localizar);
    mdInscricao = new TEditMascarado(localizar);
    mdInscricao->defineMascara(QStringLiteral("99999999999999;0;_"));
    edRazao = new QLineEdit(localizar);
    auto *lInsc = new QLabel(QStringLiteral("Inscrição CNPJ/CEI"), localizar);
    lInsc->setBuddy(mdInscricao);
    auto *lRazao = new QLabel(QStringLiteral("Nome/Firma/Razão Social"), localizar);
    lRazao->setBuddy(edRazao);
    l->addWidget(lInsc, 0, 0);
    l->addWidget(mdInscricao, 1, 0);
    l->addWidget(lRazao, 0, 1);
    l->addWidget(edRazao, 1, 1);
    l->setColumnStretch(1, 1);
    // Room for 16 digits where the mask takes 14, so the last ones are not cut by the frame.
    mdInscricao->setMinimumWidth(mdInscricao->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 16);
    topo->addWidget(localizar, 1);
    paAnoBase = new QLabel(QStringLiteral("Declaração Ano-Base %1").arg(Programa::AnoBase()), this);
    paAnoBase->setFrameShape(QFrame::Panel);
    paAnoBase->setFrameShadow(QFrame::Sunken);
    topo->addWidget(paAnoBase);
    acima->addLayout(topo, 1);

    auto *paLetras = new QHBoxLayout;
    paLetras->setSpacing(1);
    // Exclusive by default, so checking SbTodos releases a pressed letter.
    grLetras = new QButtonGroup(this);
    SbTodos = new QToolButton(this);
    SbTodos->setText(QStringLiteral("Todos"));
    for (const char *texto :
         {"", "A", "B", "C", "D", "EF", "GH", "IJ", "KL", "M", "N", "O", "PQ", "RS", "TU", "VW", "YZ", "X"}) {
        QToolButton *b = *texto ? new QToolButton(this) : SbTodos;
        if (*texto)
            b->setText(QString::fromLatin1(texto));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        grLetras->addButton(b);
        paLetras->addWidget(b);
        const QString letras = QString::fromLatin1(texto);
        connect(b, &QToolButton::clicked, this, [this, letras] { letra(letras); });
    }
    paLetras->addStretch(1);
    direita->addLayout(paLetras);

    quConEstab = new ListaEstabelecimentos(this);
    DBGridEstab = new QTableView(this);
    DBGridEstab->setModel(quConEstab);
    DBGridEstab->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEstab->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEstab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEstab->verticalHeader()->hide();
    direita->addWidget(DBGridEstab, 1);

    // textEdited fires only for the user's typing. The clear calls in letra and limpaFiltros
    // therefore start no query of their own.
    connect(mdInscricao, &QLineEdit::textEdited, this, &TfmConEstab::pMontaQuery);
    connect(edRazao, &QLineEdit::textEdited, this, [this] {
        // setText puts the cursor at the end; restoring it lets the user type in the middle of a
        // name. The query comes last so that it sees the upper-case text.
        const int cursor = edRazao->cursorPosition();
        edRazao->setText(edRazao->text().toUpper());
        edRazao->setCursorPosition(cursor);
        pMontaQuery();
    });
    defineChecagem(mdInscricao, [this](bool) {
        pMontaQuery();
        // Moves to the name when the inscription was left blank, otherwise to the rows found.
        pSetaFoco(u'2');
        return Saida::Aceita;
    });
    defineChecagem(edRazao, [this](bool) {
        if (!edRazao->text().trimmed().isEmpty())
            SbTodos->setChecked(true);
        pMontaQuery();
        pSetaFoco(u'3');
        return Saida::Aceita;
    });
    for (QWidget *w : {static_cast<QWidget *>(BtCancelar), static_cast<QWidget *>(DBGridEstab),
                       static_cast<QWidget *>(btCancExcluir)})
        defineSemChecagem(w);
    connect(BtExibir, &QPushButton::clicked, this, &TfmConEstab::BtExibirClick);
    connect(btExcluir, &QPushButton::clicked, this, &TfmConEstab::btExcluirClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmConEstab::RetornarClick);
    connect(btCancExcluir, &QPushButton::clicked, this, &TfmConEstab::RetornarClick);
    connect(DBGridEstab, &QTableView::doubleClicked, this, &TfmConEstab::acao);
    resize(636, 380);
    escala640();
    posicionaEntrada();
    dimensionaColunas();
}

void TfmConEstab::dimensionaColunas()
{
    // Each column as wide as its title and its widest value at the screen's font; the
    // name takes the rest (a long one ends in "...").
    QHeaderView *titulos = DBGridEstab->horizontalHeader();
    titulos->setFont(DBGridEstab->font());
    DBGridEstab->verticalHeader()->setDefaultSectionSize(DBGridEstab->fontMetrics().height() + 4);
    // The style's header margin on both sides, plus 8 pixels of slack.
    const int margem = 2 * titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos) + 8;
    // Indexed by column: the model may not have more than these five columns unless a sample is
    // added here. The third is empty because the name column stretches.
    const QString maiores[] = {QStringLiteral("00.000.000/0000-00"), QStringLiteral("00"), QString(),
                               QStringLiteral("00-000-00.000-0/0"), QStringLiteral("000000")};
    for (int c = 0; c < quConEstab->columnCount(); ++c) {
        const QString titulo = quConEstab->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        DBGridEstab->setColumnWidth(c, qMax(titulos->fontMetrics().horizontalAdvance(titulo),
                                            DBGridEstab->fontMetrics().horizontalAdvance(maiores[c]))
                                           + margem);
    }
    // Replaces the width the loop gave column 2.
    titulos->setSectionResizeMode(2, QHeaderView::Stretch);
}

// Shows the list as a modal window in the given mode. The mode has to be set first, since the
// buttons, the cancel button, pSetaFoco and acao depend on it. The rows themselves are loaded by
// showEvent once the window appears.
int TfmConEstab::executa(bool modoExclusao)
{
    ModoExclusao = modoExclusao;
    paBtExcluir->setVisible(ModoExclusao);
    paBotoes->setVisible(!ModoExclusao);
    defineBotaoCancela(ModoExclusao ? btCancExcluir : BtCancelar);
    limpaFiltros();
    pSetaFoco(u'1');
    return executaModal();
}

// Removes what an earlier run left in the search. It does not rebuild the list; the caller does
// that or shows the window.
void TfmConEstab::limpaFiltros()
{
    m_letra1.clear();
    m_letra2.clear();
    mdInscricao->clear();
    edRazao->clear();
}

void TfmConEstab::showEvent(QShowEvent *evento)
{
    TFormulario::showEvent(evento);
    MontaQueryInicial();
}

// Loads the list without any search, by base year only. Returns false, after closing the window
// with Cancela, when there is nothing to show.
bool TfmConEstab::MontaQueryInicial()
{
    SbTodos->setChecked(true);
    ListaEstabelecimentos::Filtro filtro;
    filtro.anoBase = FiltroAnoBase ? QStringLiteral("2003") : QStringLiteral("2004");
    quConEstab->aplica(filtro);
    // When 2004 has no establishments, 2003 is tried before giving up. If 2003 was the first year
    // asked for, a second query would bring the same empty result and is skipped.
    if (quConEstab->lidas() == 0 && filtro.anoBase != QLatin1String("2003")) {
        filtro.anoBase = QStringLiteral("2003");
        quConEstab->aplica(filtro);
    }
    if (quConEstab->lidas() == 0) {
        setResultadoModal(Cancela);
        return false;
    }
    DBGridEstab->selectRow(0);
    return true;
}

// Rebuilds the list from the edits and the letters. The filter's base year is left at its default,
// unlike in MontaQueryInicial.
void TfmConEstab::pMontaQuery()
{
    // From now on MontaQueryInicial starts with 2003 when the window is shown again.
    FiltroAnoBase = true;
    ListaEstabelecimentos::Filtro filtro;
    filtro.inscricao = mdInscricao->valor();
    filtro.razao = edRazao->text();
    filtro.letra1 = m_letra1;
    filtro.letra2 = m_letra2;
    quConEstab->aplica(filtro);
    if (quConEstab->lidas() > 0)
        DBGridEstab->selectRow(0);
}

void TfmConEstab::letra(const QString &letras)
{
    mdInscricao->clear();
    edRazao->clear();
    m_letra1 = letras.left(1);
    m_letra2 = letras.mid(1, 1);
    pMontaQuery();
    pSetaFoco(letras.isEmpty() ? u'2' : u'3');
}

// Mode 1 goes to the inscription, and mode 2 to the name while the inscription is blank. Otherwise
// several rows focus the grid and a single row focuses the mode's action button. With no rows,
// Exibir gets the focus, but in deletion mode the focus stays where it is.
void TfmConEstab::pSetaFoco(QChar modo)
{
    if (modo == u'1' || (modo == u'2' && mdInscricao->valor().trimmed().isEmpty())) {
        (modo == u'1' ? static_cast<QWidget *>(mdInscricao) : edRazao)->setFocus();
        return;
    }
    if (quConEstab->lidas() > 1)
        DBGridEstab->setFocus();
    else if (quConEstab->lidas() == 1)
        (ModoExclusao ? btExcluir : BtExibir)->setFocus();
    else if (!ModoExclusao)
        BtExibir->setFocus();
}

// Without a current row the first one counts as selected, so null comes back for an empty list.
// The pointer refers to the list's own row: copy the row before anything that may reload the list.
const ListaEstabelecimentos::Linha *TfmConEstab::selecionada() const
{
    const QModelIndex atual = DBGridEstab->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    return linha < quConEstab->lidas() ? &quConEstab->linha(linha) : nullptr;
}

// Deletion asks only that a row exists; it does not run the checks of ValidaEstabelecimento.
bool TfmConEstab::ExisteSelecionado()
{
    if (selecionada())
        return true;
    MostraMensagem(QStringLiteral("1301"));
    return false;
}

// Checks the selected row before it is opened: first the inscription, then its type, then the
// prefix. The first failure shows its message and returns false. The type step can also correct
// the stored record.
bool TfmConEstab::ValidaEstabelecimento()
{
    const ListaEstabelecimentos::Linha *l = selecionada();
    if (!l || l->inscricao.isEmpty()) {
        MostraMensagem(QStringLiteral("1301"));
        SbTodos->setChecked(true);
        // Empties the search and rebuilds the full list, so that the user can choose again.
        letra(QString());
        return false;
    }
    const QString codigo = CriticaInscricao(l->inscricao);
    if (codigo != QLatin1String("0050") && codigo != QLatin1String("0051") && codigo != QLatin1String("0052")) {
        MostraMensagem(QStringLiteral("1002"));
        return false;
    }
    // The stored type disagrees with the inscription. The code found above settles it where it
    // can: with "0051" a stored "3" is replaced by "1", and with "0052" the type becomes "3".
    if (CriticaInscricaoTipo(l->inscricao, l->tipo) != QLatin1String("0000")) {
        QString tipo;
        if (codigo == QLatin1String("0051"))
            tipo = QStringLiteral("1");
        else if (codigo == QLatin1String("0052"))
            tipo = QStringLiteral("3");
        else {
            // "0050" does not decide between the two types, so the user is asked. An answer other
            // than CNPJ or CEI leaves the type empty, and the establishment is refused below.
            const QString resposta = TfmTipoInscricao(this).pergunta();
            tipo = resposta == QLatin1String("CNPJ")  ? QStringLiteral("1")
                   : resposta == QLatin1String("CEI") ? QStringLiteral("3")
                                                      : QString();
        }
        if (tipo.isEmpty()) {
            MostraMensagem(QStringLiteral("1002"));
            return false;
        }
        Tabela empresa(QStringLiteral("BD8EMP"));
        empresa.open();
        // Only the type field is changed, in the record with the row's full key. If no record has
        // that key, nothing is written and the checks continue.
        if (empresa.findKey({l->anBase, l->inscricao, l->prefixo})) {
            empresa.edit();
            empresa.setString(QStringLiteral("InInscrEstabelecimento"), tipo);
            empresa.post();
        }
    }
    // Comes after the type was written, so a refusal here does not undo that correction.
    if (CriticaPrefixo(l->prefixo) != QLatin1String("0000")) {
        MostraMensagem(QStringLiteral("1052"));
        return false;
    }
    return true;
}

void TfmConEstab::BtExibirClick()
{
    if (!ValidaEstabelecimento())
        return;
    // The validation returned true, so a row exists and the pointer is not null. The copy keeps
    // the key usable while the form is open, whatever happens to the list.
    const ListaEstabelecimentos::Linha l = *selecionada();
    UsoFormularioEstab estab(this);
    estab->exibe(*this, false, l.anBase, l.inscricao, l.prefixo);
}

void TfmConEstab::btExcluirClick()
{
    if (!ExisteSelecionado())
        return;
    const ListaEstabelecimentos::Linha l = *selecionada();
    AvisaOpcaoAberta(l.anBase, l.inscricao, l.prefixo);
    AbreExclusaoEstabelecimento(*this, l.anBase, l.inscricao, l.prefixo);
}

// Double click and Enter in the grid do what the visible action button of the current mode does.
void TfmConEstab::acao()
{
    if (ModoExclusao)
        btExcluirClick();
    else
        BtExibirClick();
}

void TfmConEstab::RetornarClick()
{
    setResultadoModal(Cancela);
}

// Maps Ctrl+Alt with 3, 4 or 5, or with F3, F4 or F5, to a batch assistant. The keypad flag is
// masked out, so Ctrl+Alt with the keypad's 3 counts too, while an added Shift gives Nenhum.
AssistenteLote AssistentePelaTecla(const QKeyEvent &evento)
{
    if ((evento.modifiers() & ~Qt::KeypadModifier) != (Qt::ControlModifier | Qt::AltModifier))
        return AssistenteLote::Nenhum;
    // X's console-switch keysyms XF86Switch_VT_3 to XF86Switch_VT_5, which Qt names no key.
    constexpr quint32 ConsoleVT1 = 0x1008FE01;
    // Looked at before key(), which cannot tell these keysyms apart. Ctrl+Alt+F3 may arrive as
    // 0x1008FE03, which is ConsoleVT1 + 2.
    switch (evento.nativeVirtualKey()) {
    case ConsoleVT1 + 2: return AssistenteLote::Transferencia;
    case ConsoleVT1 + 3: return AssistenteLote::ExclusaoMultipla;
    case ConsoleVT1 + 4: return AssistenteLote::TipoVinculo;
    default: break;
    }
    switch (evento.key()) {
    case Qt::Key_F3:
    case Qt::Key_3: return AssistenteLote::Transferencia;
    case Qt::Key_F4:
    case Qt::Key_4: return AssistenteLote::ExclusaoMultipla;
    case Qt::Key_F5:
    case Qt::Key_5: return AssistenteLote::TipoVinculo;
    default: return AssistenteLote::Nenhum;
    }
}

// Handles Enter in the grid and the assistant shortcuts. Returning true marks the key as handled;
// false leaves it to its usual meaning, so typing in the edits is not disturbed.
bool TfmConEstab::teclaPrevia(QKeyEvent *evento)
{
    const int tecla = evento->key();
    if (DBGridEstab->hasFocus() && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        acao();
        return true;
    }
    // Owns the assistant until this method returns, so it outlives mostraProximo and its pages are
    // destroyed with it.
    std::unique_ptr<TFormulario> assistente;
    switch (AssistentePelaTecla(*evento)) {
    case AssistenteLote::Transferencia: assistente = std::make_unique<TfmCopEstab00>(); break;
    case AssistenteLote::ExclusaoMultipla: assistente = std::make_unique<TfmExclMult00>(); break;
    case AssistenteLote::TipoVinculo: assistente = std::make_unique<TfmAltVinculo00>(); break;
    case AssistenteLote::Nenhum: return false;
    }
    mostraProximo(*assistente);
    // The list closes whatever the outcome of the assistant was.
    setResultadoModal(Cancela);
    return true;
}
