// The import and analyser assistants driven as a user drives them: the file choice
// and its bad inputs, the list with its exact keys, the import with its controls
// disabled, the report; the analyser's three results, the recording again and the
// correction through the import.
#include "common/ugPrograma.h"
#include "db/BancoOrvi.h"
#include "db/udmBrivon.h"
#include "declfile/GravaDeclaracao.h"
#include "declfile/RegistrosDeclaracao.h"
#include "declfile/gui/ImportaArquivo.h"
#include "declfile/gui/ufmAnalis00.h"
#include "declfile/gui/ufmAnalis01.h"
#include "declfile/gui/ufmAnalis02.h"
#include "declfile/gui/ufmAnalisRegras.h"
#include "declfile/gui/ufmImport00.h"
#include "declfile/gui/ufmImport01.h"
#include "declfile/gui/ufmImport02.h"
#include "declfile/gui/ufmImport03.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/disco/Orvi2003.h"
#include "platform/gui/ListaMarcavel.h"
#include "tests/declfile/ArquivoTeste.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using ArquivosTeste::le;

using namespace LinhasTeste;

// Inscription 11222333000181 with prefix 00, and 44555666000181 with prefix 01. These are other
// keys than the ones in ArquivoTeste.
const QByteArray E1 = "1122233300018100";
const QByteArray E2 = "4455566600018101";
const QString NaoExiste = QStringLiteral(
    "O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.");

// Runs the user's step for each page as it is shown, by its class, in the order the
// steps were given for that class; a page without a step left is closed.
class Roteiro : public QObject {
public:
    // The assistants create their pages inside calls that return when the assistant is over, so a
    // test cannot reach them directly. A filter on the application object sees the show event of
    // any page.
    Roteiro() { qApp->installEventFilter(this); }
    ~Roteiro() override { qApp->removeEventFilter(this); }

