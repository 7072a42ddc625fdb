/*
 * Shows a code table as a tree in a modal form and delivers the code of the node picked. One class
 * serves all the lists: a row of configuracao gives each its source, its tree shape and the field
 * that receives the code. SelecionaPara and SelecionaMunicipio go through SelecionaCodigo, which
 * runs a kept form if there is one or a temporary one, and write the result to the caller's row. A
 * click or Enter ends in escolheNo, which stores the code and closes the form. Two lists have more
 * than one possible target, chosen by global flags that must be set before the pick.
 */
#include "entry/ufmSelecao.h"

#include "db/Tabelas.h"
#include "platform/Consulta.h"
#include "platform/Estrutura.h"
#include "platform/Tabela.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

// Select the receiving field in CampoDestino. For absences the first flag wins over the third, and
// with both false the second absence is meant.
bool bMesAdiantamento = false;
bool bPrimeiroAfastamento = false;
bool bTerceiroAfastamento = false;
// Written by each municipality picked; a pick that is cancelled leaves the earlier code here.
QString CodigoMunicipioSelecionado;

// Forms kept between picks. While one of these is null, SelecionaCodigo builds a temporary form
// for that list.
TfmSelecao *fmTb8Cnae = nullptr;
TfmSelecao *frmT8Munic = nullptr;
TfmSelecao *fmTb8CBO = nullptr;
TfmSelecao *fmTb8Raca = nullptr;
TfmSelecao *fmTb8Afast = nullptr;

namespace {

// How the level of a node is found: all rows at the top, a two-character group with its codes, CBO
// groups by code length, or a built-in list that needs no query.
enum class Arvore { Plana, DoisNiveis, Cbo, Fixa };

struct Configuracao {
    const char *titulo;
    const char *tabela; // source; empty for a fixed list
    const char *codigo;
    const char *nome;
    Arvore arvore;
    // Counted from 0 at the top. Nodes above this level are groups that can be opened but not
    // chosen.
    int nivel;           // the level at which a node is chosen
    // Taken from the left of the text, which begins with the code: two characters of "01 -
    // Janeiro" give "01". The count must follow the length of the codes in the source.
    int copiados;        // characters of the node text copied
    const char *destino; // table of the receiving field
    const char *campo;
    QSize tamanho;
};

// The enumerator's value is the index, so the rows must stand in the order of Selecao; a new list
// has to be added at the same place in both.
const Configuracao &configuracao(Selecao qual)
{
    static const Configuracao c[] = {
        {"Relação de Grau de Instrução",
         "TB8INSTR",
         "CoInstrucao",
         "NoInstrucao",
         Arvore::Plana,
         0,
         1,
         "BD8VINC",
         "CoInstrucao",
         {620, 260}},
        {"Relação do Tipo de Admissão",
         "TB8TPADM",
         "CoTipoAdmissao",
         "NoTipoAdmissao",
         Arvore::Plana,
         0,
         1,
         "BD8VINC",
         "CoTipoAdmissao",
         {480, 200}},
        {"Relação de Tipo de Salário",
         "TB8TPSAL",
         "CoTipoSalarioContratual",
         "NoTipoSalarioContratual",
         Arvore::Plana,
         0,
         1,
         "BD8VINC",
         "CoTipoSalarioContratual",
         {420, 200}},
        {"Relação de Tipo de Vínculo Empregatício",
         "TB8VINC",
         "CoVinculo",
         "NoVinculo",
         Arvore::Plana,
         0,
         2,
         "BD8VINC",
         "CoVinculo",
         {620, 340}},
        {"Relação dos Tipos de Desligamento",
         "TB8DESL",
         "CoCausaDesligamento",
         "NoCausaDesligamento",
         Arvore::Plana,
         0,
         2,
         "BD8VINC",
         "CoCausaDesligamento",
         {620, 340}},
        {"Relação de Nacionalidade",
         "TB8NACIO",
         "CoNacionalidade",
         "NoNacionalidade",
         Arvore::Plana,
         0,
         2,
         "BD8VINC",
         "CoNacionalidade",
         {420, 340}},
        {"Relação de Raça/Cor",
         "TB8RACA",
         "CoRaca",
         "NoRaca",
         Arvore::Plana,
         0,
         2,
         "BD8VINC",
         "CoTipoRaca",
         {320, 180}},
        {"Relação de Códigos de Natureza Jurídica",
         "TB8NATJU",
         "CoNaturezaJuridica",
         "NoNaturezaJuridica",
         Arvore::Plana,
         0,
         5,
         "BD8EMP",
         "CoNaturezaJuridica",
         {560, 380}},
        {"Relação de Meses do Ano", "", "", "", Arvore::Fixa, 0, 2, "BD8VINC", "", {300, 280}},
        {"Relação de Códigos de Afastamento", "", "", "", Arvore::Fixa, 0, 2, "BD8VINC", "", {620, 200}},
        {"Relação de Atividades Econômicas ( CNAE 1.0 )",
         "TB8CNAE",
         "CoCnae",
         "NoCnae",
         Arvore::DoisNiveis,
         1,
         5,
         "BD8EMP",
         "CoCnae",
         {600, 420}},
        {"Relação dos Códigos de Ocupação ( CBO )",
         "TB8CBO",
         "CoCbo",
         "NoCbo",
         Arvore::Cbo,
         3,
         6,
         "BD8VINC",
         "CoCbo",
         {600, 420}},
        {"Relação de Unidades da Federação",
         "TB8MUNIC",
         "CoMunicipio",
         "NoMunicipio",
         Arvore::DoisNiveis,
         1,
         7,
         "",
         "",
         {460, 420}},
    };
    return c[static_cast<int>(qual)];
}

// Serves the two lists marked Fixa: the months for MesesAno, the reasons for absence otherwise.
// Each text must start with the two-character code that escolheNo cuts off.
QStringList nosFixos(Selecao qual)
{
    if (qual == Selecao::MesesAno) {
        static const char *const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                            "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
        QStringList nos;
        // Padded to two digits: m = 0 gives "01 - Janeiro", m = 11 gives "12 - Dezembro".
        for (int m = 0; m < 12; ++m)
            nos << QStringLiteral("%1 - %2").arg(m + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(meses[m]));
        return nos;
    }
    return {QStringLiteral("10. Acidente do trabalho típico (que ocorre no exercício do trabalho à serviço do "
                           "estabelecimento)."),
            QStringLiteral("20. Acidente do trabalho de trajeto."),
            QStringLiteral("30. Doença relacionada ao trabalho."),
            QStringLiteral("40. Doença não relacionada ao trabalho"),
            QStringLiteral("50. Licença maternidade e licença paternidade."),
            QStringLiteral("60. Serviço militar obrigatório."),
            QStringLiteral("70. Demais casos de afastamento remunerados.")};
}

// Counts the ancestors, so a top-level node is 0; Configuracao::nivel uses the same scale.
int nivelDe(const QTreeWidgetItem *no)
{
    int nivel = 0;
    for (const QTreeWidgetItem *p = no->parent(); p; p = p->parent())
        ++nivel;
    return nivel;
}

// The icons of the trees: a closed folder that opens when selected for a group,
// a document for a leaf.
struct Imagens {
    QIcon grupo;
    QIcon folha;
    Imagens()
    {
        QStyle *estilo = QApplication::style();
        grupo.addPixmap(estilo->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16, 16), QIcon::Normal);
        grupo.addPixmap(estilo->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16), QIcon::Selected);
        folha = estilo->standardIcon(QStyle::SP_FileIcon);
    }
};

} // namespace

