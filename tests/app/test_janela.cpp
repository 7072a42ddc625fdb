// The main window: its commands, their enabling by the declarations that
// exist, the tips at the first activation, and the about box.
#include "app/ufmBRIVON.h"
#include "app/ufmInicioRegras.h"
#include "app/ufmSobre.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "platform/gui/Ajuda.h"
#include "platform/gui/Formulario.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The members are built in the constructor body, not in an initialiser list, because the folder
// has to be opened first. The destructor undoes them by hand: tips form, main window, entry
// module, data module.
class JanelaTeste : public ::testing::Test {
protected:
    JanelaTeste()
    {
        pasta.abre();
        modulo = std::make_unique<TdmBrivon>();
        janela = std::make_unique<TfmBRIVON>();
        entrada = std::make_unique<TdmEntradaDados>();
        dicas = std::make_unique<TfmInicioRegras>();
        // The global only borrows the form that dicas owns, so it has to be cleared before dicas
        // is reset.
        fmInicioRegras = dicas.get();
    }
    ~JanelaTeste() override
    {
        fmInicioRegras = nullptr;
        dicas.reset();
        janela.reset();
        entrada.reset();
        modulo.reset();
    }

    // Writes the row straight into the table, behind the window's back: the buttons don't change
    // until ControlaBotoes runs. The prefix is fixed at '00', so two rows differ by year or
    // inscription.
    static void insereEstabelecimento(const QString &ano, const QString &inscricao)
    {
        Consulta q;
        q.setSql(QStringLiteral("insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) "
                                "values (:ano, :inscricao, '00')"));
        q.setParam(QStringLiteral("ano"), ano);
        q.setParam(QStringLiteral("inscricao"), inscricao);
        q.execSql();
    }

    // True means the tips are switched off. Looks at the first row alone, and an empty table
    // counts as tips on.
    static bool dicasDesligadas()
    {
        Tabela t(QStringLiteral("BD8RESP"));
        t.open();
        return !t.eof() && t.asBoolean(QStringLiteral("InDicas"));
    }

    // Five toolbar buttons and six menu actions. QObject is the only base they share, hence the
    // element type.
    QList<QObject *> dependentes() const
    {
        TfmBRIVON &j = *janela;
        return {j.sbAbrir,   j.sbExcluir, j.sbVerInco,  j.sbRetif,         j.sbGravar,
                j.Abrir1,    j.Excluir1,  j.Verificar1, j.Gravardeclarao1, j.Gravarretificaodadeclarao1,
                j.Gerarcpia1};
    }

    // QAction and QWidget each have their own isEnabled. Whatever is not an action is cast without
    // a check, so the list may hold nothing but actions and widgets.
    static bool habilitado(QObject *o)
    {
        if (auto *a = qobject_cast<QAction *>(o))
            return a->isEnabled();
        return static_cast<QWidget *>(o)->isEnabled();
    }

    DialogosRoteiro roteiro;
    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> modulo;
    std::unique_ptr<TdmEntradaDados> entrada;
    std::unique_ptr<TfmBRIVON> janela;
    std::unique_ptr<TfmInicioRegras> dicas;
};

// Goes through three states of the table: empty, a 2002 row alone, then 2002 and 2004 together.
// The 2002 row stays in for the last step, so it must not hold the commands back either.
TEST_F(JanelaTeste, CommandsNeedingADeclarationFollowTheEstablishmentsOf2003And2004)
{
    janela->ControlaBotoes();
    for (QObject *o : dependentes())
        EXPECT_FALSE(habilitado(o));
    EXPECT_TRUE(janela->sbNova->isEnabled());
    EXPECT_TRUE(janela->Imprimir1->isEnabled());
    EXPECT_TRUE(janela->Restaurarcpia1->isEnabled());

    insereEstabelecimento(QStringLiteral("2002"), QStringLiteral("11222333000181"));
    janela->ControlaBotoes();
    for (QObject *o : dependentes())
        EXPECT_FALSE(habilitado(o)) << "only 2003 and 2004 count";

    insereEstabelecimento(QStringLiteral("2004"), QStringLiteral("11222333000262"));
    janela->ControlaBotoes();
    for (QObject *o : dependentes())
        EXPECT_TRUE(habilitado(o));
}

