// Digits typed right after the program has moved the focus into a masked field are
// stored: each move as the user makes it (keys and clicks through the window system),
// then the digits typed without selecting first, where the cursor is.
#include "entry/CampoTabela.h"
#include "entry/PainelDadosResp.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmDadosResp.h"
#include "entry/ufmSelecao.h"
#include "tests/entry/FixtureEmpreg.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/UsuarioTela.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// The user's choice in the pick form that the next step opens, once it is up and active.
void escolheNaSelecao(const QString &codigo)
{
    quando(
        qApp, [] { return qobject_cast<TfmSelecao *>(QApplication::activeModalWidget()); },
        [codigo] {
            auto *selecao = qobject_cast<TfmSelecao *>(QApplication::activeModalWidget());
            ASSERT_TRUE(QTest::qWaitForWindowActive(selecao));
            const auto nos = selecao->tvLista->findItems(codigo + QStringLiteral("  - "),
                                                         Qt::MatchStartsWith | Qt::MatchRecursive);
            ASSERT_FALSE(nos.isEmpty()) << codigo.toStdString();
            selecao->escolheNo(nos.first());
        });
}

struct Movimento {
    const char *nome;
    std::function<void()> move;
    std::function<TEditCampo *()> destino;
    const char *digitado;
    const char *armazenado;
};

// Runs each move, then types into the field the focus went to and waits for the row to hold it.
void digitaAposCada(const QList<Movimento> &movimentos, const Tabela &registro)
{
    for (const Movimento &m : movimentos) {
        SCOPED_TRACE(m.nome);
        m.move();
        TEditCampo *campo = m.destino();
        ASSERT_TRUE(UsuarioTela::aguardaAtiva(campo->window()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        UsuarioTela::digita(QString::fromLatin1(m.digitado));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return registro.asString(campo->campo()) == QString::fromLatin1(m.armazenado);
        })) << registro.asString(campo->campo()).toStdString();
    }
}

// The employee form's fixture also holds the data modules the other forms need.
using Digitacao = FixtureEmpreg;

TEST_F(Digitacao, AfterEachMoveOfTheEmployeeForm)
{
    // Complete up to the link type, which is missing.
    gravaVinculo({{QStringLiteral("CoTipoAdmissao"), QStringLiteral("2")},
                  {QStringLiteral("HoSemanaisEmpregado"), QStringLiteral("44")},
                  {QStringLiteral("CoTipoSalarioContratual"), QStringLiteral("1")},
                  {QStringLiteral("CoCbo"), QStringLiteral("411010")},
                  {QStringLiteral("CoVinculo"), QString()}});
    form->preparaAlteracao(Estab, Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"));
    TfmDadosEmpreg &f = *form;
    // The user's click on a page's tab; the page gate holds the first request after a
    // refusal, so the user clicks again once the tab bar has taken the focus.
    const auto clicaAba = [&](QWidget *pagina) {
        QTabBar *abas = f.pcEmpregados->tabBar();
        const QPoint meio = abas->tabRect(f.pcEmpregados->indexOf(pagina)).center();
        UsuarioTela::clica(abas, meio.x(), meio.y());
        ASSERT_TRUE(QTest::qWaitFor([&] { return abas->hasFocus() || f.pcEmpregados->currentWidget() == pagina; }));
        if (f.pcEmpregados->currentWidget() != pagina)
            UsuarioTela::clica(abas, meio.x(), meio.y());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.pcEmpregados->currentWidget() == pagina; }));
    };
    const QList<Movimento> movimentos{
        {"back to the link type after its refusal at Ok", [&] { UsuarioTela::clica(f.BtOk); },
         [&] { return f.deVinculo; }, "10", "10"},
        {"leaving the company use for the admission date",
         [&] {
             f.pcEmpregados->setCurrentWidget(f.tDadosPessoais);
             f.deUsoEmpregado->setFocus();
             UsuarioTela::tecla(Qt::Key_Tab);
         },
         [&] { return f.deAdmissao; }, "01032003", "01032003"},
        {"the CBO pick, on to the link type",
         [&] {
             escolheNaSelecao(QStringLiteral("411010"));
             UsuarioTela::clica(f.sbCBO);
         },
         [&] { return f.deVinculo; }, "20", "20"},
        {"choosing the sex, on to the nationality",
         [&] {
             clicaAba(f.tDadosPessoais);
             f.cbSexo->setFocus();
             UsuarioTela::tecla(Qt::Key_1);
         },
         [&] { return f.deNacionalidade; }, "20", "20"},
        {"termination cause 11 and Yes to the notice pay, on to its date",
         [&] {
             clicaAba(f.tVinculo);
             f.deCodDeslig->setFocus();
             UsuarioTela::digita(QStringLiteral("11"));
             dialogos.responde(Dialogos::Sim);
             UsuarioTela::tecla(Qt::Key_Tab);
         },
         [&] { return f.deDataDeslig; }, "3009", "3009"},
        {"a first leave cause and the notice about the base year, on to its start",
         [&] {
             clicaAba(f.tAfastamento);
             f.dePrimCod->setFocus();
             UsuarioTela::digita(QStringLiteral("40"));
             UsuarioTela::tecla(Qt::Key_Tab);
         },
         [&] { return f.dePrimInicio; }, "0105", "0105"},
    };
    abre([&] {
        digitaAposCada(movimentos, f.ta8Empreg);
        EXPECT_TRUE(viu(QStringLiteral("0273"))) << dialogos.textos().join(QLatin1Char('|')).toStdString();
    });
}

