#pragma once

#include <QByteArray>
#include <QString>

// Whole files as a test reads and writes them.
namespace ArquivosTeste {

// The file's bytes; none when it cannot be read.
QByteArray le(const QString &caminho);
// Writes the file whole, its folder made when missing; a failure fails the test.
void grava(const QString &caminho, const QByteArray &bytes);

} // namespace ArquivosTeste
