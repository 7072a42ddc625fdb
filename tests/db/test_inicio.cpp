/*
 * Exercises the checks made at program start: whether the tables are there, whether missing
 * indexes can be rebuilt, and whether the support modules open. Tests that touch the database
 * create a temporary data folder, and several then drop a table or an index through Esquema before
 * calling the code under test. DialogosRoteiro, where present, captures the dialogues, so a test
 * can tell a silent failure from one that informs the user. Afterwards the results are read back
 * from the same connection.
 */
#include "db/BancoOrvi.h"
#include "db/ContagemVinculos.h"
#include "db/ReparoIndices.h"
#include "db/Tabelas.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"
#include "platform/Tabela.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Gives the tests the connection registered under the program's own name, so their changes reach
// the database that the checks inspect.
QSqlDatabase banco()
{
    return Conexao::conexao(BancoOrvi::NomeConexao);
}

void apagaIndices(const QStringList &arquivos)
{
    for (const QString &a : arquivos)
        Esquema::apagaIndice(banco(), a);
}

TEST(Tabelas, CamposComoDefinidos)
{
    EXPECT_EQ(Tabelas::estrutura(QStringLiteral("BD8EMP")).campos.size(), 41);
    // The lower-case name shows that the structure lookup ignores case.
    EXPECT_EQ(Tabelas::estrutura(QStringLiteral("bd8vinc")).campos.size(), 54);
    EXPECT_EQ(Tabelas::estrutura(QStringLiteral("BD8RESP")).campos.size(), 23);
    EXPECT_EQ(Tabelas::obrigatorias().size(), 20);
    EXPECT_EQ(Tabelas::indicesReparo().size(), 19);
    // Fixes the position as well as the content: inserting a definition before this one shifts the
    // list and fails here.
    EXPECT_EQ(Tabelas::indicesReparo()[15].arquivo, QStringLiteral("TBUF.XG0"));
    EXPECT_EQ(Tabelas::indicesReparo()[15].tipo, DefinicaoIndice::Tipo::SemCaixa);
}

TEST(VerificaArquivos, PastaCompletaPassa)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    // The test does not call abre() first, so the check starts from the folder as its constructor
    // leaves it.
    EXPECT_TRUE(VerificaArquivos());
    EXPECT_TRUE(dialogos.mostradas().isEmpty());
    for (const DefinicaoIndice &i : Tabelas::indicesReparo())
        EXPECT_TRUE(Esquema::existeIndice(banco(), i.arquivo)) << i.arquivo.toStdString();
}

TEST(VerificaArquivos, TabelaFaltandoNaoTocaIndices)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    pasta.abre();
    Esquema::apagaTabela(banco(), QStringLiteral("TB8MSG"));
    // With a table gone, the check must give up before the repair step. These two dropped indexes
    // are the probe: had the repair run, they would exist again.
    apagaIndices({QStringLiteral("BD8EMP.PX"), QStringLiteral("TBUF.XG0")});
    EXPECT_FALSE(VerificaArquivos());
    EXPECT_FALSE(Esquema::existeIndice(banco(), QStringLiteral("BD8EMP.PX")));
    EXPECT_FALSE(Esquema::existeIndice(banco(), QStringLiteral("TBUF.XG0")));
    EXPECT_TRUE(dialogos.mostradas().isEmpty()) << "the caller shows the warning";
}

TEST(VerificaArquivos, ArquivoDaDeclaracaoFaltandoEhTabelaFaltando)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    // The file is removed without calling abre() in this test. Merely opening a missing SQLite
    // database can create an empty file, which is what the last check rules out.
    ASSERT_TRUE(QFile::remove(pasta.arquivo(QStringLiteral("declaracao.db"))));
    EXPECT_FALSE(VerificaArquivos());
    EXPECT_FALSE(QFile::exists(pasta.arquivo(QStringLiteral("declaracao.db")))) << "no empty database is made";
}

TEST(VerificaArquivos, RecriaOsIndicesQueFaltam)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    pasta.abre();
    // One index each from three tables, so the repair has to go on after the first gap it finds.
    const QStringList faltando{QStringLiteral("TB8MUNIC.PX"), QStringLiteral("BD8VINC.PX"),
                               QStringLiteral("TB8AFAST.PX")};
    apagaIndices(faltando);
    ASSERT_TRUE(VerificaArquivos());
    for (const QString &a : faltando)
        EXPECT_TRUE(Esquema::existeIndice(banco(), a)) << a.toStdString();
    EXPECT_TRUE(dialogos.mostradas().isEmpty());
}

TEST(VerificaArquivos, IndiceSecundarioDeUfIgnoraCaixa)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    pasta.abre();
    apagaIndices({QStringLiteral("TBUF.XG0")});
    ASSERT_TRUE(VerificaArquivos());
    // Reads the structure back from the database instead of from Tabelas, so it shows what was
    // really created.
    const EstruturaTabela uf = Esquema::le(banco(), QStringLiteral("TBUF"));
    bool achou = false;
    for (const DefinicaoIndice &i : uf.indices)
        if (i.arquivo == QLatin1String("TBUF.XG0")) {
            achou = true;
            EXPECT_EQ(i.tipo, DefinicaoIndice::Tipo::SemCaixa);
            EXPECT_EQ(i.campos.toUpper(), QStringLiteral("SGUF"));
        }
    EXPECT_TRUE(achou);
    Tabela t(QStringLiteral("TBUF"));
    t.open();
    t.setIndexFieldNames(QStringLiteral("SgUF"));
    // The table stores "SP", so the lower-case key finds the row only if the rebuilt index ignores
    // case.
    ASSERT_TRUE(t.findKey({QStringLiteral("sp")}));
    EXPECT_EQ(t.asString(QStringLiteral("CoUf")), QStringLiteral("35"));
}

