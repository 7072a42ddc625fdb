#include "app/ufmPesq.h"

#include "common/ugFuncoes.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/gui/Mascara.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Pesquisa {

const Questao Questoes22[Questoes] = {
    {"Presteza", "É esperado que uma resposta não ultrapasse o prazo fornecido pelo KELTAN."},
    {"Cordialidade", "Avaliar o quanto o funcionário do KELTAN foi solícito em atender o seu chamado."},
    {"Conclusividade", "O atendimento prestado levou-o a solução definitiva do seu chamado."},
    {"Conhecimento do serviço", "Avaliar o quanto o funcionário domina os assuntos relativos ao serviço. "},
    {"Confiabilidade nas informações prestadas", "Avaliar o quanto são precisas as informações prestadas."},
    {"Comunicação", "O quanto é clara e objetiva a comunicação do funcionário do KELTAN."},
    {"Assessoramento Técnico", "Esclarecimento de dúvidas técnicas."},
    {"Acesso ao atendimento do KELTAN", "Facilidade de contato."},
    {"Respostas sobre preenchimento da ORVI",
     "Esclarecimento sobre as informações solicitadas  referentes ao empregador e a cada empregado."},
    {"Respostas sobre instalação do BRIVON", "Esclarecimentos específicos sobre a instalação do produto."},
    {"Respostas sobre o uso do BRIVON", "Esclarecimentos específicos sobre a utilização do produto."},
    {"Clareza das mensagens de erro",
     "Ajudam você a identificar o problema ocorrido, de tal forma que possa fazer a correção devida."},
    {"Documentação de orientação no uso do sistema",
     "As explicações de ajuda são claras para oferecer um eficaz entendimento do contexto."},
    {"Facilidade na utilização", "Os comandos são de rápida assimilação."},
    {"Correção dos comandos do sistema", "Grau de confiança de que os comandos são executados corretamente'."},
    {"Providências para correção de erros",
     "Facilidade que você dispõe para resolver sozinho os problemas que surgem durante o uso do sistema."},
    {"Quantidade de opções disponíveis",
     "Avaliação do quanto esta quantidade e casos especiais prejudicam a sua compreensão e uso do sistema."},
    {"Tempo de resposta", "Rapidez na operação do sistema."},
    {"Adequação às necessidades do serviço", "O produto cumpre a finalidade de facilitar a declaração da ORVI."},
    {"Evolução do sistema corresponde à realidade",
     "As modificações introduzidas no produto estão alinhadas com a tecnologia disponível no mercado."},
    {"Entradas do sistema",
     "Telas para a captação de dados, importação de arquivos e restauração de cópias de segurança."},
    {"Saídas do sistema", "Relatórios, arquivos, mensagens e ajuda do sistema."},
};

QString RespostasIniciais()
{
    return QString(Questoes, QLatin1Char('B'));
}

QChar CodigoDe(const QString &doisDigitos)
{
    if (doisDigitos == QLatin1String("00"))
        return QLatin1Char('B');
    if (doisDigitos == QLatin1String("10"))
        return QLatin1Char('A');
    if (doisDigitos == QLatin1String("77"))
        return QLatin1Char('X');
    if (doisDigitos.size() == 2 && doisDigitos.at(0) == QLatin1Char('0') && doisDigitos.at(1) >= QLatin1Char('1')
        && doisDigitos.at(1) <= QLatin1Char('9'))
        return doisDigitos.at(1);
    return {};
}

QString TextoDe(QChar codigo)
{
    if (codigo == QLatin1Char('A'))
        return QStringLiteral("10");
    if (codigo == QLatin1Char('X'))
        return QStringLiteral("77");
    if (codigo == QLatin1Char('B'))
        return {};
    return ZerosEsquerda(QString(codigo), 2);
}

