// The program's start in a child process: as another user, or one that a signal could
// end. Headless only: a child forked from a process that talks to a real display has no
// thread left to read it, and would wait for good on its first window.
#include "app/Inicializacao.h"
#include "db/BancoOrvi.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/ProcessoFilho.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <csignal>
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
    const QByteArray relato = ProcessoFilho::relato([&] {
        if (!ProcessoFilho::tornaOutroUsuario())
            return QByteArray("o sistema não trocou de usuário");
        DialogosRoteiro roteiro;
        const int fim = ExecutaPrograma(aplicacao());
        return (QStringList{QString::number(fim)} + roteiro.textos()).join(QLatin1Char('\n')).toUtf8();
    });
    ::chmod(caminho.constData(), 0700);
    EXPECT_EQ(QString::fromUtf8(relato), QStringLiteral("0\n") + esperado) << "what it ended with, then the boxes";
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
    const QByteArray relato = ProcessoFilho::relato([&] {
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
        const bool impresso = Visualizacao::imprime(documento, impressora);
        return (QStringList{impresso ? QStringLiteral("impresso") : QStringLiteral("falhou")} + roteiro.textos())
            .join(QLatin1Char('\n'))
            .toUtf8();
    });
    le.join();
    ::close(espera);
    EXPECT_EQ(QString::fromUtf8(relato), QStringLiteral("falhou\n") + esperado) << "nothing: killed by the signal";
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
