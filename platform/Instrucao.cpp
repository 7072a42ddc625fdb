#include "platform/Instrucao.h"

#include "platform/ErroMotor.h"

#include <QSqlDriver>
#include <QVariant>

#include <algorithm>
#include <utility>

#include <sqlite3.h>

sqlite3 *Instrucao::handle(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("The connection is not an open SQLite database."));
    sqlite3 *h = *static_cast<sqlite3 *const *>(v.constData());
    if (!h)
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("The connection is not open."));
    return h;
}

Instrucao::Instrucao(const QSqlDatabase &db, const QString &sql)
    : m_db(handle(db))
{
    const QByteArray texto = sql.toUtf8();
    const int r = sqlite3_prepare_v3(m_db, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                                     nullptr);
    if (r != SQLITE_OK) {
        const ErroMotor erro = ErroMotor::deSqlite(sqlite3_extended_errcode(m_db),
                                                   QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw erro;
    }
    m_parametros = sqlite3_bind_parameter_count(m_stmt);
    m_ligados = std::make_unique<std::string[]>(std::size_t(m_parametros));
}

Instrucao::~Instrucao()
{
    sqlite3_finalize(m_stmt);
}

Instrucao::Instrucao(Instrucao &&outra) noexcept
    : m_db(std::exchange(outra.m_db, nullptr))
    , m_stmt(std::exchange(outra.m_stmt, nullptr))
    , m_parametros(std::exchange(outra.m_parametros, 0))
    , m_ligados(std::move(outra.m_ligados))
{
}

Instrucao &Instrucao::operator=(Instrucao &&outra) noexcept
{
    if (this != &outra) {
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(outra.m_db, nullptr);
        m_stmt = std::exchange(outra.m_stmt, nullptr);
        m_parametros = std::exchange(outra.m_parametros, 0);
        m_ligados = std::move(outra.m_ligados);
    }
    return *this;
}

void Instrucao::falha(int codigo) const
{
    throw ErroMotor::deSqlite(sqlite3_extended_errcode(m_db) ? sqlite3_extended_errcode(m_db) : codigo,
                              QString::fromUtf8(sqlite3_errmsg(m_db)), QString::fromUtf8(sqlite3_sql(m_stmt)));
}

std::string &Instrucao::ligado(int posicao)
{
    if (posicao < 0 || posicao >= m_parametros)
        falha(SQLITE_RANGE);
    return m_ligados[std::size_t(posicao)];
}

void Instrucao::ligaLigado(int posicao)
{
    // The bytes stay in the buffer until this position is bound again. An empty text
    // is "", never NULL: keys and comparisons see what the engine stores.
    const std::string &texto = m_ligados[std::size_t(posicao)];
    const int r = sqlite3_bind_text(m_stmt, posicao + 1, texto.data(), int(texto.size()), SQLITE_STATIC);
    if (r != SQLITE_OK)
        falha(r);
}

void Instrucao::liga(int posicao, QByteArrayView utf8)
{
    ligado(posicao).assign(utf8.data() ? utf8.data() : "", std::size_t(utf8.size()));
    ligaLigado(posicao);
}

void Instrucao::liga(int posicao, const QString &texto)
{
    liga(posicao, QByteArrayView(texto.toUtf8()));
}

void Instrucao::liga(int posicao, qint64 numero)
{
    const int r = sqlite3_bind_int64(m_stmt, posicao + 1, numero);
    if (r != SQLITE_OK)
        falha(r);
}

void Instrucao::ligaArmazenado(int posicao, QStringView texto, int largura)
{
    qsizetype fim = largura > 0 ? std::min<qsizetype>(texto.size(), largura) : texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    const QStringView armazenado = texto.left(fim);
    // Plain characters go straight into the position's buffer: no allocation once it has grown.
    if (std::all_of(armazenado.begin(), armazenado.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        std::string &destino = ligado(posicao);
        destino.resize(std::size_t(fim));
        std::transform(armazenado.begin(), armazenado.end(), destino.begin(),
                       [](QChar c) { return char(c.unicode()); });
        ligaLigado(posicao);
        return;
    }
    liga(posicao, QByteArrayView(armazenado.toUtf8()));
}

void Instrucao::ligaArmazenado(int posicao, QLatin1StringView texto, int largura)
{
    if (!std::all_of(texto.begin(), texto.end(), [](char c) { return uchar(c) < 0x80; })) {
        ligaArmazenado(posicao, QString(texto), largura);
        return;
    }
    qsizetype fim = largura > 0 ? std::min<qsizetype>(texto.size(), largura) : texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    liga(posicao, QByteArrayView(texto.data(), fim));
}

void Instrucao::ligaComo(int posicao, const Instrucao &outra)
{
    const std::string &texto = outra.m_ligados[std::size_t(posicao)];
    liga(posicao, QByteArrayView(texto.data(), qsizetype(texto.size())));
}

void Instrucao::leTexto(int coluna, QString &destino) const
{
    const QByteArrayView bytes = utf8(coluna);
    const qsizetype n = bytes.size();
    const char *b = bytes.data();
    // A row read over the last often repeats its values (keys, empty fields): keep the
    // text held when the bytes are the same plain characters.
    if (destino.size() == n && std::equal(b, b + n, destino.constData(), [](char c, QChar u) {
            return uchar(c) < 0x80 && uchar(c) == u.unicode();
        }))
        return;
    if (n == 0 || !std::all_of(b, b + n, [](char c) { return uchar(c) < 0x80; })) {
        destino = QString::fromUtf8(bytes);
        return;
    }
    // Plain characters are written over the text held: no allocation once its buffer
    // has grown, unless it is shared.
    destino.resize(n);
    std::copy(b, b + n, reinterpret_cast<char16_t *>(destino.data()));
}

bool Instrucao::proxima()
{
    const int r = sqlite3_step(m_stmt);
    if (r == SQLITE_ROW)
        return true;
    if (r == SQLITE_DONE)
        return false;
    sqlite3_reset(m_stmt);
    falha(r);
}

void Instrucao::executa()
{
    while (proxima()) {
    }
    sqlite3_reset(m_stmt);
}

void Instrucao::reinicia()
{
    sqlite3_reset(m_stmt);
}

int Instrucao::colunas() const
{
    return sqlite3_column_count(m_stmt);
}

qint64 Instrucao::ultimaLinha() const
{
    return sqlite3_last_insert_rowid(m_db);
}

QByteArrayView Instrucao::utf8(int coluna) const
{
    // One column call (one lock of the connection's mutex) for both the text and its size.
    sqlite3_value *valor = sqlite3_column_value(m_stmt, coluna);
    const auto *dados = reinterpret_cast<const char *>(sqlite3_value_text(valor));
    if (!dados)
        return QByteArrayView("", 0);
    return QByteArrayView(dados, sqlite3_value_bytes(valor));
}

QString Instrucao::texto(int coluna) const
{
    return QString::fromUtf8(utf8(coluna));
}

qint64 Instrucao::inteiro(int coluna) const
{
    return sqlite3_column_int64(m_stmt, coluna);
}

// Both read the column's value once: every sqlite3_column_* call takes the
// connection's mutex, which costs more than the test on a scan of millions of values.
// The statement, like its connection, is used by one thread only.
bool Instrucao::textoArmazenado(int coluna, int largura) const
{
    sqlite3_value *valor = sqlite3_column_value(m_stmt, coluna);
    if (sqlite3_value_type(valor) != SQLITE_TEXT)
        return false;
    const auto *bytes = sqlite3_value_text(valor);
    const int n = sqlite3_value_bytes(valor);
    if (n > 0 && bytes[n - 1] == ' ')
        return false;
    if (n <= largura)
        return true;
    // Characters, not bytes: every byte but the continuation bytes of UTF-8 starts one.
    int caracteres = 0;
    for (int i = 0; i < n; ++i)
        caracteres += (bytes[i] & 0xC0) != 0x80;
    return caracteres <= largura;
}

bool Instrucao::logicoArmazenado(int coluna) const
{
    sqlite3_value *valor = sqlite3_column_value(m_stmt, coluna);
    if (sqlite3_value_type(valor) != SQLITE_INTEGER)
        return false;
    const qint64 numero = sqlite3_value_int64(valor);
    return numero == 0 || numero == 1;
}
