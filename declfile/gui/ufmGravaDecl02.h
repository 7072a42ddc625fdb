/*
 * Declares the page that marks the establishments to record.
 */
#pragma once

#include "declfile/gui/PaginaGravaDecl.h"

class QCheckBox;
class QLabel;
class TListaMarcavel;

// The recording assistant's choice of the establishments to record.
class TfmGravaDecl02 : public TfmGravaDeclPagina {
    Q_OBJECT
public:
    TfmGravaDecl02(SelecaoGravacao &selecao, QWidget *pai = nullptr);

    void bbAvancarClick();
    void ckTodasClick();

    QLabel *Label1;
    TListaMarcavel *clEmpresas;
    QCheckBox *ckTodas;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // Refers to the caller's object, which must outlive this page; bbAvancarClick writes the new
    // marks into it.
    SelecaoGravacao &lbEmpresas00;
};