// The months and the absences depend on the flags at the moment of the call. The flags must stay
// the same during a pick, as escolheNo asks for the field's width and SelecionaPara asks again for
// the field to write.
QString CampoDestino(Selecao qual)
{
    switch (qual) {
    case Selecao::MesesAno:
        return bMesAdiantamento ? QStringLiteral("Me13AdiantamentoEmpregado")
                                : QStringLiteral("Me13ParcelaFinalEmpregado");
    case Selecao::Tb8Afast:
        if (bPrimeiroAfastamento)
            return QStringLiteral("CoMotivoPrimAfas");
        return bTerceiroAfastamento ? QStringLiteral("CoMotivoTercAfas") : QStringLiteral("CoMotivoSeguAfas");
    default: return QString::fromUtf8(configuracao(qual).campo);
    }
}

// Empty for the municipalities, whose receiving field is named by the caller.
QString TabelaDestino(Selecao qual)
{
    return QString::fromUtf8(configuracao(qual).destino);
}

// The list is loaded here, once: a form that is kept shows the same rows at every pick without a
// new query.
TfmSelecao::TfmSelecao(Selecao qual, QWidget *pai)
    : TFormulario(pai)
    , m_qual(qual)
{
    const Configuracao &c = configuracao(qual);
    setWindowTitle(QString::fromUtf8(c.titulo));
    semIconesDaBorda();
    if (qual == Selecao::Tb8Afast)
        resize(c.tamanho);
    else
        setFixedSize(c.tamanho);

    tvLista = new QTreeWidget(this);
    tvLista->setHeaderHidden(true);
    tvLista->setColumnCount(1);
    tvLista->setUniformRowHeights(true);
    tvLista->setIconSize(QSize(16, 16));
    tvLista->setExpandsOnDoubleClick(true);
    tvLista->setRootIsDecorated(c.arvore != Arvore::Plana && c.arvore != Arvore::Fixa);
    // Long names scroll sideways rather than being cut in the middle.
    tvLista->setTextElideMode(Qt::ElideNone);
    tvLista->header()->setStretchLastSection(false);
    tvLista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tvLista);
    connect(tvLista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *no) { escolheNo(no); });
    // Brings into view the rows of a group opened by the user. Groups opened by enter are left out
    // through m_abrindo, because enter scrolls once itself when all are open.
    connect(tvLista, &QTreeView::expanded, this, [this](const QModelIndex &grupo) {
        if (!m_abrindo)
            mostraAberto(grupo);
    });
    montaLista();
}

