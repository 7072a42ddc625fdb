// Tests run inside a QApplication, as the program's forms need one: headless unless the
// test command gives them a real display. At a real display CTest hands each GUI test one
// display of the pool (its resource "telas", whose id is the display number).
#include "tests/support/ProcessoFilho.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include <unistd.h>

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
    // And one for the other user whom a child of a test run as root becomes.
    QTemporaryDir execucaoOutro;
    ProcessoFilho::execucaoOutroUsuario = QFile::encodeName(execucaoOutro.path());
    if (::geteuid() == 0
        && ::chown(ProcessoFilho::execucaoOutroUsuario.constData(), ProcessoFilho::OutroUsuario,
                   ProcessoFilho::OutroUsuario)
               != 0)
        return EXIT_FAILURE;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
