// The protocol assistant driven as a user drives it, and the protocol report's pages.
#include "db/BancoOrvi.h"
#include "db/udmBrivon.h"
#include "declfile/TabelasProtocolo.h"
#include "declfile/gui/ufmRelatorio04.h"
#include "declfile/gui/urpProtocolo99.h"
#include "platform/Conexao.h"
#include "platform/Tabela.h"
#include "reports/AssistenteImpressao.h"
#include "tests/declfile/ArquivoTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/ProtocoloTeste.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Two fixtures exercise the protocol from both ends. The first clicks through the assistant page
// against a temporary drive and observes it by its visible panel, its button states, the dialog
// texts and whether the protocol tables exist in the database, which is what this helper asks. The
// second skips the assistant, fills those tables by hand and checks the pages the report composes
// from them. The tables are the link between the two: the assistant builds them, the report reads
// them, and going back or interrupting removes them.
bool existeTabela(const QString &nome)
{
    return Esquema::existeTabela(Conexao::conexao(BancoOrvi::NomeConexao), nome);
}

// Compared for equality with the whole dialog text, so a change of wording or punctuation in the
// page breaks the test.
const QString NaoExiste = QStringLiteral("O arquivo Orvi2003 não existe.");
const QString ErroProtocolo = QStringLiteral("A impressão do protocolo não poderá ser realizada. "
                                             "Protocolo inválido ou inexistente.");

// Drive A: holds the sound test file, sealed as recorded; drive B: does not exist.
class AssistenteProtocolo : public ::testing::Test {
protected:
    // The drive variables are set before the page is built, and the tests then expect a single
    // entry in the drive list. The file is written before it is sealed, because sealing works on
    // the file at that path. No protocol is recorded here; tests that need one call
    // ProtocoloTeste::grava themselves.
    void SetUp() override
    {
        qputenv("BRIVON_DRIVE_A", drive.path().toLocal8Bit());
        qputenv("BRIVON_DRIVE_B", QByteArray("/nenhum/drive"));
        ArquivoTeste::padrao().grava(declaracao());
        ProtocoloTeste::sela(declaracao());
        pagina = std::make_unique<TfmRelatorio04>(QPixmap());
        pagina->show();
    }
    // The page is destroyed while the drive variables are still set and while the other fixture
    // members are alive, since members are only destroyed after TearDown.
    void TearDown() override
    {
        pagina.reset();
        qunsetenv("BRIVON_DRIVE_A");
        qunsetenv("BRIVON_DRIVE_B");
    }

    QString declaracao() const { return drive.filePath(QStringLiteral("Orvi2003")); }
    // Index 0 is drive A, the only entry. The tests check the outcome right after this returns, so
    // they rely on the click carrying the whole validation and build through before it comes back.
    void avancaNoDrive()
    {
        pagina->cbDrive->setCurrentIndex(0);
        pagina->bbAvancar->click();
    }
    // The panel showing, by its name.
    QString painel() const
    {
        // isVisible() is also false when a parent is hidden, so this works only while the page
        // itself is shown, hence the show() in SetUp. With no panel visible the result is an empty
        // string, which matches no expected name.
        for (const auto &[nome, p] : {std::pair{"PLocalizar", pagina->PLocalizar},
                                      {"PEstrutura", pagina->PEstrutura},
                                      {"paErroEstrut", pagina->paErroEstrut},
                                      {"paConcluir", pagina->paConcluir}})
            if (p->isVisible())
                return QString::fromLatin1(nome);
        return {};
    }
    // Voltar, Avançar, Cancelar: enabled or not, and Cancel's caption.
    QString botoes() const
    {
        // Each bool goes in as 1 or 0, so "101 &Fechar" means Back enabled, Next disabled, and the
        // third button enabled under the caption Fechar.
        return QStringLiteral("%1%2%3 %4")
            .arg(pagina->bbVoltar->isEnabled())
            .arg(pagina->bbAvancar->isEnabled())
            .arg(pagina->bbCancelar->isEnabled())
            .arg(pagina->bbCancelar->text());
    }

