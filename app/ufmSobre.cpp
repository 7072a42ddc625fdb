#include "app/ufmSobre.h"

#include "app/ufmBRIVON.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

const QString TfmSobre::EnderecoEmail = QStringLiteral("atendimento@orvi.gov.br");

namespace {

QLabel *ligacao(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    return l;
}

} // namespace

TfmSobre::TfmSobre(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Sobre o BRIVON"));
    semIconesDaBorda();
    auto *layout = new QVBoxLayout(this);

    auto *topo = new QLabel(QStringLiteral("Programa de Declaração da ORVI"), this);
    topo->setAlignment(Qt::AlignCenter);
    topo->setFrameShape(QFrame::Panel);
    topo->setFrameShadow(QFrame::Raised);
    topo->setMargin(8);
    QFont negrito = topo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    topo->setFont(negrito);
    layout->addWidget(topo);

    auto *meio = new QHBoxLayout;
    auto *figura = new QLabel(this);
    figura->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    figura->setAlignment(Qt::AlignTop);
    meio->addWidget(figura);
    auto *textos = new QVBoxLayout;
    textos->addWidget(
        new QLabel(QStringLiteral("BRIVON - Gerador de Declaração ORVI\nDesenvolvido pela VELDORA"), this));
    versao = new QLabel(QStringLiteral("Versão 2003.1"), this);
    textos->addWidget(versao);
    textos->addWidget(new QLabel(QStringLiteral("Distribuição Gratuita"), this));
    meio->addLayout(textos, 1);
    layout->addLayout(meio);

    auto *enderecos = new QGridLayout;
    enderecos->addWidget(new QLabel(QStringLiteral("Internet:"), this), 0, 0);
    laEndInternet = ligacao(TfmBRIVON::EnderecoInternet, this);
    enderecos->addWidget(laEndInternet, 0, 1);
    enderecos->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 1, 0);
    laEmail = ligacao(EnderecoEmail, this);
    enderecos->addWidget(laEmail, 1, 1);
    enderecos->setColumnStretch(1, 1);
    layout->addLayout(enderecos);
    laEndInternet->installEventFilter(this);
    laEmail->installEventFilter(this);

    auto *base = new QHBoxLayout;
    BtnCancel = new QPushButton(QStringLiteral("&Ok"), this);
    base->addStretch(1);
    base->addWidget(BtnCancel);
    base->addStretch(1);
    layout->addLayout(base);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { setResultadoModal(Ok); });
    defineBotaoCancela(BtnCancel);

    adjustSize();
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
    centraNaTela();
}

void TfmSobre::showEvent(QShowEvent *evento)
{
    if (fmBRIVON)
        versao->setText(QStringLiteral("Versão ") + fmBRIVON->Versao);
    TFormulario::showEvent(evento);
}

bool TfmSobre::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == laEndInternet) {
            TfmBRIVON::AbreURL(laEndInternet->text());
            return true;
        }
        if (objeto == laEmail) {
            TfmBRIVON::AbreURL(QStringLiteral("Mailto:") + laEmail->text());
            return true;
        }
    }
    return TFormulario::eventFilter(objeto, evento);
}
