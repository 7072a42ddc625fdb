#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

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

} // namespace FormatoCopia
