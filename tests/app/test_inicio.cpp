// The program's start: the single copy and the check of the data folder, run
// through the same entry the program uses.
#include "app/Inicializacao.h"
#include "db/BancoOrvi.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/GuardaInstancia.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ModoTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/ProcessoFilho.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <csignal>
#include <iostream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Another user meets a data folder that a copy made private (0700): the lock file there
// cannot even be looked at, and counts as held, so that user is told why and nothing of
// the folder is opened. Without root the owner plays that user, with the folder closed
// to everyone.
TEST(Inicio, PastaDeDadosPrivadaDeOutroUsuario)
{
    PastaDadosTeste pasta;
    const bool raiz = ::geteuid() == 0;
    const QByteArray caminho = QFile::encodeName(pasta.caminho());
    ASSERT_EQ(::chmod(caminho.constData(), raiz ? 0700 : 0), 0);
    const QString esperado =
        QStringLiteral("O arquivo de trava %1 não pode ser aberto por este usuário: outro usuário pode estar "
                       "executando este programa com a pasta de dados %2. Peça ao administrador que dê a todos os "
                       "usuários dessa pasta permissão de leitura nesse arquivo.")
            .arg(QDir(pasta.caminho()).filePath(QStringLiteral("Brivon2003.lock")), pasta.caminho());
    const int saida = ProcessoFilho::saida([&] {
        if (raiz && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 9;
        DialogosRoteiro roteiro;
        if (ExecutaPrograma(aplicacao()) != 0)
            return 2;
        std::cerr << roteiro.textos().join(QLatin1Char('\n')).toStdString() << std::endl;
        return roteiro.textos() == QStringList{esperado} ? 0 : 1;
    });
    ::chmod(caminho.constData(), 0700);
    EXPECT_EQ(saida, 0);
}

// A printout into a named pipe whose reader goes away after 1,000 bytes fails with its
// reason, in Portuguese, and the program lives on: from its start it takes the signal
// that would end it for a failed write.
TEST(Inicio, CanalQueDeixaDeSerLidoNaoTerminaOPrograma)
{
    Relatorio relatorio;
    Banda *detalhe = relatorio.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("det"), 10);
    detalhe->campo(QStringLiteral("n"), {0, 0, 150, 5}, [](const Registro &r) { return r.valor("n"); });
    QList<Registro> linhas;
    for (int i = 0; i < 2000; ++i)
        linhas << Registro{{QStringLiteral("n"), QStringLiteral("Linha %1 de um relatório longo").arg(i)}};
    FonteLista fonte(linhas);
    const Documento documento = relatorio.compoe(fonte);

    QTemporaryDir dir;
    const QString canal = dir.filePath(QStringLiteral("canal"));
    const QByteArray nomeCanal = QFile::encodeName(canal);
    ASSERT_EQ(::mkfifo(nomeCanal.constData(), 0600), 0);
    const int leitor = ::open(nomeCanal.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(leitor, 0);
    ASSERT_EQ(::fcntl(leitor, F_SETFL, ::fcntl(leitor, F_GETFL) & ~O_NONBLOCK), 0);
    // Held open, so that the reader waits for the printout rather than read an end.
    const int espera = ::open(nomeCanal.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(espera, 0);
    // A small pipe: the printout is far larger than what it holds.
    ::fcntl(leitor, F_SETPIPE_SZ, 4096);
    std::thread le([leitor] {
        char bytes[1000];
        for (size_t lidos = 0; lidos < sizeof bytes;) {
            const ssize_t n = ::read(leitor, bytes + lidos, sizeof bytes - lidos);
            if (n <= 0)
                break;
            lidos += size_t(n);
        }
        ::close(leitor);
    });
    const QString esperado = QStringLiteral("Não foi possível gravar o arquivo %1: o programa ou dispositivo que lia "
                                            "esse destino deixou de lê-lo.")
                                 .arg(canal);
    const int saida = ProcessoFilho::saida([&] {
        // The child's copy of the reader's end would keep the pipe read.
        ::close(leitor);
        ::close(espera);
        DialogosRoteiro roteiro;
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(canal);
        // Whatever a library loaded so far made of the signal, the program's start decides.
        std::signal(SIGPIPE, SIG_DFL);
        PreparaAplicacao();
        if (Visualizacao::imprime(documento, impressora))
            return 2;
        std::cerr << roteiro.textos().join(QLatin1Char('\n')).toStdString() << std::endl;
        return roteiro.textos() == QStringList{esperado} ? 0 : 1;
    });
    le.join();
    ::close(espera);
    EXPECT_EQ(saida, 0) << "-1: killed by the signal";
}

// A table file the start cannot open is named with its cause, found on the disk; the
// engine's words are only in the details. As root the start runs in a child as another
// user, whose data folder holds one file that a start under sudo left (root's, 0600);
// otherwise the user's own file without any right shows the same fault. A file that
// is no database has no cause on the disk: the box still names it.
TEST(Inicio, ArquivoQueNaoAbreDizQualEPorque)
{
    const bool raiz = ::geteuid() == 0;
    const QChar separador(0x1e);
    const struct {
        const char *arquivo;
        bool semPermissao; // else: not a database
        const char *detalhe;
    } casos[] = {
        {"trabalho.db", true, "unable to open database file"},
        {"declaracao.db", true, "unable to open database"},
        {"tabelas.db", true, "unable to open database"},
        {"declaracao.db", false, "file is not a database"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo);
        PastaDadosTeste pasta;
        pasta.abre();
        BancoOrvi::fecha();
        const QString arquivo = pasta.arquivo(QLatin1String(c.arquivo));
        // As root, the folder and its files go to the other user, but for the one a start
        // under sudo left behind.
        const QDir dados(pasta.caminho());
        for (const QString &nome : raiz ? dados.entryList(QDir::AllEntries | QDir::NoDotDot) : QStringList()) {
            const uid_t dono = c.semPermissao && nome == QLatin1String(c.arquivo) ? 0 : ProcessoFilho::OutroUsuario;
            ASSERT_EQ(::chown(QFile::encodeName(dados.filePath(nome)).constData(), dono, dono), 0);
        }
        if (c.semPermissao)
            ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), raiz ? 0600 : 0000), 0);
        else
            ArquivosTeste::grava(arquivo, QByteArray(4096, 'x'));

        const QByteArray relato = ProcessoFilho::relato([&] {
            if (!ProcessoFilho::tornaOutroUsuario())
                return QByteArray("o sistema não trocou de usuário");
            DialogosRoteiro roteiro;
            // A start that got past the tables asks about saving and ends, rather than run.
            BancoOrvi::DefineTesteGravacao([](const QString &) { return false; });
            QStringList partes{QString::number(ExecutaPrograma(aplicacao()))};
            for (const Dialogos::Caixa &caixa : roteiro.mostradas())
                partes << caixa.texto << caixa.detalhes;
            return partes.join(separador).toUtf8();
        });
        // What it ended with, then the box's text and details.
        const QStringList linhas = QString::fromUtf8(relato).split(separador);
        ASSERT_EQ(linhas.size(), 3) << relato.toStdString();
        EXPECT_EQ(linhas.at(0), QStringLiteral("1"));
        const QString causa = !c.semPermissao ? QString()
                              : raiz ? QStringLiteral(": não há permissão para lê-lo (o arquivo pertence ao "
                                                      "usuário root)")
                                     : QStringLiteral(": não há permissão para lê-lo");
        EXPECT_EQ(linhas.at(1), QStringLiteral("Não foi possível abrir o arquivo %1%2.").arg(arquivo, causa));
        EXPECT_TRUE(linhas.at(2).contains(QLatin1String(c.detalhe))) << relato.toStdString();
        EXPECT_FALSE(linhas.at(1).contains(QLatin1String("database")));
    }
}

} // namespace
