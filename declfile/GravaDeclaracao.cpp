/*
 * Writes a declaration to one or more volumes and fills the protocol tables alongside, within one
 * transaction. GravaDeclaracao lets prepara check the data and keep the link records, then
 * gravaEstabelecimentos writes them, going through NovoVolume whenever the current volume has no
 * room left, and fechaVolume seals the last one. The methods share one Estado per run, whose flags
 * erroEscrita and cancelado, not the returned bools, decide the result. Inside a volume the order
 * is fixed: header (type 0), establishments (type 1) each followed by its links (type 2), trailer
 * (type 9), seal, final name. Link counts go into the newest protocol row, so they must be stored
 * before another row is appended.
 */
#include "declfile/GravaDeclaracao.h"

#include "common/ugFuncoes.h"
#include "db/Tabelas.h"
#include "declfile/TabelasProtocolo.h"
#include "platform/ArquivoProvisorio.h"
#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/Instrucao.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "platform/disco/Disquete.h"
#include "platform/disco/Orvi2003.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>
#include <vector>

namespace {

// Room kept free at the end of a volume for its trailer; before an establishment
// with employees, also for that establishment and its first link, so that a volume
// never ends with an establishment that declares employees and has none of them.
constexpr int Reserva = 3308;
// With records of 352 bytes this is 3308 + 352 = 3660.
constexpr int ReservaComEmpregados = Reserva + TamanhoLinha;
constexpr int MaiorSequencia = 999999;

const QString NomeArquivo = QStringLiteral("Orvi2003.");
const QStringList CamposChave{QStringLiteral("AnBase"), QStringLiteral("CoCgcCeiEstabelecimento"),
                              QStringLiteral("NuPrefixoEstabelecimento")};
// Must name the fields of CamposChave in the same order: findKey is given the keys that chaveDe
// builds.
const QString IndiceEstabelecimentos = QStringLiteral("AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento");

// The returned reader holds a reference to the table and reads its current row at each call, so
// the table must outlive it and the cursor must not move in between.
LeCampo leitor(const Tabela &t)
{
    return [&t](const QString &campo) { return t.asString(campo); };
}

QStringList chaveDe(const Tabela &t)
{
    return {t.asString(CamposChave[0]), t.asString(CamposChave[1]), t.asString(CamposChave[2])};
}

// Link records checked before anything is written are kept up to this size (a
// declaration of 100,000 links takes 35 MB), so that writing reads nothing again;
// the links of establishments past it are read and built once more.
constexpr qsizetype LimiteRegistrosGuardados = qsizetype(128) << 20;

// The checked link records in the order they are written, in blocks of a fixed size,
// so that keeping more never moves those kept.
class RegistrosGuardados {
public:
    qsizetype quantos() const { return m_quantos; }
    void guarda(const QByteArray &registro)
    {
        // A new block starts at records 0, 4096, 8192 and so on. Its full size is reserved at
        // once, so appending to it never reallocates and views handed out by registro stay valid.
        if (m_quantos % PorBloco == 0) {
            m_blocos.emplace_back();
            m_blocos.back().reserve(PorBloco * TamanhoLinha);
        }
        // The record must be exactly TamanhoLinha bytes long, since registro finds records by
        // multiplication alone.
        m_blocos.back().append(registro);
        ++m_quantos;
    }
    QByteArrayView registro(qsizetype i) const
    {
        // Record 5000, for example, is in block 1 (5000 / 4096) at place 904, the byte offset 904
        // * TamanhoLinha. The index must be below quantos().
        return QByteArrayView(m_blocos[std::size_t(i / PorBloco)]).sliced(i % PorBloco * TamanhoLinha, TamanhoLinha);
    }

private:
    static constexpr qsizetype PorBloco = 4096;
    std::vector<QByteArray> m_blocos;
    qsizetype m_quantos = 0;
};

// One establishment to write, as the check found it: its row (the values as the
// table gives them, by field position) and where its checked link records are kept.
struct EstabelecimentoGravacao {
    QStringList chave;
    // In the order of the fields in the table's structure; Estado::posicoes maps a name to its
    // place here.
    QStringList valores;
    bool empregados = false;
    bool guardado = false; // its link records are kept, numbers inicio to fim - 1
    qsizetype inicio = 0;
    qsizetype fim = 0;
};

// A seal is accepted when its first TamanhoSelo characters are all printable ASCII other than the
// blank, '!' to '~'. A shorter text, as an empty buffer gives, is refused.
bool seloValido(const QByteArray &selo)
{
    if (selo.size() < TamanhoSelo)
        return false;
    for (int i = 0; i < TamanhoSelo; ++i)
        if (selo[i] <= ' ' || selo[i] > '~')
            return false;
    return true;
}

// Counts go into the last row of a protocol table (the current volume's or
// establishment's) as plain decimal texts.
void atualizaUltima(const QString &tabela, const QList<QPair<QString, int>> &contagens)
{
    QStringList atribuicoes;
    for (int i = 0; i < contagens.size(); ++i)
        atribuicoes << QStringLiteral("%1 = :v%2").arg(Esquema::identificador(contagens[i].first)).arg(i);
    // Two counts give "SET a = :v0, b = :v1". The highest rowid is the row appended last, so the
    // caller must store its counts before appending the next row; on an empty table nothing is
    // updated.
    Consulta c;
    c.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT MAX(rowid) FROM %1)")
                 .arg(Esquema::identificador(tabela), atribuicoes.join(QStringLiteral(", "))));
    for (int i = 0; i < contagens.size(); ++i)
        c.setParam(QStringLiteral(":v%1").arg(i), QString::number(contagens[i].second));
    c.execSql();
}

