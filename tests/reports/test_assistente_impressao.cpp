// The print assistant: its pages from both entries, the choice of establishments
// and the printout by page ranges, on a printer or into a file, whatever its size.
#include "db/BancoOrvi.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/relatorio/LimitePaginas.h"
#include "reports/AssistenteImpressao.h"
#include "reports/ufmPrintOpc.h"
#include "tests/reports/DeclaracaoTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/PdfTeste.h"
#include "tests/support/TelaTeste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The user of the test, who also notes the title of each printout the print dialog shows.
class Usuario : public DialogosRoteiro {
public:
    QStringList titulos;

    bool configuraImpressao(QPrinter &impressora) override
    {
        titulos << impressora.docName();
        return DialogosRoteiro::configuraImpressao(impressora);
    }
};

struct Impresso {
    QList<int> paginas;
    int copias;
};

class AssistenteImpressaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta.abre();
        using namespace DeclaracaoTeste;
        insere(QStringLiteral("BD8EMP"), estabelecimento(QStringLiteral("22333444000190"), QStringLiteral("02"),
                                                         QStringLiteral("EMPRESA B"), false));
        insere(QStringLiteral("BD8EMP"), estabelecimento(QStringLiteral("11222333000181"), QStringLiteral("01"),
                                                         QStringLiteral("EMPRESA A"), true));
        insere(QStringLiteral("BD8VINC"), vinculo(QStringLiteral("11222333000181"), QStringLiteral("01"),
                                                  QStringLiteral("10000000001"), QStringLiteral("ZULMIRA")));
        impressaoReal = a.fmRelatorio01->Imprime;
        a.fmRelatorio01->Imprime = [this](const Documento &d, QPrinter &impressora, const QList<int> &paginas,
                                          const Acompanhamento &) {
            paginasDocumento = d.totalPaginas();
            impressoes.append({paginas, impressora.copyCount()});
            return true;
        };
    }

    QStringList itens() const
    {
        QStringList t;
        for (int i = 0; i < a.fmRelatorio01->clbEmpresas->count(); ++i)
            t << a.fmRelatorio01->clbEmpresas->item(i)->text();
        return t;
    }

    // Ticks the establishments of the last page and prints with the options' pages.
    void imprime(const QString &paginas)
    {
        TfmRelatorio01 &p01 = *a.fmRelatorio01;
        a.escolhas.sAnoBaseRelatorio = QStringLiteral("2003");
        depois(&p01, [&] {
            for (int i = 0; i < p01.clbEmpresas->count(); ++i)
                emit p01.clbEmpresas->itemClicked(p01.clbEmpresas->item(i));
            depois(a.fmPrintOpc.get(), [&] {
                a.fmPrintOpc->edPaginas->setText(paginas);
                a.fmPrintOpc->BtOK->click();
            });
            p01.bbImprimir->click();
            p01.btCancelar->click();
        });
        p01.executaModal();
    }

    PastaDadosTeste pasta;
    Usuario dialogos;
    AssistenteImpressao a;
    Impressao impressaoReal;
    QList<Impresso> impressoes;
    int paginasDocumento = 0;
};

// The pages of the assistant in the order they come up on the screen.
class PaginasMostradas : public QObject {
public:
    explicit PaginasMostradas(const AssistenteImpressao &a)
        : m_paginas{{a.fmRelatorio03.get(), "03"},
                    {a.fmRelatorio02.get(), "02"},
                    {a.fmRelatorio00.get(), "00"},
                    {a.fmRelatorio01.get(), "01"}}
    {
        qApp->installEventFilter(this);
    }
    ~PaginasMostradas() override { qApp->removeEventFilter(this); }
    QStringList vistas;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && m_paginas.contains(objeto))
            vistas << QString::fromLatin1(m_paginas.value(objeto));
        return false;
    }

private:
    QHash<QObject *, const char *> m_paginas;
};

// Presses Cancel on the progress window of the run as soon as there is one.
void cancelaProgresso(QObject *alvo)
{
    depois(alvo, [alvo] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *progresso = qobject_cast<QProgressDialog *>(w)) {
                progresso->cancel();
                return;
            }
        cancelaProgresso(alvo);
    });
}

