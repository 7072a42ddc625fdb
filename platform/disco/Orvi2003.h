#pragma once

// The companion library that seals a declaration file.
//
// The seal of a declaration file is computed as follows, so that anyone can check it:
//   1. Read every byte of the file. It must hold at least one record (352 bytes).
//   2. Replace the 32 bytes that begin 34 bytes before the end of the file (the
//      seal columns 319-350 of the trailer; the last two bytes are its CR LF) by
//      blanks (0x20). Nothing else changes.
//   3. Take the MD5 digest (RFC 1321) of those bytes and write it as 32 hexadecimal
//      digits in upper case (0-9, A-F).
// So a file sealed with blanks gives the same seal before and after the seal is
// written into it. For instance, with GNU tools:
//   f=Orvi2003; n=$(stat -c%s $f)
//   { head -c $((n-34)) $f; printf '%32s' ''; tail -c 2 $f; } | md5sum | tr a-f A-F

inline constexpr int TamanhoSelo = 32;
inline constexpr int TamanhoBufferSelo = 34;

// Leaves in `selo` (at least 34 characters) the zero-terminated 32-digit seal of the
// file at `caminho` (zero-terminated, in the file-system encoding). Answers 1 on
// success; 0, with an empty text in `selo`, when the file cannot be read or is
// shorter than one record.
extern "C" int hashFileGenerate(const char *caminho, char *selo);
