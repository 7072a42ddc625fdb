#include "Orvi2003.h"

#include <QCryptographicHash>
#include <QFile>

#include <cstring>

namespace {
constexpr qint64 TamanhoRegistro = 352;
}

extern "C" int hashFileGenerate(const char *caminho, char *selo)
{
    selo[0] = '\0';
    QFile arquivo(QFile::decodeName(caminho));
    if (!arquivo.open(QIODevice::ReadOnly))
        return 0;
    QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError || bytes.size() < TamanhoRegistro)
        return 0;
    const qsizetype inicio = bytes.size() - TamanhoBufferSelo;
    std::memset(bytes.data() + inicio, ' ', TamanhoSelo);
    const QByteArray hex = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper();
    std::memcpy(selo, hex.constData(), TamanhoSelo);
    selo[TamanhoSelo] = '\0';
    return 1;
}