// For each command the buttons start disabled while a 2003 row waits in the table. If sbAbrir is
// enabled after the trigger, the command has refreshed the buttons; if it is still disabled, it
// has not. Imprimir1, for instance, returns with the row present and sbAbrir still off.
TEST_F(JanelaTeste, OnlyTheListedCommandsUpdateTheButtonsWhenTheyReturn)
{
    const QList<QPair<QAction *, bool>> comandos = {
        {janela->DadosResponsvel1, false}, {janela->Imprimir1, false},
        {janela->IndexarArquivos1, false}, {janela->Nova1, true},
        {janela->AnoAnterior, true},       {janela->AnoAtual, true},
        {janela->Analisador2, true},       {janela->Restaurarcpia1, true},
    };
    int n = 0;
    for (const auto &[comando, atualiza] : comandos) {
        // Runs while the table is empty, so the buttons go back to disabled. Without it, the state
        // left by Nova1 would let AnoAnterior pass without refreshing anything.
        janela->ControlaBotoes();
        // The counter gives each round its own inscription: 11222333000100 for the first command,
        // 11222333000107 for the eighth.
        insereEstabelecimento(QStringLiteral("2003"),
                              QStringLiteral("112223330001%1").arg(n++, 2, 10, QLatin1Char('0')));
        // A command that opens a form: the user closes it at once.
        QTimer::singleShot(0, [] {
            if (auto *form = qobject_cast<TFormulario *>(QApplication::activeModalWidget()))
                form->setResultadoModal(TFormulario::Cancela);
        });
        // A command with a modal form blocks here until the timer set above closes it, so the
        // timer has to be set before the trigger.
        comando->trigger();
        EXPECT_EQ(janela->sbAbrir->isEnabled(), atualiza) << comando->text().toStdString();
        // Empties the table for the ControlaBotoes call that opens the next round.
        Consulta apaga;
        apaga.setSql(QStringLiteral("delete from BD8EMP"));
        apaga.execSql();
    }
}

TEST_F(JanelaTeste, CommandsOpenTheirForms)
{
    // Verificar1 and Gerarcpia1 need a declaration. Triggering a disabled action does nothing, so
    // without this row no form would open for them.
    insereEstabelecimento(QStringLiteral("2003"), QStringLiteral("11222333000181"));
    janela->ControlaBotoes();
    const QList<QPair<QAction *, const char *>> comandos = {
        {janela->Nova1, "TfmNovaDecl"},
        {janela->Verificar1, "TfmVerInco00"},
        {janela->Gerarcpia1, "TfmBackup00"},
        {janela->Restaurarcpia1, "TfmRestore00"},
        {janela->IndexarArquivos1, "TfmGeraIndice"},
    };
    for (const auto &[comando, formulario] : comandos) {
        // Stays empty when no TFormulario is the active modal window, and the comparison below
        // then fails with the command's text.
        QString aberto;
        QTimer::singleShot(0, [&aberto] {
            if (auto *form = qobject_cast<TFormulario *>(QApplication::activeModalWidget())) {
                // The meta-object gives the class of the actual form, although the pointer is to
                // its base.
                aberto = QString::fromLatin1(form->metaObject()->className());
                form->setResultadoModal(TFormulario::Cancela);
            }
        });
        comando->trigger();
        EXPECT_EQ(aberto, QString::fromLatin1(formulario)) << comando->text().toStdString();
    }
}

TEST_F(JanelaTeste, MenuAndToolbarCarryTheirTexts)
{
    TfmBRIVON &j = *janela;
    const QList<QPair<QToolButton *, const char *>> dicasBotoes = {
        {j.sbNova, "Nova Declaração"},
        {j.sbAbrir, "Abrir Declaração"},
        {j.sbExcluir, "Excluir Declaração"},
        {j.sbVerInco, "Verificar Inconsistências da Declaração"},
        {j.sbGravar, "Gravar Declaração"},
        {j.sbRetif, "Gravar Declaração Retificação"},
        {j.sbResp, "Dados do Responsável pela Declaração Orvi"},
        {j.sbRelatorio, "Imprimir Relatório"},
        {j.sbImpAnoAnterior, "Importar Arquivo Ano-Base 2002"},
        {j.sbImpAnoAtual, "Importar Arquivo Ano-Base 2003"},
        {j.sbAnalisador, "Analisador"},
        {j.sbConsDisq, "Consultar Disquete Arquivo do Ano"},
        {j.sbPesquisa, "Pesquisa de Satisfação"},
        {j.spHelp, "Ajuda do Brivon"},
    };
    // Ties the list above to the toolbar: a button added to the panel but not to the list fails
    // here.
    EXPECT_EQ(j.Panel1->findChildren<QToolButton *>().size(), 14);
    for (const auto &[botao, dica] : dicasBotoes) {
        EXPECT_EQ(botao->toolTip(), QString::fromUtf8(dica));
        EXPECT_TRUE(botao->autoRaise()) << dica;
    }
    // The ampersand marks the access key, here Alt+2, and is part of the stored text.
    EXPECT_EQ(j.sbImpAnoAnterior->text(), QStringLiteral("200&2"));

    QStringList barra;
    for (QAction *a : j.menuBar()->actions())
        barra << a->text();
    EXPECT_EQ(barra, (QStringList{"&Declaração", "&Analisador", "&Utilitários", "&Pesquisa", "A&juda"}));
    QStringList declaracao;
    // Separators have no text of their own, so they are written as "-" to check their places too.
    for (QAction *a : j.MenuItem1->actions())
        declaracao << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(declaracao, (QStringList{"&Nova...", "&Abrir...", "&Excluir...", "-",
                                       "&Verificar Inconsistências da Declaração ...", "-", "&Dados Responsável ...",
                                       "&Gravar Declaração...", "-", "Gravar &Retificação da Declaração...", "-",
                                       "&Imprimir...", "-", "Im&portar...", "-", "&Sair"}));
    EXPECT_EQ(j.AnoAnterior->text(), QStringLiteral("Ano Anterior  200&2"));
    EXPECT_EQ(j.AnoAtual->text(), QStringLiteral("Ano Atual       200&3"));
    EXPECT_EQ(j.AjudadoBrivon1->shortcut(), QKeySequence(Qt::Key_F1));
    // A property that is not set would read as 0, so a missing help context fails as well.
    EXPECT_EQ(j.Nova1->property("contextoAjuda").toInt(), 831);
    EXPECT_EQ(j.Consultardisquetedoano1->property("contextoAjuda").toInt(), 933);
}

