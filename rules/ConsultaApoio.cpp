/*
 * Answers the rules' code lookups in two ways behind one interface: by moving the cursors of the
 * data module's open tables, or from hash maps filled beforehand. A static pointer names the
 * implementation in use; Uso swaps it and puts it back, and without one a shared ApoioBrivon
 * answers. In memory, carrega() and insere() both bring a row to its stored form and hand it to
 * indexa(), so a lookup has to bring its code to the same form before hashing. Loading comes
 * first: a table that was not loaded answers as if it had no such row.
 */
#include "rules/ConsultaApoio.h"

#include "db/Tabelas.h"
#include "db/udmBrivon.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"
#include "platform/Estrutura.h"
#include "platform/Instrucao.h"
#include "platform/Tabela.h"

#include <functional>
#include <stdexcept>

// Null while no Uso lives, which makes atual() fall back to the data module. The object is not
// owned: it has to outlive the Uso that installed it.
ConsultaApoio *ConsultaApoio::s_instalada = nullptr;

namespace {

const QString kTB8MUNIC = QStringLiteral("TB8MUNIC");
const QString kTB8FXCEP = QStringLiteral("TB8FXCEP");
const QString kTBUF = QStringLiteral("TBUF");
const QString kTBUFCEP = QStringLiteral("TBUFCEP");

// The lookup tables the rules read; TBUFCEP comes through its own query.
const QStringList &tabelasRegras()
{
    static const QStringList nomes{
        kTB8MUNIC,
        kTBUF,
        QStringLiteral("TB8CNAE"),
        QStringLiteral("TB8NATJU"),
        QStringLiteral("TB8NACIO"),
        QStringLiteral("TB8INSTR"),
        QStringLiteral("TB8TPADM"),
        QStringLiteral("TB8RACA"),
        QStringLiteral("TB8CBO"),
        QStringLiteral("TB8VINC"),
        QStringLiteral("TB8DESL"),
        QStringLiteral("TB8TPSAL"),
        kTB8FXCEP,
        QStringLiteral("TB8AFAST"),
        kTBUFCEP,
    };
    return nomes;
}

// The field FindKey looks a code up on.
QString campoCodigo(const EstruturaTabela &e)
{
    // Without a primary index the first field of the structure stands in for the code. value(0)
    // gives a default entry on an empty list, where an index would go out of range.
    const DefinicaoIndice *p = e.primario();
    return p ? p->listaCampos().value(0) : e.campos.value(0).nome;
}

int larguraCodigo(const EstruturaTabela &e)
{
    const int pos = e.posicao(campoCodigo(e));
    // 0 means that the width is not known, and busca() then leaves the code uncut.
    return pos >= 0 ? e.campos[pos].largura : 0;
}

Tabela &tabelaBrivon(const QString &nome)
{
    if (!dmBrivon)
        throw std::logic_error("the lookup data module is not open");
    TdmBrivon &dm = *dmBrivon;
    // The match is on the name each table reports, not on the member's name. A name that none of
    // them bears is an error of the caller and throws, so that it cannot pass for a code without a
    // row.
    for (Tabela *t : {&dm.taMunicipio, &dm.taUF, &dm.taCNAE, &dm.taNatJu, &dm.taNacionalidade, &dm.taMensagem,
                      &dm.taInstrucao, &dm.taAdmissao, &dm.taRaca, &dm.taCBO, &dm.taTpVinc, &dm.taDesl, &dm.taSalario,
                      &dm.taFaixaCEP, &dm.TaAfastamento})
        if (t->nome().compare(nome, Qt::CaseInsensitive) == 0)
            return *t;
    throw std::logic_error("not a lookup table of the data module");
}

ConsultaApoio::Uf ufDaTabela(const Tabela &t)
{
    return {t.asString(QStringLiteral("CoUf")), t.asString(QStringLiteral("SgUf")), t.asString(QStringLiteral("NoUf"))};
}

QList<ConsultaApoio::FaixaCep> faixasDe(const std::function<QString(const QString &)> &valor)
{
    // Both ranges are given even when the bounds of one are blank, so a caller has to expect blank
    // bounds. The callback lets a cursor and a row in memory share these field names.
    return {{valor(QStringLiteral("CoCep1Inicial")), valor(QStringLiteral("CoCep1Final"))},
            {valor(QStringLiteral("CoCep2Inicial")), valor(QStringLiteral("CoCep2Final"))}};
}

ApoioBrivon &apoioPadrao()
{
    static ApoioBrivon apoio;
    return apoio;
}

} // namespace

