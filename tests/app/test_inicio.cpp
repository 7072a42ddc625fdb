// The program's start: the single copy and the check of the data folder, run
// through the same entry the program uses.
#include "BancoOrvi.h"
#include "Conexao.h"
#include "DialogosRoteiro.h"
#include "Estrutura.h"
#include "GuardaInstancia.h"
#include "Inicializacao.h"
#include "PastaDadosTeste.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

QApplication &aplicacao()
{
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

// One test for both, since both take the program's own single-copy lock.
TEST(Inicio, SegundaCopiaEPastaIncompletaTerminamSemJanela)
{
    DialogosRoteiro roteiro;
    {
        GuardaInstancia primeira(QStringLiteral("Brivon2003"));
        ASSERT_TRUE(primeira.adquire());
        EXPECT_EQ(ExecutaPrograma(aplicacao()), 0);
        ASSERT_EQ(roteiro.mostradas().size(), 1);
        const Dialogos::Caixa &caixa = roteiro.mostradas().first();
        EXPECT_EQ(caixa.titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(caixa.texto, QStringLiteral("Este programa já está sendo executado."));
        EXPECT_EQ(caixa.icone, Dialogos::Icone::Parar);
        EXPECT_TRUE(primeira.adquire()) << "the first copy is not disturbed";
    }

    roteiro.limpa();
    PastaDadosTeste pasta;
    pasta.abre();
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    Esquema::apagaTabela(db, QStringLiteral("TB8MSG"));
    Esquema::apagaIndice(db, QStringLiteral("BD8EMP.PX"));
    BancoOrvi::fecha();

    EXPECT_EQ(ExecutaPrograma(aplicacao()), 1);
    EXPECT_EQ(roteiro.textos(),
              QStringList{QStringLiteral("Faltam arquivos para execução do sistema. Instale novamente o BRIVON.")});
    pasta.abre();
    EXPECT_FALSE(Esquema::existeIndice(Conexao::conexao(BancoOrvi::NomeConexao), QStringLiteral("BD8EMP.PX")))
        << "no index is touched when a table is missing";
}

} // namespace
