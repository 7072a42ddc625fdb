// The establishment form and list through the scripted seam: refusals with
// their page and focus, notices only when leaving a field, the gate, the
// confirmation's storage field by field, the switch to "without employees"
// in one transaction, the one-time CNAE notice, and the list's filters.
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "entry/CampoTabela.h"
#include "entry/ListaEstabelecimentos.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmDadosEstab.h"
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "tests/entry/TextoCatalogo.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ImprimeTexto.h"
#include "tests/support/PastaDadosTeste.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

const QString Cnpj = QStringLiteral("11222333000181");

void executa(const QString &sql, const QVariantMap &parametros = {})
{
    // Binds each parameter by its name, so quotes in a value need no escaping; the statement goes
    // straight to the tables and skips the form's checks.
    Consulta q;
    q.setSql(sql);
    for (auto i = parametros.begin(); i != parametros.end(); ++i)
        q.setParam(i.key(), i.value());
    q.execSql();
}

// A complete establishment as a new declaration leaves it, filled in.
void insereEstab(const QString &prefixo, const QString &extra = {})
{
    // Values are in stored form, with the street number padded to 000120. City name and state stay
    // empty beside the city code 3550308, and the link count is zero whatever links a test adds,
    // so a confirmation has to work these out. The text in extra lands after the closing
    // parenthesis and must be SQL that fits there.
    executa(
        QStringLiteral(
            "insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, InInscrEstabelecimento, "
            "InOrviNegEstabelecimento, CoCgcVinculado, NoRazaoEstabelecimento, TxUsoEstabelecimento, "
            "EdEstabelecimento, NuEnderecoEstabelecimento, TxComplemEstabelecimento, NoBairroEstabelecimento, "
            "CoCepEstabelecimento, CoMunicipio, NoMunicEstabelecimento, SgUf, NuDDD, NuTelefone, CoCnae, "
            "CoNaturezaJuridica, NuProprietEstabelecimento, MeDataBase, NuVinculosEstabelecimento, "
            "NuEstrangeirosEstabelec, InOpcaoAberta, InPorte, InOptanteSimples, InEncerramentoAtividade, "
            "InParticipaPAT, TxEmailEstabelecimento, InAvisoCnae) values ('2003', :i, :p, '1', '0', '', "
            "'MERCADO BOM PRECO LTDA', 'LOJA1', 'RUA DAS FLORES', '000120', 'SALA 2', 'CENTRO', '01001000', "
            "'3550308', '', '', '11', '32223333', '52116', '2062', '02', '05', '000000', '00000', '', '3', '2', "
            "'2', '2', 'CONTATO@MERCADO.COM.BR', :aviso)")
            + extra,
        {{QStringLiteral("i"), Cnpj}, {QStringLiteral("p"), prefixo}, {QStringLiteral("aviso"), 0}});
}

void insereVinculo(const QString &prefixo, const QString &pis, const QString &nacionalidade)
{
    // Nationality 10 is left out of the establishment's foreign count and 20 is counted, which is
    // why both are used. The counts stored in BD8EMP are not touched here.
    executa(QStringLiteral("insert into BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                           "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, CoNacionalidade) values ('2003', "
                           ":i, :p, :pis, '01022003', 'FULANO', :n)"),
            {{QStringLiteral("i"), Cnpj},
             {QStringLiteral("p"), prefixo},
             {QStringLiteral("pis"), pis},
             {QStringLiteral("n"), nacionalidade}});
}

QString armazenado(const QString &prefixo, const QString &campo)
{
    // Opens the table on its own, apart from the form's ta8Empresa, so it reads what was stored
    // and not what is still being edited. The key order is year, inscription, prefix; a missing
    // row gives a marker, to tell it from an empty field.
    Tabela t(QStringLiteral("BD8EMP"));
    t.open();
    return t.findKey({QStringLiteral("2003"), Cnpj, prefixo}) ? t.asString(campo) : QStringLiteral("<ausente>");
}

int vinculos(const QString &prefixo)
{
    Consulta q;
    // Counts by prefix alone, which is enough because the links in these tests share one
    // inscription.
    q.setSql(QStringLiteral("select count(*) from BD8VINC where NuPrefixoEstabelecimento = :p"));
    q.setParam(QStringLiteral("p"), prefixo);
    q.open();
    return q.valor(0).toInt();
}

