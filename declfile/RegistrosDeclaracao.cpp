/*
 * Builds the fixed-width records of the declaration file: header, establishment, link and trailer.
 * Each builder creates one Montagem, which starts from a line of blanks and moves its position
 * forward with each literal, number, field or run of blanks, so the order of the calls is the
 * column layout. Every record opens with the 23 columns written by inicio: 6 of sequence, 14 of
 * inscription, 2 of prefix and 1 of type. A value that does not fit leaves its columns blank and
 * its name in campoRecusado, and building goes on so that later fields keep their places.
 */
#include "declfile/RegistrosDeclaracao.h"

#include "common/ugFuncoes.h"
#include "declfile/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// ZerosEsquerda of the decimal text: zeros on the left, a longer number cut to the width.
void escreveNumero(char *destino, int valor, int largura)
{
    // An int has at most 11 characters with its sign, so to_chars cannot run out of room here.
    char texto[16];
    // For 42 in 6 columns tamanho is 2 and the result is 000042; for 1234567 it is held to 6 and
    // the leading digits stay, 123456. No terminating null is added.
    const auto tamanho = std::min<std::ptrdiff_t>(std::to_chars(texto, texto + sizeof texto, valor).ptr - texto,
                                                  largura);
    std::fill(destino, destino + largura - tamanho, '0');
    std::copy(texto, texto + tamanho, destino + largura - tamanho);
}

// Appends fields in column order, as bytes of the file's code page, into a line of
// blanks. `anotaCampos`: keep where each field begins, for the column check of fim.
class Montagem {
public:
    explicit Montagem(bool anotaCampos = true)
        : m_anotaCampos(anotaCampos)
    {
        // Starting from blanks pads each field on the right: the writers store only the characters
        // they have. The two bytes beyond the record are room for the CR LF that fim adds.
        m_registro.bytes = QByteArray(TamanhoLinha, ' ');
    }

    void literal(const char *texto)
    {
        const auto tamanho = qsizetype(std::strlen(texto));
        std::copy(texto, texto + tamanho, avanca(tamanho));
    }

