#include "RegistrosDeclaracao.h"

#include "Cp1252.h"
#include "ugFuncoes.h"

namespace {

// Appends fields in column order, as bytes of the file's code page.
class Montagem {
public:
    Montagem() { m_registro.bytes.reserve(TamanhoLinha); }

    void literal(const char *texto) { m_registro.bytes.append(texto); }

    // CampoFormatado straight into the record's bytes.
    void campo(const QString &nome, const QString &valor, int largura)
    {
        QByteArray &bytes = m_registro.bytes;
        const qsizetype inicio = bytes.size();
        m_campos.append({int(inicio) + 1, nome});
        bool cabe = valor.size() <= largura;
        for (qsizetype i = 0; cabe && i < valor.size(); ++i) {
            char16_t c = valor[i].unicode();
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - u'a' + u'A');
            char byte = 0;
            cabe = Cp1252::byteDe(c, byte); // a surrogate pair never fits
            bytes.append(byte);
        }
        if (!cabe) {
            if (m_registro.campoRecusado.isEmpty())
                m_registro.campoRecusado = nome;
            bytes.truncate(inicio);
            bytes.append(largura, ' ');
            return;
        }
        bytes.append(largura - valor.size(), ' ');
    }

    // A field of the table; `padrao` replaces a value that is blank once trimmed.
    void campo(const LeCampo &le, const QString &nome, int largura, const char *padrao = nullptr)
    {
        const QString valor = le(nome);
        campo(nome, padrao && AllTrim(valor).isEmpty() ? QLatin1String(padrao) : valor, largura);
    }

    // A field the file's readers want in plain characters (32 to 126): accents are
    // dropped from the letters; what has no plain form is refused.
    void campoSimples(const LeCampo &le, const QString &nome, int largura)
    {
        QString simples;
        for (const QChar c : le(nome).normalized(QString::NormalizationForm_KD))
            if (c.category() != QChar::Mark_NonSpacing)
                simples += c;
        campo(nome, simples, largura);
    }

    void numero(int valor, int largura) { literal(ZerosEsquerda(QString::number(valor), largura).toLatin1()); }
    void brancos(int largura) { m_registro.bytes.append(largura, ' '); }

    void inicio(int sequencia, const ChaveRegistro &chave, const char *tipo)
    {
        numero(sequencia, 6);
        campo(QStringLiteral("CoCgcCeiEstabelecimento"), chave.inscricao, 14);
        campo(QStringLiteral("NuPrefixoEstabelecimento"), chave.prefixo, 2);
        literal(tipo);
    }

    // The columns `de` to `ate` must hold plain characters, as the program's own
    // reader demands; else the field there is refused.
    Registro fim(int de = 0, int ate = -1)
    {
        Q_ASSERT(!m_registro.valido() || m_registro.bytes.size() == TamanhoRegistro);
        for (int c = de; c <= ate && m_registro.valido() && c <= m_registro.bytes.size(); ++c) {
            const auto byte = static_cast<unsigned char>(m_registro.bytes.at(c - 1));
            if (byte >= 32 && byte <= 126)
                continue;
            for (const auto &[inicio, nome] : std::as_const(m_campos))
                if (inicio <= c)
                    m_registro.campoRecusado = nome;
        }
        m_registro.bytes.append("\r\n");
        return std::move(m_registro);
    }

private:
    Registro m_registro;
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

DatasCabecalho datasCabecalho(const LeCampo &resp, bool retificacao, bool trabalho, const QString &data)
{
    if (!trabalho)
        return {retificacao ? dataOuZeros(data) : QStringLiteral("00000000"), data};
    const QString daRetificacao = resp(QStringLiteral("DaRetificacao"));
    const QString daGeracao = resp(QStringLiteral("DaGeracao"));
    if (!retificacao)
        return {daRetificacao, daGeracao};
    return {dataOuZeros(AllTrim(daRetificacao).isEmpty() ? data : daRetificacao),
            dataOuZeros(AllTrim(daGeracao).isEmpty() ? data : daGeracao)};
}

} // namespace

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

ChaveRegistro ChaveDoEstabelecimento(const LeCampo &estabelecimento)
{
    return {CampoFormatado(estabelecimento(QStringLiteral("CoCgcCeiEstabelecimento")), 14),
            CampoFormatado(estabelecimento(QStringLiteral("NuPrefixoEstabelecimento")), 2)};
}

Registro RegistroTipo0(const LeCampo &resp, const ChaveRegistro &chave, bool retificacao, bool trabalho,
                       const QString &data, QTime hora)
{
    Montagem m;
    m.inicio(1, chave, "0");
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
    m.campoSimples(resp, QStringLiteral("TxEMailRespArquivo"), 45);
    m.literal("V01");
    m.literal(hora.toString(QStringLiteral("HHmmss")).toLatin1());
    m.brancos(57);
    return m.fim(271, 280);
}

Registro RegistroTipo1(const LeCampo &e, int sequencia, const QString &anoBase)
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
    for (const QString &percentual :
         {QStringLiteral("PoServicoProprio"), QStringLiteral("PoAdmCozinha"), QStringLiteral("PoRefeicaoConvenio"),
          QStringLiteral("PoRefeicaoTransportadora"), QStringLiteral("PoCestaAlimento"),
          QStringLiteral("PoAlimentacaoConvenio")})
        m.campo(e, percentual, 3, "000");
    m.literal(AllTrim(e(QStringLiteral("InEncerramentoAtividade"))) == QLatin1String("1") ? "1" : "2");
    m.campo(e, QStringLiteral("DaEncerramentoAtividade"), 8, "00000000");
    m.campo(e, QStringLiteral("TxUsoEstabelecimento"), 12);
    return m.fim(228, 265);
}

