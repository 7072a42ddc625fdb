#pragma once

#include "platform/Dialogos.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The diskette drives A: and B:. Each letter stands for a folder: the environment
// variable BRIVON_DRIVE_A or BRIVON_DRIVE_B (default /media/floppy0 and
// /media/floppy1). A drive exists when its folder exists and is ready when the
// folder can be read and written; its capacity is BRIVON_DRIVE_CAPACITY bytes
// (default 1457664, a 1.44 MB diskette). Names in the root are compared without
// regard to case (and without trailing dots, as the old file system did); entries
// whose names begin with a dot are hidden, "lost+found" is a system entry.

// Entry kinds of a root search, as the old file-search attributes.
namespace Atributo {
enum : int {
    SomenteLeitura = 0x01,
    Oculto = 0x02,
    Sistema = 0x04,
    Volume = 0x08,
    Pasta = 0x10,
    Arquivo = 0x20,
};
}

inline constexpr int CapacidadePadrao = 1457664;

// The folder that stands for the drive letter; empty for a letter that is not A or B.
QString PastaDrive(QChar letra);
// The path of the entry of the folder whose name matches, whatever its case; the
// folder joined with the name when there is none.
QString CaminhoNaPasta(const QString &pasta, const QString &nome);
// The path of the entry of the drive's root whose name matches, whatever its case;
// the folder joined with the name when there is none.
QString CaminhoNoDrive(QChar letra, const QString &nome);

// The file a name typed by the user stands for. A name that begins with a drive letter
// ("A:", "a:\Orvi2003", "B:/dados/x") names that file in the drive's folder, each part
// found whatever its case and the drive's root the highest folder it reaches; any
// other name is the file named as typed.
QString ArquivoDigitado(const QString &nome);

// True when the path lies in the folder of drive A: or B:, whose medium the user
// changes; any other folder is a fixed one.
bool NoDriveRemovivel(const QString &caminho);

// Clears the list, then adds "A" and "B" for the drives that exist, in that order.
void ListaDrivesRemoviveis(QStringList &lista);

bool DiscoPronto(QChar letra);
// The capacity of the medium in the drive (not its free space); -1 when no medium
// can be read, 0 for a character outside A-Z.
int TamanhoDisco(QChar letra);

// "Deseja interromper?" with Yes and No; true for Yes.
bool DesejaInterromperDisquete();
// Waits for a readable medium; false when the user gives up.
bool AguardaDisco(QChar letra);
// Asks for diskette number `volume`; false when the user gives up.
bool PedeDisquete(QChar letra, int volume);

// The file dialog started in the root of the drive, proposing `nome`. When the drive
// has no medium (its folder is absent or cannot be used) the user is told that the
// drive is not ready: Repetir looks again, Cancela opens the dialog in the user's
// documents folder instead. Empty when the user gave up.
QString EscolheArquivoNoDrive(QChar letra, Dialogos::EscolhaArquivo escolha, const QString &nome = {});

// True when the root holds at least one entry of the given kinds.
bool ExisteArquivoDrive(QChar letra, int atributos);
// True when the root holds at least two entries of the given kinds.
bool DiscoComArquivos(QChar letra, int atributos);
// True when the root holds an entry of the given kinds with the given name.
bool ExisteArquivo(QChar letra, int atributos, const QString &nome);
