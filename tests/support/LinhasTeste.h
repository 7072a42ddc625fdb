#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Rows of the tables for tests: written by field name, the others blank, and read
// back by SQL.
namespace LinhasTeste {

using Campos = QHash<QString, QString>;

// `base` with the fields of `mudancas` replaced or added.
Campos com(Campos base, const Campos &mudancas);

// A declaration that passes every check of the consistency run: the responsible
// person, an establishment declaring one link, and that link.
inline const QString Pis = QStringLiteral("12012345672");
Campos responsavelValido();
Campos estabelecimentoValido(const QString &inscricao, const QString &prefixo = QStringLiteral("01"));
Campos vinculoValido(const QString &inscricao, const QString &pis = Pis, const QString &prefixo = QStringLiteral("01"));

// An establishment of 2003 without employees that passes every check of the
// consistency run; mudancas replaces or adds fields.
Campos estabelecimentoNegativo(const QString &inscricao, const QString &prefixo, const QString &nome,
                               const Campos &mudancas = {});

// Appends a row; a logical field takes "1" or "True" as true.
void insere(const QString &tabela, const Campos &campos);

// Every row the query gives on the connection "Orvi2003", its values joined by "|";
// `valores` are bound in order.
QStringList linhas(const QString &sql, const QVariantList &valores = {});

} // namespace LinhasTeste
