#pragma once

#include "declfile/gui/PaginaArquivo.h"

class QPushButton;

// The analyser's success page after the file was recorded again: the proof of
// delivery and the diskette label. Enter is not a move here.
class TfmAnalis02 : public TfmPaginaArquivo {
    Q_OBJECT
public:
    explicit TfmAnalis02(const QPixmap &figura, QWidget *pai = nullptr);
    ~TfmAnalis02() override;

    void bbRelatClick();

    QPushButton *bbRelat;
    QPushButton *bbFechar;
};
