/*
 * Runs the assistants that record a declaration, new or rectifying, from their first page on, with
 * a scripted user in place of a person. An application-wide event filter notices a page as it is
 * shown and queues the action kept for its class, so the clicks arrive while the page is running;
 * message boxes and the print dialog go to the same object. The fixture sets environment variables
 * that turn a temporary folder into a small diskette drive and gives the pages default actions. A
 * test replaces the actions it cares about before it starts the assistant, then reads the pages
 * seen, the message texts, the files on the diskette and the tables written.
 */
#include "db/udmBrivon.h"
#include "db/udmDadosResp.h"
#include "declfile/gui/ufmGravaDecl00.h"
#include "declfile/gui/ufmGravaDecl01.h"
#include "declfile/gui/ufmGravaDecl02.h"
#include "declfile/gui/ufmGravaDecl03.h"
#include "declfile/gui/ufmGravaDecl04.h"
#include "declfile/gui/ufmRetifDecl01.h"
#include "declfile/gui/ufmRetifDecl02.h"
#include "declfile/gui/urpEtiquetas.h"
#include "declfile/gui/urpProtocolo.h"
#include "entry/PainelDadosResp.h"
#include "platform/Tabela.h"
#include "platform/gui/ListaMarcavel.h"
#include "platform/gui/Mascara.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/PdfTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr int TamanhoLinha = 352; // a record and its CR LF

using LinhasTeste::Campos;

// A negative declaration (no employees) that passes every check of the run.
Campos estabelecimento(int n, const Campos &mudancas = {})
{
    // The registration number is the same for all establishments, so the two-digit prefix tells
    // them apart: n = 5 gives prefix "05" and the name "EMPRESA MODELO 5".
    return LinhasTeste::estabelecimentoNegativo(QStringLiteral("11222333000181"),
                                                QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')),
                                                QStringLiteral("EMPRESA MODELO %1").arg(n), mudancas);
}

using LinhasTeste::insere;

QString catalogo(const char *numero)
{
    // Needs the data module alive. A number found leaves the table on its record, from which the
    // text is read; an unknown number gives a null string, so the comparison with the text shown
    // fails instead of reading another message.
    Tabela &t = dmBrivon->taMensagem;
    return t.findKey({QLatin1String(numero)}) ? t.asString(QStringLiteral("TxMensagem")) : QString();
}

// The user of the test: runs the action given for each page (by class) each time
// it is shown, inside its modal run, and swaps the diskette when asked.
class Usuario : public QObject, public DialogosRoteiro {
public:
    // Keyed by the exact class name, as the meta-object gives it. Inserting under a name already
    // there replaces the action, which is how a test overrides a default of the fixture.
    QHash<QString, std::function<void(QWidget *)>> paginas;
    // One entry for each showing of a page that has an action, so a page returned to appears
    // twice. Pages without an action leave no entry.
    QStringList vistas;
    QStringList titulosImpressos; // of each printout, as the print dialog gets it
    // Optional; called for a message box before its scripted answer is taken.
    std::function<void(const Dialogos::Caixa &)> aoMostrar;

    // Installed on the application object, the filter sees the events of all its widgets,
    // including pages that the assistant creates later on its own.
    Usuario() { qApp->installEventFilter(this); }

    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override
    {
        // The hook has to run before the base class answers: an answer it queues with responde can
        // then serve this very box.
        if (aoMostrar)
            aoMostrar(caixa);
        return DialogosRoteiro::mostra(caixa);
    }
    bool configuraImpressao(QPrinter &impressora) override
    {
        // The title is noted before the base class handles the dialog, so the list keeps the order
        // in which the printouts were asked for.
        titulosImpressos << impressora.docName();
        return DialogosRoteiro::configuraImpressao(impressora);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Null when the object is not a widget. The isWindow test below leaves out child widgets,
        // which get show events of their own when their page appears.
        auto *w = qobject_cast<QWidget *>(objeto);
        if (evento->type() == QEvent::Show && w && w->isWindow()) {
            const QString nome = QString::fromLatin1(w->metaObject()->className());
            if (paginas.contains(nome)) {
                vistas << nome;
                // The action runs later, when the page may already have been destroyed; the
                // guarded pointer is then null and the action is skipped.
                QPointer<QWidget> alvo(w);
                // Queued, not called here: the page is still in the middle of being shown. The
                // action runs from the event loop once the show is over, so a click that closes
                // the page or opens the next one acts on a page that is fully up.
                QMetaObject::invokeMethod(
                    this,
                    [this, alvo, nome] {
                        if (alvo)
                            paginas.value(nome)(alvo);
                    },
                    Qt::QueuedConnection);
            }
        }
        // The event is only watched, so it goes on to its widget as usual.
        return false;
    }
};

