// Every window of the program whole on the screen, as the user sees it: at a real
// display the window manager's frame and title bar included, at 640 x 480 and at
// 1024 x 768 (scripts/test runs these cases at both, and headless, where there is
// no frame and the window's own geometry is held to the same rule). Entry forms and
// lists stand below the main window's toolbar; the forms scale with the screen.
#include "app/Inicializacao.h"
#include "app/ufmBRIVON.h"
#include "app/ufmInicioRegras.h"
#include "app/ufmPesq.h"
#include "app/ufmRetifRegras.h"
#include "app/ufmSobre.h"
#include "backup/ufmBackup00.h"
#include "backup/ufmGeraIndice.h"
#include "backup/ufmRestore00.h"
#include "db/udmBrivon.h"
#include "db/udmDadosResp.h"
#include "db/udmEntradaDados.h"
#include "declfile/gui/ImportaArquivo.h"
#include "declfile/gui/IntroducaoGravacao.h"
#include "declfile/gui/ufmAnalis02.h"
#include "declfile/gui/ufmAnalisRegras.h"
#include "declfile/gui/ufmGravaDecl00.h"
#include "declfile/gui/ufmGravaDecl01.h"
#include "declfile/gui/ufmGravaDecl02.h"
#include "declfile/gui/ufmGravaDecl03.h"
#include "declfile/gui/ufmGravaDecl04.h"
#include "declfile/gui/ufmImport00.h"
#include "declfile/gui/ufmImport01.h"
#include "declfile/gui/ufmImport02.h"
#include "declfile/gui/ufmImport03.h"
#include "declfile/gui/ufmRelatorio04.h"
#include "declfile/gui/ufmRetifDecl01.h"
#include "declfile/gui/ufmRetifDecl02.h"
#include "entry/PainelDadosResp.h"
#include "entry/ufmAltVinculo.h"
#include "entry/ufmConEmpreg.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmCopEstab.h"
#include "entry/ufmDadosEmpreg.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmDadosResp.h"
#include "entry/ufmExclMult.h"
#include "entry/ufmExcluir.h"
#include "entry/ufmNovaDecl.h"
#include "entry/ufmSelecao.h"
#include "entry/ufmSemEmpregados.h"
#include "entry/ufmTipoInscricao.h"
#include "platform/disco/Disquete.h"
#include "platform/gui/Ajuda.h"
#include "platform/gui/DialogosQt.h"
#include "platform/gui/Escala.h"
#include "platform/gui/ListaMarcavel.h"
#include "platform/gui/Mascara.h"
#include "platform/gui/Paginas.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "reports/AssistenteImpressao.h"
#include "rules/gui/VerificaInconsistencias.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/TeclasAcesso.h"
#include "tests/support/TelaTeste.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace {

using TelaTeste::confereNaTela;