// The links of one establishment after another in key order, through one statement
// prepared for the whole run; each row gives the fields of its record by position.
class LeitorVinculos {
public:
    explicit LeitorVinculos(const QString &tabela)
    {
        // The columns are selected in the order of CamposRegistroTipo2, because RegistroTipo2
        // takes the values by position.
        const QStringList &campos = CamposRegistroTipo2();
        QStringList colunas;
        for (const QString &campo : campos)
            colunas << Esquema::identificador(campo);
        m_valores.resize(campos.size());
        m_pis = int(campos.indexOf(QStringLiteral("CoPisPasepEmpregado")));
        // The ordering ends in rowid, so links equal in all other fields still come in a fixed
        // order, the same when they are checked and when they are read again for writing.
        m_instrucao = Instrucao(Conexao::conexao(QStringLiteral("Orvi2003")),
                                QStringLiteral("SELECT %1 FROM %2 WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? "
                                               "AND NuPrefixoEstabelecimento = ? ORDER BY CoPisPasepEmpregado, "
                                               "DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, rowid")
                                    .arg(colunas.join(QStringLiteral(", ")), Esquema::identificador(tabela)));
    }

    void abre(const QStringList &chave)
    {
        // The statement may have stopped halfway through the previous establishment, so it is
        // reset before new keys are bound. The key needs its three parts in the order of
        // CamposChave.
        m_instrucao.reinicia();
        for (int i = 0; i < 3; ++i)
            m_instrucao.liga(i, chave[i]);
    }
    // The values stay valid until the next call.
    bool proxima()
    {
        if (!m_instrucao.proxima()) {
            // Resetting at the end leaves no finished query open between two establishments.
            m_instrucao.reinicia();
            return false;
        }
        for (int i = 0; i < int(m_valores.size()); ++i)
            m_valores[i] = m_instrucao.utf8(i);
        return true;
    }
    RegistroDeclaracao registro(int sequencia, const ChaveRegistro &chave) const
    {
        return RegistroTipo2(m_valores.data(), sequencia, chave);
    }
    // Identifies the employee of the current row in the message about a refused value.
    QString pis() const { return QString::fromUtf8(m_valores[m_pis]); }

private:
    Instrucao m_instrucao;
    std::vector<QByteArrayView> m_valores;
    int m_pis = 0;
};

void informa(const QString &texto)
{
    Dialogos::informacao(texto);
}

// The field as the entry forms name it, with its table name.
QString rotuloCampo(const QString &campo)
{
    static const QHash<QString, QString> rotulos{
        {QStringLiteral("TxEMailRespArquivo"), QStringLiteral("Correio Eletrônico (e-mail)")},
        {QStringLiteral("TxEmailEstabelecimento"), QStringLiteral("Correio Eletrônico (e-mail)")},
        {QStringLiteral("CoCnae"), QStringLiteral("CNAE")},
        {QStringLiteral("NuRespostaPesquisa"), QStringLiteral("Respostas da pesquisa")},
    };
    const QString rotulo = rotulos.value(campo);
    // "CoCnae" becomes "\"CNAE\" (CoCnae)"; a field without a label is shown by its table name
    // alone.
    return rotulo.isEmpty() ? campo : QStringLiteral("\"%1\" (%2)").arg(rotulo, campo);
}

// The protocol tables could not be created: the recording cannot start.
struct ProtocoloIndisponivel { };

} // namespace

// Everything one run needs, built anew by each GravaDeclaracao. The parameters and trabalho must
// stay declared before the tables, because members are initialised in order of declaration and the
// table names are chosen from them.
struct TGravaDeclaracao::Estado {
    ParametrosGravacao p;
    bool trabalho = false;
    // Set by failed writes and also by refused data, an unusable seal or protocol tables that
    // could not be created; it outranks cancelado in the result.
    bool erroEscrita = false;
    // Set when the user confirms the interruption or gives up on a diskette, and by NovoVolume
    // when the previous volume could not be closed.
    bool cancelado = false;
    bool interrompido = false; // a confirmed interruption: final