TEST_F(AssistenteImpressaoTeste, DaJanelaPrincipalAteAImpressaoPorFaixas)
{
    EXPECT_FALSE(a.fmRelatorio03->rbProtocolo->isVisibleTo(a.fmRelatorio03.get()));
    EXPECT_FALSE(a.fmRelatorio03->BtVoltar->isEnabled());
    TfmRelatorio01 &p01 = *a.fmRelatorio01;
    const PaginasMostradas mostradas(a);
    depois(a.fmRelatorio03.get(), [&] { a.fmRelatorio03->BtAvancar->click(); });
    depois(a.fmRelatorio02.get(), [&] {
        EXPECT_TRUE(a.fmRelatorio02->rbRelatorioComp->isChecked());
        EXPECT_EQ(a.fmRelatorio02->lblAno->text(), QStringLiteral("Ano-Base da declaração 2003"));
        a.fmRelatorio02->rbRelatorioResum->setChecked(true);
        a.fmRelatorio02->BtAvancar->click();
    });
    depois(a.fmRelatorio00.get(), [&] {
        a.fmRelatorio00->itensOrdem.at(1)->setChecked(true);
        a.fmRelatorio00->BtAvancar->click();
    });
    depois(&p01, [&] {
        // Inscription order, the assistant's own item layout, nothing ticked.
        EXPECT_EQ(itens(), (QStringList{QStringLiteral("11.222.333/0001-81    01    EMPRESA A"),
                                        QStringLiteral("22.333.444/0001-90    02    EMPRESA B")}));
        p01.bbVisualizar->click();
        EXPECT_EQ(dialogos.textos(),
                  QStringList{QStringLiteral("É necessário selecionar uma empresa antes de imprimir")});
        dialogos.limpa();
        // A click on an item's text ticks it.
        for (int i = 0; i < 2; ++i)
            emit p01.clbEmpresas->itemClicked(p01.clbEmpresas->item(i));
        ParametrosRelatorio parametros;
        ASSERT_TRUE(p01.MontaRelatorio(parametros));
        EXPECT_FALSE(parametros.completo);
        EXPECT_EQ(parametros.ordemEmpregados, QStringLiteral("Nome do empregado"));
        EXPECT_EQ(parametros.tabelaEmpresa, QStringLiteral("BD8Emp"));
        ASSERT_EQ(parametros.estabelecimentos.size(), 2);
        EXPECT_EQ(parametros.estabelecimentos.at(1).inscricao, QStringLiteral("22333444000190"));
        EXPECT_EQ(parametros.estabelecimentos.at(1).prefixo, QStringLiteral("02"));
        // The options: pages 2, then 3 (which does not exist), then 1, two copies; then
        // the print dialog, where the printer is chosen.
        depois(a.fmPrintOpc.get(), [&] {
            a.fmPrintOpc->edPaginas->setText(QStringLiteral("2;3;1"));
            a.fmPrintOpc->edCopias->setText(QStringLiteral("2"));
            a.fmPrintOpc->BtOK->click();
        });
        dialogos.imprime(true);
        p01.bbImprimir->click();
        p01.btCancelar->click();
    });
    a.ImprimeDeclaracao();

    EXPECT_EQ(paginasDocumento, 2);
    ASSERT_EQ(impressoes.size(), 2);
    EXPECT_EQ(impressoes.at(0).paginas, QList<int>{2});
    EXPECT_EQ(impressoes.at(1).paginas, QList<int>{1});
    EXPECT_EQ(impressoes.at(0).copias, 2);
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral(" Página não existe, impressão suspensa. ")});
    for (TFormulario *f : std::initializer_list<TFormulario *>{a.fmRelatorio03.get(), a.fmRelatorio02.get(),
                                                               a.fmRelatorio00.get(), a.fmRelatorio01.get()})
        EXPECT_FALSE(f->isVisible());
    // Cancel on the last page closes the assistant: no earlier page comes back meanwhile.
    EXPECT_EQ(mostradas.vistas, (QStringList{"03", "02", "00", "01"}));
}

