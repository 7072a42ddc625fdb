#pragma once

#include <QByteArray>
#include <QString>

// Declaration files as delivered: sealed by the writer, with the protocol file that
// the receiving side writes beside them.
namespace ProtocoloTeste {

inline const QByteArray Crea = "CR2004031512345678901AB"; // 23 characters, the longest
inline const QByteArray Data = "15032004";
inline const QByteArray Hash = QByteArray(66, 'H'); // the longest

// The text of a protocol file holding these fields.
QByteArray texto(const QByteArray &crea, const QByteArray &data, const QByteArray &hash, const QByteArray &selo);
// The seal computed for the file (empty when it has none).
QByteArray selo(const QString &declaracao);
// Writes the computed seal into the seal columns of the file, as the writer does.
void sela(const QString &declaracao);
// Writes a valid "Orvi2003.pro" beside the sealed declaration file; answers its path.
QString grava(const QString &declaracao, const QByteArray &crea = Crea, const QByteArray &data = Data,
              const QByteArray &hash = Hash);

} // namespace ProtocoloTeste