    // Members are built in this order and destroyed in reverse, so the data folder is there first
    // and goes last.
    PastaDadosTeste pasta;
    DialogosRoteiro usuario;
    TdmBrivon brivon;
    QTemporaryDir drive;
    std::unique_ptr<TfmRelatorio04> pagina;
};

} // namespace

// From the print assistant's hidden choice: the protocol of a recorded file is
// validated, built and printed; Back returns to the first page and deletes the
// protocol tables.
TEST_F(AssistenteProtocolo, AValidProtocolIsBuiltPrintedAndItsTablesGoOnBack)
{
    // Adds the protocol to the file SetUp has sealed; without it, Next stops at a warning instead
    // of building.
    ProtocoloTeste::grava(declaracao());
    AssistenteImpressao a;
    a.fmRelatorio03->ligaProtocolo(pagina.get());
    // SetUp showed the page. Here it must start hidden, so that it appears only when the print
    // assistant opens it.
    pagina->hide();
    // Starts false so that the check after the modal loop fails if the step for the returned first
    // page never ran.
    bool primeiraDeNovo = false;
    Documento documento;
    // The steps are handed over before executaModal(), because that call does not return until the
    // assistant closes.
    depois(a.fmRelatorio03.get(), [&] {
        a.fmRelatorio03->rbProtocolo->setChecked(true);
        a.fmRelatorio03->BtAvancar->click();
    });
    depois(pagina.get(), [&] {
        EXPECT_EQ(painel(), QStringLiteral("PLocalizar"));
        // No drive is preselected, and drive B is left out because its folder does not exist.
        EXPECT_EQ(pagina->cbDrive->currentIndex(), -1);
        EXPECT_EQ(pagina->cbDrive->count(), 1);
        EXPECT_EQ(botoes(), QStringLiteral("111 &Cancelar"));
        avancaNoDrive();
        // A successful run asks and warns nothing; on failure the unexpected texts are printed,
        // joined by a bar.
        EXPECT_TRUE(usuario.textos().isEmpty()) << usuario.textos().join('|').toStdString();
        EXPECT_EQ(painel(), QStringLiteral("paConcluir"));
        EXPECT_EQ(botoes(), QStringLiteral("101 &Fechar"));
        EXPECT_EQ(pagina->pbConsistencia->value(), pagina->pbConsistencia->maximum());
        EXPECT_FALSE(pagina->AnaliseEmCurso() || pagina->CriticaEmCurso());
        // Composed now, while the tables exist; the Back click below deletes them. The document is
        // kept and checked after the dialogs have closed.
        documento = TrpProtocolo99().compoe();
        // Registered before the Back click so that it is waiting when the first page returns. Its
        // Cancel click is what ends the modal loop.
        depois(a.fmRelatorio03.get(), [&] {
            primeiraDeNovo = a.fmRelatorio03->isVisible();
            EXPECT_FALSE(existeTabela(TabelasProtocolo::ProID));
            EXPECT_FALSE(existeTabela(TabelasProtocolo::ProES));
            a.fmRelatorio03->BtCancelar->click();
        });
        pagina->bbVoltar->click();
    });
    EXPECT_EQ(a.fmRelatorio03->executaModal(), TFormulario::Cancela);
    EXPECT_TRUE(primeiraDeNovo);
    // Stops the test here on a wrong page count, since at(0) below needs a page to exist.
    ASSERT_EQ(documento.totalPaginas(), 1);
    const QStringList textos = documento.paginas.at(0).textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Crea: ") + QString::fromLatin1(ProtocoloTeste::Crea)));
    EXPECT_TRUE(textos.contains(QString::fromLatin1(ProtocoloTeste::Hash)));
    EXPECT_TRUE(textos.contains(QStringLiteral("15/03/2003")));
    EXPECT_TRUE(textos.contains(QStringLiteral("PADARIA 1234")));
    EXPECT_TRUE(textos.contains(QStringLiteral("PADARIA 9876")));
    EXPECT_EQ(usuario.escolhas().size() + usuario.mostradas().size(), 0);
}

