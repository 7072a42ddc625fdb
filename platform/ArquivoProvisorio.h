#pragma once

#include <QIODevice>
#include <QString>

// A file written under a hidden provisional name beside its place, which takes its name
// only once it is complete: a failure, a stop or a kill of the program never leaves a
// partial file under that name. A symbolic link is followed: the file goes where the
// link points and the link stays. A new file gets the mode any new file of the user
// gets (what the umask leaves of 0666), or the owner's only when private; a file it
// replaces keeps its mode. A destination that is not a regular file (a device, a pipe)
// holds no file to leave half written: it is written in place.
class ArquivoProvisorio : public QIODevice {
public:
    enum class Modo { Comum, Privado };

    explicit ArquivoProvisorio(const QString &destino, Modo modo = Modo::Comum);
    // An unfinished provisional file goes.
    ~ArquivoProvisorio() override;
    ArquivoProvisorio(const ArquivoProvisorio &) = delete;
    ArquivoProvisorio &operator=(const ArquivoProvisorio &) = delete;

    // Creates the provisional file, to be written (and read by its path).
    bool abre();
    // Where the file can be read until it takes its name.
    QString caminhoProvisorio() const { return m_provisorio; }
    // Puts the file on the disk and gives it its name, replacing the file there in one
    // step. False when that failed; the provisional file is gone then.
    bool conclui();
    // Drops the file; nothing takes the name.
    void close() override;

    // Where the file goes: the destination, its links followed.
    QString destino() const { return m_destino; }
    // The system's error number of the first failure; 0 when nothing failed.
    int erroSistema() const { return m_erro; }
    // Why it failed, in the user's words ("não há espaço livre no disco da pasta ...");
    // empty when nothing failed.
    QString causa() const;

    // Removes the provisional files of `destino` that a program killed while writing
    // left behind.
    static void removeSobras(const QString &destino);

    bool isSequential() const override { return m_direto; }
    qint64 size() const override;
    bool seek(qint64 posicao) override;

protected:
    qint64 readData(char *dados, qint64 maximo) override;
    qint64 writeData(const char *dados, qint64 tamanho) override;

private:
    bool falha(int erro);
    void fechaDescritor();

    QString m_destino;
    QString m_provisorio;
    Modo m_modo;
    int m_fd = -1;
    int m_erro = 0;
    bool m_direto = false;
};
