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
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// What the user does in the pick form that the next step opens, once it is up and active.
void naSelecao(std::function<void(TfmSelecao &)> acao)
{
    quando(
        qApp, [] { return qobject_cast<TfmSelecao *>(QApplication::activeModalWidget()); },
        [acao] {
            auto *selecao = qobject_cast<TfmSelecao *>(QApplication::activeModalWidget());
            // A window over an active one reads as active before it takes the keys.
            ASSERT_TRUE(UsuarioTela::aguardaAtiva(selecao));
            acao(*selecao);
        });
}

void escolheNaSelecao(const QString &codigo)
{
    naSelecao([codigo](TfmSelecao &selecao) {
        const auto nos = selecao.tvLista->findItems(codigo + QStringLiteral("  - "),
                                                    Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_FALSE(nos.isEmpty()) << codigo.toStdString();
        selecao.escolheNo(nos.first());
    });
}

// A step of the user in a pick form: a search typed after a pause (so that it is a search
// of its own), or a key.
struct Passo {
    QString busca;
    Qt::Key tecla = Qt::Key_unknown;
};

void teclasNaSelecao(const QList<Passo> &passos)
{
    naSelecao([passos](TfmSelecao &selecao) {
        for (const Passo &p : passos) {
            // Headless the keys arrive at once, and the form chosen in stays up until this returns.
            if (selecao.resultadoModal() != TFormulario::Nenhum)
                return;
            if (p.busca.isEmpty()) {
                UsuarioTela::tecla(p.tecla);
                continue;
            }
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
            UsuarioTela::digita(p.busca);
        }
    });
}

// The municipality pick kept for the whole run, as the program keeps it.
class MunicipiosMantidos {
public:
    MunicipiosMantidos()
        : m_selecao(Selecao::T8Munic)
    {
        frmT8Munic = &m_selecao;
    }
    ~MunicipiosMantidos() { frmT8Munic = nullptr; }
    MunicipiosMantidos(const MunicipiosMantidos &) = delete;
    MunicipiosMantidos &operator=(const MunicipiosMantidos &) = delete;

private:
    TfmSelecao m_selecao;
};

struct Busca {
    const char *nome;
    QAbstractButton *botao;
    QLineEdit *campo;
};

// Each pick opened by its button from its empty field and given up with Esc: no message, the
// field as it was, the focus in it still (so its page too). The focus gets into the field by
// way of `semChecagem`, which runs no check of the field it leaves.
void desisteDeCada(TFormulario &f, QWidget *semChecagem, const QList<Busca> &buscas, const DialogosRoteiro &dialogos)
{
    for (const Busca &b : buscas) {
        SCOPED_TRACE(b.nome);
        for (QWidget *w = b.campo; w; w = w->parentWidget())
            if (auto *paginas = qobject_cast<QTabWidget *>(w))
                for (int i = 0; i < paginas->count(); ++i)
                    if (paginas->widget(i)->isAncestorOf(b.campo))
                        paginas->setCurrentIndex(i);
        semChecagem->setFocus();
        b.campo->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == b.campo; }));
        const QString antes = b.campo->text();
        ASSERT_FALSE(antes.contains(QRegularExpression(QStringLiteral("\\w")))) << antes.toStdString();
        const qsizetype mensagens = dialogos.textos().size();
        const auto fechada = std::make_shared<bool>(false);
        naSelecao([fechada](TfmSelecao &) {
            UsuarioTela::tecla(Qt::Key_Escape);
            *fechada = true;
        });
        UsuarioTela::clica(b.botao);
        ASSERT_TRUE(QTest::qWaitFor([&] { return *fechada; }));
        ASSERT_TRUE(UsuarioTela::aguardaAtiva(&f));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == b.campo; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        EXPECT_EQ(b.campo->text(), antes);
        EXPECT_EQ(dialogos.textos().mid(mensagens), QStringList());
    }
}