TEST_F(JanelaTeste, ShowingSetsVersionAndCaption)
{
    janela->show();
    EXPECT_EQ(janela->AnoBase, 2003);
    EXPECT_EQ(janela->Versao, QStringLiteral("2003.1"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Brivon2003 - Gerador de Declaração Orvi [Versão: 2003.1]"));
}

// The box is ticked in the first pass and cleared in the second, on the same form and the same
// table.
TEST_F(JanelaTeste, TipsFlagStoresTrueAndFalse)
{
    for (const bool marcado : {true, false}) {
        // With marcado true, the first pass, nothing is stored yet and false is expected. In the
        // second pass the flag stored by the first is expected back, so true.
        EXPECT_EQ(dicas->abreTabela(), !marcado && dicasDesligadas());
        dicas->dkDicas->setChecked(marcado);
        dicas->BtFecharClick();
        EXPECT_FALSE(dicas->ta8Resp.isOpen());
        EXPECT_EQ(dicasDesligadas(), marcado);
        Consulta q;
        q.setSql(QStringLiteral("select count(*) as n from BD8RESP where InDicas = :v"));
        q.setParam(QStringLiteral("v"), marcado ? 1 : 0);
        q.open();
        // A null flag would match neither 1 nor 0, and a row added by the second pass would leave
        // the first one with the old value.
        EXPECT_EQ(q.asInteger(QStringLiteral("n")), 1) << "one row, the flag written explicitly";
    }
}

// Presses "&Ok" in the tips dialog whenever it is shown, counting the showings.
class ClicaOkAoMostrar : public QObject {
public:
    explicit ClicaOkAoMostrar(TfmInicioRegras *f)
        : m_f(f)
    {
        f->installEventFilter(this);
    }
    int mostrado = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The click is queued because the Show event arrives while the form is still being shown.
        // It runs once the event loop turns again, which for a modal form is its own loop.
        if (e->type() == QEvent::Show) {
            ++mostrado;
            QMetaObject::invokeMethod(
                m_f, [f = m_f] { f->BtFechar->click(); }, Qt::QueuedConnection);
        }
        // The event is only watched: returning false lets it go on to the form.
        return false;
    }

private:
    TfmInicioRegras *m_f;
};

TEST_F(JanelaTeste, FirstActivationShowsTheTipsUnlessSwitchedOff)
{
    // Stores the flag as switched off before the main window is first shown, since the activation
    // below is the one that decides.
    dicas->abreTabela();
    dicas->dkDicas->setChecked(true);
    dicas->BtFecharClick();

    // Installed after the flag is stored and before the window is shown, so a showing caused by
    // the activation would be counted.
    ClicaOkAoMostrar clica(dicas.get());
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->PrimeiraAtivacao, QStringLiteral("N"));
    EXPECT_EQ(clica.mostrado, 0);
    EXPECT_FALSE(dicas->ta8Resp.isOpen()) << "not left open when the tips are not shown";

    // "Informações Úteis" shows them whatever the flag says.
    janela->Informaesteis1->trigger();
    EXPECT_EQ(clica.mostrado, 1);
    EXPECT_TRUE(dicasDesligadas());
}

// QDesktopServices calls its handler by slot name, so the class needs Q_OBJECT and a slot called
// abre that takes a QUrl.
class CapturaUrl : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertas;
public slots:
    void abre(const QUrl &url) { abertas << url; }
};

TEST_F(JanelaTeste, AboutShowsTheRunningVersionAndOpensItsLinks)
{
    CapturaUrl captura;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &captura, "abre");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &captura, "abre");
    // Differs from the 2003.1 that showing the main window sets, so a version written into the box
    // itself would fail.
    janela->Versao = QStringLiteral("2003.7");
    TfmSobre sobre;
    sobre.show();
    EXPECT_EQ(sobre.versao->text(), QStringLiteral("Versão 2003.7"));
    QTest::mouseClick(sobre.laEmail, Qt::LeftButton);
    QTest::mouseClick(sobre.laEndInternet, Qt::LeftButton);
    // Both handlers are removed before the ASSERT, which leaves the test at once on failure.
    // Otherwise they would stay registered for a captura that no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(captura.abertas.size(), 2);
    EXPECT_EQ(captura.abertas[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(captura.abertas[0].path(), TfmSobre::EnderecoEmail);
    EXPECT_EQ(captura.abertas[1], QUrl(TfmBRIVON::EnderecoInternet));
}

} // namespace

#include "test_janela.moc"
