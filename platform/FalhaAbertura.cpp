/*
 * Finds out why a file cannot be opened by testing the path on the disk, then words it for the
 * user. The folders are checked from the root down, then the file itself, and the first obstacle
 * found is the answer. An empty cause means that these tests found nothing, and the sentence is
 * then given without one.
 */
#include "platform/FalhaAbertura.h"

#include "platform/FalhaGravacao.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

namespace {

// " (o arquivo pertence ao usuário root)" when it is not the user's; a number the
// system has no name for is still another user.
QString deOutroUsuario(const QFileInfo &info, const QString &oQue)
{
    if (info.ownerId() == ::geteuid())
        return {};
    const QString dono = info.owner();
    return dono.isEmpty() ? QStringLiteral(" (%1 pertence a outro usuário, de número %2)").arg(oQue).arg(info.ownerId())
                          : QStringLiteral(" (%1 pertence ao usuário %2)").arg(oQue, dono);
}

} // namespace

QString CausaFalhaAbertura(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // The outermost folder that refuses: every folder inside it refuses too.
    QString pasta;
    // For /home/ana/DADOS/x the folders tested are /home, /home/ana and /home/ana/DADOS.
    for (const QString &parte : info.absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        pasta += QLatin1Char('/') + parte;
        const QFileInfo dela(pasta);
        if (!dela.exists())
            return CausaFalhaGravacao(ENOENT, pasta);
        // On a folder the execute permission is the right to pass through it.
        if (!dela.isExecutable())
            return QStringLiteral("não há permissão para entrar na pasta %1").arg(QDir::toNativeSeparators(pasta))
                   + deOutroUsuario(dela, QStringLiteral("a pasta"));
    }
    // A missing file is a fault only if it cannot be created, which takes write permission on its
    // folder.
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isWritable() ? QString()
                                                           : CausaFalhaGravacao(EACCES, info.absolutePath());
    if (!info.isReadable())
        return QStringLiteral("não há permissão para lê-lo") + deOutroUsuario(info, QStringLiteral("o arquivo"));
    return {};
}

QString TextoFalhaAbertura(const QString &arquivo)
{
    const QString causa = CausaFalhaAbertura(arquivo);
    const QString nome = QDir::toNativeSeparators(arquivo);
    // Both texts go into one arg call, so a "%2" in the file name is not taken for a marker.
    return causa.isEmpty() ? QStringLiteral("Não foi possível abrir o arquivo %1.").arg(nome)
                           : QStringLiteral("Não foi possível abrir o arquivo %1: %2.").arg(nome, causa);
}
