/*
 * Copies chosen establishments and their links from the work tables into the 2003 declaration and
 * keeps one accounting row per establishment in TE8Imp. The accounting rows are written and
 * committed first; a second transaction then takes the establishments one at a time through the
 * rule checks, the match against BD8EMP, the copy of fields and links, and the update of the
 * accounting row. A Linha object carries the key, target prefix, counts and outcome code through
 * those steps. The two link statements are prepared once per import and reused, so their text, the
 * absent-field values and the binding order must stay in step.
 */
#include "declfile/ImportaDeclaracao.h"

#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "db/ContagemVinculos.h"
#include "db/Tabelas.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"
#include "platform/Transacao.h"
#include "rules/ugCriticaEstabelecimento.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

// An all-zero PIS/PASEP does not tell people apart, so the key comparison of links also requires
// the same name when it meets this value.
const QString PisZerado = QStringLiteral("00000000000");
// Marks a row that keeps the file's prefix. The prefix search starts at "G0" and produces digits
// and capital letters, so it cannot yield this value.
const QString SemNovoPrefixo = QStringLiteral("$$");
constexpr qint64 IntervaloEventosMs = 40;

QSqlDatabase banco()
{
    return Conexao::conexao(BancoOrvi::NomeConexao);
}

QString tabela(const QString &esquema, const QString &nome)
{
    return Esquema::identificador(esquema) + QLatin1Char('.') + Esquema::identificador(nome);
}

QString declaracao(const QString &nome)
{
    return tabela(Tabelas::BancoDeclaracao, nome);
}

QString trabalho(const QString &nome)
{
    return tabela(Tabelas::BancoTrabalho, nome);
}

// The columns of a declaration table and, for each, what the copy from its work
// table writes: the column itself unless `substituto` gives an expression.
struct Copia {
    QString colunas;
    QString valores;
};

// Builds both lists in one pass over the table structure, so position n of one always belongs to
// position n of the other. A null result from `substituto` means "copy the column"; an empty but
// non-null string would go into the SQL as it is, which is why a blank value is given as the
// literal ''.
Copia colunasCopia(const QString &nome, const std::function<QString(const QString &campo)> &substituto)
{
    QStringList colunas;
    QStringList valores;
    for (const DefinicaoCampo &c : Tabelas::estrutura(nome).campos) {
        const QString coluna = Esquema::identificador(c.nome);
        const QString outro = substituto(c.nome);
        colunas << coluna;
        valores << (outro.isNull() ? coluna : outro);
    }
    return {colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))};
}

bool campo(const QString &nome, const char *outro)
{
    return nome.compare(QLatin1String(outro), Qt::CaseInsensitive) == 0;
}

DefinicaoCampo c(const char *nome, int largura)
{
    return {QString::fromLatin1(nome), largura, false};
}

// The same three codes are tested in Ativo(); the two must change together, or the codes given to
// a row would disagree with the links actually copied.
const QString CausasAtivas = QStringLiteral("('00', '71', '78')");

// The link fields the previous year's layout does not have (its records carry no
// leaves). An imported link stores what the employee form stores for "no leave":
// the field's width in zeros.
const char *const CamposSemLayoutAnterior[] = {
    "CoMotivoPrimAfas",   "DaInicioprimeiroAfas", "DaFinalPrimeiroAfas",  "CoMotivoSeguAfas",    "DaInicioSegundoAfas",
    "DaFinalSegundoAfas", "CoMotivoTercAfas",     "DaInicioTerceiroAfas", "DaFinalTerceiroAfas", "QtDiasAfas"};

bool semLayoutAnterior(const QString &nome)
{
    return std::any_of(std::begin(CamposSemLayoutAnterior), std::end(CamposSemLayoutAnterior),
                       [&nome](const char *c) { return campo(nome, c); });
}