class DadosEstabTeste : public ::testing::Test {
protected:
    DadosEstabTeste()
    {
        pasta.abre();
        apoio = std::make_unique<TdmBrivon>();
        entrada = std::make_unique<TdmEntradaDados>();
        f = std::make_unique<TfmDadosEstab>();
    }
    void abre(const QString &prefixo = QStringLiteral("00"))
    {
        // These fields name the row that Abre reads. A failed ASSERT ends only this helper, not
        // the test that called it.
        f->NovaDeclaracao = false;
        f->AnoBaseEstab = QStringLiteral("2003");
        f->InscricaoEstab = Cnpj;
        f->PrefixoEstab = prefixo;
        ASSERT_TRUE(f->Abre());
        f->show();
        f->activateWindow();
        // Focus and key events need an active window, and activation arrives asynchronously.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void digita(TEditCampo *campo, const QString &texto)
    {
        // A widget on a hidden page cannot take the focus, so the page comes forward first. Only
        // edits two levels below paPAT change it, to tEconomicas3; for others the current page
        // must already hold the edit.
        f->pcInformacoes->setCurrentWidget(
            campo->parentWidget()->parentWidget() == f->paPAT ? f->tEconomicas3 : f->pcInformacoes->currentWidget());
        campo->setFocus();
        campo->selectAll();
        campo->del();
        QTest::keyClicks(campo, texto);
        // Tab moves the focus on, which triggers the check on leaving the field.
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    // Members are destroyed in reverse, so the form goes first, then the data modules, the folder
    // and last the scripted dialogs, which are still there while the form is torn down.
    DialogosRoteiro roteiro;
    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> apoio;
    std::unique_ptr<TdmEntradaDados> entrada;
    std::unique_ptr<TfmDadosEstab> f; // made once the data modules exist
};

TEST_F(DadosEstabTeste, TheConfirmationStoresEveryFieldInItsStoredForm)
{
    insereEstab(QStringLiteral("00"));
    insereVinculo(QStringLiteral("00"), QStringLiteral("12345678901"), QStringLiteral("10"));
    insereVinculo(QStringLiteral("00"), QStringLiteral("12345678902"), QStringLiteral("20"));
    abre();
    // Shown without their placeholders and leading zeros.
    EXPECT_EQ(f->deNumero->valor(), QStringLiteral("120"));
    // Counted from the two links, as the stored total is still 000000.
    EXPECT_EQ(f->edTotalEmpreg->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edTxNatJuridica->text(), QStringLiteral("Sociedade Empresária Limitada"));
    EXPECT_EQ(f->edTxNatJuridica->cursorPosition(), 0); // a long description shows its beginning
    ASSERT_TRUE(f->ValidaEGrava()) << roteiro.textos().join(QLatin1Char('|')).toStdString();
    // Fields left empty or unset at insertion gain zeros of full width, such as 14 for
    // CoCgcVinculado and three for PoServicoProprio. The city name and state follow from the city
    // code, and the two links, one of them with nationality 20, give 000002 and 00001.
    const struct {
        const char *campo;
        const char *valor;
    } esperados[] = {
        {"CoCgcVinculado", "00000000000000"},
        {"NuEnderecoEstabelecimento", "000120"},
        {"NoMunicEstabelecimento", "SAO PAULO"},
        {"SgUf", "SP"},
        {"NuProprietEstabelecimento", "02"},
        {"MeDataBase", "05"},
        {"NuVinculosEstabelecimento", "000002"},
        {"NuEstrangeirosEstabelec", "00001"},
        {"NuVinculoPatMaior5", "000000"},
        {"PoServicoProprio", "000"},
        {"PoAlimentacaoConvenio", "000"},
        {"InOpcaoAberta", "0"},
        {"CoCnae", "52116"},
        {"CoCepEstabelecimento", "01001000"},
        {"NoRazaoEstabelecimento", "MERCADO BOM PRECO LTDA"},
        {"InOptanteSimples", "2"},
    };
    for (const auto &e : esperados)
        EXPECT_EQ(armazenado(QStringLiteral("00"), QString::fromLatin1(e.campo)), QString::fromLatin1(e.valor))
            << e.campo;
}

TEST_F(DadosEstabTeste, RefusalsShowTheirPageAndFocusAndCloseTheGateOnce)
{
    insereEstab(QStringLiteral("00"));
    abre();
    // A CNAE the table lacks, refused at confirmation: page and focus of the field.
    f->pcInformacoes->setCurrentWidget(f->tEconomicas);
    f->deCNAE->setValor(QStringLiteral("99999"));
    // Moving away first gives the page check its meaning: the refusal itself has to bring
    // tEconomicas back.
    f->pcInformacoes->setCurrentWidget(f->tCadastrais);
    roteiro.limpa();
    EXPECT_FALSE(f->ValidaEGrava());
    EXPECT_EQ(f->pcInformacoes->currentWidget(), f->tEconomicas);
    EXPECT_EQ(QApplication::focusWidget(), f->deCNAE);
    ASSERT_EQ(roteiro.textos().size(), 1) << roteiro.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->PodeMudarPagina);
    // The gate refuses one change, then lets the next one through.
    EXPECT_FALSE(f->solicitaPagina(f->pcInformacoes, 0));
    f->deCNAE->setValor(QStringLiteral("52116"));
    EXPECT_TRUE(f->solicitaPagina(f->pcInformacoes, 0));
    // The value 52116 is also what insereEstab wrote, so this shows that the refused 99999 is not
    // in the table.
    EXPECT_EQ(armazenado(QStringLiteral("00"), QStringLiteral("CoCnae")), QStringLiteral("52116"));
}

TEST_F(DadosEstabTeste, NoticesShowOnlyWhenLeavingAField)
{
    insereEstab(QStringLiteral("00"), {});
    executa(QStringLiteral("update BD8EMP set InParticipaPAT = '1', NuVinculoPatMaior5 = '000003'"));
    abre();
    roteiro.limpa();
    // The value 150 draws notice 3521 and is kept all the same; the confirmation then stores it
    // without showing the notice again.
    digita(f->dePercentual[0], QStringLiteral("150"));
    EXPECT_EQ(roteiro.textos(), QStringList{TextoCatalogo(QStringLiteral("3521"))});
    EXPECT_NE(QApplication::focusWidget(), f->dePercentual[0]); // a notice does not stop
    roteiro.limpa();
    EXPECT_TRUE(f->ValidaEGrava()) << roteiro.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(roteiro.textos().isEmpty());
    EXPECT_EQ(armazenado(QStringLiteral("00"), QStringLiteral("PoServicoProprio")), QStringLiteral("150"));
}

TEST_F(DadosEstabTeste, WithoutEmployeesRemovesTheLinksInTheSameStore)
{
    insereEstab(QStringLiteral("00"));
    insereEstab(QStringLiteral("01"));
    for (const char *pis : {"12345678901", "12345678902", "12345678903"})
        insereVinculo(QStringLiteral("00"), QString::fromLatin1(pis), QStringLiteral("10"));
    // Prefix 01 shares the inscription and has a link of its own, so removing links by inscription
    // alone would be caught.
    insereVinculo(QStringLiteral("01"), QStringLiteral("12345678904"), QStringLiteral("10"));
    executa(QStringLiteral("update BD8EMP set NuVinculosEstabelecimento = '000003' where NuPrefixoEstabelecimento = "
                           "'00'"));
    abre();
    // Changes the record being edited, not the stored row, so the stored flag stays 0 until
    // ValidaEGrava succeeds.
    entrada->ta8Empresa.setString(QStringLiteral("InOrviNegEstabelecimento"), QStringLiteral("1"));

    // Answering Nao refuses the store as a whole: links and flag stay as they were. The edit is
    // still pending, so the next attempt needs only another answer.
    roteiro.responde(Dialogos::Nao);
    EXPECT_FALSE(f->ValidaEGrava());
    EXPECT_EQ(vinculos(QStringLiteral("00")), 3);
    EXPECT_EQ(armazenado(QStringLiteral("00"), QStringLiteral("InOrviNegEstabelecimento")), QStringLiteral("0"));

    roteiro.limpa();
    roteiro.responde(Dialogos::Sim);
    ASSERT_TRUE(f->ValidaEGrava()) << roteiro.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(roteiro.textos(), QStringList{TextoCatalogo(QStringLiteral("1005"))});
    EXPECT_EQ(vinculos(QStringLiteral("00")), 0);
    EXPECT_EQ(vinculos(QStringLiteral("01")), 1);
    EXPECT_EQ(armazenado(QStringLiteral("00"), QStringLiteral("InOrviNegEstabelecimento")), QStringLiteral("1"));
    EXPECT_EQ(armazenado(QStringLiteral("00"), QStringLiteral("NuVinculosEstabelecimento")), QStringLiteral("000000"));
    EXPECT_EQ(armazenado(QStringLiteral("00"), QStringLiteral("NuEstrangeirosEstabelec")), QStringLiteral("00000"));
}

TEST_F(DadosEstabTeste, TheCnaeNoticeShowsOnceAndStoresOnlyItsFlag)
{
    insereEstab(QStringLiteral("00"));
    // With InAvisoCnae at 1, Abre shows the notice. The form shows a zero CEP as empty, so finding
    // the zeros afterwards proves the flag was stored without the rest of the record.
    executa(QStringLiteral("update BD8EMP set InAvisoCnae = 1, CoCepEstabelecimento = '00000000', CoCnae = '00000'"));
    abre();
    EXPECT_EQ(roteiro.textos(), QStringList{TextoCatalogo(QStringLiteral("3517"))});
    f->hide();
    // The shown forms (placeholders emptied, zeros stripped) stay out of the table.
    EXPECT_EQ(armazenado(QStringLiteral("00"), QStringLiteral("CoCepEstabelecimento")), QStringLiteral("00000000"));
    EXPECT_EQ(armazenado(QStringLiteral("00"), QStringLiteral("NuEnderecoEstabelecimento")), QStringLiteral("000120"));
    // The flag is read back as a truth value, so its text is False and not 0.
    EXPECT_EQ(armazenado(QStringLiteral("00"), QStringLiteral("InAvisoCnae")), QStringLiteral("False"));
    // Drops the pending shown forms and closes the table, so the second abre reads the stored row
    // and meets the cleared flag.
    entrada->ta8Empresa.cancel();
    entrada->ta8Empresa.close();
    roteiro.limpa();
    abre();
    EXPECT_TRUE(roteiro.textos().isEmpty());
}

TEST_F(DadosEstabTeste, TheListFiltersByInscriptionNameAndLetters)
{
    // The type affects the search for 123: ALFA and FOCA, whose type is empty, match from the
    // first digit, BETA of type 2 matches after two zeros, and EPSILON of type 3 has the same
    // zeros but stays out.
    const struct {
        const char *inscricao;
        const char *tipo;
        const char *nome;
    } linhas[] = {{"12345678000195", "1", "ALFA"},
                  {"00123456789012", "2", "BETA"},
                  {"00123999999999", "3", "EPSILON"},
                  {"12399999999999", "", "FOCA"},
                  {"99999999999999", "1", "A_B%"}};
    for (const auto &l : linhas)
        executa(QStringLiteral("insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                               "InInscrEstabelecimento, NoRazaoEstabelecimento) values ('2003', :i, '00', :t, :n)"),
                {{QStringLiteral("i"), QString::fromLatin1(l.inscricao)},
                 {QStringLiteral("t"), QString::fromLatin1(l.tipo)},
                 {QStringLiteral("n"), QString::fromLatin1(l.nome)}});
    ListaEstabelecimentos lista;
    auto nomes = [&lista](const ListaEstabelecimentos::Filtro &filtro) {
        // Each call applies its whole filter, and the sort keeps the expected lists free of the
        // reading order.
        lista.aplica(filtro);
        QStringList n;
        for (int i = 0; i < lista.lidas(); ++i)
            n << lista.linha(i).razao;
        n.sort();
        return n;
    };
    ListaEstabelecimentos::Filtro filtro;
    filtro.inscricao = QStringLiteral("123");
    EXPECT_EQ(nomes(filtro), (QStringList{"ALFA", "BETA", "FOCA"}));
    filtro = {};
    filtro.letra1 = QStringLiteral("E");
    filtro.letra2 = QStringLiteral("F");
    EXPECT_EQ(nomes(filtro), (QStringList{"EPSILON", "FOCA"}));
    filtro = {};
    // As a pattern, the underscore would stand for any character and let ALFA in.
    filtro.razao = QStringLiteral("A_");
    EXPECT_EQ(nomes(filtro), QStringList{"A_B%"}); // typed wildcards are plain characters
    filtro = {};
    filtro.anoBase = QStringLiteral("2004");
    EXPECT_TRUE(nomes(filtro).isEmpty());
}

TEST_F(DadosEstabTeste, OpeningFromTheListRepairsTheStoredTypeOfACei)
{
    // Valid only as a CEI but stored as a CNPJ.
    executa(QStringLiteral("insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                           "InInscrEstabelecimento, NoRazaoEstabelecimento) values ('2003', '00123456789010', '00', "
                           "'1', 'OBRA')"));
    TfmConEstab lista;
    lista.show();
    // The inserted row is the only one, so it has to be the selection that ValidaEstabelecimento
    // works on.
    ASSERT_TRUE(lista.MontaQueryInicial());
    ASSERT_NE(lista.selecionada(), nullptr);
    EXPECT_TRUE(lista.ValidaEstabelecimento());
    // A fresh Tabela shows that type 3 was stored and not merely used in the list.
    Tabela t(QStringLiteral("BD8EMP"));
    t.open();
    ASSERT_TRUE(t.findKey({QStringLiteral("2003"), QStringLiteral("00123456789010"), QStringLiteral("00")}));
    EXPECT_EQ(t.asString(QStringLiteral("InInscrEstabelecimento")), QStringLiteral("3"));
}

} // namespace
