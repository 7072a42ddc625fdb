// The data that ships with the program: the generated lookup tables and the message
// catalogue, read back from tabelas.db as the program opens it.

#include "db/BancoOrvi.h"
#include "platform/Conexao.h"
#include "tests/support/PastaDadosTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Opens one data folder for the whole suite, which is why the pointer and the helpers are static.
// The tests only run SELECT statements, so none can disturb the rows that a later one reads.
class Dados : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = new PastaDadosTeste;
        pasta->abre();
    }
    static void TearDownTestSuite()
    {
        delete pasta;
        pasta = nullptr;
    }

    // Rows of one lookup table as (first column -> second column); the table name
    // comes from the fixed list of the tests below.
    static QMap<QString, QString> pares(const QString &tabela, const QString &codigo, const QString &nome)
    {
        // SQL cannot bind table or column names as parameters, so they are put into the text. The
        // "tabelas." prefix names the database that holds the lookup tables.
        QSqlQuery q(Conexao::conexao(BancoOrvi::NomeConexao));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1, %2 FROM tabelas.%3").arg(codigo, nome, tabela)))
            << tabela.toStdString();
        // insert() replaces the value of a key already present, so duplicate codes collapse into
        // one and size() counts distinct codes. The map also keeps its keys in ascending text
        // order, which the upperBound() search and the comparison of keys() with a fixed list rely
        // on.
        QMap<QString, QString> linhas;
        while (q.next())
            linhas.insert(q.value(0).toString(), q.value(1).toString());
        return linhas;
    }

    // Returns -1 when the count yields no row. That lies below each minimum used here, so a failed
    // query cannot pass as an empty but acceptable table.
    static int conta(const QString &tabela)
    {
        QSqlQuery q(Conexao::conexao(BancoOrvi::NomeConexao));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM tabelas.%1").arg(tabela)));
        return q.next() ? q.value(0).toInt() : -1;
    }

    static PastaDadosTeste *pasta;
};

PastaDadosTeste *Dados::pasta = nullptr;

// One catalogue row without its number, which serves as the key in the map that catalogo()
// returns.
struct Catalogo {
    QString tipo;
    QString texto;
};

// Numbers stay text as keys, so leading zeros survive: message 500 is found as "0500", not "500".
// A caller that needs the numeric value converts the key with toInt().
QMap<QString, Catalogo> catalogo()
{
    QSqlQuery q(Conexao::conexao(BancoOrvi::NomeConexao));
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT NuMensagem, TpMensagem, TxMensagem FROM tabelas.TB8MSG")));
    QMap<QString, Catalogo> linhas;
    while (q.next())
        linhas.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
    return linhas;
}

// The ranges of message numbers the program uses.
bool numeroDeMensagem(int n)
{
    // Both ends of each range count as inside. For example, 481 and 500 are accepted, while 482 to
    // 499 fall in a gap and are refused. Text that is not a number turns into 0 through toInt(),
    // which no range holds. A range added here widens both the catalogue check and the scan of the
    // source folders.
    return (n >= 1 && n <= 481) || (n >= 500 && n <= 504) || n == 600 || (n >= 1000 && n <= 1061)
           || (n >= 1301 && n <= 1311) || (n >= 1501 && n <= 1506) || (n >= 1599 && n <= 1678) || n == 1700
           || (n >= 1900 && n <= 1926) || (n >= 3100 && n <= 3639);
}

// Weights the leading digits and derives the check digit from the sum. For "70408" with weights 5,
// 4, 3, 2 the sum is 35 + 0 + 12 + 0 = 47, the remainder is 3, and 11 - 3 gives 8, the last digit.
// The text must have at least as many digits as there are weights; anything after them is ignored,
// so callers can pass the whole code, check digit included.
int digitoModulo11(const QString &digitos, const QList<int> &pesos)
{
    int soma = 0;
    for (int i = 0; i < pesos.size(); ++i)
        soma += digitos.at(i).digitValue() * pesos.at(i);
    // The outer remainder turns 11 into 0 when the sum is a multiple of 11. A result of 10 does
    // not fit in one digit and also becomes 0.
    const int resto = (11 - soma % 11) % 11;
    return resto == 10 ? 0 : resto;
}

