// The delivery protocol: the seal found by the file's framing, the protocol file as
// outside input, and the protocol tables built from a file read back.
#include "db/BancoOrvi.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/GravaDeclaracao.h"
#include "declfile/ProtocoloEntrega.h"
#include "declfile/TabelasProtocolo.h"
#include "platform/Conexao.h"
#include "platform/disco/Orvi2003.h"
#include "tests/declfile/ArquivoTeste.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/ProtocoloTeste.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ArquivosTeste::le;

using LinhasTeste::linhas;

// Looks in the working database's connection, so the cancel test sees the tables as the generator
// left them.
bool existeTabela(const QString &nome)
{
    return Esquema::existeTabela(Conexao::conexao(BancoOrvi::NomeConexao), nome);
}

// Drive A: is a temporary folder holding the sound test file, sealed.
class Protocolo : public ::testing::Test {
protected:
    // The variable comes first because drive A: must already lead to the temporary folder. The
    // file is written before it is sealed, since the seal is computed from the bytes on disk and
    // then put into its trailer.
    void SetUp() override
    {
        qputenv("BRIVON_DRIVE_A", drive.path().toLocal8Bit());
        ArquivoTeste::padrao().grava(declaracao());
        ProtocoloTeste::sela(declaracao());
    }
    // The variable belongs to the process: left set, it would point the next test at a folder that
    // is deleted with this fixture.
    void TearDown() override { qunsetenv("BRIVON_DRIVE_A"); }

    QString declaracao() const { return drive.filePath(QStringLiteral("Orvi2003")); }
    // The three texts start as "x", so a test can tell a text that was emptied from one that was
    // never touched. The label handed to the callback is kept in rotulo.
    int valida()
    {
        textos = {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
        return ValidaProtocolo(
            QLatin1Char('A'), [this](const QString &t) { rotulo = t; }, textos[0], textos[1], textos[2]);
    }
    // Writes the protocol's bytes as given and leaves the declaration and its seal alone, so a
    // refused case can only come from the protocol.
    void escreveProtocolo(const QByteArray &conteudo)
    {
        ArquivoTeste::gravaBytes(drive.filePath(QStringLiteral("Orvi2003.pro")), conteudo);
    }

    QTemporaryDir drive;
    QStringList textos; // Crea, Hash, Data
    QString rotulo;
};

} // namespace