    // CampoFormatado straight into the record's bytes.
    void campo(const QString &nome, const QString &valor, int largura)
    {
        // The columns are taken before the value is checked, so a refused value still moves the
        // position on by its full width.
        char *destino = abre(nome, largura);
        bool cabe = valor.size() <= largura;
        for (qsizetype i = 0; cabe && i < valor.size(); ++i) {
            char16_t c = valor[i].unicode();
            // Only a to z change, as in CampoFormatado; an accented small letter keeps its case.
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - u'a' + u'A');
            cabe = Cp1252::byteDe(c, destino[i]); // a surrogate pair never fits
        }
        // The loop may have stopped midway, so recusa also wipes what was already written.
        if (!cabe)
            recusa(nome, destino, largura);
    }

    // The same from the field's UTF-8 text: plain characters go straight in.
    void campo(const QString &nome, QByteArrayView utf8, int largura, const char *padrao)
    {
        // An empty view passes this test too, so an empty value takes the default just like one
        // made of blanks.
        if (padrao && std::all_of(utf8.begin(), utf8.end(), [](char c) { return c == ' '; })) {
            campo(nome, QString::fromLatin1(padrao), largura);
            return;
        }
        // The size here is in bytes, not characters: a 30-character name with one É has 31 bytes
        // and still fits 30 columns. Such values, and the really long ones, go to the QString
        // form, which decides.
        if (utf8.size() > largura || !std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; })) {
            campo(nome, QString::fromUtf8(utf8), largura);
            return;
        }
        char *destino = abre(nome, largura);
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const char c = utf8[i];
            destino[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
    }

    // A field of the table; `padrao` replaces a value that is blank once trimmed.
    void campo(const LeCampo &le, const QString &nome, int largura, const char *padrao = nullptr)
    {
        const QString valor = le(nome);
        // Trimming serves the test only: a value that is not blank is written with its own leading
        // blanks.
        campo(nome, padrao && AllTrim(valor).isEmpty() ? QLatin1String(padrao) : valor, largura);
    }

    // A field the file's readers want in plain characters (32 to 126): accents are
    // dropped from the letters; what has no plain form is refused.
    void campoSimples(const LeCampo &le, const QString &nome, int largura)
    {
        QString simples;
        // The decomposition splits é into e and a combining accent, and the accent, a nonspacing
        // mark, is left out. A letter such as ø has no such split and goes on to campo unchanged.
        for (const QChar c : le(nome).normalized(QString::NormalizationForm_KD))
            if (c.category() != QChar::Mark_NonSpacing)
                simples += c;
        campo(nome, simples, largura);
    }

    void numero(int valor, int largura) { escreveNumero(avanca(largura), valor, largura); }
    void brancos(int largura) { avanca(largura); }

    // Must be the first call on a Montagem, since the key belongs in the first columns. `tipo`
    // must be one character: a longer one would shift every column after it.
    void inicio(int sequencia, const ChaveRegistro &chave, const char *tipo)
    {
        numero(sequencia, TamanhoSequencia);
        campo(QStringLiteral("CoCgcCeiEstabelecimento"), chave.inscricao, 14);
        campo(QStringLiteral("NuPrefixoEstabelecimento"), chave.prefixo, 2);
        literal(tipo);
    }

    // The columns `de` to `ate` must hold plain characters, as the program's own
    // reader demands; else the field there is refused.
    RegistroDeclaracao fim(int de = 0, int ate = -1)
    {
        // Drops the spare blanks after the last column written; for a full record they are the two
        // kept for the CR LF.
        m_registro.bytes.truncate(m_tamanho);
        // Catches, in debug builds, a builder whose widths no longer add up to 350.
        Q_ASSERT(!m_registro.valido() || m_registro.bytes.size() == TamanhoRegistro);
        // Columns count from 1, hence the c - 1 below. With the default arguments the range is
        // empty and nothing is checked. A record already refused is not examined, so the name of
        // its first refused field stays.
        for (int c = de; c <= ate && m_registro.valido() && c <= m_registro.bytes.size(); ++c) {
            const auto byte = static_cast<unsigned char>(m_registro.bytes.at(c - 1));
            if (byte >= 32 && byte <= 126)
                continue;
            // Fields are noted in rising column order, so the last one that begins at or before c
            // is the one that holds it. In a type 1 record, a bad byte at column 264 passes over
            // the e-mail, which begins at 219, and ends at CoCnae, which begins at 264.
            for (const auto &[inicio, nome] : std::as_const(m_campos))
                if (inicio <= c)
                    m_registro.campoRecusado = nome;
        }
        m_registro.bytes.append("\r\n");
        // The record is moved out, so a Montagem serves for one record only.
        return std::move(m_registro);
    }

private:
    // The next `largura` columns, blank, to be filled.
    char *avanca(qsizetype largura)
    {
        QByteArray &bytes = m_registro.bytes;
        const qsizetype inicio = m_tamanho;
        m_tamanho += largura;
        // Growing here keeps a write inside the buffer even when the widths exceed the line. It
        // can also move the bytes, so the pointer returned is good only until the next call.
        if (m_tamanho > bytes.size())
            bytes.append(m_tamanho - bytes.size(), ' ');
        return bytes.data() + inicio;
    }
    char *abre(const QString &nome, int largura)
    {
        // The position before the advance, plus 1, is the field's first column: after the 6 of the
        // sequence, the inscription is noted at 7.
        if (m_anotaCampos)
            m_campos.append({int(m_tamanho) + 1, nome});
        return avanca(largura);
    }
    void recusa(const QString &nome, char *destino, int largura)
    {
        // The first refusal wins, so a second value that does not fit does not replace the name
        // reported.
        if (m_registro.campoRecusado.isEmpty())
            m_registro.campoRecusado = nome;
        std::fill(destino, destino + largura, ' ');
    }

    RegistroDeclaracao m_registro;
    qsizetype m_tamanho = 0; // columns written
    bool m_anotaCampos;
    QList<std::pair<int, QString>> m_campos; // first column of each field written
};

