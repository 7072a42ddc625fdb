#include "GuardaInstancia.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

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
    // Another process holds the lock, then dies without a word.
    QProcess outra;
    outra.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>\"$1\"; flock -x 9; exec sleep 30"),
                                      QStringLiteral("sh"), arquivo});
    ASSERT_TRUE(outra.waitForStarted());
    GuardaInstancia guarda(QStringLiteral("Brivon2003"), dir.path());
    bool bloqueada = false;
    for (int i = 0; i < 500 && !bloqueada; ++i) {
        GuardaInstancia sonda(QStringLiteral("Brivon2003"), dir.path());
        bloqueada = !sonda.adquire();
        if (!bloqueada)
            QThread::msleep(20);
    }
    ASSERT_TRUE(bloqueada) << "the other process never took the lock";
    outra.kill();
    outra.waitForFinished();
    EXPECT_TRUE(guarda.adquire());
}
