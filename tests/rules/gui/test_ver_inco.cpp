/*
 * Drives the three pages of the inconsistency assistant through their real widgets and checks
 * texts, tick marks, panels, modal results and report titles. Each test stores establishments in
 * BD8EMP, shows page 1 to fill the list on page 2, ticks items there and starts the run, whose
 * outcome appears on page 3. The run, page 3 and the report preview block their caller, so
 * whatever must happen inside them is queued, or its answer scripted, before the call that starts
 * them. AoMostrar and aoVisualizar do this for pages and previews. The fixture's data folder,
 * dialog script and data module serve the assistant in every test.
 */
#include "common/ugListas.h"
#include "common/ugPrograma.h"
#include "db/udmBrivon.h"
#include "platform/Tabela.h"
#include "platform/gui/ListaMarcavel.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "rules/gui/VerificaInconsistencias.h"
#include "rules/ugCriticaDeclaracao.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

namespace {

using LinhasTeste::Campos;

// The three numbers ascend, so their key order is Cnpj1, Cnpj2, Cnpj3. The tests on order and
// position rely on that.
const QString Cnpj1 = QStringLiteral("11222333000181");
const QString Cnpj2 = QStringLiteral("44555666000181");
const QString Cnpj3 = QStringLiteral("77888999000181");
// Compared word for word with the question the run asks after Cancel or the close box.
const QString Pergunta = QStringLiteral("Deseja interromper?");

// A negative declaration (no employees) that passes every check.
Campos estabelecimento(const QString &inscricao, const Campos &mudancas = {})
{
    return LinhasTeste::estabelecimentoNegativo(inscricao, QStringLiteral("01"), QStringLiteral("EMPRESA MODELO LTDA"),
                                                mudancas);
}

// Without area code and phone: warnings only.
Campos comAvisos(const QString &inscricao)
{
    return estabelecimento(inscricao, {{"NuDDD", ""}, {"NuTelefone", ""}});
}

// An operation left open: an error.
Campos comErros(const QString &inscricao)
{
    return estabelecimento(inscricao, {{"InOpcaoAberta", "4"}});
}

// Fills the establishment table alone. No employee rows are needed, because the base record is a
// negative declaration.
void insere(const Campos &campos)
{
    LinhasTeste::insere(QStringLiteral("BD8EMP"), campos);
}

QString textoCatalogo(const QString &numero)
{
    Tabela &catalogo = dmBrivon->taMensagem;
    // An unknown number gives an empty string, so an expected text taken from here proves
    // something only once it is known not to be empty.
    return catalogo.findKey({numero}) ? catalogo.asString(QStringLiteral("TxMensagem")) : QString();
}

// Turns the list into one mark per row, so that a single comparison covers both the ticks and the
// number of items.
QStringList marcas(const QListWidget *lista)
{
    QStringList m;
    for (int i = 0; i < lista->count(); ++i)
        m << (lista->item(i)->checkState() == Qt::Checked ? QStringLiteral("x") : QStringLiteral("-"));
    return m;
}

// Runs `acao` inside the modal run of `pagina` each time the page is shown.
class AoMostrar : public QObject {
public:
    // The helper is a local of the test and filters the page's events without belonging to it.
    // Declare it after the variables its action captures by reference, so that it is destroyed
    // before them.
    AoMostrar(QWidget *pagina, std::function<void(int vez)> acao)
        : m_acao(std::move(acao))
    {
        pagina->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show) {
            // Copied into the queued call, so each action gets the number of its own showing even
            // if the page is shown again before it runs.
            const int vez = ++m_vezes;
            // The Show event arrives before the page's modal loop is running. Queued, the action
            // waits for that loop and can then click buttons that end it. With this object as
            // context, Qt drops the call if the helper is destroyed first.
            QMetaObject::invokeMethod(
                this, [this, vez] { m_acao(vez); }, Qt::QueuedConnection);
        }
        // Lets the page handle its own event as usual; the filter just watches.
        return false;
    }

private:
    std::function<void(int)> m_acao;
    int m_vezes = 0;
};