    // Steps are kept by class name and the page is cast back to that class, so Pagina has to be
    // the exact class of the page shown; a step given for a base class would not be found.
    template <class Pagina> void quando(std::function<void(Pagina &)> passo)
    {
        m_passos[QString::fromLatin1(Pagina::staticMetaObject.className())].append(
            [passo](QWidget *w) { passo(*static_cast<Pagina *>(w)); });
    }
    // The classes of the pages in the order shown. A page shown twice is listed twice.
    QStringList vistas;

protected:
    // Notes the page, takes its next step from the queue and posts the step instead of running it.
    // The answer is false in all cases, so the page still receives its own event.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *pagina = qobject_cast<TFormulario *>(objeto);
        if (evento->type() != QEvent::Show || !pagina)
            return false;
        const QString classe = QString::fromLatin1(pagina->metaObject()->className());
        vistas << classe;
        // The page may be destroyed before the posted step runs; the pointer is then null and the
        // step is dropped.
        QPointer<TFormulario> p(pagina);
        auto &fila = m_passos[classe];
        std::function<void(QWidget *)> passo;
        // Taken when the page is shown, not when the step runs, so a second show of the same class
        // gets the following step.
        if (!fila.isEmpty())
            passo = fila.takeFirst();
        // The show event arrives before the page waits for its user. Queued, the step runs from
        // the event loop once the page is up, and a click in it acts as a user's would.
        QMetaObject::invokeMethod(
            this,
            [p, passo] {
                if (!p)
                    return;
                // Without a step the page is cancelled; left open, it would keep the assistant,
                // and with it the test, waiting for ever.
                if (passo)
                    passo(p);
                else
                    p->setResultadoModal(TFormulario::Cancela);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QHash<QString, QList<std::function<void(QWidget *)>>> m_passos;
};

// Counts the page objects in the file's text. The [^s] keeps out the page tree, whose type is
// /Pages: "/Type /Page" followed by a line end counts, "/Type /Pages" does not. Latin-1 turns each
// byte into one character, so binary parts do no harm to the search.
int paginasDoPdf(const QString &caminho)
{
    return int(QString::fromLatin1(le(caminho)).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The user of these tests; what they print goes to PDF files in a folder of their own.
class Usuario : public DialogosRoteiro {
public:
    // The scripted answer comes first, and a refusal leaves the printer as it is. The files are
    // named 1.pdf, 2.pdf and so on from the number printed before, so the name has to be made
    // before the list grows.
    bool configuraImpressao(QPrinter &impressora) override
    {
        if (!DialogosRoteiro::configuraImpressao(impressora))
            return false;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(m_impressos.filePath(QStringLiteral("%1.pdf").arg(impressos.size() + 1)));
        impressos << impressora.outputFileName();
        return true;
    }
    QStringList impressos;

private:
    // Deleted together with this object, so the PDFs have to be read while the fixture lives.
    QTemporaryDir m_impressos;
};

// The recorded header takes the time of recording. With the same clock for the first recording and
// for the analyser's, the two files can be compared byte by byte.
const QTime Relogio(14, 30, 5);

// Gives each test a data folder, a scripted user and an empty temporary folder as drive A:. Drive
// B: points to a path that does not exist unless the test sets another. A test first registers the
// steps for its pages and then calls the assistant, which runs them; what the steps capture by
// reference must live until that call returns.
class Assistentes : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("BRIVON_DRIVE_A", drive.path().toLocal8Bit());
        qputenv("BRIVON_DRIVE_B", QByteArray("/nenhum/drive"));
        Programa::DefineVersao(QStringLiteral("2003.1")); // as the main window publishes it
    }
    void TearDown() override
    {
        // The variables belong to the process and the drive's folder goes with the fixture. This
        // also clears a drive B: that a test set for itself.
        qunsetenv("BRIVON_DRIVE_A");
        qunsetenv("BRIVON_DRIVE_B");
    }

    // The file of the import tests: E1 with two links, E2 with none; current layout.
    QString arquivoImportacao()
    {
        ArquivoTeste a;
        a.cabecalho(E1);
        ArquivoTeste::poe(a.estabelecimento(E1, '0'), 277, "1");
        a.vinculo(E1, "10000000001");
        a.vinculo(E1, "10000000002");
        ArquivoTeste::poe(a.estabelecimento(E2, '1'), 277, "1");
        a.trailer(E2);
        // Spaces and accented letters in the name put the handling of paths to the test as well.
        const QString nome = pasta.arquivo(QStringLiteral("Declaração de março 2003.txt"));
        a.grava(nome);
        return nome;
    }

    // The file "Orvi2003" that the writer records on drive A from a sound declaration:
    // an establishment with one link and one without employees, both changed by
    // `mudancas`. The declaration tables are emptied afterwards, so that only the file
    // holds the declaration.
    QByteArray gravaDeclaracao(const Campos &mudancas = {})
    {
        insere(QStringLiteral("BD8RESP"), responsavelValido());
        insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj, QStringLiteral("01")), mudancas));
        insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj));
        insere(QStringLiteral("BD8EMP"),
               estabelecimentoNegativo(Cnpj, QStringLiteral("02"), QStringLiteral("OFICINA MODELO"), mudancas));
        // The writer refuses a diskette that holds other files; the drive folder must have none at
        // this point.
        TGravaDeclaracao gravador;
        gravador.defineRelogio([] { return Relogio; });
        ParametrosGravacao parametros;
        // An item is the year, the inscription and the prefix run together: 20031122233300018101
        // for the first.
        parametros.lista = QStringList{QStringLiteral("2003") + Cnpj + QStringLiteral("01"),
                                       QStringLiteral("2003") + Cnpj + QStringLiteral("02")};
        parametros.data = QStringLiteral("20012004");
        EXPECT_EQ(gravador.GravaDeclaracao(parametros), TGravaDeclaracao::Gravada);
        // With these rows left in place, a test could not tell whether a value came from the file
        // or from the tables.
        for (const char *tabela : {"BD8RESP", "BD8EMP", "BD8VINC"})
            ComandoSql::executa(Conexao::conexao(BancoOrvi::NomeConexao),
                                QStringLiteral("DELETE FROM declaracao.%1").arg(QLatin1String(tabela)));
        return le(noDrive());
    }
    QString noDrive() const { return drive.filePath(QStringLiteral("Orvi2003")); }

    // The work tables any analyser page may leave.
    static QStringList tabelasDeTrabalho()
    {
        return linhas("SELECT name FROM main.sqlite_master WHERE type IN ('table', 'view') AND name IN ('Te8Emp', "
                      "'Te8Vinc', 'Te8Resp', 'Te8ErrWa', 'Te8ErrReg', 'Te8ErrAch', 'Te8Stru', 'te8ProID', 'te8ProES') "
                      "COLLATE NOCASE");
    }

    // The seal is the last 32 bytes before the final CR LF, columns 319 to 350 of the trailer. The
    // file has to end with that line end.
    static QByteArray selo(const QByteArray &arquivo) { return arquivo.right(34).left(32); }
    // The file analysed as the analyser records it again: the same records, the
    // trailer marked as written from the work tables (column 47), sealed anew.
    static QByteArray regravado(QByteArray analisado, const QByteArray &selo)
    {
        // A line is 350 bytes and CR LF, so the trailer starts 352 bytes before the end and column
        // 47 is index 46 in it. In a file of five records, 1760 bytes, the trailer starts at 1408,
        // this byte is 1454 and the seal begins at 1726.
        analisado[analisado.size() - 352 + 46] = '2';
        return analisado.replace(analisado.size() - 34, 32, selo);
    }
    // Computes the seal again over the finished file on the drive, which a test compares with the
    // seal stored in that file.
    QByteArray seloCalculado()
    {
        char selo[TamanhoBufferSelo] = {};
        EXPECT_EQ(hashFileGenerate(QFile::encodeName(noDrive()).constData(), selo), 1);
        return QByteArray(selo);
    }

    static inline const QString Cnpj = QStringLiteral("11222333000181");
    // Members are built in this order and destroyed in reverse: the data folder is there before
    // the others and outlasts them, and the event filter of roteiro goes first.
    PastaDadosTeste pasta;
    Usuario usuario;
    TdmBrivon brivon;
    QTemporaryDir drive;
    Roteiro roteiro;
};

