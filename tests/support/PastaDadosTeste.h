#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary data folder laid out as the program's (the generated lookup tables and
// an empty declaration database), made the program's data folder while it lives.
class PastaDadosTeste {
public:
    PastaDadosTeste();
    ~PastaDadosTeste();

    QString caminho() const { return m_dir.path(); }
    QString arquivo(const QString &nome) const { return m_dir.filePath(nome); }

    // Opens the connection "Orvi2003" on the folder.
    void abre();
    // A full disk for one database of the open connection ("main", the work tables, or
    // "declaracao"): from now on it cannot grow by a page, as SQLite finds a full disk.
    void semEspaco(const QString &banco = QStringLiteral("main"));

private:
    QTemporaryDir m_dir;
};
