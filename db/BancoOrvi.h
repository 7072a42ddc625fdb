#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The data folder DADOS (beside the program, or in the user's data folder when the
// program is installed where the user cannot write) and the connection "Orvi2003" on it:
// trabalho.db (work tables, created when missing) with declaracao.db and
// tabelas.db attached when they exist.
namespace BancoOrvi {

inline const QString NomeConexao = QStringLiteral("Orvi2003");

QString PastaDados();
// Points the program at another data folder (tests, tools); empty restores the default.
void DefinePastaDados(const QString &pasta);

// Where DADOS is: beside the program when it is there already or the program's folder
// is writable (the build tree, a private install), otherwise in the user's data folder.
QString EscolhePastaDados(const QString &pastaPrograma, bool programaGravavel, const QString &pastaUsuario);

// A file the program comes with (the help, the lookup tables): beside the program in
// the build tree, in the installed share/brivon2003 otherwise.
QString ArquivoDoPrograma(const QString &nome);
QString ArquivoDoPrograma(const QString &nome, const QString &pastaPrograma);

// Start of an installed program: lays out the data folder from the installed lookup
// tables (an empty declaracao.db only when it has none) and puts in a fresh copy of
// the tables when its own is missing or from another edition. Nothing happens without
// installed tables (the build lays out its own folder) or in a folder the user cannot write.
void CompletaPasta(const QString &pasta, const QString &tabelasInstaladas);

// The data folder and the files in it that the program writes, which the user
// cannot write: changes could not be saved. `podeGravar` tells whether a path can be
// written; DefineTesteGravacao replaces it (tests; empty restores the system's answer).
QStringList ArquivosSemGravacao(const QString &pasta = PastaDados());
void DefineTesteGravacao(std::function<bool(const QString &caminho)> podeGravar);

// The data folder and its databases are the user's only, also where an earlier version
// made them readable by others: the start takes those rights away, without a word.
void TornaPrivada(const QString &pasta);

QSqlDatabase abre(const QString &pasta = PastaDados());
void fecha();

// Lays out a data folder: an empty declaracao.db only when none exists (never
// overwritten), and tabelas.db replaced by a copy of `tabelasGeradas` (with its
// modification time) when given.
void preparaPasta(const QString &pasta, const QString &tabelasGeradas = {});

// Builds tabelas.db from the text sources of data/ (one "<TABLE>.tsv" per table:
// a header line of field names, then tab-separated UTF-8 rows).
void geraTabelasApoio(const QString &pastaFontes, const QString &arquivoDestino);

} // namespace BancoOrvi