// The keys that turn the page, Ctrl held: to the next page or the one before, going round.
struct TeclaPagina {
    const char *nome;
    Qt::Key tecla;
    int passo;
};
const TeclaPagina TeclasPagina[] = {
    {"Ctrl+Tab", Qt::Key_Tab, 1},
    {"Ctrl+PgDn", Qt::Key_PageDown, 1},
    {"Ctrl+PgUp", Qt::Key_PageUp, -1},
};

// The page `passo` pages from the current one, going round.
int paginaAPassos(const QTabWidget *paginas, int passo)
{
    return (paginas->currentIndex() + passo + paginas->count()) % paginas->count();
}

// Each page key pressed once for each page, from the current page's first field: every page
// in turn, forward or back, each at its first field.
void viraComCadaTecla(QTabWidget *paginas, const QList<QWidget *> &entradas)
{
    for (const TeclaPagina &t : TeclasPagina) {
        SCOPED_TRACE(t.nome);
        for (int i = 0; i < paginas->count(); ++i) {
            const int seguinte = paginaAPassos(paginas, t.passo);
            UsuarioTela::tecla(t.tecla, Qt::ControlModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return paginas->currentIndex() == seguinte && QApplication::focusWidget() == entradas.at(seguinte);
            })) << paginas->currentIndex();
        }
    }
}

// Each page key from the side button and from Ok turns the page, at its first field. Ok is
// reached by way of the side button, which runs no check of the field it leaves.
void teclasDosBotoes(QTabWidget *paginas, QWidget *lateral, QWidget *ok, const QList<QWidget *> &entradas)
{
    for (const TeclaPagina &t : TeclasPagina)
        for (QWidget *botao : {lateral, ok}) {
            SCOPED_TRACE(t.nome + std::string(" from ") + static_cast<QAbstractButton *>(botao)->text().toStdString());
            const int seguinte = paginaAPassos(paginas, t.passo);
            lateral->setFocus();
            botao->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == botao; }));
            UsuarioTela::tecla(t.tecla, Qt::ControlModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return paginas->currentIndex() == seguinte && QApplication::focusWidget() == entradas.at(seguinte);
            })) << paginas->currentIndex();
        }
}

// "1" typed into `campo`, the empty first field of the current page, whose check refuses it:
// a click on the tab of the `outra` page and each page key are refused, each with a message,
// the page kept and the focus on the field. BackSpace takes the "1" off again.
void recusadoEmCadaPedido(QTabWidget *paginas, TEditCampo *campo, QWidget *outra, const DialogosRoteiro &dialogos)
{
    QWidget *pagina = paginas->currentWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }));
    ASSERT_TRUE(campo->valor().isEmpty()) << campo->valor().toStdString();
    UsuarioTela::digita(QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return campo->valor() == QLatin1String("1"); }));
    QList<std::pair<std::string, std::function<void()>>> pedidos{
        {"a click on the tab", [&] {
             QTabBar *abas = paginas->tabBar();
             const QPoint meio = abas->tabRect(paginas->indexOf(outra)).center();
             UsuarioTela::clica(abas, meio.x(), meio.y());
         }}};
    for (const TeclaPagina &t : TeclasPagina)
        pedidos.append({t.nome, [&t] { UsuarioTela::tecla(t.tecla, Qt::ControlModifier); }});
    for (const auto &[nome, pede] : pedidos) {
        SCOPED_TRACE(nome);
        const qsizetype mensagens = dialogos.textos().size();
        pede();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos.textos().size() > mensagens; }));
        EXPECT_EQ(paginas->currentWidget(), pagina);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }));
    }
    UsuarioTela::tecla(Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return campo->valor().isEmpty(); }));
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

// The user's click on a page's tab, which gives `entrada` the focus; a digit typed then
// shows in it (an edit), and BackSpace takes it off again.
void chegaPelaAba(QTabWidget *paginas, QWidget *pagina, QWidget *controle)
{
    QTabBar *abas = paginas->tabBar();
    const QPoint meio = abas->tabRect(paginas->indexOf(pagina)).center();
    UsuarioTela::clica(abas, meio.x(), meio.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return paginas->currentWidget() == pagina; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == controle; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    auto *entrada = qobject_cast<QLineEdit *>(controle);
    if (!entrada)
        return;
    UsuarioTela::digita(QStringLiteral("7"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return entrada->text().contains(QLatin1Char('7')); }))
        << entrada->text().toStdString();
    UsuarioTela::tecla(Qt::Key_Backspace);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !entrada->text().contains(QLatin1Char('7')); }))
        << entrada->text().toStdString();
}

