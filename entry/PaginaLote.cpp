/*
 * Builds the pieces shared by the pages of the bulk assistants and passes each page's result along
 * the chain. The visible pieces, the buttons apart, are added to Conteudo as they are created, so
 * a page's order of calls is its layout, and criaBotoes comes last because it completes the page.
 * The list of links is a view over ModeloVinculosMarcaveis, which holds the marks. A page must
 * call criaListaVinculos before it loads, marks or collects links, since those methods use the
 * model without testing for it.
 */
#include "entry/PaginaLote.h"

#include "common/ugFuncoes.h"
#include "common/ugListas.h"
#include "entry/ModeloVinculosMarcaveis.h"
#include "platform/gui/LinhasInteiras.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr QSize TamanhoProjetado{530, 330};
constexpr QPoint Lugar{95, 127};

// Every link item sized as the widest one can be, without reading its row: the
// list sizes its items by one of them, and the horizontal scroll then reaches
// every name.
class TamanhoVinculo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &) const override
    {
        QStyleOptionViewItem item(opcao);
        // The style measures only the features announced here: without them the text or the check
        // box would be missing from the width.
        item.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator;
        item.text = QString(LarguraItemVinculo, QLatin1Char('0'));
        item.checkState = Qt::Unchecked;
        // The option may come without a widget; the application's style then does the measuring.
        const QStyle *estilo = item.widget ? item.widget->style() : QApplication::style();
        return estilo->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
    }
};

} // namespace

QPixmap FiguraLote()
{
    return QPixmap(QStringLiteral(":/imagens/DEF.png"));
}

QString ColunasItem(const QString &item, int de, int ate)
{
    // An ate of 0 means up to the end of the item. Columns 21 to 22 become mid(20, 2), while 25
    // alone becomes mid(24).
    return AllTrim(ate > 0 ? item.mid(de - 1, ate - de + 1) : item.mid(de - 1));
}

TPaginaLote::TPaginaLote(const QString &titulo, QWidget *pai)
    : TPaginaAssistente(titulo, FiguraLote(), TamanhoProjetado, Lugar, pai)
{
}

// Voltou sets no result, so this page stays in use. Any other answer closes this page too, and its
// own caller sees the same result and closes in turn. A next page that ended without a result
// (Nenhum) counts as Cancela for this page, though the caller of segue still receives Nenhum.
int TPaginaLote::segue(TFormulario &proxima, bool fica)
{
    const int r = fica ? proxima.executaModal() : mostraProximo(proxima);
    if (r != Voltou)
        setResultadoModal(r == Nenhum ? Cancela : r);
    return r;
}

QLabel *TPaginaLote::criaInstrucao(const QString &texto)
{
    auto *rotulo = new QLabel(texto, this);
    rotulo->setWordWrap(true);
    Conteudo->addWidget(rotulo);
    return rotulo;
}

QLabel *TPaginaLote::criaPainelAno(const QString &texto)
{
    auto *painel = new QLabel(texto, this);
    painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    painel->setAlignment(Qt::AlignCenter);
    QFont fonte = painel->font();
    fonte.setBold(true);
    painel->setFont(fonte);
    Conteudo->addWidget(painel);
    return painel;
}

QComboBox *TPaginaLote::criaListaEstabelecimentos()
{
    auto *lista = new QComboBox(this);
    lista->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Keeps the box from growing to its longest item. The text that no longer fits can be read in
    // the tooltip, which follows the current choice.
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(20);
    connect(lista, &QComboBox::currentTextChanged, lista, &QComboBox::setToolTip);
    Conteudo->addWidget(lista);
    return lista;
}

