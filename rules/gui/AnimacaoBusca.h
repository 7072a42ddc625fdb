#pragma once

#include <QTimer>
#include <QWidget>

// The "searching" animation of a long run: a magnifying glass passing over a
// sheet. It moves only while it is visible.
class AnimacaoBusca : public QWidget {
    Q_OBJECT
public:
    explicit AnimacaoBusca(QWidget *pai = nullptr);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    QTimer m_relogio;
    int m_quadro = 0;
};