    Tabela resp;
    Tabela emp;
    QString tabelaVinculos;
    Tabela proId{TabelasProtocolo::ProID};
    Tabela proEs{TabelasProtocolo::ProES};
    std::unique_ptr<LeitorVinculos> vinculos;
    QList<EstabelecimentoGravacao> estabelecimentos; // to write, in order
    // Points into estabelecimentos, so that list must not grow while this is in use; prepara sets
    // it again after each insertion.
    const EstabelecimentoGravacao *atual = nullptr;  // the one being written
    RegistrosGuardados registros;
    QHash<QString, int> posicoes; // of the establishment's fields, as defined

    // The establishment being written, field by field as its table gives them (names
    // ignore case, as the table's do).
    LeCampo estabelecimento() const
    {
        // Looks first for the exact name in posicoes and only then asks the table's structure. The
        // lambda reads atual when it is called, so it follows the establishment of that moment. A
        // position outside the list gives an empty text.
        return [this](const QString &campo) {
            const int posicao = posicoes.value(campo, -1);
            return atual->valores.value(posicao >= 0 ? posicao : emp.estrutura().posicao(campo));
        };
    }

    // The volume being written: it takes its name "Orvi2003" only once sealed.
    std::unique_ptr<ArquivoProvisorio> arquivo;
    // The seal at index i belongs to volume i + 1; volumeDestaGravacao depends on it.
    QByteArrayList selos; // seals of this run's volumes, in order

    // 0 until the first volume is begun, which tells NovoVolume that there is nothing to close
    // yet.
    int volume = 0;
    int tamanho = 0;
    // Bytes of establishment and link records in the current volume. Header and trailer are not
    // counted: the reserve has to cover them.
    qint64 bytes = 0;
    // The number the next record gets; the header is 1, so it is 2 after each header.
    int sequencia = 0;
    TotaisVolume totais;
    int vinculosEstabelecimento = 0;
    // Key of the establishment written last, for the trailer and for links read again.
    ChaveRegistro chave;
    // True while no establishment row of the protocol is waiting for its link count: at the start
    // and after each trailer.
    bool primeiroEstabelecimento = true;
    // Starts at a value other than volume 1, so the first establishment appends the volume's row
    // in proId.
    int ultimoVolumeProtocolo = 9999;

    // Without a list all three tables are the Te8 work tables. With a list the establishments come
    // from BD8EMP, and the other two from BD8RESP and BD8VINC, or from Te8Resp and Te8Vinc for a
    // retification.
    Estado(const ParametrosGravacao &parametros)
        : p(parametros)
        , trabalho(!parametros.lista)
        , resp(p.retificacao || trabalho ? QStringLiteral("Te8Resp") : QStringLiteral("BD8RESP"))
        , emp(trabalho ? QStringLiteral("Te8Emp") : QStringLiteral("BD8EMP"))
        , tabelaVinculos(p.retificacao || trabalho ? QStringLiteral("Te8Vinc") : QStringLiteral("BD8VINC"))
    {
    }
};

TGravaDeclaracao::TGravaDeclaracao(AcompanhamentoGravacao acompanhamento)
    : m_acompanhamento(std::move(acompanhamento))
    , m_relogio([] { return QTime::currentTime(); })
    , m_selador(hashFileGenerate)
    , m_limiteGuardados(LimiteRegistrosGuardados)
{
    // Filled in here so that VerificaCancelamento can call it untested; inicia and avanca may stay
    // empty and are tested at each use.
    if (!m_acompanhamento.processaEventos)
        m_acompanhamento.processaEventos = [] { QCoreApplication::processEvents(); };
}

// Defined here because the unique_ptr member needs the complete Estado to destroy it.
TGravaDeclaracao::~TGravaDeclaracao() = default;

int TGravaDeclaracao::capacidadeMinima()
{
    // 3661 bytes leave 353 above the reserve: after the establishment record 352 are used, and 352
    // < 353 still admits its first link.
    return ReservaComEmpregados + 1;
}

int TGravaDeclaracao::capacidadeMaxima()
{
    // Records of a volume: the header, at most (size - reserve) / 352 + 1 others and the trailer.
    return Reserva + (MaiorSequencia - 3) * TamanhoLinha;
}

