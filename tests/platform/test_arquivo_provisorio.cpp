// A file that takes its name only once complete: its mode, symbolic links, failures
// with their reason, and what a killed writer left.
#include "platform/ArquivoProvisorio.h"
#include "platform/FalhaGravacao.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/FalhasSistema.h"
#include "tests/support/ModoTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using ArquivosTeste::grava;
using ArquivosTeste::le;

QStringList entradas(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool escreve(const QString &destino, const QByteArray &conteudo)
{
    ArquivoProvisorio arquivo(destino);
    return arquivo.abre() && arquivo.write(conteudo) == conteudo.size() && arquivo.conclui();
}

} // namespace

TEST(ArquivoProvisorio, TomaONomeSoQuandoCompleto)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("Orvi2003"));
    grava(destino, "antigo");
    {
        ArquivoProvisorio arquivo(destino);
        ASSERT_TRUE(arquivo.abre());
        ASSERT_EQ(arquivo.write("novo conteúdo"), qint64(qstrlen("novo conteúdo")));
        // Readable by its own name once written out, hidden beside the old file, which
        // stays as it was.
        ASSERT_TRUE(arquivo.descarrega());
        const QString provisorio = arquivo.caminhoProvisorio();
        EXPECT_TRUE(QFileInfo(provisorio).fileName().startsWith(QLatin1String(".Orvi2003.")));
        EXPECT_EQ(QFileInfo(provisorio).absolutePath(), QFileInfo(destino).absolutePath());
        EXPECT_EQ(le(provisorio), QByteArray("novo conteúdo"));
        EXPECT_EQ(le(destino), QByteArray("antigo"));
        // A part written again in place, as a seal is.
        ASSERT_TRUE(arquivo.seek(0));
        ASSERT_EQ(arquivo.write("N"), 1);
        ASSERT_TRUE(arquivo.conclui());
    }
    EXPECT_EQ(le(destino), QByteArray("Novo conteúdo"));
    EXPECT_EQ(entradas(dir.path()), QStringList{QStringLiteral("Orvi2003")});

    // Dropped unfinished: nothing takes the name, nothing stays.
    const QString outro = dir.filePath(QStringLiteral("outro.pdf"));
    {
        ArquivoProvisorio arquivo(outro);
        ASSERT_TRUE(arquivo.abre());
        arquivo.write("pela metade");
    }
    EXPECT_EQ(entradas(dir.path()), QStringList{QStringLiteral("Orvi2003")});
}

// The mode of a new file comes from the system (the umask), never from changing the
// umask; a replaced file keeps its own; a private one is the owner's only.
TEST(ArquivoProvisorio, ModoDoSistemaOuDoArquivoSubstituido)
{
    QTemporaryDir dir;
    const struct {
        mode_t umask;
        unsigned esperado;
    } casos[] = {{022, 0644}, {027, 0640}, {077, 0600}};
    for (const auto &c : casos) {
        const UmaskTeste umask(c.umask);
        const QString novo = dir.filePath(QStringLiteral("novo%1").arg(c.umask));
        ASSERT_TRUE(escreve(novo, "x"));
        EXPECT_EQ(ModoArquivo(novo), c.esperado) << std::oct << c.umask;
        EXPECT_EQ(unsigned(::umask(c.umask)), unsigned(c.umask)) << "the umask is left as it was";
    }
    const UmaskTeste umask(022);
    const QString antigo = dir.filePath(QStringLiteral("antigo"));
    grava(antigo, "a");
    ASSERT_TRUE(QFile::setPermissions(antigo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(escreve(antigo, "b"));
    EXPECT_EQ(ModoArquivo(antigo), 0640u);

    const QString privado = dir.filePath(QStringLiteral("privado"));
    ArquivoProvisorio arquivo(privado, ArquivoProvisorio::Modo::Privado);
    ASSERT_TRUE(arquivo.abre());
    EXPECT_EQ(ModoArquivo(arquivo.caminhoProvisorio()), 0600u);
    ASSERT_TRUE(arquivo.conclui());
    EXPECT_EQ(ModoArquivo(privado), 0600u);
}

// A symbolic link names the file where it points: the link stays, its target takes the
// content, also through a chain of links and when the target does not exist yet.
TEST(ArquivoProvisorio, SegueLigacoesSimbolicas)
{
    QTemporaryDir dir;
    const QDir pasta(dir.path());
    ASSERT_TRUE(pasta.mkdir(QStringLiteral("alvos")));
    const QString alvo = dir.filePath(QStringLiteral("alvos/relatorio.pdf"));
    grava(alvo, "velho");
    ASSERT_TRUE(QFile::link(QStringLiteral("alvos/relatorio.pdf"), dir.filePath(QStringLiteral("meio.pdf"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("meio.pdf")), dir.filePath(QStringLiteral("atalho.pdf"))));
    ASSERT_TRUE(escreve(dir.filePath(QStringLiteral("atalho.pdf")), "novo"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("atalho.pdf"))).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("meio.pdf"))).isSymLink());
    EXPECT_EQ(le(alvo), QByteArray("novo"));

    ASSERT_TRUE(QFile::link(QStringLiteral("alvos/ainda-nao.pdf"), dir.filePath(QStringLiteral("pendente.pdf"))));
    ASSERT_TRUE(escreve(dir.filePath(QStringLiteral("pendente.pdf")), "criado"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("pendente.pdf"))).isSymLink());
    EXPECT_EQ(le(dir.filePath(QStringLiteral("alvos/ainda-nao.pdf"))), QByteArray("criado"));
    EXPECT_EQ(entradas(dir.filePath(QStringLiteral("alvos"))),
              (QStringList{QStringLiteral("ainda-nao.pdf"), QStringLiteral("relatorio.pdf")}));
}

