#include "platform/Tabela.h"

#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"

#include <QHash>
#include <QSqlError>
#include <QSqlRecord>

namespace {

constexpr int TamanhoPagina = 256;

// Cursors open per table, so that an exclusive opening can be refused.
struct Usos {
    int compartilhados = 0;
    int exclusivos = 0;
};

QHash<QString, Usos> &usosAbertos()
{
    static QHash<QString, Usos> usos;
    return usos;
}

QString chaveUso(const QString &conexao, const QString &tabela)
{
    return conexao + QLatin1Char('/') + tabela.toUpper();
}

[[noreturn]] void tabelaOcupada(const QString &tabela)
{
    throw ErroMotor(ErroMotor::TabelaOcupada, QStringLiteral("Table is busy. Table: %1").arg(tabela));
}

// Another program holding the database: probe for a write lock without waiting.
void testaBloqueioExterno(QSqlDatabase db, const QString &tabela)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    const bool livre = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (livre)
        q.exec(QStringLiteral("ROLLBACK"));
    const bool emTransacao = !livre && q.lastError().databaseText().contains(QLatin1String("within a transaction"));
    q.exec(QStringLiteral("PRAGMA busy_timeout = 2000"));
    if (!livre && !emTransacao)
        tabelaOcupada(tabela);
}

using ComandoSql::executa;
using ComandoSql::prepara;

} // namespace

Tabela::Tabela(QString nome, QString conexao)
    : m_nome(std::move(nome))
    , m_conexao(std::move(conexao))
{
}

Tabela::~Tabela()
{
    close();
}

void Tabela::setNome(const QString &nome)
{
    if (isOpen())
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Cannot perform this operation on an open dataset."));
    m_nome = nome;
}

QSqlDatabase Tabela::db() const
{
    return Conexao::conexao(m_conexao);
}

void Tabela::open(bool exclusiva)
{
    if (isOpen())
        return;
    QSqlDatabase banco = db();
    if (!Esquema::existeTabela(banco, m_nome))
        throw ErroMotor(ErroMotor::TabelaInexistente, QStringLiteral("Table does not exist. Table: %1").arg(m_nome));
    Usos &usos = usosAbertos()[chaveUso(m_conexao, m_nome)];
    if (usos.exclusivos > 0 || (exclusiva && usos.compartilhados > 0))
        tabelaOcupada(m_nome);
    if (exclusiva)
        testaBloqueioExterno(banco, m_nome);
    m_estrutura = Esquema::le(banco, m_nome);
    m_posicoes.clear();
    for (int i = 0; i < m_estrutura.campos.size(); ++i)
        m_posicoes.insert(m_estrutura.campos[i].nome.toUpper(), i);
    carregaOrdem();
    preparaComandos();
    (exclusiva ? usos.exclusivos : usos.compartilhados) += 1;
    m_exclusiva = exclusiva;
    m_estado = Estado::Navegacao;
    first();
}

void Tabela::close()
{
    if (!isOpen())
        return;
    Usos &usos = usosAbertos()[chaveUso(m_conexao, m_nome)];
    (m_exclusiva ? usos.exclusivos : usos.compartilhados) -= 1;
    m_estado = Estado::Inativa;
    m_insercao = QSqlQuery();
    m_atualizacao = QSqlQuery();
    m_busca = QSqlQuery();
    m_camposBusca = 0;
    m_proximas.clear();
    m_atual = Linha();
    m_eof = true;
}

void Tabela::setIndexFieldNames(const QString &campos)
{
    m_indiceCampos = campos;
    if (isOpen()) {
        carregaOrdem();
        first();
    }
}

void Tabela::carregaOrdem()
{
    m_busca = QSqlQuery();
    m_camposBusca = 0;
    m_camposOrdem.clear();
    m_ordemSemCaixa = false;
    if (m_indiceCampos.isEmpty()) {
        if (const DefinicaoIndice *p = m_estrutura.primario())
            m_camposOrdem = p->listaCampos();
        return;
    }
    m_camposOrdem = m_indiceCampos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const DefinicaoIndice &i : m_estrutura.indices)
        if (i.tipo == DefinicaoIndice::Tipo::SemCaixa && i.campos.compare(m_indiceCampos, Qt::CaseInsensitive) == 0)
            m_ordemSemCaixa = true;
}