// The cast is not checked at run time. It holds because an action is stored under the class name
// that the filter matched, so T must be the class named in the key.
template <class T> T *como(QWidget *w)
{
    return static_cast<T *>(w);
}

// By default the user goes straight through: advance, mark all establishments, advance, give a
// valid date and drive A:, then cancel the last page. A test that changes nothing therefore
// records a whole declaration, and one that replaces a single action still reaches that page by
// the defaults.
class Assistente : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture's members are already built at this point, but no assistant has run, so the
        // drives are in place before a page asks for them.
        qputenv("BRIVON_DRIVE_A", drive.path().toLocal8Bit());
        // A folder that does not exist, so that drive B: is not offered; the test of the date and
        // drive expects a single entry in the list.
        qputenv("BRIVON_DRIVE_B", QByteArray("/nonexistent/brivon-b"));
        // Two establishment records a volume.
        qputenv("BRIVON_DRIVE_CAPACITY", QByteArray::number(3308 + 2 * TamanhoLinha));
        insere(QStringLiteral("BD8RESP"), {{"CoCgcCeiResponsavel", "00012345678909"},
                                           {"InInscrResponsavel", "4"},
                                           {"NoResponsavelArquivo", "MARIA DA SILVA"},
                                           {"EdLogradouroRespArquivo", "RUA DAS FLORES"},
                                           {"NuLogradouroRespArquivo", "000123"},
                                           {"NoBairroRespArquivo", "CENTRO"},
                                           {"CoCepRespArquivo", "70040010"},
                                           {"CoMunicipioRespArquivo", "5300108"},
                                           {"NoMunicipioRespArquivo", "BRASILIA"},
                                           {"SgUfRespArquivo", "DF"},
                                           {"NuFoneDDD", "61"},
                                           {"NuFoneAssinante", "32251234"},
                                           {"TxEMailRespArquivo", "MARIA@EXEMPLO.COM.BR"}});
        u.paginas.insert(QStringLiteral("TfmGravaDecl00"),
                         [](QWidget *p) { como<TfmGravaDecl00>(p)->bbAvancar->click(); });
        u.paginas.insert(QStringLiteral("TfmGravaDecl02"), [](QWidget *p) {
            auto *f = como<TfmGravaDecl02>(p);
            // Advancing with nothing marked brings message 1301 and stays on the page, so the
            // marks have to come before the click.
            for (int i = 0; i < f->clEmpresas->count(); ++i)
                f->clEmpresas->marca(i, true);
            f->bbAvancar->click();
        });
        u.paginas.insert(QStringLiteral("TfmGravaDecl01"),
                         [](QWidget *p) { como<TfmGravaDecl01>(p)->bbAvancar->click(); });
        u.paginas.insert(QStringLiteral("TfmGravaDecl03"),
                         [this](QWidget *p) { grava(como<TfmGravaDecl03>(p), "31122004"); });
        // The last page stays open until it is cancelled; without this click the assistant would
        // not return to the test.
        u.paginas.insert(QStringLiteral("TfmGravaDecl04"),
                         [](QWidget *p) { como<TfmGravaDecl04>(p)->bbCancelar->click(); });
    }
    void TearDown() override
    {
        // Environment variables belong to the whole process, and the folder behind drive A: goes
        // away with the fixture, so a later test must not find them still set.
        for (const char *v : {"BRIVON_DRIVE_A", "BRIVON_DRIVE_B", "BRIVON_DRIVE_CAPACITY"})
            qunsetenv(v);
    }

    // The user types the date and, unless told not to, chooses drive A: when none is chosen.
    void grava(TfmGravaDecl03 *f, const char *data, bool escolheDrive = true)
    {
        // The page has two sets of date and drive fields, one of them on the panel for notices.
        // The visible panel decides which set is filled, so this works only once the page is on
        // screen.
        const bool avisos = f->PAvisos->isVisible();
        TEditMascarado *edit = avisos ? f->mdDataAvisos : f->mdData;
        QComboBox *drive = avisos ? f->cbDriveAvisos : f->cbDrive;
        edit->setValor(QLatin1String(data));
        // A drive already chosen is kept. If the list has no "Drive A:", findText gives -1 and the
        // choice stays empty.
        if (escolheDrive && drive->currentIndex() < 0)
            drive->setCurrentIndex(drive->findText(QStringLiteral("Drive A:")));
        f->bbAvancar->click();
    }

    // The user takes each diskette out when asked for the next, keeping it on the shelf.
    void trocaAoPedir()
    {
        // Replaces whatever hook was set before. A test that wants one of its own as well must
        // call this first and then wrap the result, as the test with several diskettes does.
        u.aoMostrar = [this](const Dialogos::Caixa &c) {
            if (c.texto.startsWith(QLatin1String("Insira o disquete"))) {
                // The file is moved away before the box returns its Ok, so the writer finds the
                // drive empty, as with a fresh diskette. The shelf numbers the volumes from 1 in
                // the order they were taken out. The last volume stays in the drive, since no box
                // asks for another after it.
                u.responde(Dialogos::Ok);
                ASSERT_TRUE(QFile::rename(drive.filePath(QStringLiteral("Orvi2003")),
                                          estante.filePath(QStringLiteral("vol%1").arg(++guardados))));
            }
        };
    }

    QTemporaryDir drive, estante;
    int guardados = 0;
    PastaDadosTeste m_pasta;
    Usuario u;
    // Built last and destroyed first, so the data folder and the scripted user outlive the data
    // module.
    TdmBrivon m_brivon;
};

