/*
 * Turns a fixed-width declaration file into work tables, or into a set of rows describing its
 * first structural error. Analisa refuses re-entry, picks the layout and runs ExecutaAnalise,
 * which resets the run's state, copies the input, creates the tables and calls Le inside a
 * transaction. Le cuts the copy into steps and passes each to ProcessaRegistro, which tests
 * framing, sequence and type before a loader gets it. RegistraErro sets m_erro and gathers rows in
 * memory; GravaErros writes them once the transaction is gone. The progress and event callbacks
 * run in the middle of this, so code they reach can set m_cancela during a run.
 */
#include "declfile/AnaliseEstrutura.h"

#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "db/Tabelas.h"
#include "db/TabelasTrabalho.h"
#include "declfile/Cp1252.h"
#include "platform/ArquivoProvisorio.h"
#include "platform/Conexao.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/Estrutura.h"
#include "platform/Transacao.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr unsigned char CtrlZ = 26;
// Must stay larger than one record with its terminator: Le keeps asking for a refill until a whole
// step is in the buffer, and a smaller buffer could never satisfy it.
constexpr qsizetype TamanhoBuffer = 32767;
constexpr qint64 BlocoCopia = 32766;
// With PassosRegistros this makes up the 0 to 100 scale: the copy takes the first 8 points, the
// records the other 92.
constexpr int PassosCopia = 8;
constexpr int PassosRegistros = 92;

const QString Te8Stru = QStringLiteral("Te8Stru");
// The tables that ApagaTabelasTrabalho drops. Te8Stru is left out because its rows must remain
// when a load fails.
const QStringList TabelasCarga{QStringLiteral("Te8Resp"), QStringLiteral("Te8Emp"), QStringLiteral("Te8Vinc")};

QSqlDatabase banco()
{
    return Conexao::conexao(BancoOrvi::NomeConexao);
}

// The byte at a 1-based column; -1 past the record's bytes.
int byteEm(const QByteArray &registro, int coluna)
{
    // The cast keeps bytes above 127 positive. Without it byte 255 could read as -1 and be taken
    // for an absent column.
    return coluna >= 1 && coluna <= registro.size() ? static_cast<unsigned char>(registro.at(coluna - 1)) : -1;
}

bool imprimivel(int byte)
{
    // An absent column (-1) falls outside the range, so callers need no separate length test.
    return byte >= 32 && byte <= 126;
}

bool digito(int byte)
{
    return byte >= '0' && byte <= '9';
}

// The first column from `de` to `ate` that is not a digit, 0 when all are.
int primeiroNaoDigito(const QByteArray &registro, int de, int ate)
{
    // For "00012A" in columns 1 to 6 the result is 6. A column past the record's end counts as a
    // non-digit and is returned too.
    for (int c = de; c <= ate; ++c)
        if (!digito(byteEm(registro, c)))
            return c;
    // 0 is free to mean "none" because columns start at 1.
    return 0;
}

bool todosImprimiveis(const QByteArray &registro, int de, int ate)
{
    for (int c = de; c <= ate; ++c)
        if (!imprimivel(byteEm(registro, c)))
            return false;
    return true;
}

QString seisDigitos(qint64 valor)
{
    return ZerosEsquerda(QString::number(valor), 6);
}

QString hexa(int byte)
{
    // Two digits with a leading zero: byte 10 gives "0A".
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

void apagaSeTrabalho(const QSqlDatabase &db, const QString &tabela)
{
    // Only a work table is ever dropped here, never a table of the user's data.
    if (Esquema::bancoDaTabela(db, tabela) == Tabelas::BancoTrabalho)
        Esquema::apagaTabela(db, tabela);
}

} // namespace

const QString TAnaliseEstrutura::ArquivoTrabalho = QStringLiteral("R01TXZZZ.$$$");

TAnaliseEstrutura::TAnaliseEstrutura(AcompanhamentoAnalise acompanhamento)
    : m_acompanhamento(std::move(acompanhamento))
{
    // Gives TamanhoRegistro() a layout to answer from before the first Analisa, which loads the
    // layout again for each run.
    m_estrutura.CarregaEstrutura2003();
}

TAnaliseEstrutura::~TAnaliseEstrutura() = default;

