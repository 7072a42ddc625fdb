#pragma once

#include "platform/Estrutura.h"

#include <QList>
#include <QString>

// The work tables that runs create in trabalho.db (schema "main") and replace or
// drop when they end. Only those of a fixed definition are here; the copies of the
// declaration tables take the structure of their originals.
namespace TabelasTrabalho {

// Te8ErrWa: the findings of the consistency run as they are read, fourteen text
// fields (kept as a view of two tables, rules/GravacaoAchados.h).
// Te8Stru: the rows of the structural error of the last file read, no index.
const QList<EstruturaTabela> &todas();
// The definition of one table (names ignore case); throws when the name is unknown.
const EstruturaTabela &estrutura(const QString &nome);

} // namespace TabelasTrabalho