TEST_F(Dados, TodasAsTabelasGeradasTemLinhas)
{
    // These are floors, not exact counts: a table may grow without touching this list, but one
    // that was generated empty or cut short fails.
    const QMap<QString, int> minimos{
        {QStringLiteral("TB8MUNIC"), 5500}, {QStringLiteral("TBUF"), 27},     {QStringLiteral("TBUFCEP"), 27},
        {QStringLiteral("TB8FXCEP"), 1},    {QStringLiteral("TB8CNAE"), 600}, {QStringLiteral("TB8NATJU"), 50},
        {QStringLiteral("TB8NACIO"), 20},   {QStringLiteral("TB8INSTR"), 9},  {QStringLiteral("TB8TPADM"), 4},
        {QStringLiteral("TB8RACA"), 6},     {QStringLiteral("TB8CBO"), 3600}, {QStringLiteral("TB8VINC"), 16},
        {QStringLiteral("TB8DESL"), 20},    {QStringLiteral("TB8TPSAL"), 7},  {QStringLiteral("TB8AFAST"), 7},
        {QStringLiteral("TB8BASE"), 12},    {QStringLiteral("TB8MSG"), 300},  {QStringLiteral("CARTELA"), 1}};
    for (auto i = minimos.cbegin(); i != minimos.cend(); ++i)
        EXPECT_GE(conta(i.key()), i.value()) << i.key().toStdString();
    // The floors alone would let extra rows through, so these two tables are also held to their
    // exact size.
    EXPECT_EQ(conta(QStringLiteral("TB8BASE")), 12);
    EXPECT_EQ(conta(QStringLiteral("CARTELA")), 1);
}

