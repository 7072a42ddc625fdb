/*
 * Runs the consistency checks of a declaration and writes their findings. CriticaDeclaracao enters
 * executaCritica, which clears the shared flags, loads the lookup copy, builds an Execucao, opens
 * the transaction and turns the outcome into result bits. Execucao::executa measures the work,
 * then reads one establishment at a time into m_emp and its links one by one into m_vinc; the
 * check methods read those buffers and send findings through achado and gravaErro to
 * GravacaoAchados. The object returned by estado() carries the stop request and the error and
 * warning flags between the run and the free functions that callers use.
 */
#include "rules/ugCriticaDeclaracao.h"

#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "db/Tabelas.h"
#include "db/TabelasTrabalho.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"
#include "platform/Estrutura.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "rules/ConsultaApoio.h"
#include "rules/GravacaoAchados.h"
#include "rules/ugCriticaDeclaracaoExecucao.h"
#include "rules/ugNotacaoCritica.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <memory>

namespace CriticaDeclaracaoInterna {

namespace {

// The place of a name here is the index of its value in m_resp: the SELECT lists the columns in
// this order and leLinha copies them by position. Moving a name means moving its index constant
// too.
constexpr const char *NomesResp[] = {
    "CoCgcCeiResponsavel",     "InInscrResponsavel",      "NoResponsavelArquivo",
    "EdLogradouroRespArquivo", "NuLogradouroRespArquivo", "TxComplementoRespArquivo",
    "NoBairroRespArquivo",     "CoCepRespArquivo",        "CoMunicipioRespArquivo",
    "NoMunicipioRespArquivo",  "SgUfRespArquivo",         "NuFoneDDD",
    "NuFoneAssinante",         "TxEMailRespArquivo",      "InRetificacao",
    "DaRetificacao",           "InAntecipacao",           "DaGeracao",
};
// Catches a missing or an extra name at compile time, but not two names that have changed places.
static_assert(std::size(NomesResp) == NCamposResp);

constexpr const char *NomesEmp[] = {
    "AnBase",
    "CoCgcCeiEstabelecimento",
    "NuPrefixoEstabelecimento",
    "CoCgcVinculado",
    "NoRazaoEstabelecimento",
    "EdEstabelecimento",
    "NuEnderecoEstabelecimento",
    "TxComplemEstabelecimento",
    "NoBairroEstabelecimento",
    "CoCepEstabelecimento",
    "CoMunicipio",
    "NoMunicEstabelecimento",
    "SgUf",
    "NuDDD",
    "NuTelefone",
    "CoCnae",
    "CoNaturezaJuridica",
    "NuProprietEstabelecimento",
    "MeDataBase",
    "InInscrEstabelecimento",
    "InOrviNegEstabelecimento",
    "TxUsoEstabelecimento",
    "NuEstrangeirosEstabelec",
    "InOpcaoAberta",
    "InPorte",
    "InOptanteSimples",
    "InEncerramentoAtividade",
    "DaEncerramentoAtividade",
    "InParticipaPAT",
    "NuVinculoPatMaior5",
    "NuVinculoPatMenor5",
    "PoServicoProprio",
    "PoAdmCozinha",
    "PoRefeicaoConvenio",
    "PoRefeicaoTransportadora",
    "PoCestaAlimento",
    "PoAlimentacaoConvenio",
    "TxEmailEstabelecimento",
};
static_assert(std::size(NomesEmp) == NCamposEmp);

constexpr const char *NomesVinc[] = {
    "AnBase",
    "CoCgcCeiEstabelecimento",
    "NuPrefixoEstabelecimento",
    "CoPisPasepEmpregado",
    "DaAdmissaoEmpregado",
    "NoEmpregado",
    "NuSequencialRegistro",
    "DaNascimentoEmpregado",
    "CoNacionalidade",
    "AnChegadaEmpregado",
    "CoInstrucao",
    "NuCartTrabEmpregado",
    "CoCpfEmpregado",
    "CoTipoAdmissao",
    "VaSalContratualEmpregado",
    "CoTipoSalarioContratual",
    "HoSemanaisEmpregado",
    "CoCbo",
    "CoVinculo",
    "CoCausaDesligamento",
    "DaDesligamentoEmpregado",
    "VaJaneiroEmpregado",
    "VaFevereiroEmpregado",
    "VaMarcoEmpregado",
    "VaAbrilEmpregado",
    "VaMaioEmpregado",
    "VaJunhoEmpregado",
    "VaJulhoEmpregado",
    "VaAgostoEmpregado",
    "VaSetembroEmpregado",
    "VaOutubroEmpregado",
    "VaNovembroEmpregado",
    "VaDezembroEmpregado",
    "Me13AdiantamentoEmpregado",
    "Va13AdiantamentoEmpregado",
    "Me13ParcelaFinalEmpregado",
    "Va13ParcelaFinalEmpregado",
    "TxUsoEmpregado",
    "CoTipoRaca",
    "InDeficienteFisico",
    "VaAvisoPrevioEmpregado",
    "InAlvaraEmpregado",
    "InSexo",
    "CoMotivoPrimAfas",
    "DaInicioprimeiroAfas",
    "DaFinalPrimeiroAfas",
    "CoMotivoSeguAfas",
    "DaInicioSegundoAfas",
    "DaFinalSegundoAfas",
    "CoMotivoTercAfas",
    "DaInicioTerceiroAfas",
    "DaFinalTerceiroAfas",
};
static_assert(std::size(NomesVinc) == NCamposVinc);

template <std::size_t N> QString listaCampos(const char *const (&nomes)[N])
{
    QStringList campos;
    for (const char *nome : nomes)
        campos << Esquema::identificador(QString::fromLatin1(nome));
    return campos.join(QStringLiteral(", "));
}

// The schema-qualified name of a table of the run; a missing table fails as the
// engine's opening did.
QString tabelaQualificada(const QSqlDatabase &db, const QString &tabela)
{
    const QString banco = Esquema::bancoDaTabela(db, tabela);
    if (banco.isEmpty())
        throw ErroMotor(ErroMotor::TabelaInexistente, QStringLiteral("Table does not exist. Table: %1").arg(tabela));
    return Esquema::identificador(banco) + QLatin1Char('.') + Esquema::identificador(tabela);
}

using ComandoSql::prepara;

void leLinha(const Instrucao &q, QVector<QString> &linha)
{
    for (int i = 0; i < linha.size(); ++i)
        q.leTexto(i, linha[i]);
}

// Starts the statement over before binding, so a read left unfinished for another key cannot go
// on. The three positions follow the question marks of ChaveEstabelecimento.
void ligaChave(Instrucao &q, const QString &ano, const QString &inscricao, const QString &prefixo)
{
    q.reinicia();
    q.liga(0, ano);
    q.liga(1, inscricao);
    q.liga(2, prefixo);
}

QString nomeTabela(bool trabalho, const char *deTrabalho, const char *daDeclaracao)
{
    return QString::fromLatin1(trabalho ? deTrabalho : daDeclaracao);
}

const QString ChaveEstabelecimento = QStringLiteral(
    "\"AnBase\" = ? AND \"CoCgcCeiEstabelecimento\" = ? AND \"NuPrefixoEstabelecimento\" = ?");

} // namespace

// One object for the whole process, built at the first call. InterrompeCritica, HouveErros and
// HouveAvisos reach it without knowing the Execucao, and its flags outlive the run.
EstadoCritica &estado()
{
    static EstadoCritica s;
    return s;
}

// Fifteen significant digits hide the binary rest of a sum: 0.1 + 0.2 gives 0.3. From 1e15 on the
// text turns to exponent form, such as 1e+15.
QString TextoGeral(double valor)
{
    return QString::number(valor, 'g', 15);
}

Execucao::Execucao(const ProgressoCritica &progresso, const QString &banco, bool usaTabelasTrabalho, bool modoAnalise)
    : m_progresso(progresso)
    , m_banco(banco)
    , m_trabalho(usaTabelasTrabalho)
    , m_modoAnalise(modoAnalise)
    , m_resp(NCamposResp)
    , m_emp(NCamposEmp)
    , m_vinc(NCamposVinc)
{
    abreTabelas();
}

void Execucao::abreTabelas()
{
    const QSqlDatabase db = Conexao::conexao(m_banco);
    m_tabResp = tabelaQualificada(db, nomeTabela(m_trabalho, "Te8Resp", "BD8RESP"));
    m_tabEmp = tabelaQualificada(db, nomeTabela(m_trabalho, "Te8Emp", "BD8EMP"));
    const QString vinculos = nomeTabela(m_trabalho, "Te8Vinc", "BD8VINC");
    m_tabVinc = tabelaQualificada(db, vinculos);

    m_quResp = Instrucao(
        db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(listaCampos(NomesResp), m_tabResp));
    m_quEmp = Instrucao(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(listaCampos(NomesEmp), m_tabEmp, ChaveEstabelecimento));
    // A partial key of the primary index: the links of one establishment in index order.
    m_quVinculos = Instrucao(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY \"AnBase\", "
                                                "\"CoCgcCeiEstabelecimento\", \"NuPrefixoEstabelecimento\", "
                                                "\"CoPisPasepEmpregado\", \"DaAdmissaoEmpregado\", \"NoEmpregado\", "
                                                "\"NuSequencialRegistro\"")
                                     .arg(listaCampos(NomesVinc), m_tabVinc, ChaveEstabelecimento));
    // One read per establishment serves the duplicate checks 3 and 8 of all its links.
    m_quEmpregados = Instrucao(
        db, QStringLiteral("SELECT \"CoPisPasepEmpregado\", \"NoEmpregado\", \"DaNascimentoEmpregado\", "
                           "\"DaAdmissaoEmpregado\" FROM %1 WHERE %2")
                .arg(m_tabVinc, ChaveEstabelecimento));
    // Stays empty for the declaration tables, which tells preparaTabelas that there is no index to
    // create.
    m_vinculosTrabalho = m_trabalho ? vinculos : QString();
}