TEST_F(Digitacao, AfterEachMoveOfTheEstablishmentForm)
{
    LinhasTeste::insere(QStringLiteral("BD8EMP"),
                        LinhasTeste::com(LinhasTeste::estabelecimentoValido(Estab.sInscricao, QStringLiteral("02")),
                                         {{"CoMunicipio", "0000000"},
                                          {"NoMunicEstabelecimento", ""},
                                          {"SgUf", ""},
                                          {"NuDDD", ""},
                                          {"CoCnae", "00000"},
                                          {"TxEmailEstabelecimento", ""},
                                          {"InParticipaPAT", "2"}}));
    TfmDadosEstab f;
    f.NovaDeclaracao = false;
    f.AnoBaseEstab = Estab.sAnoBase;
    f.InscricaoEstab = Estab.sInscricao;
    f.PrefixoEstab = QStringLiteral("02");
    ASSERT_TRUE(f.Abre());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QList<Movimento> movimentos{
        {"the municipality pick, on to the area code",
         [&] {
             escolheNaSelecao(QStringLiteral("5300108"));
             UsuarioTela::clica(f.sbCodMunicipio);
         },
         [&] { return f.deDDD; }, "61", "61"},
        {"leaving the e-mail for the CNAE",
         [&] {
             f.deEmail->setFocus();
             UsuarioTela::tecla(Qt::Key_Tab);
         },
         [&] { return f.deCNAE; }, "01112", "01112"},
        {"leaving PAT \"Sim\" for its first count",
         [&] {
             f.pcInformacoes->setCurrentWidget(f.tEconomicas2);
             UsuarioTela::clica(f.rbPATSim, 8); // on its circle
             ASSERT_TRUE(QTest::qWaitFor([&] { return f.rbPATSim->isChecked(); }));
             UsuarioTela::tecla(Qt::Key_Tab);
         },
         [&] { return f.dePATVincMaior5; }, "12", "12"},
    };
    digitaAposCada(movimentos, dmEntradaDados->ta8Empresa);
    // The pick filled the municipality's name and state at once.
    EXPECT_EQ(f.deNomeMunicipio->text(), QStringLiteral("BRASILIA"));
    EXPECT_EQ(f.deSiglaUF->text(), QStringLiteral("DF"));
}

