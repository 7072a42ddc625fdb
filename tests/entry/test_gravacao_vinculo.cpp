// Storing an employment link: the fixed-width fields, the establishment's counts
// written with the link in one transaction, and a key collision that stores nothing.

#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "entry/GravacaoVinculo.h"
#include "platform/ErroMotor.h"
#include "platform/Tabela.h"
#include "tests/support/PastaDadosTeste.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// Checks how a link record is stored, replaced in part or removed, and how its establishment's
// totals follow. The fixture posts one establishment row under Chave, novoVinculo leaves a link
// pending in ta8Empreg, and GravaVinculo then posts it and rewrites the totals in ta8Empresa.
// Results are read back through the same open tables, while the totals are also handed back in a
// ContagemVinculos. The establishment row has to exist before a link is stored, because without it
// the call throws.
const ChaveEstabelecimento Chave{QStringLiteral("2003"), QStringLiteral("12345678000190"), QStringLiteral("00")};

class GravacaoVinculoTeste : public ::testing::Test {
protected:
    // The folder is opened before the data modules are built, and the establishment is posted here
    // because the totals are written into its row. Just its three key fields are filled; the tests
    // look at what the storing call puts in the count fields.
    void SetUp() override
    {
        pasta.abre();
        apoio = std::make_unique<TdmBrivon>();
        dados = std::make_unique<TdmEntradaDados>();
        dados->ta8Empresa.open();
        dados->ta8Empresa.append();
        dados->ta8Empresa.setString(QStringLiteral("AnBase"), Chave.sAnoBase);
        dados->ta8Empresa.setString(QStringLiteral("CoCgcCeiEstabelecimento"), Chave.sInscricao);
        dados->ta8Empresa.setString(QStringLiteral("NuPrefixoEstabelecimento"), Chave.sPrefixo);
        dados->ta8Empresa.post();
        dados->ta8Empreg.open();
    }

    // Twelve months start at zero and index 0 alone takes the argument, so a shifted month shows
    // up: January must read 000150000 and February 000000000.
    ValoresArmazenados valores(const char *janeiro = "000150000")
    {
        ValoresArmazenados v;
        v.AvisoPrevio = QStringLiteral("000000000");
        v.Salario = QStringLiteral("000150000");
        v.Meses = QStringList(12, QStringLiteral("000000000"));
        v.Meses[0] = QLatin1String(janeiro);
        v.Adiantamento = QStringLiteral("000000000");
        v.ParcelaFinal = QStringLiteral("000075000");
        return v;
    }