// A value longer than its field would be cut without a word when the table is generated.
TEST_F(Dados, FontesChegamInteirasAsTabelas)
{
    // BRIVON_FONTES_PROJETO is the root of the source tree, set by the build. Its data folder has
    // one .tsv file per table, named after the table.
    const QDir fontes(QDir(QStringLiteral(BRIVON_FONTES_PROJETO)).filePath(QStringLiteral("data")));
    for (const char *nome :
         {"TB8MUNIC", "TB8FXCEP", "TBUF", "TBUFCEP", "TB8CNAE", "TB8NATJU", "TB8NACIO", "TB8INSTR", "TB8TPADM",
          "TB8CBO", "TB8VINC", "TB8DESL", "TB8TPSAL", "TB8RACA", "TB8AFAST", "TB8BASE", "TB8MSG", "CARTELA"}) {
        const QString tabela = QString::fromLatin1(nome);
        QFile f(fontes.filePath(tabela + QStringLiteral(".tsv")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        // The newline that ends the file would otherwise leave an empty last piece, which would
        // count as a row that the table lacks.
        QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(linhas.isEmpty()) << nome;
        // The first line names the columns. Using it as the SELECT list puts the values in the
        // order of the file, whatever the column order in the table.
        const QStringList campos = linhas.takeFirst().split(QLatin1Char('\t'));
        QSqlQuery q(Conexao::conexao(BancoOrvi::NomeConexao));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM tabelas.%2").arg(campos.join(QLatin1Char(',')), tabela)))
            << nome;
        QStringList geradas;
        while (q.next()) {
            QStringList valores;
            // Rebuilds the row as the tab-separated line it came from, so a value that was
            // shortened or altered makes the two lines differ.
            for (int i = 0; i < campos.size(); ++i)
                valores << q.value(i).toString();
            geradas << valores.join(QLatin1Char('\t'));
        }
        // The SELECT has no ORDER BY, so both sides are sorted before they are compared.
        // Duplicates stay in the lists, which means a lost row and a doubled row both show up.
        linhas.sort();
        geradas.sort();
        EXPECT_EQ(geradas, linhas) << nome;
    }
}

// Every code the rules and forms name, with the meaning they give it.
TEST_F(Dados, CodigosCitadosPelasRegrasTemSeuSignificado)
{
    // trecho is only a fragment of the name. It is looked for without regard to case, so the full
    // wording may change as long as the meaning stays recognisable.
    struct Caso {
        const char *tabela, *campoCodigo, *campoNome, *codigo, *trecho;
    };
    const Caso casos[] = {
        {"TB8NACIO", "CoNacionalidade", "NoNacionalidade", "10", "Brasileira"},
        {"TB8NACIO", "CoNacionalidade", "NoNacionalidade", "20", "Naturalizado"},
        {"TB8INSTR", "CoInstrucao", "NoInstrucao", "1", "Analfabeto"},
        {"TB8INSTR", "CoInstrucao", "NoInstrucao", "9", "superior completa"},
        {"TB8TPSAL", "CoTipoSalarioContratual", "NoTipoSalarioContratual", "1", "Mensal"},
        {"TB8TPSAL", "CoTipoSalarioContratual", "NoTipoSalarioContratual", "5", "Horário"},
        {"TB8VINC", "CoVinculo", "NoVinculo", "30", "Regime Jurídico Único"},
        {"TB8VINC", "CoVinculo", "NoVinculo", "35", "não efetivo"},
        {"TB8VINC", "CoVinculo", "NoVinculo", "55", "aprendiz"},
        {"TB8VINC", "CoVinculo", "NoVinculo", "80", "Diretor"},
        {"TB8VINC", "CoVinculo", "NoVinculo", "10", "pessoa jurídica"},
        {"TB8VINC", "CoVinculo", "NoVinculo", "15", "pessoa física"},
        {"TB8DESL", "CoCausaDesligamento", "NoCausaDesligamento", "11", "sem justa causa"},
        {"TB8DESL", "CoCausaDesligamento", "NoCausaDesligamento", "21", "iniciativa do empregado"},
        {"TB8DESL", "CoCausaDesligamento", "NoCausaDesligamento", "31", "Transferência"},
        {"TB8DESL", "CoCausaDesligamento", "NoCausaDesligamento", "71", "sem rescisão"},
        {"TB8DESL", "CoCausaDesligamento", "NoCausaDesligamento", "78", "sem rescisão"},
        {"TB8DESL", "CoCausaDesligamento", "NoCausaDesligamento", "80", "sem rescisão"},
        {"TB8AFAST", "CoAfastamento", "NoAfastamento", "10", "Acidente do trabalho típico"},
        {"TB8AFAST", "CoAfastamento", "NoAfastamento", "40", "Doença não relacionada"},
        {"TB8AFAST", "CoAfastamento", "NoAfastamento", "70", "Demais casos"},
        {"TB8NATJU", "CoNaturezaJuridica", "NoNaturezaJuridica", "1031", "Executivo Municipal"},
        {"TB8NATJU", "CoNaturezaJuridica", "NoNaturezaJuridica", "2062", "Limitada"},
        {"TB8CNAE", "CoCnae", "NoCnae", "70408", "Condomínios prediais"},
        {"TB8CNAE", "CoCnae", "NoCnae", "75116", "Administração pública em geral"},
        {"TB8CNAE", "CoCnae", "NoCnae", "75", "ADMINISTRAÇÃO PÚBLICA"},
        {"TB8CNAE", "CoCnae", "NoCnae", "15318", "óleos vegetais"},
        {"TB8CNAE", "CoCnae", "NoCnae", "95001", "Serviços domésticos"},
        {"TB8NATJU", "CoNaturezaJuridica", "NoNaturezaJuridica", "3999", "Outras Formas de Associação"},
        {"TB8CBO", "CoCbo", "NoCbo", "717020", "Servente de obras"},
        {"TB8CBO", "CoCbo", "NoCbo", "223115", "Médico clínico"},
        {"TB8CBO", "CoCbo", "NoCbo", "7170", "Ajudantes de obras civis"},
        {"TB8RACA", "CoRaca", "NoRaca", "2", "Branca"},
        {"TBUF", "CoUf", "SgUf", "53", "DF"},
        {"TBUF", "CoUf", "SgUf", "35", "SP"},
        {"TB8MUNIC", "CoMunicipio", "NoMunicipio", "5300108", "BRASILIA"},
        {"TB8MUNIC", "CoMunicipio", "NoMunicipio", "3550308", "SAO PAULO"},
    };
    // Reads each table once and keeps it by name. The columns come from the first case that names
    // the table, so the cases of one table must all give the same two column names.
    QMap<QString, QMap<QString, QString>> tabelas;
    for (const Caso &c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela);
        if (!tabelas.contains(tabela))
            tabelas.insert(tabela, pares(tabela, QString::fromLatin1(c.campoCodigo), QString::fromLatin1(c.campoNome)));
        const QString codigo = QString::fromLatin1(c.codigo);
        // This has to stop the test before the next check, because operator[] on a map that is not
        // const would insert an empty name for a missing code.
        ASSERT_TRUE(tabelas[tabela].contains(codigo)) << c.tabela << " " << c.codigo;
        EXPECT_TRUE(tabelas[tabela][codigo].contains(QString::fromUtf8(c.trecho), Qt::CaseInsensitive))
            << c.tabela << " " << c.codigo << ": " << tabelas[tabela][codigo].toStdString();
    }

    // Every link type that a CNPJ or a CEI establishment may declare.
    const QMap<QString, QString> vinculos = tabelas[QStringLiteral("TB8VINC")];
    // Checks presence only: a further link type in the table would pass.
    for (const char *v :
         {"10", "15", "20", "25", "30", "35", "40", "50", "55", "60", "65", "70", "75", "80", "90", "95"})
        EXPECT_TRUE(vinculos.contains(QString::fromLatin1(v))) << v;
    // keys() comes in ascending order, so this compares the full set: an extra leave code fails
    // just as a missing one does.
    EXPECT_EQ(
        pares(QStringLiteral("TB8AFAST"), QStringLiteral("CoAfastamento"), QStringLiteral("NoAfastamento")).keys(),
        (QStringList{"10", "20", "30", "40", "50", "60", "70"}));
    EXPECT_EQ(pares(QStringLiteral("TB8INSTR"), QStringLiteral("CoInstrucao"), QStringLiteral("NoInstrucao")).size(),
              9);
}

TEST_F(Dados, MunicipiosEEstadosConcordam)
{
    // A municipality is tied to its state by the first two digits of its code. For example,
    // 3550308 belongs to 35, which is SP.
    const QMap<QString, QString> ufs = pares(QStringLiteral("TBUF"), QStringLiteral("CoUf"), QStringLiteral("SgUf"));
    EXPECT_EQ(ufs.size(), 27);
    const QMap<QString, QString> municipios = pares(QStringLiteral("TB8MUNIC"), QStringLiteral("CoMunicipio"),
                                                    QStringLiteral("NoMunicipio"));
    // IBGE codes whose seventh digit does not follow the check-digit rule.
    const QSet<QString> excecoesIbge{"2201919", "2202251", "2201988", "2611533", "3117836",
                                     "3152131", "4305871", "5203939", "5203962"};
    const QRegularExpression impresso(QStringLiteral("^[ -~]+$"));
    int cidades = 0;
    for (auto m = municipios.cbegin(); m != municipios.cend(); ++m) {
        const QString codigo = m.key();
        EXPECT_TRUE(ufs.contains(codigo.left(2))) << codigo.toStdString();
        // The name is copied into the establishment, whose text rules refuse accents and quotes.
        EXPECT_TRUE(impresso.match(m.value()).hasMatch() && !m.value().contains(QLatin1Char('\'')))
            << codigo.toStdString() << " " << m.value().toStdString();
        // Two-digit codes are not cities. They have already had to name a state and pass the text
        // rule, but they have no check digit and are left out of the count.
        if (codigo.size() == 2)
            continue;
        ASSERT_EQ(codigo.size(), 7) << codigo.toStdString();
        ++cidades;
        // Weights the first six digits 1, 2, 1, 2, 1, 2 and adds up the digits of each product.
        // For 3550308 the products are 3, 10, 5, 0, 3 and 0; the 10 counts as 1 + 0, so the sum is
        // 12 and the check digit is 10 - 2 = 8.
        int soma = 0;
        for (int i = 0; i < 6; ++i) {
            const int p = codigo.at(i).digitValue() * (i % 2 == 0 ? 1 : 2);
            soma += p / 10 + p % 10;
        }
        if (!excecoesIbge.contains(codigo)) {
            // The last remainder turns 10 into 0 when the sum is a multiple of ten.
            EXPECT_EQ(codigo.at(6).digitValue(), (10 - soma % 10) % 10) << codigo.toStdString();
        }
    }
    EXPECT_GE(cidades, 5560);

    // Every state has CEP ranges, and each municipality range lies inside its state's.
    QSqlQuery q(Conexao::conexao(BancoOrvi::NomeConexao));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CoUf, CoCepInicial, CoCepFinal FROM tabelas.TBUFCEP")));
    // A multimap, because one state may own several ranges and a plain map would keep only the
    // last one read.
    QMultiMap<QString, QPair<int, int>> faixasUf;
    while (q.next())
        faixasUf.insert(q.value(0).toString(), {q.value(1).toInt(), q.value(2).toInt()});
    for (const QString &uf : ufs.keys())
        EXPECT_TRUE(faixasUf.contains(uf)) << uf.toStdString();
    // The LEFT JOIN keeps ranges whose municipality does not exist. Their InFaixa comes back null,
    // reads as empty text and fails the comparison with "1", where an inner join would drop them
    // silently.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT f.CoMunicipio, f.CoCep1Inicial, f.CoCep1Final, m.InFaixa "
                                      "FROM tabelas.TB8FXCEP f LEFT JOIN tabelas.TB8MUNIC m "
                                      "ON m.CoMunicipio = f.CoMunicipio")));
    while (q.next()) {
        const QString codigo = q.value(0).toString();
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("1")) << codigo.toStdString();
        // The range must fit whole inside a single range of its state. One that starts in one
        // state range and ends in another is refused, even if the two touch.
        bool dentro = false;
        for (const auto &f : faixasUf.values(codigo.left(2)))
            dentro = dentro || (f.first <= q.value(1).toInt() && q.value(2).toInt() <= f.second);
        EXPECT_TRUE(dentro) << codigo.toStdString();
    }
}

