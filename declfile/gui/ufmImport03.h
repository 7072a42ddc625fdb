#pragma once

#include "declfile/gui/PaginaArquivo.h"

class QPushButton;

// The closing page of the import assistant: the import report on screen or on paper.
class TfmImport03 : public TfmPaginaArquivo {
    Q_OBJECT
public:
    TfmImport03(const QString &titulo, const QPixmap &figura, int AnoImportacao, QWidget *pai = nullptr);

    QPushButton *BtVisual;
    QPushButton *btRel;
    QPushButton *BtFechar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    int m_anoImportacao;
};
