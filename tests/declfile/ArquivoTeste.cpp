/*
 * Builds fixed-width declaration records in memory and writes them to files for tests. Two ways
 * lead to the same list of records: the small builders put a few fields into blank records, while
 * cheio passes full sets of fields through the RegistroTipo classes. Sequence numbers and trailer
 * totals come from what the list holds at that moment, so records have to be added in file order,
 * the trailer last. The records carry no line end; it is added when they are joined for writing.
 */
#include "tests/declfile/ArquivoTeste.h"

#include "declfile/RegistrosDeclaracao.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

// Sixteen characters that fill columns 7 to 22, right before the record type: 14 of inscription,
// then 2 of prefix. Here they are 12345678000195 and 00.
const QByteArray ArquivoTeste::E1 = "1234567800019500";
const QByteArray ArquivoTeste::E2 = "9876543200011001";

ArquivoTeste::ArquivoTeste(bool anterior)
    : m_anterior(anterior)
    , m_tamanho(anterior ? 306 : 350)
{
}

// Columns count from 1 and byte positions from 0, so column 24 is index 23. As many bytes are
// replaced as are put in, which keeps the record's width; a value running past the end would
// lengthen the record.
void ArquivoTeste::poe(QByteArray &registro, int coluna, const QByteArray &valor)
{
    registro.replace(coluna - 1, valor.size(), valor);
}

// Puts the sequence number in columns 1 to 6, the key in 7 to 22 and the type in 23. The number is
// the list's size before the append plus one, so the third record gets 000003. The reference
// points into the list and may dangle once another record is added: finish changing a record
// before adding the next.
QByteArray &ArquivoTeste::novo(const QByteArray &chave, char tipo)
{
    QByteArray r(m_tamanho, ' ');
    poe(r, 1, QByteArray::number(registros.size() + 1).rightJustified(6, '0'));
    poe(r, 7, chave);
    r[22] = tipo;
    registros << r;
    return registros.last();
}

QByteArray &ArquivoTeste::cabecalho(const QByteArray &chave, char retificacao)
{
    QByteArray &r = novo(chave, '0');
    poe(r, 24, "1");
    poe(r, 25, "11222333000181");
    poe(r, 39, "1");
    poe(r, 40, "RESPONSAVEL DA DECLARACAO");
    // Index 222 is column 223, where '1' marks a rectification.
    r[222] = retificacao;
    // Sixteen characters: zeros in columns 224 to 231, then 05012004 in 232 to 239.
    poe(r, 224, "0000000005012004");
    return r;
}

// The previous layout holds the indicator and the year 45 columns earlier: 233 and 248 instead of
// 278 and 293. An indicator of '1' goes with an establishment that declares no links.
QByteArray &ArquivoTeste::estabelecimento(const QByteArray &chave, char indicador)
{
    QByteArray &r = novo(chave, '1');
    poe(r, 24, "PADARIA " + chave.left(4));
    poe(r, 162, "70000000");
    if (m_anterior) {
        r[232] = indicador;
        poe(r, 248, "2002");
    } else {
        r[277] = indicador;
        poe(r, 293, "2003");
    }
    return r;
}

// The pis must have 11 characters: it fills columns 24 to 34 and the name starts at 35, so a
// longer one would lose its end. Its last two digits tell the names apart: 10000000001 gives
// EMPREGADO 01.
QByteArray &ArquivoTeste::vinculo(const QByteArray &chave, const QByteArray &pis, const QByteArray &nacionalidade)
{
    QByteArray &r = novo(chave, '2');
    poe(r, 24, pis);
    poe(r, 35, "EMPREGADO " + pis.right(2));
    poe(r, 73, nacionalidade);
    poe(r, 137, "000123456");
    return r;
}

// Counts by the type in column 23, so records added after this call are missing from the totals.
// For padrao both totals are 000002.
QByteArray &ArquivoTeste::trailer(const QByteArray &chave)
{
    int estabelecimentos = 0;
    int vinculos = 0;
    for (const QByteArray &r : std::as_const(registros)) {
        estabelecimentos += r.at(22) == '1';
        vinculos += r.at(22) == '2';
    }
    QByteArray &r = novo(chave, '9');
    poe(r, 24, QByteArray::number(estabelecimentos).rightJustified(6, '0'));
    poe(r, 30, QByteArray::number(vinculos).rightJustified(6, '0'));
    poe(r, 36, "000000991112");
    return r;
}