TEST_F(Dados, CodigosComDigitoVerificador)
{
    const QMap<QString, QString> cnae = pares(QStringLiteral("TB8CNAE"), QStringLiteral("CoCnae"),
                                              QStringLiteral("NoCnae"));
    // The table mixes divisions of two digits with classes of five. Only classes carry a check
    // digit, the fifth, worked out from the four before it, and each must find its division in the
    // same table.
    for (auto c = cnae.cbegin(); c != cnae.cend(); ++c) {
        if (c.key().size() == 2)
            continue;
        ASSERT_EQ(c.key().size(), 5) << c.key().toStdString();
        EXPECT_EQ(c.key().at(4).digitValue(), digitoModulo11(c.key(), {5, 4, 3, 2})) << c.key().toStdString();
        EXPECT_TRUE(cnae.contains(c.key().left(2))) << "divisão de " << c.key().toStdString();
    }
    // Every division of the pick tree opens onto classes.
    for (auto c = cnae.cbegin(); c != cnae.cend(); ++c) {
        if (c.key().size() != 2)
            continue;
        // In text order the codes that begin with "75" come right after "75" and before "76".
        // Looking at the very next key is therefore enough to tell whether a division has a class.
        const auto proxima = cnae.upperBound(c.key());
        EXPECT_TRUE(proxima != cnae.cend() && proxima.key().size() == 5 && proxima.key().startsWith(c.key()))
            << "divisão sem classes " << c.key().toStdString();
    }
    const QMap<QString, QString> naturezas = pares(QStringLiteral("TB8NATJU"), QStringLiteral("CoNaturezaJuridica"),
                                                   QStringLiteral("NoNaturezaJuridica"));
    // 207-6 was in use in 2003 although its digit breaks the rule; its successor 207-0 follows it.
    for (const QString &n : naturezas.keys()) {
        if (n != QLatin1String("2076")) {
            // For 207 the sum is 8 + 0 + 14 = 22, a multiple of 11, so the rule gives 0. That fits
            // 2070 and explains why 2076 has to be skipped.
            EXPECT_EQ(n.at(3).digitValue(), digitoModulo11(n, {4, 3, 2})) << n.toStdString();
        }
    }
}

