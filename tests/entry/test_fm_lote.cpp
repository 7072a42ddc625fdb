// The pages of the bulk assistants driven as the user goes through them: the
// choices reach the operations, the messages of each page stop it, and the
// chain closes when the work is done.

#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "entry/ufmAltVinculo.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmCopEstab.h"
#include "entry/ufmExclMult.h"
#include "entry/ufmExcluir.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/gui/Mascara.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/UsuarioTela.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Asks for the connection by name at each use. A QSqlDatabase copy kept between tests would hold
// on to a connection that may since have been removed.
QSqlDatabase orvi()
{
    return Conexao::conexao(QStringLiteral("Orvi2003"));
}

// The values fill the question marks of the statement in order, so the list must follow the order
// of the placeholders.
void sql(const QString &texto, const QVariantList &valores = {})
{
    ComandoSql::executa(orvi(), texto, valores);
}

// Gives one entry per link and keeps repeats: three links of type 10 give three times 10. It reads
// the whole table, whatever the establishment.
QStringList tiposVinculo()
{
    return LinhasTeste::linhas(QStringLiteral("SELECT CoVinculo FROM BD8VINC ORDER BY NoEmpregado"));
}

// Sorted by name, so that the result can be compared with a literal list whatever the order of
// storage.
QStringList nomes(const char *inscricao, const char *prefixo)
{
    return LinhasTeste::linhas(QStringLiteral("SELECT NoEmpregado FROM BD8VINC WHERE CoCgcCeiEstabelecimento = ? "
                                              "AND NuPrefixoEstabelecimento = ? ORDER BY NoEmpregado"),
                               {QLatin1String(inscricao), QLatin1String(prefixo)});
}

QModelIndex item(const QListView *lista, int linha)
{
    return lista->model()->index(linha, 0);
}

// Runs what the user does, in order, each inside the modal run open at its turn.
void passos(QObject *contexto, const QList<std::function<void()>> &acoes)
{
    // The actions are queued before the modal run starts and are delivered in order by whichever
    // event loop is then running. A click that opens the next page does not hold up the rest,
    // because that page's own loop delivers them. The functions are copied into the queue but
    // their captures are references, so the pages must outlive the run.
    for (const auto &acao : acoes)
        QMetaObject::invokeMethod(contexto, acao, Qt::QueuedConnection);
}

// Each test gets its own data folder with two establishments and three links, all three in LOJA
// CENTRAL. OBRA DO PORTO has none, which the refusal of an empty establishment relies on.
class FmLoteTeste : public ::testing::Test {
protected:
    // The order matters: the folder is opened first, the data modules are created next, and the
    // rows are inserted once those exist.
    void SetUp() override
    {
        pasta.abre();
        apoio = std::make_unique<TdmBrivon>();
        dados = std::make_unique<TdmEntradaDados>();
        empresa("11222333000181", "00", "1", "LOJA CENTRAL");
        // A CEI number has twelve digits and is stored with two zeros in front to fill fourteen:
        // 123456789010 is held as 00123456789010.
        empresa("00123456789010", "01", "3", "OBRA DO PORTO");
        // The names are in alphabetical order, so rows 0, 1 and 2 of the page lists are ANA, BRUNO
        // and CARLA.
        vinculo("11222333000181", "00", "12345678900", "ANA");
        vinculo("11222333000181", "00", "23456789011", "BRUNO");
        vinculo("11222333000181", "00", "34567890122", "CARLA");
    }

    static void empresa(const char *inscricao, const char *prefixo, const char *tipo, const char *nome)
    {
        // The linked number is stored as fourteen zeros, which the deletion form must show as an
        // empty field.
        sql(QStringLiteral("INSERT INTO BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                           "InInscrEstabelecimento, InOrviNegEstabelecimento, NoRazaoEstabelecimento, "
                           "CoCgcVinculado) VALUES ('2003', ?, ?, ?, '0', ?, '00000000000000')"),
            {QLatin1String(inscricao), QLatin1String(prefixo), QLatin1String(tipo), QLatin1String(nome)});
    }

    static void vinculo(const char *inscricao, const char *prefixo, const char *pis, const char *nome)
    {
        // Links differ by PIS/PASEP and name; the admission date is fixed, and so is type 10,
        // which the link-type test expects to find before its change.
        sql(QStringLiteral("INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                           "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, CoVinculo) "
                           "VALUES ('2003', ?, ?, ?, '01022000', ?, '10')"),
            {QLatin1String(inscricao), QLatin1String(prefixo), QLatin1String(pis), QLatin1String(nome)});
    }

    // Members are destroyed in reverse order, so the data modules go before the folder they were
    // created over. Keep the folder declared ahead of them.
    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> apoio;
    std::unique_ptr<TdmEntradaDados> dados;
    // Holds the answers given in advance and collects the texts of the dialogs in the order they
    // were shown.
    DialogosRoteiro usuario;
};