TEST_F(Assistente, SemEstabelecimentoAvisa1700)
{
    // The only record has base year 2002, so the assistant finds no establishment it can record.
    insere(QStringLiteral("BD8EMP"), estabelecimento(1, {{"AnBase", "2002"}}));
    u.paginas.insert(QStringLiteral("TfmGravaDecl00"), [](QWidget *p) {
        auto *f = como<TfmGravaDecl00>(p);
        // The refused advance leaves the first page open, so the same action has to cancel it. The
        // single entry in vistas confirms that no other page came up.
        f->bbAvancar->click();
        f->bbCancelar->click();
    });
    GravaDeclaracaoAssistente();
    EXPECT_EQ(u.textos(), QStringList{catalogo("1700")});
    EXPECT_EQ(u.vistas, QStringList{QStringLiteral("TfmGravaDecl00")});
}

TEST_F(Assistente, NadaMarcadoAvisa1301EVoltarGuardaAsMarcas)
{
    insere(QStringLiteral("BD8EMP"), estabelecimento(1));
    insere(QStringLiteral("BD8EMP"), estabelecimento(2));
    // Counts the showings of the page, since the same action serves both the first visit and the
    // return from the next page.
    int vez = 0;
    u.paginas.insert(QStringLiteral("TfmGravaDecl02"), [&vez](QWidget *p) {
        auto *f = como<TfmGravaDecl02>(p);
        if (++vez == 1) {
            // The first click brings message 1301. The second, with the establishment at index 1
            // marked, goes on to the next page, whose action comes straight back.
            f->bbAvancar->click();
            f->clEmpresas->marca(1, true);
            f->bbAvancar->click();
            return;
        }
        // Exactly the mark made on the first visit, with index 0 still clear.
        EXPECT_EQ(f->clEmpresas->marcas(), (QList<bool>{false, true}));
        f->bbCancelar->click();
    });
    u.paginas.insert(QStringLiteral("TfmGravaDecl01"), [](QWidget *p) { como<TfmGravaDecl01>(p)->bbVoltar->click(); });
    GravaDeclaracaoAssistente();
    EXPECT_EQ(u.textos(), QStringList{catalogo("1301")});
    EXPECT_EQ(u.vistas, (QStringList{"TfmGravaDecl00", "TfmGravaDecl02", "TfmGravaDecl01", "TfmGravaDecl02"}));
}