// A failure keeps the system's reason, told in the user's words, and leaves neither a
// partial file nor a changed one.
TEST(ArquivoProvisorio, FalhaGuardaAMotivoENaoDeixaArquivo)
{
    {
        ArquivoProvisorio cheio(QStringLiteral("/dev/full"));
        ASSERT_TRUE(cheio.abre()) << "a device is written in place";
        EXPECT_EQ(cheio.write(QByteArray(100000, 'x')), -1);
        EXPECT_FALSE(cheio.conclui());
        EXPECT_EQ(cheio.erroSistema(), ENOSPC);
        EXPECT_EQ(cheio.causa(), QStringLiteral("não há espaço livre no disco da pasta /dev"));
    }

    QTemporaryDir dir;
    ArquivoProvisorio semPasta(dir.filePath(QStringLiteral("nao/existe.pdf")));
    EXPECT_FALSE(semPasta.abre());
    EXPECT_EQ(semPasta.erroSistema(), ENOENT);
    EXPECT_EQ(semPasta.causa(), QStringLiteral("a pasta %1 não existe").arg(dir.filePath(QStringLiteral("nao"))));

    // A write that the system refuses halfway through, once the buffer goes out.
    const QString destino = dir.filePath(QStringLiteral("relatorio.pdf"));
    grava(destino, "inteiro");
    {
        const LimiteArquivoTeste limite(4096);
        ArquivoProvisorio arquivo(destino);
        ASSERT_TRUE(arquivo.abre());
        arquivo.write(QByteArray(10000, 'x'));
        EXPECT_FALSE(arquivo.conclui());
        EXPECT_EQ(arquivo.erroSistema(), EFBIG);
        EXPECT_FALSE(arquivo.causa().isEmpty());
    }
    EXPECT_EQ(le(destino), QByteArray("inteiro"));
    EXPECT_EQ(entradas(dir.path()), QStringList{QStringLiteral("relatorio.pdf")});
}