Registro RegistroTipo2(const LeCampo &v, int sequencia, const ChaveRegistro &chave)
{
    Montagem m;
    m.inicio(sequencia, chave, "2");
    m.campo(v, QStringLiteral("CoPisPasepEmpregado"), 11);
    m.campo(v, QStringLiteral("NoEmpregado"), 30);
    m.campo(v, QStringLiteral("DaNascimentoEmpregado"), 8);
    m.campo(v, QStringLiteral("CoNacionalidade"), 2);
    m.campo(v, QStringLiteral("AnChegadaEmpregado"), 4);
    m.campo(v, QStringLiteral("CoInstrucao"), 1);
    m.campo(v, QStringLiteral("CoCpfEmpregado"), 11);
    m.campo(v, QStringLiteral("NuCartTrabEmpregado"), 11);
    m.campo(v, QStringLiteral("DaAdmissaoEmpregado"), 8);
    m.campo(v, QStringLiteral("CoTipoAdmissao"), 1);
    m.campo(v, QStringLiteral("VaSalContratualEmpregado"), 9);
    m.campo(v, QStringLiteral("CoTipoSalarioContratual"), 1);
    m.campo(v, QStringLiteral("HoSemanaisEmpregado"), 2);
    m.campo(v, QStringLiteral("CoCbo"), 6);
    m.campo(v, QStringLiteral("CoVinculo"), 2);
    m.campo(v, QStringLiteral("CoCausaDesligamento"), 2);
    m.campo(v, QStringLiteral("DaDesligamentoEmpregado"), 4);
    for (const QString &mes :
         {QStringLiteral("VaJaneiroEmpregado"), QStringLiteral("VaFevereiroEmpregado"), QStringLiteral("VaMarcoEmpregado"),
          QStringLiteral("VaAbrilEmpregado"), QStringLiteral("VaMaioEmpregado"), QStringLiteral("VaJunhoEmpregado"),
          QStringLiteral("VaJulhoEmpregado"), QStringLiteral("VaAgostoEmpregado"), QStringLiteral("VaSetembroEmpregado"),
          QStringLiteral("VaOutubroEmpregado"), QStringLiteral("VaNovembroEmpregado"),
          QStringLiteral("VaDezembroEmpregado")})
        m.campo(v, mes, 9);
    m.campo(v, QStringLiteral("Va13AdiantamentoEmpregado"), 9);
    m.campo(v, QStringLiteral("Me13AdiantamentoEmpregado"), 2);
    m.campo(v, QStringLiteral("Va13ParcelaFinalEmpregado"), 9);
    m.campo(v, QStringLiteral("Me13ParcelaFinalEmpregado"), 2);
    m.campo(v, QStringLiteral("CoTipoRaca"), 1, "9");
    m.campo(v, QStringLiteral("InDeficienteFisico"), 1);
    m.campo(v, QStringLiteral("InAlvaraEmpregado"), 1);
    m.campo(v, QStringLiteral("VaAvisoPrevioEmpregado"), 9);
    m.campo(v, QStringLiteral("InSexo"), 1);
    m.campo(v, QStringLiteral("CoMotivoPrimAfas"), 2);
    m.campo(v, QStringLiteral("DaInicioprimeiroAfas"), 4);
    m.campo(v, QStringLiteral("DaFinalPrimeiroAfas"), 4);
    m.campo(v, QStringLiteral("CoMotivoSeguAfas"), 2);
    m.campo(v, QStringLiteral("DaInicioSegundoAfas"), 4);
    m.campo(v, QStringLiteral("DaFinalSegundoAfas"), 4);
    m.campo(v, QStringLiteral("CoMotivoTercAfas"), 2);
    m.campo(v, QStringLiteral("DaInicioTerceiroAfas"), 4);
    m.campo(v, QStringLiteral("DaFinalTerceiroAfas"), 4);
    m.campo(v, QStringLiteral("QtDiasAfas"), 3);
    m.brancos(26);
    m.campo(v, QStringLiteral("TxUsoEmpregado"), 12);
    return m.fim();
}

Registro RegistroTipo9(int sequencia, const ChaveRegistro &chave, const TotaisVolume &totais, const QString &versao,
                       bool trabalho, const QString &respostaPesquisa)
{
    Montagem m;
    m.inicio(sequencia, chave, "9");
    m.numero(totais.estabelecimentos, 6);
    m.numero(totais.vinculos, 6);
    m.numero(totais.prefixosNaoZero, 6);
    m.literal("99");
    m.campo(QStringLiteral("Versao"), versao.mid(3, 1), 1);
    m.campo(QStringLiteral("Versao"), versao.mid(5, 1), 1);
    m.literal("1");
    m.literal(trabalho ? "2" : "1");
    m.campo(QStringLiteral("NuRespostaPesquisa"), respostaPesquisa, 48);
    m.brancos(223 + 32); // the seal goes into the last 32 after the volume is closed
    return m.fim(36, 280);
}
