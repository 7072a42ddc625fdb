#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// A file written under a hidden provisional name beside its place, which takes its name
// only once complete: every byte written, synced and closed without error. A failure, a
// stop or a kill of the program never leaves a partial file under that name. After the
// rename the folder is synced too, so that a power cut cannot bring the earlier file
// back. A symbolic link is followed: the file goes where the link points and the link
// stays. A new file gets the mode any new file of the user gets (what the umask leaves
// of 0666), a file it replaces keeps its mode; a private one is the owner's only. A
// destination that is not a regular file (a device, a pipe) holds no file to leave half
// written: it is written in place, and a pipe that nobody reads is refused at once.
// Writes go through a buffer of its own; descarrega() puts them into the file.
class ArquivoProvisorio : public QIODevice {
public:
    enum class Modo { Comum, Privado };

    explicit ArquivoProvisorio(const QString &destino, Modo modo = Modo::Comum);
    // An unfinished provisional file goes.
    ~ArquivoProvisorio() override;
    ArquivoProvisorio(const ArquivoProvisorio &) = delete;
    ArquivoProvisorio &operator=(const ArquivoProvisorio &) = delete;

    // Creates the provisional file, to be written (and read by its path). It is held
    // (a lock) until it takes its name, so that no tidy-up removes it meanwhile.
    bool abre();
    // Where the file can be read, after descarrega(), until it takes its name.
    QString caminhoProvisorio() const { return m_provisorio; }
    // Writes what the buffer holds into the file.
    bool descarrega();
    // Puts the file on the disk and gives it its name, replacing the file there in one
    // step, then syncs the folder. False when any of that failed; the provisional file
    // is gone then, and the earlier file stays unless nomeado() says the name was taken.
    bool conclui();
    // Drops the file; nothing takes the name.
    void close() override;

    // Where the file goes: the destination, its links followed.
    QString destino() const { return m_destino; }
    // The file took its name (the earlier one is replaced), whatever came after.
    bool nomeado() const { return m_nomeado; }
    // The system's error number of the first failure; 0 when nothing failed.
    int erroSistema() const { return m_erro; }
    // Why it failed, in the user's words ("não há espaço livre no disco da pasta ...");
    // empty when nothing failed.
    QString causa() const;

    // Removes the provisional files of `destino` that a program killed while writing
    // left behind: only files of the provisional name's exact shape, its mark included,
    // and none that a running writer still holds.
    static void removeSobras(const QString &destino);

    bool isSequential() const override { return m_direto; }
    qint64 size() const override;
    bool seek(qint64 posicao) override;

protected:
    qint64 readData(char *, qint64) override;
    qint64 writeData(const char *dados, qint64 tamanho) override;

private:
    bool falha(int erro);
    bool abreDireto(const QByteArray &destino);
    bool gravaNoDisco(const char *dados, qint64 tamanho);
    bool sincronizaPasta();
    void fechaDescritor();

    QString m_destino;
    QString m_provisorio;
    Modo m_modo;
    int m_fd = -1;
    int m_erro = 0;
    bool m_direto = false;
    bool m_nomeado = false;
    // The provisional file that someone else removed before it took its name.
    QString m_apagado;
    // Bytes not yet in the file, which go at m_posicaoDisco.
    QByteArray m_buffer;
    qint64 m_posicaoDisco = 0;
};