// Goes through all five pages, pressing on twice with nothing selected. Each refusal leaves the
// page open, which is why the correction follows in the same step.
TEST_F(FmLoteTeste, ExclusionByNameDeletesTheMarkedLinks)
{
    TfmExclMult00 p0;
    // The pages are taken from the first one, so the references are to the very objects that its
    // buttons open.
    TfmExclMult01 &p1 = *p0.fmExclMult01();
    TfmExclMult02 &p2 = *p0.fmExclMult02();
    TfmExclMult03 &p3 = *p0.fmExclMult03();
    TfmExclMult04 &p4 = *p0.fmExclMult04();
    passos(&p0, {
                    [&] { p0.BtAvancar->click(); },
                    [&] {
                        p1.BtAvancar->click(); // nothing chosen: 1301, the page stays
                        // Matched by the end of the text, because the entry carries more than the
                        // establishment's name.
                        p1.cbEstabelecimentos->setCurrentIndex(
                            p1.cbEstabelecimentos->findText(QStringLiteral("LOJA CENTRAL"), Qt::MatchEndsWith));
                        p1.BtAvancar->click();
                    },
                    [&] {
                        p2.rbNome->setChecked(true);
                        p2.BtAvancar->click();
                    },
                    [&] {
                        p3.BtAvancar->click(); // nothing marked: 1310
                        // A failed ASSERT in a step returns from that lambda alone; the remaining
                        // steps stay queued and still run.
                        ASSERT_EQ(p3.clVinculos->model()->rowCount(), 3);
                        EXPECT_TRUE(item(p3.clVinculos, 0).data().toString().startsWith(QLatin1String("ANA")));
                        // Emits the list's signal in place of a mouse click. Rows 0 and 2 mark ANA
                        // and CARLA, which leaves BRUNO as the one link that stays.
                        emit p3.clVinculos->clicked(item(p3.clVinculos, 0));
                        emit p3.clVinculos->clicked(item(p3.clVinculos, 2));
                        p3.BtAvancar->click();
                    },
                    [&] { p4.BtAvancar->click(); },
                });
    // The queued steps run inside this call, which returns when the whole chain of pages has
    // ended.
    EXPECT_EQ(p0.executaModal(), TFormulario::Ok);
    EXPECT_EQ(nomes("11222333000181", "00"), QStringList{QStringLiteral("BRUNO")});
    const QStringList textos = usuario.textos();
    // The size is asserted first because the texts are then read by index: two refusals and the
    // closing message, whose count of 2 matches the two marks.
    ASSERT_EQ(textos.size(), 3);
    EXPECT_TRUE(textos[0].contains(QLatin1String("Selecione pelo menos um estabelecimento")));
    EXPECT_TRUE(textos[1].contains(QLatin1String("Selecione pelo menos um empregado")));
    EXPECT_EQ(textos[2], QStringLiteral("2 Empregado(s) excluído(s) com sucesso."));
}

// Goes forward, back and out: a cancel on the second page, after returning from the third, ends
// the first page as cancelled too, and the three links remain.
TEST_F(FmLoteTeste, ExclusionBackAndCancelLeaveEverything)
{
    TfmExclMult00 p0;
    TfmExclMult01 &p1 = *p0.fmExclMult01();
    TfmExclMult02 &p2 = *p0.fmExclMult02();
    passos(&p0, {
                    [&] { p0.BtAvancar->click(); },
                    [&] {
                        // An establishment without links: 1302.
                        p1.cbEstabelecimentos->setCurrentIndex(
                            p1.cbEstabelecimentos->findText(QStringLiteral("OBRA DO PORTO"), Qt::MatchEndsWith));
                        // The refusal leaves this page open, so another establishment can be
                        // chosen right after it.
                        p1.BtAvancar->click();
                        p1.cbEstabelecimentos->setCurrentIndex(
                            p1.cbEstabelecimentos->findText(QStringLiteral("LOJA CENTRAL"), Qt::MatchEndsWith));
                        p1.BtAvancar->click();
                    },
                    [&] { p2.BtVoltar->click(); },
                    [&] { p1.BtCancelar->click(); },
                });
    EXPECT_EQ(p0.executaModal(), TFormulario::Cancela);
    EXPECT_EQ(nomes("11222333000181", "00").size(), 3);
    ASSERT_EQ(usuario.textos().size(), 1);
    EXPECT_TRUE(usuario.textos()[0].contains(QStringLiteral("não possui empregados")));
}