// Runs `acao` once a report preview is open, with the titles of its pages, and closes it.
void aoVisualizar(std::function<void(const QStringList &titulos)> acao)
{
    // Call this before the click that opens the preview. That click does not return while the
    // preview is open, and the queued call is delivered by the event loop running meanwhile.
    QMetaObject::invokeMethod(
        qApp,
        [acao] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *janela = qobject_cast<JanelaVisualizacao *>(w); janela && janela->isVisible()) {
                    QStringList titulos;
                    for (const Pagina &p : janela->documento().paginas)
                        titulos << p.item(QStringLiteral("TipoRelQRLabel"))->texto;
                    acao(titulos);
                    // Ends the preview, so that the click that opened it returns and the test goes
                    // on.
                    janela->reject();
                    return;
                }
            ADD_FAILURE() << "no preview open";
        },
        Qt::QueuedConnection);
}

class VerInco : public ::testing::Test {
protected:
    // Page 1 shown (it fills the list), then page 2 in its place, as the chain does.
    void abrePagina2()
    {
        // Showing page 1 is what fills LEmpresas on page 2, so a test that skipped it would find
        // an empty list. The pages are shown without a modal loop, which lets a test call
        // BtAvancarClick directly and look at the state afterwards.
        a.fmVerInco00.show();
        a.fmVerInco00.hide();
        a.fmVerInco01.show();
    }

    // Members are built in this order and destroyed in reverse: the folder, the dialogs and the
    // data module exist before the assistant and outlast it.
    PastaDadosTeste m_pasta;
    DialogosRoteiro m_dialogos;
    TdmBrivon m_brivon;
    AssistenteVerInco a{2003, QStringLiteral("2003.1")};
};

TEST_F(VerInco, PaginasComTituloFiguraEPosicao)
{
    // The three pages have different types, so the list names their common base; the compiler
    // could not deduce it from the braces.
    for (TfmVerIncoPagina *p :
         std::initializer_list<TfmVerIncoPagina *>{&a.fmVerInco00, &a.fmVerInco01, &a.fmVerInco02}) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Assistente para Verificar Inconsistências das Declarações"));
        EXPECT_FALSE(p->Image1->pixmap().isNull());
    }
    // The memo's lines run on into one sentence.
    EXPECT_TRUE(a.fmVerInco00.Memo2->toPlainText().endsWith(
        QStringLiteral("relativas ao estabelecimento e seus empregados/servidores.")));
    // With one establishment of 2003 stored, showing page 1 raises no 1700 notice.
    insere(estabelecimento(Cnpj1));
    // Moves the page away first, so that finding it at (25, 95) shows that the position is set on
    // showing and is not left from before.
    a.fmVerInco00.move(300, 300);
    a.fmVerInco00.show();
    EXPECT_EQ(a.fmVerInco00.pos(), QPoint(25, 95));
}

TEST_F(VerInco, SemEstabelecimentosDoAnoAvisa1700EDesligaAvancar)
{
    // Another year's establishment does not count.
    insere(estabelecimento(Cnpj1, {{"AnBase", "2002"}}));
    a.fmVerInco00.show();
    EXPECT_EQ(a.fmVerInco00.lblAno->text(), QStringLiteral("Declaração Ano-Base 2003"));
    // Comparing the whole list also proves that no second box appeared.
    EXPECT_EQ(m_dialogos.textos(), QStringList{textoCatalogo(QStringLiteral("1700"))});
    // Without this, a 1700 missing from the catalogue would give an empty expected text that an
    // empty box could match.
    EXPECT_FALSE(m_dialogos.textos().first().isEmpty());
    EXPECT_FALSE(a.fmVerInco00.BtAvancar->isEnabled());
    EXPECT_FALSE(a.fmVerInco00.BtVoltar->isEnabled());
    a.fmVerInco00.BtCancelar->click();
    EXPECT_EQ(a.fmVerInco00.resultadoModal(), TFormulario::Cancela);
}

