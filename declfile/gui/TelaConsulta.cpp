#include "declfile/gui/TelaConsulta.h"

#include "declfile/gui/ModeloLinhas.h"
#include "platform/gui/LinhasInteiras.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

TfmTelaConsulta::TfmTelaConsulta(const QString &titulo, QSize projetado, QWidget *pai)
    : TFormulario(pai)
    , m_projetado(projetado)
{
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    Conteudo = new QVBoxLayout;
    layout->addLayout(Conteudo, 1);
    m_botoes = new QHBoxLayout;
    m_botoes->addStretch();
    layout->addLayout(m_botoes);
}

namespace {

// A read-only edit wide enough for its value's characters at the screen's font.
class EditConsulta : public QLineEdit {
public:
    EditConsulta(int caracteres, QWidget *pai)
        : QLineEdit(pai)
        , m_caracteres(caracteres)
    {
        setReadOnly(true);
        setFocusPolicy(Qt::StrongFocus);
    }

    QSize minimumSizeHint() const override
    {
        QSize tamanho = QLineEdit::minimumSizeHint();
        if (m_caracteres > 0) {
            // Digits are the widest characters of the formatted values; the frame and
            // the text margins come on top.
            const int texto = fontMetrics().horizontalAdvance(QString(m_caracteres, QLatin1Char('0')));
            tamanho.setWidth(qMax(tamanho.width(), texto + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 6));
        }
        return tamanho;
    }

private:
    int m_caracteres;
};

} // namespace

QGroupBox *TfmTelaConsulta::grupo(const QString &titulo, const QList<LinhaCampos> &linhas)
{
    auto *g = new QGroupBox(titulo, this);
    auto *coluna = new QVBoxLayout(g);
    coluna->setSpacing(2);
    for (const LinhaCampos &campos : linhas) {
        auto *linha = new QHBoxLayout;
        linha->setSpacing(8);
        for (const Campo &c : campos) {
            if (c.nome.isEmpty()) {
                linha->addStretch(c.peso);
            } else if (c.rotulo.startsWith(QLatin1Char('['))) {
                // A check box stands on its own, level with the edits beside it.
                auto *marca = new QCheckBox(c.rotulo.mid(1), g);
                marca->setEnabled(false);
                linha->addWidget(marca, c.peso, Qt::AlignBottom);
                m_controles.insert(c.nome, marca);
            } else {
                auto *rotulo = new QLabel(c.rotulo, g);
                auto *edit = new EditConsulta(c.caracteres, g);
                rotulo->setBuddy(edit);
                QBoxLayout *par = c.rotuloAoLado ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
                par->setSpacing(c.rotuloAoLado ? 6 : 1);
                par->addWidget(rotulo);
                par->addWidget(edit);
                linha->addLayout(par, c.peso);
                m_controles.insert(c.nome, edit);
            }
        }
        coluna->addLayout(linha);
    }
    return g;
}

QVBoxLayout *TfmTelaConsulta::colunaRolante()
{
    m_rolagem = new QScrollArea(this);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setFrameStyle(QFrame::NoFrame);
    m_conteudoRolante = new QWidget(m_rolagem);
    auto *coluna = new QVBoxLayout(m_conteudoRolante);
    coluna->setContentsMargins(0, 0, 0, 0);
    Conteudo->addWidget(m_rolagem, 1);
    return coluna;
}

QLabel *TfmTelaConsulta::painel(const QString &nome)
{
    auto *p = new QLabel(this);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAlignment(Qt::AlignCenter);
    QFont negrito = p->font();
    negrito.setBold(true);
    p->setFont(negrito);
    m_controles.insert(nome, p);
    return p;
}

QPushButton *TfmTelaConsulta::botao(const QString &texto)
{
    auto *b = new QPushButton(texto, this);
    b->setMinimumWidth(85);
    m_botoes->addWidget(b);
    return b;
}

QTableView *TfmTelaConsulta::grade(ModeloLinhas *modelo, QWidget *pai)
{
    m_grade = new QTableView(pai);
    m_grade->setModel(modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->setVisible(false);
    m_grade->horizontalHeader()->setHighlightSections(false);
    new LinhasInteiras(m_grade, [this] { return dimensionaGrade(); });
    connect(m_grade, &QTableView::doubleClicked, this, [this] { abreSelecionado(); });
    return m_grade;
}

bool TfmTelaConsulta::teclaPrevia(QKeyEvent *evento)
{
    if (m_grade && focusWidget() == m_grade && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        if (evento->type() == QEvent::KeyPress)
            abreSelecionado();
        return true;
    }
    return TFormulario::teclaPrevia(evento);
}

void TfmTelaConsulta::conclui()
{
    // The scroll area measures its contents when it receives them, so they go in whole.
    if (m_rolagem)
        m_rolagem->setWidget(m_conteudoRolante);
    resize(m_projetado);
    escala640();
    posicionaEntrada();
}

int TfmTelaConsulta::dimensionaGrade()
{
    // Each column as wide as its title and its widest value in the grid's font now; the
    // column of the longest values takes the room left.
    const auto *modelo = static_cast<const ModeloLinhas *>(m_grade->model());
    QHeaderView *titulos = m_grade->horizontalHeader();
    titulos->setFont(m_grade->font());
    const QFontMetrics letras = m_grade->fontMetrics();
    const int margens = 2 * titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos) + 4;
    int larga = 0;
    int total = 0;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const int largura = qMax(letras.horizontalAdvance(modelo->colunas().at(c).titulo),
                                 letras.horizontalAdvance(QString(modelo->caracteres(c), QLatin1Char('0'))))
                            + margens;
        m_grade->setColumnWidth(c, largura);
        total += largura;
        if (modelo->caracteres(c) > modelo->caracteres(larga))
            larga = c;
    }
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulos->setSectionResizeMode(c, c == larga ? QHeaderView::Stretch : QHeaderView::Interactive);
    m_grade->verticalHeader()->setDefaultSectionSize(letras.height() + 6);
    return total;
}

QString TfmTelaConsulta::texto(const QString &nome) const
{
    QWidget *w = controle(nome);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->isChecked() ? QStringLiteral("1") : QString();
    return {};
}

void TfmTelaConsulta::preenche(const ValoresConsulta::Linha &valores)
{
    for (auto it = m_controles.cbegin(); it != m_controles.cend(); ++it) {
        const QString valor = valores.value(it.key());
        if (auto *e = qobject_cast<QLineEdit *>(it.value())) {
            e->setText(valor);
            e->setCursorPosition(0);
            // A long description may be cut by the screen's width.
            e->setToolTip(valor.trimmed());
        } else if (auto *l = qobject_cast<QLabel *>(it.value())) {
            l->setText(valor);
        } else if (auto *c = qobject_cast<QCheckBox *>(it.value())) {
            c->setChecked(valor == QLatin1String("1"));
        }
    }
}

void TfmTelaConsulta::segue(TFormulario &proxima)
{
    if (mostraProximo(proxima) == Fechar)
        setResultadoModal(Fechar);
}
