#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// The companion library that seals a declaration file and validates the protocol
// of its delivery.
//
// FRAMING. A declaration file is made of records of 350 columns, each followed by the
// terminator that the first record carries (CR LF, LF CR, a lone CR, a lone LF or
// nothing), the last one possibly followed by an end-of-file mark (Ctrl-Z) and what
// remains of one record. The last record is the trailer; its columns 319-350 hold the
// seal. A file whose size does not fit that framing has no seal.
//
// SEAL. The seal of a declaration file is computed as follows, so that anyone can check it:
//   1. Read every byte of the file. It must hold at least one whole record.
//   2. Replace the 32 bytes of the seal columns (found by the framing above) by blanks
//      (0x20). Nothing else changes.
//   3. Take the MD5 digest (RFC 1321) of those bytes and write it as 32 hexadecimal
//      digits in upper case (0-9, A-F).
// So a file sealed with blanks gives the same seal before and after the seal is
// written into it. For instance, with GNU tools, for a file framed by CR LF:
//   f=Orvi2003; n=$(stat -c%s $f)
//   { head -c $((n-34)) $f; printf '%32s' ''; tail -c 2 $f; } | md5sum | tr a-f A-F
//
// PROTOCOL. The receiving side writes the protocol file "Orvi2003.pro" into the folder
// of the declaration file (its name is compared without regard to case). It is a text
// of at most 512 bytes made of exactly these five lines, in this order, each ended by
// LF or CR LF (the last one may end the file without it):
//   PROTOCOLO ORVI2003
//   CREA=<the creation code: 1 to 23 characters>
//   DATA=<the reception date: ddmmyyyy, a date of the calendar>
//   HASH=<the reception hash: 1 to 66 characters>
//   SELO=<the seal of the declaration file: 32 characters 0-9 A-F>
// The characters of the creation code and the hash are printable ASCII without blanks
// (33 to 126). The protocol is valid for the declaration file only when its seal equals
// both the seal in the file's trailer and the seal computed for the file; a missing,
// unreadable, oversized or malformed protocol file is invalid.

inline constexpr int TamanhoSelo = 32;
inline constexpr int TamanhoBufferSelo = 34;
inline constexpr int TamanhoBufferCaminho = 250; // what the old callers passed; any length is read
inline constexpr int TamanhoBufferCrea = 24;
inline constexpr int TamanhoBufferData = 9;
inline constexpr int TamanhoBufferHash = 67;
inline constexpr qint64 TamanhoMaximoProtocolo = 512;

// Leaves in `selo` (at least 34 characters) the zero-terminated 32-digit seal of the
// file at `caminho` (zero-terminated, in the file-system encoding). Answers 1 on
// success; 0, with an empty text in `selo`, when the file cannot be read or does not
// fit the framing.
extern "C" int hashFileGenerate(const char *caminho, char *selo);

// Answers 1 when the protocol file beside the declaration file at `caminho` is valid
// for it, leaving in `crea` (24 characters), `data` (9) and `hash` (67) the protocol's
// zero-terminated creation code, date and hash; 0 otherwise, with the three emptied.
extern "C" int protocolValidate(const char *caminho, char *crea, char *data, char *hash);

// Where the seal columns begin in an open declaration file, by its framing; -1 when the
// file does not fit it. Reads only the bytes it needs.
qint64 PosicaoSelo(QIODevice &arquivo);
// The 32 bytes stored in the seal columns of an open declaration file; empty when the
// file does not fit the framing or cannot be read.
QByteArray SeloGravado(QIODevice &arquivo);
