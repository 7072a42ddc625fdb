#include "platform/FalhaGravacao.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace {

QString daPasta(const QString &pasta)
{
    return pasta.isEmpty() ? QString() : QStringLiteral(" da pasta ") + QDir::toNativeSeparators(pasta);
}

} // namespace

QString CausaFalhaGravacao(int erroSistema, const QString &pasta)
{
    const QString nativa = QDir::toNativeSeparators(pasta);
    switch (erroSistema) {
    case 0: return {};
    case ENOSPC:
    case EDQUOT: return QStringLiteral("não há espaço livre no disco") + daPasta(pasta);
    case EACCES:
    case EPERM: return QStringLiteral("não há permissão para gravar na pasta %1").arg(nativa);
    case EROFS: return QStringLiteral("o disco") + daPasta(pasta) + QStringLiteral(" só permite leitura");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("a pasta %1 não existe").arg(nativa);
    case EISDIR: return QStringLiteral("o nome é o de uma pasta");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco") + daPasta(pasta);
    case EFBIG: return QStringLiteral("o arquivo passou do tamanho que o sistema permite");
    case ENXIO: return QStringLiteral("nenhum programa ou dispositivo está lendo esse destino");
    default: return QStringLiteral("erro do sistema (%1)").arg(QString::fromLocal8Bit(std::strerror(erroSistema)));
    }
}

QString TextoSemEspaco(const QString &operacao, const QString &pasta)
{
    const QString oQue = operacao.isEmpty() ? QStringLiteral("a gravação dos dados") : operacao;
    return QStringLiteral("Não foi possível concluir %1: %2.").arg(oQue, CausaFalhaGravacao(ENOSPC, pasta));
}