void Execucao::preparaTabelas()
{
    const QSqlDatabase db = Conexao::conexao(m_banco);
    // The work copy of the links comes without the primary index: the duplicate
    // searches need one.
    if (!m_vinculosTrabalho.isEmpty()) {
        // IF NOT EXISTS lets a later run over the same work tables keep the index. SQLite takes
        // the database name before the index name and wants the table after ON unqualified, hence
        // the two separate identifiers.
        const QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1.\"Te8VincCritica\" ON %2 "
                                           "(\"AnBase\", \"CoCgcCeiEstabelecimento\", \"NuPrefixoEstabelecimento\", "
                                           "\"CoPisPasepEmpregado\", \"DaAdmissaoEmpregado\")")
                                .arg(Esquema::identificador(Esquema::bancoDaTabela(db, m_vinculosTrabalho)),
                                     Esquema::identificador(m_vinculosTrabalho));
        ComandoSql::executa(db, sql);
    }
    // Old findings go before new ones are written, so two runs never mix.
    GravacaoAchados::apaga(m_banco);
}

// Answers false when the user stopped the run and true when it reached the end. The responsible
// person must come before the establishments, as criticaResponsavel stores the InAntecipacao flag
// that criticaAnoBase reads for them.
bool Execucao::executa(const QList<bool> *selecao, const QString &anoFiltro, bool criticaResp)
{
    preparaTabelas();

    // First pass: the size of the work, for the progress bar.
    const QList<EstabelecimentoCritica> estabelecimentos = EstabelecimentosCritica(m_trabalho, anoFiltro, m_banco);
    auto selecionado = [selecao](qsizetype posicao) {
        return !selecao || (posicao < selecao->size() && selecao->at(posicao));
    };
    double total = 0;
    for (qsizetype i = 0; i < estabelecimentos.size(); ++i) {
        if (!selecionado(i))
            continue;
        // An establishment weighs one unit plus its declared number of links, matching the calls
        // of avancaProgresso. The declared number can differ from the rows really read, and text
        // that is not a number counts as 0.
        total += 1 + double(NotacaoCritica::numero(AllTrim(estabelecimentos[i].NuVinculosEstabelecimento)).value_or(0));
    }
    // Units of work per percent: 250 units give 2.5, 50 units give 0.5.
    m_passo = total / 100;
    m_processados = 0;
    m_posicao = 0;
    if (m_progresso.posiciona)
        m_progresso.posiciona(0);

    if (criticaResp)
        criticaResponsavel();

    // Second pass.
    for (qsizetype i = 0; i < estabelecimentos.size(); ++i) {
        // An establishment whose row is not found by its key is passed over, as m_emp would still
        // hold the previous one.
        if (!selecionado(i) || !leEstabelecimento(estabelecimentos[i]))
            continue;
        criticaEstabelecimento();
        avancaProgresso();
        if (verificaInterrupcao())
            return false;
        int contagem = 0;
        if (!criticaVinculos(contagem))
            return false;
        // contagem counts the rows really read, not the declared number; zero rows together with
        // the mark 0 is the contradiction reported here.
        if (contagem == 0 && e(eInOrviNegEstabelecimento) == QLatin1String("0"))
            achado(Severidade::Erro, 1, QStringLiteral("1673"),
                   {{"1661", QStringLiteral("0")}, {"1622", e(eInOrviNegEstabelecimento)}});
        criticaEstrangeiros(contagem);
    }
    if (m_posicao != 100 && m_progresso.posiciona)
        m_progresso.posiciona(100);
    m_posicao = 100;
    processaMensagens(true);
    return true;
}

