// The operations on many rows of one establishment: deletion, exclusion of chosen
// links, transfer and link-type change, compared row by row on small declarations;
// a failure midway leaves the tables as they were; the markers live only while the
// operation runs.

#include "common/ugListas.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "entry/OperacoesLote.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"
#include "tests/support/ImprimeTexto.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QRegularExpression>

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// The keys below are built from these strings. Constants of one source file are initialised from
// top to bottom, so Ano, Cnpj and Cei have to stay above Origem, OutroPrefixo and Obra.
const QString Ano = QStringLiteral("2003");
const QString Cnpj = QStringLiteral("11222333000181");
const QString Cei = QStringLiteral("00123456789010");
// Passes the check digits of a CNPJ and, without its two leading zeros, those of a CEI, so the
// number alone does not settle the type. The transfer test gives it once with an empty type and
// expects 1002.
const QString CnpjECei = QStringLiteral("00100001300098");
// Origem and OutroPrefixo share year and number and differ in the prefix alone. An operation that
// left the prefix out of its condition would change the rows of both, which the comparisons of
// whole tables show.
const ChaveEstabelecimento Origem{Ano, Cnpj, QStringLiteral("00")};
const ChaveEstabelecimento OutroPrefixo{Ano, Cnpj, QStringLiteral("01")};
const ChaveEstabelecimento Obra{Ano, Cei, QStringLiteral("00")};

// SQLite keeps temporary tables and triggers per connection. The spy and the injected failure are
// created through this connection and fire only for changes made on the same one.
QSqlDatabase orvi()
{
    return Conexao::conexao(QStringLiteral("Orvi2003"));
}

// Fixed statements with data go through bound values. The trigger texts further down are passed
// whole, because SQLite takes no bound values inside CREATE TRIGGER.
void sql(const QString &texto, const QVariantList &valores = {})
{
    ComandoSql::executa(orvi(), texto, valores);
}

// Every row of a table as "value|..." of the fields, ordered by them.
QStringList linhas(const char *tabela, const char *campos)
{
    // %1 stands both in the field list and in ORDER BY, so the result does not depend on the order
    // in which rows were inserted or moved, and two calls can be compared as lists.
    return LinhasTeste::linhas(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(QLatin1String(campos), QLatin1String(tabela)));
}

QStringList vinculos()
{
    // vinculo() leaves NuSequencialRegistro unset, hence the empty part after the name in the
    // expected rows: "EDUARDO||10|55" is name, no sequence number, nationality 10, link type 55.
    return linhas("BD8VINC", "AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoPisPasepEmpregado, "
                             "DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, CoNacionalidade, CoVinculo");
}

QStringList estabelecimentos()
{
    // InOpcaoAberta comes last, so an expected row that ends in "|" also states that no marker was
    // left on the establishment.
    return linhas("BD8EMP", "AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, InInscrEstabelecimento, "
                            "NuVinculosEstabelecimento, NuEstrangeirosEstabelec, InOpcaoAberta");
}

QString campoEmpresa(const ChaveEstabelecimento &c, const char *campo)
{
    const QStringList valor = LinhasTeste::linhas(QStringLiteral("SELECT %1 FROM BD8EMP WHERE AnBase = ? AND "
                                                                 "CoCgcCeiEstabelecimento = ? AND "
                                                                 "NuPrefixoEstabelecimento = ?")
                                                      .arg(QLatin1String(campo)),
                                                  {c.sAnoBase, c.sInscricao, c.sPrefixo});
    return valor.isEmpty() ? QStringLiteral("<none>") : valor.first();
}

