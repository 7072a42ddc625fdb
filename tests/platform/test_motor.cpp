#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/ErroMotor.h"
#include "platform/Estrutura.h"
#include "platform/Instrucao.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"

#include <QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

const QString Conn = QStringLiteral("teste_motor");

EstruturaTabela pessoas()
{
    return {QStringLiteral("PESSOA"),
            {{QStringLiteral("Grupo"), 2, false},
             {QStringLiteral("Codigo"), 4, false},
             {QStringLiteral("Nome"), 10, false},
             {QStringLiteral("Ativo"), 0, true}},
            {{QStringLiteral("PESSOA.PX"), QStringLiteral("Main"), QStringLiteral("Grupo;Codigo"),
              DefinicaoIndice::Tipo::Primario},
             {QStringLiteral("PESSOA.XG0"), QStringLiteral("INome"), QStringLiteral("Nome"),
              DefinicaoIndice::Tipo::SemCaixa}}};
}

class Motor : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Conexao::abre(Conn, dir.filePath(QStringLiteral("t.db")), {});
        Esquema::criaTabela(db, QStringLiteral("main"), pessoas());
    }
    void TearDown() override { Conexao::fecha(Conn); }

    void insere(Tabela &t, const QString &grupo, const QString &codigo, const QString &nome)
    {
        t.append();
        t.setString(QStringLiteral("Grupo"), grupo);
        t.setString(QStringLiteral("Codigo"), codigo);
        t.setString(QStringLiteral("Nome"), nome);
        t.post();
    }

    QStringList codigosEmOrdem(Tabela &t)
    {
        QStringList c;
        for (t.first(); !t.eof(); t.next())
            c << t.asString(QStringLiteral("Grupo")) + QLatin1Char('/') + t.asString(QStringLiteral("Codigo"));
        return c;
    }

    QTemporaryDir dir;
    QSqlDatabase db;
};

TEST_F(Motor, ArmazenaComoAsTabelasAntigas)
{
    Tabela t(QStringLiteral("pessoa"), Conn); // names ignore case
    t.open();
    t.append();
    t.setString(QStringLiteral("GRUPO"), QStringLiteral("01"));
    t.setString(QStringLiteral("Codigo"), QStringLiteral("0500"));
    t.setString(QStringLiteral("Nome"), QStringLiteral("MARIA DA SILVA SAURO")); // longer than 10
    t.setBoolean(QStringLiteral("Ativo"), true);
    t.post();
    insere(t, QStringLiteral("02"), QStringLiteral("7   "), QStringLiteral("    "));

    Consulta q(Conn);
    q.setSql(QStringLiteral("SELECT Codigo, Nome, Ativo, typeof(Codigo) AS Tipo FROM PESSOA ORDER BY Grupo"));
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("Codigo")), QStringLiteral("0500"));
    EXPECT_EQ(q.asString(QStringLiteral("Tipo")), QStringLiteral("text"));
    EXPECT_EQ(q.asString(QStringLiteral("Nome")), QStringLiteral("MARIA DA S"));
    EXPECT_TRUE(q.asBoolean(QStringLiteral("Ativo")));
    q.next();
    EXPECT_EQ(q.asString(QStringLiteral("Codigo")), QStringLiteral("7"));
    EXPECT_EQ(q.asString(QStringLiteral("Nome")), QStringLiteral(""));
    EXPECT_FALSE(q.asBoolean(QStringLiteral("Ativo")));

    Consulta nulos(Conn);
    nulos.setSql(QStringLiteral("SELECT count(*) AS N FROM PESSOA WHERE Nome IS NULL"));
    nulos.open();
    EXPECT_EQ(nulos.asInteger(QStringLiteral("N")), 0);
}