// With no row at all the fields become null strings, so the checks still run and judge them as
// empty instead of meeting values of an earlier read.
void Execucao::leResponsavel()
{
    m_quResp.reinicia();
    if (m_quResp.proxima())
        leLinha(m_quResp, m_resp);
    else
        m_resp.fill(QString());
    m_quResp.reinicia();
}

bool Execucao::leEstabelecimento(const EstabelecimentoCritica &chave)
{
    ligaChave(m_quEmp, chave.AnBase, chave.CoCgcCeiEstabelecimento, chave.NuPrefixoEstabelecimento);
    const bool achou = m_quEmp.proxima();
    if (achou)
        leLinha(m_quEmp, m_emp);
    m_quEmp.reinicia();
    // Makes the first finding of this establishment write its own record; without it the finding
    // would hang on the record of the previous one.
    m_registroEstabelecimento = 0;
    return achou;
}

// Two links belong to the same employee when this key is equal. A PIS/PASEP of 12345678901 stands
// alone, while 00000000000 with ANA gives the zeros, the separator U+001F and ANA.
QString EmpregadosEstabelecimento::chave(const QString &pis, const QString &nome)
{
    // The name tells employees apart only when the PIS/PASEP is all zeros.
    return TodosZeros(pis) ? pis + QChar(u'\x1f') + nome : pis;
}

