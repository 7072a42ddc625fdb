/*
 * Connects the restore form's buttons and progress display to the logic in m_restauracao. Executa
 * runs within the click handler, and its return sets the modal result.
 */
#include "backup/ufmRestore00.h"

#include <QProgressBar>
#include <QPushButton>

TfmRestore00::TfmRestore00(QWidget *pai)
    : TfmCopiaBase(QStringLiteral("Restaurar Cópia de Segurança "),
                   {QStringLiteral("Esta opção permite ao usuário restaurar a cópia de segurança."),
                    QStringLiteral("Todas  as  informações  contidas  na  base  de  dados  do  sistema serão "),
                    QStringLiteral("substituídas pelas existentes nos arquivos."), QString(),
                    QStringLiteral("Clique no botão <Iniciar> para restaurar os dados da cópia de segurança.")},
                   QStringLiteral("Progresso restauração da cópia de segurança"), QStringLiteral("&Iniciar"), pai)
{
    // Both callbacks use this form's widgets and are set before either button is connected.
    m_restauracao.mostraProgresso = [this](int percentual) { prProgresso->setValue(percentual); };
    m_restauracao.mostraAndamento = [this] { mostraAndamento(); };
    connect(bbAction, &QPushButton::clicked, this, &TfmRestore00::bbActionClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfmRestore00::bbCancelClick);
}

void TfmRestore00::bbActionClick()
{
    // Disabled before the run, so the same button cannot start a second restore during it.
    bbAction->setEnabled(false);
    m_restauracao.Executa();
    setResultadoModal(Ok);
}

void TfmRestore00::bbCancelClick()
{
    // A refusal from the logic leaves the form open, with no modal result set.
    if (m_restauracao.Cancela())
        setResultadoModal(Cancela);
}