// PAT "Não" of an establishment that has no answer yet, chosen as the user chooses it:
// with one click from the size "Outros" (which disables Simples), or with the arrow key
// from "Sim", where the focus lands first.
TEST_F(Digitacao, PatNaoOfANewAnswerByOneClickOrByTheArrowKey)
{
    LinhasTeste::insere(QStringLiteral("BD8EMP"),
                        LinhasTeste::com(LinhasTeste::estabelecimentoValido(Estab.sInscricao, QStringLiteral("02")),
                                         {{"InPorte", "3"}, {"InOptanteSimples", "2"}, {"InParticipaPAT", ""}}));
    const struct {
        const char *como;
        std::function<void(TfmDadosEstab &)> escolhe;
    } jeitos[] = {
        {"one click from the size",
         [](TfmDadosEstab &f) {
             f.rbPorte[2]->setFocus();
             ASSERT_TRUE(QTest::qWaitFor([&] { return f.rbPorte[2]->hasFocus(); }));
             // A person's click: the button held down for a moment.
             const QPoint circulo(8, f.rbPATNao->height() / 2);
             QTest::mousePress(f.rbPATNao, Qt::LeftButton, {}, circulo);
             QTest::qWait(150);
             QTest::mouseRelease(f.rbPATNao, Qt::LeftButton, {}, circulo);
         }},
        {"the arrow key from \"Sim\"",
         [](TfmDadosEstab &f) {
             f.rbPATSim->setFocus();
             ASSERT_TRUE(QTest::qWaitFor([&] { return f.rbPATSim->hasFocus(); }));
             UsuarioTela::tecla(Qt::Key_Right);
         }},
    };
    for (const auto &j : jeitos) {
        SCOPED_TRACE(j.como);
        TfmDadosEstab f;
        f.NovaDeclaracao = false;
        f.AnoBaseEstab = Estab.sAnoBase;
        f.InscricaoEstab = Estab.sInscricao;
        f.PrefixoEstab = QStringLiteral("02");
        ASSERT_TRUE(f.Abre());
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.pcInformacoes->setCurrentWidget(f.tEconomicas2);
        ASSERT_FALSE(f.rbPATSim->isChecked() || f.rbPATNao->isChecked());
        j.escolhe(f);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.rbPATNao->isChecked(); }));
        EXPECT_EQ(dmEntradaDados->ta8Empresa.asString(QStringLiteral("InParticipaPAT")), QStringLiteral("2"));
        EXPECT_TRUE(f.rbPATNao->hasFocus());
        f.hide();
        dmEntradaDados->ta8Empresa.cancel();
    }
}

TEST_F(Digitacao, TheResponsiblePersonsInscriptionAtOpening)
{
    TfmDadosResp f;
    const QString Cnpj = QStringLiteral("11222333000181");
    depois(&f, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Painel->mdInscricao->hasFocus(); }));
        UsuarioTela::digita(Cnpj);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.Painel->mdInscricao->valor() == Cnpj; }))
            << f.Painel->mdInscricao->valor().toStdString();
        f.bbCancelarClick();
    });
    f.executaModal();
}

// A municipality chosen with the mouse, the area code typed on with the keyboard.
TEST_F(Digitacao, TheResponsiblePersonsMunicipalityPickOnToTheAreaCode)
{
    TfmDadosResp f;
    depois(&f, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        TPainelDadosResp &p = *f.Painel;
        p.deDDD->setText(QStringLiteral("11"));
        escolheNaSelecao(QStringLiteral("5300108"));
        UsuarioTela::clica(p.bbMunicipio);
        ASSERT_TRUE(UsuarioTela::aguardaAtiva(&f));
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.deDDD->hasFocus(); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        EXPECT_EQ(p.deNomeMunicipio->text(), QStringLiteral("BRASILIA"));
        UsuarioTela::digita(QStringLiteral("61"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.deDDD->text() == QStringLiteral("61"); }))
            << p.deDDD->text().toStdString();
        f.bbCancelarClick();
    });
    f.executaModal();
}

} // namespace