TEST_F(FmLoteTeste, LinkTypeConcluirChecksTheTypeAgain)
{
    TfmAltVinculo00 p0;
    TfmAltVinculo01 &p1 = *p0.fmAltVinculo01();
    TfmAltVinculo02 &p2 = *p0.fmAltVinculo02();
    // Selects a code in the list by its full text. Exactly one match is required, since first() on
    // an empty result would be invalid.
    const auto escolhe = [&p2](const char *codigo) {
        const auto achados = p2.llVinculo->findItems(QLatin1String(codigo), Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1);
        p2.llVinculo->setCurrentItem(achados.first());
    };
    passos(&p0, {
                    [&] { p0.BtAvancar->click(); },
                    [&] {
                        p1.cbSelecaoEstab->setCurrentIndex(
                            p1.cbSelecaoEstab->findText(QStringLiteral("LOJA CENTRAL"), Qt::MatchEndsWith));
                        p1.BtAvancar->click();
                    },
                    [&] {
                        // The third page already shows the establishment chosen on the second.
                        EXPECT_EQ(p2.edRazao->text(), QLatin1String("LOJA CENTRAL"));
                        p2.BtAvancar->click(); // no code: 1306
                        escolhe("15");         // for CEI establishments only
                        // Selecting a code is enough to show its description, even for a type that
                        // will be refused.
                        EXPECT_FALSE(p2.dbcdDescrVinculo->text().isEmpty());
                        p2.BtAvancar->click(); // 1307, nothing written
                        // Read from the table between the two attempts: the three links still have
                        // type 10, so the refusal comes before any write.
                        EXPECT_EQ(tiposVinculo(), QStringList(3, QStringLiteral("10")));
                        escolhe("20");
                        p2.BtAvancar->click();
                    },
                });
    EXPECT_EQ(p0.executaModal(), TFormulario::Ok);
    // The whole table is read, but only LOJA CENTRAL has links, so three times 20 means that each
    // of them was changed.
    EXPECT_EQ(tiposVinculo(), QStringList(3, QStringLiteral("20")));
    const QStringList textos = usuario.textos();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Escolha o novo tipo de vínculo")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("não permitido")));
    EXPECT_TRUE(textos[2].contains(QStringLiteral("alterado com sucesso")));
}

// Transfers two of three links to a CEI establishment, after a first attempt whose destination is
// the source itself.
TEST_F(FmLoteTeste, TransferChecksTheDestinationAtConcluirAndMovesTheMarkedLinks)
{
    TfmCopEstab00 p0;
    TfmCopEstab01 &p1 = *p0.fmCopEstab01();
    TfmCopEstab02 &p2 = *p0.fmCopEstab02();
    TfmCopEstab03 &p3 = *p0.fmCopEstab03();
    passos(&p0, {
                    [&] { p0.BtAvancar->click(); },
                    [&] {
                        p1.cbEstabelecimento->setCurrentIndex(
                            p1.cbEstabelecimento->findText(QStringLiteral("LOJA CENTRAL"), Qt::MatchEndsWith));
                        p1.BtAvancar->click();
                    },
                    [&] {
                        ASSERT_EQ(p2.clVinculos->model()->rowCount(), 3);
                        // click() emits clicked, which setChecked() would not do.
                        p2.rbTodos->click();
                        // All rows are marked by now, so this click takes a mark away: row 1 is
                        // BRUNO.
                        emit p2.clVinculos->clicked(item(p2.clVinculos, 1)); // BRUNO stays
                        p2.BtAvancar->click();
                    },
                    [&] {
                        // Three links less the one unmarked gives the total of 2.
                        EXPECT_TRUE(p3.lbTotal->text().endsWith(QLatin1String(": 2")));
                        // The source itself, typed and concluded without leaving the field: 1308.
                        p3.mdCGCCEI->setValor(QStringLiteral("11222333000181"));
                        p3.edPrefixo->setText(QStringLiteral("00"));
                        // The destination is checked when the page is concluded. The refusal keeps
                        // the page open, and the fields are then simply overwritten.
                        p3.BtAvancar->click();
                        // A twelve-digit CEI and no prefix.
                        p3.mdCGCCEI->setValor(QStringLiteral("123456789010"));
                        // An empty prefix is accepted and ends up as 00 in the stored links.
                        p3.edPrefixo->clear();
                        p3.BtAvancar->click();
                    },
                });
    EXPECT_EQ(p0.executaModal(), TFormulario::Ok);
    EXPECT_EQ(nomes("11222333000181", "00"), QStringList{QStringLiteral("BRUNO")});
    // The twelve digits typed are found with two zeros in front. Prefix 00 also keeps this
    // destination apart from OBRA DO PORTO, which has the same number under prefix 01.
    EXPECT_EQ(nomes("00123456789010", "00"), (QStringList{QStringLiteral("ANA"), QStringLiteral("CARLA")}));
    const QStringList textos = usuario.textos();
    // One refusal and one closing message; the steps in between raised no others.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("já está cadastrado")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("concluída com sucesso")));
}

