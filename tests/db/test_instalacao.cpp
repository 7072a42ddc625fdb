/*
 * Checks how an installed program finds its files and lays out the user's data folder: which
 * folder is chosen, which copy of a program file is taken, what CompletaPasta creates, replaces or
 * leaves, and the modes of the results. The folder choice is tested on bare paths; the other tests
 * work on a small install tree in a temporary folder. The data folder setting, the write test and
 * the connection belong to BancoOrvi and outlive a test, so they are reset after each one.
 */
#include "db/BancoOrvi.h"
#include "db/ReparoIndices.h"
#include "db/Tabelas.h"
#include "platform/Conexao.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ModoTeste.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using ArquivosTeste::grava;
using ArquivosTeste::le;

// Answers 0 when stat fails. A file left alone keeps its number, so a changed one shows that
// another file took its place even when the bytes are equal.
ino_t inode(const QString &arquivo)
{
    struct stat s { };
    return ::stat(QFile::encodeName(arquivo).constData(), &s) == 0 ? s.st_ino : 0;
}

// An installed program: bin/ and share/brivon2003/ with the generated lookup tables and the help.
class Instalacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_raiz.path()).mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QDir(m_raiz.path()).mkpath(QStringLiteral("share/brivon2003")));
        // QFile::copy creates no folders, so share/brivon2003 has to exist by now.
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRIVON_TABELAS_GERADAS), tabelasInstaladas()));
        grava(m_raiz.filePath(QStringLiteral("share/brivon2003/Ajuda.html")), "<html></html>");
    }

    void TearDown() override
    {
        BancoOrvi::DefineTesteGravacao({});
        BancoOrvi::DefinePastaDados({});
        BancoOrvi::fecha();
    }

    QString bin() const { return m_raiz.filePath(QStringLiteral("bin")); }
    QString tabelasInstaladas() const { return m_raiz.filePath(QStringLiteral("share/brivon2003/tabelas.db")); }
    // Without a name this is the folder itself. SetUp does not create it, so a test can see
    // whether CompletaPasta did.
    QString dados(const QString &arquivo = {}) const
    {
        return QDir(m_raiz.filePath(QStringLiteral("DADOS"))).filePath(arquivo);
    }

    QTemporaryDir m_raiz;
};

