/*
 * Lists the employee links of one establishment and opens the chosen one in full. consulta()
 * stores the establishment's key, and MontaConsultaEmpregados() queries Te8Vinc with it, both on
 * entry and when the user switches the order with the radio buttons. The loaded model and the row
 * go to TfmConsulta05; on the way back the list moves to the row seen last, or the screen ends if
 * Fechar was chosen.
 */
#include "declfile/gui/ufmConsulta04.h"

#include "common/ugFuncoes.h"
#include "declfile/gui/ModeloLinhas.h"
#include "declfile/gui/ufmConsulta05.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfmConsulta04::TfmConsulta04(TfmConsulta05 &empregado, QWidget *pai)
    : TfmTelaConsulta(QStringLiteral("Consulta Arquivo Orvi - Seleção de Empregados/Servidores"), QSize(636, 380), pai)
    , m_empregado(empregado)
{
    auto *selecao = new QGroupBox(QStringLiteral(" Selecione o Empregado/Servidor para Consulta"), this);
    auto *classificacao = new QGroupBox(QStringLiteral("Classificação"), selecao);
    rbCodPisPasep = new QRadioButton(QStringLiteral("Código PIS/PASEP"), classificacao);
    // Checked before the signals are connected, so building the screen runs no query while the
    // establishment's key is still empty.
    rbCodPisPasep->setChecked(true);
    rbNome = new QRadioButton(QStringLiteral("Nome do empregado/servidor"), classificacao);
    auto *lc = new QHBoxLayout(classificacao);
    lc->addWidget(rbCodPisPasep);
    lc->addWidget(rbNome);
    lc->addStretch();

    qrEmpregados = new ModeloLinhas(QStringLiteral("Te8Vinc"),
                                    {{QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("PIS/PASEP")},
                                     {QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("Data Admissão")},
                                     {QStringLiteral("NoEmpregado"), QStringLiteral("Nome Empregado/Servidor")},
                                     {QStringLiteral("DaNascimentoEmpregado"), QStringLiteral("Data Nascimento")}},
                                    this);
    grEmpregados = grade(qrEmpregados, selecao);
    auto *ls = new QVBoxLayout(selecao);
    ls->setContentsMargins(4, 4, 4, 4); // the four columns fit a 640-wide screen
    ls->addWidget(classificacao);
    ls->addWidget(grEmpregados, 1);
    Conteudo->addWidget(selecao, 1);

    bbConsultar = botao(QStringLiteral("&Consultar"));
    bbVoltar = botao(QStringLiteral("&Voltar"));
    bbFechar = botao(QStringLiteral("&Fechar"));
    defineBotaoCancela(bbVoltar);
    // One switch makes both buttons emit toggled, one off and one on. Only the one turned on
    // loads, so the list is read once.
    connect(rbCodPisPasep, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            MontaConsultaEmpregados(QStringLiteral("1"));
    });
    connect(rbNome, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            MontaConsultaEmpregados(QStringLiteral("2"));
    });
    connect(bbConsultar, &QPushButton::clicked, this, &TfmConsulta04::bbConsultarClick);
    connect(bbVoltar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    connect(bbFechar, &QPushButton::clicked, this, [this] { setResultadoModal(Fechar); });
    conclui();
}

int TfmConsulta04::consulta(const QString &AnBase, const QString &CoCgcCeiEstabelecimento,
                            const QString &NuPrefixoEstabelecimento)
{
    m_anBase = AnBase;
    m_inscricao = CoCgcCeiEstabelecimento;
    m_prefixo = NuPrefixoEstabelecimento;
    {
        // If the last visit ended on rbNome, setChecked() would emit toggled and load the list,
        // and the call below would load it again. If PIS/PASEP was still on, nothing would be
        // emitted, hence the explicit load.
        const QSignalBlocker bloqueio(rbCodPisPasep);
        rbCodPisPasep->setChecked(true);
    }
    MontaConsultaEmpregados(QStringLiteral("1"));
    grEmpregados->setFocus();
    return executaModal();
}

// An order other than "2" sorts by PIS/PASEP, and rowid settles ties, so equal names or numbers
// keep a fixed order. A blank prefix is bound as an empty string that is not null, because in SQL
// an equals test against NULL matches no row.
void TfmConsulta04::MontaConsultaEmpregados(const QString &ordem)
{
    // An establishment without a prefix lists only its links without one.
    qrEmpregados->carrega(
        QStringLiteral("AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
        {m_anBase, m_inscricao, AllTrim(m_prefixo).isEmpty() ? QString(QLatin1String("")) : m_prefixo},
        ordem == QLatin1String("2") ? QStringLiteral("NoEmpregado, rowid")
                                    : QStringLiteral("CoPisPasepEmpregado, rowid"));
    if (qrEmpregados->rowCount() > 0)
        grEmpregados->selectRow(0);
}

void TfmConsulta04::abreSelecionado()
{
    bbConsultarClick();
}

void TfmConsulta04::bbConsultarClick()
{
    const int linha = grEmpregados->currentIndex().row();
    if (linha < 0)
        return;
    hide();
    if (m_empregado.consulta(*qrEmpregados, linha) == Fechar) {
        setResultadoModal(Fechar);
        return;
    }
    // The row number still fits, as the model is not reloaded while the other screen steps through
    // it.
    grEmpregados->selectRow(m_empregado.linhaAtual());
    show();
}
