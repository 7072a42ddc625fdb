// A list whose lines show whole: the window's size of the fixed-width font while its
// longest line fits, smaller while it does not, never below the readable size.
#include "platform/gui/LinhasInteiras.h"

#include <QApplication>
#include <QFontDatabase>
#include <QListWidget>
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