TEST_F(Dados, OcupacoesFormamArvoreComSinalizadores)
{
    QSqlQuery q(Conexao::conexao(BancoOrvi::NomeConexao));
    // The loop checks an occupation's parents as soon as it reads it, so groups must come first.
    // Text order ensures that: "7170" sorts before "717020". Without the ORDER BY, a parent might
    // not have been read yet.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CoCbo, InCriticaAna, InCriticaCbo FROM tabelas.TB8CBO ORDER BY CoCbo")));
    QSet<QString> grupos, gruposComOcupacao;
    int ocupacoes = 0, exigeSuperior = 0, exigeAlfabetizado = 0;
    while (q.next()) {
        const QString cbo = q.value(0).toString();
        // Codes shorter than six digits are the group nodes of the tree. They are only collected
        // here, and their flags are not looked at.
        if (cbo.size() < 6) {
            grupos.insert(cbo);
            continue;
        }
        ASSERT_EQ(cbo.size(), 6);
        ++ocupacoes;
        // Each occupation hangs under its subgroup and its family in the pick tree.
        EXPECT_TRUE(grupos.contains(cbo.left(2)) && grupos.contains(cbo.left(3)) && grupos.contains(cbo.left(4)))
            << cbo.toStdString();
        // Marks all three ancestors as used, so that the groups can be checked for emptiness once
        // every row has been read.
        gruposComOcupacao << cbo.left(2) << cbo.left(3) << cbo.left(4);
        const bool ana = q.value(1).toString() == QLatin1String("1");
        const bool superior = q.value(2).toString() == QLatin1String("1");
        // A bool adds 0 or 1, so these lines count the occupations with each flag set.
        exigeAlfabetizado += ana;
        exigeSuperior += superior;
        // Managers, professionals, technicians and clerks (big groups 1 to 4) must be able to read.
        EXPECT_EQ(ana, cbo.at(0) >= QLatin1Char('1') && cbo.at(0) <= QLatin1Char('4')) << cbo.toStdString();
        // An occupation that asks for a degree cannot be held by someone who cannot read.
        if (superior) {
            EXPECT_TRUE(ana) << cbo.toStdString();
        }
    }
    // No group node of the pick tree is left empty.
    for (const QString &g : grupos)
        EXPECT_TRUE(gruposComOcupacao.contains(g)) << g.toStdString();
    EXPECT_GT(ocupacoes, 2400);
    EXPECT_GT(exigeSuperior, 0);
    // The loop requires each occupation that needs a degree to need reading too, so the first
    // count should not fall below the second. The strict comparison also asks for at least one
    // occupation that needs reading but no degree.
    EXPECT_GT(exigeAlfabetizado, exigeSuperior);
}