int TGravaDeclaracao::GravaDeclaracao(const ParametrosGravacao &parametros)
{
    // A cancel request made before the run starts is dropped here, and the outcome of an earlier
    // run is forgotten.
    m_cancelaPedido = false;
    m_dadosRecusados = false;
    m_causaErro.clear();
    m_e = std::make_unique<Estado>(parametros);
    Estado &e = *m_e;
    if (m_acompanhamento.inicia)
        m_acompanhamento.inicia(0);
    try {
        {
            // The inner block ends the transaction before limpa runs. It is committed only when
            // neither flag is set; leaving the block by a flag or an exception skips the commit.
            Transacao transacao;
            try {
                TabelasProtocolo::cria();
            } catch (const ErroMotor &erro) {
                Dialogos::erro(QStringLiteral("Não foi possível criar as tabelas do protocolo de entrega.\n")
                               + erro.mensagem());
                // The user has already seen the cause, so the exception only carries control out
                // of the transaction; it ends as ErroGravacao, without passing to the
                // application's handler.
                throw ProtocoloIndisponivel();
            }
            e.proId.open();
            e.proEs.open();
            e.resp.open();
            e.emp.open();
            e.emp.setIndexFieldNames(IndiceEstabelecimentos);
            e.vinculos = std::make_unique<LeitorVinculos>(e.tabelaVinculos);

            int maximo = 0;
            // Nothing touches the diskette until all data has passed the check; a refusal has
            // already set erroEscrita.
            if (prepara(maximo)) {
                if (m_acompanhamento.inicia)
                    m_acompanhamento.inicia(maximo);
                if (!AguardaDisco(e.p.drive)) {
                    e.cancelado = true;
                } else {
                    e.tamanho = TamanhoDisco(e.p.drive);
                    // Makes the volume look full, so the first establishment goes through
                    // NovoVolume like any later change of volume.
                    e.bytes = qint64(e.tamanho) - Reserva;
                    // gravaEstabelecimentos ends with the trailer of the last volume, which is
                    // still open and must be sealed here.
                    if (gravaEstabelecimentos())
                        fechaVolume();
                }
            }
            e.proId.close();
            e.proEs.close();
            if (!e.erroEscrita && !e.cancelado)
                transacao.commit();
        }
        limpa(e.erroEscrita || e.cancelado);
    } catch (const ProtocoloIndisponivel &) {
        e.erroEscrita = true;
        limpa(true);
    } catch (...) {
        limpa(true);
        // Exceptions that have no handler here go on to the caller after the clean-up.
        throw;
    }
    const int resultado = e.erroEscrita ? ErroGravacao : e.cancelado ? Interrompida : Gravada;
    m_e.reset();
    return resultado;
}

// Closes the tables; after a failure, removes the protocol tables and the unfinished
// volume of this run. A sealed volume, or a file this run did not create, stays.
void TGravaDeclaracao::limpa(bool falhou)
{
    Estado &e = *m_e;
    // No statement may be left half-read when the protocol tables go.
    e.vinculos.reset();
    e.arquivo.reset(); // the unfinished volume never reaches its name
    e.resp.close();
    e.emp.close();
    e.proId.close();
    e.proEs.close();
    // Comes last, when the statement is gone and the tables are closed.
    if (falhou)
        TabelasProtocolo::apaga();
}

// Marks the run as failed and the data as the cause, so that the caller can tell it from a
// diskette problem through dadosRecusados.
void TGravaDeclaracao::erroLeitura(const QString &detalhe)
{
    QString texto = QStringLiteral("Erro na leitura dos dados para gravação do arquivo \"Orvi2003\"!");
    if (!detalhe.isEmpty())
        texto += QLatin1Char('\n') + detalhe;
    Dialogos::erro(texto);
    m_e->erroEscrita = true;
    m_dadosRecusados = true;
}

