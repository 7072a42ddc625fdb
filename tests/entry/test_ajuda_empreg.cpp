// The employee form's help: every input control carries its hint and its help
// context, F1 opens the program's help file at the control's topic, in front of the
// form, and Esc closes it.
#include "entry/CampoTabela.h"
#include "platform/gui/Ajuda.h"
#include "tests/entry/FixtureEmpreg.h"
#include "tests/support/UsuarioTela.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QTextBrowser>
#include <QWindow>

namespace {

using AjudaEmpreg = FixtureEmpreg;

// Line edits that are read-only or take no focus only display data, so no help is asked of them.
bool controleDeEntrada(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus;
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QRadioButton *>(w);
}

// The hint shown over a control: its own, else its group's.
QString dica(const QWidget *w)
{
    // Climbs from the control to its parents and stops at the first hint, so a control's own hint
    // wins over that of its group.
    for (; w; w = w->parentWidget())
        if (!w->toolTip().isEmpty())
            return w->toolTip();
    return {};
}

TEST_F(AjudaEmpreg, EveryInputControlHasItsHintAndItsTopic)
{
    // The file is read as text, to look up the anchors without opening the help window.
    QFile arquivo(QStringLiteral(BRIVON_AJUDA));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString topicos = QString::fromUtf8(arquivo.readAll());
    int controles = 0;
    for (const QWidget *w : form->findChildren<QWidget *>()) {
        if (!controleDeEntrada(w))
            continue;
        ++controles;
        // Context 0 means that no topic was assigned. For any other number the help file must hold
        // the anchor that Ajuda derives from it.
        const int contexto = Ajuda::contextoDe(w);
        EXPECT_NE(contexto, 0) << w->metaObject()->className() << " " << dica(w).toStdString();
        EXPECT_FALSE(dica(w).isEmpty()) << contexto;
        EXPECT_TRUE(topicos.contains(QStringLiteral("name=\"%1\"").arg(Ajuda::ancora(contexto)))) << contexto;
    }
    // Five pages: the identity, admission, link, leave and pay controls.
    EXPECT_GE(controles, 50);

    // The loop above shows only that each control has some topic; these pairs, taken from several
    // pages, show that it is the right one.
    const struct {
        QWidget *controle;
        int contexto;
    } casos[] = {
        {form->dePisPasep, 64},
        {form->dgDeficiencia->rbSim, 68},
        {form->cbSexo, 69},
        {form->deAnoChegada, 71},
        {form->deHoras, 79},
        {form->deVinculo, 82},
        {form->deTerFinal, 85},
        {form->dgAlvara->rbNao, 87},
        {form->deCodDeslig, 90},
        {form->edMeses[11], 91},
        {form->edAvisoPrevio, 94},
        {form->edAdiantamento, 95},
        {form->deMesParcelaFinal, 96},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Ajuda::contextoDe(c.controle), c.contexto) << dica(c.controle).toStdString();
    EXPECT_EQ(dica(form->dgAlvara->rbSim),
              QStringLiteral("Informe se existe alvará autorizando o trabalho do menor de 16 anos de idade"));
    EXPECT_EQ(dica(form->deMesParcelaFinal),
              QStringLiteral("Informe o mês do pagamento da parcela final ou única (99) do 13 salário."));
}

TEST_F(AjudaEmpreg, F1OpensTheTopicOfTheFocusedControlInFrontOfTheForm)
{
    // The help file and the establishment are set before the form runs, because the steps inside
    // `abre` execute only once its modal loop is going.
    Ajuda::defineArquivo(QStringLiteral(BRIVON_AJUDA));
    form->preparaInclusao(Estab);
    abre([this] {
        // A field on a hidden page cannot take the focus, so its page is brought forward first.
        form->pcEmpregados->setCurrentWidget(form->tAdmissao);
        form->deCBO->setFocus();
        // A failed ASSERT leaves only this lambda; `abre` then closes the form, and the modal run
        // still ends.
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->deCBO->hasFocus(); }));
        UsuarioTela::tecla(Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitFor([] { return Ajuda::janela() && Ajuda::janela()->isVisible(); }));
        // Becomes null if closing destroys the window, which is why the wait after Esc asks for
        // that before it asks for visibility.
        QPointer<QWidget> janela = Ajuda::janela();
        EXPECT_EQ(Ajuda::ancoraAtual(), QStringLiteral("contexto-81"));
        EXPECT_TRUE(janela->findChild<QTextBrowser *>()->toPlainText().contains(
            QStringLiteral("Código Brasileiro de Ocupações")));
        // The transient parent is what keeps the help window in front of the form.
        EXPECT_EQ(janela->windowHandle()->transientParent(), form->windowHandle());
        // Esc goes to the active window; sent too early, it would reach the form.
        ASSERT_TRUE(UsuarioTela::aguardaAtiva(janela));
        UsuarioTela::tecla(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return janela.isNull() || !janela->isVisible(); }));
        EXPECT_EQ(form->resultadoModal(), TFormulario::Nenhum) << "Esc closed the help, not the form";
    });
    // The window and the file name are held by Ajuda and not by the fixture, so they are cleared
    // here for the tests that follow.
    delete Ajuda::janela();
    Ajuda::defineArquivo({});
}

} // namespace
