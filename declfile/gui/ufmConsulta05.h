#pragma once

#include "declfile/gui/TelaConsulta.h"

class ModeloLinhas;
class QPushButton;

// "Consulta Empregados/Servidores": one link of the employee list in full.
class TfmConsulta05 : public TfmTelaConsulta {
    Q_OBJECT
public:
    explicit TfmConsulta05(QWidget *pai = nullptr);

    // Shows the row `linha` of the list and runs until "&Voltar" or "&Fechar".
    int consulta(ModeloLinhas &lista, int linha);
    int linhaAtual() const { return m_linha; }
    void MostraEmpregado();

    QPushButton *bbAnterior;
    QPushButton *bbProximo;
    QPushButton *bbVoltar;
    QPushButton *bbFechar;

private:
    void navega(int passo);

    ModeloLinhas *m_lista = nullptr;
    int m_linha = 0;
};
