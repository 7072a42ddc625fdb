#pragma once

#include <QtGlobal>

#include <optional>

// Decoder of the LZRW1-KH chunks that the old "ECS" data parts of a backup
// archive hold. The program never writes this form; it only reads it back.
namespace LZRW1KH {

// A chunk holds at most this many bytes and decodes to at most as many.
inline constexpr int TamanhoMaximo = 32768;
// Room the caller leaves after the output buffer.
inline constexpr int Folga = 15;

} // namespace LZRW1KH

// Decodes one chunk of `SourceLen` bytes into `Dest` (a buffer of at least
// LZRW1KH::TamanhoMaximo bytes) and answers the number of bytes written. A damaged
// chunk (empty, an item cut short, a copy from before the output's start, output
// beyond the buffer) answers nothing; no byte outside the two buffers is touched.
std::optional<quint16> LZRW1KHDecompress(const quint8 *Source, quint8 *Dest, quint16 SourceLen);
