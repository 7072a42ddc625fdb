// The program's start: the single copy and the check of the data folder, run
// through the same entry the program uses.
#include "app/Inicializacao.h"
#include "db/BancoOrvi.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/GuardaInstancia.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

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

    // What an earlier run killed during a backup, a restore and a reading left behind goes;
    // files of other names in the same folders stay.
    const QDir dados(BancoOrvi::PastaDados());
    const QStringList sobras{QStringLiteral("Copia/bd8emp.db"), QStringLiteral("Copia/bd8vinc.db"),
                             QStringLiteral("Copia/bd8vinc.db-journal"), QStringLiteral("Work/bd8resp.db"),
                             QStringLiteral("R01TXZZZ.$$$")};
    const QStringList alheios{QStringLiteral("Work/notas.txt"), QStringLiteral("Copia.txt"),
                              QStringLiteral("R01TXZZZ.txt"), QStringLiteral("bd8emp.db")};
    for (const QString &nome : sobras + alheios) {
        const QString caminho = dados.filePath(nome);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("x");
    }

    roteiro.responde(Dialogos::Nao);
    EXPECT_EQ(ExecutaPrograma(aplicacao()), 0) << "the user chose to end";
    for (const QString &nome : sobras)
        EXPECT_FALSE(QFileInfo::exists(dados.filePath(nome))) << nome.toStdString();
    for (const QString &nome : alheios)
        EXPECT_TRUE(QFileInfo::exists(dados.filePath(nome))) << nome.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dados.filePath(QStringLiteral("Copia")))) << "emptied, the folder goes";
    BancoOrvi::DefineTesteGravacao({});
    ASSERT_EQ(roteiro.mostradas().size(), 1);
    EXPECT_EQ(roteiro.mostradas().first().texto,
              QStringLiteral("Não é possível gravar em:\n%1\n\nAs alterações da declaração não poderão ser salvas. "
                             "Deseja continuar apenas para verificar, visualizar e imprimir?")
                  .arg(QDir::toNativeSeparators(declaracao)));
    EXPECT_TRUE(BancoOrvi::ArquivosSemGravacao().isEmpty()) << "a folder the user owns is writable";
}

} // namespace
