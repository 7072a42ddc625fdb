#include "ufmConsulta05.h"

#include "ModeloLinhas.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TfmConsulta05::TfmConsulta05(QWidget *pai)
    : TfmTelaConsulta(QStringLiteral("Consulta Empregados/Servidores"), QSize(636, 470), pai)
{
    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameStyle(QFrame::NoFrame);
    auto *interior = new QWidget(area);
    auto *l = new QVBoxLayout(interior);
    const auto adiciona = [&](const QString &titulo, const QList<LinhaCampos> &linhas) {
        QGroupBox *g = grupo(titulo, linhas);
        g->setParent(interior);
        l->addWidget(g);
    };
    adiciona(QStringLiteral("Dados Pessoais"),
             {{{"edPis", "PIS/PASEP", 2}, {"edNome", "Nome", 4}, {"edNascimento", "Data de Nascimento", 2}},
              {{"edNacionalidade", "Nacionalidade", 3}, {"edChegada", "Ano de Chegada", 1}, {"edInstrucao", "Grau de Instrução", 4}},
              {{"edRaca", "Raça/Cor", 3}, {"edSexo", "Sexo", 1}, {"edDeficiente", "Deficiente", 1}, {"edCpf", "CPF", 2},
               {"edCarteira", "Carteira de Trabalho", 2}}});
    adiciona(QStringLiteral("Dados do Vínculo"),
             {{{"edAdmissao", "Data de Admissão", 2}, {"edTipoAdmissao", "Tipo de Admissão", 4},
               {"edSalario", "Salário Contratual", 2}},
              {{"edTipoSalario", "Tipo de Salário", 3}, {"edHoras", "Horas Semanais", 1}, {"edCbo", "CBO", 4}},
              {{"edVinculo", "Vínculo", 3}, {"edAlvara", "Alvará", 1}, {"edCausa", "Causa do Desligamento", 3},
               {"edDesligamento", "Data", 1}}});
    adiciona(QStringLiteral("Dados das Remunerações"),
             {{{"edJaneiro", "Janeiro"}, {"edFevereiro", "Fevereiro"}, {"edMarco", "Março"}, {"edAbril", "Abril"},
               {"edMaio", "Maio"}, {"edJunho", "Junho"}},
              {{"edJulho", "Julho"}, {"edAgosto", "Agosto"}, {"edSetembro", "Setembro"}, {"edOutubro", "Outubro"},
               {"edNovembro", "Novembro"}, {"edDezembro", "Dezembro"}},
              {{"edMes13Adiantamento", "13 Salário Adiantamento: mês", 2}, {"edValor13Adiantamento", "valor", 1},
               {"edMes13Final", "13 Salário Parcela Final: mês", 2}, {"edValor13Final", "valor", 1}},
              {{"edAvisoPrevio", "Aviso Prévio Indenizado", 1}}});
    adiciona(QStringLiteral("Dados dos Afastamentos"),
             {{{"edCausaAfas1", "Motivo", 1}, {"edNomeAfas1", "", 3}, {"edInicioAfas1", "Início", 1}, {"edFimAfas1", "Fim", 1}},
              {{"edCausaAfas2", "Motivo", 1}, {"edNomeAfas2", "", 3}, {"edInicioAfas2", "Início", 1}, {"edFimAfas2", "Fim", 1}},
              {{"edCausaAfas3", "Motivo", 1}, {"edNomeAfas3", "", 3}, {"edInicioAfas3", "Início", 1}, {"edFimAfas3", "Fim", 1}},
              {{"edDiasAfas", "Quantidade de dias", 1}}});
    area->setWidget(interior);
    Conteudo->addWidget(area, 1);

    bbAnterior = botao(QStringLiteral("< &Anterior"));
    bbProximo = botao(QStringLiteral("&Próximo >"));
    bbVoltar = botao(QStringLiteral("&Voltar"));
    bbFechar = botao(QStringLiteral("&Fechar"));
    defineBotaoCancela(bbVoltar);
    connect(bbAnterior, &QPushButton::clicked, this, [this] { navega(-1); });
    connect(bbProximo, &QPushButton::clicked, this, [this] { navega(1); });
    connect(bbVoltar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    connect(bbFechar, &QPushButton::clicked, this, [this] { setResultadoModal(Fechar); });
    conclui();
}

int TfmConsulta05::consulta(ModeloLinhas &lista, int linha)
{
    m_lista = &lista;
    m_linha = linha;
    MostraEmpregado();
    return executaModal();
}

void TfmConsulta05::MostraEmpregado()
{
    preenche(ValoresConsulta::Empregado(m_lista->registro(m_linha)));
    bbAnterior->setEnabled(m_linha > 0);
    bbProximo->setEnabled(m_linha + 1 < m_lista->rowCount());
}

void TfmConsulta05::navega(int passo)
{
    const int linha = m_linha + passo;
    if (linha < 0 || linha >= m_lista->rowCount())
        return;
    m_linha = linha;
    MostraEmpregado();
}