TEST_F(Assistente, ErrosImpedemAGravacao)
{
    // This one value turns a record that passes every check into one with errors.
    insere(QStringLiteral("BD8EMP"), estabelecimento(1, {{"InOpcaoAberta", "4"}}));
    u.paginas.insert(QStringLiteral("TfmGravaDecl03"), [](QWidget *p) {
        auto *f = como<TfmGravaDecl03>(p);
        EXPECT_TRUE(f->PErros->isVisible());
        EXPECT_FALSE(f->PConcluido->isVisible());
        // With errors the page can be neither advanced nor turned back, so cancelling is the way
        // out, and the diskette must still be empty afterwards.
        EXPECT_FALSE(f->bbAvancar->isEnabled());
        EXPECT_FALSE(f->bbVoltar->isEnabled());
        f->bbCancelar->click();
    });
    GravaDeclaracaoAssistente();
    EXPECT_EQ(u.vistas.last(), QStringLiteral("TfmGravaDecl03"));
    EXPECT_TRUE(QDir(drive.path()).isEmpty());
}

TEST_F(Assistente, DataEDriveConferidos)
{
    // Dates are eight digits, day first, and "0000" means accepted. A day that does not exist and
    // a date of seven digits both give 0421. The first and last days of 2004 are accepted; the day
    // before that range gives 0420 and the day after it 0423.
    EXPECT_EQ(CriticaDataGeracao(QStringLiteral("31022004")), QStringLiteral("0421"));
    EXPECT_EQ(CriticaDataGeracao(QStringLiteral("3112200")), QStringLiteral("0421"));
    EXPECT_EQ(CriticaDataGeracao(QStringLiteral("31122003")), QStringLiteral("0420"));
    EXPECT_EQ(CriticaDataGeracao(QStringLiteral("01012004")), QStringLiteral("0000"));
    EXPECT_EQ(CriticaDataGeracao(QStringLiteral("31122004")), QStringLiteral("0000"));
    EXPECT_EQ(CriticaDataGeracao(QStringLiteral("01012005")), QStringLiteral("0423"));
    EXPECT_EQ(HoraGeracao(QTime(14, 5, 7)), QStringLiteral("140507"));

    insere(QStringLiteral("BD8EMP"), estabelecimento(1));
    int vez = 0;
    u.paginas.insert(QStringLiteral("TfmGravaDecl03"), [this, &vez](QWidget *p) {
        auto *f = como<TfmGravaDecl03>(p);
        // The whole scenario happens within the first showing: a refused date leaves the page open
        // for the next try.
        if (++vez > 1)
            return;
        EXPECT_TRUE(f->PConcluido->isVisible());
        ASSERT_EQ(f->cbDrive->count(), 1);
        EXPECT_EQ(f->cbDrive->itemText(0), QStringLiteral("Drive A:"));
        EXPECT_EQ(f->cbDrive->currentIndex(), -1) << "no drive chosen for the user";
        // No drive is chosen during these tries either, yet the messages are those of the date:
        // the date is checked before the drive.
        for (const char *data : {"31022004", "31122003", "01012005"})
            grava(f, data, false);
        // A good date without a drive gets past the date check and brings message 0600.
        grava(f, "31122004", false);
        // The page's clock is fixed before the attempt that succeeds, so the stored time is known:
        // 15:04:03 becomes "150403".
        f->Relogio = [] { return QTime(15, 4, 3); };
        grava(f, "31122004");
    });
    GravaDeclaracaoAssistente();
    EXPECT_EQ(u.textos(), (QStringList{catalogo("0421"), catalogo("0420"), catalogo("0423"), catalogo("0600")}));
    EXPECT_EQ(u.vistas.last(), QStringLiteral("TfmGravaDecl04"));
    // Opened afresh after the assistant has ended, so the values come from what was stored and not
    // from the page.
    Tabela pro(QStringLiteral("te8ProID"));
    pro.open();
    EXPECT_EQ(pro.asString(QStringLiteral("DaGeracao")), QStringLiteral("31122004"));
    EXPECT_EQ(pro.asString(QStringLiteral("HoSenha")), QStringLiteral("150403"));
}

