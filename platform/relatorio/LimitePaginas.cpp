#include "platform/relatorio/LimitePaginas.h"

#include "platform/Dialogos.h"

void LimitePaginasPreview()
{
    Dialogos::mensagem(QStringLiteral(" Limite de páginas excedido para visualização. Utilize a função IMPRIMIR. "));
}
