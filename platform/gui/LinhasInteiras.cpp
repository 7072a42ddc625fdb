/*
 * Fits a view's font to its width by measuring: resizes of the viewport adjust at once, while
 * model changes go through a queued request that joins a burst into one pass. Each pass starts
 * from the window's size and shrinks until the widest line fits.
 */
#include "platform/gui/LinhasInteiras.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QScrollBar>

LinhasInteiras::LinhasInteiras(QAbstractItemView *vista, std::function<int()> largura)
    : QObject(vista)
    , m_vista(vista)
    , m_largura(std::move(largura))
{
    vista->viewport()->installEventFilter(this);
    // A list fills itself an item at a time: the lines are measured once it is done.
    const QAbstractItemModel *modelo = vista->model();
    // The signals come from the model the view has now, so the view needs its model before this
    // constructor runs.
    connect(modelo, &QAbstractItemModel::modelReset, this, &LinhasInteiras::pede);
    connect(modelo, &QAbstractItemModel::rowsInserted, this, &LinhasInteiras::pede);
    connect(modelo, &QAbstractItemModel::rowsRemoved, this, &LinhasInteiras::pede);
    ajusta();
}

void LinhasInteiras::emLista(QListWidget *lista)
{
    new LinhasInteiras(lista, [lista] {
        // In a fixed-width font the item of most characters is the widest.
        int maior = -1;
        for (int i = 0; i < lista->count(); ++i)
            if (maior < 0 || lista->item(i)->text().size() > lista->item(maior)->text().size())
                maior = i;
        // An empty list gives width 0, so the font keeps the window's size.
        return maior < 0 ? 0 : lista->sizeHintForIndex(lista->model()->index(maior, 0)).width();
    });
}

bool LinhasInteiras::eventFilter(QObject *objeto, QEvent *evento)
{
    // Changing the font may resize the viewport; m_ajustando keeps that from starting a nested
    // pass.
    if (evento->type() == QEvent::Resize && !m_ajustando)
        ajusta();
    return QObject::eventFilter(objeto, evento);
}

void LinhasInteiras::pede()
{
    if (m_pedido)
        return;
    m_pedido = true;
    QMetaObject::invokeMethod(
        this, [this] { ajusta(); }, Qt::QueuedConnection);
}

int LinhasInteiras::livre() const
{
    const QScrollBar *barra = m_vista->verticalScrollBar();
    // A shown bar is already outside the viewport, a hidden one is deducted: 300 with a hint of 16
    // leaves 284.
    return m_vista->viewport()->width() - (barra->isVisible() ? 0 : barra->sizeHint().width());
}

void LinhasInteiras::ajusta()
{
    m_pedido = false;
    m_ajustando = true;
    constexpr double MenorLegivel = 6.0;
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const double daJanela = m_vista->window()->font().pointSizeF();
    // pointSizeF is -1 for a font set in pixels, hence the fallback.
    double tamanho = daJanela > 0 ? daJanela : fonte.pointSizeF();
    fonte.setPointSizeF(tamanho);
    m_vista->setFont(fonte);
    // m_largura measures with the view's font, so each size is set before the next test. From 7
    // the steps are 6.5 and 6, then it stops even if the line is still too wide.
    while (m_largura() > livre() && tamanho - 0.5 >= MenorLegivel) {
        tamanho -= 0.5;
        fonte.setPointSizeF(tamanho);
        m_vista->setFont(fonte);
    }
    m_ajustando = false;
}
