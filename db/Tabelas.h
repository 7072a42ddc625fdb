#pragma once

#include "platform/Estrutura.h"

#include <QList>
#include <QString>
#include <QStringList>

// The tables of the data folder: the declaration tables, the lookup tables that
// come with the program, and the index definitions that start-up repairs.
namespace Tabelas {

// Schemas of the connection "Orvi2003".
inline const QString BancoDeclaracao = QStringLiteral("declaracao"); // declaracao.db: the user's data
inline const QString BancoApoio = QStringLiteral("tabelas");         // tabelas.db: lookup tables
inline const QString BancoTrabalho = QStringLiteral("main");         // trabalho.db: work tables

inline const QString ArquivoDeclaracao = QStringLiteral("declaracao.db");
inline const QString ArquivoApoio = QStringLiteral("tabelas.db");
inline const QString ArquivoTrabalho = QStringLiteral("trabalho.db");

// Every table of the data folder, in definition order; the indexes come with each.
const QList<EstruturaTabela> &todas();
// The definition of one table (names ignore case); throws when the name is unknown.
const EstruturaTabela &estrutura(const QString &nome);
// The schema a table of the data folder belongs to.
QString bancoDe(const QString &nome);

// CoCgcVinculado of an establishment without a linked CEI: the one form every part of
// the program stores, so that a recorded file imports and records again unchanged.
inline const QString SemCeiVinculado = QStringLiteral("00000000000000");

// The three tables of the keyed-in declaration.
const QStringList &declaracao();
// The twenty tables start-up requires, in the order it tests them.
const QStringList &obrigatorias();
// The nineteen indexes start-up repairs, in its order.
const QList<DefinicaoIndice> &indicesReparo();

} // namespace Tabelas
