// The lookup pick forms: the trees, the level at which a node is chosen, what is
// copied into the receiving field, Enter, type-ahead and closing without a choice.
#include "db/udmBrivon.h"
#include "entry/ufmSelecao.h"
#include "platform/Tabela.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

#include <QTest>
#include <QTreeWidget>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Runs the pick forms on the lookup tables of a test folder. Some tests run a form modally, with
// the user's action queued beforehand; others just show it and send keys, then look at the modal
// result.
class SelecaoTeste : public ::testing::Test {
protected:
    SelecaoTeste()
    {
        // The folder is opened before the data module is created over it.
        pasta.abre();
        dm = std::make_unique<TdmBrivon>();
    }

    // The node whose text begins with the code, at any depth.
    static QTreeWidgetItem *no(TfmSelecao &f, const QString &codigo)
    {
        // The two blanks and the dash belong to the search: "01  - " finds the group 01 but not
        // 010 or 010105, which begin with the same digits. The months have a single blank in their
        // labels, so they cannot be found this way.
        const auto achados = f.tvLista->findItems(codigo + QStringLiteral("  - "),
                                                  Qt::MatchStartsWith | Qt::MatchRecursive);
        return achados.isEmpty() ? nullptr : achados.first();
    }

    // Runs the form as its users do, clicking the node while it is shown.
    static std::optional<QString> clica(TfmSelecao &f, QTreeWidgetItem *item)
    {
        // Queued before escolhe(), which does not return until the form is closed; the call runs
        // inside its event loop. If the node is refused, the form is closed, so the test fails on
        // an empty result instead of waiting for ever.
        QMetaObject::invokeMethod(
            &f,
            [&f, item] {
                if (!f.escolheNo(item))
                    f.close();
            },
            Qt::QueuedConnection);
        return f.escolhe();
    }

    // Destroyed in reverse order: the data module first, then the folder, and the scripted dialogs
    // last.
    DialogosRoteiro roteiro;
    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> dm;
};

TEST_F(SelecaoTeste, EachFormCopiesItsCharactersCutToTheReceivingField)
{
    // One line for each form: the node clicked, the code expected back and the field that receives
    // it. The code must fit its field, so one stored with trailing blanks comes back without them.
    const struct {
        Selecao qual;
        const char *no;
        const char *codigo;
        const char *campo;
    } casos[] = {
        {Selecao::Tb8Instr, "1", "1", "CoInstrucao"},
        {Selecao::Tp8adm, "2", "2", "CoTipoAdmissao"},
        {Selecao::Tb8TpSal, "1", "1", "CoTipoSalarioContratual"},
        {Selecao::Tb8Vinc, "10", "10", "CoVinculo"},
        {Selecao::Tb8Desl, "11", "11", "CoCausaDesligamento"},
        {Selecao::Tb8Nacio, "10", "10", "CoNacionalidade"},
        {Selecao::Tb8Raca, "2", "2", "CoTipoRaca"},                // "2 " cut to one character
        {Selecao::Tb8NatJu, "1015", "1015", "CoNaturezaJuridica"}, // "1015 " cut to four
        {Selecao::Tb8Cnae, "01112", "01112", "CoCnae"},
        {Selecao::Tb8CBO, "010105", "010105", "CoCbo"},
        {Selecao::T8Munic, "1100015", "1100015", ""},
    };
    for (const auto &c : casos) {
        TfmSelecao f(c.qual);
        QTreeWidgetItem *item = no(f, QString::fromLatin1(c.no));
        ASSERT_NE(item, nullptr) << c.no;
        EXPECT_EQ(clica(f, item), std::optional<QString>(QString::fromLatin1(c.codigo))) << c.no;
        EXPECT_EQ(CampoDestino(c.qual), QString::fromLatin1(c.campo)) << c.no;
    }
    // The municipality has no fixed receiving field, hence the empty name in its case. Its code is
    // left in this variable for whoever opened the form.
    EXPECT_EQ(CodigoMunicipioSelecionado, QStringLiteral("1100015"));
}