// The copy of the links of one establishment that are not stored yet: a link is
// stored when BD8VINC holds its key (with the same name, for a link without
// PIS/PASEP); of the file's links with the same key only the first in key order is
// taken. Bound in order: target year, target prefix, the values of `ausentes` (for
// the fields the previous year's layout lacks, when such a file is read), file year,
// inscription, file prefix, target year, target prefix.
QSqlQuery PreparaCopiaVinculos(bool somenteAtivos, const QVariantList &ausentes)
{
    // The "?" marks appear in the field order of BD8VINC, while CopiaVinculos binds the target
    // year, then the prefix, then the absent values. This holds as long as the structure lists
    // AnBase before NuPrefixoEstabelecimento and both before the leave fields.
    const Copia copia = colunasCopia(QStringLiteral("BD8VINC"), [&ausentes](const QString &nome) {
        if (campo(nome, "AnBase"))
            return QStringLiteral("?");
        if (campo(nome, "NuPrefixoEstabelecimento"))
            return QStringLiteral("?");
        if (campo(nome, "NuSequencialRegistro") || campo(nome, "CoMotivoAfastamento"))
            return QStringLiteral("''");
        if (!ausentes.isEmpty() && semLayoutAnterior(nome))
            return QStringLiteral("?");
        return QString();
    });
    // The filter is applied to the candidate link (v) and also to the link it is compared with
    // (w). Without it on w, a terminated link that sorts first would hold back an active link with
    // the same key, and neither would be copied.
    const auto ativos = [somenteAtivos](const char *tabela) {
        return somenteAtivos
                   ? QStringLiteral(" AND %1.CoCausaDesligamento IN %2").arg(QLatin1String(tabela), CausasAtivas)
                   : QString();
    };
    // PIS/PASEP and admission date make the key. For a PIS/PASEP that is not all zeros the name is
    // ignored, so the same person under two spellings is one link; with zeros, two different names
    // admitted on the same day are two links.
    const QString mesmaChave = QStringLiteral(
        "%1.CoPisPasepEmpregado = v.CoPisPasepEmpregado AND %1.DaAdmissaoEmpregado = v.DaAdmissaoEmpregado AND "
        "(v.CoPisPasepEmpregado <> '%2' OR %1.NoEmpregado = v.NoEmpregado)");
    // The first NOT EXISTS drops links already stored under the target prefix, the second drops
    // repeats inside the file. The row comparison ends in rowid, so two links equal in name and
    // record number still have an order and exactly one of them survives: of three repeats with
    // rowids 4, 7 and 9 and all else equal, 4 is taken.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 v WHERE v.AnBase = ? AND v.CoCgcCeiEstabelecimento = ? "
                       "AND v.NuPrefixoEstabelecimento = ?%5 "
                       "AND NOT EXISTS (SELECT 1 FROM %1 b WHERE b.AnBase = ? AND b.CoCgcCeiEstabelecimento = "
                       "v.CoCgcCeiEstabelecimento AND b.NuPrefixoEstabelecimento = ? AND %6) "
                       "AND NOT EXISTS (SELECT 1 FROM %4 w WHERE w.AnBase = v.AnBase AND w.CoCgcCeiEstabelecimento = "
                       "v.CoCgcCeiEstabelecimento AND w.NuPrefixoEstabelecimento = v.NuPrefixoEstabelecimento%7 AND "
                       "%8 AND (w.NoEmpregado, w.NuSequencialRegistro, w.rowid) < (v.NoEmpregado, "
                       "v.NuSequencialRegistro, v.rowid))")
            .arg(declaracao(QStringLiteral("BD8VINC")), copia.colunas, copia.valores,
                 trabalho(QStringLiteral("Te8Vinc")), ativos("v"), mesmaChave.arg(QStringLiteral("b"), PisZerado),
                 ativos("w"), mesmaChave.arg(QStringLiteral("w"), PisZerado));
    return ComandoSql::prepara(banco(), sql);
}

} // namespace

QList<EstabelecimentoImportavel> EstabelecimentosArquivo(int AnoImportacao)
{
    QSqlQuery q = ComandoSql::executa(
        banco(),
        QStringLiteral("SELECT AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
                       "InInscrEstabelecimento, NuVinculosEstabelecimento FROM %1 WHERE AnBase = ? "
                       "ORDER BY AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento")
            .arg(trabalho(QStringLiteral("Te8Emp"))),
        {QString::number(AnoImportacao)});
    QList<EstabelecimentoImportavel> lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString()});
    return lista;
}

QString ItemImportacao(const EstabelecimentoImportavel &e)
{
    return AlinhaEsquerda(FormataInscricao(e.CoCgcCeiEstabelecimento, e.InInscrEstabelecimento), 18)
           + QStringLiteral("  ") + e.NuPrefixoEstabelecimento + QStringLiteral("  ")
           + AlinhaEsquerda(e.NoRazaoEstabelecimento, 30) + QStringLiteral("  ") + e.NuVinculosEstabelecimento;
}

bool PrefixoImportavel(const QString &prefixo)
{
    return prefixo.trimmed().size() >= 2;
}

