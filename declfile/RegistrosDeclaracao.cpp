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
    void campo(const LeCampo &le, const char *nome, int largura, const char *padrao = nullptr)
    {
        const QString n = QLatin1String(nome);
        const QString valor = le(n);
        campo(n, padrao && AllTrim(valor).isEmpty() ? QLatin1String(padrao) : valor, largura);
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

    Registro fim()
    {
        Q_ASSERT(!m_registro.valido() || m_registro.bytes.size() == TamanhoRegistro);
        m_registro.bytes.append("\r\n");
        return std::move(m_registro);
    }

private:
    Registro m_registro;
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
    m.campo(resp, "CoCgcCeiResponsavel", 14);
    m.campo(resp, "InInscrResponsavel", 1);
    m.campo(resp, "NoResponsavelArquivo", 40);
    m.campo(resp, "EdLogradouroRespArquivo", 40);
    m.campo(resp, "NuLogradouroRespArquivo", 6);
    m.campo(resp, "TxComplementoRespArquivo", 21);
    m.campo(resp, "NoBairroRespArquivo", 19);
    m.campo(resp, "CoCepRespArquivo", 8);
    m.campo(resp, "CoMunicipioRespArquivo", 7);
    m.campo(resp, "NoMunicipioRespArquivo", 30);
    m.campo(resp, "SgUfRespArquivo", 2);
    m.campo(resp, "NuFoneDDD", 2);
    m.campo(resp, "NuFoneAssinante", 8);
    m.literal(retificacao ? "1" : "2");
    const DatasCabecalho datas = datasCabecalho(resp, retificacao, trabalho, data);
    m.campo(QStringLiteral("DaRetificacao"), datas.retificacao, 8);
    m.campo(QStringLiteral("DaGeracao"), datas.geracao, 8);
    m.campo(resp, "TxEMailRespArquivo", 45);
    m.literal("V01");
    m.literal(hora.toString(QStringLiteral("HHmmss")).toLatin1());
    m.brancos(57);
    return m.fim();
}

Registro RegistroTipo1(const LeCampo &e, int sequencia, const QString &anoBase)
{
    Montagem m;
    m.inicio(sequencia, ChaveDoEstabelecimento(e), "1");
    m.campo(e, "NoRazaoEstabelecimento", 52);
    m.campo(e, "EdEstabelecimento", 40);
    m.campo(e, "NuEnderecoEstabelecimento", 6);
    m.campo(e, "TxComplemEstabelecimento", 21);
    m.campo(e, "NoBairroEstabelecimento", 19);
    m.campo(e, "CoCepEstabelecimento", 8);
    m.campo(e, "CoMunicipio", 7);
    m.campo(e, "NoMunicEstabelecimento", 30);
    m.campo(e, "SgUf", 2);
    m.campo(e, "NuDDD", 2);
    m.campo(e, "NuTelefone", 8);
    m.campo(e, "TxEmailEstabelecimento", 45);
    m.campo(e, "CoCnae", 5);
    m.campo(e, "CoNaturezaJuridica", 4);
    m.campo(e, "NuProprietEstabelecimento", 2);
    m.campo(e, "MeDataBase", 2);
    m.campo(e, "InInscrEstabelecimento", 1);
    m.campo(e, "InOrviNegEstabelecimento", 1);
    m.campo(e, "CoCgcVinculado", 14);
    m.campo(QStringLiteral("AnBase"), anoBase, 4);
    m.campo(e, "InPorte", 1);
    m.campo(e, "InOptanteSimples", 1);
    m.campo(e, "InParticipaPAT", 1);
    m.campo(e, "NuVinculoPatMenor5", 6, "000000");
    m.campo(e, "NuVinculoPatMaior5", 6, "000000");
    for (const char *percentual : {"PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio", "PoRefeicaoTransportadora",
                                   "PoCestaAlimento", "PoAlimentacaoConvenio"})
        m.campo(e, percentual, 3, "000");
    m.literal(AllTrim(e(QStringLiteral("InEncerramentoAtividade"))) == QLatin1String("1") ? "1" : "2");
    m.campo(e, "DaEncerramentoAtividade", 8, "00000000");
    m.campo(e, "TxUsoEstabelecimento", 12);
    return m.fim();
}

Registro RegistroTipo2(const LeCampo &v, int sequencia, const ChaveRegistro &chave)
{
    Montagem m;
    m.inicio(sequencia, chave, "2");
    m.campo(v, "CoPisPasepEmpregado", 11);
    m.campo(v, "NoEmpregado", 30);
    m.campo(v, "DaNascimentoEmpregado", 8);
    m.campo(v, "CoNacionalidade", 2);
    m.campo(v, "AnChegadaEmpregado", 4);
    m.campo(v, "CoInstrucao", 1);
    m.campo(v, "CoCpfEmpregado", 11);
    m.campo(v, "NuCartTrabEmpregado", 11);
    m.campo(v, "DaAdmissaoEmpregado", 8);
    m.campo(v, "CoTipoAdmissao", 1);
    m.campo(v, "VaSalContratualEmpregado", 9);
    m.campo(v, "CoTipoSalarioContratual", 1);
    m.campo(v, "HoSemanaisEmpregado", 2);
    m.campo(v, "CoCbo", 6);
    m.campo(v, "CoVinculo", 2);
    m.campo(v, "CoCausaDesligamento", 2);
    m.campo(v, "DaDesligamentoEmpregado", 4);
    for (const char *mes : {"VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado", "VaAbrilEmpregado",
                            "VaMaioEmpregado", "VaJunhoEmpregado", "VaJulhoEmpregado", "VaAgostoEmpregado",
                            "VaSetembroEmpregado", "VaOutubroEmpregado", "VaNovembroEmpregado", "VaDezembroEmpregado"})
        m.campo(v, mes, 9);
    m.campo(v, "Va13AdiantamentoEmpregado", 9);
    m.campo(v, "Me13AdiantamentoEmpregado", 2);
    m.campo(v, "Va13ParcelaFinalEmpregado", 9);
    m.campo(v, "Me13ParcelaFinalEmpregado", 2);
    m.campo(v, "CoTipoRaca", 1, "9");
    m.campo(v, "InDeficienteFisico", 1);
    m.campo(v, "InAlvaraEmpregado", 1);
    m.campo(v, "VaAvisoPrevioEmpregado", 9);
    m.campo(v, "InSexo", 1);
    m.campo(v, "CoMotivoPrimAfas", 2);
    m.campo(v, "DaInicioprimeiroAfas", 4);
    m.campo(v, "DaFinalPrimeiroAfas", 4);
    m.campo(v, "CoMotivoSeguAfas", 2);
    m.campo(v, "DaInicioSegundoAfas", 4);
    m.campo(v, "DaFinalSegundoAfas", 4);
    m.campo(v, "CoMotivoTercAfas", 2);
    m.campo(v, "DaInicioTerceiroAfas", 4);
    m.campo(v, "DaFinalTerceiroAfas", 4);
    m.campo(v, "QtDiasAfas", 3);
    m.brancos(26);
    m.campo(v, "TxUsoEmpregado", 12);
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
    return m.fim();
}
