#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Plain SQL on a connection of the table engine, for the code that works below
// Tabela and Consulta (schema changes, bulk copies, prepared hot paths). Every
// failure becomes an ErroMotor; values are always bound.
namespace ComandoSql {

// A forward-only statement, prepared.
QSqlQuery prepara(const QSqlDatabase &db, const QString &sql);
// Runs a prepared statement with the values already bound.
void executa(QSqlQuery &q);
// Prepares, binds the values in order and runs one statement.
QSqlQuery executa(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {});

// The URI of a database file for SQLite ("rw", "rwc", "ro"), for opening and ATTACH.
QString uri(const QString &arquivo, const char *modo);

} // namespace ComandoSql