// Works like a two-digit counter in base 36: "G8" gives "G9", "G9" gives "GA", "GZ" gives "H0" and
// "9Z" gives "A0". Starting from any pair of digits or capital letters, 1296 steps visit every
// pair once and return to the start.
QString ProximoPrefixo(const QString &prefixo)
{
    QString p = AlinhaEsquerda(prefixo, 2);
    // Relies on the character codes: ':' follows '9' and '[' follows 'Z', so these two results are
    // where the digits pass to letters and the letters wrap to '0'.
    const auto proximo = [](QChar ch) {
        const QChar seguinte(ch.unicode() + 1);
        if (seguinte == QLatin1Char(':'))
            return QChar(QLatin1Char('A'));
        if (seguinte == QLatin1Char('['))
            return QChar(QLatin1Char('0'));
        return seguinte;
    };
    if (p[1] == QLatin1Char('9')) {
        p[1] = QLatin1Char('A');
    } else if (p[1] == QLatin1Char('Z')) {
        p[1] = QLatin1Char('0');
        p[0] = proximo(p[0]);
    } else {
        p[1] = QChar(p[1].unicode() + 1);
    }
    return p;
}

QString CodigoRecusa(const QString &inscricao, const QString &prefixo, const QString &tipo,
                     const QString &inscricaoTipo)
{
    static const QStringList aceitas{QStringLiteral("0050"), QStringLiteral("0051"), QStringLiteral("0052")};
    const QString nenhum = QStringLiteral("0000");
    const bool inscricaoAceita = aceitas.contains(inscricao);
    // The order of this list decides which code is reported when several rules refuse. An accepted
    // inscription code is replaced by "0000" so that it cannot hide a later refusal: with "0051"
    // for the inscription and a refusal for the prefix, the prefix code is returned. An empty code
    // counts as no refusal.
    for (const QString &codigo : {inscricaoAceita ? nenhum : inscricao, tipo, inscricaoTipo, prefixo})
        if (codigo != nenhum && !codigo.isEmpty())
            return codigo;
    return {};
}

// Lets values written differently compare as equal: "123456789012" becomes "00123456789012", while
// "", blanks and "00000000000000" all become empty, so two establishments without a linked CEI
// match.
QString CeiVinculadoNormalizado(const QString &cei)
{
    const QString t = cei.trimmed();
    if (t.isEmpty() || TodosZeros(t))
        return {};
    return ZerosEsquerda(t, 14);
}

namespace TabelaImportacao {

// Seq is three characters wide, which is the length AtribuiSequencia cuts its numbers to, and
// CoImp holds a four-character code.
const EstruturaTabela &estrutura()
{
    static const EstruturaTabela e{Nome,
                                   {c("AnBase", 4), c("CoCgcCeiEstabelecimento", 14), c("NuPrefixoEstabelecimento", 2),
                                    c("CoCgcVinculado", 14), c("InInscrEstabelecimento", 1),
                                    c("NuVinculosEstabelecimento", 6), c("NuTotalDesligados", 6),
                                    c("NuTotalDuplicados", 6), c("NuTotalImportados", 6), c("CoImp", 4), c("Seq", 3)},
                                   {}};
    return e;
}

void cria()
{
    apaga();
    Esquema::criaTabela(banco(), Tabelas::BancoTrabalho, estrutura(), false);
}

// Checks which database holds the name before dropping, so nothing is dropped unless the table
// found is the one in the work database.
void apaga()
{
    const QSqlDatabase db = banco();
    if (Esquema::bancoDaTabela(db, Nome) == Tabelas::BancoTrabalho)
        Esquema::apagaTabela(db, Nome);
}

} // namespace TabelaImportacao

// Carries one establishment through the import. `inscricao` and `prefixo` remain the file's key
// and are used to read the work tables; whatever is written to the declaration goes under
// prefixoDestino(), which differs once a new prefix has been assigned.
struct TImportaDeclaracao::Linha {
    qint64 rowid = -1;
    qint64 estabelecimentoArquivo = -1; // rowid in Te8Emp
    QString inscricao;
    QString prefixo; // as the file gives it
    QString novoPrefixo = SemNovoPrefixo;
    QString ceiVinculado;
    QString tipo;
    bool semEmpregados = false; // the file declares it without employees
    bool gravado = false;       // the establishment's row was written from the file
    int desligados = 0;
    int duplicados = 0;
    int importados = 0;
    QString coImp = QStringLiteral(""); // never null: a null text is stored as NULL
    QString seq = QStringLiteral("");

    // The prefix that the establishment, its links and its accounting row are written with, and
    // under which the stored links are looked for.
    QString prefixoDestino() const { return novoPrefixo == SemNovoPrefixo ? prefixo : novoPrefixo; }
};

