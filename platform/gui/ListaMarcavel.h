#pragma once

#include <QListWidget>

// A list of items with check boxes as the old check-list box behaved: a click on
// an item's text toggles its mark, a click on its box toggles it once (by the box
// itself), keys move without toggling and alternaAtual() (the form's Enter)
// toggles the current item. Every change the user makes is told by
// marcaAlterada, after the list's current item became the item changed.
class TListaMarcavel : public QListWidget {
    Q_OBJECT
public:
    explicit TListaMarcavel(QWidget *pai = nullptr);

    // Replaces the items, all unmarked.
    void carrega(const QStringList &itens);
    void alternaAtual();
    bool marcado(int linha) const;
    void marca(int linha, bool marcado); // no signal: the program's own change
    QList<bool> marcas() const;

signals:
    void marcaAlterada(int linha);

protected:
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void clique(QListWidgetItem *item);

    bool m_cliqueMouse = false;
    bool m_caixaMudou = false;
    bool m_programa = false;
};