struct DatasCabecalho {
    QString retificacao;
    QString geracao;
};

// A date is never left empty: a missing one is written as zeros.
QString dataOuZeros(const QString &data)
{
    return AllTrim(data).isEmpty() ? QStringLiteral("00000000") : data;
}

// Chooses the two header dates. Outside `trabalho` the argument `data` is the generation date and,
// in a rectification, the rectification date too. With `trabalho` the stored dates come first and,
// in a rectification, `data` replaces only the blank ones: with DaRetificacao blank and DaGeracao
// filled, it goes into the first alone.
DatasCabecalho datasCabecalho(const LeCampo &resp, bool retificacao, bool trabalho, const QString &data)
{
    if (!trabalho)
        return {retificacao ? dataOuZeros(data) : QStringLiteral("00000000"), data};
    const QString daRetificacao = resp(QStringLiteral("DaRetificacao"));
    const QString daGeracao = resp(QStringLiteral("DaGeracao"));
    // The stored dates pass as they are, and `data` plays no part.
    if (!retificacao)
        return {daRetificacao, daGeracao};
    return {dataOuZeros(AllTrim(daRetificacao).isEmpty() ? data : daRetificacao),
            dataOuZeros(AllTrim(daGeracao).isEmpty() ? data : daGeracao)};
}

} // namespace

// "josé" in 6 columns gives "JOSé" and two blanks. The width is a minimum here, so the caller must
// still compare the size where a longer value matters.
QString CampoFormatado(const QString &valor, int largura)
{
    QString texto = valor;
    if (texto.size() < largura)
        texto.append(QString(largura - texto.size(), QLatin1Char(' ')));
    for (QChar &c : texto)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return texto;
}

void RenumeraRegistro(char *registro, int sequencia)
{
    // Works in place on the first 6 bytes, which must be writable; the rest of the record and its
    // CR LF stay as they were.
    escreveNumero(registro, sequencia, TamanhoSequencia);
}

ChaveRegistro ChaveDoEstabelecimento(const LeCampo &estabelecimento)
{
    // A value longer than its width stays whole here, so inicio refuses it instead of writing a
    // shortened key.
    return {CampoFormatado(estabelecimento(QStringLiteral("CoCgcCeiEstabelecimento")), 14),
            CampoFormatado(estabelecimento(QStringLiteral("NuPrefixoEstabelecimento")), 2)};
}

