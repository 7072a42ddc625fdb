/*
 * Turns the rows of a query or a table into named text values for a report. A source shares one
 * index of field names among the rows it makes, so a row carries only its values, in index order.
 * A lookup hashes the name, probes the index for its position and reads the value there. The table
 * source builds its index in `primeiro`, which must come before the first `atual`.
 */
#include "platform/relatorio/FonteDados.h"

#include "platform/Consulta.h"
#include "platform/Tabela.h"

#include <QChar>

namespace {

// The same for a name in any case: letters are folded before they are mixed in.
struct HashSemCaixa {
    size_t valor = 14695981039346656037ULL;

    void mistura(char32_t c)
    {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        else if (c > 0x7f)
            c = QChar::toCaseFolded(c);
        valor = (valor ^ c) * 1099511628211ULL;
    }
};

// Mixes code points, not stored bytes, so a name hashes alike in each encoding: É is C3 89 in
// UTF-8 and C9 in Latin-1, and both are mixed in as U+00E9.
size_t hashSemCaixa(QAnyStringView nome)
{
    HashSemCaixa h;
    nome.visit([&h](auto texto) {
        using Texto = decltype(texto);
        if constexpr (std::is_same_v<Texto, QUtf8StringView>) {
            for (const char c : texto) {
                if (uchar(c) > 0x7f) { // rare: decode the whole name
                    // The characters before this one are already mixed in, and the decoded name is
                    // mixed again from its start.
                    h = {};
                    for (const char32_t u : QString::fromUtf8(texto).toUcs4())
                        h.mistura(u);
                    return;
                }
                h.mistura(uchar(c));
            }
        } else if constexpr (std::is_same_v<Texto, QLatin1StringView>) {
            for (const char c : texto)
                h.mistura(uchar(c));
        } else {
            for (const QChar c : texto) {
                if (c.isSurrogate()) { // rare: decode the whole name
                    h = {};
                    for (const char32_t u : texto.toUcs4())
                        h.mistura(u);
                    return;
                }
                h.mistura(c.unicode());
            }
        }
    });
    return h.valor;
}

// The same name in any case; a name in UTF-8 is left to Qt's comparison.
bool mesmoNome(const QString &nome, QAnyStringView outro)
{
    return outro.visit([&nome, outro](auto texto) {
        using Texto = decltype(texto);
        if constexpr (std::is_same_v<Texto, QUtf8StringView>) {
            return QAnyStringView::compare(nome, outro, Qt::CaseInsensitive) == 0;
        } else {
            // Folding goes unit by unit, so names of different lengths cannot match; the check
            // also keeps `nome.at(i)` in range.
            if (nome.size() != texto.size())
                return false;
            for (qsizetype i = 0; i < texto.size(); ++i) {
                const char16_t a = nome.at(i).unicode();
                const char16_t b = QChar(texto.at(i)).unicode();
                if (a != b && QChar::toCaseFolded(char32_t(a)) != QChar::toCaseFolded(char32_t(b)))
                    return false;
            }
            return true;
        }
    });
}

} // namespace

CamposRegistro::CamposRegistro(const QStringList &nomes)
{
    for (const QString &nome : nomes)
        acrescenta(nome);
}

int CamposRegistro::posicao(QAnyStringView nome) const
{
    if (m_tabela.empty())
        return -1;
    const size_t mascara = m_tabela.size() - 1;
    // Walks on from the hashed slot, wrapping at the end, to the name or to a free slot, whose -1
    // is also the answer for a name not held. The table is at most half full, so the walk ends.
    for (size_t i = hashSemCaixa(nome) & mascara;; i = (i + 1) & mascara) {
        const int p = m_tabela[i];
        if (p < 0 || mesmoNome(m_nomes.at(p), nome))
            return p;
    }
}

