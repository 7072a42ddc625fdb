/*
 * Drives the employee list, and the form it opens, through their modal loops over six stored
 * employment links. ConEmpreg stores the links and prepares the list, and mostra queues a test's
 * steps before starting the list, because the modal run returns only once it has a result. Where a
 * step opens another window, the test queues a second callback first and then clicks the button.
 * Scripted dialog answers follow the same order: they are set before the action that asks.
 */
#include "entry/CampoTabela.h"
#include "entry/ModeloVinculos.h"
#include "entry/ufmConEmpreg.h"
#include "entry/ufmDadosEstab.h"
#include "tests/entry/FixtureEmpreg.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

class ConEmpreg : public FixtureEmpreg {
protected:
    void SetUp() override
    {
        FixtureEmpreg::SetUp();
        lista = std::make_unique<TfmConEmpreg>();
        // In PIS order these are rows 0 to 5, which the tests count on: row 4 is ZECA MATOS. Three
        // numbers begin with 1, and the initials Y and Z share one letter button.
        const char *const vinculos[][2] = {
            {"11111111111", "ANA PAULA"},  {"12222222224", "BRUNO COSTA"}, {"13333333333", "XAVIER LIMA"},
            {"21111111111", "YARA SOUZA"}, {"22222222222", "ZECA MATOS"},  {"31111111111", "ANTONIO REIS"},
        };
        for (const auto &v : vinculos)
            gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), QString::fromLatin1(v[0])},
                          {QStringLiteral("NoEmpregado"), QString::fromLatin1(v[1])}});
        lista->preparaLista(Estab);
    }
    void TearDown() override
    {
        lista.reset();
        FixtureEmpreg::TearDown();
    }

    // Runs the list with `acao` queued inside; the list is closed afterwards.
    template <class F> void mostra(F acao)
    {
        // Posted before executaModal blocks, so it runs once the modal loop handles events. An
        // ASSERT that fails in acao returns from acao alone, so the result below is still set and
        // the loop still ends.
        QMetaObject::invokeMethod(
            lista.get(),
            [this, acao] {
                // Focus checks need this: QApplication::focusWidget reports a widget only while
                // its window is active.
                if (QApplication::activeWindow() != lista.get())
                    QApplication::setActiveWindow(lista.get());
                acao();
                lista->setResultadoModal(TFormulario::Cancela);
            },
            Qt::QueuedConnection);
        lista->executaModal();
    }

    QStringList nomes() const
    {
        QStringList n;
        for (int i = 0; i < lista->modelo->rowCount(); ++i)
            n << lista->modelo->vinculo(i).NoEmpregado;
        return n;
    }

    // Gives nullptr when no button has exactly this text; the tests click the result directly, so
    // the letters must match a real button.
    QToolButton *botao(const QString &letras) const
    {
        for (QToolButton *b : lista->botoesLetras)
            if (b->text() == letras)
                return b;
        return nullptr;
    }

    std::unique_ptr<TfmConEmpreg> lista;
};

TEST_F(ConEmpreg, BuscasPorPisNomeELetra)
{
    mostra([&] {
        EXPECT_EQ(lista->modelo->rowCount(), 6);
        EXPECT_EQ(lista->modelo->data(lista->modelo->index(0, 0)).toString(), QStringLiteral("111.11111.11.1"));
        EXPECT_EQ(lista->modelo->data(lista->modelo->index(0, 2)).toString(), QStringLiteral("01/02/1999"));
        lista->edPisPasep->setValor(QStringLiteral("1"));
        EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ANA PAULA"), QStringLiteral("BRUNO COSTA"),
                                        QStringLiteral("XAVIER LIMA")}));
        lista->edPisPasep->setValor(QStringLiteral("12"));
        EXPECT_EQ(nomes(), QStringList{QStringLiteral("BRUNO COSTA")});
        // Emptied first so the name search runs alone: ANTONIO REIS has a PIS beginning with 3 and
        // would fail the earlier prefix 12.
        lista->edPisPasep->clear();
        lista->edNome->setText(QStringLiteral("AN"));
        EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ANA PAULA"), QStringLiteral("ANTONIO REIS")}));
        botao(QStringLiteral("YZ"))->click();
        EXPECT_TRUE(lista->edNome->text().isEmpty());
        EXPECT_EQ(nomes(), (QStringList{QStringLiteral("YARA SOUZA"), QStringLiteral("ZECA MATOS")}));
        botao(QStringLiteral("X"))->click();
        EXPECT_EQ(nomes(), QStringList{QStringLiteral("XAVIER LIMA")});
        EXPECT_EQ(QApplication::focusWidget(), lista->BtExibir) << "one row: Exibir";
        lista->SbTodos->click();
        EXPECT_EQ(lista->modelo->rowCount(), 6);
    });
}

