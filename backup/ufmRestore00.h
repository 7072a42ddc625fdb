#pragma once

#include "backup/CopiaSeguranca.h"
#include "backup/FormularioCopia.h"

// "Restaurar Cópia de Segurança ": replaces the declaration tables by those of an archive.
class TfmRestore00 : public TfmCopiaBase {
    Q_OBJECT
public:
    explicit TfmRestore00(QWidget *pai = nullptr);

    RestauracaoCopia &logica() { return m_restauracao; }
    // The tables were replaced: the main window updates its commands.
    bool Restaurada() const { return m_restauracao.Restaurada; }

    void bbActionClick();
    void bbCancelClick();

private:
    RestauracaoCopia m_restauracao;
};
