#pragma once

#include "declfile/gui/PaginaGravaDecl.h"

class QTextEdit;

// The recording assistant's last page: success, and "&Comprovante" prints the
// proof of delivery and the diskette labels.
class TfmGravaDecl04 : public TfmGravaDeclPagina {
    Q_OBJECT
public:
    explicit TfmGravaDecl04(QWidget *pai = nullptr);

    void bbComprovanteClick();

    QTextEdit *Memo1;

protected:
    void showEvent(QShowEvent *evento) override;
};
