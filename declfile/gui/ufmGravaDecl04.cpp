/*
 * Closes the wizard with the success text and offers to print the delivery proof and the labels.
 * It reuses the standard button row with other captions: the advance button prints and the cancel
 * button ends the wizard. Printing can be repeated while the page is open.
 */
#include "declfile/gui/ufmGravaDecl04.h"

#include "declfile/gui/urpEtiquetas.h"
#include "declfile/gui/urpProtocolo.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TfmGravaDecl04::TfmGravaDecl04(QWidget *pai)
    : TfmGravaDeclPagina(QString(), pai)
{
    Memo1 = criaMemo(
        {QStringLiteral("Arquivo gerado com SUCESSO !"), QString(),
         QStringLiteral("Quando a declaração é entregue pela internet o recibo de entrega é gravado no "),
         QStringLiteral("disquete e impresso pelo programa de recibos Quandel."), QString(),
         QStringLiteral("Guarde uma cópia de segurança do disquete ou da base de dados, com o relatório e o "),
         QStringLiteral("recibo ou comprovante."), QString(),
         QStringLiteral("Clique em <Comprovante> para imprimir a etiqueta e o comprovante de entrega.")},
        Qt::AlignLeft, this);
    Conteudo->addWidget(Memo1, 1);
    criaBotoes(QStringLiteral("&Comprovante"), QStringLiteral("&Fechar"));
    // The buttons keep their member names but get object names that match their new roles.
    bbAvancar->setObjectName(QStringLiteral("bbComprovante"));
    bbCancelar->setObjectName(QStringLiteral("bbFechar"));
    // The file is already recorded, so there is no step to go back to.
    bbVoltar->setEnabled(false);
    connect(bbAvancar, &QPushButton::clicked, this, &TfmGravaDecl04::bbComprovanteClick);
    connect(bbCancelar, &QPushButton::clicked, this, &TfmGravaDecl04::terminaAssistente);
    conclui();
}

void TfmGravaDecl04::showEvent(QShowEvent *evento)
{
    TfmGravaDeclPagina::showEvent(evento);
    bbAvancar->setFocus();
}

void TfmGravaDecl04::bbComprovanteClick()
{
    // Disabled until both reports are done, because the processEvents calls below could otherwise
    // deliver another click and start a nested printing.
    bbAvancar->setEnabled(false);
    {
        // The inner block destroys this report before the labels' report is created.
        TrpProtocolo rpProtocolo;
        rpProtocolo.imprime();
    }
    QCoreApplication::processEvents();
    {
        TrpEtiquetas rpEtiquetas;
        rpEtiquetas.imprime();
    }
    // Handles pending events while the button is still disabled, so clicks made during the
    // printing are discarded and do not start another one.
    QCoreApplication::processEvents();
    bbAvancar->setEnabled(true);
}