// Every framing the reader accepts keeps the seal in the trailer's columns 319-350;
// the seal is computed with them blank, so a sealed file checks and a changed one not.
TEST_F(Protocolo, TheSealIsFoundByTheFramingOfTheFile)
{
    const ArquivoTeste arquivo = ArquivoTeste::padrao();
    const struct {
        const char *nome;
        QByteArray bytes;
    } casos[] = {
        {"CR LF", arquivo.bytes("\r\n")}, {"LF CR", arquivo.bytes("\n\r")},
        {"CR", arquivo.bytes("\r")},      {"LF", arquivo.bytes("\n")},
        {"none", arquivo.bytes("")},      {"CR LF and an end mark", arquivo.bytes("\r\n") + "\x1a"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ArquivoTeste::gravaBytes(declaracao(), caso.bytes);
        // The file comes straight from bytes(), so its seal columns are still blank; this must
        // count as a mismatch and not as a file that needs no check.
        EXPECT_FALSE(ConfereHash(declaracao())); // blank seal columns
        ProtocoloTeste::sela(declaracao());
        const QByteArray selado = le(declaracao());
        // Six records: the trailer is the sixth.
        const qsizetype selo = 5 * ((caso.bytes.size() - caso.bytes.endsWith('\x1a')) / 6) + 318;
        // Blanking the 32 seal columns again must give back the bytes from before the sealing,
        // which proves that sealing changes nothing else. The position is worked out from the
        // size: with 350 columns and CR LF, 2112 / 6 = 352, so the seal starts at offset 5 * 352 +
        // 318 = 2078. An end mark is taken off the size first.
        QByteArray esperado = selado;
        esperado.replace(selo, 32, QByteArray(32, ' '));
        EXPECT_EQ(esperado, caso.bytes);
        // The digest covers the whole file, line ends and end mark included, so the same records
        // under another framing carry another seal. MD5 gives 16 bytes, written as 32 upper-case
        // hex digits, which fill the columns exactly.
        EXPECT_EQ(selado.mid(selo, 32), QCryptographicHash::hash(esperado, QCryptographicHash::Md5).toHex().toUpper());
        EXPECT_TRUE(ConfereHash(declaracao()));

        // Offset 40 lies in the first record, far from the seal, so the old seal stays in place
        // over changed content.
        QByteArray mudado = selado;
        mudado[40] = 'X';
        ArquivoTeste::gravaBytes(declaracao(), mudado);
        EXPECT_FALSE(ConfereHash(declaracao()));
    }
}

// The seal is found by dividing the file into equal records, so a size that fits no framing must
// give false and no read past the end.
TEST_F(Protocolo, ASealComparisonOnAFileWithoutItsFramingIsFalse)
{
    const QByteArray selado = le(declaracao());
    // The extra byte is an "X" because an end mark there would be accepted. The 349 bytes are one
    // column short of a single record without line ends.
    const struct {
        const char *nome;
        QByteArray bytes;
    } casos[] = {
        {"one byte short", selado.left(selado.size() - 1)},
        {"one byte more", selado + "X"},
        {"shorter than a record", selado.left(349)},
        {"empty", {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ArquivoTeste::gravaBytes(declaracao(), caso.bytes);
        EXPECT_FALSE(ConfereHash(declaracao()));
    }
    // A path that does not exist and a path that is a folder give false as well, the same answer
    // as a wrong seal.
    EXPECT_FALSE(ConfereHash(drive.filePath(QStringLiteral("nada"))));
    EXPECT_FALSE(ConfereHash(drive.path()));
}

TEST_F(Protocolo, AValidProtocolGivesItsTextsWhole)
{
    ProtocoloTeste::grava(declaracao());
    EXPECT_EQ(valida(), ProtocoloValido);
    // The expected order is Crea, Hash, Data, the order in which valida passes its references; a
    // swap inside the validator would show here.
    EXPECT_EQ(textos, (QStringList{QString::fromLatin1(ProtocoloTeste::Crea), QString::fromLatin1(ProtocoloTeste::Hash),
                                   QString::fromLatin1(ProtocoloTeste::Data)}));
    EXPECT_EQ(rotulo, QStringLiteral("Analisando o arquivo:%1 e %2")
                          .arg(declaracao(), drive.filePath(QStringLiteral("Orvi2003.pro"))));

    // Names in the root are compared without regard to case; lines may end with LF.
    QFile::rename(declaracao(), drive.filePath(QStringLiteral("ORVI2003")));
    // Both files change case in different ways, so neither name can be found by an exact
    // comparison or derived from the other's spelling.
    QFile::rename(drive.filePath(QStringLiteral("Orvi2003.pro")), drive.filePath(QStringLiteral("orvi2003.PRO")));
    QByteArray texto = le(drive.filePath(QStringLiteral("orvi2003.PRO")));
    // After the replacement, chop(1) takes off the final LF, so the last line has no line end at
    // all and must still be read.
    texto.replace("\r\n", "\n");
    texto.chop(1);
    ArquivoTeste::gravaBytes(drive.filePath(QStringLiteral("orvi2003.PRO")), texto);
    EXPECT_EQ(valida(), ProtocoloValido);
    EXPECT_EQ(textos[0], QString::fromLatin1(ProtocoloTeste::Crea));
}

// The protocol file comes from outside: anything but the exact format, or a protocol
// whose seal does not match the file as it is now, is invalid and empties the texts.
TEST_F(Protocolo, AGarbageProtocolOrOneForAnotherFileIsInvalid)
{
    // These are the parts of a protocol that would be accepted for the sealed file. The cases
    // below are built from them, mostly with one part altered, so each refusal can be traced to
    // its own cause.
    const QByteArray selo = ProtocoloTeste::selo(declaracao());
    const QByteArray crea = ProtocoloTeste::Crea;
    const QByteArray data = ProtocoloTeste::Data;
    const QByteArray hash = ProtocoloTeste::Hash;
    const auto t = [&](const QByteArray &c, const QByteArray &d, const QByteArray &h, const QByteArray &s) {
        return ProtocoloTeste::texto(c, d, h, s);
    };
    // 37 shares no factor with 256, so the first 256 of the 300 bytes take every value once, NUL
    // and the line ends included; byte 7, for instance, is 259 - 256 = 3.
    QByteArray binario(300, '\0');
    for (int i = 0; i < binario.size(); ++i)
        binario[i] = char(i * 37);
    // The control character case splits its literal because C and D are hex digits and would
    // otherwise be read as part of the escape. The calendar case is 30 February: eight digits, yet
    // no date. The last case has a seal of the right form that belongs to no such file, so only
    // the comparison with the declaration can refuse it.
    const struct {
        const char *nome;
        QByteArray conteudo;
    } casos[] = {
        {"empty", {}},
        {"binary", binario},
        {"oversized", t(crea, data, hash, selo) + QByteArray(600, '#')},
        {"a line more", t(crea, data, hash, selo) + "X=1\r\n"},
        {"a line less", t(crea, data, hash, selo).replace("HASH=" + hash + "\r\n", "")},
        {"last line ended by a lone CR", t(crea, data, hash, selo).chopped(1)},
        {"another first line", t(crea, data, hash, selo).replace("PROTOCOLO", "PROTOCOL")},
        {"creation code of 24", t(crea + "X", data, hash, selo)},
        {"hash of 67", t(crea, data, hash + "H", selo)},
        {"empty creation code", t("", data, hash, selo)},
        {"blank in the hash", t(crea, data, "AB CD", selo)},
        {"control character", t("AB\x01"
                                "CD",
                                data, hash, selo)},
        {"accented letter", t("AB\xe9", data, hash, selo)},
        {"date not in the calendar", t(crea, "30022004", hash, selo)},
        {"date of seven digits", t(crea, "1503204", hash, selo)},
        {"seal in lower case", t(crea, data, hash, selo.toLower())},
        {"seal of another file", t(crea, data, hash, QByteArray(32, 'A'))},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        escreveProtocolo(caso.conteudo);
        EXPECT_EQ(valida(), ProtocoloInvalido);
        // valida had put "x" in all three, so this fails if a refused protocol leaves behind texts
        // it had already read.
        EXPECT_EQ(textos, (QStringList{QString(), QString(), QString()}));
    }

    // The file changed after its delivery: the protocol and the trailer no longer
    // match the file's own seal.
    ProtocoloTeste::grava(declaracao());
    // Offset 400 falls in the second record. The protocol and the trailer still hold the same old
    // seal and agree with each other, so only a seal computed anew from the file shows the change.
    QByteArray mudado = le(declaracao());
    mudado[400] = 'Z';
    ArquivoTeste::gravaBytes(declaracao(), mudado);
    EXPECT_EQ(valida(), ProtocoloInvalido);
    // Sealed again, it is another file: the old protocol does not belong to it.
    ProtocoloTeste::sela(declaracao());
    // Now the trailer is right for the file, and the protocol alone still carries the earlier
    // seal.
    EXPECT_EQ(valida(), ProtocoloInvalido);
}

TEST_F(Protocolo, AMissingFileOrProtocolIsReportedToTheUser)
{
    // Created before the first call so that the messages of both calls are collected in order.
    DialogosRoteiro usuario;
    // SetUp writes no protocol, so here the declaration exists and its protocol is the missing
    // one. Either missing file gives the same result, and only the message tells the user which.
    EXPECT_EQ(valida(), ArquivoAusente);
    QFile::remove(declaracao());
    QDir(drive.path()).mkdir(QStringLiteral("Orvi2003")); // a folder is no file
    ProtocoloTeste::grava(declaracao());
    EXPECT_EQ(valida(), ArquivoAusente);
    // Fatal, because the lines below index both messages.
    ASSERT_EQ(usuario.textos().size(), 2);
    // Only the start and the end are compared; the text between the parentheses is left open.
    EXPECT_TRUE(usuario.textos()[0].startsWith(
        QStringLiteral("O protocolo será gravado no seu disquete, no ato da entrega via Internet (")));
    EXPECT_TRUE(
        usuario.textos()[0].endsWith(QStringLiteral("), ou após devolução do mesmo pela agencia bancária receptora.")));
    EXPECT_EQ(usuario.textos()[1], QStringLiteral("O arquivo Orvi2003 não existe."));
    EXPECT_EQ(textos, (QStringList{QString(), QString(), QString()}));
}

namespace {

// The sound test file read into the work tables, as the protocol assistant does.
class Construcao : public Protocolo {
protected:
    // The base SetUp must run first, as the reader needs the sealed file on drive A:, and the data
    // folder must be open before rows can be stored. A fatal failure here keeps the test body from
    // running on empty tables.
    void SetUp() override
    {
        Protocolo::SetUp();
        pasta.abre();
        TAnaliseEstrutura leitor;
        int e = 0, v = 0;
        ASSERT_EQ(leitor.Analisa(declaracao(), 2003, pasta.caminho(), e, v, false), TAnaliseEstrutura::Analisado);
    }

    // Builds a fresh generator for each call and records its progress: announcing a maximum sets
    // the sum back to zero, and each advance adds to it. The second callback holds a reference to
    // the generator that is still being constructed, so it must not be called before the
    // constructor ends.
    int gera()
    {
        TGeraProtocolo gerador({[this](int m) {
                                    maximo = m;
                                    avancos = 0;
                                },
                                [this, &gerador](int n) {
                                    avancos += n;
                                    if (aoAvancar)
                                        aoAvancar(gerador);
                                },
                                [] {}});
        return gerador.GeraProtocolo(QString::fromLatin1(ProtocoloTeste::Crea),
                                     QString::fromLatin1(ProtocoloTeste::Hash), QStringLiteral("15032004"));
    }

    PastaDadosTeste pasta;
    // -1 is no possible maximum, so a generator that never announces one fails the comparison.
    int maximo = -1;
    int avancos = 0;
    // Runs inside each advance, in the middle of the generation, which lets a test cancel from
    // there. Left empty, it is skipped.
    std::function<void(TGeraProtocolo &)> aoAvancar;
};

} // namespace

TEST_F(Construcao, OneRowForTheFileAndOnePerEstablishmentWithItsLinks)
{
    // Earlier tables of the writer, of another layout, are replaced.
    TabelasProtocolo::cria();
    ASSERT_EQ(gera(), TGeraProtocolo::Gerado);
    // The advances must add up to the announced maximum, or a progress bar would stop short or run
    // over.
    EXPECT_EQ(maximo, 4);
    EXPECT_EQ(avancos, 4);
    const QString e1 = QString::fromLatin1(ArquivoTeste::E1.left(14));
    // The date 15032004 given to the generator is split into day 15 and month 03, the month
    // keeping its leading zero. DaGeracao is the day of the run and not the protocol's date.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NuDisquete, AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                              "NoRazaoEstabelecimento, CoCgcCeiResponsavel, NoResponsavelArquivo, InRetificacao, "
                              "NuEstabelecimentos, NuVinculos, CreaProtocolo, HashProtocolo, ddProtocolo, "
                              "mmProtocolo, DaGeracao FROM te8ProID")),
        QStringList{QStringLiteral("1|2003|%1|00|PADARIA 1234|11222333000181|RESPONSAVEL DA DECLARACAO|0|2|2|%2|%3|"
                                   "15|03|%4")
                        .arg(e1, QString::fromLatin1(ProtocoloTeste::Crea), QString::fromLatin1(ProtocoloTeste::Hash),
                             QDate::currentDate().toString(QStringLiteral("ddMMyyyy")))});
    // Ordering by rowid checks that the rows were inserted in the file's order. The links per
    // establishment, 2 and 0, add up to the 2 in te8ProID, and an establishment without links
    // still gets its row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NuDisquete, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                    "NuVinculosEstabelecimento FROM te8ProES ORDER BY rowid")),
              (QStringList{QStringLiteral("1|%1|00|2").arg(e1),
                           QStringLiteral("1|%1|01|0").arg(QString::fromLatin1(ArquivoTeste::E2.left(14)))}));
    EXPECT_EQ(TabelasProtocolo::estruturaProIDProtocolo().campos.size(), 41);
}