// Eleven diskettes of two establishments: each sealed, listed by the proof in
// numeric order ("10" after "9"), one label each. Closing the page while the
// writer goes only asks whether to stop.
TEST_F(Assistente, GravaEmVariosDisquetesComAvisos)
{
    // Establishment 5 has no telephone. That is enough to bring a notice, and so the panel for
    // notices, while the recording is still allowed.
    for (int n = 1; n <= 21; ++n)
        insere(QStringLiteral("BD8EMP"),
               estabelecimento(n, n == 5 ? Campos{{"NuDDD", ""}, {"NuTelefone", ""}} : Campos{}));
    trocaAoPedir();
    // Guarded, because the hook below uses the page from outside its own action and it may be gone
    // by then.
    QPointer<QWidget> pagina03;
    u.paginas.insert(QStringLiteral("TfmGravaDecl03"), [this, &pagina03](QWidget *p) {
        auto *f = como<TfmGravaDecl03>(p);
        pagina03 = f;
        EXPECT_TRUE(f->PAvisos->isVisible());
        grava(f, "15012004");
    });
    int pedidos = 0;
    // A copy, since the next statement overwrites the hook; calling u.aoMostrar from inside the
    // new one would call itself without end.
    const auto troca = u.aoMostrar;
    u.aoMostrar = [&](const Dialogos::Caixa &c) {
        // The swap comes first, so volume 3 is already on the shelf when the page is asked to
        // close.
        troca(c);
        if (c.texto.startsWith(QLatin1String("Insira o disquete")) && ++pedidos == 3 && pagina03) {
            EXPECT_TRUE(como<TfmGravaDecl03>(pagina03)->GravacaoEmAndamento());
            pagina03->close();
            // Refusing to stop must let the writer go on: the eleven volumes checked below are
            // complete although the page was closed during the third request.
            u.responde(Dialogos::Nao);
        }
    };
    bool comprovante = false;
    u.paginas.insert(QStringLiteral("TfmGravaDecl04"), [&comprovante](QWidget *p) {
        comprovante = true;
        como<TfmGravaDecl04>(p)->bbCancelar->click();
    });
    GravaDeclaracaoAssistente();
    // Reaching the last page means the recording ended normally; without that the checks on the
    // volumes would say nothing.
    ASSERT_TRUE(comprovante);
    EXPECT_TRUE(u.textos().contains(QStringLiteral("Deseja interromper?")));
    // Ten swaps for eleven volumes. A full one has two establishments and two more lines, 4 * 352
    // = 1408 bytes; the last has one establishment and the same two lines, 3 * 352 = 1056 bytes,
    // and is still in the drive.
    EXPECT_EQ(guardados, 10);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(QFileInfo(estante.filePath(QStringLiteral("vol%1").arg(i))).size(), 4 * TamanhoLinha) << i;
    EXPECT_EQ(QFileInfo(drive.filePath(QStringLiteral("Orvi2003"))).size(), 3 * TamanhoLinha);

    // Composed after the run without being handed any data, so it shows what the recording left
    // stored. Each page carries the number of one diskette.
    TrpProtocolo rp;
    const Documento d = rp.compoe();
    QStringList discos;
    for (const Pagina &p : d.paginas)
        discos << p.item(QStringLiteral("lblDisco"))->texto;
    QStringList esperados;
    for (int i = 1; i <= 11; ++i)
        esperados << QStringLiteral("Disco %1").arg(i);
    EXPECT_EQ(discos, esperados);
    // The odd establishment out, alone on the eleventh diskette, must be on the last page.
    EXPECT_TRUE(d.paginas.last().textos().contains(QStringLiteral("EMPRESA MODELO 21")));
    EXPECT_EQ(TrpEtiquetas().compoe().paginas.size() > 0, true);
}