TImportaDeclaracao::TImportaDeclaracao(int AnoImportacao, bool Layout2002, AcompanhamentoImportacao acompanhamento)
    : m_anoImportacao(AnoImportacao)
    , m_anoArquivo(QString::number(AnoImportacao))
    , m_layout2002(Layout2002)
    , m_acompanhamento(std::move(acompanhamento))
{
}

void TImportaDeclaracao::Importa(const QList<EstabelecimentoImportavel> &escolhidos, int listados)
{
    EmOperacao(QStringLiteral("a importação dos estabelecimentos"), BancoOrvi::PastaDados(),
               [&] { ImportaEscolhidos(escolhidos, listados); });
}

void TImportaDeclaracao::ImportaEscolhidos(const QList<EstabelecimentoImportavel> &escolhidos, int listados)
{
    const QSqlDatabase db = banco();
    TabelaImportacao::cria();
    // Code numbers and progress belong to a single import, so a second call on the same object
    // starts again from number 1 and position 0.
    m_sequencias.clear();
    m_ultimaSequencia = 0;
    m_progresso = 0;

    // The accounting rows first, one per chosen establishment found by its exact key.
    QList<Linha> linhas;
    {
        QSqlQuery busca = ComandoSql::prepara(
            db, QStringLiteral("SELECT rowid, CoCgcVinculado, InInscrEstabelecimento, NuVinculosEstabelecimento, "
                               "InOrviNegEstabelecimento FROM %1 WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? "
                               "AND NuPrefixoEstabelecimento = ?")
                    .arg(trabalho(QStringLiteral("Te8Emp"))));
        QSqlQuery insere = ComandoSql::prepara(
            db, QStringLiteral("INSERT INTO %1 (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                               "CoCgcVinculado, InInscrEstabelecimento, NuVinculosEstabelecimento, NuTotalDesligados, "
                               "NuTotalDuplicados, NuTotalImportados) VALUES (?, ?, ?, ?, ?, ?, '0', '0', '0')")
                    .arg(trabalho(TabelaImportacao::Nome)));
        // Committed on its own, before the import transaction starts. If the import then fails,
        // the accounting rows are still there with zero counts and no code, while the declaration
        // goes back to its earlier state.
        Transacao transacao(BancoOrvi::NomeConexao);
        for (const EstabelecimentoImportavel &e : escolhidos) {
            busca.addBindValue(m_anoArquivo);
            busca.addBindValue(e.CoCgcCeiEstabelecimento);
            busca.addBindValue(e.NuPrefixoEstabelecimento);
            ComandoSql::executa(busca);
            if (!busca.next())
                continue; // no longer in the file's tables: nothing of another row is taken
            Linha l;
            l.estabelecimentoArquivo = busca.value(0).toLongLong();
            l.inscricao = e.CoCgcCeiEstabelecimento;
            l.prefixo = e.NuPrefixoEstabelecimento;
            l.ceiVinculado = busca.value(1).toString();
            l.tipo = busca.value(2).toString();
            l.semEmpregados = busca.value(4).toString() == QLatin1String("1");
            // The order must match the first six columns of the INSERT. The year stored is the
            // target year, not the file's, whereas the search above uses the file's year.
            for (const QString &v :
                 {AnoBaseDestino, l.inscricao, l.prefixo, l.ceiVinculado, l.tipo, busca.value(3).toString()})
                insere.addBindValue(v);
            ComandoSql::executa(insere);
            // GravaLinha finds the row by this rowid, because the prefix, part of the key, may be
            // replaced by then.
            l.rowid = insere.lastInsertId().toLongLong();
            linhas.append(l);
        }
        transacao.commit();
    }

    QSqlQuery total = ComandoSql::executa(
        db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(trabalho(QStringLiteral("Te8Vinc"))));
    const qint64 vinculos = total.next() ? total.value(0).toLongLong() : 0;
    // With few links per listed item the bar moves per establishment, otherwise per imported link.
    // With 50 items, 400 links are within 10 * 50 and each establishment adds 2 points; 5000 links
    // are not, and each imported link adds 0.02. The count covers the whole Te8Vinc, not just the
    // chosen establishments, so the bar may stop short until the final call sends 100.
    m_progressoPorEstabelecimento = vinculos <= 10LL * listados;
    m_passoVinculo = vinculos > 0 ? 100.0 / static_cast<double>(vinculos) : 0;

    // Stays empty for the other layout, and that emptiness is what makes PreparaCopiaVinculos copy
    // the leave fields from the file. The values are collected in structure order, the order in
    // which their marks appear in the statement, so this must run before the two statements are
    // prepared.
    m_ausentes.clear();
    if (m_layout2002)
        for (const DefinicaoCampo &c : Tabelas::estrutura(QStringLiteral("BD8VINC")).campos)
            if (semLayoutAnterior(c.nome))
                m_ausentes << ZerosEsquerda(QString(), c.largura);
    m_insereVinculos = PreparaCopiaVinculos(false, m_ausentes);
    m_insereAtivos = PreparaCopiaVinculos(true, m_ausentes);

    // One transaction for the whole import: a failure leaves the declaration as it was.
    Transacao importacao(BancoOrvi::NomeConexao);
    for (Linha &linha : linhas) {
        // The step is a share of the listed items, not of the chosen ones: 3 chosen out of 50
        // bring the bar to 6. The test on `listados` also keeps the division away from zero.
        if (m_progressoPorEstabelecimento && listados > 0) {
            m_progresso += 100.0 / listados;
            if (m_acompanhamento.progresso)
                m_acompanhamento.progresso(std::min(100, static_cast<int>(std::lround(m_progresso))));
        }
        // A 12-character inscription is widened to 14 for the rule checks alone. The row keeps the
        // original text, since it is the key used to find the establishment and its links in the
        // work tables.
        const QString inscricao = linha.inscricao.size() == 12 ? QStringLiteral("00") + linha.inscricao
                                                               : linha.inscricao;
        const QString recusa = CodigoRecusa(CriticaInscricao(inscricao), CriticaPrefixo(linha.prefixo),
                                            CriticaTipoInscricaoEstab(linha.tipo),
                                            CriticaInscricaoTipo(inscricao, linha.tipo));
        // A refused establishment copies nothing, but its code and number still reach TE8Imp
        // through GravaLinha below.
        if (!recusa.isEmpty()) {
            AtribuiSequencia(linha, recusa);
        } else {
            Eventos(true);
            CopiaEstabelecimento(linha);
        }
        GravaLinha(linha);
    }
    importacao.commit();
    // Assigning empty queries releases the prepared statements, so the object keeps none open on
    // the connection once the import is done.
    m_insereVinculos = QSqlQuery();
    m_insereAtivos = QSqlQuery();
    if (m_acompanhamento.progresso)
        m_acompanhamento.progresso(100);
}

