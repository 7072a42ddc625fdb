/*
 * Draws a magnifying glass circling over a sheet of paper. A timer advances the frame number and
 * asks for a repaint, and the glass's place is computed from that number alone. The timer runs
 * only between the show and hide events.
 */
#include "rules/gui/AnimacaoBusca.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int Quadros = 16;

} // namespace

AnimacaoBusca::AnimacaoBusca(QWidget *pai)
    : QWidget(pai)
{
    setFixedSize(80, 50);
    m_relogio.setInterval(120);
    connect(&m_relogio, &QTimer::timeout, this, [this] {
        // One turn takes 16 steps of 120 ms, about 1.9 seconds.
        m_quadro = (m_quadro + 1) % Quadros;
        update();
    });
}

void AnimacaoBusca::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet and its lines.
    const QRectF folha(22, 6, 36, 40);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(folha);
    p.setPen(QPen(QColor(0x80, 0x90, 0xb0), 1.5));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(folha.left() + 5, folha.top() + 8 + i * 6),
                   QPointF(folha.right() - 5, folha.top() + 8 + i * 6));
    // The glass circles over it.
    const double angulo = 2 * M_PI * m_quadro / Quadros;
    // Frame 0 puts the centre at (54, 24) and frame 4 at (40, 32): y grows downwards, so the glass
    // moves clockwise.
    const QPointF centro(40 + 14 * std::cos(angulo), 24 + 8 * std::sin(angulo));
    p.setPen(QPen(QColor(0xd0, 0xa0, 0x10), 3));
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(centro, 8, 8);
    p.drawLine(centro + QPointF(6, 6), centro + QPointF(13, 13));
}

void AnimacaoBusca::showEvent(QShowEvent *evento)
{
    m_relogio.start();
    QWidget::showEvent(evento);
}

void AnimacaoBusca::hideEvent(QHideEvent *evento)
{
    m_relogio.stop();
    QWidget::hideEvent(evento);
}