// Each test starts from three establishments and eight links in a folder of its own. The helpers
// write and read the tables directly by SQL, so what an operation did is not judged through the
// operation's own code.
class OperacoesLoteTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is opened before the data modules are created, and the rows are written after
        // both.
        pasta.abre();
        apoio = std::make_unique<TdmBrivon>();
        dados = std::make_unique<TdmEntradaDados>();
        // A stale stored count, as an import may leave it.
        empresa(Origem, "1", "000099");
        empresa(OutroPrefixo, "1", "000001");
        // A CEI, type "3", while the two above are of type "1". The link-type test needs both
        // kinds, since type 15 is refused for one and accepted for the other.
        empresa(Obra, "3", "000002");
        // The links are chosen so that no single field is enough as a key. ANA appears twice in
        // Origem with one PIS and two dates; CARLA and DANIEL share a zero PIS and a date and
        // differ by name; the ANA of OutroPrefixo equals the first one in everything but the
        // prefix.
        vinculo(Origem, "12345678900", "01022000", "ANA", "10", "10");
        vinculo(Origem, "12345678900", "01032001", "ANA", "10", "10"); // the same person, a second link
        vinculo(Origem, "23456789011", "15061999", "BRUNO", "20", "35");
        vinculo(Origem, "00000000000", "01012003", "CARLA", "10", "10");
        vinculo(Origem, "00000000000", "01012003", "DANIEL", "10", "10");
        vinculo(OutroPrefixo, "12345678900", "01022000", "ANA", "10", "10");
        vinculo(Obra, "34567890122", "02022002", "EDUARDO", "10", "55");
        vinculo(Obra, "45678901233", "03032002", "FABIO", "10", "15");
    }

    static void empresa(const ChaveEstabelecimento &c, const char *tipo, const char *vinculos)
    {
        // InOpcaoAberta is not in the list, so an establishment starts without a marker. The
        // foreigner count starts at zero whatever the links say, which leaves BRUNO, nationality
        // 20, uncounted until an operation recounts.
        sql(QStringLiteral("INSERT INTO BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                           "InInscrEstabelecimento, InOrviNegEstabelecimento, NuVinculosEstabelecimento, "
                           "NuEstrangeirosEstabelec, CoCgcVinculado) VALUES (?, ?, ?, ?, '0', ?, '00000', "
                           "'00000000000000')"),
            {c.sAnoBase, c.sInscricao, c.sPrefixo, QLatin1String(tipo), QLatin1String(vinculos)});
    }

    static void vinculo(const ChaveEstabelecimento &c, const char *pis, const char *admissao, const char *nome,
                        const char *nacionalidade, const char *tipoVinculo)
    {
        sql(QStringLiteral("INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                           "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, CoNacionalidade, CoVinculo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {c.sAnoBase, c.sInscricao, c.sPrefixo, QLatin1String(pis), QLatin1String(admissao), QLatin1String(nome),
             QLatin1String(nacionalidade), QLatin1String(tipoVinculo)});
    }

    // The items of the establishment's links whose names are given, as the check list shows them.
    static QStringList itens(const ChaveEstabelecimento &c, const QStringList &nomes, const QString &ordem)
    {
        // The result follows the order of the list, not that of nomes. In the PIS layout the name
        // stands after a blank, in the name layout it begins the item, hence the two conditions.
        // There is no break after a match: an item that fits two of the names would be added
        // twice, so pass names that do not overlap.
        QStringList escolhidos;
        const QStringList todos = ItensEmpregados(c.sAnoBase, c.sInscricao, c.sPrefixo, ordem);
        for (const QString &item : todos)
            for (const QString &nome : nomes)
                if (item.contains(QLatin1Char(' ') + nome) || item.startsWith(nome))
                    escolhidos << item.left(65);
        return escolhidos;
    }

    // Records the establishment's marker each time a link is changed.
    void espiaMarcador(const ChaveEstabelecimento &c, const char *evento)
    {
        // Created without IF NOT EXISTS, so a test can call this once. The establishment need not
        // exist yet: its key is looked up when the trigger fires, which the transfer test uses for
        // a destination still to be created.
        sql(QStringLiteral("CREATE TEMP TABLE espiao (marcador TEXT)"));
        // If the establishment's row is missing at the moment of the change, the SELECT yields
        // nothing and no record is written. The number of records thus also tells for how many
        // changes the row was there.
        sql(QStringLiteral("CREATE TEMP TRIGGER espia AFTER %1 ON BD8VINC BEGIN INSERT INTO espiao "
                           "SELECT InOpcaoAberta FROM BD8EMP WHERE AnBase = '%2' AND CoCgcCeiEstabelecimento = '%3' "
                           "AND NuPrefixoEstabelecimento = '%4'; END")
                .arg(QLatin1String(evento), c.sAnoBase, c.sInscricao, c.sPrefixo));
    }
    // Sorted by value and not by time: it shows how many changes saw which marker, not their
    // sequence.
    static QStringList marcadoresVistos() { return linhas("espiao", "marcador"); }

    // An engine failure at the n-th change of a link.
    static void falhaNaMudanca(const char *evento, int n)
    {
        // Each change first adds a row to contador, then fails if the count has reached n. With n
        // = 3 two changes pass and the third aborts. The counter is part of the transaction too,
        // so a rollback takes its rows back and the next operation counts from zero again.
        sql(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS contador (n INTEGER)"));
        sql(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE %1 ON BD8VINC BEGIN INSERT INTO contador VALUES (1); "
                           "SELECT RAISE(ABORT, 'falha injetada') WHERE (SELECT count(*) FROM contador) >= %2; END")
                .arg(QLatin1String(evento))
                .arg(n));
    }

    // Members are destroyed in reverse order: the two data modules go before the folder whose
    // tables they were created over.
    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> apoio;
    std::unique_ptr<TdmEntradaDados> dados;
};