TEST_F(SelecaoTeste, TreesHaveTheirLevels)
{
    TfmSelecao cbo(Selecao::Tb8CBO);
    // Four levels, each a longer beginning of the same code: 010105 stands under 0101, that under
    // 010, and that under 01.
    QTreeWidgetItem *ocupacao = no(cbo, QStringLiteral("010105"));
    ASSERT_NE(ocupacao, nullptr);
    EXPECT_EQ(ocupacao->parent()->text(0).left(4), QStringLiteral("0101"));
    EXPECT_EQ(ocupacao->parent()->parent()->text(0).left(3), QStringLiteral("010"));
    EXPECT_EQ(ocupacao->parent()->parent()->parent()->text(0).left(2), QStringLiteral("01"));

    TfmSelecao munic(Selecao::T8Munic);
    // Two levels: the 27 states at the top, their municipalities below. The first is 11, and the
    // codes of its municipalities begin with it, as 1100015 does.
    QTreeWidgetItem *rondonia = munic.tvLista->topLevelItem(0);
    EXPECT_TRUE(rondonia->text(0).startsWith(QStringLiteral("11  - ")));
    EXPECT_GT(rondonia->childCount(), 10);
    EXPECT_EQ(munic.tvLista->topLevelItemCount(), 27);

    // A flat list: the entries are at the top level, so each of them can be chosen.
    TfmSelecao raca(Selecao::Tb8Raca);
    EXPECT_EQ(raca.tvLista->topLevelItemCount(), 6);
    EXPECT_EQ(raca.tvLista->topLevelItem(1)->text(0), QStringLiteral("2  - Branca"));
}

TEST_F(SelecaoTeste, ANodeAboveTheAcceptedLevelWritesNothingAndKeepsTheFormOpen)
{
    // The occupations are tried at 0101, directly above the level accepted, and at the top. A rule
    // that merely refused top-level nodes would pass 0101.
    for (const auto &[qual, grupo] : {std::pair{Selecao::T8Munic, "11"}, std::pair{Selecao::Tb8Cnae, "01"},
                                      std::pair{Selecao::Tb8CBO, "0101"}, std::pair{Selecao::Tb8CBO, "01"}}) {
        TfmSelecao f(qual);
        // Shown first, as the check that the form is still open means nothing for one that was
        // never visible.
        f.show();
        EXPECT_FALSE(f.escolheNo(no(f, QString::fromLatin1(grupo)))) << grupo;
        EXPECT_EQ(f.resultadoModal(), TFormulario::Nenhum) << grupo;
        EXPECT_TRUE(f.isVisible()) << grupo;
    }
}

TEST_F(SelecaoTeste, ClosingWithoutAChoiceLeavesTheField)
{
    // The lookup table starts closed, so choosing a municipality must not depend on somebody
    // having opened it before.
    dm->taMunicipio.close();
    Tabela registro(QStringLiteral("BD8EMP"));
    registro.open();
    // The record is only being entered and is cancelled at the end: the test works on the field's
    // value in memory and stores no establishment.
    registro.append();
    registro.setString(QStringLiteral("CoMunicipio"), QStringLiteral("3550308"));
    TfmSelecao f(Selecao::T8Munic);
    // SelecionaMunicipio takes no form as a parameter and uses this global one. It points to a
    // local object here, so it must be set back to null before the test ends.
    frmT8Munic = &f;
    QMetaObject::invokeMethod(
        &f, [&f] { f.close(); }, Qt::QueuedConnection);
    // False tells the caller that nothing was chosen, and the old 3550308 stays instead of being
    // emptied.
    EXPECT_FALSE(SelecionaMunicipio(registro, QStringLiteral("CoMunicipio")));
    EXPECT_EQ(registro.asString(QStringLiteral("CoMunicipio")), QStringLiteral("3550308"));

    // The same form is run a second time: having been closed without a choice must not prevent the
    // next one.
    QMetaObject::invokeMethod(
        &f, [&f] { f.escolheNo(no(f, QStringLiteral("1100015"))); }, Qt::QueuedConnection);
    EXPECT_TRUE(SelecionaMunicipio(registro, QStringLiteral("CoMunicipio")));
    EXPECT_EQ(registro.asString(QStringLiteral("CoMunicipio")), QStringLiteral("1100015"));
    frmT8Munic = nullptr;
    registro.cancel();
}

