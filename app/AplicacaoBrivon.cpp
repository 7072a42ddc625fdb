#include "app/AplicacaoBrivon.h"

#include "platform/gui/ErroAplicacao.h"

TAplicacaoBrivon::TAplicacaoBrivon(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TAplicacaoBrivon::notify(QObject *receptor, QEvent *evento)
{
    return ProtegeEvento([&] { return QApplication::notify(receptor, evento); });
}
