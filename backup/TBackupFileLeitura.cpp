/*
 * Restores the files of a backup archive and reads its title, totals and file list. Restore and
 * GetArchiveInfo both start with the same header, then hand each data part to leParteDados, which
 * decodes it into a file, into memory, or skips it. Input passes through one Leitura, so an
 * archive that continues on another volume only needs a different file opened there. The outcome
 * travels in shared members: m_errorCode holds the failure, m_running keeps the loops going, and
 * m_bytesDone against m_totalBytes bounds what is written. The header must therefore be read
 * before any data part that goes to a file.
 */
#include "backup/TBackupFile.h"

#include "backup/FormatoCopia.h"
#include "backup/LZRW1KH.h"
#include "platform/ArquivoPrivado.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <zlib.h>

using namespace FormatoCopia;

// The volume being read. Every length is held against what is left in it before
// anything is allocated, read or skipped.
class TBackupFile::Leitura {
public:
    // Points either into arquivo, which this object owns, or at the caller's stream, which it does
    // not. Null means there is nothing to read from, and the reading methods must not be called
    // then.
    QIODevice *dispositivo = nullptr;
    std::unique_ptr<QFile> arquivo;
    quint16 volume = 1;

    // A failed open leaves dispositivo null, so a caller may ignore the result and test the
    // pointer instead, as Restore and GetArchiveInfo do.
    bool abre(const QString &caminho)
    {
        arquivo = std::make_unique<QFile>(caminho);
        if (!arquivo->open(QIODevice::ReadOnly)) {
            arquivo.reset();
            dispositivo = nullptr;
            return false;
        }
        dispositivo = arquivo.get();
        return true;
    }
    // Closes only a file opened by abre; a caller's stream is merely let go.
    void fecha()
    {
        arquivo.reset();
        dispositivo = nullptr;
    }
    qint64 resta() const
    {
        // A sequential device has no usable size or position, so the bytes it reports as available
        // take their place.
        return dispositivo->isSequential() ? dispositivo->bytesAvailable() : dispositivo->size() - dispositivo->pos();
    }
    // A short read counts as failure. The sign is tested first, so a negative length taken from
    // the archive does not reach read.
    bool le(char *destino, qint64 n) { return n >= 0 && n <= resta() && dispositivo->read(destino, n) == n; }
    bool leInt32(qint32 &valor)
    {
        char bytes[4];
        if (!le(bytes, 4))
            return false;
        valor = qFromLittleEndian<qint32>(bytes);
        return true;
    }
    // A length of zero succeeds with an empty text; the bounds are tested before resize because
    // the length comes from the archive itself.
    bool leTexto(qint32 tamanho, QByteArray &texto)
    {
        if (tamanho < 0 || tamanho > LimiteTexto || tamanho > resta())
            return false;
        texto.resize(tamanho);
        return le(texto.data(), tamanho);
    }
    bool pula(qint64 n)
    {
        // The bound matters for files, where a seek past the end can succeed and hide a truncated
        // archive until a later read.
        if (n < 0 || n > resta())
            return false;
        if (!dispositivo->isSequential())
            return dispositivo->seek(dispositivo->pos() + n);
        return dispositivo->skip(n) == n;
    }
};

namespace {

// A single path component that can be joined to a folder without climbing out of it. An embedded
// NUL is refused because the system would end the name there.
bool segmentoValido(const QString &segmento)
{
    return !segmento.isEmpty() && segmento != QLatin1String(".") && segmento != QLatin1String("..")
           && !segmento.contains(QChar(u'\0'));
}

// Whether the file holds volume `numero` of the archive: it bears the archive's mark or,
// for an archive without marks, none.
bool daCopia(const QString &volume, quint16 numero, std::optional<quint64> identidade)
{
    const std::optional<EtiquetaVolume> etiqueta = VolumesCopia::etiquetaNoFim(volume);
    return identidade ? etiqueta == EtiquetaVolume{numero, *identidade} : !etiqueta;
}

// The blocks of an "EC2" data part, each a whole zlib stream that inflates to at most
// one block; one inflate stream reset for each block instead of a new one.
class Descompressor {
public:
    // The value 15 selects the zlib format with windows up to 32 KB. m_ok keeps the destructor
    // from ending a stream that was not set up.
    Descompressor() { m_ok = inflateInit2(&m_zs, 15) == Z_OK; }
    ~Descompressor()
    {
        if (m_ok)
            inflateEnd(&m_zs);
    }
    // The inflate state belongs to this one z_stream; a copy would end the same state twice.
    Descompressor(const Descompressor &) = delete;
    Descompressor &operator=(const Descompressor &) = delete;

