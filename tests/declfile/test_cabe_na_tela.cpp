// The screens that show a declaration file and the print assistant's pages fit the
// screen they run on: CTest runs these cases on a 640 x 480 screen, on a 1024 x 768
// one and on the platform's own. Filled with the widest values a file can carry.
#include "db/udmDadosResp.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/gui/ufmConsulta01.h"
#include "declfile/gui/ufmConsulta02.h"
#include "declfile/gui/ufmConsulta03.h"
#include "declfile/gui/ufmConsulta04.h"
#include "declfile/gui/ufmConsulta05.h"
#include "declfile/gui/ufmConsultaDisquete.h"
#include "declfile/gui/ufmGravaDecl03.h"
#include "declfile/gui/ufmImport02.h"
#include "platform/gui/ListaMarcavel.h"
#include "reports/AssistenteImpressao.h"
#include "reports/ufmPrintOpc.h"
#include "rules/ConsultaApoio.h"
#include "rules/ugCriticaDeclaracao.h"
#include "tests/declfile/ArquivoTeste.h"
#include "tests/declfile/ConsultaArquivoTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/TelaTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The window as the user has it in front of him, then looked at.
void confereNaTela(QWidget &janela)
{
    // Shown first, because a window gets its final size and layout only on screen. The qualified
    // names matter: without them the second call would be this function calling itself.
    TelaTeste::mostra(janela);
    TelaTeste::confereNaTela(janela);
}

// Formatted values show whole; any other value that the width cuts has its tooltip.
void confereValores(const TfmTelaConsulta &tela, const QStringList &inteiros)
{
    const auto inteiro = [](const QLineEdit *e) { return TelaTeste::textoInteiro(*e); };
    // Takes in the edits at any depth of the screen, including those that the caller does not
    // name.
    for (const QLineEdit *e : tela.findChildren<QLineEdit *>()) {
        if (!inteiro(e)) {
            EXPECT_EQ(e->toolTip(), e->text().trimmed()) << e->text().toStdString();
        }
    }
    for (const QString &campo : inteiros) {
        const auto *e = qobject_cast<const QLineEdit *>(tela.controle(campo));
        // Stops at a name that is not a line edit, before the pointer is used; the names after it
        // are then not checked.
        ASSERT_TRUE(e) << campo.toStdString();
        // An empty field would fit at any width and prove nothing, so the test file has to fill
        // each field named.
        EXPECT_FALSE(e->text().trimmed().isEmpty()) << campo.toStdString();
        EXPECT_TRUE(inteiro(e)) << campo.toStdString() << " \"" << e->text().toStdString() << "\" on "
                                << tela.screen()->size().width();
    }
}

using CabeNaTela = ConsultaArquivoTeste;

TEST_F(CabeNaTela, TelasDaConsultaComOsValoresMaisLargos)
{
    // The steps below are all set up before executaModal, which runs them as the screens come up.
    // Each one checks its screen and then clicks the button that opens the next; a step without
    // its click would leave the chain waiting.
    ArquivoTeste::cheio(40).grava(arquivo);
    TfmConsultaDisquete f;
    QStringList vistas;
    // The file screen is checked before loading, since a file that loads brings up the first
    // screen of the chain.
    depois(&f, [&] {
        confereNaTela(f);
        f.CarregaArquivoConsulta(arquivo);
    });
    quando(
        &f, [&] { return f.fmConsulta01(); },
        [&] {
            TfmConsulta01 &t = *f.fmConsulta01();
            confereNaTela(t);
            // These are numbers, codes and dates, which would mislead if cut. Names and addresses
            // may be cut as long as the tooltip gives them whole.
            confereValores(t, {"edInscricao", "edNumero", "edCep", "edMunicipio", "edUf", "edTelefone"});
            vistas << t.windowTitle();
            t.bbDisquete->click();
        });
    quando(
        &f, [&] { return f.fmConsulta02(); },
        [&] {
            confereNaTela(*f.fmConsulta02());
            // For a list, the rows are checked as well as the window.
            TelaTeste::confereLinhasInteiras(*f.fmConsulta02()->grEmp);
            vistas << f.fmConsulta02()->windowTitle();
            f.fmConsulta02()->bbConsultar->click();
        });
    quando(
        &f, [&] { return f.fmConsulta03(); },
        [&] {
            TfmConsulta03 &t = *f.fmConsulta03();
            confereNaTela(t);
            confereValores(t,
                           {"edInscricao", "edPrefixo", "edCeiVinculado", "edTelefone", "edTotalEmpregados", "edNumero",
                            "edCep", "edMunicipio", "edUf", "NuVinculoPatMaior5", "PoAlimentacaoConvenio"});
            vistas << t.windowTitle();
            t.bbEmpregados->click();
        });
    quando(
        &f, [&] { return f.fmConsulta04(); },
        [&] {
            confereNaTela(*f.fmConsulta04());
            TelaTeste::confereLinhasInteiras(*f.fmConsulta04()->grEmpregados);
            vistas << f.fmConsulta04()->windowTitle();
            f.fmConsulta04()->bbConsultar->click();
        });
    quando(
        &f, [&] { return f.fmConsulta05(); },
        [&] {
            TfmConsulta05 &t = *f.fmConsulta05();
            confereNaTela(t);
            confereValores(t, {"edPis", "edNascimento", "edChegada", "edCpf", "edCarteira", "edAdmissao", "edSalario",
                               "edJaneiro", "edDezembro", "edValor13Adiantamento", "edValor13Final", "edAvisoPrevio",
                               "edDesligamento", "edFimAfas3", "edDiasAfas"});
            vistas << t.windowTitle();
            // Closing the last screen closes the whole chain and lets executaModal return.
            t.bbFechar->click();
        });
    f.executaModal();
    // One title for each screen; a step that never ran would otherwise pass unnoticed, since its
    // checks are inside it.
    EXPECT_EQ(vistas.size(), 5) << "every screen of the chain was looked at";
}