TEST(ItensDeSelecao, KeyFieldsComeBackOutOfBothLayouts)
{
    // "0" is the layout that begins with the PIS/PASEP, "1" the one that begins with the name. A
    // caller has to pass the matching OrdemItens, as nothing in the item itself is consulted here
    // to tell them apart.
    for (const QString &ordem : {QStringLiteral("0"), QStringLiteral("1")}) {
        // The name has 30 characters, so a cut one place too early or too late, in either layout,
        // would lose a letter or take in a neighbouring one.
        const QString item = ItemListaVinculo(QStringLiteral("12345678900"), QStringLiteral("01022000"),
                                              QStringLiteral("MARIA DA SILVA SAURO DE OLIVEI"), ordem)
                                 .left(65);
        const ItemVinculo campos = CamposItemVinculo(item, ordem == QLatin1String("0") ? OrdemItens::PisPasep
                                                                                       : OrdemItens::Nome);
        EXPECT_EQ(campos.Pis, QLatin1String("12345678900"));
        EXPECT_EQ(campos.Admissao, QLatin1String("01022000"));
        EXPECT_EQ(campos.Nome, QLatin1String("MARIA DA SILVA SAURO DE OLIVEI"));
    }
    // Both kinds of number must come back as the 14 stored digits, the CEI with its leading zeros,
    // because the result is used as a key.
    const QString cei = ItemListaEstabelecimento(Cei, QStringLiteral("3"), QStringLiteral("07"),
                                                 QStringLiteral("OBRA"));
    EXPECT_EQ(InscricaoItemEstabelecimento(cei), Cei);
    EXPECT_EQ(PrefixoItemEstabelecimento(cei), QLatin1String("07"));
    EXPECT_EQ(InscricaoItemEstabelecimento(
                  ItemListaEstabelecimento(Cnpj, QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("LOJA"))),
              Cnpj);
}