// Existing elements are overwritten before new ones are added, so m_quantos, not the vector's
// size, tells how many are valid: entries left over from a longer establishment may follow them.
void EmpregadosEstabelecimento::le(Instrucao &q)
{
    m_quantos = 0;
    while (q.proxima()) {
        if (m_quantos == m_vinculos.size())
            m_vinculos.emplace_back();
        Vinculo &v = m_vinculos[m_quantos++];
        q.leTexto(0, v.chave);
        if (TodosZeros(v.chave))
            v.chave = chave(v.chave, q.texto(1));
        q.leTexto(2, v.nascimento);
        q.leTexto(3, v.admissao);
    }
    // doEmpregado uses a binary search and needs this order; the sort stops at m_quantos so that
    // leftover entries stay out.
    std::sort(m_vinculos.begin(), m_vinculos.begin() + m_quantos,
              [](const Vinculo &a, const Vinculo &b) { return a.chave < b.chave; });
}

// Gives the links that share the key as a view into m_vinculos, empty when there are none. A
// search with the key of a link of this establishment finds that link as well, so a repeated
// employee shows as more than one entry. The view is good until the next le.
std::span<const EmpregadosEstabelecimento::Vinculo> EmpregadosEstabelecimento::doEmpregado(const QString &chave) const
{
    struct PorChave {
        bool operator()(const Vinculo &v, const QString &c) const { return v.chave < c; }
        bool operator()(const QString &c, const Vinculo &v) const { return c < v.chave; }
    };
    const auto [inicio, fim] = std::equal_range(m_vinculos.cbegin(), m_vinculos.cbegin() + m_quantos, chave,
                                                PorChave{});
    return {inicio, fim};
}

