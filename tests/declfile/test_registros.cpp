/*
 * Checks the fixed-width record builders byte by byte, without files or a database. Each test puts
 * field values in a map, de turns the map into the reader function a builder calls, and colunas
 * cuts the columns to compare out of the finished record. Hand-picked values cover the
 * conversions: upper-casing, zero or blank filling, flags and dates by mode. Generated values then
 * check the position and width of the plain fields. The last tests cover values that do not fit
 * and the Windows-1252 conversion under the text fields.
 */
#include "declfile/Cp1252.h"
#include "declfile/RegistrosDeclaracao.h"

#include <QHash>

#include <functional>

#include <gtest/gtest.h>

namespace {

using Campos = QHash<QString, QString>;

// The function holds its own copy of the map, so it stays valid after a temporary argument is
// gone, and later changes to the map need a new call. A name that is not in the map reads as an
// empty string, which is how the tests leave a field blank.
LeCampo de(const Campos &campos)
{
    return [campos](const QString &nome) { return campos.value(nome); };
}

// Columns as the layout numbers them: first column 1, inclusive.
QByteArray colunas(const RegistroDeclaracao &r, int de, int ate)
{
    // Columns 25 to 39 become mid(24, 15). A record that is too short gives a shorter slice, so
    // the comparison fails and nothing is read out of range.
    return r.bytes.mid(de - 1, ate - de + 1);
}

// The rules of an accepted record: no refused field, the exact length, and CR LF as its last two
// bytes, counted in TamanhoLinha. A fatal check here leaves only this helper, and the calling test
// goes on.
void exigeLinha(const RegistroDeclaracao &r)
{
    ASSERT_TRUE(r.valido()) << r.campoRecusado.toStdString();
    ASSERT_EQ(r.bytes.size(), TamanhoLinha);
    EXPECT_EQ(r.bytes.right(2), "\r\n");
}

// A complete set of fields for the header. The two dates, 10 and 5 January, differ from each other
// and from the 20 January that the tests pass as argument, so the output shows which source was
// used. Names are in mixed case, one of them accented, to exercise the upper-casing.
Campos responsavel()
{
    return {{"CoCgcCeiResponsavel", "11222333000181"},
            {"InInscrResponsavel", "1"},
            {"NoResponsavelArquivo", "Maria das Dores"},
            {"EdLogradouroRespArquivo", "Rua A"},
            {"NuLogradouroRespArquivo", "12"},
            {"CoCepRespArquivo", "70000000"},
            {"CoMunicipioRespArquivo", "5300108"},
            {"NoMunicipioRespArquivo", "Brasília"},
            {"SgUfRespArquivo", "DF"},
            {"NuFoneDDD", "61"},
            {"NuFoneAssinante", "33334444"},
            {"TxEMailRespArquivo", "maria@exemplo.com"},
            {"InReciboParaRespArquivo", "True"},
            {"DaRetificacao", "10012004"},
            {"DaGeracao", "05012004"},
            {"NuRespostaPesquisa", "1234512345123451234512"}};
}

// The number and prefix that the header, link and trailer records take from their caller and not
// from the fields.
const ChaveRegistro Chave{QStringLiteral("12345678000195"), QStringLiteral("00")};

TEST(Registros, HeaderColumns)
{
    const RegistroDeclaracao r = RegistroTipo0(de(responsavel()), Chave, false, false, QStringLiteral("20012004"),
                                               QTime(14, 30, 5));
    exigeLinha(r);
    // Sequence 000001, the key's 14 digits and its prefix 00, the record type 0 in column 23, and
    // the receipt flag in column 24, where "True" becomes 1.
    EXPECT_EQ(colunas(r, 1, 24), "000001123456780001950001");
    EXPECT_EQ(colunas(r, 25, 39), "112223330001811");
    EXPECT_EQ(colunas(r, 40, 79), QByteArray("MARIA DAS DORES").leftJustified(40));
    // The accented letter takes one byte in Windows-1252, so the padding is counted in bytes of
    // the record: 8 letters and 22 blanks.
    EXPECT_EQ(colunas(r, 181, 210), QByteArray("BRAS\xedLIA").leftJustified(30)); // only a-z upper-cased
    EXPECT_EQ(colunas(r, 211, 222), "DF6133334444");
    // Without rectification the flag is 2 and its date eight zeros; the generation date is the
    // argument, although DaGeracao holds another.
    EXPECT_EQ(colunas(r, 223, 239), "20000000020012004");
    EXPECT_EQ(colunas(r, 240, 284), QByteArray("MARIA@EXEMPLO.COM").leftJustified(45));
    EXPECT_EQ(colunas(r, 285, 293), "V01143005"); // 24-hour clock
    // The input also holds NuRespostaPesquisa, but the header must not carry it; those answers are
    // written in the trailer.
    EXPECT_EQ(colunas(r, 294, 350), QByteArray(57, ' '));

    // "False" must become 2 in column 24 and not a blank or a zero.
    Campos semRecibo = responsavel();
    semRecibo["InReciboParaRespArquivo"] = "False";
    EXPECT_EQ(colunas(RegistroTipo0(de(semRecibo), Chave, false, false, {}, QTime(9, 1, 2)), 24, 24), "2");
    // Hour, minute and second keep their leading zeros, otherwise the record would lose three
    // columns.
    EXPECT_EQ(colunas(RegistroTipo0(de(semRecibo), Chave, false, false, {}, QTime(9, 1, 2)), 288, 293), "090102");
}

TEST(Registros, HeaderDatesByMode)
{
    Campos semDatas = responsavel();
    semDatas["DaRetificacao"] = "";
    semDatas["DaGeracao"] = "";
    // One combination of modes, argument and fields, with the 17 columns it must give: a flag, the
    // rectification date and the generation date.
    struct Caso {
        bool retificacao, trabalho;
        const char *data;
        Campos resp;
        const char *esperado; // columns 223-239
    };
    // With trabalho false the argument supplies the dates and the fields are ignored; an empty one
    // leaves zeros for the rectification and blanks for the generation. With trabalho true the
    // fields' own dates win: 10012004 and then 05012004. If those are empty, a rectification falls
    // back on the argument for both dates, and then on zeros, while without rectification both
    // stay blank.
    const Caso casos[] = {
        {false, false, "20012004", responsavel(), "20000000020012004"},
        {true, false, "20012004", responsavel(), "12001200420012004"},
        {true, false, "", responsavel(), "100000000        "},
        {false, true, "20012004", responsavel(), "21001200405012004"},
        {false, true, "", semDatas, "2                "},
        {true, true, "20012004", responsavel(), "11001200405012004"},
        {true, true, "20012004", semDatas, "12001200420012004"},
        {true, true, "", semDatas, "10000000000000000"}, // never a short record
    };
    for (const Caso &c : casos) {
        const RegistroDeclaracao r = RegistroTipo0(de(c.resp), Chave, c.retificacao, c.trabalho, QLatin1String(c.data),
                                                   QTime(0, 0));
        exigeLinha(r);
        // The modes and the argument are printed with a failure, as every case shares this one
        // comparison.
        EXPECT_EQ(colunas(r, 223, 239), c.esperado) << c.retificacao << c.trabalho << c.data;
    }
}

TEST(Registros, EstablishmentWithBlankPatAndClosingFields)
{
    // Holds no address, phone or PAT figures and no closing date, to show what each kind of
    // missing field becomes. The closing flag has a leading blank on purpose.
    Campos e{{"CoCgcCeiEstabelecimento", "12345678000195"},
             {"NuPrefixoEstabelecimento", "01"},
             {"NoRazaoEstabelecimento", "Padaria Pão Quente"},
             {"CoCnae", "15814"},
             {"InInscrEstabelecimento", "1"},
             {"InOrviNegEstabelecimento", "0"},
             {"CoCgcVinculado", "00123456789012"},
             {"InPorte", "1"},
             {"InOptanteSimples", "2"},
             {"InParticipaPAT", "2"},
             {"InEncerramentoAtividade", " 1"},
             {"TxUsoEstabelecimento", "uso"}};
    RegistroDeclaracao r = RegistroTipo1(de(e), 2, QStringLiteral("2003"));
    exigeLinha(r);
    // The number and prefix come from the establishment's own fields here, followed by the record
    // type 1 in column 23.
    EXPECT_EQ(colunas(r, 1, 23), "00000212345678000195011");
    EXPECT_EQ(colunas(r, 24, 75), QByteArray("PADARIA P\xe3O QUENTE").leftJustified(52));
    // Text fields that are missing stay blank over the whole stretch from the street to the e-mail
    // address.
    EXPECT_EQ(colunas(r, 76, 263), QByteArray(188, ' '));
    // The eight blanks are three missing fields in columns 269-276. The year 2003 in columns
    // 293-296 is the builder's argument, set between the linked number and the size flag.
    EXPECT_EQ(colunas(r, 264, 299), "15814        1000123456789012"
                                    "2003122");
    // Missing PAT numbers and percentages are written as zeros, unlike the missing texts above.
    EXPECT_EQ(colunas(r, 300, 329), "000000000000000000000000000000");
    // The flag " 1" is read as 1 despite its blank, and the missing closing date becomes eight
    // zeros.
    EXPECT_EQ(colunas(r, 330, 338), "100000000");
    EXPECT_EQ(colunas(r, 339, 350), "USO         ");

    // Whatever is not 1, the empty text included, is written as 2. The date is copied even then:
    // the flag does not suppress it.
    for (const char *encerramento : {"0", "2", ""}) {
        e["InEncerramentoAtividade"] = QLatin1String(encerramento);
        e["DaEncerramentoAtividade"] = "31122003";
        r = RegistroTipo1(de(e), 7, QStringLiteral("2003"));
        EXPECT_EQ(colunas(r, 330, 338), "231122003") << encerramento;
    }
}

TEST(Registros, LinkWithAnAccentedName)
{
    // The January, December and final 13th-salary amounts differ in their last digits, so a value
    // written in another amount's place is noticed.
    Campos v{{"CoPisPasepEmpregado", "12345678901"},
             {"NoEmpregado", "joão çedilha"},
             {"DaNascimentoEmpregado", "01021970"},
             {"CoNacionalidade", "10"},
             {"CoInstrucao", "7"},
             {"DaAdmissaoEmpregado", "01031999"},
             {"VaSalContratualEmpregado", "000150000"},
             {"VaJaneiroEmpregado", "000150001"},
             {"VaDezembroEmpregado", "000150012"},
             {"Va13ParcelaFinalEmpregado", "000150013"},
             {"Me13ParcelaFinalEmpregado", "12"},
             {"InSexo", "1"},
             {"QtDiasAfas", "015"},
             {"TxUsoEmpregado", "x"}};
    const RegistroDeclaracao r = RegistroTipo2(de(v), 12, Chave);
    exigeLinha(r);
    // Sequence 12 filled to six digits, the number and prefix of the key, the record type 2, and
    // the employee's 11 digits. The establishment is not looked up in the fields.
    EXPECT_EQ(colunas(r, 1, 34), "0000121234567800019500212345678901");
    // The accented letters stay in lower case between upper-cased ones. The literal is split after
    // the escape because E and D would be read as further hex digits.
    EXPECT_EQ(colunas(r, 35, 64), QByteArray("JO\xe3O \xe7"
                                             "EDILHA")
                                      .leftJustified(30));
    // Birth date, nationality and education, with four blanks between the last two for the missing
    // year of arrival.
    EXPECT_EQ(colunas(r, 65, 79), "0102197010    7");
    // A blank admission type keeps its column between the date and the salary, so the amounts
    // after it do not shift.
    EXPECT_EQ(colunas(r, 102, 119), "01031999 000150000");
    EXPECT_EQ(colunas(r, 137, 145), "000150001");
    // The twelve months take nine columns each from column 137, so December starts at 137 + 11 * 9
    // = 236.
    EXPECT_EQ(colunas(r, 236, 244), "000150012");
    // The missing month of the advance gives two blanks, then come the final amount, its month 12,
    // the race and a blank disability flag. Race is the one field here whose blank is replaced by
    // a value.
    EXPECT_EQ(colunas(r, 254, 268), "  00015001312"
                                    "9 "); // blank race written "9"
    EXPECT_EQ(colunas(r, 279, 279), "1");
    // Columns 313 to 338 hold no field and must be blanks, which puts the free-use text at 339.
    EXPECT_EQ(colunas(r, 310, 350), "015" + QByteArray(26, ' ') + "X           ");
}

TEST(Registros, TrailerCountsVersionAndBlankSeal)
{
    const TotaisVolume totais{3, 120, 2};
    // Both modes must give the same trailer but for one digit.
    for (bool trabalho : {false, true}) {
        const RegistroDeclaracao r = RegistroTipo9(125, Chave, totais, QStringLiteral("2003.1"), trabalho,
                                                   QStringLiteral("1234512345123451234512"));
        exigeLinha(r);
        EXPECT_EQ(colunas(r, 1, 23), "00012512345678000195009");
        // The three totals in the order of the structure, each filled with zeros to six columns:
        // 3, 120 and 2.
        EXPECT_EQ(colunas(r, 24, 41), "000003000120000002");
        // Of these six columns only the last follows the mode: 1 for false, 2 for true.
        EXPECT_EQ(colunas(r, 42, 47), trabalho ? "993112" : "993111");
        // The 22 answers are followed by blanks up to the field's width of 48.
        EXPECT_EQ(colunas(r, 48, 95), QByteArray("1234512345123451234512").leftJustified(48));
        // The blank stretch includes columns 319-350, where the seal goes later. They have to be
        // blank at this point, because the seal is computed over the file with those columns
        // blank.
        EXPECT_EQ(colunas(r, 96, 350), QByteArray(255, ' '));
    }
}

// Every table field at the column and width of the file layout: each field gets a
// full-width value of its own, so a shifted or swapped field shows.
struct Coluna {
    // Counted from 1, as colunas expects.
    int inicio;
    int largura;
    const char *campo;
};

// Gives a field its own run of symbols, started 7 places further on for each field number: field 1
// with width 14 is "789ABCDEFGHIJK", field 2 begins with "E". Neighbours therefore differ even at
// one column. The starts repeat after 36 fields, so field 37 begins with "7" again. The symbols
// have no lower-case letters, so upper-casing leaves them as they are.
QString valorDistinto(int campo, int largura)
{
    static const char Simbolos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString valor;
    for (int k = 0; k < largura; ++k)
        valor += QLatin1Char(Simbolos[(campo * 7 + k) % 36]);
    return valor;
}

// Fills the whole map before building, because de copies it, and then compares each field with the
// value stored under its name. The record is built once with all fields full, so a field that runs
// over its width damages its neighbour and shows there. A name must appear once in a layout, or
// its second value would replace the first.
void exigeColunas(const std::function<RegistroDeclaracao(const LeCampo &)> &monta, std::initializer_list<Coluna> layout)
{
    Campos campos;
    int i = 0;
    for (const Coluna &c : layout)
        campos[QLatin1String(c.campo)] = valorDistinto(++i, c.largura);
    const RegistroDeclaracao r = monta(de(campos));
    exigeLinha(r);
    for (const Coluna &c : layout)
        EXPECT_EQ(QString::fromLatin1(colunas(r, c.inicio, c.inicio + c.largura - 1)), campos[QLatin1String(c.campo)])
            << c.campo << " at " << c.inicio;
}

TEST(Registros, EveryFieldAtItsColumns)
{
    // The receipt flag in column 24 and the flag and dates in 223-239 are left out, since the
    // builder converts them or chooses their source; the tests above check those.
    exigeColunas([](const LeCampo &le) { return RegistroTipo0(le, Chave, false, false, {}, QTime(0, 0)); },
                 {{25, 14, "CoCgcCeiResponsavel"},
                  {39, 1, "InInscrResponsavel"},
                  {40, 40, "NoResponsavelArquivo"},
                  {80, 40, "EdLogradouroRespArquivo"},
                  {120, 6, "NuLogradouroRespArquivo"},
                  {126, 21, "TxComplementoRespArquivo"},
                  {147, 19, "NoBairroRespArquivo"},
                  {166, 8, "CoCepRespArquivo"},
                  {174, 7, "CoMunicipioRespArquivo"},
                  {181, 30, "NoMunicipioRespArquivo"},
                  {211, 2, "SgUfRespArquivo"},
                  {213, 2, "NuFoneDDD"},
                  {215, 8, "NuFoneAssinante"},
                  {240, 45, "TxEMailRespArquivo"}});
    // Three gaps are intended: the record type in column 23, the year argument in 293-296, and the
    // closing flag in 330, which is reduced to 1 or 2 and would not come back as given.
    exigeColunas([](const LeCampo &le) { return RegistroTipo1(le, 2, QStringLiteral("2003")); },
                 {{7, 14, "CoCgcCeiEstabelecimento"},
                  {21, 2, "NuPrefixoEstabelecimento"},
                  {24, 52, "NoRazaoEstabelecimento"},
                  {76, 40, "EdEstabelecimento"},
                  {116, 6, "NuEnderecoEstabelecimento"},
                  {122, 21, "TxComplemEstabelecimento"},
                  {143, 19, "NoBairroEstabelecimento"},
                  {162, 8, "CoCepEstabelecimento"},
                  {170, 7, "CoMunicipio"},
                  {177, 30, "NoMunicEstabelecimento"},
                  {207, 2, "SgUf"},
                  {209, 2, "NuDDD"},
                  {211, 8, "NuTelefone"},
                  {219, 45, "TxEmailEstabelecimento"},
                  {264, 5, "CoCnae"},
                  {269, 4, "CoNaturezaJuridica"},
                  {273, 2, "NuProprietEstabelecimento"},
                  {275, 2, "MeDataBase"},
                  {277, 1, "InInscrEstabelecimento"},
                  {278, 1, "InOrviNegEstabelecimento"},
                  {279, 14, "CoCgcVinculado"},
                  {297, 1, "InPorte"},
                  {298, 1, "InOptanteSimples"},
                  {299, 1, "InParticipaPAT"},
                  {300, 6, "NuVinculoPatMenor5"},
                  {306, 6, "NuVinculoPatMaior5"},
                  {312, 3, "PoServicoProprio"},
                  {315, 3, "PoAdmCozinha"},
                  {318, 3, "PoRefeicaoConvenio"},
                  {321, 3, "PoRefeicaoTransportadora"},
                  {324, 3, "PoCestaAlimento"},
                  {327, 3, "PoAlimentacaoConvenio"},
                  {331, 8, "DaEncerramentoAtividade"},
                  {339, 12, "TxUsoEstabelecimento"}});
    // From column 24 to 312 each field starts where the one before it ends, for example 24 + 11 =
    // 35, so a changed width here has to move all the starts after it. The next field begins at
    // 339, after the blank columns.
    exigeColunas([](const LeCampo &le) { return RegistroTipo2(le, 2, Chave); }, {{24, 11, "CoPisPasepEmpregado"},
                                                                                 {35, 30, "NoEmpregado"},
                                                                                 {65, 8, "DaNascimentoEmpregado"},
                                                                                 {73, 2, "CoNacionalidade"},
                                                                                 {75, 4, "AnChegadaEmpregado"},
                                                                                 {79, 1, "CoInstrucao"},
                                                                                 {80, 11, "CoCpfEmpregado"},
                                                                                 {91, 11, "NuCartTrabEmpregado"},
                                                                                 {102, 8, "DaAdmissaoEmpregado"},
                                                                                 {110, 1, "CoTipoAdmissao"},
                                                                                 {111, 9, "VaSalContratualEmpregado"},
                                                                                 {120, 1, "CoTipoSalarioContratual"},
                                                                                 {121, 2, "HoSemanaisEmpregado"},
                                                                                 {123, 6, "CoCbo"},
                                                                                 {129, 2, "CoVinculo"},
                                                                                 {131, 2, "CoCausaDesligamento"},
                                                                                 {133, 4, "DaDesligamentoEmpregado"},
                                                                                 {137, 9, "VaJaneiroEmpregado"},
                                                                                 {146, 9, "VaFevereiroEmpregado"},
                                                                                 {155, 9, "VaMarcoEmpregado"},
                                                                                 {164, 9, "VaAbrilEmpregado"},
                                                                                 {173, 9, "VaMaioEmpregado"},
                                                                                 {182, 9, "VaJunhoEmpregado"},
                                                                                 {191, 9, "VaJulhoEmpregado"},
                                                                                 {200, 9, "VaAgostoEmpregado"},
                                                                                 {209, 9, "VaSetembroEmpregado"},
                                                                                 {218, 9, "VaOutubroEmpregado"},
                                                                                 {227, 9, "VaNovembroEmpregado"},
                                                                                 {236, 9, "VaDezembroEmpregado"},
                                                                                 {245, 9, "Va13AdiantamentoEmpregado"},
                                                                                 {254, 2, "Me13AdiantamentoEmpregado"},
                                                                                 {256, 9, "Va13ParcelaFinalEmpregado"},
                                                                                 {265, 2, "Me13ParcelaFinalEmpregado"},
                                                                                 {267, 1, "CoTipoRaca"},
                                                                                 {268, 1, "InDeficienteFisico"},
                                                                                 {269, 1, "InAlvaraEmpregado"},
                                                                                 {270, 9, "VaAvisoPrevioEmpregado"},
                                                                                 {279, 1, "InSexo"},
                                                                                 {280, 2, "CoMotivoPrimAfas"},
                                                                                 {282, 4, "DaInicioprimeiroAfas"},
                                                                                 {286, 4, "DaFinalPrimeiroAfas"},
                                                                                 {290, 2, "CoMotivoSeguAfas"},
                                                                                 {292, 4, "DaInicioSegundoAfas"},
                                                                                 {296, 4, "DaFinalSegundoAfas"},
                                                                                 {300, 2, "CoMotivoTercAfas"},
                                                                                 {302, 4, "DaInicioTerceiroAfas"},
                                                                                 {306, 4, "DaFinalTerceiroAfas"},
                                                                                 {310, 3, "QtDiasAfas"},
                                                                                 {339, 12, "TxUsoEmpregado"}});
}

TEST(Registros, AValueThatDoesNotFitIsRefusedAndTheRecordKeepsItsLength)
{
    // These characters have no Windows-1252 code. The field must be refused by name, without
    // question marks being written in its place.
    const RegistroDeclaracao chines = RegistroTipo2(de({{"NoEmpregado", QString::fromUtf8("王小明")}}), 2, Chave);
    EXPECT_EQ(chines.campoRecusado, QStringLiteral("NoEmpregado"));
    // A refused record still has its full length, so the columns of its other fields stay where
    // they belong.
    EXPECT_EQ(chines.bytes.size(), TamanhoLinha);

    // "DFX" is one character too long for its two columns and must be refused, not cut to "DF".
    // The one-digit CoCnae is shorter than its five columns, which is no reason to refuse it.
    const RegistroDeclaracao longo = RegistroTipo1(de({{"SgUf", "DFX"}, {"CoCnae", "1"}}), 2, QStringLiteral("2003"));
    EXPECT_EQ(longo.campoRecusado, QStringLiteral("SgUf"));
    EXPECT_EQ(longo.bytes.size(), TamanhoLinha);
}

TEST(Cp1252, TypographicCharactersRoundTrip)
{
    // Covers the characters that Windows-1252 places from 0x80 to 0x9F, where a plain Latin-1
    // conversion would lose them, and ends with three from the range where the two agree.
    const QString texto = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ\u00a0¡ÿ");
    QByteArray bytes;
    ASSERT_TRUE(Cp1252::codifica(texto, bytes));
    // The third character is 0x83 and not 0x82 plus a gap error: 0x81 has no character in this
    // code page, so the codes go from 0x80 to 0x82.
    EXPECT_EQ(bytes.left(3), "\x80\x82\x83");
    // From 0xA0 on, the byte equals the Unicode code, as the no-break space and the last letter
    // show.
    EXPECT_EQ(bytes.right(3), "\xa0\xa1\xff");
    EXPECT_EQ(Cp1252::decodifica(bytes), texto);
    // A Greek letter outside the code page must be reported by the result, which is what lets the
    // record builders refuse a field.
    EXPECT_FALSE(Cp1252::codifica(QString::fromUtf8("Ω"), bytes));
}

} // namespace
