// Tests run inside a QApplication, as the program's forms need one: headless unless the
// test command gives them a real display. At a real display CTest hands each GUI test one
// display of the pool (its resource "telas", whose id is the display number).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void escolheTela()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString recurso = qEnvironmentVariable("CTEST_RESOURCE_GROUP_0_TELAS"); // "id:91,slots:1"
    for (const QString &parte : recurso.split(QLatin1Char(',')))
        if (parte.startsWith(QLatin1String("id:")))
            qputenv("DISPLAY", ":" + parte.mid(3).toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    escolheTela();
    // A runtime folder of the test's own: the program's single-copy lock lives there, so a
    // copy of the program running elsewhere on the machine (or started by another test)
    // never holds the lock a test takes.
    QTemporaryDir execucao;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execucao.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
