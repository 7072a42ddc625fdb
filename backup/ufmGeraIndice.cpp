/*
 * Runs the index rebuild from a form and shows its progress step by step. GeraIndices works inside
 * the click handler and reports back through two callbacks, one moving the bar and one hiding it.
 * Both buttons are disabled first, because events are processed between steps.
 */
#include "backup/ufmGeraIndice.h"

#include "backup/GeraIndice.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TfmGeraIndice::TfmGeraIndice(QWidget *pai)
    : TfmCopiaBase(
        QStringLiteral("Indexar Arquivos"),
        {QStringLiteral("Esta opção deve ser utilizada quando ocorrer interrupções não previstas (queda de "),
         QStringLiteral("força...) que possam comprometer o acesso dos dados pela opção do sistema. "),
         QStringLiteral("Essa opção poderá não ser bem sucedida caso existam arquivos corrompidos, neste "),
         QStringLiteral("caso proceda a restauração de cópia de segurança."), QString(),
         QStringLiteral("Clique no botão <Iniciar> para recriar os índices através dos arquivos de dados da "),
         QStringLiteral("base do sistema.")},
        QStringLiteral("Indexando arquivos ..."), QStringLiteral("&Iniciar"), pai)
{
    connect(bbAction, &QPushButton::clicked, this, &TfmGeraIndice::bbIniciarClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfmGeraIndice::bbCancelClick);
}

void TfmGeraIndice::bbIniciarClick()
{
    // Once started the rebuild runs to its end: neither button may act meanwhile.
    bbAction->setEnabled(false);
    bbCancel->setEnabled(false);
    // One unit of the bar is one step: with eight steps it runs from 0 to 8.
    prProgresso->setRange(0, PassosGeraIndice().size());
    prProgresso->setValue(0);
    mostraAndamento();
    GeraIndices(
        [this](int passo) {
            prProgresso->setValue(passo);
            // The handler has not returned to the event loop, so the bar's repainting depends on
            // this call.
            QCoreApplication::processEvents();
        },
        [this] {
            prProgresso->hide();
            laProgresso->hide();
        });
    setResultadoModal(Ok);
}

void TfmGeraIndice::bbCancelClick()
{
    // The handler is public and can be called without a click, so it checks the button's state
    // itself.
    if (bbCancel->isEnabled())
        setResultadoModal(Cancela);
}