// The employee form's fixture also holds the data modules the other forms need.
class Digitacao : public FixtureEmpreg {
protected:
    // The fixture's establishment stored with prefix 02, as valid but for the changes given.
    static void guardaEstabelecimento(const LinhasTeste::Campos &mudancas)
    {
        LinhasTeste::insere(
            QStringLiteral("BD8EMP"),
            LinhasTeste::com(LinhasTeste::estabelecimentoValido(Estab.sInscricao, QStringLiteral("02")), mudancas));
    }
    // Its form opened on it, up and active.
    static void abreEstabelecimento(TfmDadosEstab &f)
    {
        f.NovaDeclaracao = false;
        f.AnoBaseEstab = Estab.sAnoBase;
        f.InscricaoEstab = Estab.sInscricao;
        f.PrefixoEstab = QStringLiteral("02");
        ASSERT_TRUE(f.Abre());
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
};

// Each page of a new link reached from each other page by a click on its tab, and by the
// page keys: the focus at the page's first field every time, wherever it was on the page
// before, and after a refusal that held the page.
TEST_F(Digitacao, EachPageOfTheEmployeeFormAtItsFirstField)
{
    form->preparaInclusao(Estab);
    TfmDadosEmpreg &f = *form;
    abre([&] {
        const QList<QWidget *> paginas{f.tDadosPessoais, f.tAdmissao, f.tVinculo, f.tAfastamento, f.tRemuneracoes};
        const QList<QLineEdit *> entradas{f.dePisPasep, f.deAdmissao, f.deVinculo, f.dePrimCod, f.edJaneiro};
        // Where the user left each page: another field than the first.
        const QList<QWidget *> outros{f.deNascimento, f.deHoras, f.deCodDeslig, f.deAfastQtDias, f.edJunho};
        for (int de = 0; de < paginas.size(); ++de)
            for (int para = 0; para < paginas.size(); ++para) {
                if (de == para)
                    continue;
                SCOPED_TRACE(QStringLiteral("page %1 to page %2").arg(de).arg(para).toStdString());
                f.pcEmpregados->setCurrentWidget(paginas.at(de));
                outros.at(de)->setFocus();
                ASSERT_NO_FATAL_FAILURE(chegaPelaAba(f.pcEmpregados, paginas.at(para), entradas.at(para)));
            }
        ASSERT_NO_FATAL_FAILURE(chegaPelaAba(f.pcEmpregados, f.tDadosPessoais, f.dePisPasep));
        viraComCadaTecla(f.pcEmpregados, {entradas.cbegin(), entradas.cend()});

        // A PIS/PASEP refused on the way to another page: the page stays, with the focus on
        // it; put right, the next click goes on to the admission date.
        EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join(QLatin1Char('|')).toStdString();
        ASSERT_NO_FATAL_FAILURE(recusadoEmCadaPedido(f.pcEmpregados, f.dePisPasep, f.tAdmissao, dialogos));
        chegaPelaAba(f.pcEmpregados, f.tAdmissao, f.deAdmissao);
        teclasDosBotoes(f.pcEmpregados, f.BtCancelar, f.BtOk, {entradas.cbegin(), entradas.cend()});
    });
}

// A stored link's page of personal data opens at the name: its PIS/PASEP cannot change.
TEST_F(Digitacao, StoredLinksPersonalPageAtTheName)
{
    gravaVinculo({});
    form->preparaAlteracao(Estab, Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"));
    TfmDadosEmpreg &f = *form;
    abre([&] {
        chegaPelaAba(f.pcEmpregados, f.tRemuneracoes, f.edJaneiro);
        chegaPelaAba(f.pcEmpregados, f.tDadosPessoais, f.deNomeEmpregado);
    });
}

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
    // refusal, so the user clicks again once it has.
    const auto clicaAba = [&](QWidget *pagina) {
        QTabBar *abas = f.pcEmpregados->tabBar();
        const QPoint meio = abas->tabRect(f.pcEmpregados->indexOf(pagina)).center();
        if (!f.PodeMudarPagina) {
            UsuarioTela::clica(abas, meio.x(), meio.y());
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.PodeMudarPagina; }));
        }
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
    guardaEstabelecimento({{"CoMunicipio", "0000000"},
                           {"NoMunicEstabelecimento", ""},
                           {"SgUf", ""},
                           {"NuDDD", "11"},
                           {"CoCnae", "00000"},
                           {"TxEmailEstabelecimento", ""},
                           {"InParticipaPAT", "2"}});
    TfmDadosEstab f;
    ASSERT_NO_FATAL_FAILURE(abreEstabelecimento(f));
    const QList<Movimento> movimentos{
        {"the municipality pick, on to the area code, its old text replaced",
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

// Each page of the establishment form reached from each other by a click on its tab, and
// by the page keys: the focus at its first field, at the size chosen on the page of
// choices. Leaving the e-mail, which goes on to the CNAE by itself, for another page's tab
// keeps to that page. A CNAE refused holds its page.
TEST_F(Digitacao, EachPageOfTheEstablishmentFormAtItsFirstField)
{
    guardaEstabelecimento({{"InParticipaPAT", "1"}, {"InPorte", "2"}, {"CoCnae", ""}});
    TfmDadosEstab f;
    ASSERT_NO_FATAL_FAILURE(abreEstabelecimento(f));
    const QList<QWidget *> paginas{f.tCadastrais, f.tEconomicas, f.tEconomicas2, f.tEconomicas3};
    const QList<QWidget *> entradas{f.deLogradouro, f.deCNAE, f.rbPorte[1], f.dePATVincMaior5};
    for (int de = 0; de < paginas.size(); ++de)
        for (int para = 0; para < paginas.size(); ++para) {
            if (de == para)
                continue;
            SCOPED_TRACE(QStringLiteral("page %1 to page %2").arg(de).arg(para).toStdString());
            ASSERT_NO_FATAL_FAILURE(chegaPelaAba(f.pcInformacoes, paginas.at(de), entradas.at(de)));
            ASSERT_NO_FATAL_FAILURE(chegaPelaAba(f.pcInformacoes, paginas.at(para), entradas.at(para)));
        }

    chegaPelaAba(f.pcInformacoes, f.tCadastrais, f.deLogradouro);
    f.deEmail->setFocus();
    chegaPelaAba(f.pcInformacoes, f.tEconomicas2, f.rbPorte[1]);
    QTest::qWait(100);
    EXPECT_EQ(f.pcInformacoes->currentWidget(), f.tEconomicas2);
    EXPECT_EQ(QApplication::focusWidget(), f.rbPorte[1]);
    chegaPelaAba(f.pcInformacoes, f.tCadastrais, f.deLogradouro);
    viraComCadaTecla(f.pcInformacoes, entradas);
    chegaPelaAba(f.pcInformacoes, f.tEconomicas, f.deCNAE);
    ASSERT_NO_FATAL_FAILURE(recusadoEmCadaPedido(f.pcInformacoes, f.deCNAE, f.tEconomicas3, dialogos));
    teclasDosBotoes(f.pcInformacoes, f.BtVinculos, f.BtOk, entradas);
}

// The kept municipality pick opened from the establishment form, then from the responsible
// person's, with the same keys: the same municipality both times, not one after it.
TEST_F(Digitacao, TheSameKeysPickTheSameMunicipalityFromEitherForm)
{
    const MunicipiosMantidos municipios;
    const Passo enter{{}, Qt::Key_Return};
    const Passo abaixo{{}, Qt::Key_Down};
    const struct {
        QList<Passo> passos;
        const char *codigo;
    } casos[] = {
        {{{QStringLiteral("35")}, enter, {QStringLiteral("35095")}, enter}, "3509502"}, // CAMPINAS
        {{abaixo, abaixo, enter, abaixo, enter}, "1300029"},                            // the third state's first town
    };
    guardaEstabelecimento({});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        TfmDadosEstab f;
        ASSERT_NO_FATAL_FAILURE(abreEstabelecimento(f));
        teclasNaSelecao(c.passos);
        UsuarioTela::clica(f.sbCodMunicipio);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return dmEntradaDados->ta8Empresa.asString(QStringLiteral("CoMunicipio")) == QLatin1String(c.codigo);
        })) << dmEntradaDados->ta8Empresa.asString(QStringLiteral("CoMunicipio")).toStdString();
        f.hide();
        dmEntradaDados->ta8Empresa.cancel();

        TfmDadosResp r;
        depois(&r, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
            teclasNaSelecao(c.passos);
            UsuarioTela::clica(r.Painel->bbMunicipio);
            EXPECT_TRUE(QTest::qWaitFor([&] { return r.Painel->deCodMunicipio->text() == QLatin1String(c.codigo); }))
                << r.Painel->deCodMunicipio->text().toStdString();
            r.bbCancelarClick();
        });
        r.executaModal();
    }
}

