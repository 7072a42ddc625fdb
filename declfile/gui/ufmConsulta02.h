#pragma once

#include "declfile/gui/TelaConsulta.h"

class ModeloLinhas;
class QLabel;
class QPushButton;
class QTableView;
class TfmConsulta03;

// "Consulta Arquivo Orvi - Seleção de Estabelecimento": the establishments of the
// file in key order.
class TfmConsulta02 : public TfmTelaConsulta {
    Q_OBJECT
public:
    explicit TfmConsulta02(TfmConsulta03 &estabelecimento, QWidget *pai = nullptr);

    int consulta();
    void bbConsultarClick();

    ModeloLinhas *taEmpresa;
    QLabel *paInfo;
    QTableView *grEmp;
    QPushButton *bbConsultar;
    QPushButton *bbVoltar;
    QPushButton *bbFechar;

protected:
    void abreSelecionado() override;

private:
    TfmConsulta03 &m_estabelecimento;
};
