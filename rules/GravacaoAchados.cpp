/*
 * Writes the findings of a run to two tables, the records apart from the findings, and joins them
 * in a view that reads as one table. The constructor drops what was there and creates everything
 * anew; registro() then numbers each record, and grava() stores that number with the finding. Both
 * bind their rows into a Lote, which runs one statement for every 64 rows. conclui() has to be
 * called at the end, since nothing else writes a group that is not full.
 */
#include "rules/GravacaoAchados.h"

#include "db/Tabelas.h"
#include "db/TabelasTrabalho.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

// The name of the view, and also of the structure from which the field definitions of both tables
// are taken.
const QString Achados = QStringLiteral("Te8ErrWa");
const QString Registros = QStringLiteral("Te8ErrReg");
const QString Linhas = QStringLiteral("Te8ErrAch");

// The fields of the findings table that each of the two tables keeps, in order.
const char *const CamposRegistro[] = {"inscricao",  "tipoinscricao", "prefixo",    "razaosocial",
                                      "copispasep", "noempregado",   "DaAdmissao", "usoempresa"};
// The order has to be that of ColunaAchado, by which grava() binds the values. The static_assert
// below checks the number of fields only, not their order.
const char *const CamposAchado[] = {"errwar", "tiporegistro", "retorno", "lbl", "Conteudo", "Sequencial"};
const QString ColunaRegistro = QStringLiteral("registro");

QString trabalho(const QString &tabela)
{
    return Esquema::identificador(Tabelas::BancoTrabalho) + QLatin1Char('.') + Esquema::identificador(tabela);
}

template <std::size_t N> QList<DefinicaoCampo> campos(const char *const (&nomes)[N])
{
    const EstruturaTabela &achados = TabelasTrabalho::estrutura(Achados);
    QList<DefinicaoCampo> lista;
    // Each name has to be a field of the findings structure, since its position is used directly
    // as an index.
    for (const char *nome : nomes)
        lista << achados.campos[achados.posicao(QLatin1String(nome))];
    return lista;
}

QString colunas(const QList<DefinicaoCampo> &campos, const QString &antes = {})
{
    QStringList nomes;
    for (const DefinicaoCampo &c : campos)
        nomes << antes + Esquema::identificador(c.nome);
    return nomes.join(QStringLiteral(", "));
}

QList<int> larguras(const QList<DefinicaoCampo> &campos)
{
    QList<int> lista;
    for (const DefinicaoCampo &c : campos)
        lista << c.largura;
    return lista;
}

// An insertion of `linhas` rows of `quantas` values.
QString insercao(const QString &tabela, const QString &colunas, qsizetype quantas, int linhas = 1)
{
    // Three values and two rows give "VALUES (?,?,?),(?,?,?)", so the values of a row start at the
    // row's number times the values per row.
    const QString linha = QLatin1Char('(') + QStringList(quantas, QStringLiteral("?")).join(QLatin1Char(','))
                          + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(trabalho(tabela), colunas, QStringList(linhas, linha).join(QLatin1Char(',')));
}

// Columns of a finding in its statement.
enum ColunaAchado { cSeveridade, cTipo, cRetorno, cRotulo, cConteudo, cSequencial, cRegistro, NColunasAchado };
// The one more is cRegistro, the record's number, which is no field of the findings table: 6
// fields and the number make 7 columns.
static_assert(NColunasAchado == std::size(CamposAchado) + 1);
// A record's number follows its fields in its statement.
constexpr int NColunasRegistro = std::size(CamposRegistro) + 1;

// A number as its decimal text, bound so that a group cut short can be bound again
// (the column makes it a number).
void ligaNumero(Instrucao &q, int posicao, qint64 numero)
{
    // Room enough for any qint64, which takes at most 20 characters with its sign.
    char texto[24];
    const auto fim = std::to_chars(std::begin(texto), std::end(texto), numero).ptr;
    q.liga(posicao, QByteArrayView(texto, fim - texto));
}

} // namespace

GravacaoAchados::GravacaoAchados(const QString &banco)
{
    // The old view and tables have to go first, as their names are used again below.
    apaga(banco);
    const QSqlDatabase db = Conexao::conexao(banco);
    const QList<DefinicaoCampo> registro = campos(CamposRegistro);
    const QList<DefinicaoCampo> achado = campos(CamposAchado);
    Esquema::criaTabela(db, Tabelas::BancoTrabalho, {Registros, registro, {}}, false);
    Esquema::criaTabela(db, Tabelas::BancoTrabalho, {Linhas, achado, {}}, false);
    // The link to the record is not in the findings structure, so it is added afterwards. Its
    // default of 0 is also the number that means no record.
    ComandoSql::executa(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0")
                                .arg(trabalho(Linhas), ColunaRegistro));

    // The view's body names the tables of its own database.
    QStringList selecao;
    // Walking the findings structure keeps the view's columns in that table's order, whichever of
    // the two tables holds each field.
    for (const DefinicaoCampo &c : TabelasTrabalho::estrutura(Achados).campos) {
        const QString nome = Esquema::identificador(c.nome);
        const bool doRegistro = std::any_of(registro.cbegin(), registro.cend(),
                                            [&c](const DefinicaoCampo &r) { return r.nome == c.nome; });
        // A finding with record 0 matches no row of the records table, and the LEFT JOIN gives
        // nulls for it; coalesce turns them into empty texts.
        selecao << (doRegistro ? QStringLiteral("coalesce(r.%1, '') AS %1") : QStringLiteral("a.%1 AS %1")).arg(nome);
    }
    ComandoSql::executa(db,
                        QStringLiteral("CREATE VIEW %1 AS SELECT %2, a.rowid AS rowid FROM %3 a "
                                       "LEFT JOIN %4 r ON r.rowid = a.%5")
                            .arg(trabalho(Achados), selecao.join(QStringLiteral(", ")), Esquema::identificador(Linhas),
                                 Esquema::identificador(Registros), ColunaRegistro));

    m_largurasRegistro = larguras(registro);
    m_largurasAchado = larguras(achado);
    // The rowid is bound like a field, after the others, so that a record's number is known
    // without asking the database for it.
    m_registros = Lote(db, Registros, colunas(registro) + QStringLiteral(", rowid"), NColunasRegistro);
    m_achados = Lote(db, Linhas, colunas(achado) + QStringLiteral(", ") + ColunaRegistro, NColunasAchado);
}