// Settles first under which key the establishment will be written, then applies the rules of the
// file's year. When no prefix is free there is no key to write to, so it returns before any copy
// and the row keeps code 1506 with zero counts.
void TImportaDeclaracao::CopiaEstabelecimento(Linha &linha)
{
    qint64 estabelecimento = -1;
    const bool existe = VerificaEstabelecimentoExistente(linha, estabelecimento);
    if (linha.coImp == MensagemImportacao::SemPrefixoLivre)
        return;
    // The base year chooses the rules here; the layout flag is separate and affects the absent
    // leave fields and InAvisoCnae. Any year other than 2002 follows the 2003 rules.
    if (m_anoImportacao == 2002)
        CopiaEstabelecimento2002(linha, existe, estabelecimento);
    else
        CopiaEstabelecimento2003(linha, existe, estabelecimento);
    // The file's counts may include links that were not taken, and the stored ones
    // never had the links just added: both are counted again from the rows.
    if (linha.gravado || linha.importados > 0)
        GravaContagemVinculos({AnoBaseDestino, linha.inscricao, linha.prefixoDestino()});
}

// An establishment is the stored one when year, inscription and prefix match, ignoring case, and
// the linked CEI is also the same. If just the linked CEI differs, it is another establishment on
// an occupied key: it moves to a free prefix and false is returned, so the callers treat it as
// new. `estabelecimento` is set only when the result is true.
bool TImportaDeclaracao::VerificaEstabelecimentoExistente(Linha &linha, qint64 &estabelecimento)
{
    linha.novoPrefixo = SemNovoPrefixo;
    QSqlQuery q = ComandoSql::executa(
        banco(),
        QStringLiteral("SELECT rowid, CoCgcVinculado FROM %1 WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? "
                       "COLLATE NOCASE AND NuPrefixoEstabelecimento = ? COLLATE NOCASE")
            .arg(declaracao(QStringLiteral("BD8EMP"))),
        {AnoBaseDestino, linha.inscricao, linha.prefixo});
    if (!q.next())
        return false;
    if (CeiVinculadoNormalizado(q.value(1).toString()) == CeiVinculadoNormalizado(linha.ceiVinculado)) {
        estabelecimento = q.value(0).toLongLong();
        return true;
    }
    const std::optional<QString> livre = PrimeiroPrefixoLivre(linha.inscricao, QStringLiteral("G0"));
    if (!livre) {
        AtribuiSequencia(linha, MensagemImportacao::SemPrefixoLivre);
        return false;
    }
    linha.novoPrefixo = *livre;
    // This code survives to the accounting row because the paths for an establishment that is not
    // stored assign no other code.
    AtribuiSequencia(linha, MensagemImportacao::NovoPrefixo);
    return false;
}