// Every pick button of the three forms, its pick given up with Esc.
TEST_F(Digitacao, APickGivenUpSaysNothingAndLeavesTheFocus)
{
    const MunicipiosMantidos municipios;
    guardaEstabelecimento({{"CoMunicipio", ""}, {"CoCnae", ""}, {"CoNaturezaJuridica", ""}});
    {
        TfmDadosEstab f;
        ASSERT_NO_FATAL_FAILURE(abreEstabelecimento(f));
        desisteDeCada(f, f.BtCancelar,
                      {{"municipality", f.sbCodMunicipio, f.deMunicipio},
                       {"CNAE", f.sbCNAE, f.deCNAE},
                       {"legal nature", f.sbNatJuridica, f.deNatJuridica}},
                      dialogos);
        f.hide();
        dmEntradaDados->ta8Empresa.cancel();
    }
    {
        TfmDadosResp r;
        depois(&r, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
            desisteDeCada(r, r.bbCancelar,
                          {{"responsible's municipality", r.Painel->bbMunicipio, r.Painel->deCodMunicipio}}, dialogos);
            r.bbCancelarClick();
        });
        r.executaModal();
    }
    form->preparaInclusao(Estab);
    TfmDadosEmpreg &f = *form;
    abre([&] {
        desisteDeCada(f, f.BtCancelar,
                      {{"race", f.sbRaca, f.deRaca},
                       {"nationality", f.sbNacionalidade, f.deNacionalidade},
                       {"schooling", f.sbInstrucao, f.deInstrucao},
                       {"admission type", f.sbAdmissao, f.deTipoAdmissao},
                       {"salary type", f.sbSalarioContratual, f.deTipoSalContratual},
                       {"CBO", f.sbCBO, f.deCBO},
                       {"link type", f.sbVinculo, f.deVinculo},
                       {"termination cause", f.sbDesligamento, f.deCodDeslig},
                       {"first leave", f.sbPrimAfastamento, f.dePrimCod},
                       {"second leave", f.sbSegAfastamento, f.deSegCod},
                       {"third leave", f.sbTerAfastamento, f.deTerCod},
                       {"advance month", f.sbMesAdiantamento, f.deMesAdiantamento},
                       {"final instalment month", f.sbMesParcelaFinal, f.deMesParcelaFinal}},
                      dialogos);
    });
}

// PAT "Não" of an establishment that has no answer yet, chosen as the user chooses it:
// with one click from the size "Outros" (which disables Simples), or with the arrow key
// from "Sim", where the focus lands first.
TEST_F(Digitacao, PatNaoOfANewAnswerByOneClickOrByTheArrowKey)
{
    guardaEstabelecimento({{"InPorte", "3"}, {"InOptanteSimples", "2"}, {"InParticipaPAT", ""}});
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
        ASSERT_NO_FATAL_FAILURE(abreEstabelecimento(f));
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
