#include "rules/gui/ufmVerInco02.h"

#include "reports/urpErros.h"
#include "rules/gui/ufmVerInco00.h"
#include "rules/gui/ufmVerInco01.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TfmVerInco02::TfmVerInco02(const QString &Versao, const QPixmap &figura, QWidget *pai)
    : TfmVerIncoPagina(figura, pai)
    , m_versao(Versao)
{
    PInco = criaPainel(
        Memo1,
        {QStringLiteral("Houveram erros nas declarações selecionadas."), QString(),
         QStringLiteral(
             "Para visualizar o relatório na tela, clique no botão <Visualizar> e para listar o relatório na "),
         QStringLiteral("impressora clique no botão <Erros>."), QString(),
         QStringLiteral("Corrija as informações erradas através na opção Declaração ... Abrir")},
        &bbVisualErros, &bbPrintErros, QStringLiteral("&Erros"));
    PDist = criaPainel(
        Memo2,
        {QStringLiteral("Não foram encontrados erros nas declarações selecionadas, somente \"AVISOS\"."), QString(),
         QStringLiteral("Os avisos não impedem a gravação da declaração. A ajuda do BRIVON descreve cada um deles."),
         QString(),
         QStringLiteral("Para listar os avisos na impressora clique no botão <Avisos> e para visualizá-los na tela "),
         QStringLiteral("clique no botão <Visualizar>.")},
        &BtVisualizar, &BtRelat, QStringLiteral("&Avisos"));
    POk = criaPainel(Memo3, {QStringLiteral("As declarações selecionadas não apresentaram erros ou avisos.")}, nullptr,
                     nullptr, {});

    BtFechar = criaBotao(QStringLiteral("&Fechar"));
    defineBotaoCancela(BtFechar);
    connect(BtFechar, &QPushButton::clicked, this, &TfmVerInco02::BtFecharClick);
    for (QPushButton *b : {bbVisualErros, BtVisualizar})
        connect(b, &QPushButton::clicked, this, &TfmVerInco02::VisualizaClick);
    for (QPushButton *b : {bbPrintErros, BtRelat})
        connect(b, &QPushButton::clicked, this, &TfmVerInco02::ImprimeClick);
    conclui();
}

QFrame *TfmVerInco02::criaPainel(QTextEdit *&memo, const QStringList &linhas, QPushButton **visualizar,
                                 QPushButton **imprimir, const QString &textoImprimir)
{
    auto *painel = new QFrame(this);
    memo = criaMemo(linhas, Qt::AlignLeft, painel);
    auto *layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo, 1);
    if (visualizar) {
        *visualizar = new QPushButton(QStringLiteral("&Visualizar"), painel);
        *imprimir = new QPushButton(textoImprimir, painel);
        auto *botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(*visualizar);
        botoes->addWidget(*imprimir);
        botoes->addStretch();
        layout->addLayout(botoes);
    }
    Conteudo->addWidget(painel, 1);
    return painel;
}

void TfmVerInco02::showEvent(QShowEvent *evento)
{
    TfmVerIncoPagina::showEvent(evento);
    const bool erros = ModoResultadoVerif == QLatin1String("1");
    const bool avisos = ModoResultadoVerif == QLatin1String("2");
    PInco->setVisible(erros);
    PDist->setVisible(avisos);
    POk->setVisible(!erros && !avisos);
    BtFechar->setFocus();
}

void TfmVerInco02::VisualizaClick()
{
    TrpErros rpErros(m_versao);
    rpErros.visualiza();
}

void TfmVerInco02::ImprimeClick()
{
    TrpErros rpErros(m_versao);
    rpErros.imprime();
}

void TfmVerInco02::BtFecharClick()
{
    setResultadoModal(Ok);
    fmVerInco01->setResultadoModal(Ok);
    fmVerInco00->setResultadoModal(Ok);
}
