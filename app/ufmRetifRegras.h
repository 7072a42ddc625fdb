#pragma once

#include "platform/gui/Formulario.h"

class QPlainTextEdit;
class QPushButton;

// "Retificação de Declaração": the rules of a rectification, shown before its assistant.
class TfmRetifRegras : public TFormulario {
    Q_OBJECT
public:
    explicit TfmRetifRegras(QWidget *pai = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *BtOk;

    static const QStringList Linhas;
};
