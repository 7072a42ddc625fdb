#pragma once

#include <QString>
#include <QStringList>

// The declaration tables as the backup archive carries them: each of BD8EMP, BD8VINC
// and BD8RESP as a standalone database file ("bd8emp.db", "bd8vinc.db", "bd8resp.db")
// holding that one table and its index. Works on the connection "Orvi2003".
namespace CopiaTabelas {

// "bd8emp.db" and the others, in the order of the declaration tables.
QStringList nomesArquivos();

// Writes the three table files into `pasta` (replacing files of those names).
// An engine failure propagates.
void exporta(const QString &pasta);

// True when the file is a table file that exporta wrote and that nothing changed since:
// its rows are the program's own, in stored form, and go back as they stand.
bool intacto(const QString &arquivo);

// True when `pasta` holds the three files, each a sound database whose table has
// exactly the columns of its definition; otherwise false, with the reason.
bool confere(const QString &pasta, QString *motivo = nullptr);

// Replaces the rows of the three tables by those of the files in `pasta`, in one
// transaction: on any failure the tables stay as they were and the failure propagates.
// Call only after confere().
void substitui(const QString &pasta);

} // namespace CopiaTabelas