TEST_F(OperacoesLoteTeste, DeletionTakesTheLinksAndTheRowOfThatPrefixOnly)
{
    // The spy reads the marker from the establishment's own row. Five records at the end therefore
    // prove as well that the five links go before the row does; in the opposite order it would
    // find nothing to record.
    espiaMarcador(Origem, "DELETE");
    QList<std::pair<int, int>> passos;
    // The return value counts links only. The progress total is one higher, as the establishment
    // is a step of its own: 5 links + 1 = 6, reported from (1, 6) to (6, 6).
    const int excluidos = ExcluiEstabelecimento(Origem, [&](int p, int t) { passos.append({p, t}); });

    EXPECT_EQ(excluidos, 5);
    ASSERT_FALSE(passos.isEmpty());
    EXPECT_EQ(passos.first(), std::make_pair(1, 6));
    EXPECT_EQ(passos.last(), std::make_pair(6, 6));
    EXPECT_EQ(estabelecimentos(), (QStringList{QStringLiteral("2003|00123456789010|00|3|000002|00000|"),
                                               QStringLiteral("2003|11222333000181|01|1|000001|00000|")}));
    EXPECT_EQ(vinculos(), (QStringList{QStringLiteral("2003|00123456789010|00|34567890122|02022002|EDUARDO||10|55"),
                                       QStringLiteral("2003|00123456789010|00|45678901233|03032002|FABIO||10|15"),
                                       QStringLiteral("2003|11222333000181|01|12345678900|01022000|ANA||10|10")}));
    // The marker "1" stood on the row while its links went.
    EXPECT_EQ(marcadoresVistos(), QStringList(5, QStringLiteral("1")));
}