int CamposRegistro::acrescenta(const QString &nome)
{
    const int existente = posicao(nome);
    if (existente >= 0)
        return existente;
    m_nomes << nome;
    // Eight names fit in 16 slots; the ninth gives 18 > 16 and rebuilds, and as 9 * 4 = 36 the
    // size becomes 64. It stays a power of two, which the mask needs.
    if (size_t(m_nomes.size()) * 2 > m_tabela.size())
        reconstroi();
    else {
        const size_t mascara = m_tabela.size() - 1;
        size_t i = hashSemCaixa(nome) & mascara;
        while (m_tabela[i] >= 0)
            i = (i + 1) & mascara;
        m_tabela[i] = size() - 1;
    }
    return size() - 1;
}

void CamposRegistro::reconstroi()
{
    size_t tamanho = 16;
    while (tamanho < size_t(m_nomes.size()) * 4)
        tamanho *= 2;
    m_tabela.assign(tamanho, -1);
    for (int p = 0; p < size(); ++p) {
        size_t i = hashSemCaixa(m_nomes.at(p)) & (tamanho - 1);
        while (m_tabela[i] >= 0)
            i = (i + 1) & (tamanho - 1);
        m_tabela[i] = p;
    }
}

Registro::Registro(std::initializer_list<std::pair<QString, QString>> valores)
{
    for (const auto &[campo, valor] : valores)
        define(campo, valor);
}

Registro::Registro(std::shared_ptr<const CamposRegistro> campos, QList<QString> valores)
    : m_campos(std::move(campos))
    , m_valores(std::move(valores))
{
    // Values pair with fields by position: missing ones become null strings, surplus ones are
    // dropped. `campos` must not be null.
    m_valores.resize(m_campos->size());
}

QString Registro::valor(QAnyStringView campo) const
{
    const int p = m_campos ? m_campos->posicao(campo) : -1;
    return p >= 0 ? m_valores.at(p) : QString();
}

void Registro::define(const QString &campo, const QString &valor)
{
    const int p = m_campos ? m_campos->posicao(campo) : -1;
    if (p >= 0) {
        m_valores[p] = valor;
        return;
    }
    // A new field: a row that shares its fields with other rows gets fields of its own.
    if (!m_campos || m_campos.use_count() > 1)
        m_campos = m_campos ? std::make_shared<CamposRegistro>(*m_campos) : std::make_shared<CamposRegistro>();
    // The index now belongs to this row alone, so it can be changed. The new name's position
    // equals the count of values, hence the append below.
    std::const_pointer_cast<CamposRegistro>(m_campos)->acrescenta(campo);
    m_valores << valor;
}

// `m_campos` is declared before `m_registro`, so the index is built from the filled member, not
// from the moved parameter.
FonteConsulta::FonteConsulta(Consulta &consulta, QStringList campos)
    : m_consulta(consulta)
    , m_campos(std::move(campos))
    , m_registro(std::make_shared<CamposRegistro>(m_campos))
{
}

void FonteConsulta::primeiro()
{
    m_consulta.open();
}

bool FonteConsulta::fim() const
{
    return m_consulta.eof();
}

void FonteConsulta::proximo()
{
    m_consulta.next();
}

Registro FonteConsulta::atual() const
{
    if (m_consulta.eof())
        return {};
    QList<QString> valores;
    valores.reserve(m_campos.size());
    for (const QString &campo : m_campos)
        valores << m_consulta.asString(campo);
    return Registro(m_registro, std::move(valores));
}

void FonteTabela::primeiro()
{
    if (m_tabela.isOpen())
        m_tabela.first();
    else
        m_tabela.open();
    // A source can be walked again; without this the names appended below would double.
    m_campos.clear();
    for (const DefinicaoCampo &campo : m_tabela.estrutura().campos)
        m_campos << campo.nome;
    // A new index, so rows already handed out keep the fields they were read with.
    m_registro = std::make_shared<CamposRegistro>(m_campos);
}

bool FonteTabela::fim() const
{
    return m_tabela.eof();
}

void FonteTabela::proximo()
{
    m_tabela.next();
}

Registro FonteTabela::atual() const
{
    // Before `primeiro` there is no index, and the empty row returned reads each name as "".
    if (m_tabela.eof() || !m_registro)
        return {};
    QList<QString> valores;
    valores.reserve(m_campos.size());
    for (const QString &campo : m_campos)
        valores << m_tabela.asString(campo);
    return Registro(m_registro, std::move(valores));
}