// The i-th item is the i-th establishment the run visits.
TEST_F(VerInco, ListaNaOrdemDaCritica)
{
    // Stored out of order on purpose. The expected list starts with 11.222.333/0001-81 prefix 01,
    // then its prefix 02 (FILIAL), although that row is stored last.
    for (const QString &cnpj : {Cnpj3, Cnpj1, Cnpj2})
        insere(estabelecimento(cnpj));
    insere(estabelecimento(Cnpj1, {{"NuPrefixoEstabelecimento", "02"}, {"NoRazaoEstabelecimento", "FILIAL"}}));
    a.fmVerInco00.show();
    EXPECT_TRUE(m_dialogos.mostradas().isEmpty());
    EXPECT_TRUE(a.fmVerInco00.BtAvancar->isEnabled());
    QStringList esperados;
    for (const EstabelecimentoCritica &e : EstabelecimentosCritica(false, QStringLiteral("2003")))
        esperados << ItemListaEstabelecimento(e.CoCgcCeiEstabelecimento, e.InInscrEstabelecimento,
                                              e.NuPrefixoEstabelecimento, e.NoRazaoEstabelecimento);
    // Stops the test here if the count is wrong, since the lines below index the list directly.
    ASSERT_EQ(esperados.size(), 4);
    EXPECT_TRUE(esperados[0].startsWith(QStringLiteral("11.222.333/0001-81  01")));
    EXPECT_TRUE(esperados[1].contains(QStringLiteral("FILIAL")));
    QStringList itens;
    for (int i = 0; i < a.fmVerInco01.LEmpresas->count(); ++i)
        itens << a.fmVerInco01.LEmpresas->item(i)->text();
    EXPECT_EQ(itens, esperados);
    EXPECT_EQ(marcas(a.fmVerInco01.LEmpresas), QStringList({"-", "-", "-", "-"}));
}

TEST_F(VerInco, NadaMarcadoAvisa1301EFica)
{
    // A record with an error: had the run started in spite of the empty choice, page 3 would have
    // had something to show.
    insere(comErros(Cnpj1));
    abrePagina2();
    a.fmVerInco01.BtAvancarClick();
    EXPECT_EQ(m_dialogos.textos(), QStringList{textoCatalogo(QStringLiteral("1301"))});
    EXPECT_TRUE(a.fmVerInco01.PMarca->isVisible());
    EXPECT_FALSE(a.fmVerInco01.PInicial->isVisible());
    EXPECT_TRUE(a.fmVerInco01.BtAvancar->isEnabled());
    EXPECT_TRUE(a.fmVerInco01.BtVoltar->isEnabled());
    // Nenhum means that the page has not ended, so the user can still tick an item and go on.
    EXPECT_EQ(a.fmVerInco01.resultadoModal(), TFormulario::Nenhum);
    EXPECT_FALSE(a.fmVerInco02.isVisible());
}