TEST_F(Motor, PercorreEmOrdemDoIndicePrimarioEmVariasPaginas)
{
    Tabela t(QStringLiteral("PESSOA"), Conn);
    t.open();
    QStringList esperado;
    for (int i = 599; i >= 0; --i)
        insere(t, QStringLiteral("%1").arg(i % 3, 2, 10, QLatin1Char('0')),
               QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("N"));
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 600; ++i)
            if (i % 3 == g)
                esperado << QStringLiteral("%1/%2").arg(g, 2, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(codigosEmOrdem(t), esperado);
    EXPECT_EQ(t.recordCount(), 600);
}

TEST_F(Motor, FindKeyPorChaveInteiraOuParcial)
{
    Tabela t(QStringLiteral("PESSOA"), Conn);
    t.open();
    insere(t, QStringLiteral("02"), QStringLiteral("0002"), QStringLiteral("B"));
    insere(t, QStringLiteral("01"), QStringLiteral("0009"), QStringLiteral("C"));
    insere(t, QStringLiteral("02"), QStringLiteral("0001"), QStringLiteral("A"));
    insere(t, QStringLiteral("03"), QStringLiteral("0001"), QStringLiteral("D"));

    ASSERT_TRUE(t.findKey({QStringLiteral("02")}));
    EXPECT_EQ(t.asString(QStringLiteral("Nome")), QStringLiteral("A"));
    t.next();
    EXPECT_EQ(t.asString(QStringLiteral("Nome")), QStringLiteral("B"));
    t.next();
    EXPECT_EQ(t.asString(QStringLiteral("Nome")), QStringLiteral("D"));

    ASSERT_TRUE(t.findKey({QStringLiteral("01"), QStringLiteral("0009")}));
    EXPECT_EQ(t.asString(QStringLiteral("Nome")), QStringLiteral("C"));
    EXPECT_FALSE(t.findKey({QStringLiteral("01"), QStringLiteral("0001")}));
    EXPECT_EQ(t.asString(QStringLiteral("Nome")), QStringLiteral("C")) << "a failed FindKey keeps the row";
}

TEST_F(Motor, ApagarDuranteOPercursoSegueParaAProxima)
{
    Tabela t(QStringLiteral("PESSOA"), Conn);
    t.open();
    for (int i = 0; i < 300; ++i)
        insere(t, i < 280 ? QStringLiteral("01") : QStringLiteral("02"),
               QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("X"));
    ASSERT_TRUE(t.findKey({QStringLiteral("01")}));
    while (!t.eof() && t.asString(QStringLiteral("Grupo")) == QLatin1String("01"))
        t.deleteRecord();
    EXPECT_EQ(t.recordCount(), 20);
    EXPECT_EQ(t.asString(QStringLiteral("Grupo")), QStringLiteral("02"));
    EXPECT_EQ(t.asString(QStringLiteral("Codigo")), QStringLiteral("0280"));
}

