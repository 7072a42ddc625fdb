/*
 * Derives window sizes, fonts and fixed control sizes from the ratio of the real screen to 640 x
 * 480. The calculations at the top keep no state; aplica combines them on a live window, with
 * telaDe supplying the screen size.
 */
#include "platform/gui/Escala.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Escala {

int topoEntrada(int larguraTela, int topoProjetado)
{
    switch (larguraTela) {
    case 640: return 76;
    case 800: return 88;
    case 1024: return 102;
    default: return topoProjetado;
    }
}

QSize tamanhoEscalado(QSize projetado, QSize tela)
{
    if (tela.width() == 640)
        return projetado;
    // Multiplies before dividing, and drops fractions: 501 x 300 on 800 x 600 gives 626 x 375.
    return {projetado.width() * tela.width() / 640, projetado.height() * tela.height() / 480};
}

double fatorConteudo(QSize tela)
{
    return tela.width() / 640.0;
}

void aplicaFonte(QWidget *janela, QSize tela)
{
    if (tela.width() == 640 || tela.width() <= 0)
        return;
    QFont fonte = janela->font();
    fonte.setPointSizeF(FonteProjetada * fatorConteudo(tela));
    janela->setFont(fonte);
}

void aplicaFonteProjetada(QWidget *controle, QSize tela)
{
    QFont fonte = controle->font();
    // An unknown screen width counts as 640, giving 8 points; 1024 gives 12.8.
    fonte.setPointSizeF(FonteProjetada * fatorConteudo(tela.width() > 0 ? tela : QSize(640, 480)));
    controle->setFont(fonte);
}

void aplica(QWidget *janela, QSize tela)
{
    // Meant for one run per window: the font is set to an absolute size, but the window and fixed
    // sizes grow from their current values and would grow again.
    if (tela.width() == 640 || tela.width() <= 0)
        return;
    aplicaFonte(janela, tela);
    // Fixed sizes (toolbar buttons, pictures) grow with the contents; the rest follows the layouts.
    for (QWidget *filho : janela->findChildren<QWidget *>()) {
        // Equal, non-empty minimum and maximum sizes mark a fixed size. Both sides use the width's
        // ratio, so a square stays square: 24 x 24 at 1024 becomes 38 x 38.
        if (filho->minimumSize() == filho->maximumSize() && filho->minimumSize().isValid()
            && !filho->minimumSize().isEmpty())
            filho->setFixedSize(filho->minimumWidth() * tela.width() / 640,
                                filho->minimumHeight() * tela.width() / 640);
    }
    janela->resize(tamanhoEscalado(janela->size(), tela));
}

QSize telaDe(const QWidget *janela)
{
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the design size is answered, which leaves windows unscaled.
    return tela ? tela->geometry().size() : QSize(640, 480);
}

} // namespace Escala
