#include "declfile/gui/ufmConsulta01.h"

#include "declfile/gui/ufmConsulta02.h"
#include "platform/Tabela.h"
#include "reports/AssistenteImpressao.h"

#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfmConsulta01::TfmConsulta01(TfmConsulta02 &estabelecimentos, QWidget *pai)
    : TfmTelaConsulta(QStringLiteral("Consulta Disquete"), QSize(636, 380), pai)
    , m_estabelecimentos(estabelecimentos)
{
    Conteudo->addWidget(
        grupo(QStringLiteral("Dados do Responsável"),
              {{{"edInscricao", "CNPJ/CEI/CPF", 3, 18}, {"edNome", "Nome/Firma/Razão Social", 8}},
               {{"edLogradouro", "Logradouro", 6}, {"edNumero", "Número", 1, 6}, {"edComplemento", "Complemento", 4}},
               {{"edBairro", "Bairro", 3},
                {"edCep", "CEP", 2, 9},
                {"edMunicipio", "Município", 2, 8},
                {"edNomeMunicipio", "Nome do Município", 3},
                {"edUf", "UF", 1, 2}},
               {{"edTelefone", "Telefone", 3, 13}, {"edEmail", "E-mail", 8}},
               {{"cbRecibo", "[Enviar correspondência para o endereço do responsável", 11}}}));
    auto *dados = new QGroupBox(QStringLiteral("Dados dos Estabelecimentos "), this);
    auto *l = new QVBoxLayout(dados);
    l->addWidget(grupo(QStringLiteral("Retificação de declaração"),
                       {{{"cbRetificacao", "[Estabelecimentos no disquete estão sendo retificados.", 3},
                         {"edDataRetificacao", "Data", 1, 10, true}}}));
    Conteudo->addWidget(dados);
    Conteudo->addStretch();

    bbDisquete = botao(QStringLiteral("&Conteúdo do arquivo"));
    bbRelatorio = botao(QStringLiteral("&Relatório"));
    bbFechar = botao(QStringLiteral("&Fechar"));
    defineBotaoCancela(bbFechar);
    connect(bbDisquete, &QPushButton::clicked, this, [this] {
        hide();
        if (m_estabelecimentos.consulta() == Fechar) {
            setResultadoModal(Fechar);
            return;
        }
        show();
    });
    connect(bbRelatorio, &QPushButton::clicked, this, &TfmConsulta01::bbRelatorioClick);
    connect(bbFechar, &QPushButton::clicked, this, [this] { setResultadoModal(Fechar); });
    conclui();
}

void TfmConsulta01::showEvent(QShowEvent *evento)
{
    if (!evento->spontaneous()) {
        Tabela taResponsavel(QStringLiteral("Te8Resp"));
        taResponsavel.open();
        ValoresConsulta::Linha resp;
        if (!taResponsavel.eof())
            for (const DefinicaoCampo &c : taResponsavel.estrutura().campos)
                resp.insert(c.nome.toLower(), taResponsavel.asString(c.nome));
        taResponsavel.close();
        preenche(ValoresConsulta::Responsavel(resp));
    }
    TfmTelaConsulta::showEvent(evento);
}

void TfmConsulta01::bbRelatorioClick()
{
    AssistenteImpressao assistente;
    hide();
    assistente.ImprimeArquivo();
    show();
}
