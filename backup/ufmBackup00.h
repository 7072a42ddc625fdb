#pragma once

#include "backup/CopiaSeguranca.h"
#include "backup/FormularioCopia.h"

// "Cópia de Segurança (Gravar)": writes the declaration tables into a backup archive.
class TfmBackup00 : public TfmCopiaBase {
    Q_OBJECT
public:
    explicit TfmBackup00(QWidget *pai = nullptr);

    GravacaoCopia &logica() { return m_copia; }

    void bbActionClick();
    void bbCancelClick();

private:
    GravacaoCopia m_copia;
};