// Goes through the import with one of the two establishments marked, so the tables must end with
// E1 and its two links and nothing of E2. The false given to ImportaArquivo stands for the current
// year, 2003.
TEST_F(Assistentes, ImportacaoDoComecoAoFim)
{
    const QString nome = arquivoImportacao();
    QStringList habilitadosDurante;
    roteiro.quando<TfmImport00>([&](TfmImport00 &p) {
        EXPECT_EQ(p.PAnoBase->text(), QStringLiteral("Declaração Ano-Base Atual - Ano 2003"));
        EXPECT_FALSE(p.BtAvancar->isEnabled());
        p.arquivo->setText(nome);
        p.BtAvancar->click();
    });
    roteiro.quando<TfmImport02>([&](TfmImport02 &p) {
        ASSERT_EQ(p.LEmpresas->count(), 2);
        EXPECT_EQ(p.LEmpresas->item(0)->text().left(22), QStringLiteral("11.222.333/0001-81  00"));
        EXPECT_EQ(p.Estabelecimento(p.LEmpresas->item(1)).CoCgcCeiEstabelecimento, QStringLiteral("44555666000181"));
        p.LEmpresas->item(0)->setCheckState(Qt::Checked);
        // The import runs inside the click on BtConcluir below. The progress signal is the test's
        // chance to look at the controls while it runs, so it has to be connected before the
        // click.
        QObject::connect(p.Gauge, &QProgressBar::valueChanged, &p, [&p, &habilitadosDurante] {
            for (QWidget *w :
                 std::initializer_list<QWidget *>{p.BtConcluir, p.BtCancelar, p.LEmpresas, p.SelecAllRButton})
                if (w->isEnabled())
                    habilitadosDurante << w->objectName() + QStringLiteral("habilitado");
            // A close request while importing is ignored.
            p.close();
        });
        p.BtConcluir->click();
    });
    roteiro.quando<TfmImport03>([&](TfmImport03 &p) { p.BtFechar->click(); });
    ImportaArquivo(false);

    EXPECT_EQ(roteiro.vistas, (QStringList{"TfmImport00", "TfmImport02", "TfmImport03"}));
    EXPECT_TRUE(habilitadosDurante.isEmpty()) << habilitadosDurante.join(' ').toStdString();
    EXPECT_EQ(linhas("SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento FROM declaracao.BD8EMP"),
              QStringList{"11222333000181|00"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM declaracao.BD8VINC"), QStringList{"2"});
    // The assistant leaves only the responsible person of the file.
    EXPECT_EQ(
        linhas(
            "SELECT name FROM main.sqlite_master WHERE type IN ('table', 'view') AND name LIKE 'te8%' COLLATE NOCASE"),
        QStringList{"Te8Resp"});
}

// Two outcomes are expected. A path that gives no usable file brings a warning and stays on the
// choice page; a file with a broken structure leads to the report page. Neither may put anything
// in the tables.
TEST_F(Assistentes, ArquivosRuinsNaoImportamNada)
{
    QFile::remove(pasta.arquivo(QStringLiteral("vazio")));
    ArquivoTeste::gravaBytes(pasta.arquivo(QStringLiteral("vazio")), {});
    ArquivoTeste::gravaBytes(pasta.arquivo(QStringLiteral("binario")), QByteArray(5000, '\x01'));
    const QByteArray inteiro = ArquivoTeste::padrao().bytes();
    // The sound file has 2112 bytes; 1912 remain, so the trailer is cut to 152 of its 352.
    ArquivoTeste::gravaBytes(pasta.arquivo(QStringLiteral("truncado")), inteiro.left(inteiro.size() - 200));
    QByteArray curtos;
    // Lines of five characters where a record needs 350, and 200000 of them, so that the report
    // has a great many bad lines to deal with.
    for (int i = 0; i < 200000; ++i)
        curtos += "12345\r\n";
    ArquivoTeste::gravaBytes(pasta.arquivo(QStringLiteral("curtos")), curtos);

    const struct {
        QString arquivo;
        bool estrutura; // structure report; otherwise the warning
    } casos[] = {
        {drive.path(), false},
        {QStringLiteral("/dev/null"), false},
        {pasta.arquivo(QStringLiteral("nao existe")), false},
        {QStringLiteral("   "), false},
        {pasta.arquivo(QStringLiteral("vazio")), true},
        {pasta.arquivo(QStringLiteral("binario")), true},
        {pasta.arquivo(QStringLiteral("truncado")), true},
        {pasta.arquivo(QStringLiteral("curtos")), true},
    };
    for (const auto &caso : casos) {
        usuario.limpa();
        roteiro.vistas.clear();
        roteiro.quando<TfmImport00>([&](TfmImport00 &p) {
            p.arquivo->setText(caso.arquivo);
            p.BtAvancar->click();
            // After a warning the page waits for another file, so the step has to close it.
            if (!caso.estrutura) {
                EXPECT_TRUE(p.PLocalizar->isVisible());
                p.BtCancelar->click();
            }
        });
        // A case that ends in a warning does not use this step, and it stays queued for a later
        // case. That does no harm, as the steps for this page are all alike.
        roteiro.quando<TfmImport01>([](TfmImport01 &p) { p.BtFechar->click(); });
        ImportaArquivo(false);
        EXPECT_EQ(roteiro.vistas,
                  caso.estrutura ? QStringList({"TfmImport00", "TfmImport01"}) : QStringList{"TfmImport00"})
            << caso.arquivo.toStdString();
        EXPECT_EQ(usuario.textos(), caso.estrutura ? QStringList{} : QStringList{NaoExiste})
            << caso.arquivo.toStdString();
    }
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM declaracao.BD8EMP"), QStringList{"0"});
}

// Uses the previous year's layout, where the second establishment has the prefix " 1", a blank and
// one digit. Such a prefix must not be marked, neither by the button that marks all nor by hand.
TEST_F(Assistentes, PrefixoCurtoNaoSeMarca)
{
    ArquivoTeste a(true);
    a.cabecalho(E1);
    ArquivoTeste::poe(a.estabelecimento(E1, '1'), 232, "1");
    ArquivoTeste::poe(a.estabelecimento("44555666000181 1", '1'), 232, "1");
    ArquivoTeste::poe(a.estabelecimento("4455566600018102", '1'), 232, "1");
    a.trailer("4455566600018102");
    const QString nome = pasta.arquivo(QStringLiteral("anterior.txt"));
    a.grava(nome);
    roteiro.quando<TfmImport00>([&](TfmImport00 &p) {
        EXPECT_EQ(p.PAnoBase->text(), QStringLiteral("Declaração Ano-Base Anterior - Ano 2002"));
        p.arquivo->setText(nome);
        p.BtAvancar->click();
    });
    roteiro.quando<TfmImport02>([&](TfmImport02 &p) {
        EXPECT_EQ(p.StatusArquivoP->text(), QStringLiteral("Informações referentes ao ano 2002"));
        p.SelecAllRButton->click();
        QStringList marcas;
        for (int i = 0; i < p.LEmpresas->count(); ++i)
            marcas << (p.LEmpresas->item(i)->checkState() == Qt::Checked ? "x" : "-");
        // Marking goes from the top and stops at the bad row, which becomes the current one. The
        // third row stays unmarked although its prefix 02 has two digits.
        EXPECT_EQ(marcas, (QStringList{"x", "-", "-"})) << "it stops at the one-character prefix";
        EXPECT_EQ(p.LEmpresas->currentRow(), 1);
        // A mark set by hand on the bad row is taken back at once.
        p.LEmpresas->item(1)->setCheckState(Qt::Checked);
        EXPECT_EQ(p.LEmpresas->item(1)->checkState(), Qt::Unchecked);
        p.BtCancelar->click();
    });
    // Answers are queued before the assistant starts, because the box appears inside the call.
    // That warning is the first text, hence mid(1) in the comparison below.
    usuario.responde(Dialogos::Ok); // the occupation-code warning
    ImportaArquivo(true);
    EXPECT_EQ(usuario.textos().mid(1),
              (QStringList{"Prefixo Inválido. Estabelecimento não poderá ser importado.",
                           "Este estabelecimento não poderá ser importado. Verifique Prefixo."}));
    EXPECT_TRUE(usuario.textos().value(0).startsWith("Atenção ! O código da CBO dos empregados não será importado."));
}

TEST_F(Assistentes, AnalisadorComErrosCorrigeAtravesDaImportacao)
{
    const QString nome = arquivoImportacao();
    roteiro.quando<TfmAnalis00>([&](TfmAnalis00 &p) {
        EXPECT_FALSE(p.bbAvancar->isEnabled());
        p.arquivo->setText(nome);
        p.bbAvancar->click();
    });
    roteiro.quando<TfmAnalis01>([&](TfmAnalis01 &p) {
        // The result page has three modes, each with its own panel: "1" for errors with PInco, "2"
        // for nothing found with POk, "0" for warnings alone with PDist.
        EXPECT_EQ(p.ModoResultado, QStringLiteral("1"));
        EXPECT_TRUE(p.PInco->isVisible());
        EXPECT_FALSE(p.POk->isVisible());
        EXPECT_FALSE(p.BtConcluir->isEnabled()) << "a file with errors is not recorded";
        // The click returns after the import pages have closed; their steps, registered below, run
        // inside it.
        p.BtImporta->click();
        // Back on the result page after the import.
        EXPECT_TRUE(p.isVisible());
        p.BtCancelar->click();
    });
    roteiro.quando<TfmAnalisRegras>([](TfmAnalisRegras &p) { p.BtFechar->click(); });
    roteiro.quando<TfmImport02>([](TfmImport02 &p) {
        // Coming from the analyser, the establishments are marked already. In the plain import the
        // test has to mark the one it wants.
        for (int i = 0; i < p.LEmpresas->count(); ++i)
            EXPECT_EQ(p.LEmpresas->item(i)->checkState(), Qt::Checked);
        p.BtConcluir->click();
    });
    roteiro.quando<TfmImport03>([](TfmImport03 &p) { p.BtFechar->click(); });
    AnalisaArquivo();
    EXPECT_EQ(roteiro.vistas, (QStringList{"TfmAnalis00", "TfmAnalis01", "TfmAnalisRegras", "TfmImport02",
                                           "TfmImport03", "TfmAnalis01"}))
        << "the result page shows again after the import";
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM declaracao.BD8EMP"), QStringList{"2"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM declaracao.BD8VINC"), QStringList{"2"});
    // Unlike the plain import, which leaves Te8Resp, the analyser leaves none of these tables.
    EXPECT_EQ(linhas("SELECT name FROM main.sqlite_master WHERE type IN ('table', 'view') AND name IN ('Te8Emp', "
                     "'Te8Vinc', 'Te8Resp', 'Te8ErrWa', 'Te8ErrReg', 'Te8ErrAch', 'Te8Stru')"),
              QStringList{});
}

