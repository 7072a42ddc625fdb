/*
 * Translates a system error number into a Portuguese phrase that fits inside a longer sentence,
 * hence no capital and no final stop. Numbers that mean the same to the user share a phrase, and
 * the folder is worked in where it helps. TextoSemEspaco wraps the disk-full phrase in a whole
 * sentence.
 */
#include "platform/FalhaGravacao.h"

#include <QDir>

#include <cerrno>

namespace {

QString daPasta(const QString &pasta)
{
    // The leading space belongs to the piece, so that with no folder the phrase closes up without
    // a gap.
    return pasta.isEmpty() ? QString() : QStringLiteral(" da pasta ") + QDir::toNativeSeparators(pasta);
}

} // namespace

QString CausaFalhaGravacao(int erroSistema, const QString &pasta)
{
    const QString nativa = QDir::toNativeSeparators(pasta);
    switch (erroSistema) {
    // Zero is no error; the empty text lets a caller tell that there is no cause to show.
    case 0: return {};
    case ENOSPC:
    // An exhausted quota reads as a full disk, since the user can write no more either way.
    case EDQUOT: return QStringLiteral("não há espaço livre no disco") + daPasta(pasta);
    case EACCES:
    // The folder is part of this phrase, as in the ENOENT and EMLINK ones, so these need a pasta
    // that is not empty.
    case EPERM: return QStringLiteral("não há permissão para gravar na pasta %1").arg(nativa);
    case EROFS: return QStringLiteral("o disco") + daPasta(pasta) + QStringLiteral(" só permite leitura");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("a pasta %1 não existe").arg(nativa);
    case EISDIR: return QStringLiteral("o nome é o de uma pasta");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco") + daPasta(pasta);
    case EFBIG: return QStringLiteral("o arquivo passou do tamanho que o sistema permite");
    case ENXIO: return QStringLiteral("nenhum programa ou dispositivo está lendo esse destino");
    case EPIPE: return QStringLiteral("o programa ou dispositivo que lia esse destino deixou de lê-lo");
    case ENAMETOOLONG: return QStringLiteral("o nome do arquivo é longo demais");
    case ELOOP: return QStringLiteral("o caminho tem atalhos (ligações simbólicas) demais ou em círculo");
    case EEXIST: return QStringLiteral("já existe um arquivo com esse nome");
    case ENOTEMPTY: return QStringLiteral("a pasta não está vazia");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("o arquivo está em uso por outro programa");
    // EWOULDBLOCK has the same value on Linux; a label of its own would be a duplicate case and
    // not compile.
    case EAGAIN: return QStringLiteral("o arquivo está temporariamente bloqueado por outro programa");
    case EMFILE:
    case ENFILE: return QStringLiteral("há arquivos abertos demais no sistema");
    case ENOMEM: return QStringLiteral("não há memória suficiente");
    case EMLINK: return QStringLiteral("a pasta %1 tem entradas demais").arg(nativa);
    case EXDEV: return QStringLiteral("o arquivo não pode ser movido para outro disco");
    case ENODEV:
    case ENOMEDIUM: return QStringLiteral("não há disco na unidade") + daPasta(pasta);
    // Network errors can come out of plain file calls when the folder is on a remote mount, so
    // they are told as a lost disk.
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
    case ENETDOWN:
    case ENETUNREACH:
        return QStringLiteral("a ligação com o disco de rede") + daPasta(pasta) + QStringLiteral(" foi perdida");
    case ENOLCK: return QStringLiteral("o disco") + daPasta(pasta) + QStringLiteral(" não permite travar arquivos");
    case EOPNOTSUPP: return QStringLiteral("o disco") + daPasta(pasta) + QStringLiteral(" não permite essa operação");
    // The number does not say whether the name or the operation was refused, so the phrase offers
    // both.
    case EINVAL:
        return QStringLiteral("o disco") + daPasta(pasta) + QStringLiteral(" não aceita esse nome ou essa operação");
    case EBADF: return QStringLiteral("o arquivo não está aberto para gravação");
    case EINTR: return QStringLiteral("a operação foi interrompida");
    // Keeps the number, so an unlisted error can still be looked up: 200 gives "erro do sistema
    // número 200".
    default: return QStringLiteral("erro do sistema número %1").arg(erroSistema);
    }
}

QString TextoSemEspaco(const QString &operacao, const QString &pasta)
{
    // The operation must come with its article, as "a importação", to read well after "concluir".
    const QString oQue = operacao.isEmpty() ? QStringLiteral("a gravação dos dados") : operacao;
    return QStringLiteral("Não foi possível concluir %1: %2.").arg(oQue, CausaFalhaGravacao(ENOSPC, pasta));
}
