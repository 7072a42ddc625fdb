#pragma once

#include "backup/VolumesCopia.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;
class QIODevice;

enum class TBackupMode { bmAll, bmIncremental };
enum class TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
using TPercentage = quint8;

// Packs a list of files into one archive of the program's own format and unpacks it:
// each file in independent zlib blocks of at most 16384 bytes, the archive spread over
// volumes when `MaxSize` is given, the file dates kept. Everything runs on the caller's
// thread; window messages are processed after every block, so a handler may call Stop().
//
// Names are stored lower-cased, as the format has them (8-bit, as QFile encodes them);
// reading takes either case. Each volume is written under a provisional name beside it
// and takes its name only once every byte of it is on the disk (GravacaoVolumes), so a
// failed or cancelled backup leaves an earlier archive of the same name as it was; each
// goes in place as it fills, since a medium leaves the drive for the next. Every volume
// ends with a mark of its archive that older readers skip; a restore takes no volume of
// another archive, and asks for the right one instead.
// The archive and the files restored from it hold the declaration: they are created
// readable by the user only.
// Files here carry no archive attribute: every file counts as changed, and clearing the
// flag has nothing to clear.
class TBackupFile {
public:
    // Error codes reported through Erro().
    enum Codigo : qint32 {
        ErroLeituraArquivo = 1,
        ErroLeituraCopia = 3,
        ErroGravacaoCopia = 4,
        ErroTipoCopia = 5,
        ErroCompressao = 6,
        ErroListaIdentidades = 7,
    };
    static constexpr int TamanhoBloco = 16384;
    static inline const QString NomeFluxo = QStringLiteral(":STREAM");

    using TProgressEvent =
        std::function<void(TBackupFile &Sender, const QString &Filename, TPercentage Percent, bool &Continue)>;
    using TNeedDiskEvent = std::function<void(TBackupFile &Sender, quint16 DiskID, bool &Continue)>;
    using TRestoreFileEvent = std::function<void(TBackupFile &Sender, QString &Filename, qint32 FA, bool &DoRestore)>;
    using TBackupErrorEvent = std::function<void(TBackupFile &Sender, qint32 Error, const QString &ErrString)>;
    // A restore found, where volume `DiskID` should be, a volume of another archive.
    using TForeignDiskEvent = std::function<void(TBackupFile &Sender, quint16 DiskID, const QString &Filename)>;

    TBackupFile() = default;
    TBackupFile(const TBackupFile &) = delete;
    TBackupFile &operator=(const TBackupFile &) = delete;

    // Properties.
    QString Version() const { return QStringLiteral("3.00"); }
    void setVersion(const QString &) { }
    QString BackupTitle;
    TBackupMode BackupMode() const { return m_backupMode; }
    void setBackupMode(TBackupMode modo);
    TCompressionLevel CompressionLevel = TCompressionLevel::clFastest;
    TRestoreMode RestoreMode = TRestoreMode::rmAll;
    qint32 MaxSize = 0;
    bool SetArchiveFlag = false;
    bool RestoreFullPath = false;
    bool SaveFileID = false;

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TBackupErrorEvent OnError;
    // Without a handler the standard error dialog tells; either way the volume is asked for again.
    TForeignDiskEvent OnForeignDisk;

    // The archive when the name is ":STREAM"; the caller owns, opens and positions them.
    QIODevice *StreamIn = nullptr;
    QIODevice *StreamOut = nullptr;

    // Each line of `FileList` is a path ending in a file mask ("/dados/bd8emp.*"); a
    // trailing " /s" also searches the subfolders whose names match the mask.
    bool Backup(const QStringList &FileList, const QString &ArchiveName);
    bool Restore(const QString &ArchiveName, const QString &TargetDir);
    void GetArchiveInfo(const QString &ArchiveName, QStringList *FileList, QString &Title);

    // The bytes that a backup of `FileList` with these settings takes in one volume,
    // compressed and counted without being written; and a bound of it from the files'
    // sizes alone, which costs nothing.
    qint64 TamanhoCopia(const QStringList &FileList) const;
    qint64 TamanhoMaximoCopia(const QStringList &FileList) const;

    bool GetBusy() const { return m_busy; }
    void Stop() { m_running = false; }
    void Erro(qint32 Code);
    static QString textoErro(qint32 codigo);

    // Run state.
    qint32 ErrorCode() const { return m_errorCode; }
    const QString &CurrentFile() const { return m_currentFile; }
    qint64 TotalBytes() const { return m_totalBytes; }
    qint32 FileCount() const { return m_fileCount; }
    qint32 FilesDone() const { return m_filesDone; }
    qint64 BytesDone() const { return m_bytesDone; }
    // How the last backup left the archive's disk: why a volume failed, whether the
    // earlier archive was already replaced, what the tidying could not remove.
    const RelatoVolumes &RelatoGravacao() const { return m_relatoGravacao; }

    // Files named by one mask line, in the order the folder lists them (exposed for tests).
    static QStringList expandeMascara(const QString &linha);

    // The MS-DOS packed local date and time (date in the high 16 bits).
    static qint32 dataDos(const QDateTime &momento);
    static QDateTime deDataDos(qint32 data);

private:
    // Where the data of a data part goes.
    struct Destino {
        QFile *arquivo = nullptr;
        QByteArray *memoria = nullptr;
        qint64 limiteMemoria = 0;
        bool quer() const { return arquivo || memoria; }
    };
    class Leitura;

    void falha(qint32 codigo);
    void progresso(const QString &nome);
    void processaMensagens();
    bool pedeVolume(quint16 volume);

    // Writing.
    bool escreveParteDados(QIODevice &saida, QFile &origem, qint64 &restantes);
    bool trocaVolumeGravacao(GravacaoVolumes &volumes, QIODevice *&saida);

    // Reading.
    bool leParteDados(Leitura &leitura, const Destino &destino, bool restaurando);
    QString alvoRestauracao(const QString &armazenado, const QString &pastaAlvo) const;

    TBackupMode m_backupMode = TBackupMode::bmAll;
    bool m_busy = false;
    bool m_running = false;
    qint32 m_errorCode = 0;
    QString m_currentFile;
    qint64 m_totalBytes = 0;
    qint32 m_fileCount = 0;
    qint32 m_filesDone = 0;
    qint64 m_bytesDone = 0;
    RelatoVolumes m_relatoGravacao;
    // A measurement lets no window message run: nothing may stop or close a backup that
    // has not begun.
    bool m_atendeMensagens = true;
    // Where the current volume began in the output, and the blocks written into it.
    qint64 m_inicioVolume = 0;
    int m_blocosVolume = 0;
};
