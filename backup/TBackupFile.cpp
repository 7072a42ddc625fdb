#include "backup/TBackupFile.h"

#include "backup/FormatoCopia.h"
#include "platform/Dialogos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <limits>

#include <zlib.h>

using namespace FormatoCopia;

namespace {

int nivelZlib(TCompressionLevel nivel)
{
    switch (nivel) {
    case TCompressionLevel::clFastest: return 1;
    case TCompressionLevel::clNone: return 0;
    case TCompressionLevel::clDefault: return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clMax: return 9;
    }
    return 1;
}

// One deflate stream for a run of blocks, each block a whole zlib stream of its own:
// starting each block afresh with a reset gives the same bytes as a new stream, without
// allocating and clearing the compressor's tables every 16 KB.
class Compressor {
public:
    explicit Compressor(int nivel) { m_ok = deflateInit2(&m_zs, nivel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Compressor()
    {
        if (m_ok)
            deflateEnd(&m_zs);
    }
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;

    // deflate's result for the block; `tamanho` gets the bytes written into `saida`.
    int comprime(char *entrada, qint64 n, QByteArray &saida, qint64 &tamanho)
    {
        if (!m_ok || deflateReset(&m_zs) != Z_OK)
            return Z_STREAM_ERROR;
        m_zs.next_in = reinterpret_cast<Bytef *>(entrada);
        m_zs.avail_in = uInt(n);
        m_zs.next_out = reinterpret_cast<Bytef *>(saida.data());
        m_zs.avail_out = uInt(saida.size());
        const int r = deflate(&m_zs, Z_FINISH);
        tamanho = saida.size() - qint64(m_zs.avail_out);
        return r;
    }
    // Whether the last block filled the output to the end.
    bool cheio() const { return m_zs.avail_out == 0; }

private:
    z_stream m_zs{};
    bool m_ok = false;
};

// Counts the bytes written to it and keeps none.
class Contador : public QIODevice {
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 tamanho) override { return tamanho; }
};

void expande(const QString &mascara, bool recursivo, QStringList &lista)
{
    const qsizetype barra = mascara.lastIndexOf(QLatin1Char('/'));
    const QString pasta = barra < 0 ? QStringLiteral(".") : (barra == 0 ? QStringLiteral("/") : mascara.left(barra));
    QString padrao = mascara.mid(barra + 1);
    // As the old file system: "*.*" also takes names without a dot.
    const QString padraoBusca = padrao == QLatin1String("*.*") ? QStringLiteral("*") : padrao;
    const QRegularExpression filtro(QRegularExpression::wildcardToRegularExpression(padraoBusca),
                                    QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList entradas = QDir(pasta).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entrada : entradas) {
        if (!filtro.match(entrada.fileName()).hasMatch())
            continue;
        if (entrada.isDir()) {
            // A linked folder could lead back into itself.
            if (recursivo && !entrada.isSymLink())
                expande(entrada.absoluteFilePath() + QLatin1Char('/') + padrao, true, lista);
        } else {
            lista << entrada.absoluteFilePath();
        }
    }
}

} // namespace

void TBackupFile::setBackupMode(TBackupMode modo)
{
    if (modo == TBackupMode::bmIncremental && m_backupMode != modo)
        SetArchiveFlag = true;
    m_backupMode = modo;
}

QString TBackupFile::textoErro(qint32 codigo)
{
    switch (codigo) {
    case ErroLeituraArquivo: return QStringLiteral("Não foi possível ler o arquivo");
    case ErroLeituraCopia: return QStringLiteral("Não foi possível ler a cópia de segurança");
    case ErroGravacaoCopia: return QStringLiteral("Não foi possível gravar a cópia de segurança");
    case ErroTipoCopia: return QStringLiteral("A cópia de segurança é inválida ou está danificada");
    case ErroCompressao: return QStringLiteral("Erro na compressão dos dados");
    case ErroListaIdentidades:
        return QStringLiteral("Não foi possível criar o arquivo temporário com a lista dos arquivos copiados");
    default: return {};
    }
}

void TBackupFile::Erro(qint32 Code)
{
    const QString texto = textoErro(Code);
    if (OnError)
        OnError(*this, Code, texto);
    else
        Dialogos::erro(texto);
}

void TBackupFile::falha(qint32 codigo)
{
    if (m_errorCode == 0)
        m_errorCode = codigo;
    m_running = false;
}

void TBackupFile::processaMensagens()
{
    if (m_atendeMensagens && QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TBackupFile::progresso(const QString &nome)
{
    if (!OnProgress)
        return;
    // 64-bit and guarded: a damaged header may announce any total.
    qint64 percentual = m_totalBytes > 0 ? m_bytesDone * 100 / m_totalBytes : 0;
    percentual = std::clamp<qint64>(percentual, 0, 100);
    OnProgress(*this, nome, TPercentage(percentual), m_running);
}

bool TBackupFile::pedeVolume(quint16 volume)
{
    m_running = true;
    if (OnNeedDisk) {
        OnNeedDisk(*this, volume, m_running);
    } else {
        Dialogos::Caixa caixa;
        caixa.tipo = Dialogos::Tipo::Informacao;
        caixa.texto = QStringLiteral("Insira o volume n° %1 e clique em OK para continuar.").arg(volume);
        caixa.botoes = Dialogos::Ok | Dialogos::Cancela;
        m_running = Dialogos::mostra(caixa) == Dialogos::Ok;
    }
    return m_running;
}

qint32 TBackupFile::dataDos(const QDateTime &momento)
{
    QDateTime m = momento.toLocalTime();
    if (!m.isValid() || m.date().year() < 1980)
        m = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    if (m.date().year() > 2107)
        m = QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58));
    const QDate d = m.date();
    const QTime t = m.time();
    const quint32 data = quint32((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    const quint32 hora = quint32(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
    return qint32(data << 16 | hora);
}

QDateTime TBackupFile::deDataDos(qint32 valor)
{
    const quint32 v = quint32(valor);
    const quint32 data = v >> 16;
    const quint32 hora = v & 0xFFFF;
    const QDate d(int(1980 + (data >> 9)), int((data >> 5) & 15), int(data & 31));
    const QTime t(int(hora >> 11), int((hora >> 5) & 63), int((hora & 31) * 2));
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t);
}

QStringList TBackupFile::expandeMascara(const QString &linha)
{
    QString mascara = linha.trimmed();
    bool recursivo = false;
    // The switch is its own word at the end of the line, never a piece of the path.
    if (mascara.endsWith(QLatin1String(" /s"), Qt::CaseInsensitive)) {
        recursivo = true;
        mascara = mascara.chopped(3).trimmed();
    }
    QStringList lista;
    if (!mascara.isEmpty())
        expande(mascara, recursivo, lista);
    return lista;
}

bool TBackupFile::Backup(const QStringList &FileList, const QString &ArchiveName)
{
    const bool fluxo = ArchiveName == NomeFluxo;
    m_errorCode = 0;
    m_busy = true;
    struct Ocupado {
        bool &busy;
        bool concluido = false;
        ~Ocupado()
        {
            if (!concluido)
                busy = false;
        }
    } ocupado{m_busy};

    const QString arquivoCopia = fluxo ? QString() : QFileInfo(ArchiveName).absoluteFilePath();
    QStringList lista;
    QSet<QString> vistos;
    for (const QString &linha : FileList)
        for (const QString &nome : expandeMascara(linha))
            if (nome != arquivoCopia && !vistos.contains(nome)) {
                vistos.insert(nome);
                lista << nome;
            }

    m_running = true;
    m_totalBytes = 0;
    m_bytesDone = 0;
    m_filesDone = 0;
    m_currentFile.clear();
    progresso({});

    QByteArray identidades;
    for (const QString &nome : lista) {
        const QFileInfo info(nome);
        if (!info.exists())
            continue;
        QFile arquivo(nome);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            m_currentFile = nome;
            falha(ErroLeituraArquivo);
            break;
        }
        m_totalBytes += arquivo.size();
        if (SaveFileID)
            identidades += QFile::encodeName(nome) + '\t' + QByteArray::number(dataDos(info.lastModified())) + '='
                           + QByteArray::number(arquivo.size()) + "\r\n";
    }

    QTemporaryFile listaTemporaria(QDir(QDir::tempPath()).filePath(QStringLiteral("FIDXXXXXX")));
    bool comLista = false;
    if (SaveFileID && m_running) {
        if (listaTemporaria.open() && listaTemporaria.write(identidades) == identidades.size()
            && listaTemporaria.flush()) {
            listaTemporaria.close();
            lista.prepend(listaTemporaria.fileName());
            m_totalBytes += identidades.size();
            comLista = true;
        } else {
            falha(ErroListaIdentidades);
        }
    }

    std::unique_ptr<GravacaoVolumes> volumes;
    QIODevice *saida = nullptr;
    quint64 identidade = 0;
    m_relatoGravacao = {};
    m_fileCount = qint32(lista.size() - (comLista ? 1 : 0));
    if (m_running) {
        if (fluxo) {
            saida = StreamOut;
            identidade = VolumesCopia::novaIdentidade();
        } else {
            volumes = std::make_unique<GravacaoVolumes>(ArchiveName);
            identidade = volumes->identidade();
            saida = volumes->abreProximo();
        }
        // The header counts towards the first volume's size.
        m_inicioVolume = saida ? saida->pos() : 0;
        m_blocosVolume = 0;
        const qint32 total = qint32(std::min<qint64>(m_totalBytes, std::numeric_limits<qint32>::max()));
        if (!saida || !escreveTexto(*saida, BackupTitle.toLatin1()) || !escreveInt32(*saida, total)
            || !escreveInt32(*saida, m_fileCount))
            falha(ErroGravacaoCopia);
    }

    for (qsizetype i = 0; i < lista.size() && m_running; ++i) {
        const QString nome = lista[i].trimmed();
        const QFileInfo info(nome);
        if (!info.exists())
            continue;
        const bool ehLista = comLista && i == 0;
        if (!escreveTexto(*saida, ehLista ? NomeLista : QFile::encodeName(nome.toLower()))) {
            falha(ErroGravacaoCopia);
            break;
        }
        m_currentFile = nome;
        QFile origem(nome);
        if (!origem.open(QIODevice::ReadOnly)) {
            falha(ErroLeituraArquivo);
            break;
        }
        if (!escreveInt32(*saida, dataDos(info.lastModified()))) {
            falha(ErroGravacaoCopia);
            break;
        }
        qint64 restantes = origem.size();
        while (escreveParteDados(*saida, origem, restantes) && restantes > 0 && m_running && volumes
               && trocaVolumeGravacao(*volumes, saida)) {
        }
        if (!ehLista)
            ++m_filesDone;
    }

    bool concluida = false;
    if (m_running) {
        const EtiquetaVolume etiqueta{volumes ? volumes->numero() : quint16(1), identidade};
        concluida = escreveEtiqueta(*saida, etiqueta) && escreveInt32(*saida, 0) && (!volumes || volumes->conclui());
        if (!concluida)
            falha(ErroGravacaoCopia);
    }
    if (volumes)
        m_relatoGravacao = volumes->relato();
    // An unfinished volume is dropped; the file of its name keeps what it had.
    volumes.reset();
    if (OnProgress)
        OnProgress(*this, {}, 100, m_running);
    if (m_errorCode != 0) {
        m_busy = false;
        ocupado.concluido = true;
        // While the name is still there: the message names the file that could not be read.
        Erro(m_errorCode);
    }
    m_currentFile.clear();
    return concluida;
}

bool TBackupFile::escreveParteDados(QIODevice &saida, QFile &origem, qint64 &restantes)
{
    if (saida.write(AssinaturaEC2) != AssinaturaEC2.size()) {
        falha(ErroGravacaoCopia);
        return false;
    }
    const bool porVolume = MaxSize > 0 && StreamOut != &saida;
    // A fresh volume always takes a block, so that a small MaxSize still moves on.
    auto cabe = [&] {
        return !porVolume || m_blocosVolume == 0
               || saida.pos() - m_inicioVolume < qint64(MaxSize) - (TamanhoBloco + 100);
    };
    QByteArray entrada(TamanhoBloco, Qt::Uninitialized);
    QByteArray comprimido(TamanhoBloco, Qt::Uninitialized);
    Compressor compressor(nivelZlib(CompressionLevel));
    while (restantes > 0 && m_running && cabe()) {
        const qint64 n = origem.read(entrada.data(), std::min<qint64>(TamanhoBloco, restantes));
        // Short of its size: the file changed or its disk failed, not the archive's.
        if (n <= 0) {
            falha(ErroLeituraArquivo);
            return false;
        }
        restantes -= n;
        m_bytesDone += n;

        qint64 tamanhoZ = 0;
        const int r = compressor.comprime(entrada.data(), n, comprimido, tamanhoZ);
        bool escrito;
        if (r == Z_STREAM_END)
            escrito = escreveInt32(saida, qint32(tamanhoZ))
                      && saida.write(comprimido.constData(), tamanhoZ) == tamanhoZ;
        else if (r == Z_OK && compressor.cheio())
            escrito = escreveInt32(saida, qint32(-n)) && saida.write(entrada.constData(), n) == n;
        else {
            falha(ErroCompressao);
            return false;
        }
        if (!escrito) {
            falha(ErroGravacaoCopia);
            return false;
        }
        ++m_blocosVolume;
        processaMensagens();
        progresso(m_currentFile);
    }
    if (!escreveInt32(saida, 0)) {
        falha(ErroGravacaoCopia);
        return false;
    }
    return true;
}

bool TBackupFile::trocaVolumeGravacao(GravacaoVolumes &volumes, QIODevice *&saida)
{
    const quint16 proximo = volumes.numero() + 1;
    const QByteArray entrada = ProximoDisco + QByteArray::number(proximo).rightJustified(3, '0');
    if (!volumes.admiteProximo() || !escreveEtiqueta(*saida, {volumes.numero(), volumes.identidade()})
        || !escreveTexto(*saida, entrada) || !volumes.fecha()) {
        falha(ErroGravacaoCopia);
        return false;
    }
    saida = nullptr;
    if (!pedeVolume(proximo))
        return false;
    saida = volumes.abreProximo();
    if (!saida) {
        falha(ErroGravacaoCopia);
        return false;
    }
    m_inicioVolume = 0;
    m_blocosVolume = 0;
    return true;
}

qint64 TBackupFile::TamanhoCopia(const QStringList &FileList) const
{
    TBackupFile medida;
    medida.BackupTitle = BackupTitle;
    medida.CompressionLevel = CompressionLevel;
    medida.SaveFileID = SaveFileID;
    // What fails here fails again, and is reported, in the backup itself.
    medida.OnError = [](TBackupFile &, qint32, const QString &) {};
    medida.m_atendeMensagens = false;
    Contador contador;
    contador.open(QIODevice::WriteOnly);
    medida.StreamOut = &contador;
    medida.Backup(FileList, NomeFluxo);
    return contador.pos();
}

qint64 TBackupFile::TamanhoMaximoCopia(const QStringList &FileList) const
{
    // Each block with its length and what zlib adds to a block it cannot shrink; each
    // file with its entry, data part and identity line; the header, the mark, the end.
    qint64 total = 128 + BackupTitle.toLatin1().size();
    for (const QString &linha : FileList)
        for (const QString &nome : expandeMascara(linha)) {
            const qint64 tamanho = QFileInfo(nome).size();
            const qint64 blocos = (tamanho + TamanhoBloco - 1) / TamanhoBloco;
            total += tamanho + blocos * 20 + 2 * QFile::encodeName(nome).size() + 96;
        }
    return total;
}
