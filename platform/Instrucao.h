#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A statement of the table engine straight on SQLite, for the bulk paths (the
// consistency run, the reader, the writer, the restore): prepared once on the
// connection's own handle and reused, values bound by position, columns read by
// index as UTF-8. Texts bound with a width take the stored form of the engine (cut
// to the width, trailing blanks stripped, "" never NULL), as Tabela stores them.
// Every failure becomes an ErroMotor. The statement must not outlive its connection.
class Instrucao {
public:
    Instrucao() = default;
    Instrucao(const QSqlDatabase &db, const QString &sql);
    ~Instrucao();
    Instrucao(Instrucao &&outra) noexcept;
    Instrucao &operator=(Instrucao &&outra) noexcept;
    Instrucao(const Instrucao &) = delete;
    Instrucao &operator=(const Instrucao &) = delete;

    bool preparada() const { return m_stmt != nullptr; }

    // Positions count from 0. Texts are copied into the statement's own buffer of
    // that position, so rebinding a value costs no allocation once it has grown.
    void liga(int posicao, QByteArrayView utf8);
    void liga(int posicao, const QString &texto);
    void liga(int posicao, qint64 numero);
    // The stored form of a text of a field of `largura` characters.
    void ligaArmazenado(int posicao, QStringView texto, int largura);
    void ligaArmazenado(int posicao, QLatin1StringView texto, int largura);
    // The text bound at the same position of another statement.
    void ligaComo(int posicao, const Instrucao &outra);

    // SELECT: the next row, false at the end. Other statements: runs to the end.
    bool proxima();
    void executa();
    // Ready to run again with new values; the values bound stay until rebound.
    void reinicia();

    int colunas() const;
    // The rowid of the row the last INSERT on the connection added.
    qint64 ultimaLinha() const;
    // Valid until the next call of proxima or reinicia; a NULL reads as empty.
    QByteArrayView utf8(int coluna) const;
    QString texto(int coluna) const;
    // The same into `destino`, which keeps its text when it already holds it.
    void leTexto(int coluna, QString &destino) const;
    qint64 inteiro(int coluna) const;
    // Whether the column holds a value in the stored form: for a text field of
    // `largura` characters a text no longer than that and without trailing blanks,
    // for a logical field the integer 0 or 1.
    bool textoArmazenado(int coluna, int largura) const;
    bool logicoArmazenado(int coluna) const;

    // The connection's SQLite handle (the QSQLITE driver hands it out).
    static sqlite3 *handle(const QSqlDatabase &db);

private:
    [[noreturn]] void falha(int codigo) const;
    // The buffer of a position, and binding what it holds.
    std::string &ligado(int posicao);
    void ligaLigado(int posicao);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    int m_parametros = 0;
    // One per parameter; on the heap, so that a moved statement keeps its bound bytes.
    std::unique_ptr<std::string[]> m_ligados;
};
