// The loaders of the structural reader: each tests the order of the record types and
// the few fields the order rests on, then appends its record to its work table.
#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/Cp1252.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/Instrucao.h"

#include <algorithm>
#include <iterator>

namespace {

const QString Um = QStringLiteral("1");
const QString Dois = QStringLiteral("2");

// A logical field set by marker.
bool marcado(const QString &caractere)
{
    const QString c = caractere.toUpper();
    return c == Um || c == QLatin1String("X");
}

QString umOuDois(const QString &caractere)
{
    return marcado(caractere) ? Um : Dois;
}

// "1" or "X" gives "1", "2" or a blank gives "2", any other character is kept.
QString indicadorSimNao(const QString &caractere)
{
    const QString c = caractere.toUpper();
    if (marcado(c))
        return Um;
    if (c == Dois || AllTrim(c).isEmpty())
        return Dois;
    return c;
}

// The same for one ASCII character.
char indicadorSimNao(char caractere)
{
    const char c = caractere >= 'a' && caractere <= 'z' ? static_cast<char>(caractere - 'a' + 'A') : caractere;
    if (c == '1' || c == 'X')
        return '1';
    if (c == '2' || c == ' ')
        return '2';
    return c;
}

// Where each column of a Te8Vinc row comes from.
enum class Origem : unsigned char {
    Campo,       // the field as the record holds it
    Ano,         // the base year of the establishment
    Nome,        // the field without its leading blanks
    Carteira,    // the field with leading zeros up to 11
    Indicador,   // a yes/no marker as indicadorSimNao gives it
    Valor,       // the field, or the zeros when the link's values are not imported
    Afastamento, // the field, or empty when the link's values are not imported
};

struct ColunaVinculo {
    const char *nome;
    Origem origem;
    int campo;                   // the link record's field descriptor
    const char *zeros = nullptr; // what a value not imported holds
};

constexpr const char *Zeros9 = "000000000";

constexpr ColunaVinculo ColunasVinculo[] = {
    {"NuSequencialRegistro", Origem::Campo, 1},
    {"AnBase", Origem::Ano, 0},
    {"CoCgcCeiEstabelecimento", Origem::Campo, 2},
    {"NuPrefixoEstabelecimento", Origem::Campo, 3},
    {"CoPisPasepEmpregado", Origem::Campo, 5},
    {"NoEmpregado", Origem::Nome, 6},
    {"DaNascimentoEmpregado", Origem::Campo, 7},
    {"CoNacionalidade", Origem::Campo, 8},
    {"AnChegadaEmpregado", Origem::Campo, 9},
    {"CoInstrucao", Origem::Campo, 10},
    {"CoCpfEmpregado", Origem::Campo, 11},
    {"NuCartTrabEmpregado", Origem::Carteira, 12},
    {"CoTipoRaca", Origem::Campo, 39},
    {"InDeficienteFisico", Origem::Indicador, 40},
    {"DaAdmissaoEmpregado", Origem::Campo, 14},
    {"CoTipoAdmissao", Origem::Campo, 15},
    {"InSexo", Origem::Campo, 44},
    {"VaSalContratualEmpregado", Origem::Valor, 16, Zeros9},
    {"CoTipoSalarioContratual", Origem::Campo, 17},
    {"HoSemanaisEmpregado", Origem::Campo, 18},
    {"CoVinculo", Origem::Campo, 20},
    {"CoCausaDesligamento", Origem::Campo, 21},
    {"DaDesligamentoEmpregado", Origem::Campo, 22},
    {"CoCbo", Origem::Valor, 19, "000000"},
    {"VaJaneiroEmpregado", Origem::Valor, 23, Zeros9},
    {"VaFevereiroEmpregado", Origem::Valor, 24, Zeros9},
    {"VaMarcoEmpregado", Origem::Valor, 25, Zeros9},
    {"VaAbrilEmpregado", Origem::Valor, 26, Zeros9},
    {"VaMaioEmpregado", Origem::Valor, 27, Zeros9},
    {"VaJunhoEmpregado", Origem::Valor, 28, Zeros9},
    {"VaJulhoEmpregado", Origem::Valor, 29, Zeros9},
    {"VaAgostoEmpregado", Origem::Valor, 30, Zeros9},
    {"VaSetembroEmpregado", Origem::Valor, 31, Zeros9},
    {"VaOutubroEmpregado", Origem::Valor, 32, Zeros9},
    {"VaNovembroEmpregado", Origem::Valor, 33, Zeros9},
    {"VaDezembroEmpregado", Origem::Valor, 34, Zeros9},
    {"Va13AdiantamentoEmpregado", Origem::Valor, 35, Zeros9},
    {"Me13AdiantamentoEmpregado", Origem::Valor, 36, "00"},
    {"Va13ParcelaFinalEmpregado", Origem::Valor, 37, Zeros9},
    {"Me13ParcelaFinalEmpregado", Origem::Valor, 38, "00"},
    {"CoMotivoPrimAfas", Origem::Afastamento, 45},
    {"DaInicioprimeiroAfas", Origem::Afastamento, 46},
    {"DaFinalPrimeiroAfas", Origem::Afastamento, 47},
    {"CoMotivoSeguAfas", Origem::Afastamento, 48},
    {"DaInicioSegundoAfas", Origem::Afastamento, 49},
    {"DaFinalSegundoAfas", Origem::Afastamento, 50},
    {"CoMotivoTercAfas", Origem::Afastamento, 51},
    {"DaInicioTerceiroAfas", Origem::Afastamento, 52},
    {"DaFinalTerceiroAfas", Origem::Afastamento, 53},
    {"QtDiasAfas", Origem::Afastamento, 54},
    {"VaAvisoPrevioEmpregado", Origem::Valor, 42, Zeros9},
    {"InAlvaraEmpregado", Origem::Campo, 43},
    {"TxUsoEmpregado", Origem::Campo, 41},
};

bool ascii(QByteArrayView bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Binds the stored form of a text of the file: decoded from its code page, trailing
// blanks dropped. Plain ASCII, nearly all of a file, is already UTF-8.
void ligaTexto(Instrucao &instrucao, int posicao, QByteArrayView bytes)
{
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    if (ascii(bytes))
        instrucao.liga(posicao, bytes);
    else
        instrucao.liga(posicao, Cp1252::decodifica(bytes.toByteArray()));
}

bool soDigitos(const QByteArray &bytes)
{
    return !bytes.isEmpty() && std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void TAnaliseEstrutura::AbreTabelas()
{
    m_te8Resp = std::make_unique<Tabela>(QStringLiteral("Te8Resp"), BancoOrvi::NomeConexao);
    m_te8Emp = std::make_unique<Tabela>(QStringLiteral("Te8Emp"), BancoOrvi::NomeConexao);
    m_te8Resp->open();
    m_te8Emp->open();

    QStringList nomes;
    QStringList marcas;
    for (const ColunaVinculo &coluna : ColunasVinculo) {
        nomes << Esquema::identificador(QString::fromLatin1(coluna.nome));
        marcas << QStringLiteral("?");
    }
    // A load writes tens of megabytes in one transaction: a larger page cache for the
    // work tables while it runs keeps SQLite from spilling pages at every insert.
    QSqlQuery cache(Conexao::conexao(BancoOrvi::NomeConexao));
    if (cache.exec(QStringLiteral("PRAGMA main.cache_size")) && cache.next())
        m_cacheAnterior = cache.value(0).toInt();
    cache.exec(QStringLiteral("PRAGMA main.cache_size = -65536"));
    m_gravaContagens = Instrucao(
        Conexao::conexao(BancoOrvi::NomeConexao),
        QStringLiteral("UPDATE Te8Emp SET NuVinculosEstabelecimento = ?, NuEstrangeirosEstabelec = ? WHERE AnBase = ? "
                       "AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"));
    m_insereVinculo = Instrucao(Conexao::conexao(BancoOrvi::NomeConexao),
                                QStringLiteral("INSERT INTO Te8Vinc (%1) VALUES (%2)")
                                    .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
}

void TAnaliseEstrutura::FechaTabelas()
{
    m_te8Resp.reset();
    m_te8Emp.reset();
    m_insereVinculo = Instrucao();
    m_gravaContagens = Instrucao();
    if (m_cacheAnterior != 0) {
        QSqlQuery cache(Conexao::conexao(BancoOrvi::NomeConexao));
        cache.exec(QStringLiteral("PRAGMA main.cache_size = %1").arg(m_cacheAnterior));
        m_cacheAnterior = 0;
    }
}

bool TAnaliseEstrutura::CarregaRegistroTipo0()
{
    if (!Imprimiveis(m_atual, 271, 280)) {
        RegistraErro(1901);
        return false;
    }
    const TArquivoOrvi &z = m_estrutura.Zero;
    if (Texto(m_atual, z.Campos(1)).toInt() != 1 || m_tipoAnterior != '4' || m_registros != 1) {
        RegistraErro(1906);
        return false;
    }

    const auto le = [&](int n) { return Texto(m_atual, z.Campos(n)); };
    Tabela &t = *m_te8Resp;
    t.append();
    t.setString(QStringLiteral("CoCgcCeiResponsavel"), AllTrim(le(6)));
    t.setString(QStringLiteral("InInscrResponsavel"), AllTrim(le(7)));
    t.setString(QStringLiteral("NoResponsavelArquivo"), AllTrim(le(8)));
    t.setString(QStringLiteral("EdLogradouroRespArquivo"), AllTrim(le(9)));
    t.setString(QStringLiteral("NuLogradouroRespArquivo"), le(10));
    t.setString(QStringLiteral("TxComplementoRespArquivo"), AllTrim(le(11)));
    t.setString(QStringLiteral("NoBairroRespArquivo"), AllTrim(le(12)));
    t.setString(QStringLiteral("CoCepRespArquivo"), le(13));
    t.setString(QStringLiteral("CoMunicipioRespArquivo"), le(14));
    t.setString(QStringLiteral("NoMunicipioRespArquivo"), AllTrim(le(15)));
    t.setString(QStringLiteral("SgUfRespArquivo"), le(16));
    t.setString(QStringLiteral("NuFoneDDD"), le(17));
    t.setString(QStringLiteral("NuFoneAssinante"), le(18));
    t.setString(QStringLiteral("TxEMailRespArquivo"), le(23));
    t.setBoolean(QStringLiteral("InReciboParaRespArquivo"), marcado(le(5)));
    m_retificacao = marcado(le(20));
    t.setBoolean(QStringLiteral("InRetificacao"), m_retificacao);
    t.setString(QStringLiteral("DaRetificacao"), le(21));
    // The reader never marks a file as an advance declaration.
    if (!LayoutAtual())
        t.setBoolean(QStringLiteral("InAntecipacao"), false);
    t.setString(QStringLiteral("DaGeracao"), le(22));
    t.setString(QStringLiteral("HoSenha"), le(24));
    t.post();
    return true;
}

void TAnaliseEstrutura::GravaContagens()
{
    Instrucao &q = m_gravaContagens;
    q.liga(0, ZerosEsquerda(QString::number(m_vinculosEstabelecimento), 6));
    // Five digits: a larger count stays at the largest it can hold.
    q.liga(1, ZerosEsquerda(QString::number(std::min(m_estrangeirosEstabelecimento, 99999)), 5));
    for (int i = 0; i < 3; ++i)
        q.ligaArmazenado(2 + i, m_chaveEstabelecimento.value(i), 0);
    q.executa();
    m_vinculosEstabelecimento = 0;
    m_estrangeirosEstabelecimento = 0;
}

bool TAnaliseEstrutura::CarregaRegistroTipo1()
{
    const TArquivoOrvi &u = m_estrutura.Um;
    const TArquivo &indicador = u.Campos(21);
    const QByteArray tipoOrvi = CopiaBuffer(m_atual, indicador);
    if (!soDigitos(tipoOrvi)) {
        m_campoInvalido = '2';
        m_colunaInvalida = indicador.Posicao;
        RegistraErro(1922);
        return false;
    }
    if (!Imprimiveis(m_atual, 228, 265)) {
        RegistraErro(1901);
        return false;
    }
    if (m_estabelecimentos > 0)
        GravaContagens();

    const QByteArrayView chave = Chave(m_atual);
    if (m_tipoAnterior == '0') {
        if (chave != Chave(m_anterior) || m_registros != 2) {
            RegistraErro(1908);
            return false;
        }
    } else if (m_tipoAnterior == '1') {
        if (!m_semEmpregados) {
            RegistraErro(1909);
            return false;
        }
        if (chave == Chave(m_anterior)) {
            RegistraErro(1910);
            return false;
        }
    }

    const TArquivo &campoAno = u.Campos(23);
    const QByteArray ano = CopiaBuffer(m_atual, campoAno);
    // The current layout's establishments carry the reader's year; the previous
    // layout's carry that layout's year, which its descriptor holds as its label.
    const QString esperado = LayoutAtual() ? m_anoTexto : campoAno.Nome;
    const QString anBase = LayoutAtual() ? Cp1252::decodifica(ano) : campoAno.Nome;
    if (!soDigitos(ano) || Cp1252::decodifica(ano) != esperado) {
        RegistraErro(1911);
        return false;
    }

    const auto le = [&](int n) { return Texto(m_atual, u.Campos(n)); };
    const QString inscricao = le(2);
    const QString prefixo = le(3);
    Tabela &t = *m_te8Emp;
    if (t.findKey({anBase, inscricao, prefixo})) {
        // The earlier record of the same establishment becomes the previous one of the rows.
        // The stored values as the record held them: padded, never upper-cased.
        const auto coluna = [&](const char *nome, int largura) {
            return t.asString(QString::fromLatin1(nome)).leftJustified(largura, QLatin1Char(' '), true);
        };
        QByteArray imagem;
        Cp1252::codifica(coluna("NuSequencialRegistro", 6) + coluna("CoCgcCeiEstabelecimento", 14)
                             + coluna("NuPrefixoEstabelecimento", 2) + Um,
                         imagem);
        m_anterior = imagem;
        RegistraErro(1910);
        return false;
    }
    if (tipoOrvi != "0" && tipoOrvi != "1") {
        RegistraErro(1912);
        return false;
    }
    m_semEmpregados = tipoOrvi == "1";

    const bool atual = LayoutAtual();
    t.append();
    t.setString(QStringLiteral("NuSequencialRegistro"), le(1));
    t.setString(QStringLiteral("AnBase"), anBase);
    t.setString(QStringLiteral("CoCgcCeiEstabelecimento"), inscricao);
    t.setString(QStringLiteral("NuPrefixoEstabelecimento"), prefixo);
    t.setString(QStringLiteral("NoRazaoEstabelecimento"), AllTrim(le(5)));
    t.setString(QStringLiteral("EdEstabelecimento"), AllTrim(le(6)));
    t.setString(QStringLiteral("NuEnderecoEstabelecimento"), le(7));
    t.setString(QStringLiteral("TxComplemEstabelecimento"), AllTrim(le(8)));
    t.setString(QStringLiteral("NoBairroEstabelecimento"), AllTrim(le(9)));
    t.setString(QStringLiteral("CoCepEstabelecimento"), le(10));
    t.setString(QStringLiteral("CoMunicipio"), le(11));
    t.setString(QStringLiteral("NoMunicEstabelecimento"), AllTrim(le(12)));
    t.setString(QStringLiteral("SgUf"), le(13));
    t.setString(QStringLiteral("NuDDD"), le(14));
    t.setString(QStringLiteral("NuTelefone"), le(15));
    t.setString(QStringLiteral("CoCnae"), le(16));
    t.setString(QStringLiteral("CoNaturezaJuridica"), le(17));
    t.setString(QStringLiteral("NuProprietEstabelecimento"), le(18));
    t.setString(QStringLiteral("MeDataBase"), le(19));
    t.setString(QStringLiteral("InInscrEstabelecimento"), le(20));
    t.setString(QStringLiteral("InOrviNegEstabelecimento"), le(21));
    t.setString(QStringLiteral("InEncerramentoAtividade"), umOuDois(le(37)));
    t.setString(QStringLiteral("DaEncerramentoAtividade"), le(38));
    t.setString(QStringLiteral("TxEmailEstabelecimento"), le(40));
    t.setString(QStringLiteral("InParticipaPAT"), indicadorSimNao(le(24)));
    t.setString(QStringLiteral("InOptanteSimples"), umOuDois(le(27)));
    // The previous year's size marker is not read: every such establishment is of size 3.
    t.setString(QStringLiteral("InPorte"), atual ? le(39) : QStringLiteral("3"));
    t.setString(QStringLiteral("NuVinculoPatMenor5"), atual ? le(29) : QStringLiteral("000000"));
    t.setString(QStringLiteral("NuVinculoPatMaior5"), atual ? le(30) : QStringLiteral("000000"));
    t.setString(QStringLiteral("PoServicoProprio"), atual ? le(31) : QStringLiteral("000"));
    t.setString(QStringLiteral("PoAdmCozinha"), atual ? le(32) : QStringLiteral("000"));
    t.setString(QStringLiteral("PoRefeicaoConvenio"), atual ? le(33) : QStringLiteral("000"));
    t.setString(QStringLiteral("PoRefeicaoTransportadora"), atual ? le(34) : QStringLiteral("000"));
    t.setString(QStringLiteral("PoCestaAlimento"), atual ? le(35) : QStringLiteral("000"));
    t.setString(QStringLiteral("PoAlimentacaoConvenio"), atual ? le(36) : QStringLiteral("000"));
    t.setString(QStringLiteral("CoCgcVinculado"), QStringLiteral("00") + le(22));
    t.setString(QStringLiteral("TxUsoEstabelecimento"), le(28));
    t.post();

    m_anBaseEstabelecimento = anBase;
    // The values of a link of another year are not imported.
    m_valoresVinculos = AllTrim(m_anoTexto) == AllTrim(anBase) || !m_modoImportacao;
    m_chaveEstabelecimento = {anBase, inscricao, prefixo};
    ++m_estabelecimentos;
    return true;
}

bool TAnaliseEstrutura::CarregaRegistroTipo2()
{
    const QByteArrayView chave = Chave(m_atual);
    if (m_tipoAnterior == '1') {
        if (chave != Chave(m_anterior)) {
            RegistraErro(m_semEmpregados ? 1913 : 1915);
            return false;
        }
        if (m_semEmpregados) {
            RegistraErro(1914);
            return false;
        }
    } else if (m_tipoAnterior == '2') {
        if (chave != Chave(m_anterior)) {
            RegistraErro(1916);
            return false;
        }
    } else if (m_tipoAnterior == '0') {
        RegistraErro(1913);
        return false;
    }

    const TArquivoOrvi &d = m_estrutura.Dois;
    const auto campo = [&](int n) { return VistaCampo(m_atual, d.Campos(n)); };
    if (campo(8) != QByteArrayView("10"))
        ++m_estrangeirosEstabelecimento;

    Instrucao &insere = m_insereVinculo;
    for (int i = 0; i < int(std::size(ColunasVinculo)); ++i) {
        const ColunaVinculo &coluna = ColunasVinculo[i];
        QByteArrayView bytes = coluna.campo > 0 ? campo(coluna.campo) : QByteArrayView();
        switch (coluna.origem) {
        case Origem::Campo: break;
        case Origem::Ano: insere.ligaArmazenado(i, m_anBaseEstabelecimento, 0); continue;
        case Origem::Nome:
            while (!bytes.isEmpty() && bytes.front() == ' ')
                bytes = bytes.sliced(1);
            break;
        case Origem::Carteira:
            if (bytes.size() < 11) {
                insere.ligaArmazenado(i, Cp1252::decodifica(QByteArray(11 - bytes.size(), '0').append(bytes)), 0);
                continue;
            }
            break;
        case Origem::Indicador:
            if (bytes.size() != 1 || !ascii(bytes)) {
                insere.ligaArmazenado(i, indicadorSimNao(Cp1252::decodifica(bytes.toByteArray())), 0);
                continue;
            }
            {
                const char indicador = indicadorSimNao(bytes.front());
                insere.liga(i, QByteArrayView(&indicador, 1));
            }
            continue;
        case Origem::Valor:
            if (!m_valoresVinculos)
                bytes = coluna.zeros;
            break;
        case Origem::Afastamento:
            if (!m_valoresVinculos)
                bytes = {};
            break;
        }
        ligaTexto(insere, i, bytes);
    }
    insere.executa();

    ++m_vinculos;
    ++m_vinculosEstabelecimento;
    return true;
}

bool TAnaliseEstrutura::CarregaRegistroTipo9()
{
    if (!Imprimiveis(m_atual, 36, 280)) {
        RegistraErro(1901);
        return false;
    }
    if (m_estabelecimentos > 0)
        GravaContagens();
    if (m_tipoAnterior == '0') {
        RegistraErro(1917);
        return false;
    }
    if (m_tipoAnterior == '1' && !m_semEmpregados) {
        RegistraErro(1915);
        return false;
    }
    if (Chave(m_atual) != Chave(m_anterior)) {
        RegistraErro(1918);
        return false;
    }
    const TArquivoOrvi &n = m_estrutura.Nove;
    const auto total = [&](int campo) {
        const QByteArray bytes = CopiaBuffer(m_atual, n.Campos(campo));
        return soDigitos(bytes) ? bytes.toLongLong() : 0;
    };
    if (total(5) != m_estabelecimentos) {
        RegistraErro(1919);
        return false;
    }
    if (total(6) != m_vinculos) {
        RegistraErro(1920);
        return false;
    }
    Tabela &t = *m_te8Resp;
    t.edit();
    t.setString(QStringLiteral("NuRespostaPesquisa"), Texto(m_atual, n.Campos(9)));
    t.post();
    return true;
}
