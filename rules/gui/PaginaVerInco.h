#pragma once

#include "platform/gui/PaginaAssistente.h"

// The frame of the three pages of the verify-inconsistencies assistant: designed at
// 600 x 360, standing at Left 25, Top 95 whenever it is activated.
class TfmVerIncoPagina : public TPaginaAssistente {
    Q_OBJECT
public:
    static constexpr int Esquerda = 25;
    static constexpr int Topo = 95;

protected:
    TfmVerIncoPagina(const QPixmap &figura, QWidget *pai);
};