// How many codes of each length a table holds.
QMap<int, int> contagemPorTamanho(const QStringList &codigos)
{
    // operator[] starts a length not seen before at zero. Lengths that do not occur get no entry,
    // so comparing with an exact map also rejects a code of an unexpected length.
    QMap<int, int> contagem;
    for (const QString &c : codigos)
        ++contagem[c.size()];
    return contagem;
}

// The base year's codes that data/README.md promises, with the counts it gives: a valid
// code missing from these tables blocks the user's declaration.
TEST_F(Dados, TabelasTrazemOsCodigosDoAnoBase)
{
    QSqlQuery q(Conexao::conexao(BancoOrvi::NomeConexao));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CoCbo, InCriticaAna, InCriticaCbo FROM tabelas.TB8CBO")));
    QMap<QString, QString> ocupacoes; // code -> both flags
    // Joins the two flags with the reading flag first: "10" would mean reading without a degree,
    // "11" means both.
    while (q.next())
        ocupacoes.insert(q.value(0).toString(), q.value(1).toString() + q.value(2).toString());
    // Unlike the floors checked earlier, these counts are exact per length. Adding or removing
    // even one code means changing the numbers here.
    EXPECT_EQ(contagemPorTamanho(ocupacoes.keys()), (QMap<int, int>{{2, 48}, {3, 193}, {4, 626}, {6, 2754}}));
    // Every physician of the 2002 edition, who needs a degree and must be able to read.
    for (int n = 1; n <= 57; ++n) {
        // Pads the counter to two digits, so the codes run from 223101 to 223157. A missing code
        // gives an empty value, which differs from "11" and fails as well.
        const QString cbo = QStringLiteral("2231%1").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(ocupacoes.value(cbo).toStdString(), "11") << cbo.toStdString();
    }
    // The other occupations of the 2002 edition that later revisions removed or renumbered.
    for (const char *cbo :
         {"214355", "223410", "223615", "223620", "253105", "261720", "261725", "314605", "324210", "342520", "342525",
          "352415", "354110", "373110", "373115", "373120", "373125", "373205", "373210", "373215", "422215", "510125",
          "514210", "514220", "516115", "516135", "782721", "842305", "991405", "991410", "991415", "8423",   "9914"})
        EXPECT_TRUE(ocupacoes.contains(QString::fromLatin1(cbo))) << cbo;
    // The two families added for them carry the titles of the 2002 family list.
    const QMap<QString, QString> titulos = pares(QStringLiteral("TB8CBO"), QStringLiteral("CoCbo"),
                                                 QStringLiteral("NoCbo"));
    EXPECT_EQ(titulos.value(QStringLiteral("8423")), QStringLiteral("Cigarreiros"));
    EXPECT_EQ(titulos.value(QStringLiteral("9914")), QStringLiteral("Mantenedores de edificações"));

    const QMap<QString, QString> cnae = pares(QStringLiteral("TB8CNAE"), QStringLiteral("CoCnae"),
                                              QStringLiteral("NoCnae"));
    // 59 divisions and 614 classes, 673 rows together; a code of any other length breaks the
    // equality.
    EXPECT_EQ(contagemPorTamanho(cnae.keys()), (QMap<int, int>{{2, 59}, {5, 614}}));
    for (const char *classe :
         {"22152", "23213", "27243", "29920", "33944", "40118", "40126", "40134", "40142", "45500",
          "51659", "52620", "55131", "65935", "72206", "80144", "80152", "80217", "80225", "80314",
          "80322", "80330", "80918", "80926", "80934", "80942", "80950", "80969", "80977", "80993"})
        EXPECT_TRUE(cnae.contains(QString::fromLatin1(classe))) << classe;

    const QMap<QString, QString> naturezas = pares(QStringLiteral("TB8NATJU"), QStringLiteral("CoNaturezaJuridica"),
                                                   QStringLiteral("NoNaturezaJuridica"));
    EXPECT_EQ(naturezas.size(), 69);
    // The count alone would not notice one code swapped for another, so these are also looked up
    // by number.
    for (const char *natureza : {"1090", "1996", "2020", "2070", "2076", "2119", "2992", "3018", "3026", "3093", "3107",
                                 "3115", "3123", "3131", "4081", "5002", "5010", "5029", "5037"})
        EXPECT_TRUE(naturezas.contains(QString::fromLatin1(natureza))) << natureza;
    // The old and the new number must carry the same name. The loop above requires both codes, so
    // two missing names cannot make the test pass by being equal.
    EXPECT_EQ(naturezas.value(QStringLiteral("2076")), naturezas.value(QStringLiteral("2070")));
}

