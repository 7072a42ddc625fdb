// Masks in the old notation converted for Qt, and the placement and scale of forms.
#include "platform/gui/Escala.h"
#include "platform/gui/Lugar.h"
#include "platform/gui/Mascara.h"
#include "tests/support/UsuarioTela.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Drives masks, form scaling and window placement mostly from tables of input and expected result,
// with the failing row named in the message. A mask string is first turned into a
// MascaraConvertida, and TextoArmazenado and TextoExibido then use that value to go between stored
// and shown text. TEditMascarado is tried with simulated keys, alone for its values and inside an
// active window for its focus. The scale and placement tests pass the screen in as an argument, so
// their expected numbers do not depend on the display they run on.
struct CasoMascara {
    const char *antiga;
    const char *qt;
    // Comes from the middle field of the old mask: 0 gives false, 1 gives true, and a mask without
    // that field gives true.
    bool armazenaLiterais;
};

TEST(Mascara, ConvertsTheOldNotation)
{
    // The old notation has up to three fields split by semicolons, but the converted mask keeps
    // just the pattern and the blank character. A missing blank becomes an underscore, so "X-99;0"
    // ends in ";_", while an empty mask stays empty with nothing appended. The digits trade places
    // because in Qt 9 is the required digit and 0 the optional one.
    const CasoMascara casos[] = {
        {"99/99/9999;0;_", "00/00/0000;_", false}, // '9' optional digit -> Qt '0'
        {"00000;1;_", "99999;_", true},            // '0' required digit -> Qt '9'
        {"a999-99;0;_", "n000-00;_", false},       // optional alphanumeric -> Qt 'n'
        {"999.99999.99.9;0;_", "000.00000.00.0;_", false},
        {"LlAaCc#", "AaNnXx#;_", true},
        {">LL<ll", ">AA<aa;_", true},
        {"<>!99", "!00;_", true},                // "<>" no case; '!' dropped
        {"\\9\\0-99;0; ", "\\9\\0-00; ", false}, // escaped literals stay literal
        {"X-99;0", "\\X-00;_", false},           // a Qt mask letter as literal is escaped
        {"", "", true},
    };
    for (const CasoMascara &c : casos) {
        const MascaraConvertida m = ConverteMascara(QString::fromUtf8(c.antiga));
        EXPECT_EQ(m.qt, QString::fromUtf8(c.qt)) << c.antiga;
        EXPECT_EQ(m.armazenaLiterais, c.armazenaLiterais) << c.antiga;
    }
}

TEST(Mascara, StoredValueAndShownTextRoundTrip)
{
    // With 0 in the middle field the literals and the trailing blanks are left out of the stored
    // text: "12/03/____" is stored as "1203". With 1 the separators are stored too, so "01.11-2"
    // stays as it is. An escaped X counts as a literal, hence "1X2" gives "12".
    const struct {
        const char *mascara;
        const char *exibido;
        const char *armazenado;
    } casos[] = {
        {"99/99/9999;0;_", "12/03/2003", "12032003"},
        {"99/99/9999;0;_", "12/03/____", "1203"},
        {"99/99/9999;0;_", "__/__/____", ""},
        {"99-99999;0;_", "35-03008", "3503008"},
        {"99.99-9;1;_", "01.11-2", "01.11-2"},
        {"a999-99;0;_", "A123-45", "A12345"},
        {"9\\X9;0;_", "1X2", "12"},
    };
    for (const auto &c : casos) {
        const MascaraConvertida m = ConverteMascara(QString::fromUtf8(c.mascara));
        EXPECT_EQ(TextoArmazenado(m, QString::fromUtf8(c.exibido)), QString::fromUtf8(c.armazenado)) << c.mascara;
        // The way back starts from the stored text, because that is the form that must survive
        // being shown and read again.
        EXPECT_EQ(TextoArmazenado(m, TextoExibido(m, QString::fromUtf8(c.armazenado))), QString::fromUtf8(c.armazenado))
            << c.mascara;
    }
    EXPECT_EQ(TextoExibido(ConverteMascara(QStringLiteral("99/99/9999;0;_")), QStringLiteral("1203")),
              QStringLiteral("12/03/____"));
}

TEST(Mascara, EditTypedAndSetThroughTheStoredForm)
{
    TEditMascarado ed;
    ed.defineMascara(QStringLiteral("99/99/9999;0;_"));
    ed.setFocus();
    // Puts the cursor on the first position, so that the eight digits fill the mask from its start
    // and step over the slashes.
    ed.home(false);
    QTest::keyClicks(&ed, QStringLiteral("12032003"));
    EXPECT_EQ(ed.displayText(), QStringLiteral("12/03/2003"));
    EXPECT_EQ(ed.valor(), QStringLiteral("12032003"));
    ed.setValor(QStringLiteral("0101"));
    EXPECT_EQ(ed.displayText(), QStringLiteral("01/01/    ")) << "a field without the focus shows no blanks";
    EXPECT_EQ(ed.valor(), QStringLiteral("0101"));
    // Eight positions with the month left blank. Dropping the inner blanks would shift the year
    // into the month's place; the earlier cases lose blanks at the end only.
    ed.setValor(QStringLiteral("01  2003"));
    EXPECT_EQ(ed.valor(), QStringLiteral("01  2003")) << "a blank inside the value keeps its place";

    TEditMascarado nome;
    nome.defineMaiusculas(true);
    QTest::keyClicks(&nome, QStringLiteral("jose da silva"));
    EXPECT_EQ(nome.valor(), QStringLiteral("JOSE DA SILVA"));
    // Changing the case while typing must not move the cursor, or the next letter would land in
    // the wrong place.
    EXPECT_EQ(nome.cursorPosition(), nome.text().size());
    // A value set by the program is raised to capitals like a typed one, accented letters
    // included.
    nome.setValor(QStringLiteral("joão"));
    EXPECT_EQ(nome.valor(), QStringLiteral("JOÃO"));
}

