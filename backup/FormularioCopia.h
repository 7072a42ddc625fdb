#pragma once

#include "platform/gui/Formulario.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The common frame of the backup, restore and index-rebuild forms: a panel with
// the hint text, a progress label and bar hidden until the work starts, and the
// start and cancel buttons. Placed like the entry forms.
class TfmCopiaBase : public TFormulario {
    Q_OBJECT
public:
    TfmCopiaBase(const QString &titulo, const QStringList &dicas, const QString &textoProgresso,
                 const QString &textoAcao, QWidget *pai);

protected:
    // Shows the progress widgets and paints them at once.
    void mostraAndamento();
    void closeEvent(QCloseEvent *evento) override;

    QPlainTextEdit *meDicas;
    QLabel *laProgresso;
    QProgressBar *prProgresso;
    QPushButton *bbAction;
    QPushButton *bbCancel;
};
