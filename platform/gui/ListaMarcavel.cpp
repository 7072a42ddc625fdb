/*
 * Tells mark changes made by the user from the program's own. A mouse press arms m_cliqueMouse, a
 * box toggled during that click is only noted in m_caixaMudou, and the click handler then finishes
 * the job and emits the single signal.
 */
#include "platform/gui/ListaMarcavel.h"

TListaMarcavel::TListaMarcavel(QWidget *pai)
    : QListWidget(pai)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_programa)
            return;
        if (m_cliqueMouse) {
            m_caixaMudou = true;
            return;
        }
        // The space bar toggles the box by itself.
        setCurrentItem(item);
        emit marcaAlterada(row(item));
    });
    connect(this, &QListWidget::itemClicked, this, &TListaMarcavel::clique);
}

void TListaMarcavel::carrega(const QStringList &itens)
{
    // Setting a check state on an item already in the list emits itemChanged, which m_programa
    // silences.
    m_programa = true;
    clear();
    for (const QString &texto : itens) {
        auto *item = new QListWidgetItem(texto, this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_programa = false;
}

void TListaMarcavel::mousePressEvent(QMouseEvent *evento)
{
    // Set before the base class sees the press, so that a box change during this click is noted,
    // not announced.
    m_cliqueMouse = true;
    m_caixaMudou = false;
    QListWidget::mousePressEvent(evento);
}

void TListaMarcavel::clique(QListWidgetItem *item)
{
    const bool caixa = m_caixaMudou;
    m_cliqueMouse = false;
    m_caixaMudou = false;
    setCurrentItem(item);
    // A click on the box has already toggled it, and a second toggle would undo it; a click on the
    // text toggles here.
    if (!caixa)
        marca(row(item), !marcado(row(item)));
    emit marcaAlterada(row(item));
}

void TListaMarcavel::alternaAtual()
{
    // currentRow is -1 when there is no current item.
    const int linha = currentRow();
    if (linha < 0)
        return;
    marca(linha, !marcado(linha));
    emit marcaAlterada(linha);
}

bool TListaMarcavel::marcado(int linha) const
{
    const QListWidgetItem *i = item(linha);
    // A row outside the list has no item and counts as unmarked.
    return i && i->checkState() == Qt::Checked;
}

void TListaMarcavel::marca(int linha, bool marcado)
{
    if (QListWidgetItem *i = item(linha)) {
        m_programa = true;
        i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        m_programa = false;
    }
}

QList<bool> TListaMarcavel::marcas() const
{
    QList<bool> m;
    for (int i = 0; i < count(); ++i)
        m << marcado(i);
    return m;
}
