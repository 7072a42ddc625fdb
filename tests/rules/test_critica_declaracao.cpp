#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"
#include "platform/Estrutura.h"
#include "platform/Tabela.h"
#include "rules/ugCriticaDeclaracao.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace LinhasTeste;

const QString Cnpj1 = QStringLiteral("11222333000181");
const QString Cnpj2 = QStringLiteral("44555666000181");
const QString Cnpj3 = QStringLiteral("77888999000181");

// One row of the findings: severity, record type, message, label, content.
QStringList linha(const char *errwar, const char *tipo, const char *retorno, const char *lbl, const QString &conteudo)
{
    return {QString::fromLatin1(errwar), QString::fromLatin1(tipo), QString::fromLatin1(retorno),
            QString::fromLatin1(lbl), conteudo};
}

QSqlDatabase banco()
{
    return Conexao::conexao(QStringLiteral("Orvi2003"));
}

bool existeTabelaErros()
{
    return Esquema::existeTabela(banco(), QStringLiteral("Te8ErrWa"));
}

// The findings in the order they were written, with the given extra columns.
QList<QStringList> achados(const QStringList &extras = {})
{
    QList<QStringList> lista;
    if (!existeTabelaErros())
        return lista;
    QSqlQuery q(banco());
    QStringList colunas{"errwar", "tiporegistro", "retorno", "lbl", "Conteudo"};
    colunas << extras;
    q.exec(QStringLiteral("SELECT %1 FROM Te8ErrWa ORDER BY rowid").arg(colunas.join(QStringLiteral(", "))));
    while (q.next()) {
        QStringList l;
        for (int i = 0; i < colunas.size(); ++i)
            l << q.value(i).toString();
        lista << l;
    }
    return lista;
}

// The rows of one establishment (record types 1 and 2).
QList<QStringList> achadosDe(const QString &inscricao)
{
    QList<QStringList> lista;
    for (const QStringList &l : achados({QStringLiteral("inscricao")}))
        if (l.last() == inscricao)
            lista << l.mid(0, 5);
    return lista;
}

QString imprime(const QList<QStringList> &linhas)
{
    QStringList s;
    for (const QStringList &l : linhas)
        s << l.join(QLatin1Char('|'));
    return s.join(QLatin1Char('\n'));
}

class CriticaDeclaracaoTeste : public ::testing::Test {
protected:
    CriticaDeclaracaoTeste() { m_pasta.abre(); }

    quint8 critica(const QList<bool> *selecao = nullptr, bool criticaResp = false, bool trabalho = false,
                   const QString &ano = QStringLiteral("2003"))
    {
        ProgressoCritica progresso;
        progresso.intervaloMs = 0;
        progresso.posiciona = [this](int p) { m_posicoes << p; };
        progresso.processaMensagens = [this] {
            ++m_bombeios;
            if (m_aoBombear)
                m_aoBombear();
        };
        return CriticaDeclaracao(progresso, QStringLiteral("Orvi2003"), trabalho, selecao, ano, criticaResp, trabalho);
    }

    PastaDadosTeste m_pasta;
    DialogosRoteiro m_dialogos;
    QList<int> m_posicoes;
    int m_bombeios = 0;
    std::function<void()> m_aoBombear;
};

TEST_F(CriticaDeclaracaoTeste, DeclaracaoSemAchadosDaZeroESemTabela)
{
    insere(QStringLiteral("BD8RESP"), responsavelValido());
    insere(QStringLiteral("BD8EMP"), estabelecimentoValido(Cnpj1));
    insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj1));
    CriaTabelaErros();
    const quint8 r = critica(nullptr, true);
    EXPECT_EQ(imprime(achados()).toStdString(), "");
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(existeTabelaErros());
    EXPECT_FALSE(HouveErros());
    EXPECT_FALSE(HouveAvisos());
    ASSERT_FALSE(m_posicoes.isEmpty());
    EXPECT_EQ(m_posicoes.last(), 100);
}

