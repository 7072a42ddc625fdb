/*
 * Shows one establishment in full and steps to its neighbours in the list that the caller passed.
 * consulta() keeps a pointer to that list and a row number, and MostraEstabelecimento() turns the
 * row into values for the fields and decides which buttons are usable. navega() moves the row and
 * shows it again, so linhaAtual() tells the caller where the user stopped. The employees screen is
 * opened with the key of the row on display, and its Fechar ends this screen too.
 */
#include "declfile/gui/ufmConsulta03.h"

#include "declfile/gui/ModeloLinhas.h"
#include "declfile/gui/ufmConsulta04.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmConsulta03::TfmConsulta03(TfmConsulta04 &empregados, QWidget *pai)
    : TfmTelaConsulta(QStringLiteral("Consulta Estabelecimento"), QSize(636, 380), pai)
    , m_empregados(empregados)
{
    auto *paineis = new QGridLayout;
    paineis->addWidget(painel(QStringLiteral("paInfo")), 0, 0);
    paineis->addWidget(painel(QStringLiteral("paOrvi")), 0, 1);
    paineis->addWidget(painel(QStringLiteral("paTipoEmpresa")), 1, 0);
    paineis->addWidget(painel(QStringLiteral("paEncerrou")), 1, 1);
    Conteudo->addLayout(paineis);
    // The three groups scroll below the panels on a short screen.
    QVBoxLayout *coluna = colunaRolante();
    coluna->addWidget(grupo(QStringLiteral("Identificação do Estabelecimento"),
                            {{{"edInscricao", "CNPJ/CEI", 3, 18},
                              {"edPrefixo", "Prefixo", 1, 2},
                              {"edCeiVinculado", "CEI Vinculado", 3, 15},
                              {"edUso", "Para uso da empresa", 3, 12}},
                             {{"edNome", "Nome/Firma/Razão Social", 7},
                              {"edTelefone", "Telefone", 2, 13},
                              {"edTotalEmpregados", "Total de Empregados", 1, 6}}}));
    coluna->addWidget(
        grupo(QStringLiteral("Endereço"),
              {{{"edLogradouro", "Logradouro", 6}, {"edNumero", "Número", 1, 6}, {"edComplemento", "Complemento", 4}},
               {{"edBairro", "Bairro", 3},
                {"edCep", "CEP", 2, 9},
                {"edMunicipio", "Município", 2, 8},
                {"edNomeMunicipio", "Nome do Município", 3},
                {"edUf", "UF", 1, 2}},
               {{"edEmail", "E-mail", 1}}}));
    coluna->addWidget(painel(QStringLiteral("paPAT")));
    coluna->addWidget(
        grupo(QStringLiteral("Dados do Estabelecimento"), {{{"edCnae", "CNAE", 5},
                                                            {"edNatureza", "Natureza Jurídica", 4},
                                                            {"edDataBase", "Data-base", 1, 2},
                                                            {"edProprietarios", "Proprietários", 1, 2}},
                                                           {{"NuVinculoPatMaior5", "Vínc. > 5 SM", 1, 6},
                                                            {"NuVinculoPatMenor5", "Vínc. <= 5 SM", 1, 6},
                                                            {"PoServicoProprio", "Serv. Próprio", 1, 3},
                                                            {"PoAdmCozinha", "Adm. Cozinha", 1, 3}},
                                                           {{"PoRefeicaoConvenio", "Ref. Convênio", 1, 3},
                                                            {"PoRefeicaoTransportadora", "Ref. Transp.", 1, 3},
                                                            {"PoCestaAlimento", "Cesta Alim.", 1, 3},
                                                            {"PoAlimentacaoConvenio", "Alim. Conv.", 1, 3}}}));
    // The stretch takes up spare height, so the groups stay together at the top of the column.
    coluna->addStretch();

    bbAnterior = botao(QStringLiteral("< &Anterior"));
    bbProximo = botao(QStringLiteral("&Próximo >"));
    bbEmpregados = botao(QStringLiteral("&Empregados"));
    bbVoltar = botao(QStringLiteral("&Voltar"));
    bbFechar = botao(QStringLiteral("&Fechar"));
    defineBotaoCancela(bbVoltar);
    connect(bbAnterior, &QPushButton::clicked, this, [this] { navega(-1); });
    connect(bbProximo, &QPushButton::clicked, this, [this] { navega(1); });
    connect(bbEmpregados, &QPushButton::clicked, this, &TfmConsulta03::bbEmpregadosClick);
    connect(bbVoltar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    connect(bbFechar, &QPushButton::clicked, this, [this] { setResultadoModal(Fechar); });
    conclui();
}

// The list is borrowed, not copied: it must live, and keep its rows, until executaModal() returns,
// since navega() goes on reading it.
int TfmConsulta03::consulta(ModeloLinhas &lista, int linha)
{
    m_lista = &lista;
    m_linha = linha;
    MostraEstabelecimento();
    return executaModal();
}

// Needs the list and row set by consulta(). The record is kept in m_registro because
// bbEmpregadosClick() later takes the employees' key from it.
void TfmConsulta03::MostraEstabelecimento()
{
    m_registro = m_lista->registro(m_linha);
    const ValoresConsulta::Linha valores = ValoresConsulta::Estabelecimento(m_registro);
    preenche(valores);
    // The employees button follows a value that Estabelecimento() returns under the button's own
    // name; only "1" enables it.
    bbEmpregados->setEnabled(valores.value(QStringLiteral("bbEmpregados")) == QLatin1String("1"));
    // In a list of 3 rows, row 0 turns off Anterior and row 2 turns off Próximo, because 2 + 1 is
    // not below 3. A single row turns off both.
    bbAnterior->setEnabled(m_linha > 0);
    bbProximo->setEnabled(m_linha + 1 < m_lista->rowCount());
}

void TfmConsulta03::navega(int passo)
{
    const int linha = m_linha + passo;
    // A step past either end leaves row and screen as they are: from row 2 of 3, a step of 1 gives
    // 3 and returns. The row is stored only after this check, so a valid m_linha stays valid for
    // linhaAtual().
    if (linha < 0 || linha >= m_lista->rowCount())
        return;
    m_linha = linha;
    MostraEstabelecimento();
}

void TfmConsulta03::bbEmpregadosClick()
{
    // Base year, CNPJ/CEI and prefix together pick out the establishment, and
    // MontaConsultaEmpregados() filters on the same three.
    hide();
    if (m_empregados.consulta(m_registro.value(QStringLiteral("anbase")),
                              m_registro.value(QStringLiteral("cocgcceiestabelecimento")),
                              m_registro.value(QStringLiteral("nuprefixoestabelecimento")))
        == Fechar) {
        setResultadoModal(Fechar);
        return;
    }
    show();
}