TEST_F(OperacoesLoteTeste, DeletingAnEstablishmentWithoutLinksShowsOneStepOfOne)
{
    const ChaveEstabelecimento vazio{Ano, CnpjECei, QStringLiteral("00")};
    empresa(vazio, "1", "000000");
    QList<std::pair<int, int>> passos;
    // With no links the total is 0 + 1, so a progress display never gets a total of zero, and the
    // return value 0 does not mean that nothing was deleted: the row is gone.
    EXPECT_EQ(ExcluiEstabelecimento(vazio, [&](int p, int t) { passos.append({p, t}); }), 0);
    EXPECT_EQ(passos, (QList<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(campoEmpresa(vazio, "AnBase"), QLatin1String("<none>"));
}

TEST_F(OperacoesLoteTeste, AFailureMidwayLeavesEveryTableAsItWas)
{
    const QStringList empresasAntes = estabelecimentos();
    const QStringList vinculosAntes = vinculos();
    // Both tables are compared, since an operation writes the marker and the counts to BD8EMP
    // besides changing BD8VINC. A rollback that covered the links alone would fail here.
    const auto confere = [&] {
        EXPECT_EQ(estabelecimentos(), empresasAntes);
        EXPECT_EQ(vinculos(), vinculosAntes);
    };

    // Two of Origem's five links are already deleted when the third fails, so there is something
    // to undo.
    falhaNaMudanca("DELETE", 3);
    EXPECT_THROW(ExcluiEstabelecimento(Origem), ErroMotor);
    confere();
    // The names give four items, as ANA has two links. The trigger is still the one set for n = 3
    // and again fails at the third deletion, which holds because the previous rollback emptied the
    // counter.
    EXPECT_THROW(
        ExcluiVinculosMarcados(Origem,
                               itens(Origem, {QStringLiteral("ANA"), QStringLiteral("BRUNO"), QStringLiteral("CARLA")},
                                     QStringLiteral("0")),
                               OrdemItens::PisPasep),
        ErroMotor);
    confere();
    // The trigger has to go before another of the same name is created. The counter table stays,
    // since it is created with IF NOT EXISTS, and is emptied for the new limit.
    sql(QStringLiteral("DROP TRIGGER temp.falha"));
    sql(QStringLiteral("DELETE FROM contador"));

    falhaNaMudanca("UPDATE", 2);
    const DestinoTransferencia destino{CnpjECei, QStringLiteral("00"), QStringLiteral("1")};
    // The first ANA has moved when the second fails. By then the destination has been created, and
    // confere() checks that this new row has vanished too.
    EXPECT_THROW(
        TransfereVinculos(*dados, Origem, destino, itens(Origem, {QStringLiteral("ANA")}, QStringLiteral("0"))),
        ErroMotor);
    confere();
    EXPECT_THROW(AlteraVinculoTodos(Origem, QStringLiteral("20"), QStringLiteral("1")), ErroMotor);
    confere();

    // An interruption from the progress report undoes the deletion as well.
    sql(QStringLiteral("DROP TRIGGER temp.falha"));
    // No trigger is left here: the exception comes from the callback at its first report. It must
    // reach the caller with its own type, not turned into an engine error.
    EXPECT_THROW(ExcluiEstabelecimento(Origem, [](int, int) { throw std::runtime_error("interrompido"); }),
                 std::runtime_error);
    confere();
}

TEST_F(OperacoesLoteTeste, ExclusionDeletesOneLinkPerItemAndRecountsFromTheRows)
{
    espiaMarcador(Origem, "DELETE");
    // By name order; the two links of ANA are told apart by their dates, the two
    // without a PIS/PASEP by their names.
    QStringList escolhidos = itens(Origem, {QStringLiteral("CARLA"), QStringLiteral("BRUNO")}, QStringLiteral("1"));
    const QStringList porPis = ItensEmpregados(Ano, Cnpj, QStringLiteral("00"), QStringLiteral("0"));
    // indexOf with a regular expression matches the whole item, hence ".*" on both sides. It picks
    // the ANA admitted on 01/03/2001 and has to find her, since a result of -1 would be used as an
    // index.
    escolhidos << porPis[porPis.indexOf(QRegularExpression(QStringLiteral(".*01/03/2001.*")))].left(65);
    ASSERT_EQ(escolhidos.size(), 3);
    // Taken in the name layout, the PIS-layout item is cut wrong and matches nothing.
    EXPECT_EQ(ExcluiVinculosMarcados(Origem, escolhidos, OrdemItens::Nome), 2);
    EXPECT_EQ(ExcluiVinculosMarcados(Origem, {escolhidos.last()}, OrdemItens::PisPasep), 1);

    EXPECT_EQ(vinculos().filter(QStringLiteral("|11222333000181|00|")),
              (QStringList{QStringLiteral("2003|11222333000181|00|00000000000|01012003|DANIEL||10|10"),
                           QStringLiteral("2003|11222333000181|00|12345678900|01022000|ANA||10|10")}));
    // Eight links at the start less three.
    EXPECT_EQ(vinculos().size(), 5);
    // Counted from the rows that remain. Reducing the stored "000099" by the three deleted links
    // would have given "000096".
    EXPECT_EQ(campoEmpresa(Origem, "NuVinculosEstabelecimento"), QLatin1String("000002"));
    EXPECT_EQ(campoEmpresa(Origem, "InOpcaoAberta"), QString());
    // One record for each deleted link, each with marker "4". Deleting a whole establishment uses
    // "1", so the value tells which operation is running.
    EXPECT_EQ(marcadoresVistos(), QStringList(3, QStringLiteral("4")));
}

TEST_F(OperacoesLoteTeste, ExclusionOfEveryLinkOfACeiLeavesZeroLinks)
{
    // The items are passed whole, not cut to 65 characters as itens() does, and their key fields
    // are still found.
    EXPECT_EQ(ExcluiVinculosMarcados(Obra, ItensEmpregados(Ano, Cei, QStringLiteral("00"), QStringLiteral("0")),
                                     OrdemItens::PisPasep),
              2);
    EXPECT_EQ(campoEmpresa(Obra, "NuVinculosEstabelecimento"), QLatin1String("000000"));
    EXPECT_TRUE(vinculos().filter(Cei).isEmpty());
}

TEST_F(OperacoesLoteTeste, TransferCreatesTheDestinationAndMovesTheChosenLinks)
{
    // The destination does not exist at this point. Two records of "3" at the end show that it was
    // created and marked before the first link was moved to it.
    espiaMarcador({Ano, Cei, QStringLiteral("05")}, "UPDATE");
    const QStringList escolhidos = itens(Origem, {QStringLiteral("BRUNO"), QStringLiteral("CARLA")},
                                         QStringLiteral("0"));
    // A destination has number, prefix and type but no year: the created row takes the year of the
    // source, as the expected "2003" shows.
    const DestinoTransferencia destino{Cei, QStringLiteral("05"), QStringLiteral("3")};
    const ResultadoTransferencia r = TransfereVinculos(*dados, Origem, destino, escolhidos);

    EXPECT_EQ(r.Codigo, QLatin1String("0000"));
    EXPECT_EQ(r.Transferidos, 2);
    // The stale "000099" of the source is recounted, not reduced; BRUNO is a foreigner.
    EXPECT_EQ(estabelecimentos(), (QStringList{QStringLiteral("2003|00123456789010|00|3|000002|00000|"),
                                               QStringLiteral("2003|00123456789010|05|3|000002|00001|"),
                                               QStringLiteral("2003|11222333000181|00|1|000003|00000|"),
                                               QStringLiteral("2003|11222333000181|01|1|000001|00000|")}));
    EXPECT_EQ(vinculos().filter(QStringLiteral("|00123456789010|05|")),
              (QStringList{QStringLiteral("2003|00123456789010|05|00000000000|01012003|CARLA||10|10"),
                           QStringLiteral("2003|00123456789010|05|23456789011|15061999|BRUNO||20|35")}));
    EXPECT_EQ(marcadoresVistos(), QStringList(2, QStringLiteral("3")));

    const ChaveEstabelecimento criado{Ano, Cei, QStringLiteral("05")};
    // A created establishment carries zeros of the field's full width in its number fields, while
    // InPorte and the name stay empty. A field added to the creation needs its line here.
    const QList<std::pair<const char *, QString>> placeholders{{"InOrviNegEstabelecimento", QStringLiteral("0")},
                                                               {"CoCgcVinculado", QStringLiteral("00000000000000")},
                                                               {"NuEnderecoEstabelecimento", QStringLiteral("000000")},
                                                               {"CoCepEstabelecimento", QStringLiteral("00000000")},
                                                               {"CoMunicipio", QStringLiteral("0000000")},
                                                               {"CoCnae", QStringLiteral("00000")},
                                                               {"CoNaturezaJuridica", QStringLiteral("0000")},
                                                               {"NuProprietEstabelecimento", QStringLiteral("00")},
                                                               {"NuVinculoPatMaior5", QStringLiteral("000000")},
                                                               {"PoCestaAlimento", QStringLiteral("000")},
                                                               {"InPorte", QString()},
                                                               {"NoRazaoEstabelecimento", QString()}};
    for (const auto &[campo, valor] : placeholders)
        EXPECT_EQ(campoEmpresa(criado, campo), valor) << campo;
}

TEST_F(OperacoesLoteTeste, TransferChecksTheDestinationAgainAndWritesNothingWhenRefused)
{
    const QStringList empresasAntes = estabelecimentos();
    const QStringList vinculosAntes = vinculos();
    const QStringList escolhidos = itens(Origem, {QStringLiteral("ANA")}, QStringLiteral("0"));
    // The fields of destino are number, prefix and type. Each case breaks one condition, and the
    // code expected is that of the condition that refuses it.
    const struct {
        DestinoTransferencia destino;
        const char *codigo;
    } casos[] = {
        {{OutroPrefixo.sInscricao, OutroPrefixo.sPrefixo, QStringLiteral("1")}, "1308"}, // exists
        {{Cnpj, QStringLiteral("00"), QStringLiteral("1")}, "1308"},                     // the source itself
        {{QString(), QStringLiteral("00"), QStringLiteral("1")}, "0055"},                // never checked
        {{Cei, QStringLiteral("09"), QStringLiteral("1")}, "1002"},                      // stale type
        {{CnpjECei, QStringLiteral("00"), QString()}, "1002"},
        {{CnpjECei, QStringLiteral("0x"), QStringLiteral("1")}, "0060"}, // the prefix rule
    };
    // The cases run one after another on the same tables, so a refused transfer that still created
    // its destination would show in the comparison after the loop.
    for (const auto &caso : casos) {
        const ResultadoTransferencia r = TransfereVinculos(*dados, Origem, caso.destino, escolhidos);
        EXPECT_EQ(r.Codigo, QLatin1String(caso.codigo)) << caso.destino.Inscricao.toStdString();
        EXPECT_EQ(r.Transferidos, 0);
    }
    EXPECT_EQ(estabelecimentos(), empresasAntes);
    EXPECT_EQ(vinculos(), vinculosAntes);
}

TEST_F(OperacoesLoteTeste, LinkTypeChangeTouchesOnlyThatPrefixAndChecksTheType)
{
    espiaMarcador(Obra, "UPDATE");
    // The refusals come first: no type chosen gives 1306; a type that does not suit the kind of
    // establishment gives 1307, such as 15 for "1"; an establishment without links gives 1304.
    EXPECT_EQ(AlteraVinculoTodos(Obra, QString(), QStringLiteral("3")), QLatin1String("1306"));
    EXPECT_EQ(AlteraVinculoTodos(Origem, QStringLiteral("15"), QStringLiteral("1")), QLatin1String("1307"));
    EXPECT_EQ(AlteraVinculoTodos(Origem, QStringLiteral("10"), QStringLiteral("2")), QLatin1String("1307"));
    const ChaveEstabelecimento semVinculos{Ano, CnpjECei, QStringLiteral("00")};
    empresa(semVinculos, "1", "000000");
    EXPECT_EQ(AlteraVinculoTodos(semVinculos, QStringLiteral("10"), QStringLiteral("1")), QLatin1String("1304"));

    // Success has a code too, 1305, so a caller must not read a non-empty answer as an error. Type
    // 15, refused above for a CNPJ, is accepted for a CEI.
    EXPECT_EQ(AlteraVinculoTodos(Obra, QStringLiteral("15"), QStringLiteral("3")), QLatin1String("1305"));
    // EDUARDO goes from 55 to 15 and FABIO had 15 already, so two rows end in 15 and none in 55.
    // The link type is the last field, hence the "$".
    EXPECT_EQ(vinculos().filter(QRegularExpression(QStringLiteral("\\|15$"))).size(), 2);
    EXPECT_EQ(vinculos().filter(QRegularExpression(QStringLiteral("\\|55$"))).size(), 0);
    EXPECT_EQ(vinculos().filter(QStringLiteral("|11222333000181|01|")),
              QStringList{QStringLiteral("2003|11222333000181|01|12345678900|01022000|ANA||10|10")});
    EXPECT_EQ(campoEmpresa(Obra, "InOpcaoAberta"), QString());
    EXPECT_EQ(campoEmpresa(Obra, "NuVinculosEstabelecimento"), QLatin1String("000002"));
    // Two records, although FABIO's type did not change: the update covers his row as well. The
    // refused call on Obra above added none.
    EXPECT_EQ(marcadoresVistos(), QStringList(2, QStringLiteral("5")));

    // 0051 and 0052 settle the type whatever establishment is given: "1" for the CEI Obra, "3" for
    // the CNPJ Origem. With 0050 Obra gets its own type, "3".
    EXPECT_EQ(TipoInscricaoAltVinc(QStringLiteral("0051"), Obra), QLatin1String("1"));
    EXPECT_EQ(TipoInscricaoAltVinc(QStringLiteral("0052"), Origem), QLatin1String("3"));
    EXPECT_EQ(TipoInscricaoAltVinc(QStringLiteral("0050"), Obra), QLatin1String("3"));
}

} // namespace
