/*
 * Provides a tab widget whose bar breaks captions over two lines when measuring and painting them.
 * Both steps call LegendaEmDuasLinhas with the bar's font, so the room reserved matches the text
 * drawn, while tabText keeps the unbroken caption.
 */
#include "platform/gui/Paginas.h"

#include "platform/gui/Escala.h"

#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

int largura(const QFontMetrics &medida, const QString &texto)
{
    return medida.size(Qt::TextShowMnemonic, texto).width();
}

// Tabs sized for their captions on two lines and painting them so.
class BarraAbas : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int indice) const override
    {
        const QString legenda = tabText(indice);
        const QSize emUma = fontMetrics().size(Qt::TextShowMnemonic, legenda);
        const QSize emDuas = fontMetrics().size(Qt::TextShowMnemonic, LegendaEmDuasLinhas(legenda, fontMetrics()));
        // The base hint counts the caption on one line, so just the difference is added: 100 x 15
        // broken into 60 x 30 makes the tab 40 narrower and 15 taller.
        return QTabBar::tabSizeHint(indice) + (emDuas - emUma);
    }

    void initStyleOption(QStyleOptionTab *opcao, int indice) const override
    {
        QTabBar::initStyleOption(opcao, indice);
        opcao->text = LegendaEmDuasLinhas(tabText(indice), fontMetrics());
    }
};

} // namespace

TPaginas::TPaginas(QWidget *pai)
    : QTabWidget(pai)
{
    // Qt requires the bar to be replaced before any page is added.
    setTabBar(new BarraAbas(this));
    // At the designed size, the captions of a 640 x 480 design fit its width.
    Escala::aplicaFonteProjetada(tabBar(), Escala::telaDe(this));
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

QString LegendaEmDuasLinhas(const QString &legenda, const QFontMetrics &medida)
{
    QString melhor = legenda;
    int menor = largura(medida, legenda);
    // Stops at -1, when no blank is left; a leading blank, at 0, also ends the search.
    for (qsizetype i = legenda.indexOf(QLatin1Char(' ')); i > 0; i = legenda.indexOf(QLatin1Char(' '), i + 1)) {
        const QString primeira = legenda.left(i);
        const QString segunda = legenda.mid(i + 1);
        const int maior = qMax(largura(medida, primeira), largura(medida, segunda));
        // The unbroken width is the first to beat, and ties keep the earlier break. Counting
        // letters as width, "Dados do cliente" gives 10 at the first blank and 8 at the second,
        // which wins.
        if (maior < menor) {
            menor = maior;
            melhor = primeira + QLatin1Char('\n') + segunda;
        }
    }
    return melhor;
}