std::optional<QString> TImportaDeclaracao::PrimeiroPrefixoLivre(const QString &inscricao, const QString &inicio) const
{
    QSqlQuery q = ComandoSql::prepara(
        banco(), QStringLiteral("SELECT 1 FROM %1 WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? COLLATE NOCASE "
                                "AND NuPrefixoEstabelecimento = ? COLLATE NOCASE")
                     .arg(declaracao(QStringLiteral("BD8EMP"))));
    QString candidato = inicio;
    // The bound equals the number of distinct prefixes, so a search from "G0" runs through "ZZ",
    // wraps to "00" and ends at "FZ" without trying any twice. If "G0" and "G1" are taken and "G2"
    // is free, the third query finds no row and "G2" is returned.
    for (int i = 0; i < QuantidadePrefixos; ++i) {
        q.addBindValue(AnoBaseDestino);
        q.addBindValue(inscricao);
        q.addBindValue(candidato);
        ComandoSql::executa(q);
        if (!q.next())
            return candidato;
        candidato = ProximoPrefixo(candidato);
    }
    return std::nullopt;
}

// Takes active links alone in every case; terminated ones are merely counted. What changes between
// the cases is whether the establishment's own row is inserted, overwritten or left alone, and for
// those with employees that depends on how many links were really copied, so the links go first.
void TImportaDeclaracao::CopiaEstabelecimento2002(Linha &linha, bool existe, qint64 estabelecimento)
{
    if (!existe) {
        const bool criado = linha.semEmpregados;
        if (criado)
            CopiaCamposEstabelecimento(linha, -1);
        CopiaVinculos(linha, true);
        // An establishment with employees is created only with at least one of them.
        if (!criado && linha.importados > 0)
            CopiaCamposEstabelecimento(linha, -1);
        return;
    }
    // A file that declares no employees has nothing to add to an establishment already stored, so
    // the stored row is left untouched and the outcome is 1501.
    if (linha.semEmpregados) {
        AtribuiSequencia(linha, MensagemImportacao::SemEmpregados);
        return;
    }
    // The stored row says "no employees" and the file brings some. With causes 00, 10 and 71 in
    // key order, the codes are 1502, 1504 and 1502; if they are the first of the import they are
    // numbered 1 and 2, and the row ends with 1502 and number 1.
    if (SemEmpregadosGravado(estabelecimento)) {
        // Each link leaves its code, numbered as met; the last one stays on the row.
        for (const QString &causa : CausasVinculos(linha))
            AtribuiSequencia(linha, Ativo(causa) ? MensagemImportacao::SobreSemEmpregados
                                                 : MensagemImportacao::DesligadoNaoImportado);
        CopiaVinculos(linha, true);
        // Overwritten only after at least one link came in; if the file held just terminated
        // links, the stored "no employees" declaration remains.
        if (linha.importados > 0)
            CopiaCamposEstabelecimento(linha, estabelecimento);
        return;
    }
    // Both sides have employees: the missing active links are added and the stored fields stay as
    // they are, apart from the counts that CopiaEstabelecimento refreshes.
    CopiaVinculos(linha, true);
}

// Unlike the 2002 rules, takes links of any termination cause and writes the establishment before
// them, without waiting to see whether a link is copied. A stored row that already has employees
// keeps its fields and just receives the missing links.
void TImportaDeclaracao::CopiaEstabelecimento2003(Linha &linha, bool existe, qint64 estabelecimento)
{
    if (existe) {
        if (linha.semEmpregados) {
            AtribuiSequencia(linha, MensagemImportacao::SemEmpregados);
            return;
        }
        if (SemEmpregadosGravado(estabelecimento)) {
            CopiaCamposEstabelecimento(linha, estabelecimento);
            AtribuiSequencia(linha, MensagemImportacao::SobreSemEmpregados);
        }
    } else {
        CopiaCamposEstabelecimento(linha, -1);
    }
    CopiaVinculos(linha, false);
}

