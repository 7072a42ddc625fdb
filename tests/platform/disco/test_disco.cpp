/*
 * Checks the code that stands a folder in for each diskette drive, from listing drives and finding
 * root entries to prompting for a medium and sealing a file with an MD5. The fixture points
 * environment variables at folders, and a change to a variable or folder shows in the very next
 * call, so a test can swap a drive halfway through. Tests that would show a box or a file choice
 * create a DialogosRoteiro first, queue the answers in the order they will be asked for, and then
 * read back what was shown. The counting and seal tests need no drive and stand outside the
 * fixture.
 */
#include "platform/disco/Disquete.h"
#include "platform/disco/DisqueteQt.h"
#include "platform/disco/Orvi2003.h"
#include "platform/gui/DialogosQt.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ArquivosTeste::grava;

// Drive A: is a temporary folder, drive B: a folder that does not exist.
class Drives : public ::testing::Test {
protected:
    // B points inside A's folder at a name that is not created here, so a test makes B ready just
    // by creating "ausente". The capacity is unset so that a value from the surrounding
    // environment cannot replace the default.
    void SetUp() override
    {
        qputenv("BRIVON_DRIVE_A", a.path().toLocal8Bit());
        qputenv("BRIVON_DRIVE_B", a.filePath(QStringLiteral("ausente")).toLocal8Bit());
        qunsetenv("BRIVON_DRIVE_CAPACITY");
    }
    // The environment belongs to the whole process; without this, later tests would see drives
    // whose temporary folder is already gone.
    void TearDown() override
    {
        qunsetenv("BRIVON_DRIVE_A");
        qunsetenv("BRIVON_DRIVE_B");
        qunsetenv("BRIVON_DRIVE_CAPACITY");
    }
    QString raiz(const QString &nome) const { return a.filePath(nome); }

    // Googletest builds a new fixture object for each test, so each starts with an empty folder,
    // which is removed with the object.
    QTemporaryDir a;
};