// Link rows of one employee: severity, message, label, content.
QList<QStringList> achadosDoEmpregado(const QString &pis)
{
    QList<QStringList> lista;
    for (const QStringList &l : achados({QStringLiteral("copispasep")}))
        if (l.last() == pis && l[1] == QLatin1String("2"))
            lista << l.mid(0, 5);
    return lista;
}

// Codes of the base year that the shipped tables once lacked: a hospital whose physician
// carries a 2002 code of family 2231, a driving school of group 80.9 and a union. None of
// them may block the declaration.
TEST_F(CriticaDeclaracaoTeste, CodigosDoAnoBaseNaoBloqueiam)
{
    insere(QStringLiteral("BD8RESP"), responsavelValido());
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj1), {{"CoCnae", "85111"}}));
    insere(QStringLiteral("BD8VINC"), com(vinculoValido(Cnpj1), {{"CoCbo", "223110"}, {"CoInstrucao", "9"}}));
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj2), {{"CoCnae", "80918"}}));
    insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj2));
    insere(QStringLiteral("BD8EMP"),
           com(estabelecimentoValido(Cnpj3), {{"CoCnae", "91200"}, {"CoNaturezaJuridica", "3131"}}));
    insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj3));
    CriaTabelaErros();
    const quint8 r = critica(nullptr, true);
    EXPECT_EQ(imprime(achados()).toStdString(), "");
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(HouveErros());
}

// The physician's code keeps the documented requirement of a degree.
TEST_F(CriticaDeclaracaoTeste, MedicoSemSuperiorCompletoAindaEhErro)
{
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj1), {{"CoCnae", "85111"}}));
    insere(QStringLiteral("BD8VINC"), com(vinculoValido(Cnpj1), {{"CoCbo", "223149"}, {"CoInstrucao", "7"}}));
    CriaTabelaErros();
    const quint8 r = critica();
    EXPECT_EQ(r, CriticaComErros);
    bool achou3501 = false;
    for (const QStringList &l : achadosDoEmpregado(Pis))
        achou3501 = achou3501 || (l[0] == QLatin1String("err") && l[2] == QLatin1String("3501"));
    EXPECT_TRUE(achou3501) << imprime(achados()).toStdString();
}

Campos mesesZerados()
{
    Campos c;
    for (const char *mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                            "Outubro", "Novembro", "Dezembro"})
        c.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), QStringLiteral("000000000"));
    return c;
}

