#include "BancoOrvi.h"
#include "Conexao.h"
#include "DialogosRoteiro.h"
#include "ErroMotor.h"
#include "Estrutura.h"
#include "PastaDadosTeste.h"
#include "Tabela.h"
#include "ugCriticaDeclaracao.h"
#include "ugFuncoes.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Campos = QHash<QString, QString>;

const QString Cnpj1 = QStringLiteral("11222333000181");
const QString Cnpj2 = QStringLiteral("44555666000181");
const QString Cnpj3 = QStringLiteral("77888999000181");
const QString Pis = QStringLiteral("12012345672");

Campos responsavelValido()
{
    return {
        {"CoCgcCeiResponsavel", Cnpj1},
        {"InInscrResponsavel", "1"},
        {"NoResponsavelArquivo", "CONTABIL MODELO LTDA"},
        {"EdLogradouroRespArquivo", "RUA DAS FLORES"},
        {"NuLogradouroRespArquivo", "000100"}, {"DaRetificacao", "00000000"},
        {"NoBairroRespArquivo", "CENTRO"},
        {"CoCepRespArquivo", "70040010"},
        {"CoMunicipioRespArquivo", "5300108"},
        {"NoMunicipioRespArquivo", "BRASILIA"},
        {"SgUfRespArquivo", "DF"},
        {"NuFoneDDD", "61"},
        {"NuFoneAssinante", "32251234"},
        {"InRetificacao", "0"},
        {"InAntecipacao", "0"},
        {"DaGeracao", "15012004"},
    };
}

Campos estabelecimentoValido(const QString& inscricao, const QString& prefixo = QStringLiteral("01"))
{
    return {
        {"AnBase", "2003"},
        {"CoCgcCeiEstabelecimento", inscricao},
        {"NuPrefixoEstabelecimento", prefixo},
        {"CoCgcVinculado", "00000000000000"},
        {"NoRazaoEstabelecimento", "EMPRESA MODELO LTDA"},
        {"EdEstabelecimento", "RUA DAS FLORES"},
        {"NuEnderecoEstabelecimento", "000100"},
        {"NoBairroEstabelecimento", "CENTRO"},
        {"CoCepEstabelecimento", "70040010"},
        {"CoMunicipio", "5300108"},
        {"NoMunicEstabelecimento", "BRASILIA"},
        {"SgUf", "DF"},
        {"NuDDD", "61"},
        {"NuTelefone", "32251234"},
        {"CoCnae", "01112"},
        {"CoNaturezaJuridica", "2062"},
        {"NuProprietEstabelecimento", "01"},
        {"MeDataBase", "05"},
        {"InInscrEstabelecimento", "1"},
        {"InOrviNegEstabelecimento", "0"},
        {"NuVinculosEstabelecimento", "000001"},
        {"NuEstrangeirosEstabelec", "00000"},
        {"InPorte", "1"},
        {"InOptanteSimples", "2"},
        {"InEncerramentoAtividade", "2"},
        {"DaEncerramentoAtividade", "00000000"},
        {"InParticipaPAT", "2"},
        {"NuVinculoPatMaior5", "000000"},
        {"NuVinculoPatMenor5", "000000"},
        {"PoServicoProprio", "000"},
        {"PoAdmCozinha", "000"},
        {"PoRefeicaoConvenio", "000"},
        {"PoRefeicaoTransportadora", "000"},
        {"PoCestaAlimento", "000"},
        {"PoAlimentacaoConvenio", "000"},
    };
}

