#pragma once

#include "backup/FormularioCopia.h"

// "Indexar Arquivos": rebuilds every index of the data folder.
class TfmGeraIndice : public TfmCopiaBase {
    Q_OBJECT
public:
    explicit TfmGeraIndice(QWidget *pai = nullptr);

    void bbIniciarClick();
    void bbCancelClick();
};