TEST_F(FmLoteTeste, DeletionFormShowsTheEstablishmentAndDeletesOnlyAfterYes)
{
    // The establishment to delete is named by year, number and prefix, which must be set before
    // the form runs.
    TfmExcluir f;
    f.AnoBaseExclusao = QStringLiteral("2003");
    f.InscricaoExclusao = QStringLiteral("11222333000181");
    f.PrefixoExclusao = QStringLiteral("00");
    // Two answers are queued, one for each press of the delete button, so their order must match
    // the clicks.
    usuario.responde(Dialogos::Nao);
    usuario.responde(Dialogos::Sim);
    passos(&f, {
                   [&] {
                       // The stored digits 11222333000181 appear with the mask, and type 1 appears
                       // as CNPJ.
                       EXPECT_EQ(f.mdInscricao->text(), QLatin1String("11.222.333/0001-81"));
                       EXPECT_EQ(f.edTipoCGCCEI->text(), QLatin1String("CNPJ"));
                       EXPECT_EQ(f.edCgcVinculado->text(), QString()); // all zeros shows empty
                       EXPECT_EQ(f.edRazaoSocial->text(), QLatin1String("LOJA CENTRAL"));
                       f.bbExcluir->click(); // No: nothing happens
                       // Counted between the two clicks, while the form is still open after the
                       // No.
                       EXPECT_EQ(nomes("11222333000181", "00").size(), 3);
                       f.bbExcluir->click();
                   },
               });
    EXPECT_EQ(f.executaModal(), TFormulario::Ok);
    EXPECT_TRUE(nomes("11222333000181", "00").isEmpty());
    // One of the two establishments is left. The links of the deleted one are gone too, as the
    // check above shows.
    EXPECT_EQ(LinhasTeste::linhas(QStringLiteral("SELECT count(*) FROM BD8EMP")), QStringList{QStringLiteral("1")});
    const QStringList textos = usuario.textos();
    // The question appears twice, once per click, and the closing message comes third.
    ASSERT_EQ(textos.size(), 3);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("A exclusão remove")));
    EXPECT_EQ(textos[2], QStringLiteral("Estabelecimento excluído com sucesso."));
}

// The keys of each assistant, with exactly Ctrl and Alt held: the function keys, also as
// the console-switch keysyms X makes of them at that level, and the digits.
TEST(TeclasLote, EachAssistantHasItsKeys)
{
    using A = AssistenteLote;
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // Each row fills in either the Qt key or the X keysym and leaves the other at 0. The keypad
    // modifier makes no difference, while an added Shift, or Ctrl or Alt alone, gives Nenhum. F6
    // and its keysym belong to no assistant.
    const struct {
        int tecla;
        quint32 simboloX;
        Qt::KeyboardModifiers modificadores;
        A assistente;
    } casos[] = {
        {Qt::Key_F3, 0, ctrlAlt, A::Transferencia},
        {Qt::Key_F4, 0, ctrlAlt, A::ExclusaoMultipla},
        {Qt::Key_F5, 0, ctrlAlt, A::TipoVinculo},
        {0, 0x1008FE03, ctrlAlt, A::Transferencia}, // XF86Switch_VT_3
        {0, 0x1008FE04, ctrlAlt, A::ExclusaoMultipla},
        {0, 0x1008FE05, ctrlAlt, A::TipoVinculo},
        {Qt::Key_3, 0, ctrlAlt, A::Transferencia},
        {Qt::Key_4, 0, ctrlAlt | Qt::KeypadModifier, A::ExclusaoMultipla},
        {Qt::Key_5, 0, ctrlAlt, A::TipoVinculo},
        {Qt::Key_F4, 0, ctrlAlt | Qt::ShiftModifier, A::Nenhum},
        {Qt::Key_4, 0, Qt::ControlModifier, A::Nenhum},
        {Qt::Key_F3, 0, Qt::AltModifier, A::Nenhum},
        {Qt::Key_F6, 0, ctrlAlt, A::Nenhum},
        {0, 0x1008FE06, ctrlAlt, A::Nenhum},
    };
    for (const auto &c : casos) {
        // The keysym goes in as the native virtual key, the fifth argument; the zeros around it
        // are the native scan code and native modifiers.
        const QKeyEvent e(QEvent::KeyPress, c.tecla, c.modificadores, 0, c.simboloX, 0);
        EXPECT_EQ(AssistentePelaTecla(e), c.assistente) << std::hex << c.tecla << " " << c.simboloX;
    }
}