// ---- ConsultaApoio ----

bool ConsultaApoio::logico(const QString &tabela, QStringView codigo, const QString &nomeCampo)
{
    // An empty optional is unequal to any value, so a missing code gives false without a test of
    // its own. The text must be exactly "True".
    return campo(tabela, codigo, nomeCampo) == QStringLiteral("True");
}

std::optional<ConsultaApoio::Municipio> ConsultaApoio::municipio(const QString &coMunicipio)
{
    // The existence test decides the answer; each field is then looked up by itself, which makes
    // five lookups of the same code in all.
    if (!existe(kTB8MUNIC, coMunicipio))
        return std::nullopt;
    return Municipio{campo(kTB8MUNIC, coMunicipio, QStringLiteral("CoMunicipio")).value_or(QString()),
                     campo(kTB8MUNIC, coMunicipio, QStringLiteral("NoMunicipio")).value_or(QString()),
                     campo(kTB8MUNIC, coMunicipio, QStringLiteral("CoCep")).value_or(QString()),
                     campo(kTB8MUNIC, coMunicipio, QStringLiteral("InFaixa")).value_or(QString())};
}

ConsultaApoio &ConsultaApoio::atual()
{
    return s_instalada ? *s_instalada : apoioPadrao();
}

// The previous pointer is saved before the new one replaces it, so uses can nest: with B installed
// inside A, the end of B brings A back. They have to end in the reverse order of their creation.
ConsultaApoio::Uso::Uso(ConsultaApoio &apoio)
    : m_anterior(s_instalada)
{
    s_instalada = &apoio;
}

ConsultaApoio::Uso::~Uso()
{
    s_instalada = m_anterior;
}

// ---- ApoioBrivon ----

bool ApoioBrivon::existe(const QString &tabela, QStringView codigo)
{
    return tabelaBrivon(tabela).findKey({codigo.toString()});
}

std::optional<QString> ApoioBrivon::campo(const QString &tabela, QStringView codigo, const QString &nomeCampo)
{
    Tabela &t = tabelaBrivon(tabela);
    // The field is read from the row this find stops on, so a failed find must return before the
    // read.
    if (!t.findKey({codigo.toString()}))
        return std::nullopt;
    return t.asString(nomeCampo);
}

std::optional<ConsultaApoio::Uf> ApoioBrivon::ufPorCodigo(const QString &coUf)
{
    Tabela &t = tabelaBrivon(kTBUF);
    if (!t.findKey({coUf}))
        return std::nullopt;
    return ufDaTabela(t);
}

std::optional<ConsultaApoio::Uf> ApoioBrivon::ufPorSigla(const QString &sgUf)
{
    Tabela &t = tabelaBrivon(kTBUF);
    // The other lookups find TBUF rows by the primary index: put it back whatever happens.
    struct VoltaIndice {
        Tabela &t;
        ~VoltaIndice() { t.setIndexFieldNames(QString()); }
    } volta{t};
    t.setIndexFieldNames(QStringLiteral("SgUf"));
    if (!t.findKey({sgUf}))
        return std::nullopt;
    // The result is built before `volta` is destroyed, so the row is still read under the SgUf
    // order. The index is put back only after that.
    return ufDaTabela(t);
}

std::optional<QList<ConsultaApoio::FaixaCep>> ApoioBrivon::faixasMunicipio(const QString &coMunicipio)
{
    Tabela &t = tabelaBrivon(kTB8FXCEP);
    if (!t.findKey({coMunicipio}))
        return std::nullopt;
    return faixasDe([&t](const QString &c) { return t.asString(c); });
}

