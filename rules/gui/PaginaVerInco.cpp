#include "PaginaVerInco.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Assistente para Verificar Inconsistências das Declarações");
constexpr QSize TamanhoProjetado{600, 360};

} // namespace

TfmVerIncoPagina::TfmVerIncoPagina(const QPixmap &figura, QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(Titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Image1 = new QLabel(this);
    Image1->setPixmap(figura);
    // Fixed at the designed size, so the page's scaling scales the picture too.
    Image1->setFixedSize(figura.isNull() ? QSize(120, 260) : figura.size());
    Image1->setScaledContents(true);

    Conteudo = new QVBoxLayout;
    auto *acima = new QHBoxLayout;
    acima->addWidget(Image1, 0, Qt::AlignTop);
    acima->addSpacing(8);
    acima->addLayout(Conteudo, 1);

    auto *regua = new QFrame(this);
    regua->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    m_botoes = new QHBoxLayout;
    m_botoes->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(acima, 1);
    layout->addWidget(regua);
    layout->addLayout(m_botoes);
}

QTextEdit *TfmVerIncoPagina::criaMemo(const QStringList &linhas, Qt::Alignment alinhamento, QWidget *pai)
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
    for (const QString &linha : linhas)
        texto += linha.endsWith(QLatin1Char(' ')) ? linha : linha + QLatin1Char('\n');
    texto.chop(1);
    memo->setPlainText(texto);
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat formato;
    formato.setAlignment(alinhamento);
    cursor.mergeBlockFormat(formato);
    return memo;
}

QPushButton *TfmVerIncoPagina::criaBotao(const QString &texto, bool afastado)
{
    auto *botao = new QPushButton(texto, this);
    botao->setMinimumWidth(85);
    if (afastado)
        m_botoes->addSpacing(12);
    m_botoes->addWidget(botao);
    return botao;
}

void TfmVerIncoPagina::conclui()
{
    resize(TamanhoProjetado);
    escala640();
    posiciona();
}

void TfmVerIncoPagina::posiciona()
{
    move(Esquerda, Topo);
}

void TfmVerIncoPagina::showEvent(QShowEvent *evento)
{
    posiciona();
    TFormulario::showEvent(evento);
}

void TfmVerIncoPagina::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        posiciona();
    TFormulario::changeEvent(evento);
}
