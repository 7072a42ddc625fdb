#include "backup/ufmGeraIndice.h"
#include "backup/ufmRestore00.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/DriveTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(TfmGeraIndice, IniciarDesligaOsBotoesERodaAteOFim)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    TdmBrivon brivon;
    TdmEntradaDados entrada;
    TfmGeraIndice form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Indexar Arquivos"));
    form.bbIniciarClick();
    for (QPushButton *b : form.findChildren<QPushButton *>())
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    QProgressBar *barra = form.findChild<QProgressBar *>();
    EXPECT_EQ(barra->maximum(), 19);
    EXPECT_EQ(barra->value(), 19);
    EXPECT_TRUE(barra->isHidden());
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Arquivos indexados com sucesso.")});
    EXPECT_EQ(form.resultadoModal(), TFormulario::Ok);
}

TEST(TfmRestore00, DesistirDaEscolhaFechaSemRestaurar)
{
    PastaDadosTeste pasta;
    QTemporaryDir disquete;
    DriveTeste driveA(QLatin1Char('A'), disquete.path());
    DialogosRoteiro dialogos;
    TfmRestore00 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Restaurar Cópia de Segurança "));
    dialogos.escolhe(QString());
    form.bbActionClick();
    EXPECT_FALSE(form.Restaurada());
    EXPECT_EQ(form.resultadoModal(), TFormulario::Ok);
    EXPECT_TRUE(dialogos.mostradas().isEmpty());
}

} // namespace
