// The protocol check on a large declaration file (default 1,200 MB): a file of framed
// records, sealed, with its protocol beside it, validated as the protocol assistant
// does. What matters is the peak memory, which must stay far below the file's size;
// beside it the time of md5sum over the same file.
//
//     bench_protocolo [megabytes]
#include "bench/Medida.h"
#include "platform/disco/Orvi2003.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Records of 350 columns and CR LF, as many as fill `megabytes`; sealed and delivered.
bool escreve(const QString &caminho, qint64 megabytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray registro = QByteArray(350, '2') + "\r\n";
    QByteArray bloco;
    for (int i = 0; i < 1000; ++i)
        bloco += registro;
    for (qint64 escritos = 0; escritos < megabytes * 1024 * 1024; escritos += bloco.size())
        if (f.write(bloco) != bloco.size())
            return false;
    f.close();

    char selo[TamanhoBufferSelo];
    if (!hashFileGenerate(QFile::encodeName(caminho).constData(), selo) || !f.open(QIODevice::ReadWrite))
        return false;
    const qint64 posicao = PosicaoSelo(f);
    if (posicao < 0 || !f.seek(posicao) || f.write(selo, TamanhoSelo) != TamanhoSelo)
        return false;
    f.close();
    QFile protocolo(QDir(QFileInfo(caminho).path()).filePath(QStringLiteral("Orvi2003.pro")));
    return protocolo.open(QIODevice::WriteOnly)
           && protocolo.write("PROTOCOLO ORVI2003\r\nCREA=CR1\r\nDATA=15032004\r\nHASH=H1\r\nSELO=" + QByteArray(selo)
                              + "\r\n")
                  > 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = std::max(1, argc > 1 ? std::atoi(argv[1]) : 1200);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Orvi2003"));
    if (!escreve(arquivo, megabytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arquivo));
        return 1;
    }
    std::printf("file %lld MB, peak before the check %ld MB\n", QFile(arquivo).size() / (1024 * 1024),
                Medida::picoMemoriaMb());

    char crea[TamanhoBufferCrea];
    char data[TamanhoBufferData];
    char hash[TamanhoBufferHash];
    const Medida::Cronometro cronometro;
    const int valido = protocolValidate(QFile::encodeName(arquivo).constData(), crea, data, hash);
    const Medida::Tempo tempo = cronometro.decorrido();
    if (!valido) {
        std::fprintf(stderr, "the protocol was refused\n");
        return 1;
    }
    Medida::relata(QStringLiteral("protocol check"), tempo,
                   Medida::base(QStringLiteral("base_protocolo.sh"), {arquivo}));
    return 0;
}
