#pragma once

#include "rules/gui/PaginaVerInco.h"

class QLabel;
class QPushButton;
class QTextEdit;
class TfmVerInco01;

// Page 1 of the verify-inconsistencies assistant: the introduction. Showing it
// fills the establishment list of page 2 anew.
class TfmVerInco00 : public TfmVerIncoPagina {
    Q_OBJECT
public:
    TfmVerInco00(int AnoBase, QWidget *pai = nullptr);

    // The assistant picture, which the other pages show too.
    const QPixmap &Figura() const { return m_figura; }
    void ligaPaginas(TfmVerInco01 *pagina2) { fmVerInco01 = pagina2; }

    void BtAvancarClick();
    void BtCancelarClick();

    QTextEdit *Memo2;
    QLabel *lblAno;
    QPushButton *BtVoltar;
    QPushButton *BtAvancar;
    QPushButton *BtCancelar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    TfmVerInco00(int AnoBase, const QPixmap &figura, QWidget *pai);

    QPixmap m_figura;
    int m_anoBase;
    TfmVerInco01 *fmVerInco01 = nullptr;
};