// Finds every establishment to write, counts the records for the progress and checks
// that each record fits the file, before anything is written; keeps what the writing
// needs again (see LimiteRegistrosGuardados).
bool TGravaDeclaracao::prepara(int &maximo)
{
    Estado &e = *m_e;
    maximo = 0;
    if (e.resp.eof()) {
        erroLeitura(QStringLiteral("Não há dados do responsável."));
        return false;
    }
    // All keys are collected before the check begins, because findKey moves the cursor of the same
    // table.
    QList<QStringList> chaves;
    if (e.trabalho) {
        for (e.emp.first(); !e.emp.eof(); e.emp.next())
            chaves << chaveDe(e.emp);
    } else {
        // Cuts an item of 20 characters at positions 0-3, 4-17 and 18-19.
        for (const QString &item : *e.p.lista)
            chaves << QStringList{item.mid(0, 4), item.mid(4, 14), item.mid(18, 2)};
    }
    const QList<DefinicaoCampo> &campos = e.emp.estrutura().campos;
    for (int i = 0; i < campos.size(); ++i)
        e.posicoes.insert(campos[i].nome, i);

    // Returns true when the record was refused, after telling the user. The place is passed as a
    // function, so its text is built only for a refusal and not for each of many links.
    auto recusa = [this](const RegistroDeclaracao &r, const auto &onde) {
        if (r.valido())
            return false;
        erroLeitura(QStringLiteral("O campo %1 %2 tem um valor que não pode ser gravado no arquivo: corrija-o e grave "
                                   "novamente.")
                        .arg(rotuloCampo(r.campoRecusado), onde()));
        return true;
    };
    const auto doResponsavel = [] { return QStringLiteral("do responsável"); };
    // A trial trailer with number 1, empty key and empty totals: it tests the version and the
    // survey answers, which are known before writing.
    if (recusa(RegistroTipo9(1, {}, {}, e.p.versao, e.trabalho, e.resp.asString(QStringLiteral("NuRespostaPesquisa"))),
               doResponsavel))
        return false;
    bool guardando = true;
    for (const QStringList &chave : std::as_const(chaves)) {
        const auto onde = [&chave] { return QStringLiteral("do estabelecimento %1/%2").arg(chave[1], chave[2]); };
        if (!e.emp.findKey(chave)) {
            erroLeitura(QStringLiteral("Estabelecimento %1/%2 não encontrado.").arg(chave[1], chave[2]));
            return false;
        }
        EstabelecimentoGravacao &estabelecimento = e.estabelecimentos.emplace_back();
        estabelecimento.chave = chave;
        for (const DefinicaoCampo &c : campos)
            estabelecimento.valores << e.emp.asString(c.nome);
        // Only "0", after trimming, means that there are employees; with any other value, blank
        // included, the links are not read.
        estabelecimento.empregados = AllTrim(e.emp.asString(QStringLiteral("InOrviNegEstabelecimento")))
                                     == QLatin1String("0");
        e.atual = &estabelecimento;
        const ChaveRegistro registro = ChaveDoEstabelecimento(e.estabelecimento());
        // The header is tried once, with the key of the first establishment and the time 0:00; the
        // time written comes from m_relogio.
        if (e.estabelecimentos.size() == 1
            && recusa(RegistroTipo0(leitor(e.resp), registro, e.p.retificacao, e.trabalho, e.p.data, QTime(0, 0)),
                      doResponsavel))
            return false;
        if (recusa(RegistroTipo1(e.estabelecimento(), 2, e.p.anoBase), onde))
            return false;
        ++maximo;
        if (!estabelecimento.empregados)
            continue;
        estabelecimento.inicio = e.registros.quantos();
        for (e.vinculos->abre(chave); e.vinculos->proxima();) {
            // The 2 only fills the number's place for the check; GravaRegistroTipo2 puts in the
            // real number.
            const RegistroDeclaracao r = e.vinculos->registro(2, registro);
            const auto doEmpregado = [&] { return onde() + QStringLiteral(", empregado %1").arg(e.vinculos->pis()); };
            if (recusa(r, doEmpregado))
                return false;
            ++maximo;
            // Once the limit is passed guardando stays false, so later, smaller establishments are
            // not kept either. With the default limit of 134,217,728 bytes, 381,300 records of 352
            // bytes fit.
            guardando = guardando && (e.registros.quantos() + 1) * TamanhoLinha <= m_limiteGuardados;
            if (guardando)
                e.registros.guarda(r.bytes);
        }
        estabelecimento.guardado = guardando; // whole, or read again
        estabelecimento.fim = e.registros.quantos();
    }
    e.atual = nullptr;
    return true;
}

// Writes the checked establishments with their links and ends with the last trailer, leaving the
// closing of that volume to the caller. The progress advances once per establishment and link, as
// prepara counted; a record repeated at the top of a volume does not advance it.
bool TGravaDeclaracao::gravaEstabelecimentos()
{
    Estado &e = *m_e;
    const auto avanca = [this] {
        if (m_acompanhamento.avanca)
            m_acompanhamento.avanca();
    };
    // Before each link: room for it in the volume, else the next volume, which
    // repeats the establishment record at its top.
    const auto cabe = [this, &e] {
        // The trailer written inside NovoVolume has stored the link count so far, so the repeated
        // establishment gets its own protocol row and count in the new volume.
        return !VerificaCancelamento() && (e.bytes < e.tamanho - Reserva || (NovoVolume() && GravaRegistroTipo1()));
    };
    for (const EstabelecimentoGravacao &estabelecimento : std::as_const(e.estabelecimentos)) {
        // Set before NovoVolume, whose header carries the key of this establishment.
        e.atual = &estabelecimento;
        // In a volume of 10,000 bytes the limits are 6692 and, with employees, 6340. After 18
        // records (6336) an establishment with employees still fits: it brings the count to 6688,
        // below 6692, so its first link follows in the same volume.
        if (e.bytes >= e.tamanho - Reserva
            || (estabelecimento.empregados && e.bytes >= e.tamanho - ReservaComEmpregados))
            if (!NovoVolume())
                return false;
        if (!GravaRegistroTipo1())
            return false;
        avanca();
        if (!estabelecimento.empregados)
            continue;
        if (estabelecimento.guardado) {
            for (qsizetype i = estabelecimento.inicio; i < estabelecimento.fim; ++i) {
                if (!cabe() || !GravaRegistroTipo2(e.registros.registro(i)))
                    return false;
                avanca();
            }
            continue;
        }
        for (e.vinculos->abre(estabelecimento.chave); e.vinculos->proxima();) {
            // cabe runs first because it may change the volume and so the number and key. The
            // record built here lives until the end of the condition, long enough for the view
            // passed on.
            if (!cabe() || !GravaRegistroTipo2(e.vinculos->registro(e.sequencia, e.chave).bytes))
                return false;
            avanca();
        }
    }
    return GravaRegistroTipo9();
}