TEST_F(CriticaDeclaracaoTeste, ResponsavelInscricaoETelefone)
{
    struct Caso {
        const char *nome;
        Campos mudancas;
        QList<QStringList> esperado;
    };
    const QList<Caso> casos{
        // A CNPJ under the CPF type passes the number (the second test) and the type tests.
        {"cpf com numero de CNPJ", {{"InInscrResponsavel", "4"}}, {}},
        // Both tests refuse: one row with the code of the first test, no type row.
        {"numero invalido e tipo invalido",
         {{"CoCgcCeiResponsavel", "11222333000100"}, {"InInscrResponsavel", "7"}},
         {linha("err", "0", "0053", "1599", "11222333000100")}},
        {"tipo invalido", {{"InInscrResponsavel", "7"}}, {linha("err", "0", "0129", "1601", "7")}},
        // Without area code and phone the responsible person gets the error pair.
        {"sem telefone",
         {{"NuFoneDDD", ""}, {"NuFoneAssinante", ""}},
         {linha("err", "0", "3102", "1613", ""), linha("err", "0", "3102", "1614", "")}},
        // An unknown state has no code: the area code is not judged against another state's.
        {"estado inexistente", {{"SgUfRespArquivo", "XX"}}, {linha("err", "0", "0100", "1612", "XX")}},
        {"retificacao sem data",
         {{"InRetificacao", "1"}},
         {linha("err", "0", "0410", "1615", "00000000"),
          linha("err", "0", "0410", "1660", "Assinalado para retificação")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery(banco()).exec(QStringLiteral("DELETE FROM BD8RESP"));
        insere(QStringLiteral("BD8RESP"), com(responsavelValido(), c.mudancas));
        const quint8 r = critica(nullptr, true);
        EXPECT_EQ(imprime(achados()).toStdString(), imprime(c.esperado).toStdString());
        EXPECT_EQ(r, c.esperado.isEmpty() ? 0 : CriticaComErros);
    }
}

TEST_F(CriticaDeclaracaoTeste, EstabelecimentoLinhasExatas)
{
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj2), {{"InOpcaoAberta", "0"},
                                                                        {"NuEnderecoEstabelecimento", "000000"},
                                                                        {"NuDDD", ""},
                                                                        {"NuTelefone", ""},
                                                                        {"CoCgcVinculado", ""},
                                                                        {"PoServicoProprio", "150"}}));
    insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj2));
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj3), {{"CoMunicipio", "1100205"},
                                                                        {"NoMunicEstabelecimento", "PORTO VELHO"},
                                                                        {"SgUf", "RO"},
                                                                        {"NuDDD", "69"},
                                                                        {"CoCepEstabelecimento", "76900000"},
                                                                        {"PoAdmCozinha", "A1"}}));
    insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj3));

    EXPECT_EQ(critica(), CriticaComErros | CriticaComAvisos);
    const QString percentuais = QStringLiteral("000");
    EXPECT_EQ(imprime(achadosDe(Cnpj2)).toStdString(),
              imprime({
                          linha("err", "1", "1677", "1666", "Atualização de estabelecimento"),
                          // A complement or a number: neither is there.
                          linha("err", "1", "0120", "1606", "000000"),
                          linha("err", "1", "0120", "1607", ""),
                          // An establishment without area code and phone gets warnings.
                          linha("war", "1", "3102", "1613", ""),
                          linha("war", "1", "3102", "1614", ""),
                          // Blanks are not "00": the linked CEI's opening is refused first.
                          linha("err", "1", "0040", "1678", ""),
                          linha("err", "1", "0030", "1603", ""),
                          // Over 100% warns and still lets the sum be judged.
                          linha("war", "1", "3521", "3612", "150"),
                          linha("war", "1", "3526", "3122", "2"),
                          linha("war", "1", "3526", "3612", "150"),
                          linha("war", "1", "3526", "3613", percentuais),
                          linha("war", "1", "3526", "3614", percentuais),
                          linha("war", "1", "3526", "3615", percentuais),
                          linha("war", "1", "3526", "3616", percentuais),
                          linha("war", "1", "3526", "3617", percentuais),
                      })
                  .toStdString());
    EXPECT_EQ(imprime(achadosDe(Cnpj3)).toStdString(),
              imprime({
                          // Outside the municipality's ranges, inside the state's: warnings only.
                          linha("war", "1", "0082", "1609", "76900000"),
                          linha("war", "1", "0082", "1610", "1100205"),
                          // A percentage that is not a number stops the sum test.
                          linha("err", "1", "0040", "3613", "A1"),
                      })
                  .toStdString());
    // Every row carries the establishment.
    for (const QStringList &l : achados({"inscricao", "tipoinscricao", "prefixo", "razaosocial", "copispasep"})) {
        EXPECT_EQ(l.mid(6), QStringList({"1", "01", "EMPRESA MODELO LTDA", ""}));
    }
}

