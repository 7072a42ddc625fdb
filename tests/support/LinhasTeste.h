#pragma once

#include <QHash>
#include <QString>

// Rows of the declaration tables for tests: fields by name, the others blank.
namespace LinhasTeste {

using Campos = QHash<QString, QString>;

// An establishment of 2003 without employees that passes every check of the
// consistency run; mudancas replaces or adds fields.
Campos estabelecimentoNegativo(const QString &inscricao, const QString &prefixo, const QString &nome,
                               const Campos &mudancas = {});

void insere(const QString &tabela, const Campos &campos);

} // namespace LinhasTeste
