#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Opening and closing the named SQLite connections of the table engine.
// The main file is the scratch database (created when missing, readable by the user
// only: every database of the program holds the declaration or lies beside it); each attached
// file is attached only when it exists, so that a missing file reads as
// missing tables and never becomes an empty database. A file that fails to open or to
// read as a database is named by the error (ErroMotor::arquivo).
namespace Conexao {

struct Anexo {
    QString banco;   // schema name inside the connection
    QString caminho; // database file
};

QSqlDatabase abre(const QString &nome, const QString &principal, const QList<Anexo> &anexos);
void fecha(const QString &nome);
QSqlDatabase conexao(const QString &nome);

} // namespace Conexao
