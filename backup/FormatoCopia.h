#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <optional>

// Pieces of the archive format shared by the writer and the reader.
namespace FormatoCopia {

inline const QByteArray AssinaturaEC2("EC2\0", 4);
inline const QByteArray AssinaturaECS("ECS\0", 4);
inline const QByteArray NomeLista("FILE:LIST");
inline const QByteArray ProximoDisco("NEXT:DISK");

// Longest title and stored name a reader accepts: far above any path, far below harm.
inline constexpr qint32 LimiteTexto = 4096;
// Longest identity list read into memory.
inline constexpr qint64 LimiteLista = 16 * 1024 * 1024;

// What ties a volume to its archive. Every volume ends, just before its NEXT:DISK entry
// or the end of the list, with four negative name lengths, which every reader of the
// format skips as no entry: this mark, the volume's number negated, and the archive's
// identity (62 random bits) in two halves with the top bit set.
inline constexpr qint32 MarcaVolume = qint32(0x8A1C0B2D);
inline constexpr qsizetype TamanhoEtiqueta = 16;

struct EtiquetaVolume {
    quint16 volume = 0;
    quint64 copia = 0;
    bool operator==(const EtiquetaVolume &) const = default;
};

inline bool escreveInt32(QIODevice &saida, qint32 valor)
{
    char bytes[4];
    qToLittleEndian(valor, bytes);
    return saida.write(bytes, 4) == 4;
}

inline bool escreveTexto(QIODevice &saida, const QByteArray &texto)
{
    return escreveInt32(saida, qint32(texto.size())) && saida.write(texto) == texto.size();
}

inline bool escreveEtiqueta(QIODevice &saida, const EtiquetaVolume &etiqueta)
{
    constexpr quint32 alto = 0x80000000u;
    return escreveInt32(saida, MarcaVolume) && escreveInt32(saida, -qint32(etiqueta.volume))
           && escreveInt32(saida, qint32(alto | quint32(etiqueta.copia >> 31)))
           && escreveInt32(saida, qint32(alto | quint32(etiqueta.copia & 0x7FFFFFFFu)));
}

// The three values that follow the mark; nothing when they are not a volume's.
inline std::optional<EtiquetaVolume> leEtiqueta(const char *bytes)
{
    const qint32 volume = qFromLittleEndian<qint32>(bytes);
    const qint32 alto = qFromLittleEndian<qint32>(bytes + 4);
    const qint32 baixo = qFromLittleEndian<qint32>(bytes + 8);
    if (volume >= 0 || volume < -0xFFFF || alto >= 0 || baixo >= 0)
        return std::nullopt;
    return EtiquetaVolume{quint16(-volume),
                          quint64(quint32(alto) & 0x7FFFFFFFu) << 31 | quint64(quint32(baixo) & 0x7FFFFFFFu)};
}

} // namespace FormatoCopia
