#include "platform/GuardaInstancia.h"
#include "tests/support/FalhasSistema.h"
#include "tests/support/ModoTeste.h"
#include "tests/support/ProcessoFilho.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>

#include <unistd.h>

#include <gtest/gtest.h>

TEST(GuardaInstancia, SegundaCopiaRecusadaEnquantoAPrimeiraRoda)
{
    QTemporaryDir dir;
    GuardaInstancia primeira(QStringLiteral("Brivon2003"), dir.path());
    ASSERT_TRUE(primeira.adquire());
    {
        GuardaInstancia segunda(QStringLiteral("Brivon2003"), dir.path());
        EXPECT_FALSE(segunda.adquire());
    }
    EXPECT_TRUE(primeira.adquire()) << "the first copy keeps its lock";
}

TEST(GuardaInstancia, CopiaMortaNaoBloqueiaAProxima)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Brivon2003.lock"));
    // Another process takes the lock, says so, then dies without a word.
    QProcess outra;
    outra.start(QStringLiteral("perl"),
                {QStringLiteral("-e"),
                 QStringLiteral("use Fcntl ':flock'; open(my $f, '>', $ARGV[0]) or die; flock($f, LOCK_EX) or die; "
                                "$| = 1; print \"preso\\n\"; sleep 60"),
                 arquivo});
    ASSERT_TRUE(outra.waitForReadyRead(30000)) << "the other process never took the lock";
    GuardaInstancia guarda(QStringLiteral("Brivon2003"), dir.path());
    EXPECT_FALSE(guarda.adquire());
    outra.kill();
    ASSERT_TRUE(outra.waitForFinished());
    EXPECT_TRUE(guarda.adquire());
}

TEST(GuardaInstancia, ATravaFicaNumaPastaDoUsuario)
{
    // No runtime folder, or one that belongs to another user: the user's cache folder.
    QTemporaryDir dir;
    QString alheia = QStringLiteral("/");
    if (::geteuid() == 0) {
        alheia = dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(alheia);
        ASSERT_EQ(::chown(QFile::encodeName(alheia).constData(), 65534, 65534), 0);
    }
    const QString cache = dir.filePath(QStringLiteral("cache"));
    EXPECT_EQ(GuardaInstancia::pastaDoUsuario({QString(), alheia, cache}), cache);
    EXPECT_TRUE(QFileInfo(cache).isDir());
    EXPECT_EQ(GuardaInstancia::pastaDoUsuario({QString(), alheia}), QDir::homePath());
    EXPECT_FALSE(QFileInfo(GuardaInstancia(QStringLiteral("Brivon2003")).caminho()).absolutePath() == QDir::tempPath());
}

// Only a lock that another copy holds keeps the user out: a file system that places no
// lock at all keeps nobody out.
TEST(GuardaInstancia, SoUmaTravaDeOutraCopiaImpede)
{
    QTemporaryDir dir;
    const struct {
        int erro;
        bool adquire;
    } casos[] = {{EWOULDBLOCK, false}, {ENOLCK, true}, {EOPNOTSUPP, true}};
    for (const auto &c : casos) {
        const FalhasSistema::Travas travas(dir.path(), c.erro);
        GuardaInstancia guarda(QStringLiteral("Brivon2003"), dir.path());
        EXPECT_EQ(guarda.adquire(), c.adquire) << c.erro;
        EXPECT_EQ(guarda.erroSistema(), 0) << c.erro;
    }
}

// Two users on one data folder, on a local disk and on a network share, where an
// exclusive lock needs the file open for writing. The owner starts and keeps a second
// copy out; the second user, who may only read the lock file the first one's copy made,
// meets that lock, and takes it once free. A lock file the user cannot open at all (an
// earlier version made it its owner's only) counts as held, with its reason.
TEST(GuardaInstancia, SegundoUsuarioNaMesmaPasta)
{
    for (const bool emRede : {false, true}) {
        SCOPED_TRACE(emRede ? "network share" : "local disk");
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                          | QFile::ExeOther));
        std::optional<FalhasSistema::Travas> rede;
        if (emRede)
            rede.emplace(dir.path(), FalhasSistema::Travas::ComoEmRede);
        const QString arquivo = dir.filePath(QStringLiteral("Brivon2003.lock"));
        enum Desfecho { Adquirida, Ocupada, Inacessivel };
        const auto adquire = [&] {
            GuardaInstancia guarda(QStringLiteral("Brivon2003"), dir.path());
            return guarda.adquire() ? Adquirida : guarda.erroSistema() == 0 ? Ocupada : Inacessivel;
        };
        // As root, the second user is another one; otherwise the same user without the
        // right to open the file plays the earlier version's case.
        const bool raiz = ::geteuid() == 0;
        const auto segundo = [&] {
            return ProcessoFilho::saida([&] {
                if (!ProcessoFilho::tornaOutroUsuario())
                    return 9;
                return int(adquire());
            });
        };
        {
            GuardaInstancia primeira(QStringLiteral("Brivon2003"), dir.path());
            ASSERT_TRUE(primeira.adquire());
            EXPECT_EQ(ModoArquivo(arquivo) & 0444, 0444u) << "every user of the folder may open it";
            EXPECT_EQ(adquire(), Ocupada) << "a second copy of the same user";
            EXPECT_EQ(segundo(), Ocupada);
        }
        if (raiz) {
            EXPECT_EQ(segundo(), Adquirida) << "no write access needed";
        }
        ASSERT_TRUE(QFile::setPermissions(arquivo, raiz ? QFile::ReadOwner | QFile::WriteOwner : QFile::Permissions()));
        EXPECT_EQ(segundo(), Inacessivel);
    }
}
