#include "AplicacaoBrivon.h"

#include "ErroAplicacao.h"

TAplicacaoBrivon::TAplicacaoBrivon(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TAplicacaoBrivon::notify(QObject *receptor, QEvent *evento)
{
    return ProtegeEvento([&] { return QApplication::notify(receptor, evento); });
}
