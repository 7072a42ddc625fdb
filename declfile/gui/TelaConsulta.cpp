#include "TelaConsulta.h"

#include "ModeloLinhas.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

QGroupBox *TfmTelaConsulta::grupo(const QString &titulo, const QList<LinhaCampos> &linhas)
{
    auto *g = new QGroupBox(titulo, this);
    auto *grade = new QGridLayout(g);
    grade->setVerticalSpacing(2);
    int linha = 0;
    for (const LinhaCampos &campos : linhas) {
        int coluna = 0;
        for (const Campo &c : campos) {
            if (c.rotulo.startsWith(QLatin1Char('['))) {
                // A check box stands on its own.
                auto *marca = new QCheckBox(c.rotulo.mid(1), g);
                marca->setEnabled(false);
                grade->addWidget(marca, linha, coluna, 2, c.peso);
                m_controles.insert(c.nome, marca);
            } else {
                auto *rotulo = new QLabel(c.rotulo, g);
                auto *edit = new QLineEdit(g);
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::StrongFocus);
                rotulo->setBuddy(edit);
                grade->addWidget(rotulo, linha, coluna, 1, c.peso);
                grade->addWidget(edit, linha + 1, coluna, 1, c.peso);
                m_controles.insert(c.nome, edit);
            }
            for (int k = 0; k < c.peso; ++k)
                grade->setColumnStretch(coluna + k, 1);
            coluna += c.peso;
        }
        linha += 2;
    }
    return g;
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
    m_grade->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < modelo->colunas().size(); ++c)
        if (modelo->colunas().at(c).largura > 0)
            m_grade->setColumnWidth(c, modelo->colunas().at(c).largura);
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
    resize(m_projetado);
    escala640();
    posicionaEntrada();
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

void TfmTelaConsulta::showEvent(QShowEvent *evento)
{
    posicionaEntrada();
    TFormulario::showEvent(evento);
}

void TfmTelaConsulta::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        posicionaEntrada();
    TFormulario::changeEvent(evento);
}
