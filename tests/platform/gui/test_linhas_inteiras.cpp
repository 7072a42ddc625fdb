// A list whose lines show whole: the window's size of the fixed-width font while its
// longest line fits, smaller while it does not, never below the readable size; the same
// size with a vertical scroll bar as without it.
#include "platform/gui/LinhasInteiras.h"

#include <QApplication>
#include <QFontDatabase>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(LinhasInteiras, FonteDaJanelaOuMenorAteALinhaMaisLongaCaber)
{
    QWidget janela;
    QFont fonte = janela.font();
    fonte.setPointSizeF(10);
    janela.setFont(fonte);
    auto *lista = new QListWidget(&janela);
    (new QVBoxLayout(&janela))->addWidget(lista);
    LinhasInteiras::emLista(lista);
    janela.resize(600, 200);
    janela.show();
    const auto tamanho = [&] {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        return lista->font().pointSizeF();
    };
    const auto inteira = [&](int linha) {
        return lista->sizeHintForIndex(lista->model()->index(linha, 0)).width() <= lista->viewport()->width();
    };

    lista->addItem(QString(20, QLatin1Char('x')));
    EXPECT_DOUBLE_EQ(tamanho(), 10);
    EXPECT_EQ(lista->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    lista->addItem(QString(100, QLatin1Char('x')));
    EXPECT_LT(tamanho(), 10);
    EXPECT_TRUE(inteira(1));
    // Lines enough for the vertical scroll bar in a low window, not in a high one: at each
    // width about a 640-wide screen's, the same font with the bar as without it (its room
    // was kept), the long line whole.
    for (int i = 0; i < 20; ++i)
        lista->addItem(QString(20, QLatin1Char('x')));
    for (int largura = 560; largura <= 640; largura += 4) {
        SCOPED_TRACE(largura);
        janela.resize(largura, 600);
        const double semBarra = tamanho();
        EXPECT_FALSE(lista->verticalScrollBar()->isVisible());
        janela.resize(largura, 120);
        EXPECT_DOUBLE_EQ(tamanho(), semBarra);
        EXPECT_TRUE(lista->verticalScrollBar()->isVisible());
        EXPECT_TRUE(inteira(1));
        EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0);
    }
    // Too narrow for any readable size: the smallest one.
    janela.resize(150, 200);
    EXPECT_DOUBLE_EQ(tamanho(), 6);
    EXPECT_FALSE(inteira(1));
    // Wide again, or without the long line: the window's size again.
    janela.resize(1400, 200);
    EXPECT_DOUBLE_EQ(tamanho(), 10);
    janela.resize(600, 200);
    delete lista->takeItem(1);
    EXPECT_DOUBLE_EQ(tamanho(), 10);
}

} // namespace
