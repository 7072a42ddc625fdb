#pragma once

#include <QList>
#include <QString>

#include <exception>

class QSqlError;

// The one error type of the table engine. It carries the list of
// (code, category text, text) entries that the application's error box prints.
class ErroMotor : public std::exception {
public:
    struct Entrada {
        int codigo = 0;
        QString categoria;
        QString texto;
    };

    // Codes the rest of the program tests for.
    static constexpr int ChaveDuplicada = 9729;     // $2601, "Key violation."
    static constexpr int TabelaOcupada = 10243;     // $2803, "Table is busy."
    static constexpr int TabelaInexistente = 10024; // $2718, table not found
    static constexpr int ArquivoInvalido = 8962;    // $2302, not a database or damaged
    static constexpr int ErroGeral = 13059;         // $3303, any other engine failure
    static constexpr int DiscoCheio = 8449;         // $2101, no room left on the disk

    explicit ErroMotor(QList<Entrada> entradas);
    ErroMotor(int codigo, const QString &texto);

    // Maps an SQLite failure onto the engine's codes.
    static ErroMotor deSql(const QSqlError &erro, const QString &contexto = {});
    // The same from SQLite's own (extended) result code and text.
    static ErroMotor deSqlite(int codigoSqlite, const QString &texto, const QString &contexto = {});

    const QList<Entrada> &entradas() const { return m_entradas; }
    int codigo() const;       // code of the last entry
    QString mensagem() const; // texts of every entry, one per line
    bool discoCheio() const { return codigo() == DiscoCheio; }

    // The operation the user had started when the engine failed ("a importação"), and
    // the folder it writes in; empty when the failure came from elsewhere.
    const QString &operacao() const { return m_operacao; }
    const QString &pasta() const { return m_pasta; }
    void defineOperacao(const QString &operacao, const QString &pasta);

    // The database file that could not be opened; empty when the failure came later.
    const QString &arquivo() const { return m_arquivo; }
    void defineArquivo(const QString &arquivo) { m_arquivo = arquivo; }

    const char *what() const noexcept override { return m_what.constData(); }

private:
    static QString categoriaDe(int codigo);

    QList<Entrada> m_entradas;
    QByteArray m_what;
    QString m_operacao;
    QString m_pasta;
    QString m_arquivo;
};

// Runs `passo` as the named operation, which writes in `pasta`: an engine error that
// escapes it carries them, so that its box can say what could not be done and where.
// An operation named inside another keeps its own name.
template <typename Passo> decltype(auto) EmOperacao(const QString &operacao, const QString &pasta, Passo &&passo)
{
    try {
        return passo();
    } catch (ErroMotor &erro) {
        if (erro.operacao().isEmpty())
            erro.defineOperacao(operacao, pasta);
        throw;
    }
}
