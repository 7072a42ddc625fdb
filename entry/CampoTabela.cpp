/*
 * Keeps three kinds of form controls in step with the row being edited or with the amounts the
 * program shows. The two bound controls read the row in leCampo() and write it back from their
 * change signals, and a flag set during reading keeps the program's own changes from being written
 * back. The money edit touches no row: it swaps between a long display text and a short typing
 * text as the focus comes and goes.
 */
#include "entry/CampoTabela.h"

#include "db/Tabelas.h"
#include "db/udmEntradaDados.h"
#include "entry/DadosEmpreg.h"
#include "platform/Tabela.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTimer>

namespace {

bool emEdicao(const Tabela &tabela)
{
    return tabela.state() == Tabela::Estado::Edicao || tabela.state() == Tabela::Estado::Insercao;
}

constexpr int LimiteDigitacao = 10;
constexpr int SemLimite = 32767;

} // namespace

TEditCampo::TEditCampo(Tabela &tabela, QString campo, QWidget *pai)
    : TEditMascarado(pai)
    , m_tabela(tabela)
    , m_campo(std::move(campo))
{
    const QString mascara = TdmEntradaDados::mascara(m_campo);
    if (!mascara.isEmpty())
        defineMascara(mascara);
    else {
        // Without a mask, the field's width in the table structure limits the typing, so the text
        // fits the column.
        const EstruturaTabela &e = Tabelas::estrutura(m_tabela.nome());
        setMaxLength(e.campos.at(e.posicao(m_campo)).largura);
    }
    // Connected last, so a text change while the mask or width is being set cannot reach the row.
    connect(this, &QLineEdit::textChanged, this, &TEditCampo::gravaCampo);
}

void TEditCampo::leCampo()
{
    m_lendo = true;
    // A row that is merely browsed is shown too, unlike in TGrupoSimNao, which then shows no
    // choice.
    setValor(emEdicao(m_tabela) || m_tabela.state() == Tabela::Estado::Navegacao ? m_tabela.asString(m_campo)
                                                                                 : QString());
    m_lendo = false;
}

void TEditCampo::gravaCampo()
{
    if (!m_lendo && emEdicao(m_tabela))
        m_tabela.setString(m_campo, valor());
}

TGrupoSimNao::TGrupoSimNao(Tabela &tabela, QString campo, const QString &titulo, QWidget *pai)
    : QGroupBox(titulo, pai)
    , rbSim(new QRadioButton(QStringLiteral("Sim"), this))
    , rbNao(new QRadioButton(QStringLiteral("Não"), this))
    , m_tabela(tabela)
    , m_campo(std::move(campo))
{
    auto *l = new QHBoxLayout(this);
    l->addWidget(rbSim);
    l->addWidget(rbNao);
    connect(rbSim, &QRadioButton::toggled, this, &TGrupoSimNao::gravaCampo);
    connect(rbNao, &QRadioButton::toggled, this, &TGrupoSimNao::gravaCampo);
}

QString TGrupoSimNao::valor() const
{
    if (rbSim->isChecked())
        return QStringLiteral("1");
    if (rbNao->isChecked())
        return QStringLiteral("2");
    return {};
}

void TGrupoSimNao::leCampo()
{
    m_lendo = true;
    const QString v = emEdicao(m_tabela) ? m_tabela.asString(m_campo) : QString();
    // Neither checked needs the group's exclusivity off for a moment.
    rbSim->setAutoExclusive(false);
    rbNao->setAutoExclusive(false);
    rbSim->setChecked(v == QLatin1String("1"));
    rbNao->setChecked(v == QLatin1String("2"));
    rbSim->setAutoExclusive(true);
    rbNao->setAutoExclusive(true);
    m_lendo = false;
}

// An empty choice is not written, so a stored value that checks neither button stays in the row
// until the user picks one.
void TGrupoSimNao::gravaCampo()
{
    if (!m_lendo && emEdicao(m_tabela) && !valor().isEmpty())
        m_tabela.setString(m_campo, valor());
}

TEditValor::TEditValor(QWidget *pai)
    : QLineEdit(pai)
{
    setAlignment(Qt::AlignRight);
}

void TEditValor::exibe(const QString &texto)
{
    // The limit goes up first because QLineEdit cuts a text longer than its maximum.
    setMaxLength(SemLimite);
    setText(texto);
    if (hasFocus())
        setMaxLength(LimiteDigitacao);
}

void TEditValor::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    // Coming back from another window or a popup is no new entry: the half-typed text and the
    // cursor stay as they were.
    if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason)
        return;
    // The dots go before the limit is set: "1.234.567,89" has twelve characters, but ten without
    // them, so nothing is cut.
    setText(PreparaValorEdicao(text()));
    setMaxLength(LimiteDigitacao);
    // After the click that brought the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        // The focus may have moved on before the timer fires.
        if (hasFocus())
            selectAll();
    });
}

void TEditValor::focusOutEvent(QFocusEvent *evento)
{
    // Lifted before the base handler emits editingFinished, so a longer formatted text set from
    // there fits.
    setMaxLength(SemLimite);
    QLineEdit::focusOutEvent(evento);
}