TEST_F(CriticaDeclaracaoTeste, VinculoLinhasExatas)
{
    insere(QStringLiteral("BD8EMP"), estabelecimentoValido(Cnpj1));
    auto vinculo = [](const char *pis, const Campos &mudancas) {
        insere(QStringLiteral("BD8VINC"), com(vinculoValido(Cnpj1, QString::fromLatin1(pis)), mudancas));
    };
    // An admission that is not a date: one row, none of the comparisons with it.
    vinculo("12012345680", {{"DaAdmissaoEmpregado", "AB012000"}});
    // The same employee twice, with two birth dates.
    vinculo("12012345699", {{"NuSequencialRegistro", "000002"}});
    vinculo("12012345699", {{"NuSequencialRegistro", "000003"}, {"DaNascimentoEmpregado", "16031970"}});
    // A PIS/PASEP of zeros is one employee only under one name.
    vinculo("00000000000", {{"NoEmpregado", "MARIA SOUZA"}});
    vinculo("00000000000", {{"NoEmpregado", "ANA SOUZA"}});
    // A month that is not a number, and a month ten times the one before.
    vinculo("12012345702", {{"VaMarcoEmpregado", "00000012A"}, {"VaDezembroEmpregado", "001000000"}});
    // The 13th salary above one and a half times the monthly average.
    vinculo("12012345710", {{"Va13AdiantamentoEmpregado", "000080000"}, {"Va13ParcelaFinalEmpregado", "000080000"}});
    // Pay without 13th salary, and no pay at all.
    vinculo("12012345729", {{"Me13AdiantamentoEmpregado", "00"},
                            {"Va13AdiantamentoEmpregado", "000000000"},
                            {"Me13ParcelaFinalEmpregado", "00"},
                            {"Va13ParcelaFinalEmpregado", "000000000"}});
    vinculo("12012345737", com(mesesZerados(), {{"Me13AdiantamentoEmpregado", "00"},
                                                {"Va13AdiantamentoEmpregado", "000000000"},
                                                {"Me13ParcelaFinalEmpregado", "00"},
                                                {"Va13ParcelaFinalEmpregado", "000000000"}}));
    // A month with a blank before its digits is no pay for the year's totals.
    vinculo("12012345753", com(mesesZerados(), {{"VaJaneiroEmpregado", " 00100000"}}));
    // A leave that starts and ends after the termination.
    vinculo("12012345745", com(mesesZerados(), {{"VaJaneiroEmpregado", "000100000"},
                                                {"CoCausaDesligamento", "11"},
                                                {"DaDesligamentoEmpregado", "3101"},
                                                {"Me13AdiantamentoEmpregado", "00"},
                                                {"Va13AdiantamentoEmpregado", "000000000"},
                                                {"Me13ParcelaFinalEmpregado", "99"},
                                                {"Va13ParcelaFinalEmpregado", "000010000"},
                                                {"CoMotivoPrimAfas", "10"},
                                                {"DaInicioprimeiroAfas", "0102"},
                                                {"DaFinalPrimeiroAfas", "1502"}}));

    EXPECT_EQ(critica(), CriticaComErros | CriticaComAvisos);

    struct Caso {
        const char *pis;
        QList<QStringList> esperado;
    };
    const QList<Caso> casos{
        {"12012345680", {linha("err", "2", "0040", "1632", "AB012000")}},
        {"12012345699",
         {
             linha("err", "2", "1671", "1662", "000002"),
             linha("err", "2", "1671", "1624", "12012345699"),
             linha("err", "2", "1671", "1625", "JOSE DA SILVA"),
             linha("err", "2", "1671", "1632", "01022000"),
             linha("err", "2", "1672", "1662", "000002"),
             linha("err", "2", "1672", "1624", "12012345699"),
             linha("err", "2", "1672", "1625", "JOSE DA SILVA"),
             linha("err", "2", "1672", "1632", "01022000"),
             linha("err", "2", "1672", "1626", "15031970"),
             // The second link gets its own rows when its turn comes.
             linha("err", "2", "1671", "1662", "000003"),
             linha("err", "2", "1671", "1624", "12012345699"),
             linha("err", "2", "1671", "1625", "JOSE DA SILVA"),
             linha("err", "2", "1671", "1632", "01022000"),
             linha("err", "2", "1672", "1662", "000003"),
             linha("err", "2", "1672", "1624", "12012345699"),
             linha("err", "2", "1672", "1625", "JOSE DA SILVA"),
             linha("err", "2", "1672", "1632", "01022000"),
             linha("err", "2", "1672", "1626", "16031970"),
         }},
        // Link type 10 wants a PIS/PASEP; the two names are not duplicates.
        {"00000000000",
         {linha("err", "2", "0272", "1638", "10"), linha("err", "2", "0272", "1624", "00000000000"),
          linha("err", "2", "0272", "1638", "10"), linha("err", "2", "0272", "1624", "00000000000")}},
        {"12012345702",
         {
             linha("err", "2", "0040", "1643", "00000012A"),
             linha("war", "2", "0314", "1651", "000100000"),
             linha("war", "2", "0314", "1652", "001000000"),
         }},
        {"12012345710", {linha("war", "2", "3508", "1664", "1200000"), linha("war", "2", "3508", "1665", "160000")}},
        {"12012345729", {linha("war", "2", "1676", "1665", "Não há remuneração informada.")}},
        {"12012345737", {linha("err", "2", "1674", "1663", "Não há remuneração informada.")}},
        {"12012345753",
         {
             linha("err", "2", "0030", "1641", " 00100000"),
             linha("war", "2", "1675", "1664", "Não há remuneração informada."),
         }},
        {"12012345745",
         {
             linha("err", "2", "3631", "1640", "01022003"),
             linha("err", "2", "3631", "3619", "3101"),
             linha("err", "2", "3631", "3637", "15022003"),
             linha("err", "2", "3631", "1640", "3101"),
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pis);
        EXPECT_EQ(imprime(achadosDoEmpregado(QString::fromLatin1(c.pis))).toStdString(),
                  imprime(c.esperado).toStdString());
    }
    // Every row of a link carries the establishment and the link.
    for (const QStringList &l : achados({"inscricao", "prefixo", "razaosocial", "DaAdmissao", "tiporegistro"}))
        EXPECT_EQ(l.mid(5), QStringList({Cnpj1, "01", "EMPRESA MODELO LTDA",
                                         l[4] == QLatin1String("AB012000") ? "AB012000" : "01022000", "2"}));
}

// An establishment that closes its activities after 2003 judges its links in 2004.
TEST_F(CriticaDeclaracaoTeste, AnoReferenciaDoEncerramento)
{
    const Campos vinculo2004{{"DaAdmissaoEmpregado", "01022004"}, {"VaJaneiroEmpregado", "000000000"}};
    struct Caso {
        const char *nome;
        Campos estabelecimento;
        QList<QStringList> esperado;
    };
    const QList<Caso> casos{
        // The closing also wants every link ended.
        {"encerra em 2004",
         {{"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", "15062004"}},
         {linha("err", "2", "0281", "1639", "00"), linha("err", "2", "0281", "3618", "1"),
          linha("err", "2", "0294", "1640", "0000"), linha("err", "2", "0294", "1658", "2004")}},
        // Its characters 5 to 8 are not "2003".
        {"encerra sem data",
         {{"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", ""}},
         {linha("err", "2", "0281", "1639", "00"), linha("err", "2", "0281", "3618", "1"),
          linha("err", "2", "0294", "1640", "0000"), linha("err", "2", "0294", "1658", "2004")}},
        // The year 2003 refuses the admission in 2004.
        {"nao encerra", {}, {linha("err", "2", "0391", "1632", "01022004"), linha("err", "2", "0391", "1658", "2003")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery(banco()).exec(QStringLiteral("DELETE FROM BD8EMP"));
        QSqlQuery(banco()).exec(QStringLiteral("DELETE FROM BD8VINC"));
        insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj1), c.estabelecimento));
        insere(QStringLiteral("BD8VINC"), com(vinculoValido(Cnpj1), vinculo2004));
        critica();
        EXPECT_EQ(imprime(achadosDoEmpregado(Pis)).toStdString(), imprime(c.esperado).toStdString());
    }
}

