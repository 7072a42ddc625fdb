/*
 * Shows the establishments of the Te8Emp table as a list and leads to the full view of the chosen
 * one. consulta() reloads the table on entry and runs the screen until a result is set. The model
 * and the chosen row go to TfmConsulta03, which walks the same rows, so the list can follow it
 * afterwards. A Fechar from there becomes this screen's own result, while other results bring the
 * list back.
 */
#include "declfile/gui/ufmConsulta02.h"

#include "declfile/gui/ModeloLinhas.h"
#include "declfile/gui/ufmConsulta03.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

TfmConsulta02::TfmConsulta02(TfmConsulta03 &estabelecimento, QWidget *pai)
    : TfmTelaConsulta(QStringLiteral("Consulta Arquivo Orvi - Seleção de Estabelecimento"), QSize(636, 380), pai)
    , m_estabelecimento(estabelecimento)
{
    paInfo = painel(QStringLiteral("paInfo"));
    Conteudo->addWidget(paInfo);
    taEmpresa = new ModeloLinhas(QStringLiteral("Te8Emp"),
                                 {{QStringLiteral("CoCgcCeiEstabelecimento"), QStringLiteral("CNPJ/CEI")},
                                  {QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("Prefixo")},
                                  {QStringLiteral("NoRazaoEstabelecimento"), QStringLiteral("Nome/Firma/Razão Social")},
                                  {QStringLiteral("CoCgcVinculado"), QStringLiteral("CEI Vinculado")},
                                  {QStringLiteral("NuVinculosEstabelecimento"), QStringLiteral("Núm. Vínculos")}},
                                 this);
    grEmp = grade(taEmpresa, this);
    Conteudo->addWidget(grEmp, 1);

    bbConsultar = botao(QStringLiteral("&Consultar"));
    bbVoltar = botao(QStringLiteral("&Voltar"));
    bbFechar = botao(QStringLiteral("&Fechar"));
    defineBotaoCancela(bbVoltar);
    connect(bbConsultar, &QPushButton::clicked, this, &TfmConsulta02::bbConsultarClick);
    connect(bbVoltar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    connect(bbFechar, &QPushButton::clicked, this, [this] { setResultadoModal(Fechar); });
    conclui();
}

int TfmConsulta02::consulta()
{
    taEmpresa->carrega({}, {}, QStringLiteral("AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento"));
    paInfo->setText(QStringLiteral("Declaração do Ano-Base 2003"));
    // An empty list has no current row, and bbConsultarClick() then does nothing.
    if (taEmpresa->rowCount() > 0)
        grEmp->selectRow(0);
    grEmp->setFocus();
    return executaModal();
}

void TfmConsulta02::abreSelecionado()
{
    bbConsultarClick();
}

void TfmConsulta02::bbConsultarClick()
{
    const int linha = grEmp->currentIndex().row();
    if (linha < 0)
        return;
    hide();
    // Fechar unwinds the chain: this screen stays hidden and ends with the same result. After
    // another one, such as Cancela from the view's Voltar, the list is shown again.
    if (m_estabelecimento.consulta(*taEmpresa, linha) == Fechar) {
        setResultadoModal(Fechar);
        return;
    }
    // The list stands on the establishment shown last.
    grEmp->selectRow(m_estabelecimento.linhaAtual());
    show();
}