// Each step of a file's life failing in turn: the writes (the last of them when the file
// is concluded), the sync, the close, the rename and the folder's sync. The failure is
// told with the system's reason; until the rename the earlier file stays as it was, and
// no partial file is left. A write interrupted once goes on where it was.
TEST(ArquivoProvisorio, FalhaEmCadaPassoDizPorQue)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("relatorio.pdf"));
    const QByteArray parte(50000, 'n');
    const auto escreveEmPartes = [&](ArquivoProvisorio &arquivo) {
        if (!arquivo.abre())
            return false;
        for (int i = 0; i < 3; ++i)
            if (arquivo.write(parte) != parte.size())
                return false;
        return arquivo.conclui();
    };
    QList<FalhasSistema::Passo> passos;
    {
        const FalhasSistema::Falha contagem(dir.path());
        ArquivoProvisorio arquivo(destino);
        ASSERT_TRUE(escreveEmPartes(arquivo));
        passos = contagem.passos();
    }
    using FalhasSistema::quantos;
    ASSERT_EQ(quantos(passos, FalhasSistema::Chamada::Escrita), 3) << "buffered: the last part goes when concluded";
    ASSERT_EQ(quantos(passos, FalhasSistema::Chamada::Renomeacao), 1);
    ASSERT_EQ(quantos(passos, FalhasSistema::Chamada::Sincronizacao), 2) << "the file, then its folder";
    const qsizetype nomeado = FalhasSistema::primeiro(passos, FalhasSistema::Chamada::Renomeacao);

    for (qsizetype i = 0; i < passos.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(FalhasSistema::nome(passos[i].chamada)).arg(i).toStdString());
        grava(destino, "antigo");
        ArquivoProvisorio arquivo(destino);
        bool concluido;
        {
            const FalhasSistema::Falha falha(dir.path(), i, EIO);
            concluido = escreveEmPartes(arquivo);
        }
        // Closing the folder after its sync, and letting go of the file once it has its
        // name, lose nothing.
        if (i > FalhasSistema::ultimo(passos, FalhasSistema::Chamada::Sincronizacao)) {
            EXPECT_TRUE(concluido);
            EXPECT_EQ(le(destino), parte + parte + parte);
            continue;
        }
        EXPECT_FALSE(concluido);
        EXPECT_EQ(arquivo.erroSistema(), EIO);
        EXPECT_EQ(arquivo.causa(), QStringLiteral("erro de leitura ou gravação no disco da pasta %1").arg(dir.path()));
        EXPECT_EQ(arquivo.nomeado(), i > nomeado);
        // Dropped, as its owner does after a failure.
        arquivo.close();
        EXPECT_EQ(le(destino), i > nomeado ? parte + parte + parte : QByteArray("antigo"));
        EXPECT_EQ(entradas(dir.path()), QStringList{QStringLiteral("relatorio.pdf")});
    }

    for (qsizetype i = 0; i < passos.size(); ++i) {
        if (passos[i].chamada != FalhasSistema::Chamada::Escrita)
            continue;
        SCOPED_TRACE(QStringLiteral("write %1 interrupted").arg(i).toStdString());
        ArquivoProvisorio arquivo(destino);
        const FalhasSistema::Falha interrupcao(dir.path(), i, EINTR);
        EXPECT_TRUE(escreveEmPartes(arquivo));
        EXPECT_TRUE(interrupcao.aconteceu());
        EXPECT_EQ(le(destino), parte + parte + parte);
    }
}

// A named pipe is written in place; one that nobody reads is refused at once, with its
// reason, instead of holding the program.
TEST(ArquivoProvisorio, CanalSemLeitorRecusadoSemEsperar)
{
    QTemporaryDir dir;
    const QString canal = dir.filePath(QStringLiteral("canal"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(canal).constData(), 0600), 0);
    {
        ArquivoProvisorio semLeitor(canal);
        EXPECT_FALSE(semLeitor.abre());
        EXPECT_EQ(semLeitor.erroSistema(), ENXIO);
        EXPECT_EQ(semLeitor.causa(), QStringLiteral("nenhum programa ou dispositivo está lendo esse destino"));
    }
    const int leitor = ::open(QFile::encodeName(canal).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(leitor, 0);
    {
        ArquivoProvisorio arquivo(canal);
        ASSERT_TRUE(arquivo.abre());
        ASSERT_EQ(arquivo.write("pelo canal"), 10);
        EXPECT_TRUE(arquivo.conclui());
    }
    char lido[32] = {};
    EXPECT_EQ(::read(leitor, lido, sizeof lido), 10);
    EXPECT_EQ(QByteArray(lido), QByteArray("pelo canal"));
    ::close(leitor);
    EXPECT_EQ(entradas(dir.path()), QStringList{QStringLiteral("canal")});
}

// What a writer killed halfway left beside a file goes: only files of the provisional
// name's exact shape, its mark and case included. The user's own hidden files of like
// names stay, and so does the file of a writer still at work.
TEST(ArquivoProvisorio, SobrasDeUmaGravacaoMortaSaem)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("Orvi2003"));
    const QStringList doUsuario{QStringLiteral(".Orvi2003.backup"),        QStringLiteral(".Orvi2003.k3J9aQ"),
                                QStringLiteral(".ORVI2003.brivon-abc123"), QStringLiteral(".Orvi2003.BRIVON-abc123"),
                                QStringLiteral(".Orvi2003.brivon-abc12"),  QStringLiteral(".Orvi2003.brivon-abc1234"),
                                QStringLiteral(".Outro.brivon-abc123"),    QStringLiteral("Orvi2003"),
                                QStringLiteral("Orvi2003.brivon-abc123")};
    for (const QString &nome : doUsuario + QStringList{QStringLiteral(".Orvi2003.brivon-k3J9aQ")})
        grava(dir.filePath(nome), "x");
    // A link of the shape stays a link, whatever it points to.
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("Orvi2003")), dir.filePath(QStringLiteral(".Orvi2003.brivon-ligado"))));
    ArquivoProvisorio emCurso(destino);
    ASSERT_TRUE(emCurso.abre());
    ASSERT_EQ(emCurso.write("em curso"), 8);

    ArquivoProvisorio::removeSobras(destino);
    QStringList esperadas = doUsuario
                            + QStringList{QStringLiteral(".Orvi2003.brivon-ligado"),
                                          QFileInfo(emCurso.caminhoProvisorio()).fileName()};
    esperadas.sort();
    EXPECT_EQ(entradas(dir.path()), esperadas);
    EXPECT_TRUE(emCurso.conclui());
    EXPECT_EQ(le(destino), QByteArray("em curso"));
}

