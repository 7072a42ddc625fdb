// The loaders of the structural reader: each tests the order of the record types and
// the few fields the order rests on, then appends its record to its work table.
#include "AnaliseEstrutura.h"

#include "BancoOrvi.h"
#include "ComandoSql.h"
#include "Consulta.h"
#include "Conexao.h"
#include "Cp1252.h"
#include "Estrutura.h"
#include "ugFuncoes.h"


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

// The fields of a Te8Vinc row, in the order CarregaRegistroTipo2 gives their values.
const char *const CamposVinculo[] = {
    "NuSequencialRegistro", "AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento",
    "CoPisPasepEmpregado", "NoEmpregado", "DaNascimentoEmpregado", "CoNacionalidade", "AnChegadaEmpregado",
    "CoInstrucao", "CoCpfEmpregado", "NuCartTrabEmpregado", "CoTipoRaca", "InDeficienteFisico",
    "DaAdmissaoEmpregado", "CoTipoAdmissao", "InSexo", "VaSalContratualEmpregado", "CoTipoSalarioContratual",
    "HoSemanaisEmpregado", "CoVinculo", "CoCausaDesligamento", "DaDesligamentoEmpregado", "CoCbo",
    "VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado", "VaAbrilEmpregado", "VaMaioEmpregado",
    "VaJunhoEmpregado", "VaJulhoEmpregado", "VaAgostoEmpregado", "VaSetembroEmpregado", "VaOutubroEmpregado",
    "VaNovembroEmpregado", "VaDezembroEmpregado", "Va13AdiantamentoEmpregado", "Me13AdiantamentoEmpregado",
    "Va13ParcelaFinalEmpregado", "Me13ParcelaFinalEmpregado", "CoMotivoPrimAfas", "DaInicioprimeiroAfas",
    "DaFinalPrimeiroAfas", "CoMotivoSeguAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas", "CoMotivoTercAfas",
    "DaInicioTerceiroAfas", "DaFinalTerceiroAfas", "QtDiasAfas", "VaAvisoPrevioEmpregado", "InAlvaraEmpregado",
    "TxUsoEmpregado",
};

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
    for (const char *campo : CamposVinculo) {
        nomes << Esquema::identificador(QString::fromLatin1(campo));
        marcas << QStringLiteral("?");
    }
    // A load writes tens of megabytes in one transaction: a larger page cache for the
    // work tables while it runs keeps SQLite from spilling pages at every insert.
    QSqlQuery cache(Conexao::conexao(BancoOrvi::NomeConexao));
    if (cache.exec(QStringLiteral("PRAGMA main.cache_size")) && cache.next())
        m_cacheAnterior = cache.value(0).toInt();
    cache.exec(QStringLiteral("PRAGMA main.cache_size = -65536"));
    m_insereVinculo = ComandoSql::prepara(Conexao::conexao(BancoOrvi::NomeConexao),
                                          QStringLiteral("INSERT INTO Te8Vinc (%1) VALUES (%2)")
                                              .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
}

void TAnaliseEstrutura::FechaTabelas()
{
    m_te8Resp.reset();
    m_te8Emp.reset();
    m_insereVinculo = QSqlQuery();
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
    Consulta q(BancoOrvi::NomeConexao);
    q.setSql(QStringLiteral("UPDATE Te8Emp SET NuVinculosEstabelecimento = :vinculos, NuEstrangeirosEstabelec = "
                            ":estrangeiros WHERE AnBase = :ano AND CoCgcCeiEstabelecimento = :inscricao AND "
                            "NuPrefixoEstabelecimento = :prefixo"));
    q.setParam(QStringLiteral("vinculos"), ZerosEsquerda(QString::number(m_vinculosEstabelecimento), 6));
    // Five digits: a larger count stays at the largest it can hold.
    q.setParam(QStringLiteral("estrangeiros"),
               ZerosEsquerda(QString::number(std::min(m_estrangeirosEstabelecimento, 99999)), 5));
    q.setParam(QStringLiteral("ano"), m_chaveEstabelecimento.value(0));
    q.setParam(QStringLiteral("inscricao"), m_chaveEstabelecimento.value(1));
    q.setParam(QStringLiteral("prefixo"), m_chaveEstabelecimento.value(2));
    q.execSql();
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

    const QByteArray chave = Chave(m_atual);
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
    m_chaveEstabelecimento = {anBase, inscricao, prefixo};
    ++m_estabelecimentos;
    return true;
}

bool TAnaliseEstrutura::CarregaRegistroTipo2()
{
    const QByteArray chave = Chave(m_atual);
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
    // One decoding of the record: the code page maps each byte to one character.
    const QString registro = Cp1252::decodifica(m_atual);
    const auto le = [&](int n) {
        const TArquivo &c = d.Campos(n);
        return c.Posicao > 0 && c.Tamanho > 0 ? registro.mid(c.Posicao - 1, c.Tamanho) : QString();
    };
    if (le(8) != QLatin1String("10"))
        ++m_estrangeirosEstabelecimento;

    // The values of a link of another year are not imported.
    const bool valores = AllTrim(m_anoTexto) == AllTrim(m_anBaseEstabelecimento) || !m_modoImportacao;
    const auto valor = [&](int n, const char *zeros) { return valores ? le(n) : QString::fromLatin1(zeros); };

    QString carteira = le(12);
    if (carteira.size() < 11)
        carteira.prepend(QString(11 - carteira.size(), QLatin1Char('0')));
    // Leave fields that are not read stay empty.
    const auto afastamento = [&](int n) { return valores ? le(n) : QString(); };
    const QString campos[] = {
        le(1), m_anBaseEstabelecimento, le(2), le(3), le(5), AllTrim(le(6)), le(7), le(8), le(9), le(10), le(11),
        carteira, le(39), indicadorSimNao(le(40)), le(14), le(15), le(44), valor(16, "000000000"), le(17), le(18),
        le(20), le(21), le(22), valor(19, "000000"), valor(23, "000000000"), valor(24, "000000000"),
        valor(25, "000000000"), valor(26, "000000000"), valor(27, "000000000"), valor(28, "000000000"),
        valor(29, "000000000"), valor(30, "000000000"), valor(31, "000000000"), valor(32, "000000000"),
        valor(33, "000000000"), valor(34, "000000000"), valor(35, "000000000"), valor(36, "00"),
        valor(37, "000000000"), valor(38, "00"), afastamento(45), afastamento(46), afastamento(47), afastamento(48),
        afastamento(49), afastamento(50), afastamento(51), afastamento(52), afastamento(53), afastamento(54),
        valor(42, "000000000"), le(43), le(41),
    };
    static_assert(std::size(campos) == std::size(CamposVinculo));
    for (int i = 0; i < int(std::size(campos)); ++i)
        m_insereVinculo.bindValue(i, Tabela::formaArmazenada(campos[i], 0));
    ComandoSql::executa(m_insereVinculo);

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
