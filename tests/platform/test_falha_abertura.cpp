// Why a file did not open, read from the disk as the user who met it: as root the
// reading runs in a child of another user, among files of root's and of a user the
// system has no name for; otherwise the user's own files without rights play the part.
#include "platform/FalhaAbertura.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/ProcessoFilho.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(FalhaAbertura, CausaLidaNoDisco)
{
    const bool raiz = ::geteuid() == 0;
    const uid_t usuario = raiz ? ProcessoFilho::OutroUsuario : ::geteuid();
    QTemporaryDir dir;
    const QDir base(dir.path());
    const auto poe = [&](const QString &nome, uid_t dono, mode_t modo) {
        const QByteArray caminho = QFile::encodeName(base.filePath(nome));
        ASSERT_EQ(::chown(caminho.constData(), dono, dono), 0) << nome.toStdString();
        ASSERT_EQ(::chmod(caminho.constData(), modo), 0) << nome.toStdString();
    };
    poe(QStringLiteral("."), usuario, 0755);
    for (const char *nome : {"meu.db", "sem-direitos.db", "alheio.db", "sem-nome.db"})
        ArquivosTeste::grava(base.filePath(QLatin1String(nome)), "x");
    for (const char *nome : {"fechada", "so-leitura"})
        ASSERT_TRUE(base.mkdir(QLatin1String(nome)));
    ArquivosTeste::grava(base.filePath(QStringLiteral("fechada/x.db")), "x");
    poe(QStringLiteral("meu.db"), usuario, 0600);
    poe(QStringLiteral("sem-direitos.db"), usuario, 0000);
    // Without root, the user's own folders refuse as another user's would.
    poe(QStringLiteral("fechada"), raiz ? 0 : usuario, raiz ? 0700 : 0000);
    poe(QStringLiteral("so-leitura"), raiz ? 0 : usuario, 0555);
    if (raiz) {
        poe(QStringLiteral("alheio.db"), 0, 0600);
        poe(QStringLiteral("sem-nome.db"), 54321, 0600);
    }

    // name -> cause; "%1" is the base folder
    struct Caso {
        const char *nome;
        const char *causa;
    };
    QList<Caso> casos{
        {"meu.db", ""},
        {"novo.db", ""},
        {"sem-direitos.db", "não há permissão para lê-lo"},
        {"fechada/x.db", raiz ? "não há permissão para entrar na pasta %1/fechada (a pasta pertence ao usuário root)"
                              : "não há permissão para entrar na pasta %1/fechada"},
        {"so-leitura/novo.db", "não há permissão para gravar na pasta %1/so-leitura"},
        {"falta/x.db", "a pasta %1/falta não existe"},
    };
    if (raiz)
        casos += {{"alheio.db", "não há permissão para lê-lo (o arquivo pertence ao usuário root)"},
                  {"sem-nome.db", "não há permissão para lê-lo (o arquivo pertence a outro usuário, de número 54321)"}};
    QStringList esperadas;
    for (const Caso &c : casos)
        esperadas << QString::fromUtf8(c.causa).replace(QStringLiteral("%1"), dir.path());

    const QByteArray relato = ProcessoFilho::relato([&] {
        if (!ProcessoFilho::tornaOutroUsuario())
            return QByteArray("o sistema não trocou de usuário");
        QStringList causas;
        for (const Caso &c : casos)
            causas << CausaFalhaAbertura(base.filePath(QLatin1String(c.nome)));
        return causas.join(QLatin1Char('\n')).toUtf8();
    });
    EXPECT_EQ(QString::fromUtf8(relato).split(QLatin1Char('\n')), esperadas);

    // Without a cause found, the sentence still names the file.
    EXPECT_EQ(TextoFalhaAbertura(base.filePath(QStringLiteral("meu.db"))),
              QStringLiteral("Não foi possível abrir o arquivo %1/meu.db.").arg(dir.path()));
    if (!raiz)
        poe(QStringLiteral("fechada"), usuario, 0700);
}

} // namespace