// A sound file on the diskette: nothing found, and Gravar records it again over itself
// from the work tables, the same bytes sealed again; the proof of delivery and the
// label print from what was recorded. Every work table is gone at the end.
TEST_F(Assistentes, AnalisadorSemAchadosGravaOArquivoDeNovoSelado)
{
    const QByteArray original = gravaDeclaracao();
    ASSERT_FALSE(original.isEmpty());
    roteiro.quando<TfmAnalis00>([&](TfmAnalis00 &p) {
        p.arquivo->setText(noDrive());
        p.bbAvancar->click();
    });
    roteiro.quando<TfmAnalis01>([&](TfmAnalis01 &p) {
        EXPECT_EQ(p.ModoResultado, QStringLiteral("2"));
        EXPECT_TRUE(p.POk->isVisible());
        EXPECT_FALSE(p.PDist->isVisible() || p.PInco->isVisible());
        ASSERT_TRUE(p.BtConcluir->isEnabled());
        p.cbDrive->setCurrentIndex(p.cbDrive->findText(QStringLiteral("Drive A:")));
        // The same time as in gravaDeclaracao; another one would change the header and fail the
        // comparison with the original.
        p.Gravador->defineRelogio([] { return Relogio; });
        // Queued before the click, since the question about the existing file comes up while the
        // click is being handled.
        usuario.responde(Dialogos::Sim); // record over the file analysed
        p.BtConcluir->click();
    });
    QStringList protocolo;
    roteiro.quando<TfmAnalis02>([&](TfmAnalis02 &p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Assistente para Analisar um arquivo ORVI2003"));
        // Read while the last page is open, because the assistant removes the table when it ends.
        protocolo = linhas("SELECT NuDisquete, NuPrefixoEstabelecimento, NoRazaoEstabelecimento FROM te8ProES");
        // One answer for each print dialog: the proof of delivery and the label.
        usuario.imprime(true);
        usuario.imprime(true);
        p.bbRelat->click();
        EXPECT_TRUE(p.bbRelat->isEnabled());
        p.bbFechar->click();
    });
    AnalisaArquivo();

    EXPECT_EQ(roteiro.vistas, (QStringList{"TfmAnalis00", "TfmAnalis01", "TfmAnalis02"}));
    ASSERT_EQ(usuario.textos().size(), 1);
    EXPECT_TRUE(usuario.textos()[0].startsWith(QStringLiteral("Existe um arquivo de nome \"Orvi2003.\"")));
    const QByteArray gravado = le(noDrive());
    // The seal is taken from the new file itself, so this compares all the rest; the next check
    // covers the seal.
    EXPECT_EQ(gravado, regravado(original, selo(gravado)));
    EXPECT_EQ(selo(gravado), seloCalculado());
    EXPECT_EQ(protocolo, (QStringList{"1|01|EMPRESA MODELO LTDA", "1|02|OFICINA MODELO"}));
    ASSERT_EQ(usuario.impressos.size(), 2) << "the proof of delivery, then the label";
    for (const QString &pdf : usuario.impressos)
        EXPECT_GE(paginasDoPdf(pdf), 1) << pdf.toStdString();
    EXPECT_EQ(tabelasDeTrabalho(), QStringList{});
}

