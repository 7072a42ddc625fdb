#pragma once

#include "rules/ConsultaApoio.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

#include <gtest/gtest.h>

// A data folder with the lookup tables in memory for the viewing screens, the
// scripted dialogs, and the path of the declaration file a test writes there.
class ConsultaArquivoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta.abre();
        apoio.carrega();
        arquivo = pasta.arquivo(QStringLiteral("Orvi2003"));
    }
    PastaDadosTeste pasta;
    ApoioMemoria apoio;
    ConsultaApoio::Uso uso{apoio};
    DialogosRoteiro dialogos;
    QString arquivo;
};
