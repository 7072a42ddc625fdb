/*
 * Computes the seal of a declaration from the file on disk and places it in the declaration itself
 * or in a protocol file beside it. The declaration's content must therefore be final before either
 * is written.
 */
#include "tests/support/ProtocoloTeste.h"

#include "platform/disco/Orvi2003.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace ProtocoloTeste {

QByteArray texto(const QByteArray &crea, const QByteArray &data, const QByteArray &hash, const QByteArray &selo)
{
    return "PROTOCOLO ORVI2003\r\nCREA=" + crea + "\r\nDATA=" + data + "\r\nHASH=" + hash + "\r\nSELO=" + selo + "\r\n";
}

QByteArray selo(const QString &declaracao)
{
    char s[TamanhoBufferSelo];
    // The buffer is read, up to its terminating zero, only when the generation succeeded.
    return hashFileGenerate(QFile::encodeName(declaracao).constData(), s) ? QByteArray(s) : QByteArray();
}

void sela(const QString &declaracao)
{
    const QByteArray s = selo(declaracao);
    ASSERT_EQ(s.size(), TamanhoSelo) << declaracao.toStdString();
    QFile f(declaracao);
    // ReadWrite keeps the existing content; WriteOnly alone would truncate the declaration.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 posicao = PosicaoSelo(f);
    ASSERT_GE(posicao, 0);
    ASSERT_TRUE(f.seek(posicao));
    ASSERT_EQ(f.write(s), s.size());
}

QString grava(const QString &declaracao, const QByteArray &crea, const QByteArray &data, const QByteArray &hash)
{
    const QString caminho = QFileInfo(declaracao).dir().filePath(QStringLiteral("Orvi2003.pro"));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The seal is computed again here, not read back from the declaration's seal columns.
    f.write(texto(crea, data, hash, selo(declaracao)));
    return caminho;
}

} // namespace ProtocoloTeste
