#include "app/AplicacaoBrivon.h"
#include "app/Inicializacao.h"
#include "platform/disco/Disquete.h"
#include "platform/gui/DialogosQt.h"

int main(int argc, char **argv)
{
    PreparaLocaleSistema();
    TAplicacaoBrivon app(argc, argv);
    PreparaAplicacao();
    DialogosQt dialogos(ArquivoDigitado);
    Dialogos::instala(&dialogos);
    return ExecutaPrograma(app);
}
