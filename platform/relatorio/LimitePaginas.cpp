#include "LimitePaginas.h"

#include "Dialogos.h"

void LimitePaginasPreview()
{
    Dialogos::mensagem(QStringLiteral(" Limite de páginas excedido para visualização. Utilize a função IMPRIMIR. "));
}