TEST_F(CriticaDeclaracaoTeste, ContagemDeVinculosEEstrangeiros)
{
    struct Caso {
        const char *nome;
        int vinculos;
        Campos estabelecimento;
        QList<QStringList> esperado;
    };
    const QList<Caso> casos{
        {"sem vinculos com empregados",
         0,
         {},
         {linha("err", "1", "1673", "1661", "0"), linha("err", "1", "1673", "1622", "0")}},
        {"sem vinculos, declaracao negativa", 0, {{"InOrviNegEstabelecimento", "1"}, {"MeDataBase", "00"}}, {}},
        {"5 vinculos, 2 estrangeiros",
         5,
         {{"NuEstrangeirosEstabelec", "00002"}},
         {linha("war", "1", "1670", "1661", "5"), linha("war", "1", "1670", "1659", "2")}},
        {"6 vinculos, 2 estrangeiros", 6, {{"NuEstrangeirosEstabelec", "00002"}}, {}},
        {"4 vinculos, 4 estrangeiros", 4, {{"NuEstrangeirosEstabelec", "00004"}}, {}},
        {"contagem ilegivel", 5, {{"NuEstrangeirosEstabelec", "0A002"}}, {}},
    };
    const char *pis[] = {"12012345672", "12012345680", "12012345699", "12012345702", "12012345710", "12012345729"};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery(banco()).exec(QStringLiteral("DELETE FROM BD8EMP"));
        QSqlQuery(banco()).exec(QStringLiteral("DELETE FROM BD8VINC"));
        insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj1), c.estabelecimento));
        for (int i = 0; i < c.vinculos; ++i)
            insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj1, QString::fromLatin1(pis[i])));
        critica();
        EXPECT_EQ(imprime(achadosDe(Cnpj1)).toStdString(), imprime(c.esperado).toStdString());
    }
}