QListView *TPaginaLote::criaListaVinculos()
{
    m_vinculos = new ModeloVinculosMarcaveis(this);
    m_listaVinculos = new QListView(this);
    // The view then takes one item's size for all, instead of asking for every row and so reading
    // every page.
    m_listaVinculos->setUniformItemSizes(true);
    m_listaVinculos->setItemDelegate(new TamanhoVinculo(m_listaVinculos));
    m_listaVinculos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listaVinculos->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listaVinculos->setModel(m_vinculos);
    // Every line takes the width of the widest a link can have.
    new LinhasInteiras(m_listaVinculos, [lista = m_listaVinculos] {
        // An empty list has no first index to measure, and the size hint of an invalid index has a
        // width of -1.
        return lista->model()->rowCount() == 0 ? 0 : lista->sizeHintForIndex(lista->model()->index(0, 0)).width();
    });
    // The whole line toggles its mark, the box included, once per click.
    connect(m_listaVinculos, &QListView::clicked, m_vinculos,
            [this](const QModelIndex &indice) { m_vinculos->alterna(indice.row()); });
    Conteudo->addWidget(m_listaVinculos, 1);
    return m_listaVinculos;
}

// The marks survive when chave is the establishment already loaded, so a page can call this just
// to change the order.
void TPaginaLote::carregaVinculos(const ChaveEstabelecimento &chave, const QString &ordem)
{
    m_vinculos->carrega(chave, ordem);
}

void TPaginaLote::marcaTodos(bool marca)
{
    m_vinculos->marcaTodos(marca);
}

int TPaginaLote::coletaMarcados(QStringList &marcados) const
{
    return ColetaMarcados(*m_vinculos, marcados);
}

// The three pointers are passed by reference: the fields are created here and stored in the
// caller's own variables, with the group as their parent. They take no focus, so the Tab key
// passes over them.
QGroupBox *TPaginaLote::criaGrupoEstabelecimento(const QString &titulo, QLineEdit *&inscricao, QLineEdit *&prefixo,
                                                 QLineEdit *&nome)
{
    auto *grupo = new QGroupBox(titulo, this);
    auto *forma = new QFormLayout(grupo);
    for (QLineEdit **edit : {&inscricao, &prefixo, &nome}) {
        *edit = new QLineEdit(grupo);
        (*edit)->setReadOnly(true);
        (*edit)->setFocusPolicy(Qt::NoFocus);
    }
    prefixo->setMaximumWidth(40);
    forma->addRow(QStringLiteral("Inscrição CNPJ/CEI:"), inscricao);
    forma->addRow(QStringLiteral("Prefixo:"), prefixo);
    forma->addRow(QStringLiteral("Nome:"), nome);
    Conteudo->addWidget(grupo);
    return grupo;
}

void TPaginaLote::criaBotoes(const QString &avancar)
{
    BtVoltar = criaBotao(QStringLiteral("< &Voltar"));
    BtAvancar = criaBotao(avancar);
    BtCancelar = criaBotao(
        avancar == QLatin1String("&Concluir") ? QStringLiteral("C&ancelar") : QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(BtCancelar);
    defineSemChecagem(BtVoltar);
    defineSemChecagem(BtCancelar);
    // aoSair runs before the result is set, so a page can still clean up while it is open.
    // Cancelar keeps the same order.
    connect(BtVoltar, &QPushButton::clicked, this, [this] {
        aoSair();
        setResultadoModal(Voltou);
    });
    // The lambda calls the virtual method at the click, so it reaches the derived page although
    // the connection is made earlier. No result is set here: closing is up to BtAvancarClick.
    connect(BtAvancar, &QPushButton::clicked, this, [this] { BtAvancarClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        aoSair();
        setResultadoModal(Cancela);
    });
    // Anything the page shows must have been created by now.
    conclui();
}

bool TPaginaLote::teclaPrevia(QKeyEvent *evento)
{
    // Pages without a list of links have a null m_listaVinculos and go straight to the base class.
    // On the list, Enter is consumed even when no item is current, so the base class does not get
    // it.
    if (m_listaVinculos && focusWidget() == m_listaVinculos
        && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        if (m_listaVinculos->currentIndex().isValid())
            m_vinculos->alterna(m_listaVinculos->currentIndex().row());
        return true;
    }
    return TPaginaAssistente::teclaPrevia(evento);
}