// Ends the current volume, if there is one, and begins the next: trailer, seal and name, then a
// diskette, then the header. Returning false ends the recording.
bool TGravaDeclaracao::NovoVolume()
{
    Estado &e = *m_e;
    if (e.volume > 0) {
        if (!GravaRegistroTipo9())
            return false;
        if (!fechaVolume()) {
            // If closing failed through a write error, erroEscrita is set as well and wins in the
            // result.
            e.cancelado = true;
            return false;
        }
    }
    e.totais.prefixosNaoZero = 0;
    ++e.volume;
    // For volume 1 the medium already in the drive is tried without a prompt. Every later volume,
    // and each new attempt after a refusal, asks for a diskette first; the loop ends with an
    // accepted one or when the user gives up.
    for (bool pede = e.volume > 1;; pede = true) {
        if (pede && !PedeDisquete(e.p.drive, e.volume)) {
            e.cancelado = true;
            return false;
        }
        if (!AguardaDisco(e.p.drive)) {
            e.cancelado = true;
            return false;
        }
        if (aceitaDisquete())
            break;
    }
    if (!GravaRegistroTipo0())
        return false;
    e.bytes = 0;
    return true;
}

// Takes the medium in the drive for the next volume, or refuses it with its reason.
bool TGravaDeclaracao::aceitaDisquete()
{
    Estado &e = *m_e;
    const QChar drive = e.p.drive;
    const int entradas = Atributo::Pasta | Atributo::Arquivo;
    const bool temNosso = ExisteArquivo(drive, Atributo::Arquivo, NomeArquivo);
    // Only a disk that is empty or holds our own file goes further.
    if (DiscoComArquivos(drive, entradas) || (ExisteArquivoDrive(drive, entradas) && !temNosso)) {
        informa(QStringLiteral("O disco a ser gravado não pode conter arquivos."));
        return false;
    }
    if (temNosso) {
        const QString caminho = CaminhoNoDrive(drive, NomeArquivo);
        // Checked before the offer to overwrite, since a diskette left in the drive would
        // otherwise lose a volume of this same run.
        if (const int volume = volumeDestaGravacao(caminho)) {
            informa(QStringLiteral("O disquete do drive %1: contém o volume %2 desta gravação.\nInsira outro disquete.")
                        .arg(drive)
                        .arg(volume));
            return false;
        }
        // A "no" needs no message: NovoVolume asks for another diskette.
        if (!Dialogos::confirma(QStringLiteral("Existe um arquivo de nome \"Orvi2003.\" no disquete montado no drive ")
                                + drive + QStringLiteral(": .\nAutoriza gravar sobre?")))
            return false;
        if (!QFile::remove(caminho)) {
            informa(QStringLiteral("O arquivo \"Orvi2003.\" não pode ser excluido."));
            return false;
        }
    }
    const int tamanho = TamanhoDisco(drive);
    if (tamanho < capacidadeMinima()) {
        informa(QStringLiteral("Espaço disponível para gravação abaixo do mínimo aceitável.\nSubstitua o disquete."));
        return false;
    }
    if (tamanho > capacidadeMaxima()) {
        informa(QStringLiteral("Capacidade do disco acima do máximo aceitável para um volume (%1 bytes).")
                    .arg(capacidadeMaxima()));
        return false;
    }
    // The room is measured anew for each medium, so the volumes of one run may differ in size.
    e.tamanho = tamanho;
    const QString caminho = CaminhoNoDrive(drive, NomeArquivo);
    // What a recording killed on this diskette left is no volume, and takes its room.
    ArquivoProvisorio::removeSobras(caminho);
    e.arquivo = std::make_unique<ArquivoProvisorio>(caminho);
    if (!e.arquivo->abre()) {
        informa(QStringLiteral("Disco com problema ou não há disco na unidade: %1.").arg(e.arquivo->causa()));
        // The failed file is dropped so that the next attempt starts without one; this is a
        // refusal of the medium, not yet a write error.
        e.arquivo.reset();
        return false;
    }
    return true;
}

// The number of this run's volume that the file holds, 0 when it holds none.
int TGravaDeclaracao::volumeDestaGravacao(const QString &caminho) const
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.size() < TamanhoBufferSelo)
        return 0;
    // Reads the place where SelaArquivo puts the seal, TamanhoBufferSelo bytes before the end. A
    // file that cannot be opened, is too short or carries a seal of another run gives 0.
    f.seek(f.size() - TamanhoBufferSelo);
    const QByteArray selo = f.read(TamanhoSelo);
    const qsizetype i = m_e->selos.indexOf(selo);
    return i < 0 ? 0 : int(i) + 1;
}

// Seals the volume, then gives it its name: a diskette holds a sealed volume or none,
// whenever the recording stops, fails or is killed.
bool TGravaDeclaracao::fechaVolume()
{
    Estado &e = *m_e;
    if (!e.arquivo)
        return false;
    // The name is given only after sealing has succeeded. falhaArquivo takes the cause from the
    // file, so the file is released after it.
    const bool ok = SelaArquivo() && (e.arquivo->conclui() || falhaArquivo());
    e.arquivo.reset();
    return ok;
}