// Esc, as the close box: nothing chosen, whatever node is current.
TEST_F(SelecaoTeste, EscClosesEveryPickFormWithoutAChoice)
{
    for (const Selecao qual :
         {Selecao::Tb8Instr, Selecao::Tp8adm, Selecao::Tb8TpSal, Selecao::Tb8Vinc, Selecao::Tb8Desl, Selecao::Tb8Nacio,
          Selecao::Tb8Raca, Selecao::Tb8NatJu, Selecao::MesesAno, Selecao::Tb8Afast, Selecao::Tb8Cnae, Selecao::Tb8CBO,
          Selecao::T8Munic}) {
        TfmSelecao f(qual);
        // Remains false unless the second queued call finds the form still running.
        bool aberta = false; // still open after Esc: the test closes it
        QMetaObject::invokeMethod(
            &f,
            [&] {
                // A node is made current first, so that an Esc which took the current node as the
                // choice would return its code and fail.
                f.tvLista->setCurrentItem(f.tvLista->topLevelItem(0));
                QTest::keyClick(f.tvLista, Qt::Key_Escape);
                // Queued once more, so that the closing caused by Esc can take effect first. If
                // the form still runs, the result set here ends it and the failure is reported
                // instead of a hang. If the form has gone by then, Qt drops the call with it.
                QMetaObject::invokeMethod(
                    &f,
                    [&] {
                        aberta = f.emExecucao();
                        f.setResultadoModal(TFormulario::Cancela);
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        EXPECT_EQ(f.escolhe(), std::nullopt) << static_cast<int>(qual);
        EXPECT_FALSE(aberta) << static_cast<int>(qual);
    }
}

TEST_F(SelecaoTeste, EnterChoosesOrExpands)
{
    TfmSelecao munic(Selecao::T8Munic);
    munic.show();
    munic.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&munic));
    munic.tvLista->setFocus();
    QTreeWidgetItem *estado = no(munic, QStringLiteral("11"));
    // Enter acts on the current node. A state cannot be chosen, so it opens and the modal result
    // stays Nenhum; its first municipality can, and gives Ok.
    munic.tvLista->setCurrentItem(estado);
    QTest::keyClick(munic.tvLista, Qt::Key_Return);
    EXPECT_TRUE(estado->isExpanded());
    EXPECT_EQ(munic.resultadoModal(), TFormulario::Nenhum);
    munic.tvLista->setCurrentItem(estado->child(0));
    QTest::keyClick(munic.tvLista, Qt::Key_Return);
    EXPECT_EQ(munic.resultadoModal(), TFormulario::Ok);

    TfmSelecao cbo(Selecao::Tb8CBO);
    cbo.show();
    cbo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cbo));
    cbo.tvLista->setFocus();
    // The same on the deeper tree, one level at a time: 01 opens and shows 010 closed, 010 shows
    // 0101 closed, and 0101 opens onto the occupations.
    QTreeWidgetItem *grande = no(cbo, QStringLiteral("01"));
    cbo.tvLista->setCurrentItem(grande);
    QTest::keyClick(cbo.tvLista, Qt::Key_Return);
    EXPECT_TRUE(grande->isExpanded());
    EXPECT_FALSE(grande->child(0)->isExpanded()); // one level deep
    QTreeWidgetItem *familia = no(cbo, QStringLiteral("010"));
    cbo.tvLista->setCurrentItem(familia);
    QTest::keyClick(cbo.tvLista, Qt::Key_Return);
    EXPECT_TRUE(familia->isExpanded());
    EXPECT_FALSE(familia->child(0)->isExpanded());
    QTreeWidgetItem *subgrupo = no(cbo, QStringLiteral("0101"));
    cbo.tvLista->setCurrentItem(subgrupo);
    QTest::keyClick(cbo.tvLista, Qt::Key_Return);
    EXPECT_TRUE(subgrupo->isExpanded());
}