TEST_F(AssistenteProtocolo, NoDriveOrAMissingFileReturnsToTheDriveChoice)
{
    // Next is clicked with the list still at -1, so the page can only ask for a drive.
    pagina->bbAvancar->click();
    EXPECT_EQ(usuario.textos(), QStringList{QStringLiteral("Escolha a unidade de disquete (A: ou B:).")});
    EXPECT_EQ(painel(), QStringLiteral("PLocalizar"));

    // The file without its protocol, then no file at all: the warning, and the drive stays chosen.
    for (const bool comArquivo : {true, false}) {
        // The pass with the file must come first, because the second pass deletes it. Clearing the
        // dialog texts keeps each count at one, free of the previous warning.
        SCOPED_TRACE(comArquivo);
        usuario.limpa();
        if (!comArquivo)
            QFile::remove(declaracao());
        avancaNoDrive();
        ASSERT_EQ(usuario.textos().size(), 1);
        // Comparing with comArquivo checks both directions: the protocol warning must appear when
        // the file exists and must not appear when it is gone. The next check does the reverse for
        // the missing file text.
        EXPECT_EQ(usuario.textos()[0].startsWith(QStringLiteral("O protocolo será gravado no seu disquete")),
                  comArquivo);
        EXPECT_EQ(usuario.textos()[0] == NaoExiste, !comArquivo);
        EXPECT_EQ(painel(), QStringLiteral("PLocalizar"));
        EXPECT_EQ(pagina->cbDrive->currentIndex(), 0);
        EXPECT_TRUE(pagina->lbNomeArquivo->text().isEmpty());
        EXPECT_EQ(botoes(), QStringLiteral("111 &Cancelar"));
    }
}

// An invalid protocol leaves Cancel as the only way on, and Cancel ends the print assistant.
TEST_F(AssistenteProtocolo, AnInvalidProtocolLeavesOnlyCancel)
{
    // The protocol is recorded for the intact file and one byte is changed afterwards, so the
    // content no longer agrees with it.
    ProtocoloTeste::grava(declaracao());
    QByteArray mudado;
    {
        // The inner block closes the file before it is written again below.
        QFile f(declaracao());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        mudado = f.readAll();
    }
    // The file must be longer than 100 bytes and hold something other than Q at this position, or
    // nothing would be altered.
    mudado[100] = 'Q';
    ArquivoTeste::gravaBytes(declaracao(), mudado);
    avancaNoDrive();
    EXPECT_EQ(painel(), QStringLiteral("paErroEstrut"));
    // Back is disabled here, unlike after a structural error, where the buttons read "101
    // &Fechar".
    EXPECT_EQ(botoes(), QStringLiteral("001 &Cancelar"));
    EXPECT_EQ(pagina->paErroEstrut->findChild<QTextEdit *>()->toPlainText(), ErroProtocolo);
    EXPECT_FALSE(existeTabela(TabelasProtocolo::ProID));
    pagina->bbCancelar->click();
    EXPECT_EQ(pagina->resultadoModal(), TFormulario::Cancela);
}

TEST_F(AssistenteProtocolo, AStructuralErrorAllowsBackOrClose)
{
    ArquivoTeste arquivo = ArquivoTeste::padrao();
    // Changes the first character of the second record.
    arquivo.registros[1][0] = 'X'; // a sequence that is no number
    arquivo.grava(declaracao());
    // Sealing and recording come after the damage, so the protocol agrees with the damaged
    // content. The run then gets past the protocol check and fails on the structure; in the other
    // order it would end as an invalid protocol.
    ProtocoloTeste::sela(declaracao());
    ProtocoloTeste::grava(declaracao());
    avancaNoDrive();
    EXPECT_EQ(painel(), QStringLiteral("paErroEstrut"));
    EXPECT_EQ(botoes(), QStringLiteral("101 &Fechar"));
    EXPECT_FALSE(existeTabela(TabelasProtocolo::ProID));
}

