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

const QString Achados = QStringLiteral("Te8ErrWa");
const QString Registros = QStringLiteral("Te8ErrReg");
const QString Linhas = QStringLiteral("Te8ErrAch");

// The fields of the findings table that each of the two tables keeps, in order.
const char *const CamposRegistro[] = {"inscricao",  "tipoinscricao", "prefixo",    "razaosocial",
                                      "copispasep", "noempregado",   "DaAdmissao", "usoempresa"};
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
    const QString linha =
        QLatin1Char('(') + QStringList(quantas, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(trabalho(tabela), colunas, QStringList(linhas, linha).join(QLatin1Char(',')));
}

// Columns of a finding in its statement.
enum ColunaAchado { cSeveridade, cTipo, cRetorno, cRotulo, cConteudo, cSequencial, cRegistro, NColunasAchado };
static_assert(NColunasAchado == std::size(CamposAchado) + 1);

} // namespace

GravacaoAchados::GravacaoAchados(const QString &banco)
{
    apaga(banco);
    const QSqlDatabase db = Conexao::conexao(banco);
    const QList<DefinicaoCampo> registro = campos(CamposRegistro);
    const QList<DefinicaoCampo> achado = campos(CamposAchado);
    Esquema::criaTabela(db, Tabelas::BancoTrabalho, {Registros, registro, {}}, false);
    Esquema::criaTabela(db, Tabelas::BancoTrabalho, {Linhas, achado, {}}, false);
    ComandoSql::executa(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0")
                                .arg(trabalho(Linhas), ColunaRegistro));

    // The view's body names the tables of its own database.
    QStringList selecao;
    for (const DefinicaoCampo &c : TabelasTrabalho::estrutura(Achados).campos) {
        const QString nome = Esquema::identificador(c.nome);
        const bool doRegistro = std::any_of(registro.cbegin(), registro.cend(),
                                            [&c](const DefinicaoCampo &r) { return r.nome == c.nome; });
        selecao << (doRegistro ? QStringLiteral("coalesce(r.%1, '') AS %1") : QStringLiteral("a.%1 AS %1")).arg(nome);
    }
    ComandoSql::executa(db, QStringLiteral("CREATE VIEW %1 AS SELECT %2, a.rowid AS rowid FROM %3 a "
                                           "LEFT JOIN %4 r ON r.rowid = a.%5")
                                .arg(trabalho(Achados), selecao.join(QStringLiteral(", ")),
                                     Esquema::identificador(Linhas), Esquema::identificador(Registros),
                                     ColunaRegistro));

    m_db = db;
    m_largurasRegistro = larguras(registro);
    m_largurasAchado = larguras(achado);
    m_registro = Instrucao(db, insercao(Registros, colunas(registro), registro.size()));
    m_lote = Instrucao(db, insercao(Linhas, colunasAchado(), NColunasAchado, Lote));
}

QString GravacaoAchados::colunasAchado()
{
    return colunas(campos(CamposAchado)) + QStringLiteral(", ") + ColunaRegistro;
}

qint64 GravacaoAchados::registro(const Registro &r)
{
    const QString *valores[] = {&r.inscricao, &r.tipoInscricao, &r.prefixo,       &r.razaoSocial,
                                &r.pisPasep,  &r.nomeEmpregado, &r.admissao, &r.usoEmpresa};
    for (int i = 0; i < int(std::size(valores)); ++i)
        m_registro.ligaArmazenado(i, *valores[i], m_largurasRegistro[i]);
    m_registro.executa();
    return m_registro.ultimaLinha();
}

void GravacaoAchados::grava(QStringView severidade, QStringView tipoRegistro, QStringView retorno,
                            QLatin1StringView rotulo, QStringView conteudo, qint64 registro, int sequencial)
{
    const int base = m_esperando * NColunasAchado;
    m_lote.ligaArmazenado(base + cSeveridade, severidade, m_largurasAchado[cSeveridade]);
    m_lote.ligaArmazenado(base + cTipo, tipoRegistro, m_largurasAchado[cTipo]);
    m_lote.ligaArmazenado(base + cRetorno, retorno, m_largurasAchado[cRetorno]);
    m_lote.ligaArmazenado(base + cRotulo, rotulo, m_largurasAchado[cRotulo]);
    m_lote.ligaArmazenado(base + cConteudo, conteudo, m_largurasAchado[cConteudo]);
    // The running number in six digits, zeros on the left; a longer number keeps its first six.
    char numero[16];
    const auto fim = std::to_chars(std::begin(numero), std::end(numero), sequencial).ptr;
    const auto tamanho = std::min<std::ptrdiff_t>(fim - numero, 6);
    char texto[6];
    std::fill(texto, texto + 6 - tamanho, '0');
    std::copy(numero, numero + tamanho, texto + 6 - tamanho);
    m_lote.liga(base + cSequencial, QByteArrayView(texto, 6));
    // As text, so that a group cut short can be bound again (the column makes it a number).
    const auto fimRegistro = std::to_chars(std::begin(numero), std::end(numero), registro).ptr;
    m_lote.liga(base + cRegistro, QByteArrayView(numero, fimRegistro - numero));
    if (++m_esperando < Lote)
        return;
    m_lote.executa();
    m_esperando = 0;
}

void GravacaoAchados::conclui()
{
    if (m_esperando == 0)
        return;
    // The values bound to the group's first rows go to a statement of as many rows.
    Instrucao resto(m_db, insercao(Linhas, colunasAchado(), NColunasAchado, m_esperando));
    for (int i = 0; i < m_esperando * NColunasAchado; ++i)
        resto.ligaComo(i, m_lote);
    resto.executa();
    m_esperando = 0;
}

void GravacaoAchados::apaga(const QString &banco)
{
    const QSqlDatabase db = Conexao::conexao(banco);
    for (const QString &tabela : {Achados, Linhas, Registros})
        Esquema::apagaTabela(db, tabela);
}