bool TImportaDeclaracao::SemEmpregadosGravado(qint64 estabelecimento) const
{
    QSqlQuery q = ComandoSql::executa(banco(),
                                      QStringLiteral("SELECT InOrviNegEstabelecimento FROM %1 WHERE rowid = ?")
                                          .arg(declaracao(QStringLiteral("BD8EMP"))),
                                      {estabelecimento});
    return q.next() && q.value(0).toString() == QLatin1String("1");
}

// `sobre` is the rowid of the BD8EMP row to overwrite, or negative to insert a new one. Setting
// `gravado` makes CopiaEstabelecimento recount the links afterwards, because the counts copied
// here are the file's.
void TImportaDeclaracao::CopiaCamposEstabelecimento(Linha &linha, qint64 sobre)
{
    linha.gravado = true;
    // Uses named marks, so unlike the link statements the bindings below do not depend on the
    // order of the table's fields.
    const auto substituto = [sobre](const QString &nome) {
        if (campo(nome, "AnBase"))
            return sobre < 0 ? QStringLiteral(":ano") : QString();
        if (campo(nome, "NuPrefixoEstabelecimento"))
            return QStringLiteral(":prefixo");
        if (campo(nome, "NuSequencialRegistro"))
            return QStringLiteral("''");
        if (campo(nome, "InAvisoCnae"))
            return QStringLiteral(":aviso");
        // A blank or all-zero linked CEI of the file is the stored "none".
        if (campo(nome, "CoCgcVinculado"))
            return QStringLiteral("CASE WHEN trim(CoCgcVinculado, ' 0') = '' THEN :semCei ELSE CoCgcVinculado END");
        return QString();
    };
    const Copia copia = colunasCopia(QStringLiteral("BD8EMP"), substituto);
    QSqlQuery q(banco());
    if (sobre < 0) {
        q = ComandoSql::prepara(banco(), QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE rowid = :fonte")
                                             .arg(declaracao(QStringLiteral("BD8EMP")), copia.colunas, copia.valores,
                                                  trabalho(QStringLiteral("Te8Emp"))));
        q.bindValue(QStringLiteral(":ano"), AnoBaseDestino);
    } else {
        // Every field but the base year and the record number is the file's.
        QStringList colunas;
        QStringList valores;
        for (const DefinicaoCampo &c : Tabelas::estrutura(QStringLiteral("BD8EMP")).campos) {
            // The stored row keeps its year and record number, so both are left out of the two
            // lists together; dropping a field from just one of them would shift the values
            // against the columns.
            if (campo(c.nome, "AnBase") || campo(c.nome, "NuSequencialRegistro"))
                continue;
            const QString coluna = Esquema::identificador(c.nome);
            const QString outro = substituto(c.nome);
            colunas << coluna;
            valores << (outro.isNull() ? coluna : outro);
        }
        // One subquery supplies all the columns at once. Inside it, plain names and `rowid` refer
        // to the work table, the innermost source, while the outer `rowid` is the stored row's.
        // SQLite would write NULLs if the subquery found no row, so :fonte must be a rowid that
        // exists in Te8Emp.
        q = ComandoSql::prepara(banco(),
                                QStringLiteral("UPDATE %1 SET (%2) = (SELECT %3 FROM %4 WHERE rowid = "
                                               ":fonte) WHERE rowid = :alvo")
                                    .arg(declaracao(QStringLiteral("BD8EMP")), colunas.join(QStringLiteral(", ")),
                                         valores.join(QStringLiteral(", ")), trabalho(QStringLiteral("Te8Emp"))));
        q.bindValue(QStringLiteral(":alvo"), sobre);
    }
    q.bindValue(QStringLiteral(":prefixo"), linha.prefixoDestino());
    q.bindValue(QStringLiteral(":aviso"), m_layout2002 ? 1 : 0);
    q.bindValue(QStringLiteral(":semCei"), Tabelas::SemCeiVinculado);
    q.bindValue(QStringLiteral(":fonte"), linha.estabelecimentoArquivo);
    ComandoSql::executa(q);
}

// Gives one entry per link, repeats included. The order matters to the caller: it decides how new
// codes are numbered and which code, the last one, stays on the row.
QStringList TImportaDeclaracao::CausasVinculos(const Linha &linha) const
{
    QSqlQuery q = ComandoSql::executa(
        banco(),
        QStringLiteral("SELECT CoCausaDesligamento FROM %1 WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND "
                       "NuPrefixoEstabelecimento = ? ORDER BY AnBase, CoCgcCeiEstabelecimento, "
                       "NuPrefixoEstabelecimento, CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, "
                       "NuSequencialRegistro")
            .arg(trabalho(QStringLiteral("Te8Vinc"))),
        {m_anoArquivo, linha.inscricao, linha.prefixo});
    QStringList causas;
    while (q.next())
        causas << q.value(0).toString();
    return causas;
}

