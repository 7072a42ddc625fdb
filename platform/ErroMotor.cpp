/*
 * Turns engine and SQLite failures into one exception whose last entry holds the deciding code.
 * deSql unpacks Qt's error for deSqlite, which picks a code and builds the entries; the list
 * constructor then fixes the text for what(). The operation and folder can be added afterwards and
 * leave that text unchanged.
 */
#include "platform/ErroMotor.h"

#include <QSqlError>
#include <QStringList>

ErroMotor::ErroMotor(QList<Entrada> entradas)
    : m_entradas(std::move(entradas))
{
    // what() is noexcept and returns a raw pointer, so the UTF-8 bytes are built here and live as
    // long as the object.
    m_what = mensagem().toUtf8();
}

ErroMotor::ErroMotor(int codigo, const QString &texto)
    : ErroMotor(QList<Entrada>{{codigo, categoriaDe(codigo), texto}})
{
}

ErroMotor ErroMotor::deSql(const QSqlError &erro, const QString &contexto)
{
    const QString texto = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
    return deSqlite(erro.nativeErrorCode().toInt(), texto, contexto);
}

ErroMotor ErroMotor::deSqlite(int sqlite, const QString &texto, const QString &contexto)
{
    // SQLite's extended codes: 2067 and 1555 are UNIQUE / PRIMARY KEY failures,
    // 5 and 6 (and their extended forms) busy and locked, 26 and 11 a damaged or foreign
    // file, 13 a full disk.
    const int primario = sqlite & 0xFF;
    int codigo = ErroGeral;
    QString textoMotor = texto;
    // The text is tested too, so a plain 19 with "UNIQUE constraint failed" still counts as a
    // duplicate key.
    if (sqlite == 2067 || sqlite == 1555 || texto.contains(QLatin1String("UNIQUE constraint"))) {
        codigo = ChaveDuplicada;
        textoMotor = QStringLiteral("Key violation.");
    } else if (primario == 5 || primario == 6) {
        codigo = TabelaOcupada;
        textoMotor = QStringLiteral("Table is busy.");
    } else if (primario == 26 || primario == 11) {
        codigo = ArquivoInvalido;
    } else if (primario == 13) {
        codigo = DiscoCheio;
    } else if (texto.contains(QLatin1String("no such table"))) {
        codigo = TabelaInexistente;
    }
    QList<Entrada> entradas;
    // The context goes in first because codigo() reads the last entry; it also keeps SQLite's own
    // wording, which "Key violation." replaces below.
    if (!contexto.isEmpty())
        entradas.append({ErroGeral, categoriaDe(ErroGeral), contexto + QStringLiteral(": ") + texto});
    entradas.append({codigo, categoriaDe(codigo), textoMotor});
    return ErroMotor(entradas);
}

void ErroMotor::defineOperacao(const QString &operacao, const QString &pasta)
{
    m_operacao = operacao;
    m_pasta = pasta;
}

int ErroMotor::codigo() const
{
    return m_entradas.isEmpty() ? 0 : m_entradas.last().codigo;
}

QString ErroMotor::mensagem() const
{
    QStringList linhas;
    for (const Entrada &e : m_entradas)
        linhas << e.texto;
    return linhas.join(QLatin1Char('\n'));
}

QString ErroMotor::categoriaDe(int codigo)
{
    // The high byte picks the category: 9729 is 0x2601, so 0x26 gives "Integrity violation", while
    // 8449 is 0x2101 and falls to the default.
    switch (codigo >> 8) {
    case 0x23: return QStringLiteral("Data corruption");
    case 0x26: return QStringLiteral("Integrity violation");
    case 0x27: return QStringLiteral("Invalid context");
    case 0x28: return QStringLiteral("Locking/contention related");
    default: return QStringLiteral("System related");
    }
}