// Warnings only (no telephone): Gravar records the file from the warnings panel on the
// drive chosen there, sealed, and every work table is gone at the end.
TEST_F(Assistentes, AnalisadorComAvisosGravaNoDriveDosAvisos)
{
    // Drive B: has to exist in this test. Otherwise a recording sent to the wrong drive would
    // merely fail instead of leaving a file there to be found.
    QTemporaryDir driveB;
    qputenv("BRIVON_DRIVE_B", driveB.path().toLocal8Bit());
    // Empties the area code and the telephone in both establishments, which the analyser reports
    // as warnings and not as errors.
    gravaDeclaracao({{"NuDDD", ""}, {"NuTelefone", ""}});
    const QString nome = pasta.arquivo(QStringLiteral("Orvi2003 da folha de março"));
    // Moves the file off the diskette: drive A: is empty again, so no question about an existing
    // file comes up, and the analysed file remains for the comparison.
    ASSERT_TRUE(QFile::rename(noDrive(), nome));
    roteiro.quando<TfmAnalis00>([&](TfmAnalis00 &p) {
        p.arquivo->setText(nome);
        p.bbAvancar->click();
    });
    QStringList achados;
    QStringList habilitadosDurante;
    roteiro.quando<TfmAnalis01>([&](TfmAnalis01 &p) {
        achados = linhas("SELECT DISTINCT errwar FROM Te8ErrWa");
        // The same bar also moves while the content is checked, so signals from outside the
        // recording are left out.
        QObject::connect(p.pbConsistencia, &QProgressBar::valueChanged, &p, [&p, &habilitadosDurante] {
            if (!p.GravacaoEmCurso())
                return;
            const QList<std::pair<const char *, QWidget *>> botoes{{"BtConcluir", p.BtConcluir},
                                                                   {"cbDriveAvisos", p.cbDriveAvisos},
                                                                   {"BtVisualizar", p.BtVisualizar},
                                                                   {"BtRelat", p.BtRelat}};
            for (const auto &[nome, w] : botoes)
                if (w->isEnabled())
                    habilitadosDurante << QLatin1String(nome);
            // Cancel is the exception and has to stay enabled while recording; its absence goes
            // into the same list as the others' presence.
            if (!p.BtCancelar->isEnabled())
                habilitadosDurante << QStringLiteral("BtCancelar desabilitado");
        });
        EXPECT_EQ(p.ModoResultado, QStringLiteral("0"));
        EXPECT_TRUE(p.PDist->isVisible());
        EXPECT_FALSE(p.POk->isVisible() || p.PInco->isVisible());
        ASSERT_TRUE(p.BtConcluir->isEnabled());
        // The two lists are set to different drives. With warnings the one in the warnings panel
        // counts, so the file has to land on A: and B: must stay empty.
        p.cbDrive->setCurrentIndex(p.cbDrive->findText(QStringLiteral("Drive B:")));
        p.cbDriveAvisos->setCurrentIndex(p.cbDriveAvisos->findText(QStringLiteral("Drive A:")));
        p.Gravador->defineRelogio([] { return Relogio; });
        p.BtConcluir->click();
    });
    QStringList protocolo;
    roteiro.quando<TfmAnalis02>([&](TfmAnalis02 &p) {
        protocolo = linhas("SELECT COUNT(*) FROM te8ProES");
        p.bbFechar->click();
    });
    AnalisaArquivo();

    EXPECT_EQ(roteiro.vistas, (QStringList{"TfmAnalis00", "TfmAnalis01", "TfmAnalis02"}));
    EXPECT_EQ(achados, QStringList{"war"});
    EXPECT_TRUE(habilitadosDurante.isEmpty())
        << "only Cancel acts while recording: " << habilitadosDurante.join(' ').toStdString();
    EXPECT_EQ(protocolo, QStringList{"2"});
    const QByteArray gravado = le(noDrive());
    EXPECT_EQ(gravado, regravado(le(nome), selo(gravado)));
    EXPECT_EQ(selo(gravado), seloCalculado());
    EXPECT_TRUE(QDir(driveB.path()).isEmpty());
    EXPECT_EQ(tabelasDeTrabalho(), QStringList{});
}