// Each assistant opens from the establishment list as the user types its digit chord.
TEST_F(FmLoteTeste, TheListOpensEachAssistantFromItsKeys)
{
    // Pairs each digit with a test on the type of the page that opened, so a chord that opens the
    // wrong assistant fails.
    const struct {
        Qt::Key tecla;
        std::function<bool(QWidget *)> abriu;
    } casos[] = {
        {Qt::Key_3, [](QWidget *w) { return qobject_cast<TfmCopEstab00 *>(w) != nullptr; }},
        {Qt::Key_4, [](QWidget *w) { return qobject_cast<TfmExclMult00 *>(w) != nullptr; }},
        {Qt::Key_5, [](QWidget *w) { return qobject_cast<TfmAltVinculo00 *>(w) != nullptr; }},
    };
    for (const auto &c : casos) {
        TfmConEstab lista;
        bool abriu = false;
        // Scheduled before executa, because that call does not return until the list has closed.
        depois(&lista, [&] {
            // Keys go to the active window, so the list must have become active before the chord
            // is typed.
            ASSERT_TRUE(UsuarioTela::aguardaAtiva(&lista));
            quando(
                &lista,
                [&lista]() -> QWidget * {
                    // The list is itself modal and would be found here before the assistant opens,
                    // so it is ruled out.
                    QWidget *modal = QApplication::activeModalWidget();
                    return modal != &lista ? modal : nullptr;
                },
                [&] {
                    auto *pagina = qobject_cast<TFormulario *>(QApplication::activeModalWidget());
                    abriu = c.abriu(pagina);
                    // Closes the assistant, so that the run of the list can end and the next turn
                    // can start with a new one.
                    pagina->setResultadoModal(TFormulario::Cancela);
                });
            // The wait above is set up before this chord: the assistant opens modally, so the
            // lines after the key may not run until it has ended.
            UsuarioTela::tecla(c.tecla, Qt::ControlModifier | Qt::AltModifier);
            // If the expected assistant does not appear in time, the list is closed here, so
            // executa returns and the test fails instead of hanging.
            if (!QTest::qWaitFor([&] { return abriu; }))
                lista.setResultadoModal(TFormulario::Cancela);
        });
        lista.executa(false);
        EXPECT_TRUE(abriu) << c.tecla;
    }
}

// An assistant given up with Esc ends the list that opened it, and the keyboard goes
// back to the window below: the list, which shows itself again for a moment as the
// assistant ends, must not stay the active window once hidden, where every key would go.
TEST_F(FmLoteTeste, AnAssistantGivenUpGivesTheKeyboardBackToTheWindowBelow)
{
    // Stands for the window the user had before the list. It must be active first, or there would
    // be nothing for the keyboard to come back to.
    QMainWindow principal;
    principal.resize(400, 300);
    principal.show();
    ASSERT_TRUE(UsuarioTela::aguardaAtiva(&principal));
    TfmConEstab lista;
    bool desistiu = false;
    depois(&lista, [&] {
        ASSERT_TRUE(UsuarioTela::aguardaAtiva(&lista));
        quando(
            &lista,
            [&lista]() -> QWidget * {
                QWidget *modal = QApplication::activeModalWidget();
                return modal != &lista ? modal : nullptr;
            },
            [&] {
                // Esc goes to whichever window is active, so the assistant has to be active before
                // the key is sent, or the list could receive it.
                ASSERT_TRUE(UsuarioTela::aguardaAtiva(QApplication::activeModalWidget()));
                UsuarioTela::tecla(Qt::Key_Escape);
                desistiu = true;
            });
        UsuarioTela::tecla(Qt::Key_4, Qt::ControlModifier | Qt::AltModifier);
        // Ends the list if the Esc was never sent, so that the run below returns.
        if (!QTest::qWaitFor([&] { return desistiu; }))
            lista.setResultadoModal(TFormulario::Cancela);
    });
    lista.executa(false);
    // Without the Esc having been sent, the check below would say nothing about how an assistant
    // gives the keyboard back.
    ASSERT_TRUE(desistiu);
    // Activation arrives from the window system after the list has closed, so it is waited for and
    // not read at once. A failure prints the title of the window that is active instead.
    EXPECT_TRUE(UsuarioTela::aguardaAtiva(&principal))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
}

} // namespace