// Needs m_anoBaseEstab, which criticaEstabelecimento sets, so it must run after that method for
// the same establishment.
void Execucao::leEmpregados()
{
    ligaChave(m_quEmpregados, m_anoBaseEstab, e(eCoCgcCeiEstabelecimento), e(eNuPrefixoEstabelecimento));
    m_empregados.le(m_quEmpregados);
    m_quEmpregados.reinicia();
}

bool Execucao::criticaVinculos(int &contagem)
{
    // The employee list must be ready before the first link, since the duplicate checks compare a
    // link with the others of the establishment.
    leEmpregados();
    ligaChave(m_quVinculos, m_anoBaseEstab, e(eCoCgcCeiEstabelecimento), e(eNuPrefixoEstabelecimento));
    while (m_quVinculos.proxima()) {
        leLinha(m_quVinculos, m_vinc);
        criticaVinculo();
        ++contagem;
        avancaProgresso();
        if (verificaInterrupcao()) {
            m_quVinculos.reinicia();
            return false;
        }
    }
    m_quVinculos.reinicia();
    m_empregados.limpa();
    return true;
}

void Execucao::criticaEstrangeiros(int contagem)
{
    // A count that is not a whole number is taken as none: the establishment's
    // form and the import store digits there.
    const QString texto = AllTrim(e(eNuEstrangeirosEstabelec));
    const qint64 estrangeiros = NotacaoCritica::numero(texto).value_or(0);
    // Integer division drops the rest: with 11 links 11 / 3 is 3, so 4 foreigners give the warning
    // and 3 do not. Below 5 links nothing is reported.
    if (contagem >= 5 && estrangeiros >= 1 && contagem / 3 < estrangeiros)
        achado(Severidade::Aviso, 1, QStringLiteral("1670"),
               {{"1661", QString::number(contagem)}, {"1659", QString::number(estrangeiros)}});
}

void Execucao::avancaProgresso()
{
    // No work counted (nothing selected, or counts that are not numbers): the bar
    // stays; it never passes 100.
    if (m_passo <= 0)
        return;
    m_processados += 1;
    // Up to a full percent the units just add up. With m_passo 2.5 the third unit passes it: n is
    // 1, the position rises by 1 and 0.5 stays for later.
    if (m_processados <= m_passo)
        return;
    const double n = std::floor(m_processados / m_passo);
    m_processados -= n * m_passo;
    const int posicao = int(std::min<double>(100, m_posicao + n));
    if (posicao != m_posicao) {
        m_posicao = posicao;
        if (m_progresso.posiciona)
            m_progresso.posiciona(m_posicao);
    }
    processaMensagens(false);
}

