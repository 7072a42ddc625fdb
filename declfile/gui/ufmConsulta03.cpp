#include "ufmConsulta03.h"

#include "ModeloLinhas.h"
#include "ufmConsulta04.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TfmConsulta03::TfmConsulta03(TfmConsulta04 &empregados, QWidget *pai)
    : TfmTelaConsulta(QStringLiteral("Consulta Estabelecimento"), QSize(636, 470), pai)
    , m_empregados(empregados)
{
    auto *paineis = new QGridLayout;
    paineis->addWidget(painel(QStringLiteral("paInfo")), 0, 0);
    paineis->addWidget(painel(QStringLiteral("paOrvi")), 0, 1);
    paineis->addWidget(painel(QStringLiteral("paTipoEmpresa")), 1, 0);
    paineis->addWidget(painel(QStringLiteral("paEncerrou")), 1, 1);
    Conteudo->addLayout(paineis);
    Conteudo->addWidget(grupo(QStringLiteral("Identificação do Estabelecimento"),
                              {{{"edInscricao", "CNPJ/CEI", 3}, {"edPrefixo", "Prefixo", 1},
                                {"edCeiVinculado", "CEI Vinculado", 3}, {"edUso", "Para uso da empresa", 2},
                                {"edTotalEmpregados", "Total de Empregados", 2}},
                               {{"edNome", "Nome/Firma/Razão Social", 8}, {"edTelefone", "Telefone", 3}}}));
    Conteudo->addWidget(grupo(QStringLiteral("Endereço"),
                              {{{"edLogradouro", "Logradouro", 6}, {"edNumero", "Número", 1},
                                {"edComplemento", "Complemento", 4}},
                               {{"edBairro", "Bairro", 3}, {"edCep", "CEP", 2}, {"edMunicipio", "Município", 2},
                                {"edNomeMunicipio", "Nome do Município", 3}, {"edUf", "UF", 1}},
                               {{"edEmail", "E-mail", 11}}}));
    QGroupBox *dados = grupo(QStringLiteral("Dados do Estabelecimento"),
                             {{{"edCnae", "CNAE", 5}, {"edNatureza", "Natureza Jurídica", 4},
                               {"edDataBase", "Data-base", 1}, {"edProprietarios", "Proprietários", 1}},
                              {{"NuVinculoPatMaior5", "Vínc. > 5 SM"}, {"NuVinculoPatMenor5", "Vínc. <= 5 SM"},
                               {"PoServicoProprio", "Serv. Próprio"}, {"PoAdmCozinha", "Adm. Cozinha"},
                               {"PoRefeicaoConvenio", "Ref. Convênio"}, {"PoRefeicaoTransportadora", "Ref. Transp."},
                               {"PoCestaAlimento", "Cesta Alim."}, {"PoAlimentacaoConvenio", "Alim. Conv."}}});
    Conteudo->addWidget(painel(QStringLiteral("paPAT")));
    Conteudo->addWidget(dados);
    Conteudo->addStretch();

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

int TfmConsulta03::consulta(ModeloLinhas &lista, int linha)
{
    m_lista = &lista;
    m_linha = linha;
    MostraEstabelecimento();
    return executaModal();
}

void TfmConsulta03::MostraEstabelecimento()
{
    m_registro = m_lista->registro(m_linha);
    const ValoresConsulta::Linha valores = ValoresConsulta::Estabelecimento(m_registro);
    preenche(valores);
    bbEmpregados->setEnabled(valores.value(QStringLiteral("bbEmpregados")) == QLatin1String("1"));
    bbAnterior->setEnabled(m_linha > 0);
    bbProximo->setEnabled(m_linha + 1 < m_lista->rowCount());
}

void TfmConsulta03::navega(int passo)
{
    const int linha = m_linha + passo;
    if (linha < 0 || linha >= m_lista->rowCount())
        return;
    m_linha = linha;
    MostraEstabelecimento();
}

void TfmConsulta03::bbEmpregadosClick()
{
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