QList<ConsultaApoio::FaixaCep> ApoioBrivon::faixasUf(const QString &coUf)
{
    if (!dmBrivon)
        throw std::logic_error("the lookup data module is not open");
    Consulta &q = dmBrivon->qryUfCep;
    // One query object serves all calls. It is closed before the parameter changes so that open()
    // runs with this state's code, and closed again once the rows are copied out.
    q.close();
    q.setParam(QStringLiteral("xCoUf"), coUf);
    q.open();
    QList<FaixaCep> faixas;
    for (; !q.eof(); q.next())
        faixas.append({q.asString(QStringLiteral("CoCepInicial")), q.asString(QStringLiteral("CoCepFinal"))});
    q.close();
    return faixas;
}

namespace {

// A row in stored form (logical fields "True" or "False") from each field's value by position.
template <typename Valor> QList<QString> linhaArmazenada(const EstruturaTabela &e, Valor valor)
{
    QList<QString> linha;
    linha.reserve(e.campos.size());
    for (int i = 0; i < e.campos.size(); ++i) {
        const DefinicaoCampo &c = e.campos[i];
        // Only "True" and "1" count as true. Anything else, a null or a lower-case "true"
        // included, is stored as "False", so a logical field is never blank in memory.
        if (c.logico) {
            const QString v = valor(i);
            linha << ((v == QLatin1String("True") || v == QLatin1String("1")) ? QStringLiteral("True")
                                                                              : QStringLiteral("False"));
        } else {
            linha << Tabela::formaArmazenada(valor(i), c.largura);
        }
    }
    return linha;
}

// The whole table in the order a cursor walks it: its primary index, then the rowid.
// A field of the structure the stored table lacks reads as null; a logical field as
// its number, as the cursor takes it.
void percorre(const QSqlDatabase &db, const QString &nome, const EstruturaTabela &e,
              const std::function<void(const Instrucao &, const QList<int> &)> &linha)
{
    if (!Esquema::existeTabela(db, nome))
        throw ErroMotor(ErroMotor::TabelaInexistente, QStringLiteral("Table does not exist. Table: %1").arg(nome));
    const EstruturaTabela armazenada = Esquema::le(db, nome);
    QStringList colunas;
    QList<int> colunaDoCampo; // -1: not stored
    for (const DefinicaoCampo &c : e.campos) {
        const int p = armazenada.posicao(c.nome);
        // The column number is the size of the list before the name is appended. With fields A, B,
        // C and B not stored, the columns are A, C and the map is 0, -1, 1.
        colunaDoCampo << (p < 0 ? -1 : int(colunas.size()));
        if (p >= 0)
            colunas << Esquema::identificador(armazenada.campos[p].nome);
    }
    QStringList ordem;
    if (const DefinicaoIndice *p = armazenada.primario())
        for (const QString &c : p->listaCampos())
            ordem << Esquema::identificador(c);
    // The rowid settles the order of rows with equal keys, and is the whole order when the table
    // has no primary index.
    ordem << QStringLiteral("rowid");
    // With no field in common, NULL keeps the statement valid and it still gives one result row
    // for each stored row.
    Instrucao q(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                        .arg(colunas.isEmpty() ? QStringLiteral("NULL") : colunas.join(QStringLiteral(", ")),
                             Esquema::identificador(nome), ordem.join(QStringLiteral(", "))));
    while (q.proxima())
        linha(q, colunaDoCampo);
}

} // namespace

// ---- ApoioMemoria ----

void ApoioMemoria::carrega(const QString &conexao)
{
    // Rows added earlier by insere() are dropped too; rows meant to complete a load have to be
    // inserted after it.
    m_tabelas.clear();
    const QSqlDatabase db = Conexao::conexao(conexao);
    for (const QString &nome : tabelasRegras()) {
        const EstruturaTabela &e = Tabelas::estrutura(nome);
        // The entry is made even when the table turns out to have no rows. The reference is good
        // only until another table is added, as a growing QHash may move its values.
        TabelaMemoria &m = tabelaParaCarga(nome, e);
        percorre(db, nome, e, [&](const Instrucao &q, const QList<int> &coluna) {
            m.indexa(linhaArmazenada(e, [&](int i) {
                // A null text here becomes "False" in linhaArmazenada() if the field is logical.
                if (coluna[i] < 0)
                    return QString();
                // Any number but zero is true. The "1" or "0" is only a step on the way:
                // linhaArmazenada() turns it into "True" or "False".
                if (e.campos[i].logico)
                    return q.inteiro(coluna[i]) != 0 ? QStringLiteral("1") : QStringLiteral("0");
                return q.texto(coluna[i]);
            }));
        });
    }
}