// What the window manager lets the user do with the window, as it announced it on the
// window (_NET_WM_ALLOWED_ACTIONS); headless, where none runs, nothing.
QStringList acoesPermitidas(QWidget &janela)
{
    // Null when Qt does not run on X11, as with a headless platform.
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    // The connection belongs to Qt, so it is used here but not closed.
    xcb_connection_t *conexao = x11->connection();
    // Turns a name into the server's number for it. The reply is allocated by xcb and freed here;
    // without a reply the result is XCB_ATOM_NONE.
    const auto atomo = [conexao](const char *nome) {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            conexao, xcb_intern_atom(conexao, 0, uint16_t(strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    // Reads from offset 0 up to 64 units of 32 bits, which is room for 64 atoms. winId also makes
    // sure the window has a native handle to ask about.
    xcb_get_property_reply_t *p = xcb_get_property_reply(conexao,
                                                         xcb_get_property(conexao, 0, xcb_window_t(janela.winId()),
                                                                          atomo("_NET_WM_ALLOWED_ACTIONS"),
                                                                          XCB_ATOM_ATOM, 0, 64),
                                                         nullptr);
    QStringList acoes;
    if (p) {
        const auto *atomos = static_cast<const xcb_atom_t *>(xcb_get_property_value(p));
        // The length comes in bytes, so 20 bytes are 5 atoms. A property that is not set has
        // length 0 and leaves the list empty, which confereSoFechar takes as not announced yet.
        for (int i = 0; i < xcb_get_property_value_length(p) / int(sizeof(xcb_atom_t)); ++i) {
            xcb_get_atom_name_reply_t *n = xcb_get_atom_name_reply(conexao, xcb_get_atom_name(conexao, atomos[i]),
                                                                   nullptr);
            // The name is not ended by a zero, so its length has to be passed along.
            if (n)
                acoes << QString::fromLatin1(xcb_get_atom_name_name(n), xcb_get_atom_name_name_length(n));
            std::free(n);
        }
        std::free(p);
    }
    return acoes;
}

const QString Inscricao = QStringLiteral("11222333000181");

// Puts one responsible person, one establishment and one link in a new folder, then shows the main
// window maximised, because the forms are placed relative to its toolbar. There is no destructor:
// the members go in reverse order of declaration, so the modules and the window are gone before
// the folder.
class Telas : public ::testing::Test {
protected:
    Telas()
    {
        pasta.abre();
        // InDicas set to 1 switches the tips off, so their dialog does not open over the main
        // window when it is first activated.
        LinhasTeste::insere(QStringLiteral("BD8RESP"),
                            LinhasTeste::com(LinhasTeste::responsavelValido(), {{"InDicas", "1"}}));
        // The longest texts a form shows.
        LinhasTeste::insere(QStringLiteral("BD8EMP"),
                            LinhasTeste::com(LinhasTeste::estabelecimentoValido(Inscricao),
                                             {{"NoRazaoEstabelecimento", QString(52, QLatin1Char('W'))},
                                              {"TxEmailEstabelecimento", QString(45, QLatin1Char('W'))}}));
        // A long employee name, so that the lists of links are measured with a wide line.
        LinhasTeste::insere(
            QStringLiteral("BD8VINC"),
            LinhasTeste::com(LinhasTeste::vinculoValido(Inscricao),
                             {{"NoEmpregado", QStringLiteral("JOSE DA SILVA XAVIER DE ALBUQUERQUE MM")}}));
        modulo = std::make_unique<TdmBrivon>();
        janela = std::make_unique<TfmBRIVON>();
        entrada = std::make_unique<TdmEntradaDados>();
        janela->showMaximized();
        // The toolbar's place on the screen is read later by confereEntrada, so the window has to
        // be really there first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    // The window whole on the screen.
    static void confere(QWidget &w)
    {
        TelaTeste::mostra(w);
        confereNaTela(w);
    }

    // A window with only the close box: neither its flags ask for a minimise or maximise box
    // nor the window manager offers one (a modal window minimised takes no input).
    static void confereSoFechar(QWidget &w)
    {
        const std::string qual = w.windowTitle().toStdString();
        // The flags can be read on every platform, so this half of the check runs headless too.
        EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << qual;
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        QStringList acoes;
        // The window manager writes the property some time after the window appears, so the list
        // is read again until it is not empty. The assignment inside the condition is intended: it
        // keeps the last reading for the checks below.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(acoes = acoesPermitidas(w)).isEmpty(); })) << qual;
        EXPECT_TRUE(acoes.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")))
            << qual << ": " << acoes.join(' ').toStdString();
        // Maximising is announced as separate horizontal and vertical actions; the horizontal one
        // is looked for here.
        for (const char *caixa : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ"})
            EXPECT_FALSE(acoes.contains(QLatin1String(caixa))) << qual << ": " << acoes.join(' ').toStdString();
    }

    // An entry form or list: whole on the screen and below the toolbar, whose commands stay in sight.
    void confereEntrada(QWidget &w)
    {
        confere(w);
        const QWidget *barra = janela->Panel1;
        // The point at the panel's full height is the first row below it. With a toolbar starting
        // at 40 and 42 high, the form's frame, title bar included, may start at 82 but not at 81.
        EXPECT_GE(w.frameGeometry().top(), barra->mapToGlobal(QPoint(0, barra->height())).y())
            << w.windowTitle().toStdString() << " on " << TelaTeste::tamanhoTela(w).toStdString();
    }

    // The responsible person's values whole, the masked inscription, its kind and the
    // municipality code among them.
    static void confereValores(const TPainelDadosResp &painel)
    {
        // An empty field would pass the check of whole texts below without showing anything, so
        // these three must be filled.
        for (const QLineEdit *e : std::initializer_list<const QLineEdit *>{painel.mdInscricao, painel.edTipoInscricao,
                                                                           painel.deCodMunicipio})
            EXPECT_FALSE(e->text().isEmpty());
        // Finds the line edits at any depth in the panel, so fields added later are measured
        // without a change here.
        for (const QLineEdit *e : painel.findChildren<QLineEdit *>()) {
            EXPECT_TRUE(TelaTeste::textoInteiro(*e))
                << "\"" << e->displayText().toStdString() << "\" on " << TelaTeste::tamanhoTela(painel).toStdString();
        }
    }

    // Each page's caption whole on its tab: nothing elided, no tab behind arrows or past
    // the edge of the pages, each tab wider and taller than its caption's lines.
    static void confereAbas(const QTabWidget &paginas, const QStringList &legendas)
    {
        const QTabBar *abas = paginas.tabBar();
        const std::string tela = TelaTeste::tamanhoTela(paginas).toStdString();
        EXPECT_EQ(abas->elideMode(), Qt::ElideNone) << tela;
        EXPECT_FALSE(abas->usesScrollButtons()) << tela;
        // The tab bar is a child of the tab widget, so its geometry and the widget's rect are in
        // the same coordinates.
        EXPECT_LE(abas->geometry().right(), paginas.rect().right()) << tela;
        // Leaves the helper when the counts differ, so the loop does not index past the expected
        // captions.
        ASSERT_EQ(abas->count(), legendas.size());
        for (int i = 0; i < abas->count(); ++i) {
            const std::string qual = legendas.at(i).toStdString() + " on " + tela;
            EXPECT_EQ(abas->tabText(i), legendas.at(i)) << qual;
            // The caption is broken into lines just as on the tab before it is measured, and the
            // mnemonic flag keeps an ampersand from counting as a character.
            const QSize texto = abas->fontMetrics().size(Qt::TextShowMnemonic,
                                                         LegendaEmDuasLinhas(legendas.at(i), abas->fontMetrics()));
            const QRect aba = abas->tabRect(i);
            EXPECT_GT(aba.width(), texto.width()) << qual;
            EXPECT_GT(aba.height(), texto.height()) << qual;
            EXPECT_LE(aba.right(), abas->rect().right()) << qual;
        }
    }

    // The employee forms take the establishment from their caller. The name is 52 W's, as in the
    // row inserted by the constructor.
    static EstabelecimentoEmpreg estabelecimento()
    {
        return {QStringLiteral("2003"),        Inscricao,           QStringLiteral("01"),
                QString(52, QLatin1Char('W')), QStringLiteral("1"), false};
    }

    // Script and folder are declared before the modules and the window, and so outlive them.
    DialogosRoteiro dialogos;
    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> modulo;
    std::unique_ptr<TfmBRIVON> janela;
    std::unique_ptr<TdmEntradaDados> entrada;
};

// What the check of access letters counts: the controls in sight together, a page of
// tabs with the controls around it but not with the other pages.
TEST(TeclasAcesso, RepetidasSoEntreControlesVistosJuntos)
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *paginas = new QTabWidget(&janela);
    auto *primeira = new QWidget;
    auto *rotulo = new QLabel(QStringLiteral("&Nome"), primeira);
    // A label's access letter works through its buddy, so without one the &N would lead nowhere.
    rotulo->setBuddy(new QLineEdit(primeira));
    new QVBoxLayout(primeira);
    primeira->layout()->addWidget(rotulo);
    auto *segunda = new QWidget;
    new QPushButton(QStringLiteral("&Novo"), segunda);
    paginas->addTab(primeira, QStringLiteral("&Pessoais"));
    paginas->addTab(segunda, QStringLiteral("&Admissão"));
    layout->addWidget(paginas);
    // Shares the letter C with "&Concluir" but is hidden for now, so it must not be reported yet.
    auto *oculto = new QPushButton(QStringLiteral("&Cancelar"), &janela);
    oculto->hide();
    layout->addWidget(new QPushButton(QStringLiteral("&Concluir"), &janela));
    layout->addWidget(oculto);
    janela.show();
    const auto repetidas = [&] { return TeclasAcesso::repetidas(janela).join(QLatin1Char('\n')).toStdString(); };
    // C is shared with a hidden button, and N lies on two pages that are not seen together:
    // nothing is repeated.
    EXPECT_EQ(repetidas(), "");

    auto *avancar = new QPushButton(QStringLiteral("&Avançar >"), &janela);
    layout->addWidget(avancar);
    // A child added to a window already on the screen stays hidden until it is shown explicitly.
    avancar->show();
    oculto->show();
    // Two clashes appear: A between the new button and a tab, whose caption is in sight on either
    // page, and C now that both buttons show.
    EXPECT_EQ(repetidas(), "Alt+A: QPushButton \"&Avançar >\", QTabBar \"&Admissão\"\n"
                           "Alt+C: QPushButton \"&Cancelar\", QPushButton \"&Concluir\"");
    // N: the label's on the first page, the button's on the second.
    avancar->setText(QStringLiteral("Ava&nçar >"));
    // A is free again. N is reported as two pairs, one for each page with the button outside the
    // tabs, while the label and the button of different pages are not paired with each other.
    EXPECT_EQ(repetidas(), "Alt+C: QPushButton \"&Cancelar\", QPushButton \"&Concluir\"\n"
                           "Alt+N: QPushButton \"Ava&nçar >\", QLabel \"&Nome\"\n"
                           "Alt+N: QPushButton \"&Novo\", QPushButton \"Ava&nçar >\"");
}

TEST_F(Telas, JanelaPrincipal)
{
    confereNaTela(*janela);
    // The toolbar's buttons stand apart, the years' too.
    QList<QToolButton *> botoes = janela->Panel1->findChildren<QToolButton *>();
    // findChildren returns the buttons in the order of the object tree, not by position. Sorting
    // by x makes neighbours in the list neighbours on the screen.
    std::sort(botoes.begin(), botoes.end(), [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
    // QRect::right is the last column inside the button. For a button at 10 with width 20 it is
    // 29, so the next one must start at 31 or later, leaving at least one free column.
    for (qsizetype i = 1; i < botoes.size(); ++i)
        EXPECT_GT(botoes.at(i)->x(), botoes.at(i - 1)->geometry().right() + 1) << botoes.at(i)->toolTip().toStdString();
    // The text of a year has to fit with more than 4 pixels to spare.
    for (QToolButton *ano : {janela->sbImpAnoAnterior, janela->sbImpAnoAtual})
        EXPECT_GT(ano->width(), ano->fontMetrics().horizontalAdvance(QStringLiteral("2002")) + 4);
}

// The establishment has to be told which record to open before Abre is called, and the lists and
// employee forms are loaded through their own prepare methods, as no user picks anything here.
// Forms that would lie over the next one are hidden or go out of scope.
TEST_F(Telas, FormulariosDeEntradaEListas)
{
    {
        TfmNovaDecl nova(janela.get());
        nova.prepara();
        confereEntrada(nova);
        confereSoFechar(nova);
        nova.hide();
    }
    UsoFormularioEstab estab(janela.get());
    estab->NovaDeclaracao = false;
    estab->AnoBaseEstab = QStringLiteral("2003");
    estab->InscricaoEstab = Inscricao;
    estab->PrefixoEstab = QStringLiteral("01");
    // The pages are checked below, which makes sense only if the record was found and the form
    // opened.
    ASSERT_TRUE(estab->Abre());
    confereEntrada(*estab.operator->());
    const QString continuacao = QStringLiteral("Informações Econômicas (Cont)");
    confereAbas(*estab->pcInformacoes, {QStringLiteral("Informações Cadastrais"),
                                        QStringLiteral("Informações Econômicas"), continuacao, continuacao});
    // The two continuations read the same: their tooltips tell them apart.
    EXPECT_NE(estab->pcInformacoes->tabToolTip(2), estab->pcInformacoes->tabToolTip(3));
    estab->hide();

    // The same list form serves two uses, chosen by the argument of executa, and both are
    // measured.
    for (const bool exclusao : {false, true}) {
        TfmConEstab lista(janela.get());
        // Handed over before executa, which blocks until the list is closed. The steps run while
        // it is open and end by setting Cancela, without which the call would not return.
        depois(&lista, [&] {
            confereEntrada(lista);
            // Columns as wide as their titles and values, the name taking the rest, none
            // scrolled out of sight.
            const QTableView *grade = lista.DBGridEstab;
            // Column 2 takes whatever width the others leave, so it is left out of the loop below.
            EXPECT_EQ(grade->horizontalHeader()->sectionResizeMode(2), QHeaderView::Stretch);
            // The value measured is that of the first row, the establishment inserted by the
            // fixture.
            for (int c : {0, 1, 3, 4}) {
                const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
                const QString valor = grade->model()->index(0, c).data().toString();
                EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(valor)) << titulo.toStdString();
                EXPECT_GE(grade->columnWidth(c), grade->horizontalHeader()->fontMetrics().horizontalAdvance(titulo))
                    << titulo.toStdString();
            }
            EXPECT_FALSE(grade->horizontalScrollBar()->isVisible());
            lista.setResultadoModal(TFormulario::Cancela);
        });
        lista.executa(exclusao);
    }

    TfmConEmpreg empregados(janela.get());
    empregados.preparaLista(estabelecimento());
    confereEntrada(empregados);

    TfmDadosEmpreg empregado(janela.get());
    empregado.preparaAlteracao(estabelecimento(), LinhasTeste::Pis, QStringLiteral("01022000"), QString());
    confereEntrada(empregado);
    confereSoFechar(empregado);
    // Scaled with the screen, as every form, its pages' captions whole.
    const QSize tela = empregado.screen()->size();
    // At 640 wide the forms have their designed size, so the scaling is checked on other widths.
    if (tela.width() != 640) {
        EXPECT_DOUBLE_EQ(empregado.font().pointSizeF(), Escala::FonteProjetada * Escala::fatorConteudo(tela));
        // The designed width of 637 grows in proportion and is cut to a whole number: at 1024
        // wide, 637 * 1024 / 640 gives 1019.
        EXPECT_EQ(empregado.frameGeometry().width(), 637 * tela.width() / 640);
        EXPECT_DOUBLE_EQ(empregados.font().pointSizeF(), Escala::FonteProjetada * Escala::fatorConteudo(tela));
    }
    confereAbas(*empregado.pcEmpregados,
                {QStringLiteral("Dados Pessoais do Empregado/Servidor"), QStringLiteral("Informações Admissão"),
                 QStringLiteral("Vínculo Empregatício"), QStringLiteral("Afastamento"),
                 QStringLiteral("Remunerações Mensais")});

    {
        // In its own block, so the form is gone before the next one is shown.
        TfmDadosResp resp(janela.get());
        confereEntrada(resp);
        confereValores(*resp.Painel);
        confereSoFechar(resp);
    }
    TfmExcluir exclusao(janela.get());
    // The key has to be set before the form is shown, as no list has picked the establishment.
    exclusao.AnoBaseExclusao = QStringLiteral("2003");
    exclusao.InscricaoExclusao = Inscricao;
    exclusao.PrefixoExclusao = QStringLiteral("01");
    confereEntrada(exclusao);
}

// The small dialogs and the pick forms: whole, and with only the close box.
TEST_F(Telas, DialogosPequenos)
{
    // Hides each dialog after its checks, so that it does not cover the next or take the focus
    // from it.
    const auto confereDialogo = [](QWidget &w) {
        confere(w);
        confereSoFechar(w);
        w.hide();
    };
    TfmInicioRegras dicas(janela.get());
    // The table is opened and closed by hand, because the dialog is only hidden here and its Ok
    // button, which stores and closes, is not pressed.
    dicas.abreTabela();
    confereDialogo(dicas);
    dicas.fechaTabela();
    TfmSobre sobre(janela.get());
    confereDialogo(sobre);
    TfmRetifRegras regras(janela.get());
    confereDialogo(regras);
    TfmPesq pesquisa(janela.get());
    confereDialogo(pesquisa);
    TfmTipoInscricao tipo(janela.get());
    confereDialogo(tipo);
    TfmSemEmpregados semEmpregados(janela.get());
    confereDialogo(semEmpregados);
    // The pick form is one class that takes its table from the argument. The values are listed by
    // hand, so a new kind of Selecao has to be added here to be measured.
    for (const Selecao qual :
         {Selecao::Tb8Instr, Selecao::Tp8adm, Selecao::Tb8TpSal, Selecao::Tb8Vinc, Selecao::Tb8Desl, Selecao::Tb8Nacio,
          Selecao::Tb8Raca, Selecao::Tb8NatJu, Selecao::MesesAno, Selecao::Tb8Afast, Selecao::Tb8Cnae, Selecao::Tb8CBO,
          Selecao::T8Munic}) {
        TfmSelecao escolha(qual);
        confereDialogo(escolha);
    }
}

TEST_F(Telas, AssistentesDeLote)
{
    // Year, inscription and prefix of the fixture's establishment, shared by the copy and the
    // exclusion below.
    const ChaveEstabelecimento chave{QStringLiteral("2003"), Inscricao, QStringLiteral("01")};
    {
        TfmCopEstab00 copia;
        // The origin is set before the page is shown, since in the real course an earlier page
        // would have chosen it.
        copia.fmCopEstab02()->Origem = chave;
        // The pages are of different classes, so the list names the base pointer type explicitly;
        // it could not be deduced. The pages are reached through the first form, which must
        // therefore live through the loop.
        for (TFormulario *p : std::initializer_list<TFormulario *>{
                 &copia, copia.fmCopEstabRegras(), copia.fmCopEstab01(), copia.fmCopEstab02(), copia.fmCopEstab03()}) {
            confere(*p);
            // The links to copy, the longest name whole.
            if (p == copia.fmCopEstab02())
                TelaTeste::confereLinhasInteiras(*copia.fmCopEstab02()->clVinculos);
            p->hide();
        }
    }
    {
        TfmExclMult00 exclusao;
        // Fills the list of links directly, without going through the pages before it. An empty
        // list would give confereLinhasInteiras nothing to measure.
        exclusao.fmExclMult03()->carregaVinculos(chave, QStringLiteral("0"));
        for (TFormulario *p :
             std::initializer_list<TFormulario *>{&exclusao, exclusao.fmExclMult01(), exclusao.fmExclMult02(),
                                                  exclusao.fmExclMult03(), exclusao.fmExclMult04()}) {
            confere(*p);
            if (p == exclusao.fmExclMult03())
                TelaTeste::confereLinhasInteiras(*exclusao.fmExclMult03()->clVinculos);
            p->hide();
        }
    }
    TfmAltVinculo00 tipo;
    for (TFormulario *p : std::initializer_list<TFormulario *>{&tipo, tipo.fmAltVinculo01(), tipo.fmAltVinculo02()}) {
        confere(*p);
        p->hide();
    }
}

TEST_F(Telas, AssistentesDoArquivo)
{
    {
        AssistenteVerInco verificacao(2003, QStringLiteral("2003.1"));
        // The assistant is not run from its start, so the list of establishments is loaded by hand
        // before its page is measured.
        verificacao.fmVerInco01.CarregaEstabelecimentos();
        for (TFormulario *p : std::initializer_list<TFormulario *>{&verificacao.fmVerInco00, &verificacao.fmVerInco01,
                                                                   &verificacao.fmVerInco02}) {
            confere(*p);
            // The establishments to verify, the longest name whole.
            if (p == &verificacao.fmVerInco01)
                TelaTeste::confereLinhasInteiras(*verificacao.fmVerInco01.LEmpresas);
            p->hide();
        }
    }
    {
        TfmGravaDecl00 introducao;
        confere(introducao);
        confereSoFechar(introducao);
        introducao.hide();
        SelecaoGravacao selecao;
        // The key is year, inscription and prefix run together: 20031122233300018101. The three
        // lists go in step, so the entry at one index is the same establishment in chaves, itens
        // and marcados.
        selecao.chaves << QStringLiteral("2003") + Inscricao + QStringLiteral("01");
        // Built for the widest line: 52 W's for the name and six digits for the count of links.
        selecao.itens << ItemEscolhaEstabelecimento({QStringLiteral("2003"), Inscricao, QStringLiteral("01"),
                                                     QStringLiteral("1"), QString(52, QLatin1Char('W')),
                                                     QStringLiteral("999999")});
        selecao.marcados << true;
        TfmGravaDecl02 escolha(selecao);
        confere(escolha);
        // The longest line whole, the count of links at its end in sight.
        TelaTeste::confereLinhasInteiras(*escolha.clEmpresas);
        escolha.hide();
        dmDadosResp = nullptr;
        TdmDadosResp dados;
        // This form and the verification page get the address of selecao, which is therefore
        // declared before them and outlives them.
        TfmGravaDecl03 responsavel(&selecao);
        confere(responsavel);
        responsavel.hide();
        TfmGravaDecl01 verificacao(&selecao, {});
        confere(verificacao);
        // The same check of the person's values as in the entry form, since this page shows them
        // in its own panel.
        confereValores(*verificacao.PDados);
        verificacao.hide();
        TfmGravaDecl04 fim;
        confere(fim);
        fim.hide();
    }
    {
        TfmRetifDecl01 retificacao;
        confere(retificacao);
        retificacao.hide();
        TfmRetifDecl02 escolha({{QStringLiteral("2003"), Inscricao, QStringLiteral("01"), QStringLiteral("1"),
                                 QString(52, QLatin1Char('W')), QStringLiteral("999999")}});
        confere(escolha);
        // Marks the first establishment and then calls the handler directly, so that the list of
        // links belongs to it when both lists are measured.
        escolha.clEmpresas->marca(0, true);
        escolha.clEmpresasMarca(0);
        for (const QListWidget *lista : {escolha.clEmpresas, escolha.clVinculos})
            TelaTeste::confereLinhasInteiras(*lista);
        escolha.hide();
    }
    {
        TfmImport00 importacao(QStringLiteral("Anterior - Ano 2002"));
        confere(importacao);
        importacao.hide();
        // The pages take a figure from their caller. An empty pixmap is enough here, since what is
        // checked is the place of the window.
        TfmImport01 estrutura(QStringLiteral("Importação"), QPixmap(), true);
        confere(estrutura);
        estrutura.hide();
        TfmImport02 carga(QStringLiteral("Importação"), QPixmap());
        confere(carga);
        carga.hide();
        TfmImport03 fim(QStringLiteral("Importação"), QPixmap(), 2002);
        confere(fim);
        fim.hide();
    }
    {
        AssistenteAnalisador analisador;
        // The rules and the final page borrow the figure of the first page, so the assistant has
        // to be built before them.
        TfmAnalisRegras regras(analisador.fmAnalis00.Figura());
        TfmAnalis02 fim(analisador.fmAnalis00.Figura());
        for (TFormulario *p :
             std::initializer_list<TFormulario *>{&analisador.fmAnalis00, &regras, &analisador.fmAnalis01, &fim}) {
            confere(*p);
            p->hide();
        }
    }
    // The protocol page in each of its panels, with the buttons below them.
    TfmRelatorio04 protocolo(QPixmap{});
    const QList<QFrame *> paineis{protocolo.PLocalizar, protocolo.PEstrutura, protocolo.paErroEstrut,
                                  protocolo.paConcluir};
    for (QFrame *painel : paineis) {
        // Exactly one panel is visible in each pass. The form stays open between passes, so it is
        // measured again after each change of panel.
        for (QFrame *p : paineis)
            p->setVisible(p == painel);
        confere(protocolo);
    }
}

// The forms are shown but not run, so no copy is made and no index rebuilt: their buttons are not
// pressed.
TEST_F(Telas, CopiaDeSeguranca)
{
    TfmBackup00 copia(janela.get());
    confere(copia);
    confereSoFechar(copia);
    copia.hide();
    TfmRestore00 restauracao(janela.get());
    confere(restauracao);
    confereSoFechar(restauracao);
    restauracao.hide();
    TfmGeraIndice indices(janela.get());
    confere(indices);
    confereSoFechar(indices);
}

// Qt's file dialog as the program opens it, in Portuguese, for each of its uses.
TEST_F(Telas, DialogosDeArquivo)
{
    // Run before the first dialog is built, so that the captions measured are the ones the user
    // gets.
    PreparaAplicacao();
    using Modo = Dialogos::EscolhaArquivo::Modo;
    const Dialogos::EscolhaArquivo escolhas[] = {
        {Modo::Salvar, QStringLiteral("Salvar relatório em PDF"), Dialogos::arquivoPdfProposto(QStringLiteral("x")),
         QStringLiteral("Arquivos PDF (*.pdf)")},
        {Modo::Salvar, QStringLiteral("Cópia de Segurança"), QDir::homePath(),
         QStringLiteral("Backup BRIVON (BKP) (*.BKP *.bkp)")},
        {Modo::Abrir, QStringLiteral("Restaurar arquivo de Backup ..."), QDir::homePath(),
         QStringLiteral("Backup Files (*.BKP *.bkp)")},
    };
    for (const Dialogos::EscolhaArquivo &escolha : escolhas) {
        // Built for each choice in turn and destroyed at the end of the pass, so nothing typed or
        // listed is carried over.
        DialogoArquivo dialogo(janela.get(), escolha, ArquivoDigitado);
        confere(dialogo);
        dialogo.hide();
    }
    // The print dialog with its options shut and open, and the file dialog of its "Imprimir
    // para arquivo", which Qt makes itself over it (here shown without waiting in it).
    QPrinter impressora(QPrinter::HighResolution);
    // The dialog keeps a pointer to the printer, which is declared first and so outlives it.
    DialogoImpressao impressao(&impressora, janela.get(), true);
    confere(impressao);
    const QTabWidget *opcoes = impressao.findChild<QTabWidget *>();
    ASSERT_TRUE(opcoes);
    // The button is found by its text, passed through Qt's own translation, so the search holds in
    // whatever language the dialog is.
    for (QPushButton *b : impressao.findChildren<QPushButton *>())
        if (b->text() == QPrintDialog::tr("&Options >>"))
            b->click();
    // The options open after the click, so the dialog is measured again only when they can be
    // seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opcoes->isVisible(); }));
    confere(impressao);
    // Takes the title from Qt's translation as well, and the print dialog as parent.
    QFileDialog escolha(&impressao, QPrintDialog::tr("Print To File ..."));
    escolha.setAcceptMode(QFileDialog::AcceptSave);
    confere(escolha);
}

TEST_F(Telas, AjudaEVisualizacao)
{
    Ajuda::mostraTopicos();
    QWidget *ajuda = Ajuda::janela();
    // The window is used through the pointer right below, so the test stops here if none was
    // opened.
    ASSERT_TRUE(ajuda);
    confere(*ajuda);
    ajuda->close();

    // The declaration report's preview, from the print assistant, titled by the report itself.
    AssistenteImpressao impressao;
    TfmRelatorio01 &escolha = *impressao.fmRelatorio01;
    // The tables and the years are set by hand, because the assistant is entered directly at the
    // page that lists the establishments.
    impressao.escolhas.sTabelaEmpresa = QStringLiteral("BD8Emp");
    impressao.escolhas.sTabelaVinculo = QStringLiteral("BD8Vinc");
    impressao.escolhas.sAnoBaseDeclaracao = QStringLiteral("2003");
    impressao.escolhas.sAnoBaseRelatorio = QStringLiteral("2003");
    QString titulo;
    // Two modal loops lie one inside the other. The outer steps run within executaModal; the inner
    // ones must be handed over before the click, which does not return while the preview is open.
    // Closing the preview returns to the outer steps, which then set Cancela and let executaModal
    // return.
    depois(&escolha, [&] {
        TelaTeste::confereLinhasInteiras(*escolha.clbEmpresas);
        // Ticks the establishment to print, the first line of the list, before the preview is
        // asked for.
        escolha.clbEmpresas->item(0)->setCheckState(Qt::Checked);
        depois(&escolha, [&] {
            QWidget *previa = QApplication::activeModalWidget();
            // Leaves the inner steps alone, not the test. The title then stays empty and the
            // comparison at the end fails too.
            ASSERT_TRUE(previa);
            // Copied while the preview is open, so that it can be compared after both windows have
            // closed.
            titulo = previa->windowTitle();
            confere(*previa);
            previa->close();
        });
        escolha.bbVisualizar->click();
        escolha.setResultadoModal(TFormulario::Cancela);
    });
    escolha.executaModal();
    EXPECT_EQ(titulo, QStringLiteral("Relatório completo do estabelecimento"));
}

} // namespace
