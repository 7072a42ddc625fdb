#include "app/ufmRetifRegras.h"

#include "platform/gui/Escala.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

const QStringList TfmRetifRegras::Linhas{
    QStringLiteral("A Retificação da Declaração trata exclusivamente da correção das informações  "),
    QStringLiteral("referentes aos empregados/servidores entregues anteriormente pelo  empregador "),
    QStringLiteral("( prioritariamente salariais )."),
    QStringLiteral("O empregador poderá retificar um, mais de um ou todos os empregados/servidores"),
    QStringLiteral(" de um estabelecimento."),
    QString(),
    QStringLiteral("Atenção !"),
    QStringLiteral("A correção das informações já deve ter sido concluída através da opção Declarar"),
    QStringLiteral("a Orvi - Abrir ..."),
    QString(),
    QStringLiteral("Caso você tenha empregados/servidores para retificar em mais de um "),
    QStringLiteral("estabelecimento, poderão ser enviados no mesmo disquete (arquivo ORVI - "),
    QStringLiteral("Retificação), identificando para cada estabelecimento quais os "),
    QStringLiteral("empregados/ servidores que deverão ser reenviados para correção das informações "),
    QStringLiteral("na base da ORVI."),
};

TfmRetifRegras::TfmRetifRegras(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Retificação de Declaração"));
    semIconesDaBorda();
    auto *layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(Linhas.join(QLatin1Char('\n')), this);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    // Wide enough for its lines where the screen allows; narrower screens wrap them.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->viewport()->setAutoFillBackground(false);
    layout->addWidget(Memo1);
    auto *base = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    base->addStretch(1);
    base->addWidget(BtOk);
    base->addStretch(1);
    layout->addLayout(base);
    connect(BtOk, &QPushButton::clicked, this, [this] { setResultadoModal(Ok); });
    resize(480, 300);
    escala640();
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        const QFontMetrics medida(Memo1->font());
        int largura = 0;
        for (const QString &linha : Linhas)
            largura = qMax(largura, medida.horizontalAdvance(linha));
        const int altura = medida.lineSpacing() * int(Linhas.size() + 1) + BtOk->sizeHint().height() + 40;
        const QMargins m = moldura();
        resize(qMin(qMax(width(), largura + 60), area.width() - m.left() - m.right()),
               qMin(qMax(height(), altura), area.height() - m.top() - m.bottom()));
    }
    centraNaTela();
    BtOk->setFocus();
}
