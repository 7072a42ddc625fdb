/*
 * Checks a declaration file against its protocol and its stored seal, and builds the two protocol
 * tables from the work tables. The build counts the links first, since the totals go into the
 * single file row written with the first establishment, and then adds one row per establishment.
 * It runs within a transaction that is committed only when the rows are complete. Between
 * establishments it lets pending events run, which is how a cancel request can arrive, and a
 * confirmed cancel or a failure ends with the tables being removed.
 */
#include "declfile/ProtocoloEntrega.h"

#include "common/ugFuncoes.h"
#include "common/ugPrograma.h"
#include "db/BancoOrvi.h"
#include "declfile/TabelasProtocolo.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "platform/disco/Disquete.h"
#include "platform/disco/Orvi2003.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString Disquete = QStringLiteral("1"); // the protocol describes the file as one volume

// The separator keeps the parts apart: without it "12" with "3" and "1" with "23" would give the
// same key. The counting query and the lookup in constroi must both build their keys here.
QString chave(const QString &anoBase, const QString &inscricao, const QString &prefixo)
{
    return anoBase + QLatin1Char('|') + inscricao + QLatin1Char('|') + prefixo;
}

// Each field must have the same name in both tables, and its value travels as text. The callers
// use it between append() and post() of the destination.
void copia(Tabela &destino, const Tabela &origem, std::initializer_list<const char *> campos)
{
    for (const char *campo : campos)
        destino.setString(QLatin1String(campo), origem.asString(QLatin1String(campo)));
}

// The links of each establishment declared with employees, by its key.
QHash<QString, int> vinculosPorEstabelecimento(int &total)
{
    Consulta q(BancoOrvi::NomeConexao);
    // The join limits the count to links whose establishment is present with the value '0' in
    // InOrviNegEstabelecimento. Other establishments get no entry in the hash, and a lookup for
    // them yields 0.
    q.setSql(
        QStringLiteral("SELECT v.AnBase, v.CoCgcCeiEstabelecimento, v.NuPrefixoEstabelecimento, COUNT(*) AS Quantos "
                       "FROM Te8Vinc v JOIN Te8Emp e ON e.AnBase = v.AnBase "
                       "AND e.CoCgcCeiEstabelecimento = v.CoCgcCeiEstabelecimento "
                       "AND e.NuPrefixoEstabelecimento = v.NuPrefixoEstabelecimento "
                       "WHERE e.InOrviNegEstabelecimento = :ComEmpregados "
                       "GROUP BY v.AnBase, v.CoCgcCeiEstabelecimento, v.NuPrefixoEstabelecimento"));
    q.setParam(QStringLiteral("ComEmpregados"), QStringLiteral("0"));
    QHash<QString, int> vinculos;
    total = 0;
    for (q.open(); !q.eof(); q.next()) {
        const int quantos = q.asInteger(QStringLiteral("Quantos"));
        vinculos.insert(chave(q.asString(QStringLiteral("AnBase")),
                              q.asString(QStringLiteral("CoCgcCeiEstabelecimento")),
                              q.asString(QStringLiteral("NuPrefixoEstabelecimento"))),
                        quantos);
        // The total is the sum of the groups, for example 8 for establishments with 3 and 5 links,
        // so it always agrees with the single counts.
        total += quantos;
    }
    q.close();
    return vinculos;
}

// Engine errors are swallowed because this also runs inside an exception handler, where a second
// error would replace the first.
void apagaTabelasProtocolo()
{
    try {
        TabelasProtocolo::apaga();
    } catch (const ErroMotor &) {
        // The failure that brought us here is the one to report.
    }
}

} // namespace

