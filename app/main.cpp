#include "AplicacaoBrivon.h"
#include "DialogosQt.h"
#include "Inicializacao.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    TAplicacaoBrivon app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivon2003"));

    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    DialogosQt dialogos;
    Dialogos::instala(&dialogos);
    return ExecutaPrograma(app);
}