// The proof of delivery and the labels, printed into files, each carry their own title,
// which names the file the print dialog proposes: the labels never ask to overwrite the
// proof.
TEST_F(Assistente, ComprovanteEEtiquetasTemCadaUmSeuNomeETitulo)
{
    insere(QStringLiteral("BD8EMP"), estabelecimento(1));
    QTemporaryDir pdfs;
    const QString comprovante = pdfs.filePath(QStringLiteral("comprovante.pdf"));
    const QString etiquetas = pdfs.filePath(QStringLiteral("etiquetas.pdf"));
    u.paginas.insert(QStringLiteral("TfmGravaDecl04"), [&](QWidget *p) {
        auto *f = como<TfmGravaDecl04>(p);
        // The two output files are queued before the click, because one click on advance prints
        // both reports: the proof first, then the labels.
        u.imprimeEm(comprovante);
        u.imprimeEm(etiquetas);
        f->bbAvancar->click();
        f->bbCancelar->click();
    });
    GravaDeclaracaoAssistente();
    ASSERT_EQ(u.vistas.last(), QStringLiteral("TfmGravaDecl04"));
    EXPECT_EQ(u.titulosImpressos,
              (QStringList{QStringLiteral("Comprovante de entrega"), QStringLiteral("Etiquetas dos disquetes")}));
    // Using value() gives an empty string when a printout is missing, so a short list fails the
    // comparison instead of reading past its end.
    EXPECT_NE(Dialogos::arquivoPdfProposto(u.titulosImpressos.value(0)),
              Dialogos::arquivoPdfProposto(u.titulosImpressos.value(1)));
    EXPECT_EQ(tituloDoPdf(comprovante), QStringLiteral("Comprovante de entrega"));
    EXPECT_EQ(tituloDoPdf(etiquetas), QStringLiteral("Etiquetas dos disquetes"));
    // No message box may appear in the whole run; if one did, its text is printed with the
    // failure.
    EXPECT_TRUE(u.textos().isEmpty()) << u.textos().join(QLatin1Char('|')).toStdString();
}

class Retificacao : public Assistente {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the action inserted below for the recording page
        // replaces its default.
        Assistente::SetUp();
        insere(QStringLiteral("BD8EMP"),
               estabelecimento(1, {{"InOrviNegEstabelecimento", "0"}, {"NuVinculosEstabelecimento", "000003"}}));
        insere(QStringLiteral("BD8EMP"), estabelecimento(2));
        // Three links for establishment 01, matching the "000003" it declares. Establishment 02
        // has none.
        for (const char *pis : {"10000000001", "10000000002", "10000000003"})
            insere(QStringLiteral("BD8VINC"), {{"AnBase", "2003"},
                                               {"CoCgcCeiEstabelecimento", "11222333000181"},
                                               {"NuPrefixoEstabelecimento", "01"},
                                               {"CoPisPasepEmpregado", pis},
                                               {"DaAdmissaoEmpregado", "01012000"},
                                               {"NoEmpregado", "JOSE"}});
        u.paginas.insert(QStringLiteral("TfmRetifDecl01"),
                         [](QWidget *p) { como<TfmRetifDecl01>(p)->bbAvancar->click(); });
        u.paginas.insert(QStringLiteral("TfmGravaDecl03"), [this](QWidget *p) {
            // Read while the recording page is up, when the chosen links have been copied but
            // nothing recorded. Cancelling right after keeps the diskette out of these tests.
            copiados = linhas(QStringLiteral("Te8Vinc"));
            como<TfmGravaDecl03>(p)->bbCancelar->click();
        });
    }

    // Opens its own table and gives one value for each row, in the table's order; an empty table
    // gives an empty list.
    static QStringList linhas(const QString &tabela, const QString &campo = QStringLiteral("CoPisPasepEmpregado"))
    {
        QStringList l;
        Tabela t(tabela);
        for (t.open(); !t.eof(); t.next())
            l << t.asString(campo);
        return l;
    }

    // The starting value separates a recording page that never came up from one that came up with
    // no links copied.
    QStringList copiados{QStringLiteral("<not reached>")};
};