QString Carrega()
{
    QString respostas = RespostasIniciais();
    Consulta q;
    q.setSql(QStringLiteral("Select NuRespostaPesquisa from BD8Resp"));
    q.open();
    if (!q.eof()) {
        const QString lido = q.asString(QStringLiteral("NuRespostaPesquisa")).left(Questoes);
        respostas.replace(0, lido.size(), lido);
    }
    q.close();
    return respostas;
}

void Grava(const QString &respostas)
{
    Consulta existe;
    existe.setSql(QStringLiteral("Select * from BD8Resp"));
    existe.open();
    const bool vazia = existe.eof();
    existe.close();
    Consulta q;
    q.setSql(vazia ? QStringLiteral("Insert into bd8resp (NuRespostaPesquisa) values (:NuRespostaPesquisa)")
                   : QStringLiteral("update BD8Resp set NuRespostaPesquisa = :NuRespostaPesquisa"));
    q.setParam(QStringLiteral("NuRespostaPesquisa"), respostas);
    q.execSql();
}

} // namespace Pesquisa

namespace {

QWidget *pagina(TfmPesq *form, QList<TEditMascarado *> &caixas, int primeira, int ultimaEsquerda, int ultima)
{
    auto *p = new QWidget(form);
    auto *grade = new QGridLayout(p);
    grade->setHorizontalSpacing(10);
    for (int n = primeira; n <= ultima; ++n) {
        const bool esquerda = n <= ultimaEsquerda;
        const int linha = esquerda ? n - primeira : n - ultimaEsquerda - 1;
        const int coluna = esquerda ? 0 : 3;
        const Pesquisa::Questao &q = Pesquisa::Questoes22[n - 1];
        auto *rotulo = new QLabel(QStringLiteral("%1. %2").arg(n).arg(QString::fromUtf8(q.legenda)), p);
        rotulo->setToolTip(QString::fromUtf8(q.dica));
        rotulo->setWordWrap(true);
        auto *caixa = new TEditMascarado(p);
        caixa->setObjectName(QStringLiteral("R%1").arg(n));
        caixa->defineMascara(QStringLiteral("99;0;_"));
        caixa->setMaxLength(2);
        caixa->setFixedWidth(caixa->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        caixa->setToolTip(QString::fromUtf8(q.dica));
        rotulo->setBuddy(caixa);
        grade->addWidget(rotulo, linha, coluna);
        grade->addWidget(caixa, linha, coluna + 1);
        // Room for a caption wrapped in two lines: a page of tabs does not grow for it.
        grade->setRowMinimumHeight(linha, 2 * rotulo->fontMetrics().lineSpacing() + 4);
        caixas.append(caixa);
    }
    grade->setColumnMinimumWidth(2, 16);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(3, 1);
    return p;
}

QGroupBox *regua(QWidget *pai)
{
    auto *caixa = new QGroupBox(QStringLiteral("Nível de Satisfação"), pai);
    auto *grade = new QGridLayout(caixa);
    const char *itens[][2] = {
        {"Insatisfatório", "1 - 2"}, {"Fraco", "3 - 4"},  {"Regular", "5 - 6"},   {"Bom", "7 - 8"},
        {"Muito Bom", "9 "},         {"Excelente", "10"}, {"Não se aplica", "77"}};
    int coluna = 0;
    for (const auto &item : itens) {
        auto *nome = new QLabel(QString::fromUtf8(item[0]), caixa);
        auto *valor = new QLabel(QString::fromUtf8(item[1]), caixa);
        nome->setAlignment(Qt::AlignCenter);
        valor->setAlignment(Qt::AlignCenter);
        QFont negrito = valor->font();
        negrito.setBold(true);
        valor->setFont(negrito);
        grade->addWidget(nome, 0, coluna);
        grade->addWidget(valor, 1, coluna);
        ++coluna;
    }
    return caixa;
}

} // namespace

TfmPesq::TfmPesq(QWidget *pai)
    : TFormulario(pai)
    , m_respostas(Pesquisa::RespostasIniciais())
{
    setWindowTitle(QStringLiteral("Pesquisa de Satisfação"));
    semIconesDaBorda();
    fonteDaTela();
    auto *layout = new QHBoxLayout(this);

    auto *painel = new QVBoxLayout;
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    painel->addWidget(BtOk);
    painel->addWidget(BtCancel);
    painel->addStretch(1);
    layout->addLayout(painel);

    auto *direita = new QVBoxLayout;
    pcPesquisa = new QTabWidget(this);
    tsAtendimento = pagina(this, R, 1, 6, 11);
    tsBrivon = pagina(this, R, 12, 17, 22);
    auto *obrigado = new QLabel(QStringLiteral("Obrigado pela Contribuição."), tsBrivon);
    QFont destaque = obrigado->font();
    destaque.setBold(true);
    obrigado->setFont(destaque);
    static_cast<QGridLayout *>(tsBrivon->layout())->addWidget(obrigado, 7, 0, 1, 5, Qt::AlignRight);
    pcPesquisa->addTab(tsAtendimento, QStringLiteral("Atendimento"));
    pcPesquisa->addTab(tsBrivon, QStringLiteral("Brivon"));
    direita->addWidget(pcPesquisa, 1);
    direita->addWidget(regua(this));
    layout->addLayout(direita, 1);

    for (int i = 1; i < R.size(); ++i)
        setTabOrder(R[i - 1], R[i]);
    setTabOrder(R.last(), BtOk);
    setTabOrder(BtOk, BtCancel);

    for (TEditMascarado *caixa : std::as_const(R))
        defineChecagem(caixa, [this, caixa](bool MostraAvisos) { return saiResposta(caixa, MostraAvisos); });
    defineSemChecagem(BtCancel);
    defineBotaoCancela(BtCancel);
    controlaPaginas(pcPesquisa);
    connect(BtOk, &QPushButton::clicked, this, &TfmPesq::BtOkClick);
    connect(BtCancel, &QPushButton::clicked, this, &TfmPesq::BtCancelClick);

    resize(600, 330);
    escala640();
    posicionaEntrada();
}

void TfmPesq::showEvent(QShowEvent *evento)
{
    // Loaded once: a message box closing activates the form again and must not
    // throw away what was typed.
    if (!m_carregada) {
        m_carregada = true;
        carrega();
    }
    TFormulario::showEvent(evento);
}

void TfmPesq::carrega()
{
    pcPesquisa->setCurrentWidget(tsAtendimento);
    m_respostas = Pesquisa::Carrega();
    for (int i = 0; i < R.size(); ++i) {
        R[i]->setEnabled(true);
        R[i]->setValor(Pesquisa::TextoDe(m_respostas.at(i)));
    }
    pcPesquisa->setCurrentWidget(tsAtendimento);
    R[0]->setFocus();
}

TFormulario::Saida TfmPesq::saiResposta(TEditMascarado *caixa, bool MostraAvisos)
{
    const int tag = R.indexOf(caixa) + 1;
    const QString texto = ZerosEsquerda(caixa->valor().trimmed(), 2);
    caixa->setValor(texto);
    const QChar codigo = Pesquisa::CodigoDe(texto);
    if (codigo.isNull()) {
        Dialogos::informacao(QStringLiteral("Valor Inválido. Consulte régua de valores."));
        return Saida::Recusa;
    }
    m_respostas[tag - 1] = codigo;
    if (tag == 11 && MostraAvisos) {
        pcPesquisa->setCurrentWidget(tsBrivon);
        R[11]->setFocus();
    }
    return Saida::Aceita;
}

bool TfmPesq::teclaPrevia(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Down:
    case Qt::Key_PageDown: focusNextChild(); return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp: focusPreviousChild(); return true;
    default: return false;
    }
}

void TfmPesq::BtOkClick()
{
    // The box being typed in has not been left when "&Ok" comes by its accelerator.
    if (!checaTodos())
        return;
    Pesquisa::Grava(m_respostas);
    setResultadoModal(Ok);
}

void TfmPesq::BtCancelClick()
{
    setResultadoModal(Cancela);
}