// Builds the tree in one pass over the rows. It depends on the order by code, which puts a group
// right before its members: "10", "101", "1011" and "101105" come in that sequence and become
// levels 0, 1, 2 and 3 of the CBO tree.
void TfmSelecao::montaLista()
{
    const Configuracao &c = configuracao(m_qual);
    tvLista->clear();
    if (c.arvore == Arvore::Fixa) {
        QList<QTreeWidgetItem *> nos;
        for (const QString &texto : nosFixos(m_qual))
            nos << new QTreeWidgetItem(QStringList{texto});
        tvLista->addTopLevelItems(nos);
        return;
    }

    // Created with the first list that needs it, since the style and its pixmaps require a running
    // QApplication; later forms share it.
    static const Imagens imagens;
    Consulta q;
    const QString codigo = QString::fromUtf8(c.codigo);
    const QString nome = QString::fromUtf8(c.nome);
    // Names from the fixed list above; key order, as the tables are walked.
    q.setSql(QStringLiteral("select %1, %2 from %3 order by %1")
                 .arg(Esquema::identificador(codigo), Esquema::identificador(nome),
                      Esquema::identificador(QString::fromUtf8(c.tabela))));
    q.open();

    QList<QTreeWidgetItem *> topo;
    // The last node of each level, for the children that follow it.
    QTreeWidgetItem *ultimo[3] = {nullptr, nullptr, nullptr};
    for (; !q.eof(); q.next()) {
        const QString co = q.valor(0).toString();
        auto *no = new QTreeWidgetItem(QStringList{co + QStringLiteral("  - ") + q.valor(1).toString()});
        // The length of the code gives the level: two characters are a top group, and for CBO
        // three and four are the groups below it. Other lengths are leaves.
        int nivel = 0;
        if (c.arvore == Arvore::DoisNiveis)
            nivel = co.size() == 2 ? 0 : 1;
        else if (c.arvore == Arvore::Cbo)
            nivel = co.size() == 2 ? 0 : co.size() == 3 ? 1 : co.size() == 4 ? 2 : 3;
        const bool grupo = nivel < c.nivel;
        if (c.arvore != Arvore::Plana)
            no->setIcon(0, grupo ? imagens.grupo : imagens.folha);
        else
            no->setIcon(0, imagens.folha);
        // A row with no group above it stays at the deepest level that has one.
        QTreeWidgetItem *pai = nullptr;
        // Looks upwards for the nearest group present. If "1011" comes with no "101" before it, it
        // goes under "10".
        for (int n = nivel - 1; n >= 0 && !pai; --n)
            pai = ultimo[n];
        if (pai)
            pai->addChild(no);
        else
            topo << no;
        // The level actually reached, which can be less than the one the code implies: that "1011"
        // stands at 1 and is remembered there, so the rows after it find it as their parent.
        const int nivelReal = pai ? nivelDe(pai) + 1 : 0;
        if (grupo && nivelReal < 3) {
            ultimo[nivelReal] = no;
            // A new group ends the deeper ones. Without this, a "2011" following "20" would be
            // hung under the "101" of the previous group.
            for (int n = nivelReal + 1; n < 3; ++n)
                ultimo[n] = nullptr;
        }
    }
    tvLista->addTopLevelItems(topo);
}

// Clears the last result first, so closing the form without a choice returns an empty optional.
// recomeca runs before the focus is set, because it is the focus that makes the first row current.
std::optional<QString> TfmSelecao::escolhe()
{
    m_escolhido.reset();
    recomeca();
    tvLista->setFocus();
    executaModal();
    return m_escolhido;
}

// A form kept for the whole run starts each pick as a new one does: typing searches from the
// row after the current one, so the row left by the last pick would lead the same keys elsewhere.
// The view's reset closes the groups and lets the focus make the first row current again.
void TfmSelecao::recomeca()
{
    tvLista->reset();
    tvLista->scrollToTop();
    tvLista->horizontalScrollBar()->setValue(0);
}