int ValidaProtocolo(QChar Drive, const std::function<void(const QString &)> &mostraArquivos, QString &Crea,
                    QString &Hash, QString &Data)
{
    // Emptied first, so that every return other than ProtocoloValido leaves the caller with empty
    // texts.
    Crea.clear();
    Hash.clear();
    Data.clear();
    const QString declaracao = CaminhoNoDrive(Drive, QStringLiteral("Orvi2003"));
    const QString protocolo = CaminhoNoDrive(Drive, QStringLiteral("Orvi2003.pro"));
    if (mostraArquivos)
        mostraArquivos(QStringLiteral("Analisando o arquivo:") + declaracao + QStringLiteral(" e ") + protocolo);
    if (!QFileInfo(declaracao).isFile()) {
        Dialogos::aviso(QStringLiteral("O arquivo Orvi2003 não existe."));
        return ArquivoAusente;
    }
    if (!QFileInfo(protocolo).isFile()) {
        Dialogos::aviso(QStringLiteral("O protocolo será gravado no seu disquete, no ato da entrega via Internet (")
                        + Programa::EnderecoInternet()
                        + QStringLiteral("), ou após devolução do mesmo pela agencia bancária receptora."));
        return ArquivoAusente;
    }
    // The buffers are read only after protocolValidate succeeds, each up to its terminating zero.
    // Note the order: the call fills creation code, date, hash, while this function's own
    // parameters run creation code, hash, date.
    char crea[TamanhoBufferCrea];
    char data[TamanhoBufferData];
    char hash[TamanhoBufferHash];
    if (!protocolValidate(QFile::encodeName(declaracao).constData(), crea, data, hash))
        return ProtocoloInvalido;
    Crea = QString::fromLatin1(crea);
    Data = QString::fromLatin1(data);
    Hash = QString::fromLatin1(hash);
    return ProtocoloValido;
}