TEST_F(Retificacao, UmVinculoDeTres)
{
    u.paginas.insert(QStringLiteral("TfmRetifDecl02"), [](QWidget *p) {
        auto *f = como<TfmRetifDecl02>(p);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Assistente para Retificação de Declaração"));
        // Marking acts on the current row, so the row is chosen first. Marking the establishment
        // is what fills the list of links checked next.
        f->clEmpresas->setCurrentRow(0);
        f->clEmpresas->alternaAtual();
        ASSERT_EQ(f->clVinculos->count(), 3);
        f->clVinculos->setCurrentRow(1);
        f->clVinculos->alternaAtual();
        f->bbAvancar->click();
    });
    GravaRetificacaoAssistente();
    EXPECT_TRUE(u.textos().isEmpty()) << u.textos().join('\n').toStdString();
    // Only the middle link was marked, so its two neighbours must not be copied. The establishment
    // left unmarked must not appear either.
    EXPECT_EQ(copiados, QStringList{QStringLiteral("10000000002")});
    EXPECT_EQ(linhas(QStringLiteral("Te8Emp"), QStringLiteral("NuPrefixoEstabelecimento")), QStringList{"01"});
    EXPECT_EQ(linhas(QStringLiteral("Te8Resp"), QStringLiteral("NoResponsavelArquivo")), QStringList{"MARIA DA SILVA"});
}

// Marking an establishment with employees but none of its links, then another: 1304.
// A link chosen twice stops the copy with 1926: nothing is copied and the assistant ends.
TEST_F(Retificacao, SemVinculosAvisa1304EDuplicadoFalhaInteiro)
{
    u.paginas.insert(QStringLiteral("TfmRetifDecl02"), [](QWidget *p) {
        auto *f = como<TfmRetifDecl02>(p);
        f->clEmpresas->setCurrentRow(0);
        f->clEmpresas->alternaAtual();
        // Moving on while establishment 0 has no link marked brings message 1304 and takes its
        // mark away, which is why it is marked again below.
        f->clEmpresas->setCurrentRow(1);
        f->clEmpresas->alternaAtual();
        EXPECT_FALSE(f->clEmpresas->marcado(0));
        f->clEmpresas->setCurrentRow(0);
        f->clEmpresas->alternaAtual();
        f->clVinculos->setCurrentRow(2);
        f->clVinculos->alternaAtual();
        f->clVinculos->alternaAtual(); // unmarked: dropped
        f->clVinculos->alternaAtual();
        // Marked, unmarked and marked again, the link must be held once; the next line also needs
        // a first element to exist.
        ASSERT_EQ(f->Escolha[0].vinculos.size(), 1);
        // Put straight into the page's own choice, since marking in the list holds a link once.
        f->Escolha[0].vinculos << f->Escolha[0].vinculos.first(); // the same link twice
        f->bbAvancar->click();
    });
    GravaRetificacaoAssistente();
    EXPECT_EQ(u.textos(), (QStringList{catalogo("1304"), catalogo("1926")}));
    // Still the starting value: the failed copy ended the assistant before the recording page, and
    // no link or establishment was left in the tables.
    EXPECT_EQ(copiados, QStringList{QStringLiteral("<not reached>")});
    EXPECT_TRUE(linhas(QStringLiteral("Te8Vinc")).isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("Te8Emp"), QStringLiteral("NuPrefixoEstabelecimento")).isEmpty());
}

} // namespace