    // Inflates one block into saida, which must have room for TamanhoBloco bytes, and puts the
    // decoded length in escritos.
    bool inflaBloco(const char *bloco, qint64 tamanho, char *saida, qint64 &escritos)
    {
        if (!m_ok || inflateReset(&m_zs) != Z_OK)
            return false;
        // zlib declares its input pointer without const, but inflate only reads through it.
        m_zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bloco));
        m_zs.avail_in = uInt(tamanho);
        m_zs.next_out = reinterpret_cast<Bytef *>(saida);
        m_zs.avail_out = uInt(TBackupFile::TamanhoBloco);
        const int r = inflate(&m_zs, Z_FINISH);
        // What was written is the capacity less the room still free: with 100 bytes free, escritos
        // is TamanhoBloco - 100.
        escritos = TBackupFile::TamanhoBloco - qint64(m_zs.avail_out);
        // The stream must end within this block and use up all its input. Output larger than one
        // block, a cut stream and trailing bytes all fail here.
        return r == Z_STREAM_END && m_zs.avail_in == 0;
    }

private:
    z_stream m_zs{};
    bool m_ok = false;
};

} // namespace

// Turns a stored name into the path to write, or an empty string when the name is refused, which
// Restore treats as a broken archive. A non-empty pastaAlvo must end in a slash, since names are
// appended directly. With "/x/" as target, "C:\dados\a.db" becomes "/x/dados/a.db" under
// RestoreFullPath and "/x/a.db" otherwise.
QString TBackupFile::alvoRestauracao(const QString &armazenado, const QString &pastaAlvo) const
{
    static const QRegularExpression separadores(QStringLiteral("[\\\\/]"));
    if (pastaAlvo.isEmpty()) {
        // The stored path as it is, only when it is a plain absolute path.
        if (!armazenado.startsWith(QLatin1Char('/')) || armazenado.contains(QLatin1Char('\\')))
            return {};
        const QStringList segmentos = armazenado.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (segmentos.isEmpty())
            return {};
        for (const QString &s : segmentos)
            if (!segmentoValido(s))
                return {};
        // Rebuilding from the segments collapses repeated slashes: "//a///b" gives "/a/b".
        return QLatin1Char('/') + segmentos.join(QLatin1Char('/'));
    }
    if (RestoreFullPath) {
        // The stored folders below the target, without the drive or root they began with.
        QString resto = armazenado;
        static const QRegularExpression unidade(QStringLiteral("^[A-Za-z]:[\\\\/]"));
        resto.remove(unidade);
        const QStringList segmentos = resto.split(separadores, Qt::SkipEmptyParts);
        if (segmentos.isEmpty())
            return {};
        // Only a drive followed by a separator was removed above, so a name such as "C:dados"
        // still has its colon and is refused.
        for (const QString &s : segmentos)
            if (!segmentoValido(s) || s.contains(QLatin1Char(':')))
                return {};
        return pastaAlvo + segmentos.join(QLatin1Char('/'));
    }
    // The last separator of the three kinds wins. With none, corte is -1 and the whole name is
    // kept; a name ending in a separator leaves an empty part, refused below.
    const qsizetype corte = std::max({armazenado.lastIndexOf(QLatin1Char('\\')),
                                      armazenado.lastIndexOf(QLatin1Char('/')),
                                      armazenado.lastIndexOf(QLatin1Char(':'))});
    const QString parte = armazenado.mid(corte + 1);
    if (!segmentoValido(parte))
        return {};
    return pastaAlvo + parte;
}