// A DADOS folder beside the program wins even where the user cannot write. Without one, the user's
// folder is taken when the program's is not writable and a user folder is known; otherwise the
// place beside the program remains the answer.
TEST(EscolhePastaDados, AoLadoDoProgramaOuNaPastaDoUsuario)
{
    QTemporaryDir vazio, comDados;
    ASSERT_TRUE(QDir(comDados.path()).mkdir(QStringLiteral("DADOS")));
    const QString usuario = QStringLiteral("/home/ana/.local/share/Brivon2003");
    struct Caso {
        const char *nome;
        QString programa;
        bool gravavel;
        QString usuario;
        QString esperado;
    } casos[] = {
        {"build tree or private install", vazio.path(), true, usuario, vazio.filePath(QStringLiteral("DADOS"))},
        {"installed where the user cannot write", vazio.path(), false, usuario, usuario + QStringLiteral("/DADOS")},
        {"a DADOS already beside stays in use", comDados.path(), false, usuario,
         comDados.filePath(QStringLiteral("DADOS"))},
        {"no user folder known", vazio.path(), false, QString(), vazio.filePath(QStringLiteral("DADOS"))},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(BancoOrvi::EscolhePastaDados(c.programa, c.gravavel, c.usuario), c.esperado) << c.nome;
}

TEST_F(Instalacao, ArquivoDoProgramaAoLadoOuInstalado)
{
    const QString instalada = m_raiz.filePath(QStringLiteral("share/brivon2003/Ajuda.html"));
    EXPECT_EQ(BancoOrvi::ArquivoDoPrograma(QStringLiteral("Ajuda.html"), bin()), instalada);
    EXPECT_EQ(BancoOrvi::ArquivoDoPrograma(QStringLiteral("tabelas.db"), bin()), tabelasInstaladas());
    // In the build tree the help sits beside the program.
    grava(QDir(bin()).filePath(QStringLiteral("Ajuda.html")), "<html></html>");
    // The copy beside the program wins although the installed one is still in share/brivon2003.
    EXPECT_EQ(BancoOrvi::ArquivoDoPrograma(QStringLiteral("Ajuda.html"), bin()),
              QDir(bin()).filePath(QStringLiteral("Ajuda.html")));
}

TEST_F(Instalacao, PrimeiroInicioCriaAPastaDoUsuarioComAsTabelasInstaladas)
{
    // Test mode moves the standard locations away from the user's own. It has to be on before the
    // path is asked for, or removeRecursively below would delete real data.
    QStandardPaths::setTestModeEnabled(true);
    const QString usuario = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString pasta = BancoOrvi::EscolhePastaDados(bin(), false, usuario);
    // This folder lies outside the temporary one, so an earlier run that stopped halfway may have
    // left it behind.
    QDir(pasta).removeRecursively();
    EXPECT_TRUE(pasta.startsWith(usuario));

    BancoOrvi::CompletaPasta(pasta, BancoOrvi::ArquivoDoPrograma(QStringLiteral("tabelas.db"), bin()));
    EXPECT_EQ(le(QDir(pasta).filePath(Tabelas::ArquivoApoio)), le(tabelasInstaladas()));
    // The program starts on it: every table there, the declaration empty.
    BancoOrvi::DefinePastaDados(pasta);
    DialogosRoteiro dialogos;
    EXPECT_TRUE(VerificaArquivos());
    QSqlQuery q(Conexao::conexao(BancoOrvi::NomeConexao));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM BD8EMP")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Lets go of the connection before fecha; QtSql warns when a connection is removed while a
    // query still uses it.
    q = QSqlQuery();
    BancoOrvi::fecha();
    QDir(pasta).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(Instalacao, DeclaracaoNuncaSobrescritaETabelasSoDeOutraEdicao)
{
    BancoOrvi::CompletaPasta(dados(), tabelasInstaladas());
    grava(dados(Tabelas::ArquivoDeclaracao), "the user's declaration");
    const ino_t primeiraCopia = inode(dados(Tabelas::ArquivoApoio));

    BancoOrvi::CompletaPasta(dados(), tabelasInstaladas());
    EXPECT_EQ(inode(dados(Tabelas::ArquivoApoio)), primeiraCopia) << "the same edition is not copied again";

    // An upgrade installs tables of another time, though perhaps of an older one.
    QFile instaladas(tabelasInstaladas());
    // setFileTime needs an open file. The bytes stay the same, so the time alone marks the other
    // edition.
    ASSERT_TRUE(instaladas.open(QIODevice::ReadWrite));
    ASSERT_TRUE(instaladas.setFileTime(QDateTime::currentDateTime().addYears(-1), QFileDevice::FileModificationTime));
    instaladas.close();
    BancoOrvi::CompletaPasta(dados(), tabelasInstaladas());
    EXPECT_NE(inode(dados(Tabelas::ArquivoApoio)), primeiraCopia);
    EXPECT_EQ(le(dados(Tabelas::ArquivoApoio)), le(tabelasInstaladas()));

    // Damaged tables of the same time are put back too.
    grava(dados(Tabelas::ArquivoApoio), "damaged");
    BancoOrvi::CompletaPasta(dados(), tabelasInstaladas());
    EXPECT_EQ(le(dados(Tabelas::ArquivoApoio)), le(tabelasInstaladas()));

    EXPECT_EQ(le(dados(Tabelas::ArquivoDeclaracao)), QByteArray("the user's declaration"));
}

TEST_F(Instalacao, NadaMudaSemTabelasInstaladasOuSemGravacao)
{
    BancoOrvi::CompletaPasta(dados(), m_raiz.filePath(QStringLiteral("none/tabelas.db")));
    EXPECT_FALSE(QFileInfo::exists(dados())) << "the build lays out its own folder";

    ASSERT_TRUE(QDir().mkpath(dados()));
    grava(dados(Tabelas::ArquivoApoio), "old edition");
    // Stands for a folder that cannot be written. File modes would not do, because root passes
    // them.
    BancoOrvi::DefineTesteGravacao([](const QString &) { return false; });
    EXPECT_NO_THROW(BancoOrvi::CompletaPasta(dados(), tabelasInstaladas()));
    EXPECT_EQ(le(dados(Tabelas::ArquivoApoio)), QByteArray("old edition"));
    EXPECT_FALSE(QFileInfo::exists(dados(Tabelas::ArquivoDeclaracao)));
}

// The data folder and its databases hold the declaration: the user's only, whatever the
// umask. Laying out a data folder that exists leaves its mode; the start tightens it.
TEST_F(Instalacao, PastaEBancosSoDoUsuario)
{
    // Under this umask a plain mkdir gives 0777 & ~022 = 0755 and a plain new file 0666 & ~022 =
    // 0644, so 0700 and 0600 need modes set on purpose.
    const UmaskTeste umask(022);
    // QFile::copy hands the source's permissions on, so a plain copy of these tables would stay
    // readable to others and fail the 0600 check.
    QFile::setPermissions(tabelasInstaladas(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                   | QFileDevice::ReadOther);
    BancoOrvi::CompletaPasta(dados(), tabelasInstaladas());
    BancoOrvi::abre(dados());
    EXPECT_EQ(ModoArquivo(dados()), 0700u);
    for (const QString &banco : {Tabelas::ArquivoApoio, Tabelas::ArquivoDeclaracao, Tabelas::ArquivoTrabalho})
        EXPECT_EQ(ModoArquivo(dados(banco)), 0600u) << banco.toStdString();
    BancoOrvi::fecha();

    const QString existente = m_raiz.filePath(QStringLiteral("existente"));
    ASSERT_TRUE(QDir().mkdir(existente));
    ASSERT_EQ(ModoArquivo(existente), 0755u);
    // The folder stays open to others here, so the declaration file must carry its own 0600.
    BancoOrvi::preparaPasta(existente, tabelasInstaladas());
    EXPECT_EQ(ModoArquivo(existente), 0755u);
    EXPECT_EQ(ModoArquivo(QDir(existente).filePath(Tabelas::ArquivoDeclaracao)), 0600u);
}

} // namespace
