#pragma once

#include "declfile/gui/IntroducaoGravacao.h"

// The recording assistant's first page: the introduction. On "&Avançar >" it finds
// the establishments of the base year for the choice page.
class TfmGravaDecl00 : public TfmIntroducaoGravacao {
    Q_OBJECT
public:
    explicit TfmGravaDecl00(QWidget *pai = nullptr);

    void bbAvancarClick() override;

    SelecaoGravacao lbEmpresas00;
};

// The main window's "Gravar Declaração".
void GravaDeclaracaoAssistente();