void ApoioMemoria::insere(const QString &tabela, const QHash<QString, QString> &valores)
{
    const EstruturaTabela &e = Tabelas::estrutura(tabela);
    tabelaParaCarga(tabela, e).indexa(linhaArmazenada(e, [&](int i) {
        QString v;
        // A field without a value stays null, and a name the table does not have is passed over in
        // silence. If two keys differ only in case, the one the hash walks last wins, and that
        // order is not defined.
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(e.campos[i].nome, Qt::CaseInsensitive) == 0)
                v = it.value();
        return v;
    }));
}

ApoioMemoria::TabelaMemoria &ApoioMemoria::tabelaParaCarga(const QString &nome, const EstruturaTabela &e)
{
    TabelaMemoria &m = m_tabelas[nome.toUpper()];
    // Positions already filled mean that the table was prepared by an earlier row, so its indexes
    // must be kept as they are.
    if (!m.posicoes.isEmpty())
        return m;
    for (int i = 0; i < e.campos.size(); ++i) {
        m.posicoes.insert(e.campos[i].nome, i);
        m.posicoes.insert(e.campos[i].nome.toUpper(), i);
    }
    m.larguraCodigo = larguraCodigo(e);
    // The first entry has to be the field that campoCodigo() names, since indexa() takes the row's
    // code from chave[0].
    const QStringList chave = e.primario() ? e.primario()->listaCampos() : QStringList{campoCodigo(e)};
    for (const QString &c : chave)
        m.chave << m.posicao(c);
    // A state has several rows in TBUFCEP, so these are kept as groups and not one row per code.
    // TBUF is the one table also searched by abbreviation.
    if (nome.compare(kTBUFCEP, Qt::CaseInsensitive) == 0)
        m.indice = TabelaMemoria::Indice::Grupos;
    else if (nome.compare(kTBUF, Qt::CaseInsensitive) == 0)
        m.indice = TabelaMemoria::Indice::PorCodigoESigla;
    return m;
}

int ApoioMemoria::TabelaMemoria::posicao(const QString &campo) const
{
    auto p = posicoes.constFind(campo);
    if (p == posicoes.cend())
        p = posicoes.constFind(campo.toUpper());
    return p == posicoes.cend() ? -1 : *p;
}

QString ApoioMemoria::TabelaMemoria::valor(const Linha &linha, const QString &campo) const
{
    const int p = posicao(campo);
    // An unknown field reads as null here, whereas campo() throws for it.
    return p < 0 ? QString() : linha[p];
}

void ApoioMemoria::TabelaMemoria::indexa(const Linha &linha)
{
    if (indice == Indice::Grupos) {
        // The rows keep the order they were added in. The early return leaves porCodigo empty for
        // this table, so existe() and campo() find no code in it; only faixasUf() reads the
        // groups.
        grupos[valor(linha, QStringLiteral("COUF"))].append(linha);
        return;
    }
    // FindKey finds the first row of a code in primary-index order.
    auto chaveDe = [this](const Linha &l) {
        QStringList partes;
        for (const int p : chave)
            partes << (p < 0 ? QString() : l[p]);
        return partes;
    };
    // When the structure has no usable code field, all rows fall under the same null code.
    const QString codigo = chave.value(0, -1) < 0 ? QString() : linha[chave[0]];
    auto it = porCodigo.find(codigo);
    // Rows from insere() may come in any order, so the lowest key has to win: after ("41", "B"), a
    // row ("41", "A") takes its place. The fields are compared as text, one after the other, and
    // with equal keys the earlier row stays.
    if (it == porCodigo.end() || chaveDe(linha) < chaveDe(*it))
        porCodigo.insert(codigo, linha);
    if (indice == Indice::PorCodigoESigla) {
        const QString sigla = valor(linha, QStringLiteral("SGUF")).toUpper();
        // Here the first row added with an abbreviation stays, whatever its key.
        if (!porSigla.contains(sigla))
            porSigla.insert(sigla, linha);
    }
}