void Execucao::processaMensagens(bool sempre)
{
    if (!m_progresso.processaMensagens)
        return;
    // The first call goes through because m_bombeou is still false and the clock has not been
    // started.
    if (!sempre && m_bombeou && m_relogio.elapsed() < m_progresso.intervaloMs)
        return;
    m_progresso.processaMensagens();
    m_relogio.start();
    m_bombeou = true;
}

// Pumps events first, so a click on Cancel can set PedidoInterrupcao before it is tested. Answers
// true when the user confirms.
bool Execucao::verificaInterrupcao()
{
    processaMensagens(false);
    EstadoCritica &s = estado();
    if (!s.PedidoInterrupcao)
        return false;
    if (DesejaInterromper())
        return true;
    // A No clears the request; otherwise the question would return at the next link.
    s.PedidoInterrupcao = false;
    return false;
}

// One finding becomes one row per pair of label and content, all with the same code: 1670 in
// criticaEstrangeiros writes a row for 1661 and one for 1659.
void Execucao::achado(Severidade severidade, int tipoRegistro, const QString &retorno,
                      std::initializer_list<LinhaAchado> linhas)
{
    for (const LinhaAchado &linha : linhas)
        gravaErro(severidade, tipoRegistro, retorno, linha.first, linha.second);
}

void Execucao::gravaErro(Severidade severidade, int tipoRegistro, const QString &retorno, const char *rotulo,
                         QStringView conteudo)
{
    static const QString TextoErro = QStringLiteral("err"), TextoAviso = QStringLiteral("war");
    static const QString Tipos[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};

    EstadoCritica &s = estado();
    // Created at the first finding, so a run without findings never builds it.
    if (!m_achados)
        m_achados = std::make_unique<GravacaoAchados>(m_banco);
    if (severidade == Severidade::Erro)
        s.HouveErros = true;
    else
        s.HouveAvisos = true;
    ++s.SequencialErro;

    // The record of the finding, kept once for all of its findings.
    qint64 registro = 0;
    // Type 0, the responsible person, has no record and its rows carry 0.
    if (tipoRegistro != 0) {
        const bool vinculo = tipoRegistro == 2;
        // A reference, so the number assigned below is remembered in the member and the next
        // finding of the same record reuses it.
        qint64 &atual = vinculo ? m_registroVinculo : m_registroEstabelecimento;
        if (atual == 0) {
            GravacaoAchados::Registro r{e(eCoCgcCeiEstabelecimento),
                                        e(eInInscrEstabelecimento),
                                        e(eNuPrefixoEstabelecimento),
                                        e(eNoRazaoEstabelecimento),
                                        {},
                                        {},
                                        {},
                                        {}};
            // The number and the admission date come from m_pisGravado and m_admissaoGravada
            // rather than from m_vinc, so both must be set before a link's first finding.
            if (vinculo) {
                r.pisPasep = m_pisGravado;
                r.nomeEmpregado = v(vNoEmpregado);
                r.admissao = m_admissaoGravada;
                r.usoEmpresa = v(vTxUsoEmpregado);
            }
            atual = m_achados->registro(r);
        }
        registro = atual;
    }
    const QString tipo = tipoRegistro >= 0 && tipoRegistro <= 2 ? Tipos[tipoRegistro] : QString::number(tipoRegistro);
    m_achados->grava(severidade == Severidade::Erro ? TextoErro : TextoAviso, tipo, retorno, QLatin1StringView(rotulo),
                     conteudo, registro, s.SequencialErro);
}

void Execucao::concluiAchados()
{
    if (m_achados)
        m_achados->conclui();
}

} // namespace CriticaDeclaracaoInterna

using namespace CriticaDeclaracaoInterna;