// Digits typed into a masked edit land from its first empty position, however the
// edit got the focus; the keys reach it as the user's do, where the cursor is.
class MascaraFoco : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *l = new QVBoxLayout(&janela);
        // Created before the masked edit, so it comes first in Qt's default tab order and one Tab
        // leads from it into the mask.
        anterior = new QLineEdit(&janela);
        ed = new TEditMascarado(&janela);
        ed->defineMascara(QStringLiteral("99/99/9999;0;_"));
        l->addWidget(anterior);
        l->addWidget(ed);
        janela.show();
        janela.activateWindow();
        // A widget holds the keyboard focus only while its window is active, so the focus cannot
        // be relied on before this wait ends.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        anterior->setFocus();
    }

    QWidget janela;
    QLineEdit *anterior = nullptr;
    TEditMascarado *ed = nullptr;
};

TEST_F(MascaraFoco, TypingLandsAfterEveryWayIn)
{
    // Entering by Tab or by program replaces the old value: "1203" followed by "05" gives "05",
    // not "0503". A click past the digits continues the value instead, so "1203" and "2003" make
    // "12032003".
    const struct Caso {
        const char *como;
        const char *antes;
        const char *digitado;
        const char *depois;
        std::function<void()> entra;
    } casos[] = {
        {"program, empty", "", "12032003", "12032003", [this] { ed->setFocus(); }},
        {"program, over a value", "1203", "01022003", "01022003", [this] { ed->setFocus(); }},
        {"tab", "1203", "05", "05", [] { UsuarioTela::tecla(Qt::Key_Tab); }},
        {"click past the digits", "1203", "2003", "12032003", [this] { UsuarioTela::clica(ed, ed->width() - 4); }},
        {"program, while another window is active", "12032003", "01", "01",
         [this] {
             // While this window is active, setFocus only marks the edit as the focus widget of
             // its own window. The focus event reaches it later, when that window is activated
             // again, and typing must still replace the value.
             QWidget outra;
             outra.show();
             outra.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
             ed->setFocus();
             outra.hide();
             janela.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        // Every case must start outside the field, otherwise entering it would cause no change of
        // focus.
        anterior->setFocus();
        ed->setValor(QString::fromLatin1(c.antes));
        c.entra();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ed->hasFocus(); }));
        UsuarioTela::digita(QString::fromLatin1(c.digitado));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ed->valor() == QString::fromLatin1(c.depois); }))
            << ed->valor().toStdString();
    }
    // Left, the field shows its value alone.
    anterior->setFocus();
    // Relies on the last case of the table leaving "01" in the field; a case added after it
    // changes what is expected here.
    EXPECT_EQ(ed->displayText(), QStringLiteral("01/  /    "));
    EXPECT_EQ(ed->valor(), QStringLiteral("01"));
}

TEST(Escala, TopOfEntryFormsByScreenWidth)
{
    // Each row holds the screen width, the top asked for and the top expected. Widths 640, 800 and
    // 1024 have a top of their own; the other widths here return the one passed in.
    const int casos[][3] = {{640, 50, 76}, {800, 50, 88}, {1024, 50, 102}, {1280, 50, 50}, {1920, 7, 7}};
    for (const auto &c : casos)
        EXPECT_EQ(Escala::topoEntrada(c[0], c[1]), c[2]) << c[0];
}

TEST(Escala, SizeAndContentsOfA640By480Design)
{
    EXPECT_EQ(Escala::tamanhoEscalado({632, 453}, {640, 480}), QSize(632, 453));
    EXPECT_EQ(Escala::tamanhoEscalado({632, 453}, {800, 600}), QSize(790, 566));
    // The factor is 1024 / 640 = 1.6 and fractions are cut, not rounded: 632 becomes 1011.2 and
    // then 1011, 453 becomes 724.8 and then 724.
    EXPECT_EQ(Escala::tamanhoEscalado({632, 453}, {1024, 768}), QSize(1011, 724));
    EXPECT_DOUBLE_EQ(Escala::fatorConteudo({800, 600}), 1.25);

    QWidget janela;
    janela.resize(400, 300);
    auto *botao = new QWidget(&janela);
    botao->setFixedSize(34, 34);
    auto *livre = new QWidget(&janela);
    livre->resize(50, 20);
    Escala::aplica(&janela, {800, 600});
    EXPECT_EQ(janela.size(), QSize(500, 375));
    // A fixed size is a minimum equal to the maximum, so both limits must scale alike: 34 * 1.25 =
    // 42.5, cut to 42.
    EXPECT_EQ(botao->minimumSize(), QSize(42, 42));
    EXPECT_EQ(botao->maximumSize(), QSize(42, 42));
    EXPECT_DOUBLE_EQ(janela.font().pointSizeF(), 10.0);

    QWidget igual;
    igual.resize(400, 300);
    const QFont antes = igual.font();
    // At the design's own size the factor is 1, and neither the size nor the font may change.
    Escala::aplica(&igual, {640, 480});
    EXPECT_EQ(igual.size(), QSize(400, 300));
    EXPECT_EQ(igual.font(), antes);
}

