// The questions whose Yes loses data have No as their default: Enter and Esc on
// each leave the tables as they were and the form open. Headless the scripted user
// presses the keys; at the real display the real message box shows and the keys go to it.
#include "entry/ufmDadosEstab.h"
#include "entry/ufmExcluir.h"
#include "platform/Consulta.h"
#include "platform/gui/DialogosQt.h"
#include "tests/entry/FixtureEmpreg.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/NaTelaReal.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/UsuarioTela.h"

#include <QMessageBox>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

int linhas(const char *tabela)
{
    Consulta q;
    q.setSql(QStringLiteral("SELECT count(*) AS n FROM %1").arg(QLatin1String(tabela)));
    q.open();
    return q.asInteger(QStringLiteral("n"));
}

// One question and how to reach it. The functions work on forms held by the fixture and are called
// in the order abre, formularioAberto, fecha; the last two need the form that abre created.
struct Pergunta {
    const char *nome;
    // Opens the form on its data and answers the button that asks.
    std::function<QAbstractButton *()> abre;
    // Being visible is not enough: the modal result must also still be Nenhum, since a form with a
    // result set is on its way to closing.
    std::function<bool()> formularioAberto;
    std::function<void()> fecha;
};

// Holds the questions and the check they share. The two tests supply just the way a key is given
// and the way to wait for its effect, so scripted and real boxes pass through the same steps.
class PerguntasPerda : public FixtureEmpreg {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the rows added here use its Estab. Prefix "02" is the
        // establishment that the question about leaving a new declaration opens.
        FixtureEmpreg::SetUp();
        LinhasTeste::insere(QStringLiteral("BD8EMP"),
                            LinhasTeste::estabelecimentoValido(Estab.sInscricao, QStringLiteral("02")));
        for (const char *pis : {"12345678919", "12012345672"})
            gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), QLatin1String(pis)}});
    }

    // Enter, then Esc, on each question: the answer is the user's, its effect nothing.
    void nadaMudaComEnterNemEsc(const std::function<void(Qt::Key)> &responde,
                                const std::function<void()> &aguardaResposta)
    {
        const QList<Pergunta> perguntas = todas();
        for (const Pergunta &p : perguntas)
            for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Escape}) {
                SCOPED_TRACE(p.nome);
                SCOPED_TRACE(tecla == Qt::Key_Return ? "Enter" : "Esc");
                // Counted before the form opens, so a row written by opening it would show as a
                // difference as well.
                const int estabelecimentos = linhas("BD8EMP");
                const int vinculos = linhas("BD8VINC");
                QAbstractButton *botao = p.abre();
                // Keys go to the active window, so the click waits until the form is active.
                ASSERT_TRUE(UsuarioTela::aguardaAtiva(botao->window()));
                // The answer is prepared before the click: the click opens a modal box and does
                // not come back until that box has been answered.
                responde(tecla);
                UsuarioTela::clica(botao);
                aguardaResposta();
                EXPECT_EQ(linhas("BD8EMP"), estabelecimentos);
                EXPECT_EQ(linhas("BD8VINC"), vinculos);
                EXPECT_TRUE(p.formularioAberto());
                // Each key gets a freshly opened form, so what Enter left behind cannot influence
                // Esc.
                p.fecha();
            }
    }

private:
    QList<Pergunta> todas()
    {
        return {
            {"deleting an establishment",
             [this] {
                 // The key of the establishment is set before show(), and the form is kept in the
                 // fixture because the returned button belongs to it.
                 excluir = std::make_unique<TfmExcluir>();
                 excluir->AnoBaseExclusao = Estab.sAnoBase;
                 excluir->InscricaoExclusao = Estab.sInscricao;
                 excluir->PrefixoExclusao = Estab.sPrefixo;
                 excluir->show();
                 return excluir->bbExcluir;
             },
             [this] { return excluir->isVisible() && excluir->resultadoModal() == TFormulario::Nenhum; },
             [this] { excluir.reset(); }},
            {"leaving a new establishment",
             [this] {
                 estab = std::make_unique<TfmDadosEstab>();
                 estab->NovaDeclaracao = true;
                 estab->AnoBaseEstab = Estab.sAnoBase;
                 estab->InscricaoEstab = Estab.sInscricao;
                 estab->PrefixoEstab = QStringLiteral("02");
                 // EXPECT and not ASSERT: this function returns a button, and ASSERT can be used
                 // only where nothing is returned.
                 EXPECT_TRUE(estab->Abre());
                 estab->show();
                 return estab->BtCancelar;
             },
             [this] { return estab->isVisible() && estab->resultadoModal() == TFormulario::Nenhum; },
             [this] {
                 // The record being entered lives in the shared table, not in the form, and
                 // survives it. Without the cancel it would still be pending when the next
                 // question opens its form.
                 estab.reset();
                 dmEntradaDados->ta8Empresa.cancel();
             }},
            {"deleting a link", [this] { return abreVinculo(&TfmDadosEmpreg::BtExcluir); },
             [this] { return form->isVisible() && form->resultadoModal() == TFormulario::Nenhum; },
             [this] { form->Fecha(); }},
            {"leaving a link with its data", [this] { return abreVinculo(&TfmDadosEmpreg::BtCancelar); },
             [this] { return form->isVisible() && form->resultadoModal() == TFormulario::Nenhum; },
             [this] { form->Fecha(); }},
        };
    }

    // The button does not exist until the form does, so the caller names it by a pointer to
    // member, which is resolved on the form just created.
    QAbstractButton *abreVinculo(QPushButton *TfmDadosEmpreg::*botao)
    {
        form = std::make_unique<TfmDadosEmpreg>();
        form->preparaAlteracao(Estab, Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"));
        form->show();
        return form.get()->*botao;
    }

    std::unique_ptr<TfmExcluir> excluir;
    std::unique_ptr<TfmDadosEstab> estab;
};

