/*
 * Shows one establishment read-only and deletes it, with its employees, once the user confirms.
 * AbreExclusaoEstabelecimento puts the key (year, inscription, prefix) into the form before
 * showing it, and showEvent reads the BD8EMP row by that key. The delete button asks first, then
 * runs the free ExcluiEstabelecimento, whose progress callback moves the bar, and ends the form
 * with Ok. The same three key strings serve both the display and the deletion, so they must not
 * change while the form is open.
 */
#include "entry/ufmExcluir.h"

#include "common/ugFuncoes.h"
#include "db/udmEntradaDados.h"
#include "entry/OperacoesLote.h"
#include "entry/ufmConEstab.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Dialogos.h"
#include "rules/ugCriticaEstabelecimento.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// NoFocus as well as read-only, so that the Tab key passes over these fields and stops only at the
// buttons.
QLineEdit *somenteLeitura(QWidget *pai)
{
    auto *edit = new QLineEdit(pai);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TfmExcluir::TfmExcluir(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Exclusão de Estabelecimento"));
    paAnoBase = new QLabel(this);
    paAnoBase->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paAnoBase->setAlignment(Qt::AlignCenter);
    QFont negrito = paAnoBase->font();
    negrito.setBold(true);
    paAnoBase->setFont(negrito);

    auto *dados = new QGroupBox(this);
    auto *forma = new QFormLayout(dados);
    mdInscricao = somenteLeitura(dados);
    edTipoCGCCEI = somenteLeitura(dados);
    edTipoCGCCEI->setMaximumWidth(50);
    auto *linha = new QHBoxLayout;
    linha->addWidget(mdInscricao, 1);
    linha->addWidget(edTipoCGCCEI);
    forma->addRow(QStringLiteral("Inscrição CNPJ/CEI:"), linha);
    edPrefixo = somenteLeitura(dados);
    edPrefixo->setMaximumWidth(40);
    forma->addRow(QStringLiteral("Prefixo:"), edPrefixo);
    edCgcVinculado = somenteLeitura(dados);
    forma->addRow(QStringLiteral("CEI Vinculado:"), edCgcVinculado);
    edTotalEmpregados = somenteLeitura(dados);
    forma->addRow(QStringLiteral("Total de Empregados/Servidores:"), edTotalEmpregados);
    edUsoEmpresa = somenteLeitura(dados);
    forma->addRow(QStringLiteral("Para Uso da Empresa:"), edUsoEmpresa);

    auto *razao = new QGroupBox(QStringLiteral("Nome/Firma/Razão Social do Estabelecimento"), this);
    edRazaoSocial = somenteLeitura(razao);
    (new QVBoxLayout(razao))->addWidget(edRazaoSocial);

    pbTipoOrvi = new QLabel(this);
    pbTipoOrvi->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pbTipoOrvi->setAlignment(Qt::AlignCenter);
    BarraDeProgress = new QProgressBar(this);
    // Hidden until a deletion starts; showEvent hides it again in case the form is shown once
    // more.
    BarraDeProgress->setVisible(false);

    sbCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    bbExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BarraDeProgress, 1);
    botoes->addStretch();
    botoes->addWidget(bbExcluir);
    botoes->addWidget(sbCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(paAnoBase);
    layout->addWidget(dados);
    layout->addWidget(razao);
    layout->addWidget(pbTipoOrvi);
    layout->addStretch(1);
    layout->addLayout(botoes);

    defineBotaoCancela(sbCancelar);
    connect(sbCancelar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    connect(bbExcluir, &QPushButton::clicked, this, &TfmExcluir::bbExcluirClick);
    resize(620, 330);
    escala640();
    posicionaEntrada();
}

void TfmExcluir::showEvent(QShowEvent *evento)
{
    TFormulario::showEvent(evento);
    BarraDeProgress->setVisible(false);
    MostraEstabelecimento();
}

void TfmExcluir::MostraEstabelecimento()
{
    // Cleared first so that a key without a row shows blanks and not the previous establishment.
    // edPrefixo is left out because it is written below whether or not a row is found.
    for (QLineEdit *e : {mdInscricao, edTipoCGCCEI, edCgcVinculado, edTotalEmpregados, edUsoEmpresa, edRazaoSocial})
        e->clear();
    pbTipoOrvi->clear();
    QString tipo;
    // The three values fill the question marks in order, and the q.value indexes below follow the
    // order of the SELECT list, so a column added in the middle shifts them.
    QSqlQuery q = ComandoSql::executa(
        Conexao::conexao(QStringLiteral("Orvi2003")),
        QStringLiteral("SELECT CoCgcVinculado, NuVinculosEstabelecimento, NoRazaoEstabelecimento, "
                       "TxUsoEstabelecimento, InOrviNegEstabelecimento, InInscrEstabelecimento FROM BD8EMP "
                       "WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
        {AnoBaseExclusao, InscricaoExclusao, PrefixoExclusao});
    if (q.next()) {
        const QString vinculado = q.value(0).toString();
        // all_of answers true for an empty text, hence the separate isEmpty test. Three cases
        // follow: text that is empty or not all digits is shown as stored, all zeros leaves the
        // field blank, and any other number is formatted as a CEI (type "3").
        const bool digitos = !vinculado.isEmpty()
                             && std::all_of(vinculado.cbegin(), vinculado.cend(), [](QChar c) { return c.isDigit(); });
        if (!digitos)
            edCgcVinculado->setText(vinculado);
        else if (!TodosZeros(vinculado))
            edCgcVinculado->setText(FormataInscricao(vinculado, QStringLiteral("3")));
        // Leading zeros are dropped and a count of zero is shown as blank: "00012" becomes "12",
        // while "00000" leaves the field empty.
        const QString total = RetiraZerosEsquerda(q.value(1).toString());
        edTotalEmpregados->setText(total == QLatin1String("0") ? QString() : total);
        edRazaoSocial->setText(q.value(2).toString());
        edUsoEmpresa->setText(q.value(3).toString());
        // Only a stored "1" means without employees; any other value, an empty one included, reads
        // as with employees.
        pbTipoOrvi->setText(q.value(4).toString() == QLatin1String("1") ? QStringLiteral("ORVI sem empregados")
                                                                        : QStringLiteral("ORVI com empregados"));
        // Stays empty when no row was found, and then the inscription's own check code has to
        // decide alone.
        tipo = q.value(5).toString();
    }
    edPrefixo->setText(PrefixoExclusao);
    paAnoBase->setText(AnoBaseExclusao == QLatin1String("2003") ? QStringLiteral("Declaração Ano 2003")
                                                                : QStringLiteral("Declaração Ano 2004"));
    // By what the inscription is valid as; the stored type settles one valid as both.
    const QString codigo = CriticaInscricao(InscricaoExclusao);
    const bool cnpj = codigo == QLatin1String("0051")
                      || (codigo == QLatin1String("0050") && tipo == QLatin1String("1"));
    const bool cei = codigo == QLatin1String("0052")
                     || (codigo != QLatin1String("0051") && codigo != QLatin1String("0050")
                         && tipo == QLatin1String("3"));
    // When neither applies, both fields keep the blank set at the top of this method. The type
    // passed to FormataInscricao, "1" for CNPJ or "3" for CEI, decides the punctuation.
    if (cnpj || cei) {
        mdInscricao->setText(FormataInscricao(InscricaoExclusao, cnpj ? QStringLiteral("1") : QStringLiteral("3")));
        edTipoCGCCEI->setText(cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CEI"));
    }
    bbExcluir->setFocus();
}

// Wraps the free function of the same name, called with :: because this member hides it. The
// deletion runs in the calling thread, so the method returns only when it has ended.
void TfmExcluir::ExcluiEstabelecimento()
{
    BarraDeProgress->setVisible(true);
    // A range of 0 to 1 gives a plain empty bar until the first callback brings the real total; 0
    // to 0 would make Qt show a busy indicator instead.
    BarraDeProgress->setRange(0, 1);
    BarraDeProgress->setValue(0);
    // No click may start the deletion again while the bar moves.
    setEnabled(false);
    ::ExcluiEstabelecimento({AnoBaseExclusao, InscricaoExclusao, PrefixoExclusao}, [this](int passo, int total) {
        // The range comes before the value because QProgressBar ignores a value outside its range:
        // at step 5 of 40, with the range still 0 to 1, the 5 would be dropped.
        BarraDeProgress->setRange(0, total);
        BarraDeProgress->setValue(passo);
        // The deletion keeps the event loop from running, so the bar is repainted only if events
        // are handled here. User input is excluded so that no click or key is acted on in the
        // middle of the deletion.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    setEnabled(true);
}

void TfmExcluir::bbExcluirClick()
{
    // A refusal returns with nothing deleted and the form still open, so the user can look again
    // or cancel.
    if (!Dialogos::confirmaPerda(QStringLiteral("A exclusão remove da base do sistema todas as informações\r"
                                                "referentes ao estabelecimento e seus empregados, se houver.\r"
                                                "Você tem certeza que deseja excluir ?")))
        return;
    ExcluiEstabelecimento();
    Dialogos::informacao(QStringLiteral("Estabelecimento excluído com sucesso."));
    setResultadoModal(Ok);
}

void AbreExclusaoEstabelecimento(TFormulario &chamador, const QString &ano, const QString &inscricao,
                                 const QString &prefixo)
{
    // The form lives on the stack, so mostraProximo has to last until the user is done with it.
    // The key is set before that call because showEvent already queries the row with it.
    TfmExcluir fmExcluir;
    fmExcluir.AnoBaseExclusao = ano;
    fmExcluir.InscricaoExclusao = inscricao;
    fmExcluir.PrefixoExclusao = prefixo;
    chamador.mostraProximo(fmExcluir);
}