TEST_F(Drives, OnlyExistingFoldersAreListedAndTheComboLosesItsOldItems)
{
    // Both the list and the combo start with stale content, so the checks below fail if
    // CarregaDrives appends instead of replacing.
    QStringList letras{QStringLiteral("X")};
    QComboBox combo;
    combo.addItems({QStringLiteral("Drive A:"), QStringLiteral("Drive B:")});
    CarregaDrives(letras, combo);
    EXPECT_EQ(letras, QStringList{QStringLiteral("A")});
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Drive A:"));
    // A combo box selects its first item by itself when it was empty before, so -1 holds only if
    // the selection is cleared after filling.
    EXPECT_EQ(combo.currentIndex(), -1) << "no drive chosen for the user";

    // "nada" is not created, so now neither drive has a folder and both the list and the combo
    // must end up empty.
    qputenv("BRIVON_DRIVE_A", raiz(QStringLiteral("nada")).toLocal8Bit());
    CarregaDrives(letras, combo);
    EXPECT_TRUE(letras.isEmpty());
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(Drives, ReadinessAndSizeByLetter)
{
    EXPECT_TRUE(DiscoPronto(QLatin1Char('a')));
    EXPECT_EQ(TamanhoDisco(QLatin1Char('a')), CapacidadePadrao);
    EXPECT_FALSE(DiscoPronto(QLatin1Char('B')));
    // A letter without a folder behind it gives -1, while a character that is no letter at all,
    // such as '1' below, gives 0. Callers have to tell the two apart.
    EXPECT_EQ(TamanhoDisco(QLatin1Char('B')), -1);
    EXPECT_EQ(TamanhoDisco(QLatin1Char('C')), -1);
    EXPECT_FALSE(DiscoPronto(QLatin1Char('1')));
    EXPECT_EQ(TamanhoDisco(QLatin1Char('1')), 0);

    qputenv("BRIVON_DRIVE_CAPACITY", "20000");
    EXPECT_EQ(TamanhoDisco(QLatin1Char('A')), 20000);
    // This number does not fit in an int: it is capped at INT_MAX and does not wrap. Text that is
    // no number, as below, gives 0 and not the default capacity.
    qputenv("BRIVON_DRIVE_CAPACITY", "99999999999");
    EXPECT_EQ(TamanhoDisco(QLatin1Char('A')), INT_MAX);
    qputenv("BRIVON_DRIVE_CAPACITY", "muito");
    EXPECT_EQ(TamanhoDisco(QLatin1Char('A')), 0);
}

TEST_F(Drives, RootEntriesByKind)
{
    const int pastasEArquivos = Atributo::Pasta | Atributo::Arquivo;
    grava(raiz(QStringLiteral(".oculto")), "x");
    // The root is not empty, but a hidden entry counts only when the mask asks for Oculto.
    EXPECT_FALSE(ExisteArquivoDrive(QLatin1Char('A'), pastasEArquivos));
    EXPECT_TRUE(ExisteArquivoDrive(QLatin1Char('A'), Atributo::Oculto));

    QDir(a.path()).mkdir(QStringLiteral("pasta"));
    EXPECT_FALSE(ExisteArquivoDrive(QLatin1Char('A'), Atributo::Arquivo));
    EXPECT_TRUE(ExisteArquivoDrive(QLatin1Char('A'), pastasEArquivos));
    // The same mask succeeded in ExisteArquivoDrive just above because of the folder.
    // DiscoComArquivos is stricter: a folder with nothing in it is not enough, and the ordinary
    // file written next turns the answer to true.
    EXPECT_FALSE(DiscoComArquivos(QLatin1Char('A'), pastasEArquivos));

    grava(raiz(QStringLiteral("ORVI2003")), "x");
    EXPECT_TRUE(DiscoComArquivos(QLatin1Char('A'), pastasEArquivos));
    // The name is matched without regard to case and without its trailing dot, so "Orvi2003."
    // finds ORVI2003. The kind still counts: "pasta" exists but is no file.
    EXPECT_TRUE(ExisteArquivo(QLatin1Char('A'), Atributo::Arquivo, QStringLiteral("Orvi2003.")));
    EXPECT_FALSE(ExisteArquivo(QLatin1Char('A'), Atributo::Arquivo, QStringLiteral("pasta")));
    // An existing file comes back spelled as on disk. When nothing matches, as with "Outro.", the
    // name is kept as given and loses only the dot, so the path can serve to create the file.
    EXPECT_EQ(CaminhoNoDrive(QLatin1Char('a'), QStringLiteral("Orvi2003.")), raiz(QStringLiteral("ORVI2003")));
    EXPECT_EQ(CaminhoNoDrive(QLatin1Char('A'), QStringLiteral("Outro.")), raiz(QStringLiteral("Outro")));
}

TEST_F(Drives, ATypedNameThatBeginsWithADriveLetterNamesTheFileInTheDrivesFolder)
{
    grava(raiz(QStringLiteral("Orvi2003")), "x");
    QDir(a.path()).mkpath(QStringLiteral("Dados/2003"));
    grava(raiz(QStringLiteral("Dados/2003/orvi.txt")), "x");
    const QString b = a.filePath(QStringLiteral("ausente"));
    // Each row pairs the typed text with the path expected. Every part of a path is matched
    // without regard to case, ".." cannot climb above the drive's folder, and a path is built even
    // when the file (novo.txt) or the whole drive (B:) is absent.
    const struct {
        const char *digitado;
        QString arquivo;
    } casos[] = {
        {"A:", a.path()},
        {"a:\\", a.path()},
        {"A:\\Orvi2003", raiz(QStringLiteral("Orvi2003"))},
        {"a:\\orvi2003", raiz(QStringLiteral("Orvi2003"))},
        {"A:Orvi2003.", raiz(QStringLiteral("Orvi2003"))},
        {"  a:/ORVI2003  ", raiz(QStringLiteral("Orvi2003"))},
        {"A:\\dados\\2003\\ORVI.TXT", raiz(QStringLiteral("Dados/2003/orvi.txt"))},
        {"A:/dados/./2003/orvi.txt", raiz(QStringLiteral("Dados/2003/orvi.txt"))},
        {"A:\\..\\..\\Orvi2003", raiz(QStringLiteral("Orvi2003"))},
        {"A:\\novo.txt", raiz(QStringLiteral("novo.txt"))},
        {"B:/x", b + QStringLiteral("/x")},
        // Not a drive of the program, or no drive at all: the name as typed.
        {"C:\\Orvi2003", QStringLiteral("C:\\Orvi2003")},
        {"Orvi2003", QStringLiteral("Orvi2003")},
        {"/tmp/A:/Orvi2003", QStringLiteral("/tmp/A:/Orvi2003")},
        {"", QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ArquivoDigitado(QString::fromUtf8(c.digitado)), c.arquivo) << c.digitado;
}

// The file dialog's name field reads a drive letter as the program's own fields do.
TEST_F(Drives, AFileDialogReadsANameTypedWithADriveLetter)
{
    grava(raiz(QStringLiteral("Orvi2003.bkp")), "x");
    QTemporaryDir outra;
    // Types a name into a dialog opened in "outra", a folder unrelated to the drive, so a result
    // inside drive A can only come from the letter. The failures come back as text in parentheses,
    // which makes a failed comparison readable.
    const auto escolhe = [&](Dialogos::EscolhaArquivo::Modo modo, const QString &digitado) {
        DialogoArquivo dialogo(nullptr, {modo, QStringLiteral("Arquivo"), outra.path(), {}}, ArquivoDigitado);
        // Qt's own dialog, whatever the desktop offers: its name field is the one read here.
        EXPECT_TRUE(dialogo.testOption(QFileDialog::DontUseNativeDialog));
        QString escolhido;
        QObject::connect(&dialogo, &QFileDialog::fileSelected, [&](const QString &a) { escolhido = a; });
        // This is the object name Qt gives the field inside its own dialog; the lookup gives null
        // if there is no such field.
        auto *nome = dialogo.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!nome)
            return QStringLiteral("(no name field)");
        nome->setText(digitado);
        dialogo.accept();
        // Nothing selected after accept() means the dialog took the name as a folder and moved
        // there, so the folder it now shows is reported.
        return escolhido.isEmpty() ? QStringLiteral("(still open in %1)").arg(dialogo.directory().path()) : escolhido;
    };
    using Modo = Dialogos::EscolhaArquivo::Modo;
    EXPECT_EQ(escolhe(Modo::Abrir, QStringLiteral("a:\\ORVI2003.BKP")), raiz(QStringLiteral("Orvi2003.bkp")));
    EXPECT_EQ(escolhe(Modo::Salvar, QStringLiteral("A:/nova.bkp")), raiz(QStringLiteral("nova.bkp")));
    // The drive itself: the dialog shows its folder and waits for a file.
    EXPECT_EQ(escolhe(Modo::Abrir, QStringLiteral("A:")), QStringLiteral("(still open in %1)").arg(a.path()));
    // Any other name is Qt's as before: a file of the folder shown.
    grava(outra.filePath(QStringLiteral("local.bkp")), "x");
    EXPECT_EQ(escolhe(Modo::Abrir, QStringLiteral("local.bkp")), outra.filePath(QStringLiteral("local.bkp")));
}

TEST_F(Drives, PromptsRepeatUntilReadyOrTheUserGivesUp)
{
    DialogosRoteiro usuario;
    // Cancel, then No, with a ready medium: true without asking again.
    usuario.responde(Dialogos::Cancela);
    // No to "Deseja interromper?" resumes the wait; the drive is looked at again, found ready, and
    // the call ends with true after two boxes.
    usuario.responde(Dialogos::Nao);
    EXPECT_TRUE(PedeDisquete(QLatin1Char('A'), 2));
    ASSERT_EQ(usuario.textos(), (QStringList{QStringLiteral("Insira o disquete # 2\nno drive A:"),
                                             QStringLiteral("Deseja interromper?")}));
    EXPECT_EQ(usuario.mostradas()[1].botoes, Dialogos::Sim | Dialogos::Nao);

    // Forgets the boxes recorded so far, so that the next comparison covers only the second
    // scenario.
    usuario.limpa();
    usuario.responde(Dialogos::Ok); // not ready: asked again
    usuario.responde(Dialogos::Cancela);
    usuario.responde(Dialogos::Sim);
    // B has no folder: Ok leads to the same box again, Cancela to the question, and Sim ends the
    // wait with false, three boxes in all.
    EXPECT_FALSE(AguardaDisco(QLatin1Char('B')));
    EXPECT_EQ(usuario.textos(), (QStringList{QStringLiteral("Disquete com problema ou não há disquete no drive B:"),
                                             QStringLiteral("Disquete com problema ou não há disquete no drive B:"),
                                             QStringLiteral("Deseja interromper?")}));

    usuario.limpa();
    // Unlike PedeDisquete, which asks for the diskette even when the drive is ready, AguardaDisco
    // shows nothing if there is no need to wait.
    EXPECT_TRUE(AguardaDisco(QLatin1Char('A')));
    EXPECT_TRUE(usuario.mostradas().isEmpty());
}

TEST(ContaMarcados, CountsTickedItems)
{
    QListWidget lista;
    for (Qt::CheckState estado : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
        // The list given as parent owns the item and deletes it.
        auto *item = new QListWidgetItem(QStringLiteral("x"), &lista);
        item->setCheckState(estado);
    }
    EXPECT_EQ(ContaMarcados(lista), 2);
}

TEST(Selo, IsTheMd5OfTheFileWithBlankSealColumns)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("Orvi2003"));
    // A record is 350 bytes plus CR and LF, 352 in the file. The byte above 127 set next would
    // change the digest if the content passed through a text conversion.
    QByteArray registro(350, 'A');
    registro[10] = '\xe9';
    registro += "\r\n";
    QByteArray comSelo = registro;
    // The seal takes the last 32 bytes of the record, offsets 318 to 349, which is the length of
    // an MD5 in hexadecimal.
    comSelo.replace(318, 32, QByteArray(32, 'Z'));

    QByteArray esperado = registro;
    esperado.replace(318, 32, QByteArray(32, ' '));
    const QByteArray md5 = QCryptographicHash::hash(esperado, QCryptographicHash::Md5).toHex().toUpper();

    char selo[TamanhoBufferSelo];
    // The file with a seal and the one without must give the same digest, since those columns are
    // read as blanks; writing the seal into the file therefore does not invalidate it.
    for (const QByteArray &conteudo : {registro, comSelo}) {
        grava(caminho, conteudo);
        ASSERT_EQ(hashFileGenerate(QFile::encodeName(caminho).constData(), selo), 1);
        EXPECT_EQ(QByteArray(selo), md5);
    }

    // A file read in pieces: 931 records put the seal columns across the 320 KB mark.
    QByteArray longo;
    // The last record starts at 930 * 352 = 327360, so its seal columns cover bytes 327678 to
    // 327709. The mark is at 327680: two of the columns fall before it and thirty after.
    for (int i = 0; i < 931; ++i)
        longo += QByteArray(350, char('A' + i % 26)) + "\r\n";
    QByteArray longoEsperado = longo;
    // Only the last record has its columns blanked; those of the 930 before it enter the digest as
    // they are.
    longoEsperado.replace(930 * 352 + 318, 32, QByteArray(32, ' '));
    grava(caminho, longo);
    ASSERT_EQ(hashFileGenerate(QFile::encodeName(caminho).constData(), selo), 1);
    EXPECT_EQ(QByteArray(selo), QCryptographicHash::hash(longoEsperado, QCryptographicHash::Md5).toHex().toUpper());

    // One byte short of a record. The buffer still holds the previous digest, so the empty string
    // shows that a failure clears it.
    grava(caminho, registro.left(349));
    EXPECT_EQ(hashFileGenerate(QFile::encodeName(caminho).constData(), selo), 0);
    EXPECT_STREQ(selo, "");
    EXPECT_EQ(hashFileGenerate(QFile::encodeName(dir.filePath(QStringLiteral("nada"))).constData(), selo), 0);
}

