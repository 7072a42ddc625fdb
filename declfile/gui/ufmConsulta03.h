#pragma once

#include "declfile/gui/TelaConsulta.h"

class ModeloLinhas;
class QPushButton;
class TfmConsulta04;

// "Consulta Estabelecimento": one establishment of the file in full, with the way
// to its neighbours in the list and to its employees.
class TfmConsulta03 : public TfmTelaConsulta {
    Q_OBJECT
public:
    explicit TfmConsulta03(TfmConsulta04 &empregados, QWidget *pai = nullptr);

    int consulta(ModeloLinhas &lista, int linha);
    int linhaAtual() const { return m_linha; }
    void MostraEstabelecimento();
    void bbEmpregadosClick();

    QPushButton *bbAnterior;
    QPushButton *bbProximo;
    QPushButton *bbEmpregados;
    QPushButton *bbVoltar;
    QPushButton *bbFechar;

private:
    void navega(int passo);

    TfmConsulta04 &m_empregados;
    ModeloLinhas *m_lista = nullptr;
    int m_linha = 0;
    ValoresConsulta::Linha m_registro;
};