// A rectification file (header column 223 "1") is recorded again as a rectification,
// with its dates.
TEST_F(Assistentes, AnalisadorGravaARetificacaoComoRetificacao)
{
    QByteArray retificacao = gravaDeclaracao();
    // Indexes 222 to 230 are columns 223 to 231: the mark '1' and the date 20012004 in place of
    // the eight characters after it. Nine bytes replace nine, so the columns behind them do not
    // move.
    retificacao.replace(222, 9, "120012004");
    ArquivoTeste::gravaBytes(noDrive(), retificacao);
    roteiro.quando<TfmAnalis00>([&](TfmAnalis00 &p) {
        // Also checks that a drive letter is turned into the folder of drive A: and that a name in
        // small letters finds Orvi2003.
        p.arquivo->setText(QStringLiteral("A:\\orvi2003")); // the diskette's file, as the clerk names it
        p.bbAvancar->click();
    });
    roteiro.quando<TfmAnalis01>([&](TfmAnalis01 &p) {
        EXPECT_EQ(p.ModoResultado, QStringLiteral("2"));
        EXPECT_TRUE(p.ArquivoRetificacao);
        EXPECT_EQ(p.cbDrive->currentIndex(), -1) << "no drive chosen for the user";
        p.cbDrive->setCurrentIndex(p.cbDrive->findText(QStringLiteral("Drive A:")));
        p.Gravador->defineRelogio([] { return Relogio; });
        usuario.responde(Dialogos::Sim); // record over the file analysed
        p.BtConcluir->click();
    });
    roteiro.quando<TfmAnalis02>([](TfmAnalis02 &p) { p.bbFechar->click(); });
    AnalisaArquivo();

    EXPECT_EQ(roteiro.vistas, (QStringList{"TfmAnalis00", "TfmAnalis01", "TfmAnalis02"}));
    const QByteArray gravado = le(noDrive());
    EXPECT_EQ(gravado, regravado(retificacao, selo(gravado)));
    EXPECT_EQ(selo(gravado), seloCalculado());
}