QList<EstabelecimentoCritica> EstabelecimentosCritica(bool UsaTabelasTrabalho, const QString &AnoFiltro,
                                                      const QString &Banco)
{
    const QSqlDatabase db = Conexao::conexao(Banco);
    const QString tabela = tabelaQualificada(db, nomeTabela(UsaTabelasTrabalho, "Te8Emp", "BD8EMP"));
    QSqlQuery q = prepara(
        db, QStringLiteral("SELECT \"AnBase\", \"CoCgcCeiEstabelecimento\", "
                           "\"NuPrefixoEstabelecimento\", \"InInscrEstabelecimento\", "
                           "\"NoRazaoEstabelecimento\", \"NuVinculosEstabelecimento\" FROM %1%2 "
                           "ORDER BY \"AnBase\", \"CoCgcCeiEstabelecimento\", "
                           "\"NuPrefixoEstabelecimento\"")
                .arg(tabela, AnoFiltro.isEmpty() ? QString() : QStringLiteral(" WHERE \"AnBase\" = :ano")));
    if (!AnoFiltro.isEmpty())
        q.bindValue(QStringLiteral(":ano"), AnoFiltro);
    ComandoSql::executa(q);
    QList<EstabelecimentoCritica> lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString()});
    return lista;
}

namespace {

quint8 executaCritica(const ProgressoCritica &BarraProgresso, const QString &Banco, bool UsaTabelasTrabalho,
                      const QList<bool> *Selecao, const QString &AnoFiltro, bool CriticaResp, bool ModoAnalise)
{
    // A stop request left from before the run is dropped here, and the flags start cleared so that
    // HouveErros and HouveAvisos speak of this run alone.
    EstadoCritica &s = estado();
    s.PedidoInterrupcao = false;
    s.HouveErros = false;
    s.HouveAvisos = false;

    ApoioMemoria apoio;
    apoio.carrega(Banco);
    const ConsultaApoio::Uso uso(apoio);

    // Opening fails before anything is written.
    auto execucao = std::make_unique<Execucao>(BarraProgresso, Banco, UsaTabelasTrabalho, ModoAnalise);
    Transacao transacao(Banco);
    bool completa = false;
    try {
        completa = execucao->executa(Selecao, AnoFiltro, CriticaResp);
        execucao->concluiAchados();
    } catch (...) {
        // The findings written before the failure stay, as the rows of a run
        // without a transaction would.
        try {
            // A second engine error here is swallowed so that the first one, the cause, is what
            // reaches the caller through throw.
            execucao->concluiAchados();
        } catch (const ErroMotor &) {
        }
        execucao.reset();
        try {
            transacao.commit();
        } catch (const ErroMotor &) {
        }
        throw;
    }
    execucao.reset();
    transacao.commit();
    // An interruption hides the other two bits; HouveErros and HouveAvisos still tell what was
    // found until then.
    if (!completa)
        return CriticaInterrompida;
    return quint8((s.HouveErros ? CriticaComErros : 0) | (s.HouveAvisos ? CriticaComAvisos : 0));
}

} // namespace

quint8 CriticaDeclaracao(const ProgressoCritica &BarraProgresso, const QString &Banco, bool UsaTabelasTrabalho,
                         const QList<bool> *Selecao, const QString &AnoFiltro, bool CriticaResp, bool ModoAnalise)
{
    return EmOperacao(QStringLiteral("a verificação de consistência da declaração"), BancoOrvi::PastaDados(), [&] {
        return executaCritica(BarraProgresso, Banco, UsaTabelasTrabalho, Selecao, AnoFiltro, CriticaResp, ModoAnalise);
    });
}

// Just leaves a mark that verificaInterrupcao picks up; a request made while nothing runs is
// cleared at the next start.
void InterrompeCritica()
{
    estado().PedidoInterrupcao = true;
}

bool HouveErros()
{
    return estado().HouveErros;
}

bool HouveAvisos()
{
    return estado().HouveAvisos;
}

void CriaTabelaErros(const QString &Banco)
{
    GravacaoAchados criacao(Banco);
}

void ApagaTabelaErros(const QString &Banco)
{
    GravacaoAchados::apaga(Banco);
}