// Inside this class `Linhas` is the group size, 64, and not the table name of the same spelling
// above. A full group binds 64 x 9 = 576 values for records and 64 x 7 = 448 for findings.
GravacaoAchados::Lote::Lote(const QSqlDatabase &db, const QString &tabela, const QString &colunas, int valoresPorLinha)
    : m_db(db)
    , m_tabela(tabela)
    , m_colunas(colunas)
    , m_valores(valoresPorLinha)
    , m_lote(db, insercao(tabela, colunas, valoresPorLinha, Linhas))
{
}

void GravacaoAchados::Lote::completa()
{
    if (++m_esperando < Linhas)
        return;
    m_lote.executa();
    // With the count back at 0, base() is 0 again and the next row is bound over the first of the
    // group just written.
    m_esperando = 0;
}

void GravacaoAchados::Lote::conclui()
{
    // Nothing waits, so a repeated call does nothing; an insertion without rows would not be valid
    // SQL.
    if (m_esperando == 0)
        return;
    // The values bound to the group's first rows go to a statement of as many rows.
    Instrucao resto(m_db, insercao(m_tabela, m_colunas, m_valores, m_esperando));
    // Copies the waiting rows only: with 3 findings of 7 values, positions 0 to 20. What lies
    // beyond them in the group's statement is left from earlier rows or was never bound.
    for (int i = 0; i < m_esperando * m_valores; ++i)
        resto.ligaComo(i, m_lote);
    resto.executa();
    m_esperando = 0;
}

qint64 GravacaoAchados::registro(const Registro &r)
{
    // The order has to be that of CamposRegistro, as the values and their widths are matched by
    // position alone.
    const QString *valores[] = {&r.inscricao, &r.tipoInscricao, &r.prefixo,  &r.razaoSocial,
                                &r.pisPasep,  &r.nomeEmpregado, &r.admissao, &r.usoEmpresa};
    Instrucao &q = m_registros.instrucao();
    const int base = m_registros.base();
    for (int i = 0; i < int(std::size(valores)); ++i)
        q.ligaArmazenado(base + i, *valores[i], m_largurasRegistro[i]);
    // The table is new: its rows are numbered from 1 in the order they come.
    ligaNumero(q, base + NColunasRegistro - 1, ++m_ultimoRegistro);
    // The row may still wait in its group when its number is answered. Findings can thus be
    // written before their record, and until conclui() the view shows them with empty record
    // fields.
    m_registros.completa();
    return m_ultimoRegistro;
}

void GravacaoAchados::grava(QStringView severidade, QStringView tipoRegistro, QStringView retorno,
                            QLatin1StringView rotulo, QStringView conteudo, qint64 registro, int sequencial)
{
    Instrucao &q = m_achados.instrucao();
    const int base = m_achados.base();
    q.ligaArmazenado(base + cSeveridade, severidade, m_largurasAchado[cSeveridade]);
    q.ligaArmazenado(base + cTipo, tipoRegistro, m_largurasAchado[cTipo]);
    q.ligaArmazenado(base + cRetorno, retorno, m_largurasAchado[cRetorno]);
    q.ligaArmazenado(base + cRotulo, rotulo, m_largurasAchado[cRotulo]);
    q.ligaArmazenado(base + cConteudo, conteudo, m_largurasAchado[cConteudo]);
    // The running number in six digits, zeros on the left; a longer number keeps its first six.
    char numero[16];
    // For 42 the length is 2, so four zeros go before it and the text is "000042"; 1234567 is cut
    // to "123456".
    const auto fim = std::to_chars(std::begin(numero), std::end(numero), sequencial).ptr;
    const auto tamanho = std::min<std::ptrdiff_t>(fim - numero, 6);
    char texto[6];
    std::fill(texto, texto + 6 - tamanho, '0');
    std::copy(numero, numero + tamanho, texto + 6 - tamanho);
    q.liga(base + cSequencial, QByteArrayView(texto, 6));
    ligaNumero(q, base + cRegistro, registro);
    m_achados.completa();
}

void GravacaoAchados::conclui()
{
    // The records go first, so that the last findings already have theirs when they are written.
    m_registros.conclui();
    m_achados.conclui();
}

void GravacaoAchados::apaga(const QString &banco)
{
    const QSqlDatabase db = Conexao::conexao(banco);
    // The view is dropped before the two tables it reads.
    for (const QString &tabela : {Achados, Linhas, Registros})
        Esquema::apagaTabela(db, tabela);
}
