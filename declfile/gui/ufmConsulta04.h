#pragma once

#include "declfile/gui/TelaConsulta.h"

class ModeloLinhas;
class QPushButton;
class QRadioButton;
class QTableView;
class TfmConsulta05;

// "Consulta Arquivo Orvi - Seleção de Empregados/Servidores": the links of one
// establishment of the file, by PIS/PASEP or by name.
class TfmConsulta04 : public TfmTelaConsulta {
    Q_OBJECT
public:
    explicit TfmConsulta04(TfmConsulta05 &empregado, QWidget *pai = nullptr);

    // Lists the links of the establishment and runs until "&Voltar" or "&Fechar".
    int consulta(const QString &AnBase, const QString &CoCgcCeiEstabelecimento,
                 const QString &NuPrefixoEstabelecimento);
    // Order "1" by PIS/PASEP, "2" by name.
    void MontaConsultaEmpregados(const QString &ordem);
    void bbConsultarClick();

    ModeloLinhas *qrEmpregados;
    QRadioButton *rbCodPisPasep;
    QRadioButton *rbNome;
    QTableView *grEmpregados;
    QPushButton *bbConsultar;
    QPushButton *bbVoltar;
    QPushButton *bbFechar;

protected:
    void abreSelecionado() override;

private:
    TfmConsulta05 &m_empregado;
    QString m_anBase, m_inscricao, m_prefixo;
};
