/*
 * Builds a page that says the file cannot be imported and offers its structure report on screen or
 * on paper. The layout flag given to the constructor is kept and read at each click, so both forms
 * of the report are asked for with the same layout. The report buttons leave the page open; the
 * handler of Fechar is the one that sets a modal result.
 */
#include "declfile/gui/ufmImport01.h"

#include "declfile/gui/RelatoriosArquivo.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmImport01::TfmImport01(const QString &titulo, const QPixmap &figura, bool LayoutAnterior, QWidget *pai)
    : TfmPaginaArquivo(titulo, figura, QSize(600, 330), pai)
    , m_layoutAnterior(LayoutAnterior)
{
    auto *texto = criaTexto({QStringLiteral("A importação não poderá ser realizada. O arquivo não atende as "
                                            "especificações definidas para o ano-base.")},
                            this);
    BtErroVisual = new QPushButton(QStringLiteral("&Visualizar"), this);
    BtRelat = new QPushButton(QStringLiteral("&Relatório"), this);
    Conteudo->addStretch(1);
    Conteudo->addWidget(texto);
    Conteudo->addSpacing(12);
    Conteudo->addLayout(linhaBotoes({BtErroVisual, BtRelat}));
    Conteudo->addStretch(1);

    BtFechar = criaBotao(QStringLiteral("&Fechar"));
    defineBotaoCancela(BtFechar);
    connect(BtErroVisual, &QPushButton::clicked, this,
            [this] { RelatoriosArquivo::visualizaEstrutura(m_layoutAnterior); });
    connect(BtRelat, &QPushButton::clicked, this, [this] { RelatoriosArquivo::imprimeEstrutura(m_layoutAnterior); });
    connect(BtFechar, &QPushButton::clicked, this, [this] { setResultadoModal(Ok); });
    conclui();
}

void TfmImport01::showEvent(QShowEvent *evento)
{
    TfmPaginaArquivo::showEvent(evento);
    // Set after the base class has handled the event, so that Fechar has the last word on the
    // focus.
    BtFechar->setFocus();
}