// The i-th flag stands for the i-th establishment of the year in key order.
TEST_F(CriticaDeclaracaoTeste, SelecaoPelaPosicaoNaOrdemDaChave)
{
    insere(QStringLiteral("BD8RESP"), com(responsavelValido(), {{"NuFoneDDD", ""}, {"NuFoneAssinante", ""}}));
    // Inserted out of order; a 2002 establishment takes no position.
    for (const QString &cnpj : {Cnpj3, Cnpj1, Cnpj2})
        insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(cnpj), {{"InOpcaoAberta", "4"}}));
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj1, QStringLiteral("02")), {{"AnBase", "2002"}}));

    const QList<EstabelecimentoCritica> lista = EstabelecimentosCritica(false, QStringLiteral("2003"));
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].CoCgcCeiEstabelecimento, Cnpj1);
    EXPECT_EQ(lista[1].CoCgcCeiEstabelecimento, Cnpj2);
    EXPECT_EQ(lista[2].CoCgcCeiEstabelecimento, Cnpj3);

    auto examinados = [] {
        QStringList inscricoes;
        for (const QStringList &l : achados({QStringLiteral("inscricao")}))
            if (l[2] == QLatin1String("1677"))
                inscricoes << l.last();
        return inscricoes;
    };
    // The list is shorter than the establishments: the third counts as not selected.
    const QList<bool> segundo{false, true};
    critica(&segundo);
    EXPECT_EQ(examinados(), QStringList({Cnpj2}));

    // Nothing selected: only the responsible person is checked.
    const QList<bool> nenhum{false, false, false};
    critica(&nenhum, true);
    EXPECT_EQ(examinados(), QStringList());
    EXPECT_EQ(achados().size(), 2);

    critica();
    EXPECT_EQ(examinados(), QStringList({Cnpj1, Cnpj2, Cnpj3}));
}

TEST_F(CriticaDeclaracaoTeste, InterrupcaoPerguntaEObedece)
{
    for (const QString &cnpj : {Cnpj1, Cnpj2, Cnpj3}) {
        insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(cnpj), {{"InOpcaoAberta", "4"}}));
        insere(QStringLiteral("BD8VINC"), vinculoValido(cnpj));
    }
    const QString pergunta = QStringLiteral("Deseja interromper?");

    // Yes: the run stops where it was, and what it wrote stays.
    bool pediu = false;
    m_aoBombear = [&pediu] {
        if (!pediu) {
            pediu = true;
            InterrompeCritica();
        }
    };
    m_dialogos.responde(Dialogos::Sim);
    EXPECT_EQ(critica(), CriticaInterrompida);
    EXPECT_EQ(m_dialogos.textos(), QStringList({pergunta}));
    EXPECT_EQ(achados().size(), 1);

    // No: the run goes on to the end, and a later Cancel asks again.
    m_dialogos.limpa();
    int pedidos = 0;
    m_aoBombear = [&pedidos] {
        if (++pedidos == 1 || pedidos == 3)
            InterrompeCritica();
    };
    m_dialogos.responde(Dialogos::Nao);
    m_dialogos.responde(Dialogos::Nao);
    EXPECT_EQ(critica(), CriticaComErros);
    EXPECT_EQ(m_dialogos.textos(), QStringList({pergunta, pergunta}));
    EXPECT_EQ(achados().size(), 3);
}