QString TGravaDeclaracao::mensagemErro() const
{
    // A known cause follows the sentence after a colon; without one the sentence simply ends.
    const QString causa = m_causaErro.isEmpty() ? QString() : QStringLiteral(": ") + m_causaErro;
    return QStringLiteral("Ocorreu um erro durante a gravação do arquivo \"ORVI2003\"%1.\n"
                          "Substitua o disquete e tente novamente.")
        .arg(causa);
}

// Always returns false, so that callers can write "ok || falhaArquivo()". The first cause is kept:
// a later failure does not replace it.
bool TGravaDeclaracao::falhaArquivo()
{
    Estado &e = *m_e;
    e.erroEscrita = true;
    if (m_causaErro.isEmpty() && e.arquivo)
        m_causaErro = e.arquivo->causa();
    return false;
}

bool TGravaDeclaracao::SelaArquivo()
{
    Estado &e = *m_e;
    if (VerificaCancelamento())
        return false;
    // The seal reads the whole file by its path.
    if (!e.arquivo->descarrega())
        return falhaArquivo();
    // One zeroed byte more than the seal buffer, and the length is searched only up to
    // TamanhoBufferSelo - 1, so a text without a terminator is not read past the buffer.
    char buffer[TamanhoBufferSelo + 1] = {};
    const QByteArray caminho = QFile::encodeName(e.arquivo->caminhoProvisorio());
    m_selador(caminho.constData(), buffer);
    const QByteArray selo(buffer, qsizetype(strnlen(buffer, TamanhoBufferSelo - 1)));
    // Judged by the text left in the buffer, not by the number the sealer returns. A bad seal is
    // an error without a disk cause, so causaErro stays empty.
    if (!seloValido(selo)) {
        e.erroEscrita = true;
        return false;
    }
    // The seal overwrites bytes at the end of the trailer, after it was computed, so the file
    // keeps its size. Nothing may be appended after the trailer, or the seal would land elsewhere.
    if (!e.arquivo->seek(e.arquivo->size() - TamanhoBufferSelo)
        || e.arquivo->write(selo.constData(), TamanhoSelo) != TamanhoSelo)
        return falhaArquivo();
    e.selos << selo.left(TamanhoSelo);
    return true;
}

// Lets pending events run, during which CancelaGravacao may be called, then asks the user to
// confirm. A refusal clears the request and the recording goes on; a confirmation is final and
// later calls return true without asking again. True means that the caller must stop.
bool TGravaDeclaracao::VerificaCancelamento()
{
    Estado &e = *m_e;
    if (e.interrompido)
        return true;
    m_acompanhamento.processaEventos();
    if (!m_cancelaPedido)
        return false;
    if (DesejaInterromperDisquete()) {
        e.interrompido = true;
        e.cancelado = true;
        return true;
    }
    m_cancelaPedido = false;
    return false;
}

bool TGravaDeclaracao::escreve(const RegistroDeclaracao &registro)
{
    // An invalid record stops the run without a disk cause.
    if (!registro.valido()) {
        m_e->erroEscrita = true;
        return false;
    }
    return escreve(QByteArrayView(registro.bytes));
}

bool TGravaDeclaracao::escreve(QByteArrayView bytes)
{
    Estado &e = *m_e;
    // A short write counts as a failure. So does writing with no volume open, as when there is no
    // establishment at all and only the trailer is attempted; then there is no cause to report.
    return (e.arquivo && e.arquivo->write(bytes.data(), bytes.size()) == bytes.size()) || falhaArquivo();
}

bool TGravaDeclaracao::GravaRegistroTipo0()
{
    Estado &e = *m_e;
    if (VerificaCancelamento())
        return false;
    const RegistroDeclaracao r = RegistroTipo0(leitor(e.resp), ChaveDoEstabelecimento(e.estabelecimento()),
                                               e.p.retificacao, e.trabalho, e.p.data, m_relogio());
    if (!escreve(r) || VerificaCancelamento())
        return false;
    // The counts start again with each volume, since its trailer and its proId row give the totals
    // of that volume alone.
    e.totais.estabelecimentos = 0;
    e.totais.vinculos = 0;
    e.sequencia = 2;
    return true;
}

