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
#include <QDir>

#include <gtest/gtest.h>

namespace {

QApplication &aplicacao()
{
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

// One test for all, since each takes the program's own single-copy lock.
TEST(Inicio, SegundaCopiaPastaIncompletaESemGravacaoTerminamSemJanela)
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

    // A declaration that cannot be written is said at start; the user may end.
    roteiro.limpa();
    PastaDadosTeste outra;
    outra.abre();
    BancoOrvi::fecha();
    const QString declaracao = QDir(BancoOrvi::PastaDados()).filePath(QStringLiteral("declaracao.db"));
    BancoOrvi::DefineTesteGravacao([&](const QString &caminho) { return caminho != declaracao; });
    roteiro.responde(Dialogos::Nao);
    EXPECT_EQ(ExecutaPrograma(aplicacao()), 0) << "the user chose to end";
    BancoOrvi::DefineTesteGravacao({});
    ASSERT_EQ(roteiro.mostradas().size(), 1);
    EXPECT_EQ(roteiro.mostradas().first().texto,
              QStringLiteral("Não é possível gravar em:\n%1\n\nAs alterações da declaração não poderão ser salvas. "
                             "Deseja continuar apenas para verificar, visualizar e imprimir?")
                  .arg(QDir::toNativeSeparators(declaracao)));
    EXPECT_TRUE(BancoOrvi::ArquivosSemGravacao().isEmpty()) << "a folder the user owns is writable";
}

} // namespace