// Two writers of one name at once, as two copies of the program writing into one folder:
// the later one's tidy-up leaves the earlier one's file alone, and each succeeds; the
// last to conclude gives the content.
TEST(ArquivoProvisorio, DoisGravadoresDoMesmoNome)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("copia.bkp"));
    ArquivoProvisorio primeiro(destino);
    ASSERT_TRUE(primeiro.abre());
    ASSERT_EQ(primeiro.write("primeiro"), 8);
    ASSERT_TRUE(primeiro.descarrega());

    ArquivoProvisorio::removeSobras(destino);
    ArquivoProvisorio segundo(destino);
    ASSERT_TRUE(segundo.abre());
    ASSERT_EQ(segundo.write("segundo"), 7);

    EXPECT_TRUE(primeiro.conclui()) << primeiro.causa().toStdString();
    EXPECT_EQ(le(destino), QByteArray("primeiro"));
    EXPECT_TRUE(segundo.conclui()) << segundo.causa().toStdString();
    EXPECT_EQ(le(destino), QByteArray("segundo"));
    EXPECT_EQ(entradas(dir.path()), QStringList{QStringLiteral("copia.bkp")});
}

// A provisional file that someone else removed before it took its name is told as such,
// not as a missing folder; the earlier file stays.
TEST(ArquivoProvisorio, ProvisorioApagadoPorOutroEDito)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("relatorio.pdf"));
    grava(destino, "antigo");
    ArquivoProvisorio arquivo(destino);
    ASSERT_TRUE(arquivo.abre());
    arquivo.write("novo");
    const QString provisorio = arquivo.caminhoProvisorio();
    ASSERT_TRUE(QFile::remove(provisorio));
    EXPECT_FALSE(arquivo.conclui());
    EXPECT_FALSE(arquivo.nomeado());
    EXPECT_EQ(arquivo.causa(), QStringLiteral("o arquivo provisório %1 foi apagado da pasta %2 antes de ser concluído")
                                   .arg(QFileInfo(provisorio).fileName(), dir.path()));
    EXPECT_EQ(le(destino), QByteArray("antigo"));
}

TEST(FalhaGravacao, CausaNasPalavrasDoUsuario)
{
    const struct {
        int erro;
        const char *esperado;
    } casos[] = {
        {0, ""},
        {ENOSPC, "não há espaço livre no disco da pasta /dados"},
        {EDQUOT, "não há espaço livre no disco da pasta /dados"},
        {EACCES, "não há permissão para gravar na pasta /dados"},
        {EROFS, "o disco da pasta /dados só permite leitura"},
        {ENOENT, "a pasta /dados não existe"},
        {EIO, "erro de leitura ou gravação no disco da pasta /dados"},
        {EPIPE, "o programa ou dispositivo que lia esse destino deixou de lê-lo"},
        {ESTALE, "a ligação com o disco de rede da pasta /dados foi perdida"},
        {EMLINK, "a pasta /dados tem entradas demais"},
        // An error no file operation meets: its number alone, never the system's English.
        {EPROTO, "erro do sistema número 71"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CausaFalhaGravacao(c.erro, QStringLiteral("/dados")), QString::fromUtf8(c.esperado)) << c.erro;
    EXPECT_EQ(TextoSemEspaco(QStringLiteral("a importação dos estabelecimentos"), QStringLiteral("/dados")),
              QStringLiteral("Não foi possível concluir a importação dos estabelecimentos: não há espaço livre no "
                             "disco da pasta /dados."));
    EXPECT_EQ(TextoSemEspaco({}, {}),
              QStringLiteral("Não foi possível concluir a gravação dos dados: não há espaço livre no disco."));
}
