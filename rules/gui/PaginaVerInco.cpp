#include "rules/gui/PaginaVerInco.h"

TfmVerIncoPagina::TfmVerIncoPagina(const QPixmap &figura, QWidget *pai)
    : TPaginaAssistente(QStringLiteral("Assistente para Verificar Inconsistências das Declarações"), figura,
                        QSize(600, 360), QPoint(Esquerda, Topo), pai)
{
}
