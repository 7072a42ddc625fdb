#pragma once

#include "declfile/gui/TelaConsulta.h"

class QPushButton;
class TfmConsulta02;

// "Consulta Disquete": the responsible person and the header of the file read, the
// way to its establishments and to the printout of its declaration.
class TfmConsulta01 : public TfmTelaConsulta {
    Q_OBJECT
public:
    explicit TfmConsulta01(TfmConsulta02 &estabelecimentos, QWidget *pai = nullptr);

    void bbRelatorioClick();

    QPushButton *bbDisquete;
    QPushButton *bbRelatorio;
    QPushButton *bbFechar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    TfmConsulta02 &m_estabelecimentos;
};