// The running number goes on from run to run; each run starts a new table.
TEST_F(CriticaDeclaracaoTeste, SegundaExecucaoContinuaNumeracao)
{
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj1), {{"InOpcaoAberta", "4"}}));
    insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj1));
    critica();
    const QList<QStringList> primeira = achados({QStringLiteral("Sequencial")});
    ASSERT_EQ(primeira.size(), 1);
    critica();
    const QList<QStringList> segunda = achados({QStringLiteral("Sequencial")});
    ASSERT_EQ(segunda.size(), 1);
    EXPECT_EQ(segunda[0][5].toInt(), primeira[0][5].toInt() + 1);
    EXPECT_EQ(segunda[0][5].size(), 6);
}

// Stored counts that disagree with the links never take the bar past 100 nor divide by zero.
TEST_F(CriticaDeclaracaoTeste, ProgressoLimitado)
{
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj1), {{"NuVinculosEstabelecimento", "000000"}}));
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj2), {{"NuVinculosEstabelecimento", "ABC"}}));
    const char *pis[] = {"12012345672", "12012345680", "12012345699", "12012345702", "12012345710"};
    for (const char *p : pis) {
        insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj1, QString::fromLatin1(p)));
        insere(QStringLiteral("BD8VINC"), vinculoValido(Cnpj2, QString::fromLatin1(p)));
    }
    critica();
    ASSERT_FALSE(m_posicoes.isEmpty());
    EXPECT_EQ(m_posicoes.first(), 0);
    EXPECT_EQ(m_posicoes.last(), 100);
    for (qsizetype i = 1; i < m_posicoes.size(); ++i) {
        EXPECT_LE(m_posicoes[i], 100);
        EXPECT_GT(m_posicoes[i], m_posicoes[i - 1]);
    }

    // Nothing to examine: no step at all.
    m_posicoes.clear();
    const QList<bool> nenhum;
    EXPECT_EQ(critica(&nenhum), 0);
    EXPECT_EQ(m_posicoes, QList<int>({0, 100}));
}

