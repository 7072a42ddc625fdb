#include "rules/gui/ufmVerInco00.h"

#include "common/ugMensagens.h"
#include "platform/gui/ListaMarcavel.h"
#include "rules/gui/ufmVerInco01.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TfmVerInco00::TfmVerInco00(int AnoBase, QWidget *pai)
    : TfmVerInco00(AnoBase, QPixmap(QStringLiteral(":/imagens/DEF.png")), pai)
{
}

TfmVerInco00::TfmVerInco00(int AnoBase, const QPixmap &figura, QWidget *pai)
    : TfmVerIncoPagina(figura, pai)
    , m_figura(figura)
    , m_anoBase(AnoBase)
{
    Memo2 = criaMemo(
        {QString(), QString(),
         QStringLiteral("Este assistente possibilita a você avaliar as informações digitadas relativas ao "),
         QStringLiteral("estabelecimento e seus empregados/servidores.")},
        Qt::AlignHCenter, this);
    lblAno = new QLabel(this);
    QFont fonte = lblAno->font();
    fonte.setBold(true);
    lblAno->setFont(fonte);
    lblAno->setAlignment(Qt::AlignCenter);
    Conteudo->addWidget(Memo2, 1);
    Conteudo->addWidget(lblAno);
    Conteudo->addStretch(1);

    BtVoltar = criaBotao(QStringLiteral("< &Voltar"));
    BtVoltar->setEnabled(false);
    BtAvancar = criaBotao(QStringLiteral("&Avançar >"));
    BtCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(BtCancelar);
    connect(BtAvancar, &QPushButton::clicked, this, &TfmVerInco00::BtAvancarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmVerInco00::BtCancelarClick);
    conclui();
}

void TfmVerInco00::showEvent(QShowEvent *evento)
{
    TfmVerIncoPagina::showEvent(evento);
    lblAno->setText(QStringLiteral("Declaração Ano-Base ") + QString::number(m_anoBase));
    fmVerInco01->CarregaEstabelecimentos();
    const bool vazia = fmVerInco01->LEmpresas->count() == 0;
    BtAvancar->setEnabled(!vazia);
    if (vazia)
        MostraMensagem(QStringLiteral("1700"));
    else
        BtAvancar->setFocus();
}

void TfmVerInco00::BtAvancarClick()
{
    mostraProximo(*fmVerInco01);
}

void TfmVerInco00::BtCancelarClick()
{
    setResultadoModal(Cancela);
}