// A group opened at the bottom of the tree, by Enter or by the arrow key, brings its
// rows into sight below it.
TEST_F(SelecaoTeste, AnOpenedGroupShowsItsRows)
{
    TfmSelecao cbo(Selecao::Tb8CBO);
    cbo.show();
    cbo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cbo));
    QTreeWidget *arvore = cbo.tvLista;
    arvore->setFocus();
    // A row in sight from its top to its bottom (rows are as wide as the widest text).
    const auto vista = [arvore](QTreeWidgetItem *no) {
        // The rectangle is in viewport coordinates, and its bottom is the last line of pixels
        // inside it. In a viewport 100 high a row may end at 99 at most, hence the strict
        // comparison.
        const QRect linha = arvore->visualItemRect(no);
        return linha.top() >= 0 && linha.bottom() < arvore->viewport()->height();
    };
    // Enter and the right arrow open a group by different ways through the tree, so each is tried
    // on a group of its own.
    for (const auto &[codigo, tecla] : {std::pair{"84", Qt::Key_Return}, std::pair{"62", Qt::Key_Right}}) {
        QTreeWidgetItem *grupo = no(cbo, QString::fromLatin1(codigo));
        ASSERT_NE(grupo, nullptr) << codigo;
        arvore->setCurrentItem(grupo);
        // Puts the group on the last line in sight, so its rows open below the edge and are
        // visible only if the form scrolls.
        arvore->scrollToItem(grupo, QAbstractItemView::PositionAtBottom);
        QTest::keyClick(arvore, tecla);
        // Must hold before the rows are looked at: a row inside a closed group has an empty
        // rectangle, which would pass as being in sight.
        ASSERT_TRUE(grupo->isExpanded()) << codigo;
        // The group and its first and last rows must be in sight together: scrolling just to the
        // last row could push the group itself off the top.
        EXPECT_TRUE(vista(grupo)) << codigo;
        EXPECT_TRUE(vista(grupo->child(0))) << codigo;
        EXPECT_TRUE(vista(grupo->child(grupo->childCount() - 1))) << codigo;
    }
}

TEST_F(SelecaoTeste, TypingJumpsToTheMatchingNode)
{
    TfmSelecao munic(Selecao::T8Munic);
    munic.show();
    munic.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&munic));
    munic.tvLista->setFocus();
    // The two digits have to be taken as one search for "35". Taken singly, the 5 would start a
    // new search and the current node would not be state 35.
    QTest::keyClicks(munic.tvLista, QStringLiteral("35"));
    ASSERT_NE(munic.tvLista->currentItem(), nullptr);
    EXPECT_TRUE(munic.tvLista->currentItem()->text(0).startsWith(QStringLiteral("35  - ")));
}

TEST_F(SelecaoTeste, MonthsAndLeaveCausesGoToTheFieldTheirFlagsName)
{
    // The flags are global and decide at the moment of the call which field the chosen code goes
    // to. They must be set before the form is used, and the test leaves them false.
    bMesAdiantamento = true;
    EXPECT_EQ(CampoDestino(Selecao::MesesAno), QStringLiteral("Me13AdiantamentoEmpregado"));
    bMesAdiantamento = false;
    EXPECT_EQ(CampoDestino(Selecao::MesesAno), QStringLiteral("Me13ParcelaFinalEmpregado"));
    // With both flags set the first leave wins. With the third alone it is the third, and with
    // neither the second, so the second leave has no flag here.
    bPrimeiroAfastamento = true;
    bTerceiroAfastamento = true;
    EXPECT_EQ(CampoDestino(Selecao::Tb8Afast), QStringLiteral("CoMotivoPrimAfas"));
    bPrimeiroAfastamento = false;
    EXPECT_EQ(CampoDestino(Selecao::Tb8Afast), QStringLiteral("CoMotivoTercAfas"));
    bTerceiroAfastamento = false;
    EXPECT_EQ(CampoDestino(Selecao::Tb8Afast), QStringLiteral("CoMotivoSeguAfas"));

    TfmSelecao meses(Selecao::MesesAno);
    ASSERT_EQ(meses.tvLista->topLevelItemCount(), 12);
    EXPECT_EQ(meses.tvLista->topLevelItem(11)->text(0), QStringLiteral("12 - Dezembro"));
    // The position counts from zero: node 2 is the third month and gives "03", two digits with the
    // leading zero.
    EXPECT_EQ(clica(meses, meses.tvLista->topLevelItem(2)), std::optional<QString>(QStringLiteral("03")));

    TfmSelecao afast(Selecao::Tb8Afast);
    ASSERT_EQ(afast.tvLista->topLevelItemCount(), 7);
    // The last of the seven causes. Its code is 70 and not 7, so the code comes from the node's
    // own data and not from its position.
    EXPECT_EQ(clica(afast, afast.tvLista->topLevelItem(6)), std::optional<QString>(QStringLiteral("70")));
}

} // namespace