// While the print options are up, the lines of the list behind them stay in sight.
TEST_F(AssistenteImpressaoTeste, AsOpcoesDeixamAsLinhasDaListaAVista)
{
    for (int i = 3; i <= 5; ++i)
        DeclaracaoTeste::insere(QStringLiteral("BD8EMP"),
                                DeclaracaoTeste::estabelecimento(QStringLiteral("33444555000181"),
                                                                 QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                                                 QStringLiteral("FILIAL %1").arg(i), false));
    TfmRelatorio01 &p01 = *a.fmRelatorio01;
    TfmPrintOpc &opcoes = *a.fmPrintOpc;
    QStringList cobertas;
    quando(
        &p01, [&] { return &p01; },
        [&] {
            ASSERT_EQ(p01.clbEmpresas->count(), 5);
            TelaTeste::mostra(p01); // placed by the window manager, as the user finds it
            emit p01.clbEmpresas->itemClicked(p01.clbEmpresas->item(2));
            quando(
                &opcoes, [&] { return &opcoes; },
                [&] {
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(&opcoes));
                    QApplication::processEvents();
                    const QListWidget *lista = p01.clbEmpresas;
                    for (int i = 0; i < lista->count(); ++i) {
                        const QRect linha = lista->visualItemRect(lista->item(i));
                        const QRect naTela(lista->viewport()->mapToGlobal(linha.topLeft()), linha.size());
                        if (naTela.intersects(opcoes.frameGeometry()))
                            cobertas << lista->item(i)->text();
                    }
                    opcoes.BtCancelar->click();
                });
            p01.bbImprimir->click();
            p01.btCancelar->click();
        });
    depois(a.fmRelatorio03.get(), [&] { a.fmRelatorio03->BtAvancar->click(); });
    depois(a.fmRelatorio02.get(), [&] { a.fmRelatorio02->BtAvancar->click(); });
    depois(a.fmRelatorio00.get(), [&] { a.fmRelatorio00->BtAvancar->click(); });
    a.ImprimeDeclaracao();
    EXPECT_EQ(cobertas, QStringList{}) << "on " << p01.screen()->size().width() << "x" << p01.screen()->size().height();
}

TEST_F(AssistenteImpressaoTeste, OpcoesCanceladasNaoImprimemNada)
{
    TfmRelatorio01 &p01 = *a.fmRelatorio01;
    a.escolhas.sAnoBaseRelatorio = QStringLiteral("2003");
    depois(&p01, [&] {
        emit p01.clbEmpresas->itemClicked(p01.clbEmpresas->item(0));
        depois(a.fmPrintOpc.get(), [&] {
            a.fmPrintOpc->edPaginas->setText(QStringLiteral("1"));
            a.fmPrintOpc->BtCancelar->click();
        });
        p01.bbImprimir->click();
        EXPECT_TRUE(a.fmPrintOpc->GetCancelado());
        p01.btCancelar->click();
    });
    p01.executaModal();
    EXPECT_TRUE(impressoes.isEmpty());
}

TEST_F(AssistenteImpressaoTeste, OpcoesRecusamFaixaECopiasInvalidas)
{
    TfmPrintOpc &o = *a.fmPrintOpc;
    depois(&o, [&] {
        // Refused in the middle of its second range: the last range read has no last page.
        o.edPaginas->setText(QStringLiteral("1-2-3"));
        o.BtOK->click();
        ASSERT_EQ(o.GetQtdIntervalos(), 1);
        EXPECT_EQ(o.GetPaginaInicial(0), 1);
        EXPECT_EQ(o.GetPaginaFinal(0), 0);
        o.edPaginas->setText(QStringLiteral("5-3"));
        EXPECT_TRUE(o.rbPaginas->isChecked());
        o.BtOK->click();
        o.edCopias->setText(QStringLiteral("0"));
        o.BtOK->click();
        EXPECT_EQ(o.resultadoModal(), TFormulario::Nenhum);
        o.edCopias->setText(QStringLiteral("9999"));
        o.UpDown1Click(true);
        EXPECT_EQ(o.edCopias->text(), QStringLiteral("9999"));
        o.edPaginas->clear();
        EXPECT_TRUE(o.rbTodos->isChecked());
        o.BtOK->click();
    });
    o.executaModal();
    EXPECT_EQ(dialogos.textos(), (QStringList{QStringLiteral("Este não é um intervalo válido para impressão."),
                                              QStringLiteral("Este não é um intervalo válido para impressão."),
                                              QStringLiteral("Este não é um número válido.")}));
    EXPECT_EQ(o.GetQtdIntervalos(), 1);
    EXPECT_EQ(o.GetPaginaInicial(0), 0);
    EXPECT_EQ(o.GetPaginaFinal(0), 0);
    EXPECT_EQ(o.GetCopias(), 9999);
    EXPECT_FALSE(o.GetCancelado());
}