// Where a whole window goes, frame included, by the rule it asked for: entry forms at
// Left 1 and Top by the screen's width but below the toolbar, a corner, the centre, or
// wherever the window manager put it; never larger than the free area unless its least
// size says so, and, unless free, inside it.
TEST(Lugar, RuleOfTheFrameWanted)
{
    using R = LugarJanela::Regra;
    const QSize semMinimo(0, 0);
    // QWIDGETSIZE_MAX is Qt's value for a widget without an upper limit.
    const QSize semMaximo(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const TelaJanela t640{{640, 480}, {0, 0, 640, 480}, 0};
    const TelaJanela t800{{800, 600}, {0, 0, 800, 600}, 0};
    const TelaJanela t1024{{1024, 768}, {0, 0, 1024, 768}, 0};
    const TelaJanela t1280{{1280, 1024}, {0, 0, 1280, 1024}, 0};
    // The last number is the toolbar's height. At 90 it exceeds the 76 that a 640-wide screen
    // gives entry forms, so it decides the top.
    const TelaJanela barraAlta{{640, 480}, {0, 0, 640, 480}, 90};
    const TelaJanela painel{{1024, 768}, {0, 30, 1024, 738}, 0}; // a desktop panel along the top
    const struct {
        const char *caso;
        R regra;
        // The position asked for. Entry forms keep its x, and its y gives way to the screen
        // width's own top where there is one; the centre rule is given an empty point.
        QPoint canto;
        QSize inteira, minima;
        TelaJanela tela;
        // A frame past an edge is moved back, not cut: x 400 with width 360 on 640 becomes 280. A
        // height of 420 below a toolbar of 90 would end at 510, so it rises to 60. If the least
        // size exceeds the screen, the left edge wins and x is 0. The centred case agrees with
        // QRect::center(), whose middle of 1024 columns is 511: less 171 that gives 340, not 341.
        QRect esperada;
    } casos[] = {
        {"entry form, 640", R::Entrada, {1, 0}, {637, 356}, semMinimo, t640, {1, 76, 637, 356}},
        {"entry form, 800", R::Entrada, {1, 0}, {796, 445}, semMinimo, t800, {1, 88, 796, 445}},
        {"entry form, 1024", R::Entrada, {1, 0}, {1019, 569}, semMinimo, t1024, {1, 102, 1019, 569}},
        {"entry form, another width keeps its top",
         R::Entrada,
         {1, 40},
         {800, 500},
         semMinimo,
         t1280,
         {1, 40, 800, 500}},
        {"entry form below a taller toolbar", R::Entrada, {1, 0}, {637, 356}, semMinimo, barraAlta, {1, 90, 637, 356}},
        {"entry form too tall for the room below the toolbar",
         R::Entrada,
         {1, 0},
         {637, 420},
         semMinimo,
         barraAlta,
         {1, 60, 637, 420}},
        {"corner", R::Canto, {45, 175}, {360, 293}, semMinimo, t640, {45, 175, 360, 293}},
        {"corner past the right and bottom edges",
         R::Canto,
         {400, 300},
         {360, 293},
         semMinimo,
         t640,
         {280, 187, 360, 293}},
        {"corner above and left of the free area",
         R::Canto,
         {-20, 0},
         {300, 200},
         semMinimo,
         painel,
         {0, 30, 300, 200}},
        {"centred in the free area", R::Centro, {}, {342, 220}, semMinimo, painel, {340, 288, 342, 220}},
        {"larger than the screen", R::Centro, {}, {900, 700}, semMinimo, t640, {0, 0, 640, 480}},
        {"its least size wins over the screen", R::Canto, {1, 76}, {700, 300}, {700, 200}, t640, {0, 76, 700, 300}},
        {"free: where it is, only its size bounded",
         R::Livre,
         {-5, 700},
         {900, 300},
         semMinimo,
         t640,
         {-5, 700, 640, 300}},
    };
    for (const auto &c : casos) {
        const LugarJanela lugar = lugarNaTela(c.regra, c.canto, c.inteira, c.minima, semMaximo, c.tela);
        // The rule must come back unchanged even when the frame had to be moved or shrunk.
        EXPECT_EQ(lugar.regra, c.regra) << c.caso;
        EXPECT_EQ(lugar.moldura, c.esperada) << c.caso;
    }
}

} // namespace