bool TGravaDeclaracao::GravaRegistroTipo1()
{
    Estado &e = *m_e;
    if (VerificaCancelamento())
        return false;
    // Stores the link count of the previous establishment while its row is still the last one in
    // proEs. After a trailer this is skipped, as GravaRegistroTipo9 has already stored it.
    if (!e.primeiroEstabelecimento) {
        atualizaUltima(TabelasProtocolo::ProES,
                       {{QStringLiteral("NuVinculosEstabelecimento"), e.vinculosEstabelecimento}});
        e.vinculosEstabelecimento = 0;
    }
    const LeCampo estabelecimento = e.estabelecimento();
    e.chave = ChaveDoEstabelecimento(estabelecimento);
    if (!escreve(RegistroTipo1(estabelecimento, e.sequencia, e.p.anoBase)) || VerificaCancelamento())
        return false;

    const auto copia = [](Tabela &destino, const LeCampo &origem, std::initializer_list<const char *> campos) {
        // Source and destination fields bear the same name; the destination must be in append
        // mode.
        for (const char *campo : campos)
            destino.setString(QLatin1String(campo), origem(QLatin1String(campo)));
    };
    // One row per volume, with the data of the first establishment written in it; the totals are
    // filled in by the trailer.
    if (e.volume != e.ultimoVolumeProtocolo) {
        e.proId.append();
        e.proId.setString(QStringLiteral("NuDisquete"), QString::number(e.volume));
        copia(e.proId, estabelecimento,
              {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "InInscrEstabelecimento",
               "NoRazaoEstabelecimento", "EdEstabelecimento", "NuEnderecoEstabelecimento", "TxComplemEstabelecimento",
               "NoBairroEstabelecimento", "CoCepEstabelecimento", "CoMunicipio", "NoMunicEstabelecimento", "SgUf",
               "NuDDD", "NuTelefone", "InEncerramentoAtividade", "DaEncerramentoAtividade"});
        e.proId.setString(QStringLiteral("TxEMailEstabelecimento"),
                          estabelecimento(QStringLiteral("TxEmailEstabelecimento")));
        copia(e.proId, leitor(e.resp),
              {"CoCgcCeiResponsavel", "InInscrResponsavel", "NoResponsavelArquivo", "EdLogradouroRespArquivo",
               "NuLogradouroRespArquivo", "TxComplementoRespArquivo", "NoBairroRespArquivo", "CoCepRespArquivo",
               "CoMunicipioRespArquivo", "NoMunicipioRespArquivo", "SgUfRespArquivo", "NuFoneDDD", "NuFoneAssinante",
               "TxEMailRespArquivo"});
        e.proId.setBoolean(QStringLiteral("InReciboParaRespArquivo"),
                           e.resp.asBoolean(QStringLiteral("InReciboParaRespArquivo")));
        e.proId.setBoolean(QStringLiteral("InRetificacao"), e.p.retificacao);
        e.proId.setString(QStringLiteral("DaGeracao"), e.p.data);
        e.proId.setString(QStringLiteral("HoSenha"), e.p.hora);
        e.proId.post();
        e.ultimoVolumeProtocolo = e.volume;
    }
    e.proEs.append();
    e.proEs.setString(QStringLiteral("NuDisquete"), QString::number(e.volume));
    copia(e.proEs, estabelecimento,
          {"CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado", "InInscrEstabelecimento",
           "NoRazaoEstabelecimento", "DaEncerramentoAtividade"});
    e.proEs.post();

    // Prefixes 00, 01 and 02 in one volume count as 2.
    if (e.chave.prefixo != QLatin1String("00"))
        ++e.totais.prefixosNaoZero;
    ++e.totais.estabelecimentos;
    e.bytes += TamanhoLinha;
    ++e.sequencia;
    e.primeiroEstabelecimento = false;
    return true;
}

// Writes a link record that must be exactly TamanhoLinha bytes long, the size of the local buffer
// it is copied into.
bool TGravaDeclaracao::GravaRegistroTipo2(QByteArrayView registro)
{
    Estado &e = *m_e;
    if (VerificaCancelamento())
        return false;
    char linha[TamanhoLinha];
    std::copy(registro.begin(), registro.end(), linha);
    // Only the copy is renumbered, because the number depends on the volume: the first link after
    // a header (1) and an establishment (2) gets 3.
    RenumeraRegistro(linha, e.sequencia);
    if (!escreve(QByteArrayView(linha, TamanhoLinha)) || VerificaCancelamento())
        return false;
    ++e.totais.vinculos;
    ++e.sequencia;
    ++e.vinculosEstabelecimento;
    e.bytes += TamanhoLinha;
    return true;
}

// Writes the trailer and completes the last rows of both protocol tables. It does not close the
// file; fechaVolume must follow.
bool TGravaDeclaracao::GravaRegistroTipo9()
{
    Estado &e = *m_e;
    if (VerificaCancelamento())
        return false;
    const RegistroDeclaracao r = RegistroTipo9(e.sequencia, e.chave, e.totais, e.p.versao, e.trabalho,
                                               e.resp.asString(QStringLiteral("NuRespostaPesquisa")));
    if (!escreve(r) || VerificaCancelamento())
        return false;
    atualizaUltima(TabelasProtocolo::ProES, {{QStringLiteral("NuVinculosEstabelecimento"), e.vinculosEstabelecimento}});
    atualizaUltima(TabelasProtocolo::ProID, {{QStringLiteral("NuEstabelecimentos"), e.totais.estabelecimentos},
                                             {QStringLiteral("NuVinculos"), e.totais.vinculos}});
    e.totais.prefixosNaoZero = 0;
    e.vinculosEstabelecimento = 0;
    // Tells the next GravaRegistroTipo1 that the last link count is stored; otherwise it would
    // overwrite that row with the cleared count, 0.
    e.primeiroEstabelecimento = true;
    return true;
}
