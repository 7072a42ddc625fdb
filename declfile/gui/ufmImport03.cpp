/*
 * Builds the page that tells the user the import is done and offers its accounting report on
 * screen or on paper. The year given to the constructor is kept and passed to RelatoriosArquivo at
 * each click, so both buttons ask for the same year's report. They can be used repeatedly, as
 * neither ends the page; that is left to Fechar, which sets the modal result Ok.
 */
#include "declfile/gui/ufmImport03.h"

#include "declfile/gui/RelatoriosArquivo.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmImport03::TfmImport03(const QString &titulo, const QPixmap &figura, int AnoImportacao, QWidget *pai)
    : TfmPaginaArquivo(titulo, figura, QSize(600, 330), pai)
    , m_anoImportacao(AnoImportacao)
{
    auto *texto = criaTexto(
        {QStringLiteral("Os estabelecimentos selecionados foram importados."), QString(),
         QStringLiteral("Confira o relatório de contabilização da importação na tela, clicando em <Visualizar>, ou "
                        "imprima-o clicando em <Relatório>."),
         QString(), QStringLiteral("Corrija os estabelecimentos importados através da opção Declaração ... Abrir.")},
        this);
    BtVisual = new QPushButton(QStringLiteral("&Visualizar"), this);
    btRel = new QPushButton(QStringLiteral("&Relatório"), this);
    Conteudo->addWidget(texto, 1);
    Conteudo->addLayout(linhaBotoes({BtVisual, btRel}));
    Conteudo->addStretch(1);

    BtFechar = criaBotao(QStringLiteral("&Fechar"));
    defineBotaoCancela(BtFechar);
    connect(BtVisual, &QPushButton::clicked, this, [this] { RelatoriosArquivo::visualizaImportacao(m_anoImportacao); });
    connect(btRel, &QPushButton::clicked, this, [this] { RelatoriosArquivo::imprimeImportacao(m_anoImportacao); });
    connect(BtFechar, &QPushButton::clicked, this, [this] { setResultadoModal(Ok); });
    conclui();
}

void TfmImport03::showEvent(QShowEvent *evento)
{
    TfmPaginaArquivo::showEvent(evento);
    // Comes after the base class has handled the event, so that the focus ends on Fechar at each
    // showing.
    BtFechar->setFocus();
}
