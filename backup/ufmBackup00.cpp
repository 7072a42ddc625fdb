/*
 * Connects the backup form's buttons and progress display to the backup logic in m_copia. Starting
 * runs Executa within the click handler, and the form gets its modal result once that returns.
 */
#include "backup/ufmBackup00.h"

#include <QProgressBar>
#include <QPushButton>

TfmBackup00::TfmBackup00(QWidget *pai)
    : TfmCopiaBase(
        QStringLiteral("Cópia de Segurança (Gravar)"),
        {QStringLiteral("Esta opção permite ao usuário gravar em outro diretório do disco rígido, ou em um "),
         QStringLiteral("disquete, cópia da base de dados da ORVI para uso posterior."),
         QStringLiteral("Caso ocorra problemas com os dados do sistema o usuário deve recuperar os dados "),
         QStringLiteral("copiados através da opção Restaurar Cópia de Segurança."), QString(),
         QStringLiteral("Importante: Faça uma cópia de segurança ao final de cada dia de trabalho."), QString(),
         QString(), QStringLiteral("Clique no botão <Iniciar> para copiar os arquivos de dados da base do sistema.")},
        QStringLiteral("Progresso da cópia de segurança"), QStringLiteral("&Iniciar"), pai)
{
    // The callbacks capture this form, which owns m_copia, so they must not be called after it is
    // gone.
    m_copia.mostraProgresso = [this](int percentual) { prProgresso->setValue(percentual); };
    m_copia.mostraAndamento = [this] { mostraAndamento(); };
    connect(bbAction, &QPushButton::clicked, this, &TfmBackup00::bbActionClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfmBackup00::bbCancelClick);
}

void TfmBackup00::bbActionClick()
{
    // Disabled first, so a second click cannot start another run while Executa is working.
    bbAction->setEnabled(false);
    m_copia.Executa();
    setResultadoModal(Ok);
}

void TfmBackup00::bbCancelClick()
{
    // The form closes as cancelled only if the logic agrees; otherwise it stays as it is.
    if (m_copia.Cancela())
        setResultadoModal(Cancela);
}