    // A new link keyed as the form leaves it before the confirmation writes it.
    void novoVinculo(const QString &pis, const QString &nacionalidade)
    {
        Tabela &v = dados->ta8Empreg;
        v.append();
        v.setString(QStringLiteral("CoPisPasepEmpregado"), pis);
        v.setString(QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01022000"));
        v.setString(QStringLiteral("NoEmpregado"), QStringLiteral("MARIA DA SILVA"));
        v.setString(QStringLiteral("CoNacionalidade"), nacionalidade);
        // The hours and the days of absence are given shorter than their fields on purpose; they
        // must come back as "08" and "045".
        v.setString(QStringLiteral("HoSemanaisEmpregado"), QStringLiteral("8"));
        v.setString(QStringLiteral("QtDiasAfas"), QStringLiteral("45"));
        v.setString(QStringLiteral("Me13ParcelaFinalEmpregado"), QStringLiteral("12"));
        // The record stays in insert state after this call. GravaVinculo does the posting, so a
        // test can still make that step fail.
        EscreveCamposVinculo(v, Chave, valores());
    }

    QString empresa(const char *campo)
    {
        // Seeks the row before reading, so the value does not depend on where the last operation
        // left the table's cursor.
        dados->ta8Empresa.findKey({Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo});
        return dados->ta8Empresa.asString(QLatin1String(campo));
    }

    // Members are destroyed in reverse order: dados, then apoio, and pasta last, so the folder
    // outlives both data modules.
    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> apoio;
    std::unique_ptr<TdmEntradaDados> dados;
};

TEST_F(GravacaoVinculoTeste, FieldsAreStoredAtTheirWidths)
{
    novoVinculo(QStringLiteral("12345678900"), QStringLiteral("10"));
    ContagemVinculos contagem;
    ASSERT_EQ(GravaVinculo(*dados, Chave, contagem), QLatin1String("0000"));

    Tabela &v = dados->ta8Empreg;
    ASSERT_TRUE(v.findKey({Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo, QStringLiteral("12345678900")}));
    // Fields that novoVinculo never sets are expected as zeros at full width, such as eleven zeros
    // for CoCpfEmpregado. NuSequencialRegistro is the exception and stays empty.
    const std::pair<const char *, const char *> esperados[] = {
        {"HoSemanaisEmpregado", "08"},
        {"AnChegadaEmpregado", "0000"},
        {"NuCartTrabEmpregado", "00000000000"},
        {"CoCpfEmpregado", "00000000000"},
        {"CoCausaDesligamento", "00"},
        {"DaDesligamentoEmpregado", "0000"},
        {"CoMotivoPrimAfas", "00"},
        {"DaInicioprimeiroAfas", "0000"},
        {"DaFinalTerceiroAfas", "0000"},
        {"QtDiasAfas", "045"},
        {"Me13AdiantamentoEmpregado", "00"},
        {"Me13ParcelaFinalEmpregado", "12"},
        {"VaJaneiroEmpregado", "000150000"},
        {"VaFevereiroEmpregado", "000000000"},
        {"Va13ParcelaFinalEmpregado", "000075000"},
        {"VaSalContratualEmpregado", "000150000"},
        {"VaAvisoPrevioEmpregado", "000000000"},
        {"NuSequencialRegistro", ""},
    };
    for (const auto &[campo, valor] : esperados)
        EXPECT_EQ(v.asString(QLatin1String(campo)), QLatin1String(valor)) << campo;
}

// Nationality "10" leaves the foreigners' total alone and "20" raises it. The totals therefore go
// from 1 and 0 to 2 and 1 with the second link, back to 1 and 0 when that one is deleted, and the
// link total ends at zero.
TEST_F(GravacaoVinculoTeste, CountsFollowInsertAndDelete)
{
    novoVinculo(QStringLiteral("12345678900"), QStringLiteral("10"));
    ContagemVinculos contagem;
    ASSERT_EQ(GravaVinculo(*dados, Chave, contagem), QLatin1String("0000"));
    EXPECT_EQ(empresa("NuVinculosEstabelecimento"), QLatin1String("000001"));
    EXPECT_EQ(empresa("NuEstrangeirosEstabelec"), QLatin1String("00000"));

    novoVinculo(QStringLiteral("98765432100"), QStringLiteral("20"));
    ASSERT_EQ(GravaVinculo(*dados, Chave, contagem), QLatin1String("0000"));
    EXPECT_EQ(contagem.QtdVinculos, 2);
    EXPECT_EQ(contagem.QtdEstrangeiros, 1);
    EXPECT_EQ(empresa("NuVinculosEstabelecimento"), QLatin1String("000002"));
    EXPECT_EQ(empresa("NuEstrangeirosEstabelec"), QLatin1String("00001"));

    ASSERT_TRUE(
        dados->ta8Empreg.findKey({Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo, QStringLiteral("98765432100")}));
    dados->ta8Empreg.edit(); // a link open in the form is deleted with its edits dropped
    dados->ta8Empreg.setString(QStringLiteral("NoEmpregado"), QStringLiteral("OUTRO NOME"));
    contagem = ExcluiVinculo(*dados, Chave);
    EXPECT_EQ(contagem.QtdVinculos, 1);
    EXPECT_EQ(empresa("NuVinculosEstabelecimento"), QLatin1String("000001"));
    EXPECT_EQ(empresa("NuEstrangeirosEstabelec"), QLatin1String("00000"));

    // One link is left, so the three establishment columns are enough to reach it without its
    // PIS/PASEP.
    ASSERT_TRUE(dados->ta8Empreg.findKey({Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo}));
    ExcluiVinculo(*dados, Chave);
    EXPECT_EQ(empresa("NuVinculosEstabelecimento"), QLatin1String("000000"));
    EXPECT_TRUE(dados->ta8Empreg.isEmpty());
}

TEST_F(GravacaoVinculoTeste, DuplicateKeyStoresNothing)
{
    novoVinculo(QStringLiteral("12345678900"), QStringLiteral("10"));
    ContagemVinculos contagem;
    ASSERT_EQ(GravaVinculo(*dados, Chave, contagem), QLatin1String("0000"));

    // Same establishment, PIS/PASEP and admission date, but nationality "20": if the totals were
    // touched despite the refusal, both would move, to 000002 and 00001.
    novoVinculo(QStringLiteral("12345678900"), QStringLiteral("20"));
    EXPECT_EQ(GravaVinculo(*dados, Chave, contagem), QLatin1String("1059"));
    // The refused insert must be dropped, not left pending, so the table is back in browsing state
    // with the first link alone.
    EXPECT_EQ(dados->ta8Empreg.state(), Tabela::Estado::Navegacao);
    EXPECT_EQ(dados->ta8Empreg.recordCount(), 1);
    EXPECT_EQ(empresa("NuVinculosEstabelecimento"), QLatin1String("000001"));
    EXPECT_EQ(empresa("NuEstrangeirosEstabelec"), QLatin1String("00000"));
}

TEST_F(GravacaoVinculoTeste, LinkIsNotStoredWhenTheCountsCannotBe)
{
    novoVinculo(QStringLiteral("12345678900"), QStringLiteral("10"));
    ContagemVinculos contagem;
    // The link's fields were written under Chave, but the call receives an inscription that has no
    // row in ta8Empresa. The exception comes from the totals, and the empty link table afterwards
    // shows that the link did not remain without them.
    const ChaveEstabelecimento outro{Chave.sAnoBase, QStringLiteral("99999999000191"), Chave.sPrefixo};
    EXPECT_THROW(GravaVinculo(*dados, outro, contagem), ErroMotor);
    EXPECT_EQ(dados->ta8Empreg.recordCount(), 0);
}

} // namespace
