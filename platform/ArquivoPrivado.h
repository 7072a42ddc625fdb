#pragma once

#include <QFileDevice>
#include <QString>

class QFile;

// What holds the declaration (CPF, PIS/PASEP, birth dates and pay of every employee)
// is the user's alone: the folders the program makes for it 0700, the files 0600,
// whatever the umask. What already exists keeps its mode, unless tightened by fechaAOutros.
namespace ArquivoPrivado {

inline constexpr QFileDevice::Permissions Permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes the folder, and the missing ones above it, when it does not exist; only the
// folder itself is made private. False when it is not a folder afterwards.
bool criaPasta(const QString &pasta);

// Makes an empty private file when none exists (a database then grows in it, and its
// journal takes the same mode). False when it neither exists nor could be made.
bool criaArquivo(const QString &arquivo);

// Opens the file for writing, made private when this creates it.
bool abreGravacao(QFile &arquivo, QIODevice::OpenMode modo);

// Takes every right of group and others from a file or folder that earlier versions
// made readable by them; the owner's rights stay as they are. Silent: a path that is
// missing or not the user's is left alone.
void fechaAOutros(const QString &caminho);

} // namespace ArquivoPrivado