TEST(VerificaArquivos, CartelaFaltandoNaoImpedeOInicio)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    pasta.abre();
    // Unlike TB8MSG, this table may be missing and the start still goes ahead.
    Esquema::apagaTabela(banco(), QStringLiteral("Cartela"));
    EXPECT_TRUE(VerificaArquivos());
}

TEST(CriaIndice, SemPontoMostraOParametroENadaMuda)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    pasta.abre();
    EXPECT_FALSE(CriaIndiceDados(QStringLiteral("TB8MSG"), QStringLiteral("Main"), QStringLiteral("NuMensagem"),
                                 DefinicaoIndice::Tipo::Primario));
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("Parâmetro TabelaIndice deve conter nome da Tabela.indice")});
    // The malformed name is rejected before anything is dropped, so the existing index survives.
    EXPECT_TRUE(Esquema::existeIndice(banco(), QStringLiteral("TB8MSG.PX")));
}

TEST(CriaIndice, TabelaEmUsoAvisaERecusa)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    pasta.abre();
    Tabela emUso(QStringLiteral("TB8MSG"));
    // The open table keeps TB8MSG in use, and the index cannot be rebuilt under it. The engine's
    // own error text is quoted inside the message.
    emUso.open();
    EXPECT_FALSE(CriaIndice(QStringLiteral("Orvi2003"), QStringLiteral("TB8MSG.PX"), QStringLiteral("Main"),
                            QStringLiteral("NuMensagem"), DefinicaoIndice::Tipo::Primario));
    ASSERT_EQ(dialogos.mostradas().size(), 1);
    EXPECT_TRUE(dialogos.textos()[0].startsWith(QStringLiteral("Nenhum usuário pode estar usando o sistema: \"")));
    EXPECT_TRUE(dialogos.textos()[0].contains(QLatin1String("Table is busy")));
}

TEST(CriaIndice, RecriaIndiceExistente)
{
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    pasta.abre();
    // The index already exists at this point; that is neither an error nor a reason for a
    // dialogue.
    EXPECT_TRUE(CriaIndice(QStringLiteral("Orvi2003"), QStringLiteral("TB8MSG.PX"), QStringLiteral("Main"),
                           QStringLiteral("NuMensagem"), DefinicaoIndice::Tipo::Primario));
    EXPECT_TRUE(Esquema::existeIndice(banco(), QStringLiteral("TB8MSG.PX")));
    EXPECT_TRUE(dialogos.mostradas().isEmpty());
}

TEST(ModulosDeDados, AbremAsTabelasDeApoioEContam)
{
    PastaDadosTeste pasta;
    TdmBrivon apoio;
    TdmEntradaDados entrada;
    // The constructor publishes the module through the global pointer, which must name this very
    // object.
    EXPECT_EQ(dmBrivon, &apoio);
    EXPECT_TRUE(apoio.taMensagem.isOpen());
    EXPECT_TRUE(apoio.TaAfastamento.isOpen());
    EXPECT_EQ(entrada.ContaAvisoVinculoCNAE, 1);
    EXPECT_FALSE(entrada.ta8Empresa.isOpen());
    EXPECT_EQ(TdmEntradaDados::mascara(QStringLiteral("cocbo")), QStringLiteral("a999-99;0;_"));

    Tabela vinculos(QStringLiteral("BD8VINC"));
    vinculos.open();
    // Of the four links only "20" counts as foreign: "10" is Brazilian and the blank is not
    // counted, so the totals are 4 and 1.
    const QStringList nacionalidades{QStringLiteral("10"), QStringLiteral("20"), QString(), QStringLiteral("10")};
    for (int i = 0; i < nacionalidades.size(); ++i) {
        vinculos.append();
        vinculos.setString(QStringLiteral("AnBase"), QStringLiteral("2003"));
        vinculos.setString(QStringLiteral("CoCgcCeiEstabelecimento"), QStringLiteral("11222333000181"));
        vinculos.setString(QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("01"));
        // The index as last digit gives each link its own PIS number, from 10000000000 to
        // 10000000003, while year, establishment and prefix stay equal.
        vinculos.setString(QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("1000000000%1").arg(i));
        vinculos.setString(QStringLiteral("CoNacionalidade"), nacionalidades[i]);
        vinculos.post();
    }
    const ContagemVinculos contagem = ContaVinculos(
        {QStringLiteral("2003"), QStringLiteral("11222333000181"), QStringLiteral("01")});
    EXPECT_EQ(contagem.QtdVinculos, 4);
    EXPECT_EQ(contagem.QtdEstrangeiros, 1) << "a blank nationality is none";
}

TEST(ModulosDeDados, TabelaDeApoioFaltandoFalhaNaCriacao)
{
    PastaDadosTeste pasta;
    pasta.abre();
    Esquema::apagaTabela(banco(), QStringLiteral("TB8AFAST"));
    // When a constructor throws, the object's destructor does not run. The null pointer checked
    // next therefore depends on the constructor not leaving the global set.
    EXPECT_THROW(TdmBrivon(), ErroMotor);
    EXPECT_EQ(dmBrivon, nullptr);
}

} // namespace
