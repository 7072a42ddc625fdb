#pragma once

#include <QHash>
#include <QString>

// A declaration that passes every check of the consistency run: the responsible
// person, an establishment declaring one link, and that link. Tests change single
// fields of it to provoke one finding.
namespace DeclaracaoValida {

using Campos = QHash<QString, QString>;

inline const QString Pis = QStringLiteral("12012345672");

Campos responsavelValido();
Campos estabelecimentoValido(const QString &inscricao, const QString &prefixo = QStringLiteral("01"));
Campos vinculoValido(const QString &inscricao, const QString &pis = Pis, const QString &prefixo = QStringLiteral("01"));

// `base` with the fields of `mudancas` replaced.
Campos com(Campos base, const Campos &mudancas);

// Appends a row to a table of the connection "Orvi2003"; a logical field takes "1" as true.
void insere(const QString &tabela, const Campos &campos);

} // namespace DeclaracaoValida