TEST_F(CabeNaTela, ArquivoComErroDeEstrutura)
{
    ArquivoTeste a = ArquivoTeste::padrao();
    // Without its last record the file fails the structure check, and the window shows its report
    // instead of opening the chain.
    a.registros.removeLast();
    a.grava(arquivo);
    TfmConsultaDisquete f;
    TelaTeste::mostra(f);
    f.CarregaArquivoConsulta(arquivo);
    // Must hold before measuring; otherwise the panel for the file choice would be checked a
    // second time.
    ASSERT_TRUE(f.paRelatorio->isVisible());
    confereNaTela(f);
    f.hide();
}

// The import's list of the establishments of a file read.
TEST_F(CabeNaTela, ImportacaoComOsValoresMaisLargos)
{
    ArquivoTeste::cheio(1).grava(arquivo);
    // Both callbacks do nothing, as the test has no progress to show.
    TAnaliseEstrutura leitor({[](int) {}, [] {}});
    int estabelecimentos = 0;
    int vinculos = 0;
    // Has to succeed before the page is built: the page is given only a title and a picture, so
    // the establishments it lists are those the reading left behind.
    ASSERT_EQ(leitor.Analisa(arquivo, 2003, pasta.caminho(), estabelecimentos, vinculos, false), 0);
    TfmImport02 pagina(QStringLiteral("Importação"), QPixmap());
    confereNaTela(pagina);
    TelaTeste::confereLinhasInteiras(*pagina.LEmpresas);
}

TEST_F(CabeNaTela, AssistenteDeImpressao)
{
    AssistenteImpressao assistente;
    // The base year is chosen before any page is shown.
    assistente.escolhas.sAnoBaseRelatorio = QStringLiteral("2003");
    // Plain pointers to pages that the assistant owns, valid while it lives.
    TFormulario *const paginas[] = {assistente.fmRelatorio03.get(), assistente.fmRelatorio02.get(),
                                    assistente.fmRelatorio00.get(), assistente.fmRelatorio01.get(),
                                    assistente.fmPrintOpc.get()};
    for (TFormulario *pagina : paginas) {
        confereNaTela(*pagina);
        // Hidden before the next one is shown, so that each page is looked at alone.
        pagina->hide();
    }
}

// The recording page holds a panel for each outcome of the checks and shows one.
TEST_F(CabeNaTela, PaginaDeGravacaoEmCadaResultado)
{
    TdmDadosResp modulo;
    // The braced list needs a single type, hence the cast of the zero that stands for a clean
    // result.
    for (const quint8 resultado : {quint8(0), CriticaComAvisos, CriticaComErros}) {
        modulo.ResultadoCritica = resultado;
        // A new page for each outcome, built after the result is set, so that no panel of the
        // previous one stays visible.
        TfmGravaDecl03 pagina(nullptr);
        confereNaTela(pagina);
        pagina.hide();
    }
}

} // namespace