RegistroDeclaracao RegistroTipo0(const LeCampo &resp, const ChaveRegistro &chave, bool retificacao, bool trabalho,
                                 const QString &data, QTime hora)
{
    Montagem m;
    // The header is the first record, so its sequence is fixed at 1.
    m.inicio(1, chave, "0");
    // Only the exact text "True" gives "1"; anything else, a blank value included, gives "2".
    m.literal(resp(QStringLiteral("InReciboParaRespArquivo")) == QLatin1String("True") ? "1" : "2");
    m.campo(resp, QStringLiteral("CoCgcCeiResponsavel"), 14);
    m.campo(resp, QStringLiteral("InInscrResponsavel"), 1);
    m.campo(resp, QStringLiteral("NoResponsavelArquivo"), 40);
    m.campo(resp, QStringLiteral("EdLogradouroRespArquivo"), 40);
    m.campo(resp, QStringLiteral("NuLogradouroRespArquivo"), 6);
    m.campo(resp, QStringLiteral("TxComplementoRespArquivo"), 21);
    m.campo(resp, QStringLiteral("NoBairroRespArquivo"), 19);
    m.campo(resp, QStringLiteral("CoCepRespArquivo"), 8);
    m.campo(resp, QStringLiteral("CoMunicipioRespArquivo"), 7);
    m.campo(resp, QStringLiteral("NoMunicipioRespArquivo"), 30);
    m.campo(resp, QStringLiteral("SgUfRespArquivo"), 2);
    m.campo(resp, QStringLiteral("NuFoneDDD"), 2);
    m.campo(resp, QStringLiteral("NuFoneAssinante"), 8);
    m.literal(retificacao ? "1" : "2");
    const DatasCabecalho datas = datasCabecalho(resp, retificacao, trabalho, data);
    m.campo(QStringLiteral("DaRetificacao"), datas.retificacao, 8);
    m.campo(QStringLiteral("DaGeracao"), datas.geracao, 8);
    // Takes columns 240 to 284, so the check of 271 to 280 in fim falls inside this field.
    m.campoSimples(resp, QStringLiteral("TxEMailRespArquivo"), 45);
    m.literal("V01");
    // Six columns, such as 140509 for 14:05:09. `hora` must be a valid time, since literal
    // advances only by the length of the text it gets.
    m.literal(hora.toString(QStringLiteral("HHmmss")).toLatin1());
    // 293 columns are written by now; these complete the 350.
    m.brancos(57);
    return m.fim(271, 280);
}

RegistroDeclaracao RegistroTipo1(const LeCampo &e, int sequencia, const QString &anoBase)
{
    Montagem m;
    m.inicio(sequencia, ChaveDoEstabelecimento(e), "1");
    m.campo(e, QStringLiteral("NoRazaoEstabelecimento"), 52);
    m.campo(e, QStringLiteral("EdEstabelecimento"), 40);
    m.campo(e, QStringLiteral("NuEnderecoEstabelecimento"), 6);
    m.campo(e, QStringLiteral("TxComplemEstabelecimento"), 21);
    m.campo(e, QStringLiteral("NoBairroEstabelecimento"), 19);
    m.campo(e, QStringLiteral("CoCepEstabelecimento"), 8);
    m.campo(e, QStringLiteral("CoMunicipio"), 7);
    m.campo(e, QStringLiteral("NoMunicEstabelecimento"), 30);
    m.campo(e, QStringLiteral("SgUf"), 2);
    m.campo(e, QStringLiteral("NuDDD"), 2);
    m.campo(e, QStringLiteral("NuTelefone"), 8);
    m.campoSimples(e, QStringLiteral("TxEmailEstabelecimento"), 45);
    m.campo(e, QStringLiteral("CoCnae"), 5);
    m.campo(e, QStringLiteral("CoNaturezaJuridica"), 4);
    m.campo(e, QStringLiteral("NuProprietEstabelecimento"), 2);
    m.campo(e, QStringLiteral("MeDataBase"), 2);
    m.campo(e, QStringLiteral("InInscrEstabelecimento"), 1);
    m.campo(e, QStringLiteral("InOrviNegEstabelecimento"), 1);
    m.campo(e, QStringLiteral("CoCgcVinculado"), 14);
    m.campo(QStringLiteral("AnBase"), anoBase, 4);
    m.campo(e, QStringLiteral("InPorte"), 1);
    m.campo(e, QStringLiteral("InOptanteSimples"), 1);
    m.campo(e, QStringLiteral("InParticipaPAT"), 1);
    m.campo(e, QStringLiteral("NuVinculoPatMenor5"), 6, "000000");
    m.campo(e, QStringLiteral("NuVinculoPatMaior5"), 6, "000000");
    // Six percentages of 3 columns each, 18 in all; their order in this list is their order in the
    // record.
    for (const QString &percentual : {QStringLiteral("PoServicoProprio"), QStringLiteral("PoAdmCozinha"),
                                      QStringLiteral("PoRefeicaoConvenio"), QStringLiteral("PoRefeicaoTransportadora"),
                                      QStringLiteral("PoCestaAlimento"), QStringLiteral("PoAlimentacaoConvenio")})
        m.campo(e, percentual, 3, "000");
    // A blank flag counts as not closed and gives "2", and a blank closing date becomes zeros in
    // the next field.
    m.literal(AllTrim(e(QStringLiteral("InEncerramentoAtividade"))) == QLatin1String("1") ? "1" : "2");
    m.campo(e, QStringLiteral("DaEncerramentoAtividade"), 8, "00000000");
    m.campo(e, QStringLiteral("TxUsoEstabelecimento"), 12);
    // The range covers the e-mail from its tenth character to its end at column 263, and the first
    // two columns of CoCnae.
    return m.fim(228, 265);
}