// Without a diskette the drive is "not ready": Repetir looks again, Cancela opens
// the dialog in the documents folder, never in the parent of the drive's folder.
TEST_F(Drives, AFileChoiceOnADriveWithoutDisketteSaysItIsNotReady)
{
    DialogosRoteiro usuario;
    Dialogos::EscolhaArquivo escolha;
    escolha.modo = Dialogos::EscolhaArquivo::Modo::Abrir;

    usuario.escolhe(raiz(QStringLiteral("Orvi2003.bkp")));
    EXPECT_EQ(EscolheArquivoNoDrive(QLatin1Char('A'), escolha, QStringLiteral("Orvi2003.bkp")),
              raiz(QStringLiteral("Orvi2003.bkp")));
    EXPECT_TRUE(usuario.mostradas().isEmpty()) << "a ready drive opens at once";
    // The proposed name travels in the same field as the folder, joined to it as one path.
    EXPECT_EQ(usuario.escolhas().last().pasta, QDir(a.path()).filePath(QStringLiteral("Orvi2003.bkp")));

    const QString ausente = raiz(QStringLiteral("ausente"));
    usuario.responde(Dialogos::Repetir);
    usuario.responde(Dialogos::Cancela);
    // An empty answer stands for a user who closes the file dialog without choosing.
    usuario.escolhe(QString());
    EXPECT_TRUE(EscolheArquivoNoDrive(QLatin1Char('B'), escolha, QStringLiteral("Orvi2003.bkp")).isEmpty());
    ASSERT_EQ(usuario.mostradas().size(), 2);
    EXPECT_TRUE(usuario.textos()[0].startsWith(QStringLiteral("O drive B: não está pronto")));
    EXPECT_EQ(usuario.mostradas()[0].botoes, Dialogos::Repetir | Dialogos::Cancela);
    EXPECT_EQ(usuario.escolhas().last().pasta,
              QDir(Dialogos::pastaDocumentos()).filePath(QStringLiteral("Orvi2003.bkp")));

    // With the diskette in, the dialog starts in the drive.
    usuario.limpa();
    usuario.escolhe(QString());
    // Creating the folder is what puts the diskette in: BRIVON_DRIVE_B has pointed at this path
    // since SetUp.
    ASSERT_TRUE(QDir().mkpath(ausente));
    EscolheArquivoNoDrive(QLatin1Char('B'), escolha);
    EXPECT_TRUE(usuario.mostradas().isEmpty());
    EXPECT_EQ(usuario.escolhas().last().pasta, ausente);
}

