/*
 * Builds the common frame of a page in its constructor and leaves the contents to the derived
 * class. That class fills `Conteudo`, adds buttons with criaBotao, and calls conclui last, which
 * sizes, scales and places the page. Showing the page places it again.
 */
#include "platform/gui/PaginaAssistente.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

TPaginaAssistente::TPaginaAssistente(const QString &titulo, const QPixmap &figura, QSize tamanhoProjetado,
                                     std::optional<QPoint> lugar, QWidget *pai)
    : TFormulario(pai)
    , m_tamanhoProjetado(tamanhoProjetado)
    , m_lugar(lugar)
{
    setWindowTitle(titulo);
    semIconesDaBorda();

    Image1 = new QLabel(this);
    Image1->setPixmap(figura);
    // Fixed at the designed size, so the page's scaling scales the picture too.
    Image1->setFixedSize(figura.isNull() ? QSize(120, 260) : figura.size());
    Image1->setScaledContents(true);

    // Has no parent until addLayout below puts it in the tree, which then owns it.
    Conteudo = new QVBoxLayout;
    auto *acima = new QHBoxLayout;
    acima->addWidget(Image1, 0, Qt::AlignTop);
    acima->addSpacing(8);
    acima->addLayout(Conteudo, 1);

    auto *regua = new QFrame(this);
    regua->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    m_botoes = new QHBoxLayout;
    // The stretch comes before the buttons and pushes them to the right.
    m_botoes->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(acima, 1);
    layout->addWidget(regua);
    layout->addLayout(m_botoes);
}

QTextEdit *TPaginaAssistente::criaMemo(const QStringList &linhas, Qt::Alignment alinhamento, QWidget *pai)
{
    auto *memo = new QTextEdit(pai);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setFrameStyle(QFrame::NoFrame);
    memo->setLineWrapMode(QTextEdit::WidgetWidth);
    memo->viewport()->setAutoFillBackground(false);
    // A line that ends in a blank goes on in the next one: the memo wraps the
    // sentence at its own width.
    QString texto;
    // "Press " and "OK" join as "Press OK"; without the blank they would be two paragraphs.
    for (const QString &linha : linhas)
        texto += linha.endsWith(QLatin1Char(' ')) ? linha : linha + QLatin1Char('\n');
    // Drops the newline after the last line, which would show as an empty paragraph; no lines at
    // all is harmless.
    texto.chop(1);
    memo->setPlainText(texto);
    // Alignment belongs to each paragraph, so the whole document is selected to reach them all;
    // this must follow setPlainText.
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat formato;
    formato.setAlignment(alinhamento);
    cursor.mergeBlockFormat(formato);
    return memo;
}

QPushButton *TPaginaAssistente::criaBotao(const QString &texto, bool afastado)
{
    auto *botao = new QPushButton(texto, this);
    botao->setMinimumWidth(85);
    if (afastado)
        m_botoes->addSpacing(12);
    m_botoes->addWidget(botao);
    return botao;
}

void TPaginaAssistente::conclui()
{
    // The designed size is set before scaling, and placing comes last because centring depends on
    // the final size.
    resize(m_tamanhoProjetado);
    escala640();
    posiciona();
}

void TPaginaAssistente::posiciona()
{
    if (m_lugar)
        colocaMoldura(*m_lugar);
    else
        centraNaTela();
}

void TPaginaAssistente::showEvent(QShowEvent *evento)
{
    // Placed before the base class handles the event, as the size may have changed since conclui.
    posiciona();
    TFormulario::showEvent(evento);
}
