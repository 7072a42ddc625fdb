/*
 * Shows one employee link in full, in four scrolling groups of named fields, and steps through the
 * rows of the list it was given. consulta() points the screen at a list and a row, and
 * MostraEmpregado() has ValoresConsulta::Empregado() turn that record into values for preenche().
 * navega() changes the row and shows it again. The screen opens no further one: its result and
 * linhaAtual() are what the caller uses to go on.
 */
#include "declfile/gui/ufmConsulta05.h"

#include "declfile/gui/ModeloLinhas.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmConsulta05::TfmConsulta05(QWidget *pai)
    : TfmTelaConsulta(QStringLiteral("Consulta Empregados/Servidores"), QSize(636, 380), pai)
{
    QVBoxLayout *coluna = colunaRolante();
    // The lambda holds references to locals, so it is for use inside the constructor only.
    const auto adiciona = [&](const QString &titulo, const QList<LinhaCampos> &linhas) {
        coluna->addWidget(grupo(titulo, linhas));
    };
    adiciona(QStringLiteral("Dados Pessoais"),
             {{{"edPis", "PIS/PASEP", 2, 14}, {"edNome", "Nome", 4}, {"edNascimento", "Data de Nascimento", 2, 10}},
              {{"edNacionalidade", "Nacionalidade", 3},
               {"edChegada", "Ano de Chegada", 1, 4},
               {"edInstrucao", "Grau de Instrução", 4}},
              {{"edRaca", "Raça/Cor", 3},
               {"edSexo", "Sexo", 1, 1},
               {"edDeficiente", "Deficiente", 1, 3},
               {"edCpf", "CPF", 2, 14},
               {"edCarteira", "Carteira de Trabalho", 2, 11}}});
    adiciona(QStringLiteral("Dados do Vínculo"),
             {{{"edAdmissao", "Data de Admissão", 2, 10},
               {"edTipoAdmissao", "Tipo de Admissão", 4},
               {"edSalario", "Salário Contratual", 2, 12}},
              {{"edTipoSalario", "Tipo de Salário", 3}, {"edHoras", "Horas Semanais", 1, 2}, {"edCbo", "CBO", 4}},
              {{"edVinculo", "Vínculo", 3},
               {"edAlvara", "Alvará", 1, 3},
               {"edCausa", "Causa do Desligamento", 3},
               {"edDesligamento", "Data", 1, 5}}});
    // Four months a line, so each value shows whole on a 640-wide screen.
    adiciona(QStringLiteral("Dados das Remunerações"),
             {{{"edJaneiro", "Janeiro", 1, 12},
               {"edFevereiro", "Fevereiro", 1, 12},
               {"edMarco", "Março", 1, 12},
               {"edAbril", "Abril", 1, 12}},
              {{"edMaio", "Maio", 1, 12},
               {"edJunho", "Junho", 1, 12},
               {"edJulho", "Julho", 1, 12},
               {"edAgosto", "Agosto", 1, 12}},
              {{"edSetembro", "Setembro", 1, 12},
               {"edOutubro", "Outubro", 1, 12},
               {"edNovembro", "Novembro", 1, 12},
               {"edDezembro", "Dezembro", 1, 12}},
              {{"edMes13Adiantamento", "13 Salário Adiantamento: mês", 2},
               {"edValor13Adiantamento", "valor", 1, 12},
               {"edAvisoPrevio", "Aviso Prévio Indenizado", 1, 12}},
              {{"edMes13Final", "13 Salário Parcela Final: mês", 2}, {"edValor13Final", "valor", 1, 12}, {"", "", 1}}});
    // The third numbers on each line add up to 6: 1 + 3 + 1 + 1 for an absence, 1 + 5 for the line
    // with the day count. The lines of the link group and of the pay group likewise share one
    // total, 8 and 4.
    adiciona(QStringLiteral("Dados dos Afastamentos"), {{{"edCausaAfas1", "Motivo", 1, 2},
                                                         {"edNomeAfas1", "", 3},
                                                         {"edInicioAfas1", "Início", 1, 5},
                                                         {"edFimAfas1", "Fim", 1, 5}},
                                                        {{"edCausaAfas2", "Motivo", 1, 2},
                                                         {"edNomeAfas2", "", 3},
                                                         {"edInicioAfas2", "Início", 1, 5},
                                                         {"edFimAfas2", "Fim", 1, 5}},
                                                        {{"edCausaAfas3", "Motivo", 1, 2},
                                                         {"edNomeAfas3", "", 3},
                                                         {"edInicioAfas3", "Início", 1, 5},
                                                         {"edFimAfas3", "Fim", 1, 5}},
                                                        {{"edDiasAfas", "Quantidade de dias", 1, 3}, {"", "", 5}}});
    // The loop below looks fields up by name, so it has to follow the groups that create them. Its
    // cast to QLineEdit is unchecked: each name listed must belong to a line edit built above, and
    // a field renamed there has to be renamed in the loop too.
    coluna->addStretch();
    // Money lines up on the right, as it does everywhere else.
    for (const char *valor : {"edSalario", "edJaneiro", "edFevereiro", "edMarco", "edAbril", "edMaio", "edJunho",
                              "edJulho", "edAgosto", "edSetembro", "edOutubro", "edNovembro", "edDezembro",
                              "edValor13Adiantamento", "edValor13Final", "edAvisoPrevio"})
        static_cast<QLineEdit *>(controle(QLatin1String(valor)))->setAlignment(Qt::AlignRight);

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

// The list belongs to the caller and must keep its rows until the call returns. The row counts in
// the order the caller loaded, by PIS/PASEP or by name.
int TfmConsulta05::consulta(ModeloLinhas &lista, int linha)
{
    m_lista = &lista;
    m_linha = linha;
    MostraEmpregado();
    return executaModal();
}

// Reads the record from the list on each step and keeps no copy, as nothing here needs it once the
// fields are filled. consulta() must have set m_lista before.
void TfmConsulta05::MostraEmpregado()
{
    preenche(ValoresConsulta::Empregado(m_lista->registro(m_linha)));
    // With a single row both buttons are off: 0 > 0 and 0 + 1 < 1 are both false.
    bbAnterior->setEnabled(m_linha > 0);
    bbProximo->setEnabled(m_linha + 1 < m_lista->rowCount());
}

void TfmConsulta05::navega(int passo)
{
    const int linha = m_linha + passo;
    // Going back from row 0 gives -1 and returns before m_linha changes, so linhaAtual() stays a
    // row that the caller can select again.
    if (linha < 0 || linha >= m_lista->rowCount())
        return;
    m_linha = linha;
    MostraEmpregado();
}