ArquivoTeste ArquivoTeste::padrao(bool anterior)
{
    ArquivoTeste a(anterior);
    a.cabecalho();
    a.estabelecimento(E1, '0');
    a.vinculo(E1, "10000000001");
    // The second link has another nationality than the default 10, so both values occur in the
    // file.
    a.vinculo(E1, "10000000002", "20");
    a.estabelecimento(E2, '1');
    a.trailer(E2);
    return a;
}

namespace {

using Campos = QHash<QString, QString>;

// The function keeps its own copy of the map, so later changes to the caller's map do not reach
// it. A field that is not in the map reads as an empty string.
LeCampo leitura(const Campos &campos)
{
    return [campos](const QString &campo) { return campos.value(campo); };
}

// Cuts the record to TamanhoRegistro bytes, because bytes() adds the line end itself. A refused
// record fails the test with the name of the refused field, but building goes on.
QByteArray semFim(const RegistroDeclaracao &registro)
{
    EXPECT_TRUE(registro.valido()) << registro.campoRecusado.toStdString();
    return registro.bytes.left(TamanhoRegistro);
}

} // namespace

ArquivoTeste ArquivoTeste::cheio(int vinculos)
{
    const QString endereco = QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK ");
    const QString email = QStringLiteral("departamento.pessoal@panificadoramaria.com");
    const Campos resp{{"InReciboParaRespArquivo", "True"},
                      {"CoCgcCeiResponsavel", "11222333000181"},
                      {"InInscrResponsavel", "1"},
                      {"NoResponsavelArquivo", "COMERCIO E INDUSTRIA DE PANIFICACAO MARI"},
                      {"EdLogradouroRespArquivo", endereco},
                      {"NuLogradouroRespArquivo", "888888"},
                      {"TxComplementoRespArquivo", "BLOCO B SALA 1201 AND"},
                      {"NoBairroRespArquivo", "JARDIM DAS AMERICAS"},
                      {"CoCepRespArquivo", "70000123"},
                      {"CoMunicipioRespArquivo", "5300108"},
                      {"NoMunicipioRespArquivo", "SAO JOSE DOS CAMPOS DO NORTE S"},
                      {"SgUfRespArquivo", "DF"},
                      {"NuFoneDDD", "88"},
                      {"NuFoneAssinante", "88888888"},
                      {"TxEMailRespArquivo", email}};
    // Not const, unlike the header's fields: the key and the indicator change between the two
    // establishments and the rest is shared.
    Campos estab{{"NoRazaoEstabelecimento", "COMERCIO E INDUSTRIA DE PANIFICACAO MARIA DAS DORES"},
                 {"EdEstabelecimento", endereco},
                 {"NuEnderecoEstabelecimento", "888888"},
                 {"TxComplemEstabelecimento", "BLOCO B SALA 1201 AND"},
                 {"NoBairroEstabelecimento", "JARDIM DAS AMERICAS"},
                 {"CoCepEstabelecimento", "70000123"},
                 {"CoMunicipio", "5300108"},
                 {"NoMunicEstabelecimento", "SAO JOSE DOS CAMPOS DO NORTE S"},
                 {"SgUf", "DF"},
                 {"NuDDD", "88"},
                 {"NuTelefone", "88888888"},
                 {"TxEmailEstabelecimento", email},
                 {"CoCnae", "15814"},
                 {"CoNaturezaJuridica", "2062"},
                 {"NuProprietEstabelecimento", "88"},
                 {"MeDataBase", "05"},
                 {"InInscrEstabelecimento", "1"},
                 {"InOrviNegEstabelecimento", "0"},
                 {"CoCgcVinculado", "00888888888888"},
                 {"InPorte", "2"},
                 {"InOptanteSimples", "1"},
                 {"InParticipaPAT", "1"},
                 {"NuVinculoPatMenor5", "888888"},
                 {"NuVinculoPatMaior5", "888888"},
                 {"InEncerramentoAtividade", "1"},
                 {"DaEncerramentoAtividade", "28122003"},
                 {"TxUsoEstabelecimento", "USO DA EMPRE"}};
    for (const char *percentual : {"PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio", "PoRefeicaoTransportadora",
                                   "PoCestaAlimento", "PoAlimentacaoConvenio"})
        estab.insert(QString::fromLatin1(percentual), QStringLiteral("100"));
    Campos vinculo{{"NoEmpregado", "MARIA APARECIDA DOS SANTOS SIL"},
                   {"DaNascimentoEmpregado", "28081970"},
                   {"CoNacionalidade", "10"},
                   {"AnChegadaEmpregado", "1988"},
                   {"CoInstrucao", "7"},
                   {"CoCpfEmpregado", "88888888888"},
                   {"NuCartTrabEmpregado", "88888888888"},
                   {"DaAdmissaoEmpregado", "28081995"},
                   {"CoTipoAdmissao", "2"},
                   {"CoTipoSalarioContratual", "1"},
                   {"HoSemanaisEmpregado", "44"},
                   {"CoCbo", "252105"},
                   {"CoVinculo", "10"},
                   {"CoCausaDesligamento", "11"},
                   {"DaDesligamentoEmpregado", "2812"},
                   {"Me13AdiantamentoEmpregado", "11"},
                   {"Me13ParcelaFinalEmpregado", "12"},
                   {"CoTipoRaca", "2"},
                   {"InDeficienteFisico", "1"},
                   {"InAlvaraEmpregado", "1"},
                   {"InSexo", "2"},
                   {"CoMotivoPrimAfas", "10"},
                   {"DaInicioprimeiroAfas", "2801"},
                   {"DaFinalPrimeiroAfas", "2802"},
                   {"CoMotivoSeguAfas", "40"},
                   {"DaInicioSegundoAfas", "2803"},
                   {"DaFinalSegundoAfas", "2804"},
                   {"CoMotivoTercAfas", "50"},
                   {"DaInicioTerceiroAfas", "2805"},
                   {"DaFinalTerceiroAfas", "2806"},
                   {"QtDiasAfas", "150"}};
    // The widest money text: nine digits, all eights.
    for (const char *valor :
         {"VaSalContratualEmpregado", "VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado",
          "VaAbrilEmpregado", "VaMaioEmpregado", "VaJunhoEmpregado", "VaJulhoEmpregado", "VaAgostoEmpregado",
          "VaSetembroEmpregado", "VaOutubroEmpregado", "VaNovembroEmpregado", "VaDezembroEmpregado",
          "Va13AdiantamentoEmpregado", "Va13ParcelaFinalEmpregado", "VaAvisoPrevioEmpregado"})
        vinculo.insert(QString::fromLatin1(valor), QStringLiteral("888888888"));

    ArquivoTeste a;
    const ChaveRegistro e1{QString::fromLatin1(E1.left(14)), QString::fromLatin1(E1.mid(14))};
    a.registros << semFim(RegistroTipo0(leitura(resp), e1, false, false, QStringLiteral("05012004"), QTime(10, 0)));
    estab.insert(QStringLiteral("CoCgcCeiEstabelecimento"), e1.inscricao);
    estab.insert(QStringLiteral("NuPrefixoEstabelecimento"), e1.prefixo);
    // The header is record 1, so this one is 2. From here on the number is the list's size plus
    // one, taken before the append.
    a.registros << semFim(RegistroTipo1(leitura(estab), 2, QStringLiteral("2003")));
    for (int i = 0; i < vinculos; ++i) {
        // Gives each link a pis of its own with eleven digits: 18888888800, then 18888888801. The
        // value does not fit in 32 bits, hence LL.
        vinculo.insert(QStringLiteral("CoPisPasepEmpregado"), QString::number(18888888800LL + i));
        a.registros << semFim(RegistroTipo2(leitura(vinculo), a.registros.size() + 1, e1));
    }
    estab.insert(QStringLiteral("CoCgcCeiEstabelecimento"), QString::fromLatin1(E2.left(14)));
    estab.insert(QStringLiteral("NuPrefixoEstabelecimento"), QString::fromLatin1(E2.mid(14)));
    estab.insert(QStringLiteral("InOrviNegEstabelecimento"), QStringLiteral("1"));
    a.registros << semFim(RegistroTipo1(leitura(estab), a.registros.size() + 1, QStringLiteral("2003")));
    // Numbered from the list like the others: with 3 links, E2 is record 6 and the trailer record
    // 7.
    a.trailer(E2);
    return a;
}

// The last record gets `fim` too: padrao's six records of 350 bytes with CR LF make 6 * 352 = 2112
// bytes.
QByteArray ArquivoTeste::bytes(const QByteArray &fim) const
{
    QByteArray b;
    for (const QByteArray &r : registros)
        b += r + fim;
    return b;
}

void ArquivoTeste::grava(const QString &caminho, const QByteArray &fim) const
{
    gravaBytes(caminho, bytes(fim));
}

// Replaces a file that exists. A failed ASSERT leaves just this function, so the calling test is
// marked as failed but runs on.
void ArquivoTeste::gravaBytes(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(conteudo), conteudo.size());
}