// A write error keeps the result page with its controls back, and Gravar then records
// the file; a diskette that holds other files is refused, and giving up on another one
// closes the page untouched.
TEST_F(Assistentes, AnalisadorAposErroDeGravacaoGravaDeNovoEAposDesistenciaFecha)
{
    gravaDeclaracao();
    const QString nome = pasta.arquivo(QStringLiteral("Orvi2003"));
    ASSERT_TRUE(QFile::rename(noDrive(), nome));
    const QString ErroGravacao = QStringLiteral(
        "Ocorreu um erro durante a gravação do arquivo \"ORVI2003\".\nSubstitua o disquete e tente novamente.");
    // The first pass fails to write and then succeeds, the second gives up. Both start from the
    // same file in the data folder and need drive A: empty at the start.
    for (const bool desiste : {false, true}) {
        usuario.limpa();
        roteiro.vistas.clear();
        roteiro.quando<TfmAnalis00>([&](TfmAnalis00 &p) {
            p.arquivo->setText(nome);
            p.bbAvancar->click();
        });
        roteiro.quando<TfmAnalis01>([&](TfmAnalis01 &p) {
            p.cbDrive->setCurrentIndex(p.cbDrive->findText(QStringLiteral("Drive A:")));
            if (desiste) {
                // Any other file makes the diskette unfit. It has to be there before the click,
                // and at the end it must be the only file on the drive.
                ArquivoTeste::gravaBytes(drive.filePath(QStringLiteral("outro.txt")), "x");
                // The answers are used up in the order the boxes appear, so these three lines must
                // keep their order.
                usuario.responde(Dialogos::Ok);      // the refusal
                usuario.responde(Dialogos::Cancela); // the next diskette
                usuario.responde(Dialogos::Sim);     // stop
                p.BtConcluir->click();
                // The page closes by itself after the user stops, so the step has nothing left to
                // click.
                return;
            }
            p.Gravador->defineRelogio([] { return Relogio; });
            // A sealer that answers 0 makes the recording fail at its last stage without a faulty
            // disk; 1 is the answer of a seal made.
            p.Gravador->defineSelador([](const char *, char *selo) {
                selo[0] = '\0';
                return 0;
            });
            p.BtConcluir->click();
            EXPECT_TRUE(p.isVisible());
            EXPECT_TRUE(p.POk->isEnabled() && p.BtConcluir->isEnabled());
            // A recording that failed must not leave its unsealed file on the drive.
            EXPECT_FALSE(QFile::exists(noDrive()));
            // The same page and the same Gravador go on with the real sealer, which shows that the
            // failed attempt left nothing that blocks the next.
            p.Gravador->defineSelador(hashFileGenerate);
            p.BtConcluir->click();
        });
        roteiro.quando<TfmAnalis02>([](TfmAnalis02 &p) { p.bbFechar->click(); });
        AnalisaArquivo();

        if (desiste) {
            EXPECT_EQ(roteiro.vistas, (QStringList{"TfmAnalis00", "TfmAnalis01"}));
            EXPECT_EQ(usuario.textos().value(0), QStringLiteral("O disco a ser gravado não pode conter arquivos."));
            EXPECT_EQ(usuario.textos().value(usuario.textos().size() - 1),
                      QStringLiteral("A gravação do arquivo \"ORVI2003\" interrompida pelo usuário!"));
            EXPECT_EQ(QDir(drive.path()).entryList(QDir::Files), QStringList{"outro.txt"});
        } else {
            EXPECT_EQ(roteiro.vistas, (QStringList{"TfmAnalis00", "TfmAnalis01", "TfmAnalis02"}));
            EXPECT_TRUE(usuario.textos().contains(ErroGravacao)) << usuario.textos().join('|').toStdString();
            EXPECT_EQ(le(noDrive()), regravado(le(nome), seloCalculado()));
            // Leaves the drive empty for the second pass, which would otherwise meet this file as
            // well as its own.
            ASSERT_TRUE(QFile::remove(noDrive()));
        }
        EXPECT_EQ(tabelasDeTrabalho(), QStringList{});
    }
}