int Tabela::campo(const QString &nome) const
{
    exigeAberta();
    const int i = m_posicoes.value(nome.toUpper(), -1);
    if (i < 0)
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Field '%1' not found. Table: %2").arg(nome, m_nome));
    return i;
}

void Tabela::exigeAberta() const
{
    if (!isOpen())
        throw ErroMotor(ErroMotor::ErroGeral,
                        QStringLiteral("Cannot perform this operation on a closed dataset. Table: %1").arg(m_nome));
}

void Tabela::exigeNavegacao()
{
    exigeAberta();
    if (m_estado != Estado::Navegacao)
        post();
}

QString Tabela::colunas() const
{
    return m_colunas;
}

QString Tabela::ordem() const
{
    QStringList c;
    for (const QString &f : m_camposOrdem)
        c << Esquema::identificador(f) + (m_ordemSemCaixa ? QStringLiteral(" COLLATE NOCASE") : QString());
    c << QStringLiteral("rowid");
    return c.join(QStringLiteral(", "));
}

Tabela::Linha Tabela::leLinha(const QSqlQuery &q) const
{
    Linha linha;
    linha.rowid = q.value(0).toLongLong();
    linha.valores.resize(m_estrutura.campos.size());
    for (int i = 0; i < m_estrutura.campos.size(); ++i) {
        const QVariant v = q.value(i + 1);
        if (m_estrutura.campos[i].logico)
            linha.valores[i] = v.toInt() != 0;
        else
            linha.valores[i] = v.isNull() ? QString(QLatin1String("")) : v.toString();
    }
    return linha;
}

Tabela::Linha Tabela::linhaVazia() const
{
    Linha linha;
    linha.valores.resize(m_estrutura.campos.size());
    for (int i = 0; i < m_estrutura.campos.size(); ++i)
        linha.valores[i] = m_estrutura.campos[i].logico ? QVariant(false) : QVariant(QString(QLatin1String("")));
    return linha;
}

// Reads the page of rows that follow `depoisDe` in table order (from the top when null).
bool Tabela::buscaPagina(const Linha *depoisDe)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(colunas(), Esquema::identificador(m_nome));
    QVariantList valores;
    if (depoisDe) {
        QStringList esquerda;
        QStringList direita;
        for (const QString &f : m_camposOrdem) {
            esquerda << Esquema::identificador(f) + (m_ordemSemCaixa ? QStringLiteral(" COLLATE NOCASE") : QString());
            direita << QStringLiteral("?");
            valores << depoisDe->valores[m_estrutura.posicao(f)];
        }
        esquerda << QStringLiteral("rowid");
        direita << QStringLiteral("?");
        valores << depoisDe->rowid;
        sql += QStringLiteral(" WHERE (%1) > (%2)")
                   .arg(esquerda.join(QStringLiteral(", ")), direita.join(QStringLiteral(", ")));
    }
    sql += QStringLiteral(" ORDER BY %1 LIMIT %2").arg(ordem()).arg(TamanhoPagina);
    QSqlQuery q = prepara(db(), sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    executa(q);
    int lidas = 0;
    while (q.next()) {
        m_proximas.push_back(leLinha(q));
        ++lidas;
    }
    m_fimDaTabela = lidas < TamanhoPagina;
    return lidas > 0;
}

void Tabela::posiciona(const Linha &linha)
{
    m_atual = linha;
    m_eof = false;
    m_proximas.clear();
    m_fimDaTabela = false;
}

void Tabela::first()
{
    exigeNavegacao();
    m_proximas.clear();
    if (buscaPagina(nullptr)) {
        m_atual = m_proximas.front();
        m_proximas.pop_front();
        m_eof = false;
    } else {
        m_atual = Linha();
        m_eof = true;
    }
}