// Reads one data part, from its signature to its end, leaving the device at the next entry.
// Skipped parts are walked too, because only their inner lengths tell where they end. A false
// result with no error code set means that m_running was cleared.
bool TBackupFile::leParteDados(Leitura &leitura, const Destino &destino, bool restaurando)
{
    char assinatura[4];
    if (!leitura.le(assinatura, 4)) {
        falha(ErroTipoCopia);
        return false;
    }
    // The signature is cut at its first NUL, so a three-letter one matches below only if its
    // fourth byte is NUL.
    const QByteArray tipo(assinatura, qsizetype(strnlen(assinatura, 4)));
    // Decoded bytes go to the file being restored, or to memory within its limit.
    const auto entrega = [&](const char *dados, qint64 n) {
        if (destino.arquivo) {
            // Never more than the header announced: a lying archive must not fill the disk.
            if (m_bytesDone + n > m_totalBytes) {
                falha(ErroTipoCopia);
                return false;
            }
            if (destino.arquivo->write(dados, n) != n) {
                falha(ErroLeituraArquivo);
                return false;
            }
            return true;
        }
        // Tested before appending, so the buffer does not grow past its limit even for a moment.
        if (destino.memoria->size() + n > destino.limiteMemoria) {
            falha(ErroTipoCopia);
            return false;
        }
        destino.memoria->append(dados, n);
        return true;
    };

    if (tipo == AssinaturaEC2.left(3)) {
        QByteArray bloco(TamanhoBloco, Qt::Uninitialized);
        QByteArray saida(TamanhoBloco, Qt::Uninitialized);
        Descompressor descompressor;
        while (m_running) {
            qint32 tamanho;
            if (!leitura.leInt32(tamanho)) {
                falha(ErroTipoCopia);
                return false;
            }
            // A zero length ends the part; it is the only successful way out of this loop.
            if (tamanho == 0)
                return true;
            // The smallest qint32 is refused on its own because its absolute value does not fit
            // the type and std::abs would overflow.
            if (tamanho == std::numeric_limits<qint32>::min() || std::abs(tamanho) > TamanhoBloco) {
                falha(ErroTipoCopia);
                return false;
            }
            const qint64 n = std::abs(tamanho);
            if (!destino.quer()) {
                if (!leitura.pula(n)) {
                    falha(ErroTipoCopia);
                    return false;
                }
            } else {
                if (!leitura.le(bloco.data(), n)) {
                    falha(ErroTipoCopia);
                    return false;
                }
                const char *dados = bloco.constData();
                qint64 escritos = n;
                // The sign tells how the block is stored: 500 means 500 compressed bytes to
                // inflate, -500 means 500 bytes stored as they are.
                if (tamanho > 0) {
                    if (!descompressor.inflaBloco(bloco.constData(), n, saida.data(), escritos)) {
                        falha(ErroCompressao);
                        return false;
                    }
                    dados = saida.constData();
                }
                if (!entrega(dados, escritos))
                    return false;
                processaMensagens();
                if (destino.arquivo) {
                    // Counted after delivery, because entrega adds the block itself to the old
                    // count. With 1000 bytes announced and 900 done, a block of 100 passes and one
                    // of 101 is refused.
                    m_bytesDone += escritos;
                    progresso(m_currentFile);
                }
                continue;
            }
            processaMensagens();
        }
        // Reached only when m_running was cleared between blocks; no error code is set for that
        // here.
        return false;
    }

    if (tipo == AssinaturaECS.left(3)) {
        qint32 lido;
        if (!leitura.leInt32(lido)) {
            falha(ErroTipoCopia);
            return false;
        }
        // Here the part announces its size in advance, unlike EC2 with its closing zero. A count
        // of zero or less means no chunks.
        qint64 restantes = lido;
        QByteArray pedaco(LZRW1KH::TamanhoMaximo, Qt::Uninitialized);
        QByteArray saida(LZRW1KH::TamanhoMaximo + LZRW1KH::Folga, Qt::Uninitialized);
        while (restantes > 0 && m_running) {
            qint32 tamanho;
            // The upper bound protects both the pedaco buffer and the narrowing to quint16 in the
            // call below.
            if (!leitura.leInt32(tamanho) || tamanho < 1 || tamanho > LZRW1KH::TamanhoMaximo) {
                falha(ErroTipoCopia);
                return false;
            }
            qint64 escritos = 0;
            if (!destino.quer()) {
                if (!leitura.pula(tamanho)) {
                    falha(ErroTipoCopia);
                    return false;
                }
            } else {
                if (!leitura.le(pedaco.data(), tamanho)) {
                    falha(ErroTipoCopia);
                    return false;
                }
                const auto decodificados = LZRW1KHDecompress(reinterpret_cast<const quint8 *>(pedaco.constData()),
                                                             reinterpret_cast<quint8 *>(saida.data()),
                                                             quint16(tamanho));
                if (!decodificados) {
                    falha(ErroCompressao);
                    return false;
                }
                escritos = *decodificados;
                if (!entrega(saida.constData(), escritos))
                    return false;
            }
            // The announced size includes the four length bytes of each chunk: 1000 covers two
            // chunks of 496, as 1000 - 500 - 500 is 0.
            restantes -= qint64(tamanho) + 4;
            processaMensagens();
            if (destino.arquivo)
                m_bytesDone += escritos;
            progresso(m_currentFile);
        }
        // True when the count ran out, false when the loop was stopped.
        return m_running;
    }

    falha(restaurando && destino.arquivo ? ErroLeituraArquivo : ErroTipoCopia);
    return false;
}

