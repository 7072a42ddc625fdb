#include "AplicacaoBrivon.h"
#include "DialogosQt.h"
#include "Inicializacao.h"

int main(int argc, char **argv)
{
    PreparaLocaleSistema();
    TAplicacaoBrivon app(argc, argv);
    PreparaAplicacao();
    DialogosQt dialogos;
    Dialogos::instala(&dialogos);
    return ExecutaPrograma(app);
}
