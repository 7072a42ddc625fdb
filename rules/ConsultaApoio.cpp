#include "rules/ConsultaApoio.h"

#include "db/Tabelas.h"
#include "db/udmBrivon.h"
#include "platform/Tabela.h"

#include <functional>
#include <stdexcept>

ConsultaApoio* ConsultaApoio::s_instalada = nullptr;

namespace {

const QString kTB8MUNIC = QStringLiteral("TB8MUNIC");
const QString kTB8FXCEP = QStringLiteral("TB8FXCEP");
const QString kTBUF = QStringLiteral("TBUF");
const QString kTBUFCEP = QStringLiteral("TBUFCEP");

// The lookup tables the rules read; TBUFCEP comes through its own query.
const QStringList& tabelasRegras()
{
    static const QStringList nomes {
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
QString campoCodigo(const EstruturaTabela& e)
{
    const DefinicaoIndice* p = e.primario();
    return p ? p->listaCampos().value(0) : e.campos.value(0).nome;
}

int larguraCodigo(const EstruturaTabela& e)
{
    const int pos = e.posicao(campoCodigo(e));
    return pos >= 0 ? e.campos[pos].largura : 0;
}

Tabela& tabelaBrivon(const QString& nome)
{
    if (!dmBrivon)
        throw std::logic_error("the lookup data module is not open");
    TdmBrivon& dm = *dmBrivon;
    for (Tabela* t : { &dm.taMunicipio, &dm.taUF, &dm.taCNAE, &dm.taNatJu, &dm.taNacionalidade, &dm.taMensagem,
             &dm.taInstrucao, &dm.taAdmissao, &dm.taRaca, &dm.taCBO, &dm.taTpVinc, &dm.taDesl, &dm.taSalario,
             &dm.taFaixaCEP, &dm.TaAfastamento })
        if (t->nome().compare(nome, Qt::CaseInsensitive) == 0)
            return *t;
    throw std::logic_error("not a lookup table of the data module");
}

ConsultaApoio::Uf ufDaTabela(const Tabela& t)
{
    return { t.asString(QStringLiteral("CoUf")), t.asString(QStringLiteral("SgUf")),
        t.asString(QStringLiteral("NoUf")) };
}

QList<ConsultaApoio::FaixaCep> faixasDe(const std::function<QString(const QString&)>& valor)
{
    return { { valor(QStringLiteral("CoCep1Inicial")), valor(QStringLiteral("CoCep1Final")) },
        { valor(QStringLiteral("CoCep2Inicial")), valor(QStringLiteral("CoCep2Final")) } };
}

ApoioBrivon& apoioPadrao()
{
    static ApoioBrivon apoio;
    return apoio;
}

} // namespace

// ---- ConsultaApoio ----

bool ConsultaApoio::logico(const QString& tabela, const QString& codigo, const QString& nomeCampo)
{
    return campo(tabela, codigo, nomeCampo) == QStringLiteral("True");
}

std::optional<ConsultaApoio::Municipio> ConsultaApoio::municipio(const QString& coMunicipio)
{
    if (!existe(kTB8MUNIC, coMunicipio))
        return std::nullopt;
    return Municipio { campo(kTB8MUNIC, coMunicipio, QStringLiteral("CoMunicipio")).value_or(QString()),
        campo(kTB8MUNIC, coMunicipio, QStringLiteral("NoMunicipio")).value_or(QString()),
        campo(kTB8MUNIC, coMunicipio, QStringLiteral("CoCep")).value_or(QString()),
        campo(kTB8MUNIC, coMunicipio, QStringLiteral("InFaixa")).value_or(QString()) };
}

ConsultaApoio& ConsultaApoio::atual()
{
    return s_instalada ? *s_instalada : apoioPadrao();
}

ConsultaApoio::Uso::Uso(ConsultaApoio& apoio)
    : m_anterior(s_instalada)
{
    s_instalada = &apoio;
}

ConsultaApoio::Uso::~Uso()
{
    s_instalada = m_anterior;
}

// ---- ApoioBrivon ----

bool ApoioBrivon::existe(const QString& tabela, const QString& codigo)
{
    return tabelaBrivon(tabela).findKey({ codigo });
}

std::optional<QString> ApoioBrivon::campo(const QString& tabela, const QString& codigo, const QString& nomeCampo)
{
    Tabela& t = tabelaBrivon(tabela);
    if (!t.findKey({ codigo }))
        return std::nullopt;
    return t.asString(nomeCampo);
}

std::optional<ConsultaApoio::Uf> ApoioBrivon::ufPorCodigo(const QString& coUf)
{
    Tabela& t = tabelaBrivon(kTBUF);
    if (!t.findKey({ coUf }))
        return std::nullopt;
    return ufDaTabela(t);
}

std::optional<ConsultaApoio::Uf> ApoioBrivon::ufPorSigla(const QString& sgUf)
{
    Tabela& t = tabelaBrivon(kTBUF);
    // The other lookups find TBUF rows by the primary index: put it back whatever happens.
    struct VoltaIndice {
        Tabela& t;
        ~VoltaIndice() { t.setIndexFieldNames(QString()); }
    } volta { t };
    t.setIndexFieldNames(QStringLiteral("SgUf"));
    if (!t.findKey({ sgUf }))
        return std::nullopt;
    return ufDaTabela(t);
}

std::optional<QList<ConsultaApoio::FaixaCep>> ApoioBrivon::faixasMunicipio(const QString& coMunicipio)
{
    Tabela& t = tabelaBrivon(kTB8FXCEP);
    if (!t.findKey({ coMunicipio }))
        return std::nullopt;
    return faixasDe([&t](const QString& c) { return t.asString(c); });
}

QList<ConsultaApoio::FaixaCep> ApoioBrivon::faixasUf(const QString& coUf)
{
    if (!dmBrivon)
        throw std::logic_error("the lookup data module is not open");
    Consulta& q = dmBrivon->qryUfCep;
    q.close();
    q.setParam(QStringLiteral("xCoUf"), coUf);
    q.open();
    QList<FaixaCep> faixas;
    for (; !q.eof(); q.next())
        faixas.append({ q.asString(QStringLiteral("CoCepInicial")), q.asString(QStringLiteral("CoCepFinal")) });
    q.close();
    return faixas;
}


namespace {

// Upper-case names of the fields, as the rows in memory are keyed.
QStringList nomesMaiusculos(const EstruturaTabela& e)
{
    QStringList nomes;
    for (const DefinicaoCampo& c : e.campos)
        nomes << c.nome.toUpper();
    return nomes;
}

// A row in stored form (logical fields "True" or "False") from each field's value by position.
QHash<QString, QString> linhaArmazenada(
    const EstruturaTabela& e, const QStringList& nomes, const std::function<QString(int)>& valor)
{
    QHash<QString, QString> linha;
    for (int i = 0; i < e.campos.size(); ++i) {
        const DefinicaoCampo& c = e.campos[i];
        QString v = valor(i);
        if (c.logico)
            v = (v == QStringLiteral("True") || v == QStringLiteral("1")) ? QStringLiteral("True")
                                                                          : QStringLiteral("False");
        else
            v = Tabela::formaArmazenada(v, c.largura);
        linha.insert(nomes[i], v);
    }
    return linha;
}

} // namespace

// ---- ApoioMemoria ----

void ApoioMemoria::carrega(const QString& conexao)
{
    m_tabelas.clear();
    for (const QString& nome : tabelasRegras()) {
        Tabela t(nome, conexao);
        t.open();
        const EstruturaTabela& e = Tabelas::estrutura(nome);
        const QStringList nomes = nomesMaiusculos(e);
        // The fields the open table has, read by name as insere takes them; others stay empty.
        QList<bool> presente;
        for (const DefinicaoCampo& c : e.campos)
            presente << (t.estrutura().posicao(c.nome) >= 0);
        for (t.first(); !t.eof(); t.next())
            indexa(nome, e, linhaArmazenada(e, nomes, [&](int i) {
                return presente[i] ? t.asString(e.campos[i].nome) : QString();
            }));
        t.close();
    }
}

void ApoioMemoria::insere(const QString& tabela, const QHash<QString, QString>& valores)
{
    const EstruturaTabela& e = Tabelas::estrutura(tabela);
    indexa(tabela, e, linhaArmazenada(e, nomesMaiusculos(e), [&](int i) {
        QString v;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(e.campos[i].nome, Qt::CaseInsensitive) == 0)
                v = it.value();
        return v;
    }));
}

void ApoioMemoria::indexa(const QString& tabela, const EstruturaTabela& e, const Linha& linha)
{
    TabelaMemoria& m = m_tabelas[tabela.toUpper()];
    m.larguraCodigo = larguraCodigo(e);
    if (tabela.compare(kTBUFCEP, Qt::CaseInsensitive) == 0) {
        m.grupos[linha.value(QStringLiteral("COUF"))].append(linha);
        return;
    }
    // FindKey finds the first row of a code in primary-index order.
    const QStringList chave = e.primario() ? e.primario()->listaCampos() : QStringList { campoCodigo(e) };
    auto chaveDe = [&chave](const Linha& l) {
        QStringList partes;
        for (const QString& c : chave)
            partes << l.value(c.toUpper());
        return partes;
    };
    const QString codigo = linha.value(chave.value(0).toUpper());
    auto it = m.porCodigo.find(codigo);
    if (it == m.porCodigo.end() || chaveDe(linha) < chaveDe(*it))
        m.porCodigo.insert(codigo, linha);
    if (tabela.compare(kTBUF, Qt::CaseInsensitive) == 0) {
        const QString sigla = linha.value(QStringLiteral("SGUF")).toUpper();
        if (!m.porSigla.contains(sigla))
            m.porSigla.insert(sigla, linha);
    }
}

const ApoioMemoria::Linha* ApoioMemoria::linha(const QString& tabela, const QString& codigo) const
{
    // Names are kept in capitals; most callers already give them so.
    auto t = m_tabelas.constFind(tabela);
    if (t == m_tabelas.cend())
        t = m_tabelas.constFind(tabela.toUpper());
    if (t == m_tabelas.cend())
        return nullptr;
    const auto l = t->porCodigo.constFind(Tabela::formaArmazenada(codigo, t->larguraCodigo));
    return l == t->porCodigo.cend() ? nullptr : &*l;
}

bool ApoioMemoria::existe(const QString& tabela, const QString& codigo)
{
    return linha(tabela, codigo) != nullptr;
}

std::optional<QString> ApoioMemoria::campo(const QString& tabela, const QString& codigo, const QString& nomeCampo)
{
    const Linha* l = linha(tabela, codigo);
    if (!l)
        return std::nullopt;
    auto v = l->constFind(nomeCampo);
    if (v == l->cend())
        v = l->constFind(nomeCampo.toUpper());
    if (v == l->cend())
        throw std::logic_error("no such field in the lookup table");
    return *v;
}

std::optional<ConsultaApoio::Uf> ApoioMemoria::ufPorCodigo(const QString& coUf)
{
    const Linha* l = linha(kTBUF, coUf);
    if (!l)
        return std::nullopt;
    return Uf { l->value(QStringLiteral("COUF")), l->value(QStringLiteral("SGUF")), l->value(QStringLiteral("NOUF")) };
}

std::optional<ConsultaApoio::Uf> ApoioMemoria::ufPorSigla(const QString& sgUf)
{
    const auto t = m_tabelas.constFind(kTBUF);
    if (t == m_tabelas.cend())
        return std::nullopt;
    const auto l = t->porSigla.constFind(Tabela::formaArmazenada(sgUf, 2).toUpper());
    if (l == t->porSigla.cend())
        return std::nullopt;
    return Uf { l->value(QStringLiteral("COUF")), l->value(QStringLiteral("SGUF")), l->value(QStringLiteral("NOUF")) };
}

std::optional<QList<ConsultaApoio::FaixaCep>> ApoioMemoria::faixasMunicipio(const QString& coMunicipio)
{
    const Linha* l = linha(kTB8FXCEP, coMunicipio);
    if (!l)
        return std::nullopt;
    return faixasDe([l](const QString& c) { return l->value(c.toUpper()); });
}

QList<ConsultaApoio::FaixaCep> ApoioMemoria::faixasUf(const QString& coUf)
{
    QList<FaixaCep> faixas;
    const auto t = m_tabelas.constFind(kTBUFCEP);
    if (t == m_tabelas.cend())
        return faixas;
    for (const Linha& l : t->grupos.value(Tabela::formaArmazenada(coUf, 2)))
        faixas.append({ l.value(QStringLiteral("COCEPINICIAL")), l.value(QStringLiteral("COCEPFINAL")) });
    return faixas;
}