TEST_F(AssistenteProtocolo, AnInterruptedBuildReturnsToTheFirstPanel)
{
    ProtocoloTeste::grava(declaracao());
    // The answer is set before the build starts, because the question comes up in the middle of
    // the Next click.
    usuario.responde(Dialogos::Sim);
    // Limits the interruption to one click, even if the bar reports further values afterwards.
    bool cancelado = false;
    // Cancelling from the progress signal puts the click inside the running build without timers.
    // Only values above 0 count, so a reset of the bar does not trigger it.
    QObject::connect(pagina->pbConsistencia, &QProgressBar::valueChanged, pagina.get(), [&](int valor) {
        if (valor > 0 && !cancelado) {
            cancelado = true;
            EXPECT_TRUE(pagina->CriticaEmCurso());
            EXPECT_FALSE(pagina->bbAvancar->isEnabled() || pagina->bbVoltar->isEnabled());
            pagina->bbCancelar->click();
        }
    });
    avancaNoDrive();
    // The order matters: first the question answered with Sim, then the notice that the run was
    // interrupted.
    EXPECT_EQ(usuario.textos(),
              (QStringList{QStringLiteral("Deseja interromper?"), QStringLiteral("Interrupção feita pelo usuário")}));
    EXPECT_EQ(painel(), QStringLiteral("PLocalizar"));
    // An interruption clears the drive choice, whereas a missing file or protocol leaves it at
    // index 0.
    EXPECT_EQ(pagina->cbDrive->currentIndex(), -1);
    EXPECT_EQ(pagina->pbConsistencia->value(), 0);
    EXPECT_EQ(botoes(), QStringLiteral("111 &Cancelar"));
    EXPECT_FALSE(existeTabela(TabelasProtocolo::ProID));
    // Nenhum shows that this Cancel click stopped only the build and did not close the page.
    EXPECT_EQ(pagina->resultadoModal(), TFormulario::Nenhum);
}

