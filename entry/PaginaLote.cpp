#include "PaginaLote.h"

#include "ugFuncoes.h"
#include "ugListasGui.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize TamanhoProjetado{530, 330};
constexpr QPoint Lugar{95, 127};

void alternaMarca(QListWidgetItem *item)
{
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace

QPixmap FiguraLote()
{
    return QPixmap(QStringLiteral(":/imagens/DEF.png"));
}

QString ColunasItem(const QString &item, int de, int ate)
{
    return AllTrim(ate > 0 ? item.mid(de - 1, ate - de + 1) : item.mid(de - 1));
}

TPaginaLote::TPaginaLote(const QString &titulo, QWidget *pai)
    : TPaginaAssistente(titulo, FiguraLote(), TamanhoProjetado, Lugar, pai)
{
}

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
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(20);
    connect(lista, &QComboBox::currentTextChanged, lista, &QComboBox::setToolTip);
    Conteudo->addWidget(lista);
    return lista;
}

QListWidget *TPaginaLote::criaListaVinculos()
{
    m_listaVinculos = new QListWidget(this);
    m_listaVinculos->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_listaVinculos->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The whole line toggles its mark, the box included, once per click.
    connect(m_listaVinculos, &QListWidget::itemClicked, this, &alternaMarca);
    Conteudo->addWidget(m_listaVinculos, 1);
    return m_listaVinculos;
}

void TPaginaLote::carregaVinculos(const ChaveEstabelecimento &chave, const QString &ordem)
{
    CarregaEmpregados(m_listaVinculos, chave.sAnoBase, chave.sInscricao, chave.sPrefixo, ordem);
    // The page marks the items: the box itself takes no click of its own.
    for (int i = 0; i < m_listaVinculos->count(); ++i) {
        QListWidgetItem *item = m_listaVinculos->item(i);
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
}

void TPaginaLote::marcaTodos(bool marca)
{
    for (int i = 0; i < m_listaVinculos->count(); ++i)
        m_listaVinculos->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
}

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
    BtCancelar = criaBotao(avancar == QLatin1String("&Concluir") ? QStringLiteral("C&ancelar")
                                                                  : QStringLiteral("&Cancelar"),
                           true);
    defineBotaoCancela(BtCancelar);
    defineSemChecagem(BtVoltar);
    defineSemChecagem(BtCancelar);
    connect(BtVoltar, &QPushButton::clicked, this, [this] {
        aoSair();
        setResultadoModal(Voltou);
    });
    connect(BtAvancar, &QPushButton::clicked, this, [this] { BtAvancarClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        aoSair();
        setResultadoModal(Cancela);
    });
    conclui();
}

bool TPaginaLote::teclaPrevia(QKeyEvent *evento)
{
    if (m_listaVinculos && focusWidget() == m_listaVinculos
        && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        alternaMarca(m_listaVinculos->currentItem());
        return true;
    }
    return TPaginaAssistente::teclaPrevia(evento);
}