// The analyser's case: the work tables, the responsible person, every year, and values
// read from a file that are not numbers where numbers are expected.
TEST_F(CriticaDeclaracaoTeste, TabelasDeTrabalhoComValoresIlegiveis)
{
    for (const char *tabela : {"BD8RESP", "BD8EMP", "BD8VINC"})
        CopiaEstruturaTabela(QString::fromLatin1(tabela), QStringLiteral("Te8") + QString::fromLatin1(tabela).mid(3),
                             QStringLiteral("Orvi2003"), false);
    insere(QStringLiteral("Te8RESP"), responsavelValido());
    // 2004 is an advance declaration only when the establishment closes in 2004.
    insere(QStringLiteral("Te8EMP"), com(estabelecimentoValido(Cnpj1), {{"AnBase", "2004"}}));
    insere(QStringLiteral("Te8EMP"),
           com(estabelecimentoValido(Cnpj2),
               {{"AnBase", "2004"}, {"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", "1506AB04"}}));
    insere(QStringLiteral("Te8EMP"),
           com(estabelecimentoValido(Cnpj3),
               {{"AnBase", "2004"}, {"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", "15062004"}}));
    insere(QStringLiteral("Te8VINC"), com(vinculoValido(Cnpj2), {{"AnBase", "2004"},
                                                                 {"DaNascimentoEmpregado", "15AB1970"},
                                                                 {"DaAdmissaoEmpregado", "0102200X"},
                                                                 {"AnChegadaEmpregado", "19A0"},
                                                                 {"CoVinculo", "5A"},
                                                                 {"InAlvaraEmpregado", "1"},
                                                                 {"DaDesligamentoEmpregado", "3X06"},
                                                                 {"VaMaioEmpregado", "ABCDEFGHI"},
                                                                 {"Me13AdiantamentoEmpregado", "1A"},
                                                                 {"DaInicioprimeiroAfas", "01A2"}}));

    EXPECT_NO_THROW(critica(nullptr, true, true, QString()));
    EXPECT_TRUE(HouveErros());
    auto anoBase = [] {
        QStringList inscricoes;
        for (const QStringList &l : achados({QStringLiteral("inscricao")}))
            if (l[2] == QLatin1String("1911"))
                inscricoes << l[4] + QLatin1Char('@') + l.last();
        return inscricoes;
    };
    EXPECT_EQ(anoBase(), QStringList({QStringLiteral("2004@") + Cnpj1, QStringLiteral("2004@") + Cnpj2}));
    // The responsible person marks an advance declaration.
    QSqlQuery(banco()).exec(QStringLiteral("UPDATE Te8Resp SET InAntecipacao = 1"));
    critica(nullptr, true, true, QString());
    EXPECT_EQ(anoBase(), QStringList());
    // ...and is remembered by a run that does not check the responsible person.
    critica(nullptr, false, true, QString());
    EXPECT_EQ(anoBase(), QStringList());
    QSqlQuery(banco()).exec(QStringLiteral("UPDATE Te8Resp SET InAntecipacao = 0"));
    critica(nullptr, true, true, QString());
    EXPECT_EQ(anoBase().size(), 2);
}

// A table that cannot be opened fails as the engine does, before anything is written.
TEST_F(CriticaDeclaracaoTeste, TabelaAusenteFalhaSemEscrever)
{
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj1), {{"InOpcaoAberta", "4"}}));
    critica();
    ASSERT_EQ(achados().size(), 3);
    EXPECT_THROW(critica(nullptr, true, true, QString()), ErroMotor);
    EXPECT_EQ(achados().size(), 3);
}

// An engine error in the middle of the run reaches the caller; the rows written
// before it stay.
TEST_F(CriticaDeclaracaoTeste, ErroNoMeioGuardaOQueFoiEscrito)
{
    for (const QString &cnpj : {Cnpj1, Cnpj2}) {
        insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(cnpj), {{"InOpcaoAberta", "4"}}));
        insere(QStringLiteral("BD8VINC"), vinculoValido(cnpj));
    }
    int bombeios = 0;
    m_aoBombear = [&bombeios] {
        if (++bombeios == 2)
            throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("falha"));
    };
    EXPECT_THROW(critica(), ErroMotor);
    EXPECT_EQ(achadosDe(Cnpj1).size(), 1);
    // The connection is free for the next run.
    m_aoBombear = nullptr;
    EXPECT_EQ(critica(), CriticaComErros);
    EXPECT_EQ(achados().size(), 2);
}

// A full disk stops the run with an engine error that names the run and the data
// folder, so that its box can say what failed and where.
TEST_F(CriticaDeclaracaoTeste, DiscoCheioNomeiaAVerificacaoEAPasta)
{
    insere(QStringLiteral("BD8EMP"), com(estabelecimentoValido(Cnpj1), {{"InOpcaoAberta", "4"}}));
    m_pasta.semEspaco();
    try {
        critica();
        FAIL() << "the run wrote its findings on a full disk";
    } catch (const ErroMotor &e) {
        EXPECT_TRUE(e.discoCheio());
        EXPECT_EQ(e.operacao(), QStringLiteral("a verificação de consistência da declaração"));
        EXPECT_EQ(e.pasta(), m_pasta.caminho());
    }
}

} // namespace
