// The program's start: the single copy and the check of the data folder, run
// through the same entry the program uses.
#include "app/Inicializacao.h"
#include "db/BancoOrvi.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/GuardaInstancia.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ModoTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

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

// Answers as scripted, and notes at each box whether a copy on the data folder could
// take its lock and the modes of the folder and of two of its files.
class RoteiroQueOlhaAPasta : public DialogosRoteiro {
public:
    explicit RoteiroQueOlhaAPasta(const QString &pasta)
        : m_pasta(pasta)
    {
    }
    QList<bool> travaLivre;
    QList<QList<unsigned>> modos;
    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override
    {
        travaLivre << GuardaInstancia(QStringLiteral("Brivon2003"), m_pasta).adquire();
        const QDir dir(m_pasta);
        modos << QList<unsigned>{ModoArquivo(m_pasta), ModoArquivo(dir.filePath(QStringLiteral("declaracao.db"))),
                                 ModoArquivo(dir.filePath(QStringLiteral("tabelas.db")))};
        return DialogosRoteiro::mostra(caixa);
    }

private:
    QString m_pasta;
};

// Two copies on one data folder, each with a runtime folder of its own (another user,
// su, a session without one): the second says so and ends before its clean-up touches
// what the first is using. A copy that starts holds the data folder's lock while it runs
// and, without a word, takes from others the folder and table files that an earlier
// version left readable by them.
TEST(Inicio, UmaCopiaPorPastaDeDados)
{
    PastaDadosTeste pasta;
    const QDir dados(pasta.caminho());
    const QString emUso = dados.filePath(QStringLiteral("Copia/bd8emp.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(emUso).path()));
    {
        QFile arquivo(emUso);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    // A copy that gets past its start asks about the declaration it cannot write, and ends.
    const QString declaracao = dados.filePath(QStringLiteral("declaracao.db"));
    BancoOrvi::DefineTesteGravacao([&](const QString &caminho) { return caminho != declaracao; });
    {
        DialogosRoteiro roteiro;
        QTemporaryDir outraExecucao;
        GuardaInstancia outraCopia(QStringLiteral("Brivon2003"), outraExecucao.path());
        GuardaInstancia outraNaPasta(QStringLiteral("Brivon2003"), pasta.caminho());
        ASSERT_TRUE(outraCopia.adquire());
        ASSERT_TRUE(outraNaPasta.adquire());
        EXPECT_EQ(ExecutaPrograma(aplicacao()), 0);
        ASSERT_EQ(roteiro.mostradas().size(), 1);
        const Dialogos::Caixa &caixa = roteiro.mostradas().first();
        EXPECT_EQ(caixa.titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(
            caixa.texto,
            QStringLiteral("Este programa já está sendo executado com a pasta de dados %1.").arg(pasta.caminho()));
        EXPECT_EQ(caixa.icone, Dialogos::Icone::Parar);
        EXPECT_TRUE(QFileInfo::exists(emUso)) << "the other copy's backup tables stay";
    }

    const auto modo = [&](const QString &nome, mode_t m) {
        ASSERT_EQ(::chmod(QFile::encodeName(dados.filePath(nome)).constData(), m), 0) << nome.toStdString();
    };
    const QString alheio = dados.filePath(QStringLiteral("notas.txt"));
    QFile(alheio).open(QIODevice::WriteOnly);
    modo(QStringLiteral("."), 0755);
    modo(QStringLiteral("tabelas.db"), 0644);
    modo(QStringLiteral("declaracao.db"), 0640);
    modo(QStringLiteral("notas.txt"), 0644);
    RoteiroQueOlhaAPasta roteiro(pasta.caminho());
    roteiro.responde(Dialogos::Nao);
    EXPECT_EQ(ExecutaPrograma(aplicacao()), 0);
    BancoOrvi::DefineTesteGravacao({});
    EXPECT_EQ(roteiro.mostradas().size(), 1) << "only the question of the declaration that cannot be written";
    EXPECT_EQ(roteiro.travaLivre, QList<bool>{false}) << "the running copy holds the data folder";
    EXPECT_EQ(roteiro.modos, (QList<QList<unsigned>>{{0700u, 0600u, 0600u}}));
    EXPECT_EQ(ModoArquivo(alheio), 0644u) << "a file of another name is not the program's";
    EXPECT_FALSE(QFileInfo::exists(emUso)) << "the clean-up ran, under the lock";
    EXPECT_TRUE(GuardaInstancia(QStringLiteral("Brivon2003"), pasta.caminho()).adquire()) << "released at the end";
}

} // namespace