// Walks the entries in order and writes those that RestoreMode and OnRestoreFile select. It
// returns true only if no error was recorded and m_running still holds at the end; files already
// written stay in place on failure.
bool TBackupFile::Restore(const QString &ArchiveName, const QString &TargetDir)
{
    QString pasta = TargetDir;
    // alvoRestauracao joins by plain concatenation and needs this slash.
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    const bool fluxo = ArchiveName == NomeFluxo;
    m_errorCode = 0;
    m_filesDone = 0;
    m_running = true;

    Leitura leitura;
    if (fluxo) {
        leitura.dispositivo = StreamIn;
    } else {
        if (!QFileInfo(ArchiveName).isFile())
            return false;
        // A failed open is caught below through the null dispositivo.
        leitura.abre(ArchiveName);
    }
    m_busy = true;

    QByteArray titulo;
    qint32 tamanhoTitulo = 0;
    qint32 total = 0;
    qint32 quantidade = 0;
    // The header is title length, title, total bytes and file count, in that order; the first
    // failed read stops the chain.
    if (!leitura.dispositivo || !leitura.leInt32(tamanhoTitulo) || !leitura.leTexto(tamanhoTitulo, titulo)
        || !leitura.leInt32(total) || !leitura.leInt32(quantidade))
        falha(ErroLeituraCopia);
    m_totalBytes = total;
    m_fileCount = quantidade;
    m_bytesDone = 0;

    // This flag, alvo and dataEntrada outlive one turn of the loop because an entry's data may go
    // on in the next volume, which does not repeat the name or date.
    bool restaurando = true;
    bool houveEntrada = false;
    // The mark of the volume in hand, and the archive's identity from the first volume's.
    std::optional<EtiquetaVolume> etiqueta;
    std::optional<quint64> identidade;
    QString alvo;
    qint32 dataEntrada = 0;
    auto poeData = [&](QFile &arquivo) {
        // A date that does not convert leaves the file with the time of its writing.
        const QDateTime data = deDataDos(dataEntrada);
        if (data.isValid())
            arquivo.setFileTime(data, QFileDevice::FileModificationTime);
    };

    while (m_running) {
        qint32 tamanhoNome;
        if (!leitura.leInt32(tamanhoNome)) {
            falha(ErroTipoCopia);
            break;
        }
        // A name length of zero closes the list of entries.
        if (tamanhoNome == 0)
            break;
        // A negative length carries no name. MarcaVolume introduces a volume mark, whose first
        // four bytes were just read as this length; other negative values are passed over.
        if (tamanhoNome < 0) {
            char valores[TamanhoEtiqueta - 4];
            if (tamanhoNome == MarcaVolume
                && (!leitura.le(valores, sizeof valores) || !(etiqueta = leEtiqueta(valores)))) {
                falha(ErroTipoCopia);
                break;
            }
            continue;
        }
        QByteArray nome;
        if (!leitura.leTexto(tamanhoNome, nome)) {
            falha(ErroTipoCopia);
            break;
        }

        if (nome.startsWith(ProximoDisco)) {
            // Only the next volume, and only inside a file's data.
            const QByteArray numero = nome.mid(ProximoDisco.size());
            // Volumes must follow one another: while reading volume 1, "002" is accepted and "003"
            // is refused.
            bool ok = numero.size() == 3
                      && std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!ok || !houveEntrada || fluxo || numero.toInt() != leitura.volume + 1) {
                falha(ErroTipoCopia);
                break;
            }
            const quint16 proximo = quint16(numero.toInt());
            // Only the first volume's own mark gives the identity. Without it identidade stays
            // empty, and daCopia then accepts only volumes that carry no mark.
            if (leitura.volume == 1 && etiqueta && etiqueta->volume == 1)
                identidade = etiqueta->copia;
            // Closed before the user is asked, so that no open file holds the medium about to be
            // changed.
            leitura.fecha();
            QString volume;
            // Asks again while the file is missing or belongs to another archive. If pedeVolume
            // returns false, volume stays empty and the open below fails, unless m_running was
            // cleared first.
            while (volume.isEmpty() && m_running && pedeVolume(proximo)) {
                const QString nomeProximo = VolumesCopia::nome(ArchiveName, proximo);
                if (!QFileInfo(nomeProximo).isFile())
                    continue;
                if (daCopia(nomeProximo, proximo, identidade))
                    volume = nomeProximo;
                else if (OnForeignDisk)
                    OnForeignDisk(*this, proximo, nomeProximo);
                else
                    Dialogos::erro(QStringLiteral("O volume n° %1 pertence a outra cópia de segurança.").arg(proximo));
            }
            if (!m_running)
                break;
            if (!leitura.abre(volume)) {
                falha(ErroLeituraCopia);
                break;
            }
            leitura.volume = proximo;
            // The mark read so far belongs to the volume just left.
            etiqueta.reset();
            QFile arquivo;
            Destino destino;
            // If the entry was being skipped, or is the list, destino stays empty and the
            // continued data is skipped as well.
            if (restaurando && !alvo.isEmpty()) {
                arquivo.setFileName(alvo);
                // Appends, since the start of the file came from the previous volume; truncating
                // would lose it.
                if (!ArquivoPrivado::abreGravacao(arquivo, QIODevice::Append)) {
                    falha(ErroLeituraArquivo);
                    break;
                }
                destino.arquivo = &arquivo;
            }
            // A later volume begins directly with a data part, without header, name or date.
            const bool lido = leParteDados(leitura, destino, restaurando);
            if (destino.arquivo) {
                // Flushed before the date is set, because a later write would change the
                // modification time again.
                arquivo.flush();
                poeData(arquivo);
            }
            if (!lido)
                break;
            continue;
        }

        // From here on a next-disk entry is acceptable, as there is data it can continue.
        houveEntrada = true;
        if (!leitura.leInt32(dataEntrada)) {
            falha(ErroTipoCopia);
            break;
        }
        const bool ehLista = nome == NomeLista;
        const QString armazenado = QFile::decodeName(nome);
        alvo.clear();
        if (!ehLista) {
            alvo = alvoRestauracao(armazenado, pasta);
            // A name that would land outside the target is a hostile archive.
            if (alvo.isEmpty()) {
                falha(ErroTipoCopia);
                break;
            }
        }
        m_currentFile = ehLista ? armazenado : alvo;

        if (ehLista) {
            // The list is not written to disk; its data is read past, including any part on the
            // next volume.
            restaurando = false;
        } else {
            const QFileInfo existente(alvo);
            const bool existe = existente.exists();
            const qint32 dataAlvo = existe ? dataDos(existente.lastModified()) : 0;
            switch (RestoreMode) {
            case TRestoreMode::rmAll: restaurando = true; break;
            case TRestoreMode::rmNoOverwrite: restaurando = !existe; break;
            // The comparison is strict, so a file with the same date as the entry is kept.
            case TRestoreMode::rmNewer: restaurando = !existe || dataAlvo < dataEntrada; break;
            case TRestoreMode::rmExisting: restaurando = existe; break;
            case TRestoreMode::rmExistingNewer: restaurando = existe && dataAlvo < dataEntrada; break;
            }
            // The handler runs after the mode has decided and before any folder is created.
            // m_currentFile is then set again, so that it agrees with alvo.
            if (OnRestoreFile) {
                OnRestoreFile(*this, alvo, dataEntrada, restaurando);
                m_currentFile = alvo;
            }
            if (restaurando) {
                const QString pastaArquivo = QFileInfo(alvo).absolutePath();
                QDir().mkpath(pastaArquivo);
                // Tests the folder itself, which covers both one just made and one already there.
                // Without it the entry is skipped and the restore goes on.
                restaurando = QFileInfo(pastaArquivo).isDir();
            }
        }

        if (restaurando) {
            QFile arquivo(alvo);
            if (!ArquivoPrivado::abreGravacao(arquivo, QIODevice::Truncate)) {
                falha(ErroLeituraArquivo);
                break;
            }
            Destino destino;
            destino.arquivo = &arquivo;
            const bool lido = leParteDados(leitura, destino, true);
            // Counted only here, so a file spread over several volumes counts once.
            ++m_filesDone;
            arquivo.flush();
            poeData(arquivo);
            if (!lido)
                break;
        } else if (!leParteDados(leitura, {}, false)) {
            break;
        }
    }

    leitura.fecha();
    // Settled before the handlers below are called, so nothing they change affects the result.
    const bool resposta = m_errorCode == 0 && m_running;
    m_currentFile.clear();
    if (OnProgress)
        OnProgress(*this, {}, 100, m_running);
    m_busy = false;
    if (m_errorCode != 0)
        Erro(m_errorCode);
    return resposta;
}