// A click on an item's text toggles it; a click on its check box toggles it once;
// Enter toggles the current item; moving with the keys ticks nothing.
TEST_F(VerInco, MarcarTodasDepoisCliques)
{
    for (const QString &cnpj : {Cnpj1, Cnpj2, Cnpj3})
        insere(estabelecimento(cnpj));
    abrePagina2();
    QListWidget *lista = a.fmVerInco01.LEmpresas;
    a.fmVerInco01.ckSelecionarTudo->setChecked(true);
    EXPECT_EQ(marcas(lista), QStringList({"x", "x", "x"}));

    // The centre of the row falls on the item's text, away from its check box.
    const QRect linha = lista->visualItemRect(lista->item(1));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_EQ(marcas(lista), QStringList({"x", "-", "x"}));

    QStyleOptionViewItem opcao;
    opcao.initFrom(lista);
    opcao.rect = linha;
    // The style works out the place of the check box from these features and the row's rectangle.
    // Asking it avoids a fixed offset that would hold for one style alone.
    opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect caixa = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, lista);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, caixa.center());
    // Row 1 was unticked, so one toggle gives x. Had both the view and the page's click handling
    // toggled it, it would be back at "-".
    EXPECT_EQ(marcas(lista), QStringList({"x", "x", "x"}));

    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    // The earlier clicks made row 1 current, so Down leads to row 2, and Return then toggles that
    // one.
    EXPECT_EQ(lista->currentRow(), 2);
    EXPECT_EQ(marcas(lista), QStringList({"x", "x", "x"}));
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(marcas(lista), QStringList({"x", "x", "-"}));
    // Return must be used up by the list and not move the focus to a button.
    EXPECT_EQ(a.fmVerInco01.focusWidget(), lista);
    // After the keys, a click on a text toggles again.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    EXPECT_EQ(marcas(lista), QStringList({"-", "x", "-"}));

    // setChecked signals just a change of state. The box must therefore still be ticked here,
    // although single items were unticked by hand.
    a.fmVerInco01.ckSelecionarTudo->setChecked(false);
    EXPECT_EQ(marcas(lista), QStringList({"-", "-", "-"}));
}

// Cancel during the run asks through the run; No lets it finish, and the outcome
// page shows the errors, whose report holds both sections.
TEST_F(VerInco, CancelarENaoInterromperTerminaComErros)
{
    insere(comErros(Cnpj1));
    insere(comAvisos(Cnpj2));
    abrePagina2();
    a.fmVerInco01.ckSelecionarTudo->setChecked(true);

    bool durante = false;
    // Queued before the run starts and delivered when the run lets events through, so the click on
    // Cancel falls in the middle of it.
    QMetaObject::invokeMethod(
        &a.fmVerInco01,
        [&] {
            durante = a.fmVerInco01.CriticaEmAndamento();
            EXPECT_FALSE(a.fmVerInco01.BtAvancar->isEnabled());
            EXPECT_FALSE(a.fmVerInco01.BtVoltar->isEnabled());
            EXPECT_TRUE(a.fmVerInco01.PInicial->isVisible());
            EXPECT_FALSE(a.fmVerInco01.PMarca->isVisible());
            a.fmVerInco01.BtCancelar->click();
        },
        Qt::QueuedConnection);
    // The answer is lined up now because the question comes up inside BtAvancarClick, which does
    // not return until page 3 is closed.
    m_dialogos.responde(Dialogos::Nao);

    QStringList titulos;
    bool paineis[3] = {};
    // The panels are read while page 3 is open; once it closes, isVisible would be false for all
    // three.
    AoMostrar pagina3(&a.fmVerInco02, [&](int) {
        paineis[0] = a.fmVerInco02.PInco->isVisible();
        paineis[1] = a.fmVerInco02.PDist->isVisible();
        paineis[2] = a.fmVerInco02.POk->isVisible();
        aoVisualizar([&](const QStringList &t) { titulos = t; });
        a.fmVerInco02.bbVisualErros->click();
        a.fmVerInco02.BtFechar->click();
    });
    a.fmVerInco01.BtAvancarClick();

    // Proves that the queued block ran during the run; otherwise its checks could have been passed
    // over or made too late.
    EXPECT_TRUE(durante);
    EXPECT_EQ(m_dialogos.textos(), QStringList{Pergunta});
    // One establishment has errors and the other just warnings: a single error is enough for mode
    // 1.
    EXPECT_EQ(a.fmVerInco02.ModoResultadoVerif, QStringLiteral("1"));
    EXPECT_TRUE(paineis[0]);
    EXPECT_FALSE(paineis[1]);
    EXPECT_FALSE(paineis[2]);
    // A section may take several pages, so the test asks for two or more and looks at the first
    // and the last title.
    ASSERT_GE(titulos.size(), 2);
    EXPECT_EQ(titulos.first(), QStringLiteral("Relatório de Erros"));
    EXPECT_EQ(titulos.last(), QStringLiteral("Relatório de Avisos"));
    EXPECT_FALSE(a.fmVerInco01.CriticaEmAndamento());
    for (TFormulario *p : std::initializer_list<TFormulario *>{&a.fmVerInco00, &a.fmVerInco01, &a.fmVerInco02})
        EXPECT_EQ(p->resultadoModal(), TFormulario::Ok);
}