TEST_F(PerguntasPerda, EnterAndEscChangeNothingAndNoIsTheDefault)
{
    nadaMudaComEnterNemEsc(
        [this](Qt::Key tecla) {
            // Clearing first makes the count of shown boxes below refer to this one question.
            dialogos.limpa();
            tecla == Qt::Key_Return ? dialogos.enter() : dialogos.esc();
        },
        [this] {
            ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogos.mostradas().isEmpty(); }));
            // Exactly one box: had the key counted as Yes, a notice or further question after it
            // would make two.
            ASSERT_EQ(dialogos.mostradas().size(), 1);
            const Dialogos::Caixa &caixa = dialogos.mostradas().first();
            EXPECT_EQ(Dialogos::titulo(caixa), QStringLiteral("Confirmação"));
            EXPECT_EQ(caixa.botoes, Dialogos::Sim | Dialogos::Nao);
            // The script records what the box was given, so the default is checked here directly
            // and not just through the effect of Enter.
            EXPECT_EQ(Dialogos::botaoPadrao(caixa), Dialogos::Nao);
        });
}

// The real message box for each question, its keys sent to it through the X server.
// A box with only OK (the notice after a deletion) would mean a wrong answer: it is
// noted and answered, so that the failure shows instead of a box nobody closes.
class PerguntasReais : public DialogosQt {
public:
    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override
    {
        // Boxes with a choice go to the real display. Answering the others here keeps the test
        // from waiting on a box for which no key is planned.
        if (caixa.botoes != Dialogos::Ok)
            return DialogosQt::mostra(caixa);
        ADD_FAILURE() << "shown: " << caixa.texto.toStdString();
        return Dialogos::Ok;
    }
};

using PerguntasPerdaTelaReal = NaTelaReal<PerguntasPerda>;

TEST_F(PerguntasPerdaTelaReal, EnterAndEscOnTheShownBoxChangeNothing)
{
    // Declared before the installation and kept until the previous presenter is back, since the
    // dialogs call this object in between.
    PerguntasReais caixasReais;
    Dialogos::Apresentador *roteiro = Dialogos::instala(&caixasReais);
    bool respondida = false;
    nadaMudaComEnterNemEsc(
        [&](Qt::Key tecla) {
            respondida = false;
            // This is set up before the click and acts later, when the box is the active modal
            // window. Hence tecla is captured by value, while respondida is shared by reference
            // with the waiting function.
            quando(
                qApp, [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); },
                [&respondida, tecla] {
                    auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                    ASSERT_TRUE(QTest::qWaitForWindowActive(caixa));
                    EXPECT_EQ(caixa->defaultButton()->text(), QStringLiteral("&Não"));
                    // Enter goes to the button with the focus, so the focus must have reached No
                    // before the key is sent.
                    EXPECT_TRUE(QTest::qWaitFor([caixa] { return caixa->defaultButton()->hasFocus(); }));
                    UsuarioTela::tecla(tecla);
                    EXPECT_TRUE(QTest::qWaitFor([caixa] { return !caixa->isVisible(); }));
                    // Set only once the box has gone. If the box never becomes active, the step
                    // ends early, the flag stays false and the wait below reports it.
                    respondida = true;
                });
        },
        [&] { ASSERT_TRUE(QTest::qWaitFor([&] { return respondida; })); });
    // Puts the scripted presenter back before caixasReais goes out of scope; otherwise the dialogs
    // would be left with a destroyed object.
    Dialogos::instala(roteiro);
}

} // namespace