QString TAnaliseEstrutura::CaracterParaTexto(unsigned char byte)
{
    if (imprimivel(byte))
        return QString(QLatin1Char(static_cast<char>(byte)));
    // Byte 0xC7 comes back as the letter Ç. Byte 0x80, the euro sign, is not a letter and goes on
    // to the hexadecimal form.
    const QString texto = Cp1252::decodifica(QByteArray(1, static_cast<char>(byte)));
    if (texto.size() == 1 && texto.at(0).isLetter())
        return texto;
    return hexa(byte) + QStringLiteral("(hexadecimal)");
}

unsigned char TAnaliseEstrutura::Analisa(const QString &NomeArquivo, int AnoBase, const QString &PastaDados,
                                         int &QtdEstabelecimentos, int &QtdVinculos, bool ModoImportacao)
{
    // Cleared before the re-entry test, so a refused call also returns zero counts.
    QtdEstabelecimentos = 0;
    QtdVinculos = 0;
    // Events are processed during a run: a second call from them would drop the
    // tables this one is filling.
    if (m_emCurso)
        return Interrompido;
    m_emCurso = true;
    // Clears the flag on each way out, exceptions included. A flag left set would make later calls
    // return Interrompido.
    struct Fim {
        bool &emCurso;
        ~Fim() { emCurso = false; }
    } fim{m_emCurso};

    // Chosen anew for each run, since the owner may change LayoutAnterior between calls. It has to
    // come before ExecutaAnalise, which takes the record length from it.
    if (LayoutAnterior)
        m_estrutura.CarregaEstrutura2002();
    else
        m_estrutura.CarregaEstrutura2003();
    m_anoTexto = QString::number(AnoBase);
    unsigned char resultado = Interrompido;
    try {
        resultado = EmOperacao(
            QStringLiteral("a leitura do arquivo %1").arg(QDir::toNativeSeparators(NomeArquivo)), PastaDados,
            [&] { return ExecutaAnalise(NomeArquivo, PastaDados, LayoutAnterior || ModoImportacao); });
    } catch (...) {
        // The caller gets the counts reached so far even when an engine failure passes through.
        QtdEstabelecimentos = m_estabelecimentos;
        QtdVinculos = m_vinculos;
        throw;
    }
    QtdEstabelecimentos = m_estabelecimentos;
    QtdVinculos = m_vinculos;
    return resultado;
}

unsigned char TAnaliseEstrutura::ExecutaAnalise(const QString &NomeArquivo, const QString &PastaDados,
                                                bool ModoImportacao)
{
    // A Cancela made before the run is forgotten here.
    m_cancela = false;
    m_erro = false;
    m_interrompido = false;
    // An invalid timer makes the first ProcessaEventos(false) pump at once instead of waiting for
    // the interval.
    m_ultimosEventos.invalidate();
    m_modoImportacao = ModoImportacao;
    m_passo = m_estrutura.TamanhoRegistro;
    m_tipoFim = 0;
    m_registrosPorPasso = 1;
    m_contaProgresso = 0;
    m_registros = 0;
    m_sequenciaAnterior = 0;
    // A value that matches none of the types ProcessaRegistro accepts (0, 1, 2 and 9), so the
    // first record is not taken to follow a real one, least of all a trailer.
    m_tipoAnterior = '4';
    m_atual.clear();
    m_posterior = -1;
    m_anterior.clear();
    m_estabelecimentos = 0;
    m_vinculos = 0;
    m_vinculosEstabelecimento = 0;
    m_estrangeirosEstabelecimento = 0;
    m_semEmpregados = false;
    m_retificacao = false;
    m_anBaseEstabelecimento.clear();
    // An import starts with the money and leave values of the links switched off.
    m_valoresVinculos = !m_modoImportacao;
    m_chaveEstabelecimento.clear();
    m_campoInvalido = 0;
    m_colunaInvalida = 0;
    m_linhasErro.clear();
    Progresso(0);

    // Nothing of an earlier file may stay for a caller to act on.
    apagaSeTrabalho(banco(), Te8Stru);
    ApagaTabelasTrabalho();

    const QString trabalho = QDir(PastaDados).filePath(ArquivoTrabalho);
    // Tells a failed copy or read from a structural error: Le returns true after recording an
    // error, and m_erro carries that result.
    bool lido = false;
    if (CopiaArquivo(NomeArquivo, trabalho)) {
        try {
            // Created before the transaction begins, so undoing the load does not remove the
            // tables. The failure paths drop them explicitly.
            CriaTabelasTrabalho();
            Transacao transacao(BancoOrvi::NomeConexao);
            AbreTabelas();
            lido = Le(trabalho);
            FechaTabelas();
            // A recorded error or an interruption leaves the transaction uncommitted when it goes
            // out of scope, so no part of the load is kept.
            if (lido && !m_erro && !m_interrompido)
                transacao.commit();
        } catch (...) {
            // Also reached when creating the tables failed or after the close above, so
            // FechaTabelas has to accept tables that were never opened or are already closed.
            FechaTabelas();
            QFile::remove(trabalho);
            try {
                ApagaTabelasTrabalho();
            } catch (...) {
                // The engine failure that got us here is the one to report.
            }
            // Rethrows the first failure: the exception swallowed by the inner handler has ended
            // by now.
            throw;
        }
    }
    QFile::remove(trabalho);

    if (!lido) {
        ApagaTabelasTrabalho();
        // A file that was not read reports no establishments or links. After a structural error or
        // an interruption the counts reached are kept.
        m_estabelecimentos = 0;
        m_vinculos = 0;
        QString aviso = QStringLiteral("Ocorreu erro na cópia do arquivo ") + NomeArquivo;
        // The cause is filled in when the work copy cannot be written. If the source cannot be
        // opened, read or accepted, the warning names the file alone.
        if (!m_causaCopia.isEmpty())
            aviso += QStringLiteral(": ") + m_causaCopia + QLatin1Char('.');
        Dialogos::aviso(aviso);
        return Interrompido;
    }
    if (m_erro || m_interrompido)
        ApagaTabelasTrabalho();
    if (m_erro) {
        // After the rollback, so that the rows outlive the failed load.
        GravaErros(m_anoTexto);
        return ErroEstrutura;
    }
    if (m_interrompido)
        return Interrompido;
    return m_retificacao ? Retificacao : Analisado;
}