TEST_F(Construcao, CancelAsksAndYesLeavesNoProtocolTable)
{
    DialogosRoteiro usuario;
    // The answers are used in order: the first advance asks and is told to go on, the next one
    // asks again and is told to stop.
    usuario.responde(Dialogos::Nao);
    usuario.responde(Dialogos::Sim);
    aoAvancar = [](TGeraProtocolo &g) { g.CancelaProtocolo(); };
    EXPECT_EQ(gera(), TGeraProtocolo::Interrompido);
    // Exactly two questions: nothing more is asked once the user has said yes.
    EXPECT_EQ(usuario.textos(),
              (QStringList{QStringLiteral("Deseja interromper?"), QStringLiteral("Deseja interromper?")}));
    // Both tables must be gone, so a half-built protocol cannot be taken for a finished one.
    EXPECT_FALSE(existeTabela(TabelasProtocolo::ProID));
    EXPECT_FALSE(existeTabela(TabelasProtocolo::ProES));

    // The hook still cancels at every advance, but the answers are now all no. The generation must
    // then finish, which also shows that the interruption left the work tables usable.
    usuario.responde(Dialogos::Nao);
    usuario.responde(Dialogos::Nao);
    EXPECT_EQ(gera(), TGeraProtocolo::Gerado);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM te8ProES")), QStringList{QStringLiteral("2")});
}

