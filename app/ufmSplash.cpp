#include "app/ufmSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TfmSplash::TfmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(386, 251);
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}

void TfmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 128, 128));
    const QRect quadro = rect().adjusted(24, 24, -24, -24);
    p.setPen(QPen(QColor(224, 240, 240), 2));
    p.drawRect(quadro);
    p.setPen(Qt::white);
    QFont titulo = font();
    titulo.setPointSize(26);
    titulo.setBold(true);
    p.setFont(titulo);
    p.drawText(quadro.adjusted(0, 30, 0, -100), Qt::AlignCenter, QStringLiteral("BRIVON 2003"));
    QFont texto = font();
    texto.setPointSize(11);
    p.setFont(texto);
    p.drawText(quadro.adjusted(0, 100, 0, -40), Qt::AlignCenter, QStringLiteral("Gerador de Declaração ORVI"));
    p.drawText(quadro.adjusted(0, 140, 0, -10), Qt::AlignCenter, QStringLiteral("Ano-base 2003"));
}