void Tabela::next()
{
    exigeNavegacao();
    if (m_eof)
        return;
    if (m_proximas.empty() && !m_fimDaTabela)
        buscaPagina(&m_atual);
    if (m_proximas.empty()) {
        m_eof = true; // stays on the last row, as the old cursors did
        return;
    }
    m_atual = m_proximas.front();
    m_proximas.pop_front();
}

bool Tabela::isEmpty()
{
    return recordCount() == 0;
}

int Tabela::recordCount()
{
    exigeAberta();
    QSqlQuery q = prepara(db(), QStringLiteral("SELECT count(*) FROM %1").arg(Esquema::identificador(m_nome)));
    executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

bool Tabela::findKey(const QStringList &valores)
{
    exigeNavegacao();
    if (valores.isEmpty() || valores.size() > m_camposOrdem.size())
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Too many key fields. Table: %1").arg(m_nome));
    if (m_camposBusca != valores.size()) {
        QStringList condicoes;
        for (int i = 0; i < valores.size(); ++i)
            condicoes << Esquema::identificador(m_camposOrdem[i])
                             + (m_ordemSemCaixa ? QStringLiteral(" COLLATE NOCASE") : QString())
                             + QStringLiteral(" = ?");
        m_busca = prepara(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                    .arg(colunas(), Esquema::identificador(m_nome),
                                         condicoes.join(QStringLiteral(" AND ")), ordem()));
        m_camposBusca = valores.size();
    }
    for (int i = 0; i < valores.size(); ++i)
        m_busca.bindValue(
            i, formaArmazenada(valores[i], m_estrutura.campos[m_estrutura.posicao(m_camposOrdem[i])].largura));
    executa(m_busca);
    const bool achou = m_busca.next();
    if (achou)
        posiciona(leLinha(m_busca));
    m_busca.finish();
    return achou;
}

bool Tabela::locate(const QStringList &campos, const QStringList &valores, bool ignoraCaixa)
{
    exigeNavegacao();
    QStringList condicoes;
    QVariantList parametros;
    for (int i = 0; i < campos.size() && i < valores.size(); ++i) {
        const int p = campo(campos[i]);
        condicoes << Esquema::identificador(m_estrutura.campos[p].nome)
                         + (ignoraCaixa ? QStringLiteral(" = ? COLLATE NOCASE") : QStringLiteral(" = ?"));
        parametros << formaArmazenada(valores[i], m_estrutura.campos[p].largura);
    }
    QSqlQuery q = prepara(
        db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                  .arg(colunas(), Esquema::identificador(m_nome), condicoes.join(QStringLiteral(" AND ")), ordem()));
    for (const QVariant &v : parametros)
        q.addBindValue(v);
    executa(q);
    if (!q.next())
        return false;
    posiciona(leLinha(q));
    return true;
}

void Tabela::append()
{
    exigeNavegacao();
    m_edicao = linhaVazia();
    m_estado = Estado::Insercao;
}

void Tabela::edit()
{
    exigeNavegacao();
    if (m_eof && m_atual.rowid < 0)
        append();
    else {
        m_edicao = m_atual;
        m_estado = Estado::Edicao;
    }
}

void Tabela::preparaComandos()
{
    QStringList nomes;
    QStringList marcas;
    QStringList atribuicoes;
    for (const DefinicaoCampo &f : m_estrutura.campos) {
        nomes << Esquema::identificador(f.nome);
        marcas << QStringLiteral("?");
        atribuicoes << Esquema::identificador(f.nome) + QStringLiteral(" = ?");
    }
    const QString tabela = Esquema::identificador(m_nome);
    m_colunas = QStringLiteral("rowid, ") + nomes.join(QStringLiteral(", "));
    m_insercao = prepara(db(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    m_atualizacao = prepara(
        db(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabela, atribuicoes.join(QStringLiteral(", "))));
}

void Tabela::post()
{
    exigeAberta();
    if (m_estado == Estado::Navegacao)
        return;
    const bool insercao = m_estado == Estado::Insercao;
    QSqlQuery &q = insercao ? m_insercao : m_atualizacao;
    for (int i = 0; i < m_estrutura.campos.size(); ++i)
        q.bindValue(i, m_estrutura.campos[i].logico ? QVariant(m_edicao.valores[i].toBool() ? 1 : 0)
                                                    : m_edicao.valores[i]);
    if (!insercao)
        q.bindValue(m_estrutura.campos.size(), m_edicao.rowid);
    executa(q);
    if (insercao)
        m_edicao.rowid = q.lastInsertId().toLongLong();
    q.finish();
    m_estado = Estado::Navegacao;
    posiciona(m_edicao);
}

void Tabela::cancel()
{
    exigeAberta();
    m_estado = Estado::Navegacao;
    m_edicao = Linha();
}

void Tabela::deleteRecord()
{
    exigeNavegacao();
    if (m_eof && m_atual.rowid < 0)
        throw ErroMotor(ErroMotor::ErroGeral,
                        QStringLiteral("Cannot perform this operation on an empty dataset. Table: %1").arg(m_nome));
    QSqlQuery q = prepara(db(), QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Esquema::identificador(m_nome)));
    q.addBindValue(m_atual.rowid);
    executa(q);
    const Linha apagada = m_atual;
    if (m_proximas.empty() && !m_fimDaTabela)
        buscaPagina(&apagada);
    if (m_proximas.empty()) {
        m_atual = Linha();
        m_eof = true;
        return;
    }
    m_atual = m_proximas.front();
    m_proximas.pop_front();
}

bool Tabela::buscaPorRowid(qint64 rowid, Linha &linha)
{
    QSqlQuery q = prepara(
        db(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(colunas(), Esquema::identificador(m_nome)));
    q.addBindValue(rowid);
    executa(q);
    if (!q.next())
        return false;
    linha = leLinha(q);
    return true;
}

void Tabela::refresh()
{
    exigeNavegacao();
    Linha linha;
    if (m_atual.rowid >= 0 && buscaPorRowid(m_atual.rowid, linha))
        posiciona(linha);
    else
        first();
}

QString Tabela::asString(const QString &nomeCampo) const
{
    const int i = campo(nomeCampo);
    const Linha &linha = m_estado == Estado::Navegacao ? m_atual : m_edicao;
    if (linha.valores.isEmpty())
        return QString(QLatin1String(""));
    if (m_estrutura.campos[i].logico)
        return linha.valores[i].toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return linha.valores[i].toString();
}

bool Tabela::asBoolean(const QString &nomeCampo) const
{
    const int i = campo(nomeCampo);
    const Linha &linha = m_estado == Estado::Navegacao ? m_atual : m_edicao;
    return !linha.valores.isEmpty() && linha.valores[i].toBool();
}

void Tabela::setString(const QString &nomeCampo, const QString &valor)
{
    const int i = campo(nomeCampo);
    if (m_estado == Estado::Navegacao)
        throw ErroMotor(ErroMotor::ErroGeral,
                        QStringLiteral("Dataset not in edit or insert mode. Table: %1").arg(m_nome));
    const DefinicaoCampo &f = m_estrutura.campos[i];
    if (f.logico)
        m_edicao.valores[i] = valor.trimmed() == QLatin1String("1")
                              || valor.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    else
        m_edicao.valores[i] = formaArmazenada(valor, f.largura);
}

void Tabela::setBoolean(const QString &nomeCampo, bool valor)
{
    const int i = campo(nomeCampo);
    if (m_estado == Estado::Navegacao)
        throw ErroMotor(ErroMotor::ErroGeral,
                        QStringLiteral("Dataset not in edit or insert mode. Table: %1").arg(m_nome));
    m_edicao.valores[i] = valor;
}

QString Tabela::formaArmazenada(const QString &valor, int largura)
{
    QString s = largura > 0 ? valor.left(largura) : valor;
    qsizetype fim = s.size();
    while (fim > 0 && s.at(fim - 1) == QLatin1Char(' '))
        --fim;
    s.truncate(fim);
    return s.isNull() ? QString(QLatin1String("")) : s;
}
