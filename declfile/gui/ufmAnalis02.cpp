#include "declfile/gui/ufmAnalis02.h"

#include "declfile/TabelasProtocolo.h"
#include "declfile/gui/RelatoriosArquivo.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmAnalis02::TfmAnalis02(const QPixmap &figura, QWidget *pai)
    : TfmPaginaArquivo(QStringLiteral("Assistente para Analisar um arquivo ORVI2003"), figura, QSize(600, 330), pai)
{
    auto *titulo = new QLabel(QStringLiteral("Arquivo gerado com SUCESSO !"), this);
    titulo->setAlignment(Qt::AlignCenter);
    auto *texto = criaTexto(
        {QStringLiteral("O recibo de entrega é gravado no disquete quando a declaração é entregue pela internet e "
                        "deve ser impresso com o programa Quandel, disponível nos sítios da declaração na internet."),
         QString(),
         QStringLiteral("Guarde uma cópia de segurança do disquete ou da base de dados, com o relatório e o recibo, "
                        "para a fiscalização."),
         QString(), QStringLiteral("Clique em <Comprovante> para imprimir a etiqueta e o comprovante de entrega.")},
        this);
    Conteudo->addWidget(titulo);
    Conteudo->addSpacing(6);
    Conteudo->addWidget(texto, 1);

    bbRelat = criaBotao(QStringLiteral("&Comprovante"));
    bbFechar = criaBotao(QStringLiteral("&Fechar"), true);
    defineBotaoCancela(bbFechar);
    connect(bbRelat, &QPushButton::clicked, this, &TfmAnalis02::bbRelatClick);
    connect(bbFechar, &QPushButton::clicked, this, [this] { setResultadoModal(Ok); });
    conclui();
    // From the page's font as scaled to the screen, so the title stays larger than the text.
    QFont fonte = font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    titulo->setFont(fonte);
}

TfmAnalis02::~TfmAnalis02()
{
    TabelasProtocolo::apaga();
}

void TfmAnalis02::bbRelatClick()
{
    bbRelat->setEnabled(false);
    RelatoriosArquivo::imprimeComprovanteEntrega();
    bbRelat->setEnabled(true);
}