namespace {

// The columns of a link record after its key, in order: a table field (with the value
// that replaces a blank one) or, without a name, blanks.
struct CampoTipo2 {
    QString nome;
    int largura;
    const char *padrao = nullptr;
};

const QList<CampoTipo2> &camposTipo2()
{
    // The widths add up to 327, which with the 23 of inicio make 350, so a change to one must be
    // balanced in another. The order also sets the position of each value for callers that pass
    // them as an array.
    static const QList<CampoTipo2> campos{
        {QStringLiteral("CoPisPasepEmpregado"), 11},
        {QStringLiteral("NoEmpregado"), 30},
        {QStringLiteral("DaNascimentoEmpregado"), 8},
        {QStringLiteral("CoNacionalidade"), 2},
        {QStringLiteral("AnChegadaEmpregado"), 4},
        {QStringLiteral("CoInstrucao"), 1},
        {QStringLiteral("CoCpfEmpregado"), 11},
        {QStringLiteral("NuCartTrabEmpregado"), 11},
        {QStringLiteral("DaAdmissaoEmpregado"), 8},
        {QStringLiteral("CoTipoAdmissao"), 1},
        {QStringLiteral("VaSalContratualEmpregado"), 9},
        {QStringLiteral("CoTipoSalarioContratual"), 1},
        {QStringLiteral("HoSemanaisEmpregado"), 2},
        {QStringLiteral("CoCbo"), 6},
        {QStringLiteral("CoVinculo"), 2},
        {QStringLiteral("CoCausaDesligamento"), 2},
        {QStringLiteral("DaDesligamentoEmpregado"), 4},
        {QStringLiteral("VaJaneiroEmpregado"), 9},
        {QStringLiteral("VaFevereiroEmpregado"), 9},
        {QStringLiteral("VaMarcoEmpregado"), 9},
        {QStringLiteral("VaAbrilEmpregado"), 9},
        {QStringLiteral("VaMaioEmpregado"), 9},
        {QStringLiteral("VaJunhoEmpregado"), 9},
        {QStringLiteral("VaJulhoEmpregado"), 9},
        {QStringLiteral("VaAgostoEmpregado"), 9},
        {QStringLiteral("VaSetembroEmpregado"), 9},
        {QStringLiteral("VaOutubroEmpregado"), 9},
        {QStringLiteral("VaNovembroEmpregado"), 9},
        {QStringLiteral("VaDezembroEmpregado"), 9},
        {QStringLiteral("Va13AdiantamentoEmpregado"), 9},
        {QStringLiteral("Me13AdiantamentoEmpregado"), 2},
        {QStringLiteral("Va13ParcelaFinalEmpregado"), 9},
        {QStringLiteral("Me13ParcelaFinalEmpregado"), 2},
        {QStringLiteral("CoTipoRaca"), 1, "9"},
        {QStringLiteral("InDeficienteFisico"), 1},
        {QStringLiteral("InAlvaraEmpregado"), 1},
        {QStringLiteral("VaAvisoPrevioEmpregado"), 9},
        {QStringLiteral("InSexo"), 1},
        {QStringLiteral("CoMotivoPrimAfas"), 2},
        {QStringLiteral("DaInicioprimeiroAfas"), 4},
        {QStringLiteral("DaFinalPrimeiroAfas"), 4},
        {QStringLiteral("CoMotivoSeguAfas"), 2},
        {QStringLiteral("DaInicioSegundoAfas"), 4},
        {QStringLiteral("DaFinalSegundoAfas"), 4},
        {QStringLiteral("CoMotivoTercAfas"), 2},
        {QStringLiteral("DaInicioTerceiroAfas"), 4},
        {QStringLiteral("DaFinalTerceiroAfas"), 4},
        {QStringLiteral("QtDiasAfas"), 3},
        {QString(), 26},
        {QStringLiteral("TxUsoEmpregado"), 12},
    };
    return campos;
}

// Each field's value by its position among the named fields.
template <typename Valor> RegistroDeclaracao montaTipo2(int sequencia, const ChaveRegistro &chave, Valor valor)
{
    Montagem m(false); // the link record has no plain-character columns to check
    m.inicio(sequencia, chave, "2");
    // Counts named fields only: QtDiasAfas is position 47 and TxUsoEmpregado 48, though 26 blank
    // columns stand between them.
    int posicao = 0;
    for (const CampoTipo2 &c : camposTipo2()) {
        if (c.nome.isEmpty())
            m.brancos(c.largura);
        else
            valor(m, c, posicao++);
    }
    return m.fim();
}

} // namespace

