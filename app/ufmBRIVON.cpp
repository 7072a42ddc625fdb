#include "ufmBRIVON.h"

TfmBRIVON *fmBRIVON = nullptr;

TfmBRIVON::TfmBRIVON()
{
    fmBRIVON = this;
    resize(800, 600);
}

TfmBRIVON::~TfmBRIVON()
{
    if (fmBRIVON == this)
        fmBRIVON = nullptr;
}

void TfmBRIVON::showEvent(QShowEvent *evento)
{
    Versao = QStringLiteral("2003.1");
    setWindowTitle(QStringLiteral("Brivon2003 - Gerador de Declaração Orvi [Versão: %1]").arg(Versao));
    QMainWindow::showEvent(evento);
}
