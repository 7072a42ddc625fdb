#include "platform/disco/Orvi2003.h"

#include "platform/disco/Disquete.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 Colunas = 350;
constexpr qint64 ColunaSelo = 319;
constexpr char CtrlZ = '\x1a';
constexpr qint64 BlocoLeitura = 64 * 1024;

const QString NomeProtocolo = QStringLiteral("Orvi2003.pro");

bool le(QIODevice &arquivo, qint64 posicao, char *destino, qint64 quantos)
{
    return arquivo.seek(posicao) && arquivo.read(destino, quantos) == quantos;
}

void copia(const QByteArray &texto, char *destino)
{
    std::memcpy(destino, texto.constData(), size_t(texto.size()));
    destino[texto.size()] = '\0';
}

// The fields of a protocol file, or nothing when it is not one.
struct Protocolo {
    QByteArray crea;
    QByteArray data;
    QByteArray hash;
    QByteArray selo;
};

bool imprimivelSemBrancos(const QByteArray &valor, int maximo)
{
    if (valor.isEmpty() || valor.size() > maximo)
        return false;
    for (const char c : valor)
        if (c < 33 || c > 126)
            return false;
    return true;
}

bool dataValida(const QByteArray &data)
{
    if (data.size() != 8)
        return false;
    for (const char c : data)
        if (c < '0' || c > '9')
            return false;
    return QDate(data.mid(4, 4).toInt(), data.mid(2, 2).toInt(), data.left(2).toInt()).isValid();
}

bool seloValido(const QByteArray &selo)
{
    if (selo.size() != TamanhoSelo)
        return false;
    for (const char c : selo)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

bool leProtocolo(const QString &caminho, Protocolo &p)
{
    QFile arquivo(caminho);
    if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texto = arquivo.read(TamanhoMaximoProtocolo + 1);
    if (arquivo.error() != QFileDevice::NoError || texto.size() > TamanhoMaximoProtocolo)
        return false;
    // A CR ends a line only before its LF: a last line ended by a lone CR is malformed.
    if (texto.endsWith('\r'))
        return false;
    QList<QByteArray> linhas = texto.split('\n');
    if (linhas.last().isEmpty())
        linhas.removeLast(); // the terminator of the last line
    if (linhas.size() != 5)
        return false;
    for (QByteArray &linha : linhas)
        if (linha.endsWith('\r'))
            linha.chop(1);
    const auto valor = [&](int i, const char *chave, QByteArray &destino) {
        const QByteArray prefixo = QByteArray(chave) + '=';
        if (!linhas.at(i).startsWith(prefixo))
            return false;
        destino = linhas.at(i).mid(prefixo.size());
        return true;
    };
    return linhas.at(0) == "PROTOCOLO ORVI2003" && valor(1, "CREA", p.crea) && valor(2, "DATA", p.data)
           && valor(3, "HASH", p.hash) && valor(4, "SELO", p.selo)
           && imprimivelSemBrancos(p.crea, TamanhoBufferCrea - 1) && dataValida(p.data)
           && imprimivelSemBrancos(p.hash, TamanhoBufferHash - 1) && seloValido(p.selo);
}

} // namespace

qint64 PosicaoSelo(QIODevice &arquivo)
{
    const qint64 tamanho = arquivo.size();
    if (tamanho < Colunas)
        return -1;
    char fim[2] = {0, 0};
    const qint64 lidos = arquivo.seek(Colunas) ? std::max<qint64>(0, arquivo.read(fim, 2)) : 0;
    int terminador = 0;
    if (lidos == 2 && ((fim[0] == '\r' && fim[1] == '\n') || (fim[0] == '\n' && fim[1] == '\r')))
        terminador = 2;
    else if (lidos >= 1 && (fim[0] == '\r' || fim[0] == '\n'))
        terminador = 1;
    const qint64 passo = Colunas + terminador;
    const qint64 sobra = tamanho % passo;
    const qint64 ultimo = tamanho - sobra - passo;
    if (ultimo < 0)
        return -1;
    if (sobra > 0) {
        char marca = 0;
        if (!le(arquivo, tamanho - sobra, &marca, 1) || marca != CtrlZ)
            return -1;
    }
    return ultimo + ColunaSelo - 1;
}

QByteArray SeloGravado(QIODevice &arquivo)
{
    const qint64 posicao = PosicaoSelo(arquivo);
    QByteArray selo(TamanhoSelo, '\0');
    if (posicao < 0 || !le(arquivo, posicao, selo.data(), TamanhoSelo))
        return {};
    return selo;
}

extern "C" int hashFileGenerate(const char *caminho, char *selo)
{
    selo[0] = '\0';
    QFile arquivo(QFile::decodeName(caminho));
    if (!arquivo.open(QIODevice::ReadOnly))
        return 0;
    const qint64 tamanho = arquivo.size();
    const qint64 posicao = PosicaoSelo(arquivo);
    if (posicao < 0 || !arquivo.seek(0))
        return 0;
    // In blocks: a declaration file may be far larger than the memory it deserves.
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray bloco(BlocoLeitura, Qt::Uninitialized);
    qint64 lidos = 0;
    for (qint64 n; (n = arquivo.read(bloco.data(), BlocoLeitura)) != 0; lidos += n) {
        if (n < 0)
            return 0;
        // The seal columns read as blanks, wherever a block boundary cuts them.
        const qint64 de = std::max(posicao, lidos);
        const qint64 ate = std::min(posicao + TamanhoSelo, lidos + n);
        if (de < ate)
            std::memset(bloco.data() + (de - lidos), ' ', size_t(ate - de));
        md5.addData(QByteArrayView(bloco.constData(), n));
    }
    // A file that changed size while it was read was framed on other bytes.
    if (lidos != tamanho)
        return 0;
    copia(md5.result().toHex().toUpper(), selo);
    return 1;
}

extern "C" int protocolValidate(const char *caminho, char *crea, char *data, char *hash)
{
    crea[0] = data[0] = hash[0] = '\0';
    const QString declaracao = QFile::decodeName(caminho);
    Protocolo p;
    if (!leProtocolo(CaminhoNaPasta(QFileInfo(declaracao).path(), NomeProtocolo), p))
        return 0;
    QFile arquivo(declaracao);
    if (!QFileInfo(declaracao).isFile() || !arquivo.open(QIODevice::ReadOnly) || SeloGravado(arquivo) != p.selo)
        return 0;
    arquivo.close();
    char calculado[TamanhoBufferSelo];
    if (!hashFileGenerate(caminho, calculado) || p.selo != calculado)
        return 0;
    copia(p.crea, crea);
    copia(p.data, data);
    copia(p.hash, hash);
    return 1;
}