// Reads the header and, if FileList is given, the list, provided it is the first entry. An archive
// without a list there is still a success and leaves FileList untouched.
void TBackupFile::GetArchiveInfo(const QString &ArchiveName, QStringList *FileList, QString &Title)
{
    Title.clear();
    m_totalBytes = 0;
    m_fileCount = 0;
    m_filesDone = 0;
    m_errorCode = 0;
    const bool fluxo = ArchiveName == NomeFluxo;
    Leitura leitura;
    if (fluxo) {
        leitura.dispositivo = StreamIn;
    } else {
        if (!QFileInfo::exists(ArchiveName))
            return;
        leitura.abre(ArchiveName);
    }
    if (!leitura.dispositivo) {
        m_errorCode = ErroLeituraCopia;
        Erro(ErroLeituraCopia);
        return;
    }

    // A lambda, so that each early return still reaches the closing and error report below.
    auto le = [&]() -> bool {
        QByteArray titulo;
        qint32 tamanho = 0;
        qint32 total = 0;
        qint32 quantidade = 0;
        if (!leitura.leInt32(tamanho) || !leitura.leTexto(tamanho, titulo) || !leitura.leInt32(total)
            || !leitura.leInt32(quantidade))
            return false;
        Title = QString::fromLatin1(titulo);
        m_totalBytes = total;
        m_fileCount = quantidade;
        qint32 tamanhoNome = 0;
        if (!leitura.leInt32(tamanhoNome))
            return false;
        // A mark or the end of the entries in first place means there is no list to read.
        if (tamanhoNome <= 0 || !FileList)
            return true;
        QByteArray nome;
        qint32 data = 0;
        if (!leitura.leTexto(tamanhoNome, nome))
            return false;
        if (nome != NomeLista)
            return true;
        if (!leitura.leInt32(data))
            return false;
        // leParteDados decodes blocks only while this holds, and no restore has set it here.
        m_running = true;
        QByteArray texto;
        Destino destino;
        destino.memoria = &texto;
        destino.limiteMemoria = LimiteLista;
        if (!leParteDados(leitura, destino, false))
            return false;
        QStringList linhas = QString::fromLocal8Bit(texto).split(QStringLiteral("\r\n"));
        // A closing line break leaves an empty last item: "a\r\nb\r\n" splits into "a", "b" and
        // "". An empty text likewise ends up as an empty list.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        *FileList = linhas;
        return true;
    };
    const bool lido = le();
    leitura.fecha();
    if (!lido) {
        // A block that would not inflate keeps its own code.
        if (m_errorCode != ErroCompressao)
            m_errorCode = ErroTipoCopia;
        Erro(m_errorCode);
    }
}