TEST_F(ConEmpreg, AbreOVinculoEVoltaParaALinha)
{
    mostra([&] {
        lista->DBGridVinculo->selectRow(4);
        // Queued ahead of BtExibir's click, which returns only when the form has closed; the
        // checks after the click therefore see the list again.
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                EXPECT_EQ(form->Modo, QStringLiteral("A"));
                EXPECT_EQ(form->deNomeEmpregado->valor(), QStringLiteral("ZECA MATOS"));
                EXPECT_FALSE(lista->isVisible()) << "the list hides behind the form";
                dialogos.responde(Dialogos::Sim);
                form->BtCancelar->click();
            },
            Qt::QueuedConnection);
        lista->BtExibir->click();
        EXPECT_TRUE(lista->isVisible());
        EXPECT_EQ(lista->PosicaoSelecionada, 4);
        EXPECT_EQ(lista->DBGridVinculo->selectionModel()->selectedRows().value(0).row(), 4);
        EXPECT_FALSE(lista->SemVinculos);
    });
}

TEST_F(ConEmpreg, FormularioPedeBuscaPeloPis)
{
    mostra([&] {
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                EXPECT_EQ(form->Modo, QStringLiteral("I"));
                QApplication::setActiveWindow(form.get());
                dialogos.responde(Dialogos::Nao);
                digita(form->dePisPasep, QStringLiteral("12222222224"));
                // A form left open would keep BtNovo's click from returning, so the failure is
                // recorded and the form is closed here to let the test finish.
                if (form->resultadoModal() == TFormulario::Nenhum) {
                    ADD_FAILURE() << "the form stayed open";
                    form->Fecha();
                }
            },
            Qt::QueuedConnection);
        lista->BtNovo->click();
        // The typed PIS already belongs to BRUNO COSTA; after the answer Nao the form closes, the
        // number becomes the list's search, and no seventh link is stored.
        EXPECT_EQ(lista->edPisPasep->valor(), QStringLiteral("12222222224"));
        EXPECT_EQ(nomes(), QStringList{QStringLiteral("BRUNO COSTA")});
    });
    EXPECT_EQ(vinculosGravados(), 6);
}

TEST_F(ConEmpreg, VinculoSemPisSoPodeSerExcluido)
{
    gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), QString()},
                  {QStringLiteral("NoEmpregado"), QStringLiteral("SEM PIS")}});
    mostra([&] {
        ASSERT_EQ(lista->modelo->rowCount(), 7);
        // An empty PIS sorts ahead of the digits, so the extra link takes row 0.
        ASSERT_TRUE(lista->modelo->vinculo(0).CoPisPasepEmpregado.isEmpty());
        lista->DBGridVinculo->selectRow(0);
        dialogos.responde(Dialogos::Sim);
        lista->BtExibir->click();
        EXPECT_EQ(dialogos.textos().value(0), QStringLiteral("Este empregado deve ser excluído. Deseja excluir ?"));
        EXPECT_EQ(lista->modelo->rowCount(), 6);
    });
    EXPECT_EQ(vinculosGravados(), 6);
}

TEST_F(ConEmpreg, AbertaPeloEstabelecimento)
{
    TFormulario chamador;
    // Set from the queued callback, so it stays false if the list is never run.
    bool mostrou = false;
    QMetaObject::invokeMethod(
        lista.get(),
        [&] {
            mostrou = lista->isVisible();
            EXPECT_EQ(lista->modelo->rowCount(), 6);
            lista->BtCancelar->click();
        },
        Qt::QueuedConnection);
    AbreListaEmpregados(chamador, Estab, false);
    EXPECT_TRUE(mostrou);
    EXPECT_FALSE(lista->isVisible());
}

} // namespace