const ApoioMemoria::TabelaMemoria *ApoioMemoria::tabela(const QString &nome) const
{
    // Names are kept in capitals; most callers already give them so.
    auto t = m_tabelas.constFind(nome);
    if (t == m_tabelas.cend())
        t = m_tabelas.constFind(nome.toUpper());
    // The pointer leads into the hash itself, so it must not be kept across a carrega() or an
    // insere().
    return t == m_tabelas.cend() ? nullptr : &*t;
}

ApoioMemoria::Busca ApoioMemoria::busca(const QString &nomeTabela, QStringView codigo) const
{
    const TabelaMemoria *t = tabela(nomeTabela);
    if (!t)
        return {};
    // The stored form of the code, looked up without a copy of it.
    QStringView chave = t->larguraCodigo > 0 ? codigo.left(t->larguraCodigo) : codigo;
    // The cut comes before the blanks go, so that blanks the cut leaves at the end are stripped as
    // well: with width 3, "12 34" becomes "12 " and then "12".
    while (!chave.isEmpty() && chave.back() == QLatin1Char(' '))
        chave.chop(1);
    // fromRawData() borrows the caller's characters. That is enough for the search, but this
    // string must not be stored.
    const auto l = t->porCodigo.constFind(QString::fromRawData(chave.data(), chave.size()));
    return {t, l == t->porCodigo.cend() ? nullptr : &*l};
}

bool ApoioMemoria::existe(const QString &tabela, QStringView codigo)
{
    return busca(tabela, codigo).linha != nullptr;
}

std::optional<QString> ApoioMemoria::campo(const QString &nomeTabela, QStringView codigo, const QString &nomeCampo)
{
    const Busca b = busca(nomeTabela, codigo);
    if (!b.linha)
        return std::nullopt;
    const int p = b.tabela->posicao(nomeCampo);
    // Reached only when the row exists: a misspelt field with an unknown code gives nothing and
    // does not throw.
    if (p < 0)
        throw std::logic_error("no such field in the lookup table");
    return (*b.linha)[p];
}

std::optional<ConsultaApoio::Uf> ApoioMemoria::ufPorCodigo(const QString &coUf)
{
    const auto [t, l] = busca(kTBUF, coUf);
    if (!l)
        return std::nullopt;
    return Uf{t->valor(*l, QStringLiteral("COUF")), t->valor(*l, QStringLiteral("SGUF")),
              t->valor(*l, QStringLiteral("NOUF"))};
}

std::optional<ConsultaApoio::Uf> ApoioMemoria::ufPorSigla(const QString &sgUf)
{
    const TabelaMemoria *t = tabela(kTBUF);
    if (!t)
        return std::nullopt;
    // The same steps as for the key in indexa(), stored form and then capitals, so "sp" finds the
    // row whose SgUf is "SP".
    const auto l = t->porSigla.constFind(Tabela::formaArmazenada(sgUf, 2).toUpper());
    if (l == t->porSigla.cend())
        return std::nullopt;
    return Uf{t->valor(*l, QStringLiteral("COUF")), t->valor(*l, QStringLiteral("SGUF")),
              t->valor(*l, QStringLiteral("NOUF"))};
}

std::optional<QList<ConsultaApoio::FaixaCep>> ApoioMemoria::faixasMunicipio(const QString &coMunicipio)
{
    const auto [t, l] = busca(kTB8FXCEP, coMunicipio);
    if (!l)
        return std::nullopt;
    // The pointers are captured under names of their own because, before C++20, a lambda cannot
    // capture structured bindings directly.
    return faixasDe([t = t, l = l](const QString &c) { return t->valor(*l, c); });
}

QList<ConsultaApoio::FaixaCep> ApoioMemoria::faixasUf(const QString &coUf)
{
    QList<FaixaCep> faixas;
    const TabelaMemoria *t = tabela(kTBUFCEP);
    if (!t)
        return faixas;
    // The groups are keyed by the stored CoUf, so the code takes that form first. value() gives an
    // empty list for a state without rows, and the answer is then empty too.
    for (const Linha &l : t->grupos.value(Tabela::formaArmazenada(coUf, 2)))
        faixas.append({t->valor(l, QStringLiteral("COCEPINICIAL")), t->valor(l, QStringLiteral("COCEPFINAL"))});
    return faixas;
}