// The whole way of a delivered file: recorded and sealed by the writer, its protocol
// validated, the file read back and the protocol tables built from it.
TEST_F(Construcao, AFileRecordedByTheWriterIsValidatedAndBuilt)
{
    // A second folder as drive B: keeps the writer's output apart from the test file on A:, so
    // what is validated below is the writer's own work.
    QTemporaryDir disquete;
    qputenv("BRIVON_DRIVE_B", disquete.path().toLocal8Bit());
    DialogosRoteiro usuario;
    ParametrosGravacao parametros;
    parametros.drive = QLatin1Char('B');
    ASSERT_EQ(TGravaDeclaracao().GravaDeclaracao(parametros), TGravaDeclaracao::Gravada);
    const QString gravado = disquete.filePath(QStringLiteral("Orvi2003"));
    EXPECT_TRUE(ConfereHash(gravado));

    ProtocoloTeste::grava(gravado);
    QString crea, hash, data;
    // An empty function stands in for the label callback, so the validator must work without one.
    EXPECT_EQ(ValidaProtocolo(QLatin1Char('B'), {}, crea, hash, data), ProtocoloValido);
    EXPECT_EQ(crea, QString::fromLatin1(ProtocoloTeste::Crea));
    EXPECT_EQ(data, QString::fromLatin1(ProtocoloTeste::Data));

    // SetUp has already filled the work tables from the other file. The counts below are still 2
    // and 2, so this second reading must replace the earlier rows and not add to them.
    TAnaliseEstrutura leitor;
    int e = 0, v = 0;
    ASSERT_EQ(leitor.Analisa(gravado, 2003, pasta.caminho(), e, v, false), TAnaliseEstrutura::Analisado);
    EXPECT_EQ(gera(), TGeraProtocolo::Gerado);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NuEstabelecimentos, NuVinculos FROM te8ProID")),
              QStringList{QStringLiteral("2|2")});
    // No step of a good delivery may show a dialog; if one does, its texts are printed with the
    // failure.
    EXPECT_TRUE(usuario.textos().isEmpty()) << usuario.textos().join('|').toStdString();
    // The fixture's TearDown clears only drive A:, so this test has to clear its own.
    qunsetenv("BRIVON_DRIVE_B");
}