bool ConfereHash(const QString &NomeArquivo)
{
    if (!QFileInfo(NomeArquivo).isFile())
        return false;
    // The seal is computed from the file by name before the file is opened here to read the stored
    // one; a failure in either step counts as no match.
    char calculado[TamanhoBufferSelo];
    if (!hashFileGenerate(QFile::encodeName(NomeArquivo).constData(), calculado))
        return false;
    QFile arquivo(NomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray gravado = SeloGravado(arquivo);
    // The computed seal is taken by its fixed length, so the comparison does not depend on a
    // terminating zero.
    return gravado.size() == TamanhoSelo && gravado == QByteArray(calculado, TamanhoSelo);
}

TGeraProtocolo::TGeraProtocolo(AcompanhamentoProtocolo acompanhamento)
    : m_acompanhamento(std::move(acompanhamento))
{
    // This callback gets a default because it is called without a test at each cancel check; the
    // other two may stay empty and are tested before use.
    if (!m_acompanhamento.processaEventos)
        m_acompanhamento.processaEventos = [] { QCoreApplication::processEvents(); };
}

int TGeraProtocolo::GeraProtocolo(const QString &Crea, const QString &Hash, const QString &Data)
{
    // Both flags belong to one run. A cancel requested before this point is dropped, and the
    // object can be used for another build.
    m_cancelaPedido = false;
    m_cancelado = false;
    if (m_acompanhamento.inicia)
        m_acompanhamento.inicia(0);
    bool criadas = true;
    try {
        Transacao transacao(BancoOrvi::NomeConexao);
        try {
            TabelasProtocolo::criaProtocolo();
        } catch (const ErroMotor &) {
            // Only an engine error while creating the tables becomes ErroGeracao; one raised later
            // in constroi goes to the outer handler and on to the caller.
            criadas = false;
        }
        // constroi returns false only after a confirmed cancel, and the transaction is then left
        // without a commit.
        if (criadas && constroi(Crea, Hash, Data))
            transacao.commit();
    } catch (...) {
        // The transaction object and the tables opened in constroi are already destroyed when this
        // handler runs, so the removal happens outside the transaction.
        apagaTabelasProtocolo();
        throw;
    }
    if (!criadas || m_cancelado) {
        apagaTabelasProtocolo();
        return criadas ? Interrompido : ErroGeracao;
    }
    return Gerado;
}

bool TGeraProtocolo::constroi(const QString &Crea, const QString &Hash, const QString &Data)
{
    Tabela resp(QStringLiteral("Te8Resp"), BancoOrvi::NomeConexao);
    Tabela emp(QStringLiteral("Te8Emp"), BancoOrvi::NomeConexao);
    Tabela proId(TabelasProtocolo::ProID, BancoOrvi::NomeConexao);
    Tabela proEs(TabelasProtocolo::ProES, BancoOrvi::NomeConexao);
    resp.open();
    emp.open();
    proId.open();
    proEs.open();

    int vinculos = 0;
    // Must come before the loop, because the file row posted in its first pass already holds the
    // total of links.
    const QHash<QString, int> porEstabelecimento = vinculosPorEstabelecimento(vinculos);
    const int estabelecimentos = emp.recordCount();
    // One step per establishment and one per link: two establishments with 3 and 5 links give a
    // maximum of 10, reached by advances of 4 and 6.
    if (m_acompanhamento.inicia)
        m_acompanhamento.inicia(estabelecimentos + vinculos);

    bool primeiro = true;
    for (emp.first(); !emp.eof(); emp.next()) {
        if (VerificaCancelamentoProtocolo())
            return false;
        // The file row takes its establishment data from the first record of Te8Emp. If that table
        // is empty the loop does not run and neither protocol table gets a row.
        if (primeiro) {
            proId.append();
            proId.setString(QStringLiteral("NuDisquete"), Disquete);
            copia(proId, emp,
                  {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "InInscrEstabelecimento",
                   "NoRazaoEstabelecimento", "EdEstabelecimento", "NuEnderecoEstabelecimento",
                   "TxComplemEstabelecimento", "NoBairroEstabelecimento", "CoCepEstabelecimento", "CoMunicipio",
                   "NoMunicEstabelecimento", "SgUf", "NuDDD", "NuTelefone", "InEncerramentoAtividade",
                   "DaEncerramentoAtividade"});
            copia(proId, resp,
                  {"CoCgcCeiResponsavel", "InInscrResponsavel", "NoResponsavelArquivo", "EdLogradouroRespArquivo",
                   "NuLogradouroRespArquivo", "TxComplementoRespArquivo", "NoBairroRespArquivo", "CoCepRespArquivo",
                   "CoMunicipioRespArquivo", "NoMunicipioRespArquivo", "SgUfRespArquivo", "NuFoneDDD",
                   "NuFoneAssinante", "TxEMailRespArquivo"});
            proId.setBoolean(QStringLiteral("InReciboParaRespArquivo"),
                             resp.asBoolean(QStringLiteral("InReciboParaRespArquivo")));
            proId.setBoolean(QStringLiteral("InRetificacao"), resp.asBoolean(QStringLiteral("InRetificacao")));
            // The date of this build, in contrast to the protocol's own date, which arrives in
            // `Data`.
            proId.setString(QStringLiteral("DaGeracao"), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
            proId.setString(QStringLiteral("NuEstabelecimentos"), QString::number(estabelecimentos));
            proId.setString(QStringLiteral("NuVinculos"), QString::number(vinculos));
            proId.setString(QStringLiteral("CreaProtocolo"), Crea);
            proId.setString(QStringLiteral("HashProtocolo"), Hash);
            // `Data` has the form ddmmyyyy, so "15032004" is stored as day "15" and month "03";
            // the year is not stored by these two fields.
            proId.setString(QStringLiteral("ddProtocolo"), Data.left(2));
            proId.setString(QStringLiteral("mmProtocolo"), Data.mid(2, 2));
            proId.post();
            primeiro = false;
        }
        // An establishment missing from the hash gets 0, and its row is still written.
        const int quantos = porEstabelecimento.value(chave(emp.asString(QStringLiteral("AnBase")),
                                                           emp.asString(QStringLiteral("CoCgcCeiEstabelecimento")),
                                                           emp.asString(QStringLiteral("NuPrefixoEstabelecimento"))));
        proEs.append();
        proEs.setString(QStringLiteral("NuDisquete"), Disquete);
        copia(proEs, emp,
              {"CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado", "InInscrEstabelecimento",
               "NoRazaoEstabelecimento", "DaEncerramentoAtividade"});
        proEs.setString(QStringLiteral("NuVinculosEstabelecimento"), QString::number(quantos));
        proEs.post();
        if (m_acompanhamento.avanca)
            m_acompanhamento.avanca(1 + quantos);
    }
    // A last check after the loop, so that a cancel requested during the final establishment is
    // still put to the user before the commit.
    return !VerificaCancelamentoProtocolo();
}

bool TGeraProtocolo::VerificaCancelamentoProtocolo()
{
    // Events must run before the flag is read, since a click on Cancel reaches CancelaProtocolo
    // only while they are processed.
    m_acompanhamento.processaEventos();
    if (m_cancelaPedido) {
        if (DesejaInterromper()) {
            m_cancelado = true;
            return true;
        }
        // When the user chooses to go on, the request is cleared; otherwise the question would
        // return at every following establishment.
        m_cancelaPedido = false;
    }
    return false;
}