// The close box during the run only asks to stop; Yes brings the choice back.
TEST_F(VerInco, FecharDuranteACriticaInterrompeENaoFecha)
{
    insere(comErros(Cnpj1));
    insere(comErros(Cnpj2));
    abrePagina2();
    // Ticks the second item alone, so that the marks "-", "x" at the end can be told from a
    // freshly filled list and from one with everything ticked.
    a.fmVerInco01.LEmpresas->item(1)->setCheckState(Qt::Checked);
    QMetaObject::invokeMethod(
        &a.fmVerInco01, [&] { a.fmVerInco01.close(); }, Qt::QueuedConnection);
    m_dialogos.responde(Dialogos::Sim);
    a.fmVerInco01.BtAvancarClick();

    EXPECT_EQ(m_dialogos.textos(), QStringList({Pergunta, QStringLiteral("Consistência interrompida pelo usuário")}));
    EXPECT_EQ(m_dialogos.mostradas().last().tipo, Dialogos::Tipo::Informacao);
    // Neither page has ended: the close box was taken as a request to stop the run.
    EXPECT_EQ(a.fmVerInco01.resultadoModal(), TFormulario::Nenhum);
    EXPECT_EQ(a.fmVerInco00.resultadoModal(), TFormulario::Nenhum);
    EXPECT_TRUE(a.fmVerInco01.isVisible());
    EXPECT_TRUE(a.fmVerInco01.PMarca->isVisible());
    EXPECT_FALSE(a.fmVerInco01.PInicial->isVisible());
    EXPECT_TRUE(a.fmVerInco01.BtAvancar->isEnabled());
    EXPECT_TRUE(a.fmVerInco01.BtVoltar->isEnabled());
    EXPECT_FALSE(a.fmVerInco01.CriticaEmAndamento());
    EXPECT_FALSE(a.fmVerInco02.isVisible());
    // The choice stays for another try.
    EXPECT_EQ(marcas(a.fmVerInco01.LEmpresas), QStringList({"-", "x"}));

    // Not running, Cancel ends pages 2 and 1.
    a.fmVerInco01.BtCancelar->click();
    EXPECT_EQ(a.fmVerInco01.resultadoModal(), TFormulario::Cancela);
    EXPECT_EQ(a.fmVerInco00.resultadoModal(), TFormulario::Cancela);
}

