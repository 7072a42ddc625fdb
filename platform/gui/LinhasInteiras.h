#pragma once

#include <QObject>

#include <functional>

class QAbstractItemView;
class QListWidget;

// The lines of a list or a grid shown whole, never scrolled sideways: in the fixed-width
// font at the window's size, or smaller where the view is too narrow for its widest line
// (not below a readable size). It follows the view's width and its lines, and keeps the
// room of a vertical scroll bar, so that the bar coming and going never changes the font.
class LinhasInteiras : public QObject {
    Q_OBJECT
public:
    // `largura` answers the width the widest line takes in the view's font now; a grid
    // sizes its columns there.
    LinhasInteiras(QAbstractItemView *vista, std::function<int()> largura);

    // A list of fixed-width columns, whose item of most characters is the widest.
    static void emLista(QListWidget *lista);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void pede();
    void ajusta();
    int livre() const;

    QAbstractItemView *m_vista;
    std::function<int()> m_largura;
    bool m_pedido = false;
    bool m_ajustando = false;
};