namespace {

using Campos = QList<std::pair<const char *, QString>>;

// Adds one record: the table is opened, a new row is started, the values are set as text, and
// post() stores it. Field names must be Latin-1 and exist in the table.
void insere(const QString &tabela, const Campos &campos)
{
    Tabela t(tabela);
    t.open();
    t.append();
    for (const auto &[campo, valor] : campos)
        t.setString(QLatin1String(campo), valor);
    t.post();
}

// Protocol tables of a rectification whose list of establishments runs onto a second page.
class ProtocoloImpresso : public ::testing::Test {
protected:
    // The folder is opened and the tables created before any row goes in. Values are stored raw,
    // with padding zeros and no punctuation, so that the tests can see the report format them:
    // "000123" must print as "123" and "00012345678909" as "123.456.789-09".
    void SetUp() override
    {
        pasta.abre();
        TabelasProtocolo::criaProtocolo();
        insere(TabelasProtocolo::ProID, {{"NuDisquete", "1"},
                                         {"CoCgcCeiEstabelecimento", "11222333000181"},
                                         {"InInscrEstabelecimento", "1"},
                                         {"NoRazaoEstabelecimento", "PADARIA CENTRAL"},
                                         {"NuEnderecoEstabelecimento", "000123"},
                                         {"CoCepEstabelecimento", "70000123"},
                                         {"NuDDD", "61"},
                                         {"NuTelefone", "33334444"},
                                         {"InEncerramentoAtividade", "1"},
                                         {"DaEncerramentoAtividade", "31122003"},
                                         {"CoCgcCeiResponsavel", "00012345678909"},
                                         {"InInscrResponsavel", "4"},
                                         {"NoResponsavelArquivo", "MARIA"},
                                         {"InRetificacao", "1"},
                                         {"NuEstabelecimentos", "40"},
                                         {"NuVinculos", "120"},
                                         {"CreaProtocolo", "C1"},
                                         {"HashProtocolo", "H1"},
                                         {"ddProtocolo", "15"},
                                         {"mmProtocolo", "03"}});
        // Rows 0 and 1 are the special ones: row 0 has an all-zero linked number and a closing
        // date, row 1 another registration type and number. The rest only fill the pages. The
        // prefix is padded to two digits, "00" to "39", and tells apart rows that share a number.
        for (int i = 0; i < Estabelecimentos; ++i)
            insere(TabelasProtocolo::ProES,
                   {{"NuDisquete", "1"},
                    {"CoCgcCeiEstabelecimento",
                     i == 1 ? QStringLiteral("00123456789012") : QStringLiteral("11222333000181")},
                    {"NuPrefixoEstabelecimento", QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                    {"InInscrEstabelecimento", i == 1 ? QStringLiteral("3") : QStringLiteral("1")},
                    {"CoCgcVinculado", i == 0 ? QStringLiteral("00000000000000") : QStringLiteral("00987654321098")},
                    {"NoRazaoEstabelecimento", QStringLiteral("ESTABELECIMENTO NUMERO %1 DE UM NOME LONGO").arg(i)},
                    {"NuVinculosEstabelecimento", "3"},
                    {"DaEncerramentoAtividade", i == 0 ? "31122003" : ""}});
    }

    // Must agree with NuEstabelecimentos above and be large enough to need a second page but not a
    // third, as the test expects exactly two.
    static constexpr int Estabelecimentos = 40;
    PastaDadosTeste pasta;
};

} // namespace

TEST_F(ProtocoloImpresso, TheSecondPageRepeatsTheFirstEstablishmentWithoutTheNotes)
{
    TrpProtocolo99 relatorio;
    const Documento primeira = relatorio.compoe();
    ASSERT_EQ(primeira.totalPaginas(), 2);
    const Pagina &p1 = primeira.paginas.at(0);
    const Pagina &p2 = primeira.paginas.at(1);
    // contains() on a list compares whole entries, so this must be one complete printed line,
    // including its trailing space.
    const QString nota = QStringLiteral("NOTA:1 - As informações da ORVI somente serão consideradas efetivamente "
                                        "ENTREGUES após a sua validação no ");
    EXPECT_TRUE(p1.temBanda(QStringLiteral("qgIdentificacao")));
    EXPECT_FALSE(p1.temBanda(QStringLiteral("qcCabecalho")));
    EXPECT_TRUE(p1.textos(QStringLiteral("qbRodape")).contains(nota));
    EXPECT_TRUE(p2.temBanda(QStringLiteral("qcCabecalho")));
    EXPECT_FALSE(p2.temBanda(QStringLiteral("qgIdentificacao")));
    EXPECT_FALSE(p2.textos(QStringLiteral("qbRodape")).contains(nota));
    // Counts the items named dRazao, one for each printed row. The sum over both pages must be 40,
    // so a row lost or repeated at the page break is noticed.
    const auto detalhes = [](const Pagina &p) {
        return std::count_if(p.itens.begin(), p.itens.end(),
                             [](const Item &i) { return i.nome == QLatin1String("dRazao"); });
    };
    EXPECT_EQ(detalhes(p1) + detalhes(p2), Estabelecimentos);
    for (const Pagina &p : primeira.paginas) {
        const QStringList cabecalho = p.textos(QStringLiteral("qbCabecalho"));
        EXPECT_TRUE(cabecalho.contains(QStringLiteral("Declaração Retificação do Ano-Base 2003")));
        EXPECT_TRUE(cabecalho.contains(QStringLiteral("Crea: C1")));
        // The inserted record supplies only day 15 and month 03; the printed date must also carry
        // the year.
        EXPECT_TRUE(p.textos(QStringLiteral("qbRodape")).contains(QStringLiteral("15/03/2003")));
    }
    const QStringList continuacao = p2.textos(QStringLiteral("qcCabecalho"));
    EXPECT_TRUE(continuacao.contains(QStringLiteral("PADARIA CENTRAL")));
    EXPECT_TRUE(continuacao.contains(QStringLiteral("Relação dos Estabelecimentos contidos no arquivo")));

    // A second generation on the same report starts again at the first page's header.
    const Documento segunda = relatorio.compoe();
    ASSERT_EQ(segunda.totalPaginas(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(segunda.paginas.at(i).textos(), primeira.paginas.at(i).textos());
}

TEST_F(ProtocoloImpresso, ValuesArePrintedInTheProtocolsForms)
{
    const Documento d = TrpProtocolo99().compoe();
    ASSERT_FALSE(d.paginas.isEmpty());
    const QStringList grupo = d.paginas.at(0).textos(QStringLiteral("qgIdentificacao"));
    // Whole entries are compared, so "123" is not satisfied by a longer text that contains it; the
    // house number must have lost its leading zeros.
    for (const char *esperado : {"11.222.333/0001-81", "123", "70000-123", "( 61 ) 3333-4444", "Data Encerr.",
                                 "31/12/2003", "123.456.789-09", "40", "120"})
        EXPECT_TRUE(grupo.contains(QString::fromUtf8(esperado))) << esperado;
    // The receipt goes to the establishment's address.
    EXPECT_EQ(grupo.count(QStringLiteral("(X)")), 1);
    EXPECT_LT(grupo.indexOf(QStringLiteral("(X)")), grupo.indexOf(QStringLiteral("Endereço do estabelecimento")));
    EXPECT_EQ(grupo.count(QStringLiteral("(  )")), 1);

    const QStringList detalhe = d.paginas.at(0).textos(QStringLiteral("qbDetalhe"));
    // Empty values place no text: no linked CEI in the first row, no closing date in the second.
    EXPECT_EQ(detalhe.mid(0, 5), (QStringList{QStringLiteral("11.222.333/0001-81"), QStringLiteral("00"),
                                              QStringLiteral("ESTABELECIMENTO NUMERO 0 DE UM "),
                                              QStringLiteral("31/12/2003"), QStringLiteral("3")}));
    // The stored "00123456789012" loses its two padding zeros and prints as 12-345-67.890-1/2,
    // while row 0's full 14 digits print as 11.222.333/0001-81. The linked number takes the same
    // form as this one.
    EXPECT_EQ(detalhe.mid(5, 5), (QStringList{QStringLiteral("12-345-67.890-1/2"), QStringLiteral("01"),
                                              QStringLiteral("ESTABELECIMENTO NUMERO 1 DE UM "),
                                              QStringLiteral("98-765-43.210-9/8"), QStringLiteral("3")}));

    using namespace FormatoProtocolo99;
    // Three spellings of false mark the establishment's box and three of true mark the other. An
    // empty value marks neither, so one box cannot be derived by negating the other.
    const struct {
        const char *valor;
        const char *estabelecimento;
        const char *responsavel;
    } caixas[] = {{"0", "(X)", "(  )"}, {"False", "(X)", "(  )"}, {"Falso", "(X)", "(  )"},
                  {"1", "(  )", "(X)"}, {"True", "(  )", "(X)"},  {"Verdadeiro", "(  )", "(X)"},
                  {"", "(  )", "(  )"}};
    for (const auto &c : caixas) {
        EXPECT_EQ(CaixaEstabelecimento(QString::fromLatin1(c.valor)), QString::fromLatin1(c.estabelecimento))
            << c.valor;
        EXPECT_EQ(CaixaResponsavel(QString::fromLatin1(c.valor)), QString::fromLatin1(c.responsavel)) << c.valor;
    }
}
