#include "LimitePaginas.h"

#include "Dialogos.h"

#include <QGuiApplication>

void LimitePaginasPreview()
{
    Dialogos::Caixa caixa;
    caixa.tipo = Dialogos::Tipo::Simples;
    caixa.titulo = QGuiApplication::applicationDisplayName();
    caixa.texto = QStringLiteral(" Limite de páginas excedido para visualização. Utilize a função IMPRIMIR. ");
    caixa.botoes = Dialogos::Ok;
    Dialogos::mostra(caixa);
}
