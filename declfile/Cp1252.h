#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page of declaration files, converted at the file boundary
// (Qt has no converter for it). Bytes 0x80-0x9F hold the typographic characters of
// the code page; the five bytes it leaves undefined read back as the same code points.
namespace Cp1252 {

// The byte of one character; false when the code page has none for it.
bool byteDe(char32_t caractere, char &byte);
// Every character as one byte; false, leaving `bytes` partial, at the first
// character the code page cannot hold.
bool codifica(const QString &texto, QByteArray &bytes);
QString decodifica(const QByteArray &bytes);

} // namespace Cp1252
