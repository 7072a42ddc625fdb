#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Rows of the declaration tables (or of their work copies) for the report and
// viewing tests: fields given by name, the others blank.
namespace DeclaracaoTeste {

using Campos = std::vector<std::pair<QString, QString>>;

void insere(const QString &tabela, const Campos &campos);

// An establishment of 2003 with its name, declaring links ("0") or none ("1").
Campos estabelecimento(const QString &inscricao, const QString &prefixo, const QString &nome, bool comVinculos);
// A link of that establishment.
Campos vinculo(const QString &inscricao, const QString &prefixo, const QString &pis, const QString &nome);

} // namespace DeclaracaoTeste