Campos vinculoValido(const QString& inscricao, const QString& pis = Pis, const QString& prefixo = QStringLiteral("01"))
{
    Campos c{
        {"AnBase", "2003"},
        {"CoCgcCeiEstabelecimento", inscricao},
        {"NuPrefixoEstabelecimento", prefixo},
        {"CoPisPasepEmpregado", pis},
        {"DaAdmissaoEmpregado", "01022000"},
        {"NoEmpregado", "JOSE DA SILVA"},
        {"NuSequencialRegistro", "000001"},
        {"DaNascimentoEmpregado", "15031970"},
        {"CoNacionalidade", "10"},
        {"AnChegadaEmpregado", "0000"},
        {"CoInstrucao", "7"},
        {"NuCartTrabEmpregado", "00012345678"},
        {"CoCpfEmpregado", "12345678909"},
        {"CoTipoAdmissao", "2"},
        {"VaSalContratualEmpregado", "000100000"},
        {"CoTipoSalarioContratual", "1"},
        {"HoSemanaisEmpregado", "44"},
        {"CoCbo", "512105"},
        {"CoVinculo", "10"},
        {"CoCausaDesligamento", "00"},
        {"DaDesligamentoEmpregado", "0000"},
        {"Me13AdiantamentoEmpregado", "11"},
        {"Va13AdiantamentoEmpregado", "000050000"},
        {"Me13ParcelaFinalEmpregado", "12"},
        {"Va13ParcelaFinalEmpregado", "000050000"},
        {"CoTipoRaca", "2"},
        {"InDeficienteFisico", "2"},
        {"VaAvisoPrevioEmpregado", "000000000"},
        {"InAlvaraEmpregado", "2"},
        {"InSexo", "1"},
        {"CoMotivoPrimAfas", "00"},
        {"DaInicioprimeiroAfas", "0000"},
        {"DaFinalPrimeiroAfas", "0000"},
        {"CoMotivoSeguAfas", "00"},
        {"DaInicioSegundoAfas", "0000"},
        {"DaFinalSegundoAfas", "0000"},
        {"CoMotivoTercAfas", "00"},
        {"DaInicioTerceiroAfas", "0000"},
        {"DaFinalTerceiroAfas", "0000"},
    };
    for (const char* mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                            "Outubro", "Novembro", "Dezembro"})
        c.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), QStringLiteral("000100000"));
    return c;
}

Campos com(Campos base, const Campos& mudancas)
{
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

void insere(const QString& tabela, const Campos& campos)
{
    Tabela t(tabela);
    t.open();
    t.append();
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        if (t.estrutura().campos[t.estrutura().posicao(it.key())].logico)
            t.setBoolean(it.key(), it.value() == QLatin1String("1"));
        else
            t.setString(it.key(), it.value());
    }
    t.post();
}

// One row of the findings: severity, record type, message, label, content.
QStringList linha(const char* errwar, const char* tipo, const char* retorno, const char* lbl, const QString& conteudo)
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
QList<QStringList> achados(const QStringList& extras = {})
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
QList<QStringList> achadosDe(const QString& inscricao)
{
    QList<QStringList> lista;
    for (const QStringList& l : achados({QStringLiteral("inscricao")}))
        if (l.last() == inscricao)
            lista << l.mid(0, 5);
    return lista;
}

QString imprime(const QList<QStringList>& linhas)
{
    QStringList s;
    for (const QStringList& l : linhas)
        s << l.join(QLatin1Char('|'));
    return s.join(QLatin1Char('\n'));
}

class CriticaDeclaracaoTeste : public ::testing::Test {
protected:
    CriticaDeclaracaoTeste() { m_pasta.abre(); }

    quint8 critica(const QList<bool>* selecao = nullptr, bool criticaResp = false, bool trabalho = false,
                   const QString& ano = QStringLiteral("2003"))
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
QList<QStringList> achadosDoEmpregado(const QString& pis)
{
    QList<QStringList> lista;
    for (const QStringList& l : achados({QStringLiteral("copispasep")}))
        if (l.last() == pis && l[1] == QLatin1String("2"))
            lista << l.mid(0, 5);
    return lista;
}

Campos mesesZerados()
{
    Campos c;
    for (const char* mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                            "Outubro", "Novembro", "Dezembro"})
        c.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), QStringLiteral("000000000"));
    return c;
}

TEST_F(CriticaDeclaracaoTeste, ResponsavelInscricaoETelefone)
{
    struct Caso {
        const char* nome;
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
        {"estado inexistente",
         {{"SgUfRespArquivo", "XX"}},
         {linha("err", "0", "0100", "1612", "XX")}},
        {"retificacao sem data",
         {{"InRetificacao", "1"}},
         {linha("err", "0", "0410", "1615", "00000000"), linha("err", "0", "0410", "1660", "Assinalado para retificação")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery(banco()).exec(QStringLiteral("DELETE FROM BD8RESP"));
        insere(QStringLiteral("BD8RESP"), com(responsavelValido(), c.mudancas));
        const quint8 r = critica(nullptr, true);
        EXPECT_EQ(imprime(achados()).toStdString(), imprime(c.esperado).toStdString());
        EXPECT_EQ(r, c.esperado.isEmpty() ? 0 : CriticaComErros);
    }
}

} // namespace