// Warnings only: PDist, and its report opens on the warnings; no finding: POk.
TEST_F(VerInco, ResultadoSemErros)
{
    // One stored establishment with the mode and the panels it must lead to; exactly one of the
    // three flags is true in each case.
    struct Caso {
        const char *nome;
        Campos estab;
        QString modo;
        bool inco, dist, ok;
    };
    const QList<Caso> casos{
        {"so avisos", comAvisos(Cnpj1), QStringLiteral("2"), false, true, false},
        {"nada", estabelecimento(Cnpj1), QStringLiteral("3"), false, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        AssistenteVerInco as(2003, QStringLiteral("2003.1"));
        // Both cases use Cnpj1, so the first one's row must go before the second is stored. It
        // also keeps item 0 the establishment under test.
        QSqlQuery(QSqlDatabase::database(QStringLiteral("Orvi2003"))).exec(QStringLiteral("DELETE FROM BD8EMP"));
        insere(c.estab);
        as.fmVerInco00.show();
        as.fmVerInco00.hide();
        as.fmVerInco01.show();
        as.fmVerInco01.LEmpresas->item(0)->setCheckState(Qt::Checked);

        bool paineis[3] = {};
        QStringList titulos;
        AoMostrar pagina3(&as.fmVerInco02, [&](int) {
            paineis[0] = as.fmVerInco02.PInco->isVisible();
            paineis[1] = as.fmVerInco02.PDist->isVisible();
            paineis[2] = as.fmVerInco02.POk->isVisible();
            // The report buttons are pressed in the warnings case alone. In the other no preview
            // opens, and titulos stays empty as expected below.
            if (paineis[1]) {
                aoVisualizar([&](const QStringList &t) { titulos = t; });
                as.fmVerInco02.BtVisualizar->click();
                m_dialogos.imprime(false);
                as.fmVerInco02.BtRelat->click();
            }
            as.fmVerInco02.BtFechar->click();
        });
        as.fmVerInco01.BtAvancarClick();
        EXPECT_EQ(as.fmVerInco02.ModoResultadoVerif, c.modo);
        EXPECT_EQ(paineis[0], c.inco);
        EXPECT_EQ(paineis[1], c.dist);
        EXPECT_EQ(paineis[2], c.ok);
        // An exact match: one page of warnings and no error section before it.
        EXPECT_EQ(titulos, c.dist ? QStringList{QStringLiteral("Relatório de Avisos")} : QStringList());
        EXPECT_EQ(as.fmVerInco00.resultadoModal(), TFormulario::Ok);
    }
}

// The modal chain: back from page 2 shows page 1 again, which fills the list anew.
TEST_F(VerInco, VoltarRecarregaALista)
{
    insere(estabelecimento(Cnpj1));
    insere(estabelecimento(Cnpj2));
    // The chain goes page 1, Avancar, page 2, Voltar, page 1 again, Cancelar. The count tells the
    // two showings of page 1 apart; without it the test would go round forever.
    AoMostrar pagina1(&a.fmVerInco00, [&](int vez) {
        EXPECT_TRUE(a.fmVerInco00.isVisible());
        if (vez == 1) {
            a.fmVerInco00.BtAvancar->click();
        } else {
            // Item 0 was ticked on page 2 just before. Two clean marks show that the list was
            // emptied and filled again, not kept and not added to.
            EXPECT_EQ(marcas(a.fmVerInco01.LEmpresas), QStringList({"-", "-"}));
            a.fmVerInco00.BtCancelar->click();
        }
    });
    AoMostrar pagina2(&a.fmVerInco01, [&](int) {
        EXPECT_FALSE(a.fmVerInco00.isVisible());
        a.fmVerInco01.LEmpresas->item(0)->setCheckState(Qt::Checked);
        a.fmVerInco01.BtVoltar->click();
    });
    EXPECT_EQ(a.fmVerInco00.executaModal(), TFormulario::Cancela);
    EXPECT_TRUE(m_dialogos.mostradas().isEmpty());
}

// The main window's command: the first page, modal, with the program's base year;
// Cancel ends the assistant.
TEST_F(VerInco, ComandoMostraAPrimeiraPagina)
{
    // The command takes no arguments and reads the year from the program, so it must be set before
    // the call.
    Programa::DefineAnoBase(2003);
    insere(estabelecimento(Cnpj1));
    QString ano;
    // The command makes its own pages, which the test cannot name. The queued call finds the open
    // one as the active modal widget, and its click on Cancel lets VerificaInconsistencias return.
    QMetaObject::invokeMethod(
        qApp,
        [&ano] {
            auto *pagina = qobject_cast<TfmVerInco00 *>(QApplication::activeModalWidget());
            ASSERT_NE(pagina, nullptr);
            ano = pagina->lblAno->text();
            pagina->BtCancelar->click();
        },
        Qt::QueuedConnection);
    VerificaInconsistencias();
    EXPECT_EQ(ano, QStringLiteral("Declaração Ano-Base 2003"));
    // With no run under way, Cancel closes the page without asking anything.
    EXPECT_TRUE(m_dialogos.mostradas().isEmpty());
}

} // namespace