TEST_F(Motor, EdicaoAlteraAChaveEAOrdemAcompanha)
{
    Tabela t(QStringLiteral("PESSOA"), Conn);
    t.open();
    insere(t, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
    insere(t, QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("B"));
    ASSERT_TRUE(t.findKey({QStringLiteral("01"), QStringLiteral("0001")}));
    t.edit();
    t.setString(QStringLiteral("Codigo"), QStringLiteral("0003"));
    t.post();
    EXPECT_EQ(codigosEmOrdem(t), (QStringList{QStringLiteral("01/0002"), QStringLiteral("01/0003")}));

    t.findKey({QStringLiteral("01"), QStringLiteral("0002")});
    t.edit();
    t.setString(QStringLiteral("Nome"), QStringLiteral("MUDOU"));
    t.cancel();
    t.refresh();
    EXPECT_EQ(t.asString(QStringLiteral("Nome")), QStringLiteral("B"));
}

TEST_F(Motor, ChaveDuplicadaEhErro9729)
{
    Tabela t(QStringLiteral("PESSOA"), Conn);
    t.open();
    insere(t, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
    try {
        insere(t, QStringLiteral("01"), QStringLiteral("0001 "), QStringLiteral("B"));
        FAIL() << "a duplicate key was stored";
    } catch (const ErroMotor &e) {
        EXPECT_EQ(e.codigo(), ErroMotor::ChaveDuplicada);
        EXPECT_EQ(e.entradas().last().texto, QStringLiteral("Key violation."));
    }
    EXPECT_EQ(t.state(), Tabela::Estado::Insercao);
    t.cancel();
    EXPECT_EQ(t.recordCount(), 1);
}

// A database that cannot grow is SQLite's full disk: an engine error of its own, which
// carries the operation that met it and its folder, the innermost one named.
TEST_F(Motor, DiscoCheioEhErroProprioComAOperacao)
{
    ComandoSql::executa(db, QStringLiteral("PRAGMA max_page_count = 1"));
    Tabela t(QStringLiteral("PESSOA"), Conn);
    t.open();
    try {
        EmOperacao(QStringLiteral("a cópia"), QStringLiteral("/fora"), [&] {
            EmOperacao(QStringLiteral("a inclusão"), QStringLiteral("/dados"), [&] {
                for (int i = 0; i < 200; ++i)
                    insere(t, QStringLiteral("01"), QString::number(i), QStringLiteral("NOME LONGO"));
            });
        });
        FAIL() << "the database grew past its limit";
    } catch (const ErroMotor &e) {
        EXPECT_TRUE(e.discoCheio());
        EXPECT_EQ(e.codigo(), ErroMotor::DiscoCheio);
        EXPECT_EQ(e.entradas().last().texto, QStringLiteral("database or disk is full"));
        EXPECT_EQ(e.operacao(), QStringLiteral("a inclusão"));
        EXPECT_EQ(e.pasta(), QStringLiteral("/dados"));
    }
    t.cancel();
    t.close();
    EXPECT_EQ(EmOperacao(QStringLiteral("a soma"), {}, [] { return 2 + 2; }), 4);
    EXPECT_THROW(EmOperacao(QStringLiteral("a soma"), {}, []() -> int { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

TEST_F(Motor, AberturaExclusivaRecusaTabelaEmUso)
{
    Tabela compartilhada(QStringLiteral("PESSOA"), Conn);
    compartilhada.open();
    Tabela exclusiva(QStringLiteral("pessoa"), Conn);
    try {
        exclusiva.open(true);
        FAIL() << "opened exclusively while in use";
    } catch (const ErroMotor &e) {
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("Table is busy")));
    }
    compartilhada.close();
    exclusiva.open(true);
    EXPECT_THROW(compartilhada.open(), ErroMotor);
    exclusiva.close();
    EXPECT_NO_THROW(compartilhada.open());
}

TEST_F(Motor, IndiceSemCaixaELocate)
{
    Tabela t(QStringLiteral("PESSOA"), Conn);
    t.open();
    insere(t, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("beta"));
    insere(t, QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("Alfa"));
    t.setIndexFieldNames(QStringLiteral("Nome"));
    ASSERT_TRUE(t.findKey({QStringLiteral("BETA")}));
    EXPECT_EQ(t.asString(QStringLiteral("Codigo")), QStringLiteral("0001"));
    t.setIndexFieldNames({});
    EXPECT_FALSE(t.locate({QStringLiteral("Nome")}, {QStringLiteral("ALFA")}));
    ASSERT_TRUE(t.locate({QStringLiteral("Nome")}, {QStringLiteral("ALFA")}, true));
    EXPECT_EQ(t.asString(QStringLiteral("Codigo")), QStringLiteral("0002"));
}

TEST_F(Motor, TransacaoSemCommitDesfazTudo)
{
    Tabela t(QStringLiteral("PESSOA"), Conn);
    t.open();
    insere(t, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
    {
        Transacao externa(Conn);
        insere(t, QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("B"));
        {
            Transacao interna(Conn);
            insere(t, QStringLiteral("01"), QStringLiteral("0003"), QStringLiteral("C"));
            interna.commit();
        }
    }
    EXPECT_EQ(t.recordCount(), 1);
    {
        Transacao confirmada(Conn);
        insere(t, QStringLiteral("01"), QStringLiteral("0004"), QStringLiteral("D"));
        confirmada.commit();
    }
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_F(Motor, EstruturaLidaDoBancoEIndices)
{
    const EstruturaTabela lida = Esquema::le(db, QStringLiteral("pessoa"));
    ASSERT_EQ(lida.campos.size(), 4);
    EXPECT_EQ(lida.campos[1].nome, QStringLiteral("Codigo"));
    EXPECT_EQ(lida.campos[2].largura, 10);
    EXPECT_TRUE(lida.campos[3].logico);
    ASSERT_NE(lida.primario(), nullptr);
    EXPECT_EQ(lida.primario()->campos, QStringLiteral("Grupo;Codigo"));

    EXPECT_TRUE(Esquema::existeIndice(db, QStringLiteral("pessoa.xg0")));
    Esquema::apagaIndice(db, QStringLiteral("PESSOA.XG0"));
    EXPECT_FALSE(Esquema::existeIndice(db, QStringLiteral("PESSOA.XG0")));
    EXPECT_TRUE(Esquema::existeIndice(db, QStringLiteral("PESSOA.PX")));
}

TEST_F(Motor, ParametrosNuncaViramSql)
{
    Tabela t(QStringLiteral("PESSOA"), Conn);
    t.open();
    insere(t, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
    Consulta q(Conn);
    q.setSql(QStringLiteral("SELECT count(*) AS N FROM PESSOA WHERE Nome = :nome"));
    q.setParam(QStringLiteral("nome"), QStringLiteral("A' OR '1'='1"));
    q.open();
    EXPECT_EQ(q.asInteger(QStringLiteral("N")), 0);
    q.setParam(QStringLiteral("nome"), QStringLiteral("A   "));
    q.open();
    EXPECT_EQ(q.asInteger(QStringLiteral("N")), 1) << "bound texts take the stored form";
}

TEST(Conexao, ArquivoEstranhoNaoEhAlterado)
{
    QTemporaryDir dir;
    const QString estranho = dir.filePath(QStringLiteral("declaracao.db"));
    QFile f(estranho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray conteudo(4096, 'x');
    f.write(conteudo);
    f.close();
    EXPECT_THROW(Conexao::abre(QStringLiteral("estranha"), dir.filePath(QStringLiteral("trabalho.db")),
                               {{QStringLiteral("declaracao"), estranho}}),
                 ErroMotor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), conteudo);
}

} // namespace

TEST_F(Motor, FormaArmazenadaDeCadaValorLido)
{
    // What the restore copies unchanged: a value read back must be tested as the
    // engine stores it, counting characters, not bytes.
    struct Caso {
        const char *valor; // an SQL literal
        int largura;
        bool texto, logico;
    } casos[] = {
        {"'ABC'", 3, true, false},   {"''", 3, true, false},
        {"'ÇÃO'", 3, true, false}, // six bytes, three characters
        {"'ÇÃOS'", 3, false, false}, {"'ABCD'", 3, false, false},
        {"'AB '", 3, false, false},  {"' '", 3, false, false},
        {"NULL", 3, false, false},   {"12", 3, false, false},
        {"1.0", 3, false, false},    {"x'41'", 3, false, false},
        {"0", 0, false, true},       {"1", 0, false, true},
        {"2", 0, false, false},      {"'1'", 1, true, false},
    };
    for (const Caso &c : casos) {
        Instrucao q(db, QStringLiteral("SELECT %1").arg(QString::fromUtf8(c.valor)));
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(q.textoArmazenado(0, c.largura), c.texto) << c.valor;
        EXPECT_EQ(q.logicoArmazenado(0), c.logico) << c.valor;
    }
}