const QStringList &CamposRegistroTipo2()
{
    // Taken once from the same table that montaTipo2 walks, so names and positions stay in step
    // when a field is added.
    static const QStringList nomes = [] {
        QStringList n;
        for (const CampoTipo2 &c : camposTipo2())
            if (!c.nome.isEmpty())
                n << c.nome;
        return n;
    }();
    return nomes;
}

RegistroDeclaracao RegistroTipo2(const LeCampo &v, int sequencia, const ChaveRegistro &chave)
{
    return montaTipo2(sequencia, chave,
                      [&v](Montagem &m, const CampoTipo2 &c, int) { m.campo(v, c.nome, c.largura, c.padrao); });
}

RegistroDeclaracao RegistroTipo2(const QByteArrayView *valores, int sequencia, const ChaveRegistro &chave)
{
    // `valores` must hold one view for each name of CamposRegistroTipo2, in that order, since it
    // is read by position without a size. The texts need to live only until this call returns.
    return montaTipo2(sequencia, chave, [valores](Montagem &m, const CampoTipo2 &c, int posicao) {
        m.campo(c.nome, valores[posicao], c.largura, c.padrao);
    });
}

RegistroDeclaracao RegistroTipo9(int sequencia, const ChaveRegistro &chave, const TotaisVolume &totais,
                                 const QString &versao, bool trabalho, const QString &respostaPesquisa)
{
    Montagem m;
    m.inicio(sequencia, chave, "9");
    m.numero(totais.estabelecimentos, 6);
    m.numero(totais.vinculos, 6);
    m.numero(totais.prefixosNaoZero, 6);
    m.literal("99");
    // Single characters of the version text, at indexes 3 and 5; a text too short for one leaves
    // its column blank.
    m.campo(QStringLiteral("Versao"), versao.mid(3, 1), 1);
    m.campo(QStringLiteral("Versao"), versao.mid(5, 1), 1);
    m.literal("1");
    m.literal(trabalho ? "2" : "1");
    m.campo(QStringLiteral("NuRespostaPesquisa"), respostaPesquisa, 48);
    // Columns 96 to 350, of which the seal's are 319 to 350.
    m.brancos(223 + 32); // the seal goes into the last 32 after the volume is closed
    // Numbers, literals and blanks are plain characters already, so a refusal by this check names
    // Versao or NuRespostaPesquisa.
    return m.fim(36, 280);
}
