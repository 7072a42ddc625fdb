#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// A field of a table: fixed-width text, or a logical flag stored as 0/1.
struct DefinicaoCampo {
    QString nome;
    int largura = 0;
    bool logico = false;
};

// An index in the old file vocabulary: "BD8EMP.PX" is the primary index "Main"
// of BD8EMP, "TBUF.XG0" the case-insensitive secondary index of TBUF. The file
// name is the index's name in the database, so each one is unique.
struct DefinicaoIndice {
    enum class Tipo { Primario, SemCaixa };

    QString arquivo;
    QString nome;
    QString campos; // field names separated by ';'
    Tipo tipo = Tipo::Primario;

    QStringList listaCampos() const;
    QString tabela() const; // the file name up to its first dot
};

struct EstruturaTabela {
    QString nome;
    QList<DefinicaoCampo> campos;
    QList<DefinicaoIndice> indices;

    int posicao(const QString &campo) const; // case-insensitive; -1 when absent
    const DefinicaoIndice *primario() const;
};

// The schema side of the table engine: tables and indexes as the database holds them.
// A table lives in one of the connection's schemas ("main", "tabelas", "trabalho").
namespace Esquema {

// Schema holding the table, empty when no schema has it. Names ignore case. A table
// may be a view of others (it is then read, never written, and dropping it drops the
// view).
QString bancoDaTabela(const QSqlDatabase &db, const QString &tabela);
bool existeTabela(const QSqlDatabase &db, const QString &tabela);

// Fields and indexes as stored (widths come back from the declared types).
EstruturaTabela le(const QSqlDatabase &db, const QString &tabela);

void criaTabela(const QSqlDatabase &db, const QString &banco, const EstruturaTabela &estrutura, bool comIndices = true);
void apagaTabela(const QSqlDatabase &db, const QString &tabela);

bool existeIndice(const QSqlDatabase &db, const QString &arquivo);
void criaIndice(const QSqlDatabase &db, const QString &tabela, const DefinicaoIndice &indice);
void apagaIndice(const QSqlDatabase &db, const QString &arquivo);

// Double-quoted SQL identifier; only names from the program's fixed lists reach it.
QString identificador(const QString &nome);

} // namespace Esquema