TEST_F(Dados, CatalogoBemFormado)
{
    const QMap<QString, Catalogo> mensagens = catalogo();
    const QSet<QString> tipos{"CNF", "WAR", "INF", "ERR"};
    for (auto m = mensagens.cbegin(); m != mensagens.cend(); ++m) {
        // The key must be four characters long, since lookups use the padded form: "0500" is
        // valid, while "500" would never be found. Only the range check turns it into a number.
        EXPECT_EQ(m.key().size(), 4) << m.key().toStdString();
        EXPECT_TRUE(numeroDeMensagem(m.key().toInt())) << m.key().toStdString();
        EXPECT_TRUE(tipos.contains(m->tipo)) << m.key().toStdString() << " " << m->tipo.toStdString();
        EXPECT_FALSE(m->texto.trimmed().isEmpty()) << m.key().toStdString();
        EXPECT_LE(m->texto.size(), 200) << m.key().toStdString();
    }
    // The questions whose answer decides what happens next, and only they, are questions.
    const QSet<QString> perguntas{"1001", "1005", "1050", "1051"};
    // Compares in both directions: a CNF row outside the set fails, and so does a listed row of
    // another type. MostraMensagem offers Yes and No for CNF and only Ok for the other types, so a
    // wrong type would take the choice from the user.
    for (auto m = mensagens.cbegin(); m != mensagens.cend(); ++m)
        EXPECT_EQ(m->tipo == QLatin1String("CNF"), perguntas.contains(m.key())) << m.key().toStdString();
    // Labels and messages the findings, the structure check and the pending-operation notice write.
    QStringList exigidos{"0500", "0501", "0502", "0503", "0504", "0600", "1700", "1911", "1925", "1926"};
    for (int n = 1599; n <= 1656; ++n)
        exigidos << QString::number(n).rightJustified(4, QLatin1Char('0'));
    // Together with the loop above this leaves out 1657, which the ranges accept but this test
    // does not require.
    for (int n = 1658; n <= 1678; ++n)
        exigidos << QString::number(n);
    for (int n = 1900; n <= 1924; ++n)
        exigidos << QString::number(n);
    for (const char *n : {"3122", "3123", "3511", "3520", "3523", "3610", "3611", "3612", "3613", "3614",
                          "3615", "3616", "3617", "3618", "3619", "3620", "3621", "3634", "3636", "3637"})
        exigidos << QString::fromLatin1(n);
    for (const QString &n : exigidos)
        EXPECT_TRUE(mensagens.contains(n)) << n.toStdString();
    EXPECT_EQ(mensagens.value(QStringLiteral("1600")).texto, QStringLiteral("CNPJ/CEI do estabelecimento"));
}

