#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The data folder DADOS beside the program and the connection "Orvi2003" on it:
// trabalho.db (work tables, created when missing) with declaracao.db and
// tabelas.db attached when they exist.
namespace BancoOrvi {

inline const QString NomeConexao = QStringLiteral("Orvi2003");

QString PastaDados();
// Points the program at another data folder (tests, tools); empty restores the default.
void DefinePastaDados(const QString &pasta);

// The data folder and the files in it that the program writes, which the user
// cannot write: changes could not be saved. `podeGravar` tells whether a path can be
// written; DefineTesteGravacao replaces it (tests; empty restores the system's answer).
QStringList ArquivosSemGravacao(const QString &pasta = PastaDados());
void DefineTesteGravacao(std::function<bool(const QString &caminho)> podeGravar);

QSqlDatabase abre(const QString &pasta = PastaDados());
void fecha();

// Lays out a data folder: an empty declaracao.db only when none exists (never
// overwritten), and tabelas.db replaced by a copy of `tabelasGeradas` when given.
void preparaPasta(const QString &pasta, const QString &tabelasGeradas = {});

// Builds tabelas.db from the text sources of data/ (one "<TABLE>.tsv" per table:
// a header line of field names, then tab-separated UTF-8 rows).
void geraTabelasApoio(const QString &pastaFontes, const QString &arquivoDestino);

} // namespace BancoOrvi
