#pragma once

#include "backup/TBackupFile.h"

#include <QString>

#include <functional>
#include <optional>

// The logic of the backup and restore dialogs, without widgets: the forms hold one
// object each, give it their progress display, and close when Executa() returns or
// when fechar is set by an error.

// Free bytes of the drive holding a folder; nothing when the drive reports no figure.
using EspacoLivreFn = std::function<std::optional<qint64>(const QString &pasta)>;
std::optional<qint64> EspacoLivreDisco(const QString &pasta);

// The archive title that marks a backup of this program.
inline const QString TituloCopia = QStringLiteral("Orvi2003");

// The folders of the data folder that one run fills and empties again: the backup's
// table files on their way into the archive, and the files a restore extracts.
inline const QString PastaTabelasCopia = QStringLiteral("Copia");
inline const QString PastaTrabalhoRestauracao = QStringLiteral("Work");

// What a backup or a restore of a run that did not end (killed, power cut) left in the
// data folder: the table files of those two folders, then the folders once empty.
// Anything else in them stays.
void RemoveSobrasCopia(const QString &pastaDados);

class CopiaSegurancaBase {
public:
    CopiaSegurancaBase(const CopiaSegurancaBase &) = delete;
    CopiaSegurancaBase &operator=(const CopiaSegurancaBase &) = delete;

    QString ArquivoCopia;
    EspacoLivreFn espacoLivre = EspacoLivreDisco;
    // Set by the form: the progress bar, and showing the progress widgets at once.
    std::function<void(int)> mostraProgresso;
    std::function<void()> mostraAndamento;
    // An error asked the form to close.
    bool fechar = false;

protected:
    CopiaSegurancaBase() = default;
    ~CopiaSegurancaBase() = default;
    // `textoErro` gives the message for an error the component reports.
    void ligaEventos(TBackupFile &componente, std::function<QString(qint32 codigo)> textoErro);
    bool pedeVolume(quint16 volume);
    QString pastaArquivo() const;
    void progresso(int percentual);
    void andamento();
    virtual bool confereVolumeNovo() { return true; }
};

// TfmBackup00.
class GravacaoCopia : public CopiaSegurancaBase {
public:
    GravacaoCopia();

    TBackupFile bkBackup;

    bool EspacoLivreBackup();
    // Writes the three declaration tables into ArquivoCopia; true after the success message.
    bool GravaCopia();
    // The start button: file choice, free space, copy.
    void Executa();
    // The cancel button: true when the form is to close.
    bool Cancela();

private:
    bool confereVolumeNovo() override;
    bool esperaEspaco();
    // A folder on a fixed disk offers no next medium: the archive goes into it whole,
    // in one file, or the user is told at once how much room it needs.
    bool cabeNaPasta(const QStringList &mascaras);
    QString textoFalha(qint32 codigo) const;
};

// TfmRestore00.
class RestauracaoCopia : public CopiaSegurancaBase {
public:
    RestauracaoCopia();

    TBackupFile bkRestore;
    // A restore replaced the tables; the main window updates its commands.
    bool Restaurada = false;

    // The most that the three tables of a declaration may take unpacked: far above a
    // declaration of a million links, far below a full disk.
    static constexpr qint64 LimiteDeclaracao = 512LL * 1024 * 1024;

    bool ConfereTituloCopia(const QString &Titulo);
    // Restores through the work folder "Work" of the data folder; true after the success message.
    bool RestauraCopia();
    // The start button: file choice, checks, restore.
    void Executa();
    bool Cancela();

    // Deletes the files of the folder whose names match the mask (no subfolders).
    static void ApagaArquivosPasta(const QString &PastaArquivos, const QString &Mascara);
};