// Message numbers written in the program's code: every string literal of exactly four
// digits (plain, QStringLiteral, u"", QLatin1String) inside the message ranges, in the
// sources of the folders that show or record messages. This catches the numbers given to
// MostraMensagem/MostraMensagemDetalhe, returned as a CodigoMensagem by a Critica rule or
// written as a finding. Four-digit literals in those ranges that are not message numbers
// are listed in naoMensagens with the reason.
TEST_F(Dados, NumerosDeMensagemDoCodigoEstaoNoCatalogo)
{
    // The key is what excludes a literal. The reason beside it is for the reader, and the code
    // does not use it.
    const QMap<QString, QString> naoMensagens{
        {QStringLiteral("1031"), QStringLiteral("legal nature of a municipal executive body")}};
    const QMap<QString, Catalogo> mensagens = catalogo();
    // The quotes on both sides limit the match to exactly four digits: "1600" is caught, "16001"
    // is not. The search runs over plain text and knows no C++, so a quoted number inside a
    // comment counts too.
    const QRegularExpression literal(QStringLiteral("\"(\\d{4})\""));
    const QDir raiz(QStringLiteral(BRIVON_FONTES_PROJETO));
    int arquivos = 0;
    QMap<QString, QString> usados; // number -> first file that uses it
    for (const char *pasta : {"rules", "app", "entry", "declfile", "reports", "backup"}) {
        QDirIterator it(raiz.filePath(QString::fromLatin1(pasta)), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
            ++arquivos;
            const QString texto = QString::fromUtf8(f.readAll());
            for (auto m = literal.globalMatch(texto); m.hasNext();) {
                const QString n = m.next().captured(1);
                // Only the first file met with a number is kept, which is enough to point to a use
                // when the number is missing from the catalogue.
                if (numeroDeMensagem(n.toInt()) && !naoMensagens.contains(n) && !usados.contains(n))
                    usados.insert(n, raiz.relativeFilePath(caminho));
            }
        }
    }
    // Without this, a wrong root path would find no files and no numbers, and the loop below would
    // pass having checked nothing.
    ASSERT_GT(arquivos, 0);
    for (auto u = usados.cbegin(); u != usados.cend(); ++u)
        EXPECT_TRUE(mensagens.contains(u.key())) << u.key().toStdString() << " used in " << u.value().toStdString();
}

} // namespace