// Cancel while the structure is read or while the content is checked asks whether to
// stop and goes back to the file choice; Cancel there closes the assistant.
TEST_F(Assistentes, AnalisadorInterrompidoVoltaAEscolhaDoArquivo)
{
    const QString nome = arquivoImportacao();
    // The first pass stops while the structure is read, the second while the content is checked;
    // each listens to the bar of its own phase.
    for (const bool naConsistencia : {false, true}) {
        usuario.limpa();
        roteiro.vistas.clear();
        bool voltou = false;
        roteiro.quando<TfmAnalis00>([&](TfmAnalis00 &p) {
            QProgressBar *barra = naConsistencia ? p.pbConsistencia : p.pbEstrutura;
            QObject::connect(barra, &QProgressBar::valueChanged, &p, [&p, naConsistencia] {
                // The click comes from inside the progress signal, so it reaches the page while
                // the work runs. Resetting a bar to 0 also sends this signal, and a Cancel outside
                // the work would close the page, hence the test of the running phase.
                if (naConsistencia ? p.CriticaEmCurso() : p.AnaliseEmCurso())
                    p.bbCancelar->click();
            });
            usuario.responde(Dialogos::Sim); // stop
            p.arquivo->setText(nome);
            p.bbAvancar->click();
            // Evaluated once the interrupted work has returned and before Cancel closes the page.
            // Path, button and both bars must be back as at the start, ready for another file.
            voltou = p.PLocalizar->isVisible() && !p.PEstrutura->isVisible() && p.arquivo->text().isEmpty()
                     && !p.bbAvancar->isEnabled() && p.pbEstrutura->value() == 0 && p.pbConsistencia->value() == 0;
            p.bbCancelar->click();
        });
        AnalisaArquivo();
        EXPECT_EQ(roteiro.vistas, QStringList{"TfmAnalis00"}) << naConsistencia;
        EXPECT_TRUE(voltou) << naConsistencia;
        QStringList esperados{QStringLiteral("Deseja interromper?")};
        // Stopping the content check brings a second message after the question; stopping the
        // reading of the structure does not.
        if (naConsistencia)
            esperados << QStringLiteral("Consistência interrompida pelo usuário");
        EXPECT_EQ(usuario.textos(), esperados);
        EXPECT_EQ(tabelasDeTrabalho(), QStringList{});
    }
}

} // namespace