// A typed name in a folder that does not exist is refused and asked again; an
// open dialog takes any answer.
TEST_F(Drives, SavingIntoAFolderThatDoesNotExistIsRefused)
{
    DialogosRoteiro usuario;
    Dialogos::EscolhaArquivo escolha;
    escolha.modo = Dialogos::EscolhaArquivo::Modo::Salvar;
    // Neither "nao" nor "nao/existe" is created, so the name has no folder to be saved in.
    const QString invalido = raiz(QStringLiteral("nao/existe/Orvi2003.BKP"));
    usuario.escolhe(invalido);
    usuario.escolhe(raiz(QStringLiteral("Orvi2003.BKP")));
    EXPECT_EQ(Dialogos::escolheArquivo(escolha), raiz(QStringLiteral("Orvi2003.BKP")));
    ASSERT_EQ(usuario.mostradas().size(), 1);
    EXPECT_EQ(usuario.mostradas()[0].tipo, Dialogos::Tipo::Aviso);
    EXPECT_TRUE(usuario.textos()[0].contains(QStringLiteral("não existe")));
    // The warning names the folder that is missing.
    EXPECT_TRUE(usuario.textos()[0].contains(raiz(QStringLiteral("nao/existe"))));
    EXPECT_EQ(usuario.escolhas().last().pasta, invalido) << "the dialog comes back with what was typed";

    usuario.limpa();
    escolha.modo = Dialogos::EscolhaArquivo::Modo::Abrir;
    usuario.escolhe(invalido);
    EXPECT_EQ(Dialogos::escolheArquivo(escolha), invalido);
    EXPECT_TRUE(usuario.mostradas().isEmpty());
}

} // namespace