bool TImportaDeclaracao::Ativo(const QString &causa)
{
    return causa == QLatin1String("00") || causa == QLatin1String("71") || causa == QLatin1String("78");
}

// Runs one INSERT for the whole establishment and derives the counts from totals instead of
// visiting the links. With 10 links of which 7 are active and 5 get inserted, an active-only copy
// counts 5 imported, 2 duplicates and 3 terminated; a full copy with 5 inserted counts 5, 5 and 0.
// The three always add up to the file's links.
void TImportaDeclaracao::CopiaVinculos(Linha &linha, bool somenteAtivos)
{
    // The IN test yields 1 or 0, so its sum is the number of active links; COALESCE turns the NULL
    // that SUM gives for no rows into 0.
    QSqlQuery total = ComandoSql::executa(
        banco(),
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CoCausaDesligamento IN %1), 0) FROM %2 WHERE AnBase = ? AND "
                       "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?")
            .arg(CausasAtivas, trabalho(QStringLiteral("Te8Vinc"))),
        {m_anoArquivo, linha.inscricao, linha.prefixo});
    total.next();
    const int todos = total.value(0).toInt();
    const int candidatos = somenteAtivos ? total.value(1).toInt() : todos;

    QSqlQuery &insere = somenteAtivos ? m_insereAtivos : m_insereVinculos;
    // The marks are positional: the values for the SELECT list come first, then the file's key,
    // then the target key for the search of stored links. The order must follow the statement text
    // of PreparaCopiaVinculos.
    insere.addBindValue(AnoBaseDestino);
    insere.addBindValue(linha.prefixoDestino());
    for (const QVariant &ausente : std::as_const(m_ausentes))
        insere.addBindValue(ausente);
    for (const QString &valor : {m_anoArquivo, linha.inscricao, linha.prefixo, AnoBaseDestino, linha.prefixoDestino()})
        insere.addBindValue(valor);
    ComandoSql::executa(insere);
    const int importados = insere.numRowsAffected();

    linha.importados += importados;
    linha.duplicados += candidatos - importados;
    linha.desligados += todos - candidatos;
    if (!m_progressoPorEstabelecimento) {
        m_progresso += m_passoVinculo * importados;
        if (m_acompanhamento.progresso)
            m_acompanhamento.progresso(std::min(100, static_cast<int>(std::lround(m_progresso))));
    }
    Eventos();
}

// A code receives its number the first time it appears in the import and keeps it, so 1505, 1501,
// 1505 get 1, 2, 1. Refusals from the rules and the import's own messages share this numbering. A
// later call for the same row replaces its code and number.
void TImportaDeclaracao::AtribuiSequencia(Linha &linha, const QString &codigo)
{
    linha.coImp = codigo;
    auto it = m_sequencias.constFind(codigo);
    if (it == m_sequencias.cend())
        it = m_sequencias.insert(codigo, QString::number(++m_ultimaSequencia).left(3));
    linha.seq = *it;
}

// Replaces the file's prefix with the one actually used, so TE8Imp points to the establishment as
// stored. It runs inside the import transaction, so these results are kept or undone together with
// the copied data.
void TImportaDeclaracao::GravaLinha(const Linha &linha)
{
    ComandoSql::executa(banco(),
                        QStringLiteral("UPDATE %1 SET NuPrefixoEstabelecimento = ?, NuTotalDesligados = ?, "
                                       "NuTotalDuplicados = ?, NuTotalImportados = ?, CoImp = ?, Seq = ? "
                                       "WHERE rowid = ?")
                            .arg(trabalho(TabelaImportacao::Nome)),
                        {linha.prefixoDestino(), QString::number(linha.desligados), QString::number(linha.duplicados),
                         QString::number(linha.importados), linha.coImp, linha.seq, linha.rowid});
}

// Calls closer than 40 ms to the last one are skipped unless `sempre` is set, as it is before each
// accepted establishment is copied. The callback runs in the middle of the open import transaction
// and must not start another import on this object, whose statements and counters are in use.
void TImportaDeclaracao::Eventos(bool sempre)
{
    if (!m_acompanhamento.processaEventos)
        return;
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    if (!sempre && agora - m_ultimoEvento < IntervaloEventosMs)
        return;
    m_ultimoEvento = agora;
    m_acompanhamento.processaEventos();
}