bool TAnaliseEstrutura::CopiaArquivo(const QString &origem, const QString &destino)
{
    m_causaCopia.clear();
    // Removes a leftover of an earlier run first, so a copy that fails early cannot leave old
    // contents to be read.
    QFile::remove(destino);
    if (origem.isEmpty())
        return false;

    // Opened without waiting and tested on the open descriptor: a pipe or a device
    // is refused before a byte is read.
    const int fd = ::open(QFile::encodeName(origem).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat estado { };
    // Room for the maximum number of records with the longest terminator, two bytes. In the
    // 306-column layout that is 1000000 * 308 = 308000000 bytes.
    const qint64 limite = MaximoRegistros * (m_estrutura.TamanhoRegistro + 2);
    if (::fstat(fd, &estado) != 0 || !S_ISREG(estado.st_mode) || estado.st_size > limite) {
        ::close(fd);
        return false;
    }
    const qint64 tamanho = estado.st_size;
    QFile entrada;
    // From here on entrada owns the descriptor and closes it. If the open fails the descriptor is
    // still ours to close.
    if (!entrada.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    ArquivoProvisorio saida(destino, ArquivoProvisorio::Modo::Privado);
    // Keeps the cause for the warning and returns false, so a failed write can be reported and
    // returned in one statement.
    const auto semGravacao = [this, &saida] {
        m_causaCopia = saida.causa();
        return false;
    };
    if (!saida.abre())
        return semGravacao();

    QByteArray bloco(BlocoCopia, Qt::Uninitialized);
    qint64 copiados = 0;
    for (;;) {
        const qint64 n = entrada.read(bloco.data(), BlocoCopia);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        copiados += n;
        // A file that grows while it is copied is held to the same limit.
        if (copiados > limite)
            return false;
        if (saida.write(bloco.constData(), n) != n)
            return semGravacao();
        // A file of 65532 bytes stands at 32766 * 8 / 65532 = 4 after its first block. The minimum
        // holds the value at 8 if the file grows, and the test on the size avoids a division by
        // zero.
        const int passos = tamanho > 0
                               ? static_cast<int>(std::min<qint64>(PassosCopia, copiados * PassosCopia / tamanho))
                               : PassosCopia;
        // Events are pumped when the position advances, at most eight times in the copy. A Cancela
        // arriving here takes effect at the first record, in ConfereInterrupcao.
        if (passos > m_posicaoProgresso) {
            Progresso(passos);
            ProcessaEventos(true);
        }
    }
    Progresso(PassosCopia);
    // If finishing the file fails, semGravacao records the cause and supplies the false result.
    return saida.conclui() || semGravacao();
}

void TAnaliseEstrutura::CriaTabelasTrabalho()
{
    const QString conexao = BancoOrvi::NomeConexao;
    CopiaEstruturaTabela(QStringLiteral("BD8EMP"), QStringLiteral("Te8Emp"), conexao, true);
    CopiaEstruturaTabela(QStringLiteral("BD8VINC"), QStringLiteral("Te8Vinc"), conexao, false);
    // The key ends in NuSequencialRegistro, so links that agree in the six columns before it can
    // still be stored together when that number differs.
    Esquema::criaIndice(banco(), QStringLiteral("Te8Vinc"),
                        {QStringLiteral("Te8Vinc.PX"), QStringLiteral("Main"),
                         QStringLiteral("AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento;CoPisPasepEmpregado;"
                                        "DaAdmissaoEmpregado;NoEmpregado;NuSequencialRegistro"),
                         DefinicaoIndice::Tipo::Primario});
    CopiaEstruturaTabela(QStringLiteral("BD8RESP"), QStringLiteral("Te8Resp"), conexao, false);
}

void TAnaliseEstrutura::ApagaTabelaTrabalho(const QString &tabela)
{
    apagaSeTrabalho(banco(), tabela);
}

void TAnaliseEstrutura::ApagaTabelasTrabalho()
{
    const QSqlDatabase db = banco();
    for (const QString &tabela : TabelasCarga)
        apagaSeTrabalho(db, tabela);
}

void TAnaliseEstrutura::Progresso(int posicao)
{
    // Kept even without a callback, because the copy and ProcessaRegistro work out their next
    // position from it.
    m_posicaoProgresso = std::clamp(posicao, 0, 100);
    if (m_acompanhamento.progresso)
        m_acompanhamento.progresso(m_posicaoProgresso);
}

bool TAnaliseEstrutura::Le(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 tamanho = f.size();
    Progresso(PassosCopia);
    const int tr = m_estrutura.TamanhoRegistro;

    // Three records are the least accepted, 918 bytes in the 306-column layout. The framing below
    // also depends on this, as it looks at the two bytes after the first record.
    if (tamanho < 3 * qint64(tr)) {
        // Enough of the first record for the error row to show its sequence, inscription and
        // prefix.
        m_atual = f.read(tr + 2);
        RegistraErro(1924);
        return true;
    }

    // The buffer is refilled in place: the partial record at its end moves to the front.
    const qsizetype capacidade = static_cast<qsizetype>(std::min<qint64>(TamanhoBuffer, tamanho + 1));
    QByteArray buffer;
    buffer.reserve(capacidade);
    qint64 naoLidos = tamanho;
    // Returns true when the buffer is full or the file is used up, and false when bytes that
    // should still be there cannot be read.
    auto enche = [&]() {
        const qsizetype antes = buffer.size();
        const qint64 quanto = std::min<qint64>(capacidade - antes, naoLidos);
        if (quanto <= 0)
            return true;
        buffer.resize(antes + static_cast<qsizetype>(quanto));
        const qint64 n = f.read(buffer.data() + antes, quanto);
        if (n <= 0) {
            buffer.resize(antes);
            return false;
        }
        buffer.resize(antes + static_cast<qsizetype>(n));
        naoLidos -= n;
        return true;
    };
    if (!enche())
        return false;

    // Framing by the first record's terminator; a file of records without any is accepted.
    const char a = buffer.at(tr);
    const char b = buffer.at(tr + 1);
    if (a == CR && b == LF)
        m_tipoFim = 1;
    else if (a == LF && b == CR)
        m_tipoFim = 2;
    else if (a == CR)
        m_tipoFim = 3;
    else if (a == LF)
        m_tipoFim = 4;
    // With 306 columns the step is 308 for CR LF or LF CR, 307 for a single CR or LF, and 306 for
    // no terminator.
    m_passo = tr + (m_tipoFim == 1 || m_tipoFim == 2 ? 2 : m_tipoFim == 0 ? 0 : 1);
    // A file of 2833600 bytes in steps of 308 has 9200 records, so the bar moves one point for
    // every 100. The minimum of 1 keeps small files from causing a division by zero in
    // ProcessaRegistro.
    m_registrosPorPasso = std::max<qint64>(1, tamanho / m_passo / PassosRegistros);

    qsizetype pos = 0;
    for (;;) {
        const qsizetype disponiveis = buffer.size() - pos;
        // Goes round again after the refill, because one read may bring less than a whole step.
        if (disponiveis < m_passo && naoLidos > 0) {
            buffer.remove(0, pos);
            pos = 0;
            if (!enche())
                return false;
            continue;
        }
        if (disponiveis == 0)
            break;
        // The last piece may be shorter than a step. ProcessaRegistro decides whether it is an end
        // mark or a truncated record.
        m_atual = buffer.mid(pos, std::min<qsizetype>(disponiveis, m_passo));
        m_posterior = disponiveis > tr + 1 ? static_cast<unsigned char>(buffer.at(pos + tr + 1)) : -1;
        // False means an error, an interruption or a valid end mark after the trailer. The flags
        // tested after the loop tell them apart.
        if (!ProcessaRegistro(disponiveis, naoLidos))
            break;
        pos += m_atual.size();
    }
    if (m_erro || m_interrompido)
        return true;

    Progresso(100);
    // After an accepted end mark the previous type is still '9', since ProcessaRegistro returns
    // before updating it. Any other value means that the records ran out before a trailer.
    if (m_tipoAnterior != '9')
        RegistraErro(1905);
    return true;
}

bool TAnaliseEstrutura::ProcessaRegistro(qsizetype disponiveis, qint64 restantes)
{
    // Counted before the tests, so during them it is the sequence number this record must carry,
    // starting at 1.
    ++m_registros;
    ++m_contaProgresso;
    const int tr = m_estrutura.TamanhoRegistro;

    // After the trailer only an end-of-file mark may follow, in what is left of one record.
    if (m_tipoAnterior == '9') {
        if (restantes > 0 || disponiveis > m_passo || byteEm(m_atual, 1) != CtrlZ)
            RegistraErro(1903);
        return false;
    }
    // Past this test the record has all its columns and its terminator, which the direct at()
    // calls below rely on.
    if (m_atual.size() < m_passo) {
        RegistraErro(1904);
        return false;
    }
    // Comes before the terminator test so that a line break inside the columns, as in a record
    // that is too short, is reported as 1923 and not as a wrong terminator.
    for (int c = 1; c <= tr; ++c) {
        const char byte = m_atual.at(c - 1);
        if (byte == CR || byte == LF) {
            RegistraErro(1923);
            return false;
        }
    }
    bool fimCerto = true;
    switch (m_tipoFim) {
    case 1: fimCerto = m_atual.at(tr) == CR && m_atual.at(tr + 1) == LF; break;
    case 2: fimCerto = m_atual.at(tr) == LF && m_atual.at(tr + 1) == CR; break;
    case 3: fimCerto = m_atual.at(tr) == CR; break;
    case 4: fimCerto = m_atual.at(tr) == LF; break;
    default: break;
    }
    if (!fimCerto) {
        RegistraErro(1900);
        return false;
    }

    const TArquivoOrvi &u = m_estrutura.Um;
    // Leaves the field's code and the faulty column in the members that RegistraErro reads for
    // 1922, so they must be set before that call.
    const auto campoDigitos = [&](int n, char campo) {
        const TArquivo &d = u.Campos(n);
        const int coluna = primeiroNaoDigito(m_atual, d.Posicao, d.Posicao + d.Tamanho - 1);
        if (coluna == 0)
            return true;
        m_campoInvalido = campo;
        m_colunaInvalida = coluna;
        RegistraErro(1922);
        return false;
    };
    if (!campoDigitos(1, '0'))
        return false;
    const int sequencia = VistaCampo(m_atual, u.Campos(1)).toInt();
    if (sequencia != m_registros) {
        RegistraErro(1902);
        return false;
    }
    // Once field 4 is known to be a digit, the default branch of the type switch below can be
    // reached with 3 to 8 alone.
    if (!campoDigitos(2, '8') || !campoDigitos(4, '1'))
        return false;
    const char tipo = m_atual.at(u.Campos(4).Posicao - 1);

    // With 100 records per point, the hundredth moves the bar by one and the remainder returns to
    // zero. Events are pumped here whatever the interval, so the new position can be painted.
    if (m_contaProgresso >= m_registrosPorPasso) {
        const qint64 passos = m_contaProgresso / m_registrosPorPasso;
        m_contaProgresso %= m_registrosPorPasso;
        Progresso(static_cast<int>(std::min<qint64>(100, m_posicaoProgresso + passos)));
        ProcessaEventos(true);
    }
    // Asked before the record is loaded, so an interruption stops between records.
    if (!ConfereInterrupcao())
        return false;

    if (sequencia == 1 && tipo != '0') {
        RegistraErro(1907);
        return false;
    }
    bool carregado = false;
    switch (tipo) {
    case '0': carregado = CarregaRegistroTipo0(); break;
    case '1': carregado = CarregaRegistroTipo1(); break;
    case '2': carregado = CarregaRegistroTipo2(); break;
    case '9': carregado = CarregaRegistroTipo9(); break;
    default: RegistraErro(1921); break;
    }
    if (!carregado)
        return false;

    // Updated for accepted records alone. On an error m_anterior is still the last good record,
    // and the error rows can show both.
    m_anterior = m_atual;
    m_sequenciaAnterior = sequencia;
    m_tipoAnterior = tipo;
    return true;
}

void TAnaliseEstrutura::ProcessaEventos(bool sempre)
{
    if (!m_acompanhamento.processaEventos)
        return;
    if (!sempre && m_ultimosEventos.isValid() && m_ultimosEventos.elapsed() < m_acompanhamento.intervaloMs)
        return;
    m_acompanhamento.processaEventos();
    // Timed from the end of the pass, so slow event handling does not use up the interval before
    // the next one.
    m_ultimosEventos.start();
}

bool TAnaliseEstrutura::ConfereInterrupcao()
{
    // Pumped first, so that a Cancel waiting in the queue is seen at this record.
    ProcessaEventos(false);
    if (!m_cancela)
        return true;
    if (DesejaInterromper()) {
        m_interrompido = true;
        return false;
    }
    // The user chose to go on. Without the reset the question would come back at every record.
    m_cancela = false;
    return true;
}

QString TAnaliseEstrutura::Texto(const QByteArray &registro, const TArquivo &campo) const
{
    return Cp1252::decodifica(CopiaBuffer(registro, campo));
}

QString TAnaliseEstrutura::ColunaTipo(const QByteArray &registro) const
{
    const int byte = byteEm(registro, m_estrutura.Um.Campos(4).Posicao);
    // Empty for an absent column, as when there is no previous record yet.
    return byte < 0 ? QString() : CaracterParaTexto(static_cast<unsigned char>(byte));
}

QByteArrayView TAnaliseEstrutura::Chave(const QByteArray &registro)
{
    // Columns 7 to 22: inscription and prefix.
    static const TArquivo chave{{}, 7, 16};
    // The result is a view and owns no bytes: the record must stay alive and unchanged while it is
    // used.
    return VistaCampo(registro, chave);
}

bool TAnaliseEstrutura::LayoutAtual() const
{
    // Tells the layout by the name of field 23, not by LayoutAnterior, so it follows the structure
    // actually loaded.
    return m_estrutura.Um.Campos(23).Nome == QLatin1String("2003");
}

bool TAnaliseEstrutura::Imprimiveis(const QByteArray &registro, int de, int ate)
{
    for (int c = de; c <= ate; ++c)
        if (!imprimivel(byteEm(registro, c))) {
            // RegistraErro shows this column for 1901.
            m_colunaInvalida = c;
            return false;
        }
    return true;
}

LinhaErroEstrutura TAnaliseEstrutura::Linha(int codigo, bool atual, const QString &tipo, const QString &posicao,
                                            const QString &conteudo) const
{
    const QByteArray &registro = atual ? m_atual : m_anterior;
    LinhaErroEstrutura l;
    l.CoMsg = QString::number(codigo);
    // Left blank if any of the 16 bytes is unprintable or absent.
    if (todosImprimiveis(registro, 7, 22))
        l.InscricaoPrefixo = QString::fromLatin1(registro.mid(6, 16));
    // In a 1902 the sequence is itself the fault, so the number is worked out from the last
    // accepted record instead of being read.
    if (codigo != 1902 && primeiroNaoDigito(registro, 1, 6) == 0) {
        l.Sequencia = QString::fromLatin1(registro.left(6));
        // After record 41, a current record numbered 000050 is listed under 42, its place in the
        // file.
        if (atual && l.Sequencia.toInt() != m_sequenciaAnterior + 1)
            l.Sequencia = seisDigitos(m_sequenciaAnterior + 1);
    } else {
        l.Sequencia = seisDigitos(atual ? m_sequenciaAnterior + 1 : m_sequenciaAnterior);
    }
    l.TipoCampo = tipo;
    l.PosicaoInicial = posicao;
    l.Conteudo = conteudo.left(20);
    return l;
}

void TAnaliseEstrutura::RegistraErro(int codigo)
{
    // The rows stay in memory for now: written to the database here, they would be undone with the
    // load.
    m_erro = true;
    m_linhasErro.clear();
    const int tr = m_estrutura.TamanhoRegistro;
    const TArquivoOrvi &u = m_estrutura.Um;
    const TArquivoOrvi &n = m_estrutura.Nove;
    const auto byteTexto = [](const QByteArray &r, int coluna) {
        const int b = byteEm(r, coluna);
        return b < 0 ? QString() : CaracterParaTexto(static_cast<unsigned char>(b));
    };
    const auto tipoAtual = [&] { return Linha(codigo, true, QStringLiteral("1"), {}, ColunaTipo(m_atual)); };
    const auto tipoAnterior = [&] { return Linha(codigo, false, QStringLiteral("1"), {}, ColunaTipo(m_anterior)); };
    const QString indicadorAnterior = byteTexto(m_anterior, u.Campos(21).Posicao);
    const auto impressoOuVazio = [&](const TArquivo &d) {
        return todosImprimiveis(m_atual, d.Posicao, d.Posicao + d.Tamanho - 1) ? Texto(m_atual, d) : QString();
    };

    // TipoCampo says what Conteudo holds: 0 sequence, 1 type, 2 indicator, 8 inscription, 5 the
    // bytes at a column, 9 and A the expected and found lengths, 3 and 4 the trailer's fields 5
    // and 6, 6 and 7 the establishments and links counted in the load.
    switch (codigo) {
    case 1900: {
        const int primeiro = byteEm(m_atual, tr + 1);
        QString conteudo;
        if (imprimivel(primeiro)
            || (primeiro >= 0 && CaracterParaTexto(static_cast<unsigned char>(primeiro)).size() == 1))
            conteudo = CaracterParaTexto(static_cast<unsigned char>(primeiro));
        else if (primeiro >= 0)
            conteudo = hexa(primeiro) + (imprimivel(m_posterior) ? QStringLiteral("(hexadecimal)") : QString());
        // The second byte brings its own "(hexadecimal)" if it needs one. That is why the first
        // byte gets the suffix just before a printable byte: 0D and 00 show as
        // "0D00(hexadecimal)", 0D and Y as "0D(hexadecimal)Y".
        if (m_tipoFim == 1 || m_tipoFim == 2)
            conteudo += byteTexto(m_atual, tr + 2);
        m_linhasErro << Linha(codigo, true, QStringLiteral("5"), QString::number(tr + 1), conteudo);
        break;
    }
    case 1901:
        m_linhasErro << Linha(codigo, true, QStringLiteral("5"), QString::number(m_colunaInvalida),
                              byteTexto(m_atual, m_colunaInvalida));
        break;
    case 1902:
        // The first record has no predecessor to show.
        if (m_registros > 1)
            m_linhasErro << Linha(codigo, false, QStringLiteral("0"), {}, Texto(m_anterior, u.Campos(1)));
        m_linhasErro << Linha(codigo, true, QStringLiteral("0"), {}, Texto(m_atual, u.Campos(1)));
        break;
    case 1903:
        m_linhasErro << tipoAnterior()
                     << Linha(codigo, true, QStringLiteral("5"), QStringLiteral("1"), byteTexto(m_atual, 1));
        break;
    case 1904:
        // A last record of 300 bytes where the step is 308 gives the rows 308 and 300.
        m_linhasErro << Linha(codigo, true, QStringLiteral("9"), {}, QString::number(m_passo))
                     << Linha(codigo, true, QStringLiteral("A"), {}, QString::number(m_atual.size()));
        break;
    case 1905: m_linhasErro << tipoAnterior(); break;
    case 1906:
    case 1907:
    case 1913:
    case 1921: m_linhasErro << tipoAtual(); break;
    case 1908:
    case 1910:
    case 1916:
    case 1917:
    case 1918: m_linhasErro << tipoAnterior() << tipoAtual(); break;
    case 1909:
    case 1914:
    case 1915:
        m_linhasErro << tipoAnterior() << Linha(codigo, false, QStringLiteral("2"), {}, indicadorAnterior)
                     << tipoAtual();
        break;
    case 1911:
        m_linhasErro << Linha(codigo, true, QStringLiteral("5"), QString::number(u.Campos(23).Posicao),
                              impressoOuVazio(u.Campos(23)));
        break;
    case 1912:
        m_linhasErro << Linha(codigo, true, QStringLiteral("2"), {}, byteTexto(m_atual, u.Campos(21).Posicao));
        break;
    case 1919:
        m_linhasErro << tipoAtual() << Linha(codigo, true, QStringLiteral("3"), {}, impressoOuVazio(n.Campos(5)))
                     << Linha(codigo, true, QStringLiteral("6"), {}, QString::number(m_estabelecimentos));
        break;
    case 1920:
        m_linhasErro << tipoAtual() << Linha(codigo, true, QStringLiteral("4"), {}, impressoOuVazio(n.Campos(6)))
                     << Linha(codigo, true, QStringLiteral("7"), {}, QString::number(m_vinculos));
        break;
    case 1922: {
        // Turns the code left by the digit test into the field's number in the layout; a code
        // other than 0, 8 or 1 means the indicator, field 21.
        const int campo = m_campoInvalido == '0' ? 1 : m_campoInvalido == '8' ? 2 : m_campoInvalido == '1' ? 4 : 21;
        QString conteudo = byteTexto(m_atual, m_colunaInvalida);
        if (campo == 1 || campo == 2) {
            const TArquivo &d = u.Campos(campo);
            // The whole field is shown when it is printable, so a sequence "00012A" appears
            // complete. Otherwise the faulty byte stands alone.
            if (todosImprimiveis(m_atual, d.Posicao, d.Posicao + d.Tamanho - 1))
                conteudo = Texto(m_atual, d);
        }
        m_linhasErro << Linha(codigo, true, QString(QLatin1Char(m_campoInvalido)), QString::number(m_colunaInvalida),
                              conteudo);
        break;
    }
    case 1923: {
        int coluna = 1;
        // Reports the first unprintable column, which may come before the line break: with a tab
        // in column 40 and a CR in column 200, the row says 40. The line break itself ends the
        // search within the record.
        while (coluna <= tr && imprimivel(byteEm(m_atual, coluna)))
            ++coluna;
        m_linhasErro << Linha(codigo, true, QStringLiteral("5"), QString::number(coluna), byteTexto(m_atual, coluna));
        break;
    }
    case 1924:
    default: m_linhasErro << Linha(codigo, true, {}, {}, {}); break;
    }
}

void TAnaliseEstrutura::GravaErros(const QString &anoBase)
{
    const QSqlDatabase db = banco();
    // Rebuilt each time, so the table holds the rows of one error alone.
    apagaSeTrabalho(db, Te8Stru);
    Esquema::criaTabela(db, Tabelas::BancoTrabalho, TabelasTrabalho::estrutura(Te8Stru), false);
    Tabela t(Te8Stru, BancoOrvi::NomeConexao);
    t.open();
    for (const LinhaErroEstrutura &l : std::as_const(m_linhasErro)) {
        t.append();
        t.setString(QStringLiteral("AnBase"), anoBase);
        t.setString(QStringLiteral("CoMsg"), l.CoMsg);
        t.setString(QStringLiteral("Sequencia"), l.Sequencia);
        t.setString(QStringLiteral("InscricaoPrefixo"), l.InscricaoPrefixo);
        t.setString(QStringLiteral("TipoCampo"), l.TipoCampo);
        t.setString(QStringLiteral("PosicaoInicial"), l.PosicaoInicial);
        t.setString(QStringLiteral("Conteudo"), l.Conteudo);
        t.post();
    }
    t.close();
}