// Takes the node if it stands at the level of choice, stores its code and ends the modal run;
// otherwise the form stays open. The answer tells enter whether there is still a group to open. A
// null node is allowed and is not accepted.
bool TfmSelecao::escolheNo(QTreeWidgetItem *no)
{
    const Configuracao &c = configuracao(m_qual);
    const bool fixa = c.arvore == Arvore::Fixa;
    const bool aceito = no && nivelDe(no) == c.nivel;
    if (aceito) {
        QString codigo = no->text(0).left(c.copiados);
        const QString tabela = TabelaDestino(m_qual);
        if (!tabela.isEmpty()) {
            // With a known target the code is put in the stored form for the width of that field,
            // so it matches what the table keeps.
            const EstruturaTabela &e = Tabelas::estrutura(tabela);
            codigo = Tabela::formaArmazenada(codigo, e.campos.at(e.posicao(CampoDestino(m_qual))).largura);
        }
        m_escolhido = codigo;
        if (m_qual == Selecao::T8Munic)
            CodigoMunicipioSelecionado = codigo;
    }
    if (aceito || (fixa && no))
        setResultadoModal(aceito ? Ok : Cancela);
    return aceito;
}

// Enter chooses the current node or, where it cannot be chosen, opens it. The two upper CBO levels
// open one level at a time; other groups open with everything below them.
void TfmSelecao::enter()
{
    QTreeWidgetItem *no = tvLista->currentItem();
    if (!no || escolheNo(no))
        return;
    const Configuracao &c = configuracao(m_qual);
    const QModelIndex grupo = tvLista->indexFromItem(no);
    // Set around the opening so that the expanded signals do not each scroll the tree.
    m_abrindo = true;
    if (c.arvore == Arvore::Cbo && nivelDe(no) < 2)
        no->setExpanded(true);
    else if (no->childCount() > 0)
        tvLista->expandRecursively(grupo);
    m_abrindo = false;
    // A node with nothing below it was not opened and needs no scrolling.
    if (no->isExpanded())
        mostraAberto(grupo);
}

// The order of the two scrolls decides the result. With 30 rows in a tree that shows 15, the first
// brings row 30 to the bottom, and the second moves back just far enough for the group to be the
// top line, followed by its first 14 rows.
void TfmSelecao::mostraAberto(const QModelIndex &grupo)
{
    // Its last row in sight, then the group itself: a group of more rows than the tree
    // shows stands at the top with the first of them.
    const int filhos = tvLista->model()->rowCount(grupo);
    if (filhos > 0)
        tvLista->scrollTo(tvLista->model()->index(filhos - 1, 0, grupo));
    tvLista->scrollTo(grupo);
}

// True means that the key was used up here. Enter counts while the tree has the focus, from the
// main keys or the keypad; Esc is taken just without modifiers.
bool TfmSelecao::teclaPrevia(QKeyEvent *evento)
{
    // The form has no Cancel button: Esc closes it as its close box does, choosing nothing.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (!enter || !tvLista->hasFocus())
        return false;
    // The class name is required: the local variable enter hides the method.
    TfmSelecao::enter();
    return true;
}

namespace {

// Null both for a list that never has a kept form and for one whose form does not exist at the
// moment; the caller treats the two alike.
TfmSelecao *mantido(Selecao qual)
{
    switch (qual) {
    case Selecao::Tb8Cnae: return fmTb8Cnae;
    case Selecao::T8Munic: return frmT8Munic;
    case Selecao::Tb8CBO: return fmTb8CBO;
    case Selecao::Tb8Raca: return fmTb8Raca;
    case Selecao::Tb8Afast: return fmTb8Afast;
    default: return nullptr;
    }
}

} // namespace

// The temporary form lives for this one call, with the active window as its parent; the code is
// returned by value and outlives it. An empty optional means that nothing was chosen.
std::optional<QString> SelecionaCodigo(Selecao qual)
{
    if (TfmSelecao *f = mantido(qual))
        return f->escolhe();
    TfmSelecao f(qual, QApplication::activeWindow());
    return f.escolhe();
}

// Writes to the row after a choice and leaves it untouched otherwise; the result tells the two
// apart. Not for the municipalities, which have no field of their own in configuracao.
bool SelecionaPara(Selecao qual, Tabela &registro)
{
    const std::optional<QString> codigo = SelecionaCodigo(qual);
    if (codigo)
        registro.setString(CampoDestino(qual), *codigo);
    return codigo.has_value();
}

// The caller names the field because several may hold a municipality. The choice also updates
// CodigoMunicipioSelecionado.
bool SelecionaMunicipio(Tabela &registro, const QString &campo)
{
    const std::optional<QString> codigo = SelecionaCodigo(Selecao::T8Munic);
    if (codigo)
        registro.setString(campo, *codigo);
    return codigo.has_value();
}
