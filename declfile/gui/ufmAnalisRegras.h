#pragma once

#include "declfile/gui/PaginaArquivo.h"

class QPushButton;

// The rules of importing an analysed file to correct it in the program; "C&onfirma"
// imports every establishment of the file.
class TfmAnalisRegras : public TfmPaginaArquivo {
    Q_OBJECT
public:
    explicit TfmAnalisRegras(const QPixmap &figura, QWidget *pai = nullptr);

    void BtFecharClick();

    QPushButton *BtFechar;
    QPushButton *BtCancelar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QPixmap m_figura;
};