TEST_F(AssistenteImpressaoTeste, DoArquivoConsultadoComecaNoTipoEVoltarTermina)
{
    depois(a.fmRelatorio02.get(), [&] { a.fmRelatorio02->BtVoltar->click(); });
    a.ImprimeArquivo();
    EXPECT_EQ(a.escolhas.sTabelaEmpresa, QStringLiteral("Te8Emp"));
    EXPECT_EQ(a.escolhas.sTabelaVinculo, QStringLiteral("Te8Vinc"));
    EXPECT_FALSE(a.fmRelatorio03->isVisible());
    EXPECT_FALSE(a.fmRelatorio02->isVisible());
}

} // namespace

// A report of more pages than the preview holds, for which printing is the only road,
// prints whole into the PDF file chosen in the print dialog.
TEST_F(AssistenteImpressaoTeste, RelatorioAlemDoLimiteDaVisualizacaoImprimeNoArquivoEscolhido)
{
    ComandoSql::executa(
        Conexao::conexao(BancoOrvi::NomeConexao),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                       "INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                       "CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado) "
                       "SELECT '2003', '11222333000181', '01', printf('3%010d', i), 'NOME ' || i, "
                       "'01031999' FROM n"));
    ParametrosRelatorio parametros;
    parametros.estabelecimentos = {{QStringLiteral("11222333000181"), QStringLiteral("01")},
                                   {QStringLiteral("22333444000190"), QStringLiteral("02")}};
    const int paginas = TrpRelatorios(QStringLiteral("2003.1"), parametros).compoe().totalPaginas();
    ASSERT_GT(paginas, LimitePaginasVisualizacao);

    a.fmRelatorio01->Imprime = impressaoReal;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("declaracao.pdf"));
    dialogos.imprimeEm(arquivo);
    imprime({});
    EXPECT_EQ(paginasDoPdf(arquivo), paginas);
    EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join(QLatin1Char('|')).toStdString();
}

// Into a file the ranges go one after the other as one printout; a range without
// pages is told as it is on a printer.
TEST_F(AssistenteImpressaoTeste, FaixasNumArquivoFormamUmaImpressao)
{
    a.fmRelatorio01->Imprime = impressaoReal;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("faixas.pdf"));
    dialogos.imprimeEm(arquivo);
    imprime(QStringLiteral("2;5;1-2"));
    EXPECT_EQ(paginasDoPdf(arquivo), 3);
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral(" Página não existe, impressão suspensa. ")});
}

// Cancel on the progress window stops the run: nothing printed, no file, no message.
TEST_F(AssistenteImpressaoTeste, CancelarNoProgressoNaoDeixaArquivo)
{
    a.fmRelatorio01->Imprime = impressaoReal;
    QTemporaryDir dir;
    dialogos.imprimeEm(dir.filePath(QStringLiteral("cancelado.pdf")));
    QObject alvo;
    cancelaProgresso(&alvo);
    imprime({});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(dialogos.textos().isEmpty());
}

// Into a file on a full disk: the file could not be written, and why; no page is said
// to be missing.
TEST_F(AssistenteImpressaoTeste, DiscoCheioDizQueOArquivoNaoFoiGravadoEPorque)
{
    a.fmRelatorio01->Imprime = impressaoReal;
    dialogos.imprimeEm(QStringLiteral("/dev/full"));
    imprime({});
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("Não foi possível gravar o arquivo /dev/full: não há espaço "
                                         "livre no disco da pasta /dev.")});
    ASSERT_EQ(dialogos.mostradas().size(), 1);
    EXPECT_EQ(dialogos.mostradas().first().tipo, Dialogos::Tipo::Erro);
}

// A symbolic link as the printout's name: the PDF goes where it points, and the link
// stays. The print dialog is given the report's title, which the PDF carries.
TEST_F(AssistenteImpressaoTeste, LigacaoSimbolicaRecebeOPdfComOTituloDoRelatorio)
{
    a.fmRelatorio01->Imprime = impressaoReal;
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("guardados/declaracao.pdf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("guardados")));
    const QString ligacao = dir.filePath(QStringLiteral("atalho.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("guardados/declaracao.pdf"), ligacao));
    dialogos.imprimeEm(ligacao);
    imprime({});
    EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo(ligacao).isSymLink());
    EXPECT_EQ(paginasDoPdf(alvo), 2);
    EXPECT_EQ(dialogos.titulos, QStringList{QStringLiteral("Relatório completo do estabelecimento")});
    EXPECT_EQ(tituloDoPdf(alvo), QStringLiteral("Relatório completo do estabelecimento"));
}
