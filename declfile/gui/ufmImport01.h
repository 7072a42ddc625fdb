#pragma once

#include "declfile/gui/PaginaArquivo.h"

class QPushButton;

// The import assistant's page for a file with structural errors: the structure
// report on screen or on paper, then the end of the assistant.
class TfmImport01 : public TfmPaginaArquivo {
    Q_OBJECT
public:
    TfmImport01(const QString &titulo, const QPixmap &figura, bool LayoutAnterior, QWidget *pai = nullptr);

    QPushButton *BtErroVisual;
    QPushButton *BtRelat;
    QPushButton *BtFechar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool m_layoutAnterior;
};
