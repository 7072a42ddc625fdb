#include "backup/FormatoCopia.h"
#include "backup/TBackupFile.h"
#include "backup/VolumesCopia.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <csignal>
#include <functional>
#include <limits>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using ArquivosTeste::grava;

QByteArray aleatorios(qint64 n, quint32 semente = 7)
{
    QRandomGenerator gerador(semente);
    QByteArray dados(n, Qt::Uninitialized);
    for (qint64 i = 0; i < n; ++i)
        dados[i] = char(gerador.bounded(256));
    return dados;
}

QByteArray texto(qint64 n)
{
    QByteArray dados;
    while (dados.size() < n)
        dados += "BD8VINC 2003 00000000000191 01 EMPREGADO DE TAL\r\n";
    return dados.left(n);
}

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

QStringList arquivosEm(const QString &pasta)
{
    QStringList nomes;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        nomes << QDir(pasta).relativeFilePath(it.next());
    nomes.sort();
    return nomes;
}

// An archive written by hand, for shapes the writer never makes.
struct Montagem {
    QByteArray bytes;
    Montagem &int32(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
        return *this;
    }
    Montagem &texto(const QByteArray &t) { return int32(qint32(t.size())).cru(t); }
    Montagem &cru(const QByteArray &t)
    {
        bytes += t;
        return *this;
    }
    Montagem &cabecalho(qint32 total = 3, qint32 quantidade = 1)
    {
        return texto("Orvi2003").int32(total).int32(quantidade);
    }
    Montagem &entrada(const QByteArray &nome)
    {
        return texto(nome).int32(TBackupFile::dataDos(QDateTime::currentDateTime()));
    }
    Montagem &ec2Cru(const QByteArray &dados)
    {
        return cru(QByteArray("EC2\0", 4)).int32(-qint32(dados.size())).cru(dados).int32(0);
    }
};

// Walks the blocks of the first entry's data part of an archive written by the component.
QList<qint32> blocosDaPrimeiraEntrada(const QByteArray &copia)
{
    // Bytes past the end read as zeros: a broken archive ends the walk, not the test.
    auto int32 = [&](qsizetype p) {
        char bytes[4] = {};
        const QByteArray parte = copia.mid(p, 4);
        std::copy(parte.begin(), parte.end(), bytes);
        return qFromLittleEndian<qint32>(bytes);
    };
    qsizetype p = 4 + int32(0) + 8;
    p += 4 + int32(p) + 4;
    EXPECT_EQ(copia.mid(p, 4), QByteArray("EC2\0", 4));
    p += 4;
    QList<qint32> blocos;
    for (qint32 l = int32(p); l != 0; l = int32(p)) {
        blocos << l;
        p += 4 + std::abs(l);
    }
    return blocos;
}

class ArquivoCopia : public ::testing::Test {
protected:
    QTemporaryDir raiz;
    QString origem = raiz.filePath(QStringLiteral("origem"));
    QString alvo = raiz.filePath(QStringLiteral("alvo"));
    QString copia = raiz.filePath(QStringLiteral("copia.bkp"));
    DialogosRoteiro dialogos;
    TBackupFile bk;
    QList<qint32> erros;

    void SetUp() override
    {
        QDir().mkpath(origem);
        QDir().mkpath(alvo);
        bk.OnError = [this](TBackupFile &, qint32 codigo, const QString &) { erros << codigo; };
    }
    QString em(const QString &nome) const { return QDir(origem).filePath(nome); }
    void gravaCopia(const QByteArray &bytes) { grava(copia, bytes); }
};

TEST_F(ArquivoCopia, IdaEVoltaDeArquivosDeVariosTamanhos)
{
    const QList<QPair<QString, QByteArray>> arquivos{
        {QStringLiteral("vazio.db"), {}},
        {QStringLiteral("aleatorio.db"), aleatorios(2 * 16384 + 5)},
        {QStringLiteral("texto.db"), texto(100000)},
        {QStringLiteral("exato.db"), texto(16384)},
        {QStringLiteral("um_a_mais.db"), texto(16385)},
    };
    for (const auto &[nome, dados] : arquivos)
        grava(em(nome), dados);
    const QDateTime antiga(QDate(2003, 5, 17), QTime(10, 30, 42));
    {
        QFile f(em(QStringLiteral("texto.db")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(antiga, QFileDevice::FileModificationTime));
    }

    ASSERT_TRUE(bk.Backup({origem + QStringLiteral("/*.db")}, copia));
    EXPECT_EQ(bk.FileCount(), 5);
    EXPECT_EQ(bk.FilesDone(), 5);
    EXPECT_TRUE(erros.isEmpty());

    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(bk.FilesDone(), 5);
    for (const auto &[nome, dados] : arquivos)
        EXPECT_EQ(le(QDir(alvo).filePath(nome)), dados) << nome.toStdString();
    EXPECT_EQ(QFileInfo(QDir(alvo).filePath(QStringLiteral("texto.db"))).lastModified(), antiga);
}

TEST_F(ArquivoCopia, BlocosDoFormato)
{
    struct Caso {
        QByteArray dados;
        TCompressionLevel nivel;
        QList<bool> positivos; // per block: stored compressed (true) or as read (false)
        QList<int> tamanhosCrus;
    };
    const QList<Caso> casos{
        {texto(16384), TCompressionLevel::clFastest, {true}, {}},
        {texto(16385), TCompressionLevel::clMax, {true, true}, {}},
        {texto(2 * 16384), TCompressionLevel::clNone, {false, false}, {16384, 16384}},
        {aleatorios(16384 + 10), TCompressionLevel::clMax, {false, true}, {16384, 0}},
        {{}, TCompressionLevel::clFastest, {}, {}},
    };
    for (const Caso &c : casos) {
        grava(em(QStringLiteral("a.db")), c.dados);
        bk.CompressionLevel = c.nivel;
        ASSERT_TRUE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
        const QList<qint32> blocos = blocosDaPrimeiraEntrada(le(copia));
        ASSERT_EQ(blocos.size(), c.positivos.size());
        for (qsizetype i = 0; i < blocos.size(); ++i) {
            EXPECT_EQ(blocos[i] > 0, c.positivos[i]) << "block " << i;
            if (!c.positivos[i]) {
                EXPECT_EQ(-blocos[i], c.tamanhosCrus[i]);
            }
        }
        ASSERT_TRUE(bk.Restore(copia, alvo));
        EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("a.db"))), c.dados);
    }
    // Header: title, total of the sizes, number of files.
    const QByteArray cabecalho = le(copia).left(20);
    EXPECT_EQ(cabecalho.left(4), QByteArray("\0\0\0\0", 4));
    bk.BackupTitle = QStringLiteral("Orvi2003");
    grava(em(QStringLiteral("a.db")), "abc");
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    Montagem esperado;
    // The stored name is lower-cased, whatever the folder's case.
    esperado.texto("Orvi2003").int32(3).int32(1).texto(QFile::encodeName(em(QStringLiteral("a.db")).toLower()));
    EXPECT_TRUE(le(copia).startsWith(esperado.bytes));
    EXPECT_TRUE(le(copia).endsWith(QByteArray(4, '\0')));
    EXPECT_TRUE(le(copia).chopped(4 + FormatoCopia::TamanhoEtiqueta).endsWith(QByteArray(4, '\0')))
        << "end of the data part, the volume's mark, then end of the list";
    EXPECT_EQ(VolumesCopia::etiquetaNoFim(copia).value_or(FormatoCopia::EtiquetaVolume{}).volume, 1);
}

TEST_F(ArquivoCopia, VolumesComMaxSize)
{
    const QByteArray grande = aleatorios(100000, 3);
    grava(em(QStringLiteral("grande.db")), grande);
    grava(em(QStringLiteral("pequeno.db")), texto(500));
    bk.MaxSize = 40000;
    QList<quint16> pedidos;
    bk.OnNeedDisk = [&](TBackupFile &, quint16 volume, bool &continua) {
        pedidos << volume;
        continua = true;
    };
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("grande.db")), em(QStringLiteral("pequeno.db"))}, copia));
    ASSERT_GE(pedidos.size(), 2);
    EXPECT_EQ(pedidos.first(), 2);
    const QByteArray primeiro = le(copia);
    EXPECT_LE(primeiro.size(), 40000);
    EXPECT_TRUE(primeiro.endsWith(Montagem().texto("NEXT:DISK002").bytes));
    EXPECT_TRUE(primeiro.chopped(16 + FormatoCopia::TamanhoEtiqueta).endsWith(QByteArray(4, '\0')));
    const QString segundo = raiz.filePath(QStringLiteral("copia.002"));
    EXPECT_TRUE(le(segundo).startsWith(QByteArray("EC2\0", 4)));
    // Each volume ends with the mark of the archive and its own number.
    const auto marca = VolumesCopia::etiquetaNoFim(copia);
    ASSERT_TRUE(marca.has_value());
    EXPECT_EQ(marca->volume, 1);
    EXPECT_EQ(VolumesCopia::etiquetaNoFim(segundo), (FormatoCopia::EtiquetaVolume{2, marca->copia}));
    EXPECT_TRUE(QFileInfo::exists(raiz.filePath(QStringLiteral("copia.003"))));

    pedidos.clear();
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(pedidos.first(), 2);
    EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("grande.db"))), grande);
    EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("pequeno.db"))), texto(500));

    // Cancelling the prompt stops the backup: no end of list, no further volume.
    QFile::remove(segundo);
    bk.OnNeedDisk = [](TBackupFile &, quint16, bool &continua) { continua = false; };
    EXPECT_FALSE(bk.Backup({em(QStringLiteral("grande.db"))}, copia));
    EXPECT_FALSE(QFileInfo::exists(segundo));
    EXPECT_TRUE(erros.isEmpty());

    // Without a handler the standard dialog asks, with the number of the volume.
    bk.OnNeedDisk = nullptr;
    dialogos.responde(Dialogos::Cancela);
    EXPECT_FALSE(bk.Backup({em(QStringLiteral("grande.db"))}, copia));
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Please insert disk 2 and click OK to continue.")});

    // The header is part of the first volume: once the position in the file reaches
    // MaxSize - 16484, the next block goes to the next volume.
    const qint32 aposPrimeiroBloco = 4 + qint32(bk.BackupTitle.toLatin1().size()) + 8 + 4
                                     + qint32(QFile::encodeName(em(QStringLiteral("grande.db"))).size()) + 4 + 4 + 4
                                     + 16384;
    bk.MaxSize = aposPrimeiroBloco + 16484;
    bk.OnNeedDisk = [](TBackupFile &, quint16, bool &continua) { continua = true; };
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("grande.db"))}, copia));
    EXPECT_EQ(blocosDaPrimeiraEntrada(le(copia)), QList<qint32>{-16384});
}

TEST_F(ArquivoCopia, ListaDeIdentidades)
{
    grava(em(QStringLiteral("a.db")), "12345");
    grava(em(QStringLiteral("b.db")), texto(20000));
    bk.SaveFileID = true;
    bk.BackupTitle = QStringLiteral("Orvi2003");
    ASSERT_TRUE(bk.Backup({origem + QStringLiteral("/*.*")}, copia));
    EXPECT_EQ(bk.FileCount(), 2);

    TBackupFile leitor;
    QStringList lista{QStringLiteral("antiga")};
    QString titulo;
    leitor.GetArchiveInfo(copia, &lista, titulo);
    EXPECT_EQ(titulo, QStringLiteral("Orvi2003"));
    EXPECT_EQ(leitor.FileCount(), 2);
    ASSERT_EQ(lista.size(), 2);
    lista.sort();
    const QString data = QString::number(TBackupFile::dataDos(QFileInfo(em(QStringLiteral("a.db"))).lastModified()));
    EXPECT_EQ(lista[0], em(QStringLiteral("a.db")) + QLatin1Char('\t') + data + QStringLiteral("=5"));
    EXPECT_TRUE(lista[1].endsWith(QStringLiteral("=20000")));
    EXPECT_EQ(leitor.TotalBytes(), 20005 + lista[0].size() + lista[1].size() + 4);

    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(arquivosEm(alvo), (QStringList{QStringLiteral("a.db"), QStringLiteral("b.db")}));
    EXPECT_EQ(bk.FilesDone(), 2);
}

TEST_F(ArquivoCopia, ExpansaoDasMascaras)
{
    grava(em(QStringLiteral("BD8EMP.DB")), "1");
    grava(em(QStringLiteral("semponto")), "2");
    grava(em(QStringLiteral("sub/interno.txt")), "3");
    grava(em(QStringLiteral("sub/fundo/mais.txt")), "4");
    grava(em(QStringLiteral("pasta.db/dentro.db")), "5");
    grava(em(QStringLiteral("pasta.db/outro.txt")), "6");
    auto relativos = [&](const QStringList &nomes) {
        QStringList r;
        for (const QString &n : nomes)
            r << QDir(origem).relativeFilePath(n);
        r.sort();
        return r;
    };
    EXPECT_EQ(relativos(TBackupFile::expandeMascara(origem + QStringLiteral("/bd8emp.*"))),
              QStringList{QStringLiteral("BD8EMP.DB")})
        << "the mask ignores case and the name keeps it";
    EXPECT_EQ(relativos(TBackupFile::expandeMascara(origem + QStringLiteral("/*.* /s"))),
              (QStringList{QStringLiteral("BD8EMP.DB"), QStringLiteral("pasta.db/dentro.db"),
                           QStringLiteral("pasta.db/outro.txt"), QStringLiteral("semponto"),
                           QStringLiteral("sub/fundo/mais.txt"), QStringLiteral("sub/interno.txt")}));
    EXPECT_EQ(relativos(TBackupFile::expandeMascara(origem + QStringLiteral("/*.db /S"))),
              (QStringList{QStringLiteral("BD8EMP.DB"), QStringLiteral("pasta.db/dentro.db")}));

    // "/s" inside a path is a folder, not the switch.
    grava(raiz.filePath(QStringLiteral("x/s/a.db")), "7");
    grava(raiz.filePath(QStringLiteral("x/s/f/b.db")), "8");
    EXPECT_EQ(TBackupFile::expandeMascara(raiz.filePath(QStringLiteral("x/s/*.db"))),
              QStringList{raiz.filePath(QStringLiteral("x/s/a.db"))});

    // Duplicates once, the archive itself never.
    grava(em(QStringLiteral("copia.bkp")), "velha");
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("*.db")), em(QStringLiteral("BD8EMP.*")), em(QStringLiteral("*.bkp"))},
                          em(QStringLiteral("copia.bkp"))));
    EXPECT_EQ(bk.FileCount(), 1);
}

TEST_F(ArquivoCopia, ModosDeRestauracao)
{
    grava(em(QStringLiteral("a.db")), "novo a");
    grava(em(QStringLiteral("b.db")), "novo b");
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("*.db"))}, copia));
    const QString a = QDir(alvo).filePath(QStringLiteral("a.db"));
    const QString b = QDir(alvo).filePath(QStringLiteral("b.db"));
    auto prepara = [&](bool comB, const QDateTime &dataA) {
        QFile::remove(a);
        QFile::remove(b);
        grava(a, "velho a");
        QFile f(a);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(dataA, QFileDevice::FileModificationTime);
        if (comB)
            grava(b, "velho b");
    };
    const QDateTime antiga(QDate(2001, 1, 1), QTime(8, 0));
    const QDateTime futura = QDateTime::currentDateTime().addYears(1);

    prepara(false, antiga);
    bk.RestoreMode = TRestoreMode::rmNoOverwrite;
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(le(a), "velho a");
    EXPECT_EQ(le(b), "novo b");

    prepara(false, futura);
    bk.RestoreMode = TRestoreMode::rmExistingNewer;
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(le(a), "velho a");
    EXPECT_FALSE(QFileInfo::exists(b));

    prepara(false, antiga);
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(le(a), "novo a");
    EXPECT_FALSE(QFileInfo::exists(b));

    prepara(false, futura);
    bk.RestoreMode = TRestoreMode::rmNewer;
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(le(a), "velho a");
    EXPECT_EQ(le(b), "novo b");

    prepara(true, futura);
    bk.RestoreMode = TRestoreMode::rmExisting;
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(le(a), "novo a");
    EXPECT_EQ(le(b), "novo b");

    // The handler has the last word on the decision and the name.
    QFile::remove(a);
    QFile::remove(b);
    bk.RestoreMode = TRestoreMode::rmAll;
    bk.OnRestoreFile = [&](TBackupFile &, QString &nome, qint32, bool &restaura) {
        restaura = nome.endsWith(QStringLiteral("a.db"));
        nome += QStringLiteral(".lido");
    };
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(arquivosEm(alvo), QStringList{QStringLiteral("a.db.lido")});
}

TEST_F(ArquivoCopia, NomesHostisFicamNaPastaAlvo)
{
    struct Caso {
        QByteArray nome;
        bool completo;    // RestoreFullPath
        QString esperado; // relative to the target; empty: refused
    };
    const QList<Caso> casos{
        {"..\\..\\fora.txt", false, QStringLiteral("fora.txt")},
        {"../../fora.txt", false, QStringLiteral("fora.txt")},
        {"/etc/fora.txt", false, QStringLiteral("fora.txt")},
        {"c:fora.txt", false, QStringLiteral("fora.txt")},
        {"c:\\dados\\bd8emp.db", false, QStringLiteral("bd8emp.db")},
        {"c:\\dados\\bd8emp.db", true, QStringLiteral("dados/bd8emp.db")},
        {"/tmp/dados/bd8emp.db", true, QStringLiteral("tmp/dados/bd8emp.db")},
        {"c:\\dados\\..\\..\\fora.txt", true, {}},
        {"../x/fora.txt", true, {}},
        {"..", false, {}},
        {"dados\\", false, {}},
        {"dados/.", false, {}},
    };
    for (const Caso &c : casos) {
        QDir(alvo).removeRecursively();
        QDir().mkpath(alvo);
        erros.clear();
        gravaCopia(Montagem().cabecalho().entrada(c.nome).ec2Cru("abc").int32(0).bytes);
        bk.RestoreFullPath = c.completo;
        const bool ok = bk.Restore(copia, alvo);
        EXPECT_EQ(ok, !c.esperado.isEmpty()) << c.nome.constData();
        const QStringList esperados = c.esperado.isEmpty() ? QStringList{} : QStringList{c.esperado};
        EXPECT_EQ(arquivosEm(alvo), esperados) << c.nome.constData();
        if (c.esperado.isEmpty()) {
            EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroTipoCopia}) << c.nome.constData();
        }
    }
    EXPECT_EQ(arquivosEm(raiz.path()).filter(QStringLiteral("fora")), QStringList{});

    // Without a target, only a plain absolute path is written.
    bk.RestoreFullPath = false;
    const QString absoluto = raiz.filePath(QStringLiteral("direto.txt"));
    gravaCopia(Montagem().cabecalho().entrada(QFile::encodeName(absoluto)).ec2Cru("abc").int32(0).bytes);
    EXPECT_TRUE(bk.Restore(copia, {}));
    EXPECT_EQ(le(absoluto), "abc");
    gravaCopia(Montagem()
                   .cabecalho()
                   .entrada(QFile::encodeName(alvo + QStringLiteral("/../fora.txt")))
                   .ec2Cru("abc")
                   .int32(0)
                   .bytes);
    EXPECT_FALSE(bk.Restore(copia, {}));
    EXPECT_FALSE(QFileInfo::exists(raiz.filePath(QStringLiteral("fora.txt"))));
}

TEST_F(ArquivoCopia, ParteECSLegada)
{
    // A stored chunk, then a compressed one: literals, an overlapping copy and a run.
    const QByteArray armazenado("\x80"
                                "ABC",
                                4);
    // Control 0011...: literals x and y, a copy (offset 2, length 4), a run of 16 'z'.
    const QByteArray comprimidoCerto("\x40\x30\x00"
                                     "xy"
                                     "\x00\x21"
                                     "\x00\x00\x00"
                                     "z",
                                     11);
    Montagem m;
    m.cabecalho(100, 1).entrada("/x/legado.db").cru(QByteArray("ECS\0", 4));
    m.int32(qint32(armazenado.size() + comprimidoCerto.size() + 8));
    m.texto(armazenado).texto(comprimidoCerto);
    m.int32(0);
    gravaCopia(m.bytes);
    QList<int> percentuais;
    bk.OnProgress = [&](TBackupFile &, const QString &, TPercentage p, bool &) { percentuais << p; };
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("legado.db"))), QByteArray("ABC") + "xyxyxy" + QByteArray(16, 'z'));
    EXPECT_EQ(percentuais, (QList<int>{3, 25, 100}));
}

TEST_F(ArquivoCopia, CopiasDanificadasSaoRecusadas)
{
    auto zlib = [](const QByteArray &dados) { return qCompress(dados).mid(4); }; // zlib stream without Qt's size
    const QByteArray bom = zlib("conteudo");
    const QByteArray maisQueUmBloco = zlib(QByteArray(16385, 'a'));
    QByteArray cortado = bom;
    cortado.chop(3);
    auto ec2 = [](qint32 l, const QByteArray &b) {
        return Montagem().cru(QByteArray("EC2\0", 4)).int32(l).cru(b).int32(0).bytes;
    };
    auto ecs = [](qint32 tamanho, const QByteArray &b) {
        return Montagem().cru(QByteArray("ECS\0", 4)).int32(tamanho + 4).int32(tamanho).cru(b).bytes;
    };
    struct Caso {
        const char *nome;
        QByteArray copia;
        qint32 codigo;
    };
    const QByteArray cab = Montagem().cabecalho().bytes;
    const QByteArray ent = Montagem().entrada("/x/a.db").bytes;
    const QList<Caso> casos{
        {"titulo enorme", Montagem().int32(std::numeric_limits<qint32>::max()).bytes, TBackupFile::ErroLeituraCopia},
        {"titulo negativo", Montagem().int32(-5).int32(0).int32(0).bytes, TBackupFile::ErroLeituraCopia},
        {"cabecalho cortado", Montagem().texto("Orvi2003").int32(1).bytes, TBackupFile::ErroLeituraCopia},
        {"nome enorme", cab + Montagem().int32(1 << 30).bytes, TBackupFile::ErroTipoCopia},
        {"nome alem do arquivo", cab + Montagem().int32(100).cru("abc").bytes, TBackupFile::ErroTipoCopia},
        {"bloco maior que 16384", cab + ent + ec2(16385, QByteArray(16385, 'a')), TBackupFile::ErroTipoCopia},
        {"bloco INT_MIN", cab + ent + ec2(std::numeric_limits<qint32>::min(), {}), TBackupFile::ErroTipoCopia},
        {"bloco alem do arquivo", cab + ent + Montagem().cru(QByteArray("EC2\0", 4)).int32(500).cru("abc").bytes,
         TBackupFile::ErroTipoCopia},
        {"zlib cortado", cab + ent + ec2(qint32(cortado.size()), cortado) + Montagem().int32(0).bytes,
         TBackupFile::ErroCompressao},
        {"zlib com sobra", cab + ent + ec2(qint32(bom.size() + 2), bom + "zz") + Montagem().int32(0).bytes,
         TBackupFile::ErroCompressao},
        {"zlib acima de 16384",
         cab + ent + ec2(qint32(maisQueUmBloco.size()), maisQueUmBloco) + Montagem().int32(0).bytes,
         TBackupFile::ErroCompressao},
        {"pedaco ECS vazio", cab + ent + ecs(0, {}), TBackupFile::ErroTipoCopia},
        {"pedaco ECS acima de 32768", cab + ent + ecs(40000, QByteArray(40000, 'a')), TBackupFile::ErroTipoCopia},
        {"pedaco ECS danificado", cab + ent + ecs(5, QByteArray("\x40\x80\x00\x00\x20", 5)) + Montagem().int32(0).bytes,
         TBackupFile::ErroCompressao},
        {"NEXT:DISK antes de arquivo", cab + Montagem().texto("NEXT:DISK002").bytes, TBackupFile::ErroTipoCopia},
        {"NEXT:DISK fora de ordem", cab + ent + Montagem().ec2Cru("abc").texto("NEXT:DISK005").bytes,
         TBackupFile::ErroTipoCopia},
        {"NEXT:DISK sem numero", cab + ent + Montagem().ec2Cru("abc").texto("NEXT:DISK/..").bytes,
         TBackupFile::ErroTipoCopia},
        {"assinatura desconhecida", cab + ent + Montagem().cru("XYZ\0").int32(0).bytes,
         TBackupFile::ErroLeituraArquivo},
        {"sem fim de lista", cab + ent + Montagem().ec2Cru("abc").bytes, TBackupFile::ErroTipoCopia},
    };
    for (const Caso &c : casos) {
        erros.clear();
        gravaCopia(c.copia);
        // Volumes that a hostile NEXT:DISK could name exist, so nothing waits for a prompt.
        grava(raiz.filePath(QStringLiteral("copia.005")), Montagem().ec2Cru("xyz").int32(0).bytes);
        EXPECT_FALSE(bk.Restore(copia, alvo)) << c.nome;
        EXPECT_EQ(erros, QList<qint32>{c.codigo}) << c.nome;
        EXPECT_FALSE(bk.GetBusy());
        const QStringList escritos = arquivosEm(alvo);
        EXPECT_TRUE(escritos.isEmpty() || escritos == QStringList{QStringLiteral("a.db")}) << c.nome;
        QDir(alvo).removeRecursively();
        QDir().mkpath(alvo);
    }

    // The title check reads only the header: a damaged one is code 5, a missing file nothing.
    erros.clear();
    gravaCopia(Montagem().int32(1 << 30).bytes);
    QString titulo = QStringLiteral("x");
    bk.GetArchiveInfo(copia, nullptr, titulo);
    EXPECT_TRUE(titulo.isEmpty());
    EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroTipoCopia});
    erros.clear();
    EXPECT_FALSE(bk.Restore(raiz.filePath(QStringLiteral("nao_existe.bkp")), alvo));
    bk.GetArchiveInfo(raiz.filePath(QStringLiteral("nao_existe.bkp")), nullptr, titulo);
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(ArquivoCopia, RestauracaoParaNoTotalDoCabecalho)
{
    // A header that announces fewer bytes than the data, and one that announces none:
    // nothing past the announced total is written, and the percentages stay in range.
    for (qint32 total : {1, 0, -7, 4999}) {
        erros.clear();
        gravaCopia(Montagem().cabecalho(total, 1).entrada("/x/a.db").ec2Cru(texto(5000)).int32(0).bytes);
        QList<int> percentuais;
        bk.OnProgress = [&](TBackupFile &, const QString &, TPercentage p, bool &) { percentuais << p; };
        EXPECT_FALSE(bk.Restore(copia, alvo)) << total;
        EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroTipoCopia}) << total;
        EXPECT_LE(QFileInfo(QDir(alvo).filePath(QStringLiteral("a.db"))).size(), std::max(total, 0)) << total;
        for (int p : percentuais)
            EXPECT_LE(p, 100);
        EXPECT_EQ(percentuais.last(), 100);
    }
    // Exactly the announced total restores.
    bk.OnProgress = nullptr;
    erros.clear();
    gravaCopia(Montagem().cabecalho(5000, 1).entrada("/x/a.db").ec2Cru(texto(5000)).int32(0).bytes);
    EXPECT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("a.db"))), texto(5000));
}

// Files of this process may not grow past `bytes` while it lives, as on a full disk.
class LimiteGravacao {
public:
    explicit LimiteGravacao(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_antes);
        m_sinal = signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_antes;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteGravacao()
    {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        signal(SIGXFSZ, m_sinal);
    }

private:
    rlimit m_antes{};
    sighandler_t m_sinal;
};

TEST_F(ArquivoCopia, FalhaOuParadaDeixaACopiaAnterior)
{
    grava(em(QStringLiteral("a.db")), texto(100));
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    const QByteArray anterior = le(copia);
    grava(em(QStringLiteral("a.db")), aleatorios(5 * 16384));

    // Stopped by the user midway.
    bk.OnProgress = [](TBackupFile &b, const QString &, TPercentage p, bool &) {
        if (p >= 40 && p < 100)
            b.Stop();
    };
    EXPECT_FALSE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    EXPECT_FALSE(bk.GetBusy());
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(le(copia), anterior) << "the earlier archive stays byte for byte";
    bk.OnProgress = nullptr;

    // A medium that refuses writes midway.
    {
        const LimiteGravacao cheio(3 * 16384);
        EXPECT_FALSE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    }
    EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroGravacaoCopia});
    EXPECT_EQ(le(copia), anterior);
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("copia.bkp")})
        << "no temporary file is left behind";
}

// Volumes side by side in one folder stay under their temporary names until the archive
// is complete: an earlier archive of two volumes outlives a backup stopped at volume 3.
// Volumes that each go on a medium of their own are put in place one by one.
TEST_F(ArquivoCopia, VolumesNumaPastaSoSubstituemAoFim)
{
    const QString segundo = raiz.filePath(QStringLiteral("copia.002"));
    grava(em(QStringLiteral("a.db")), aleatorios(50000, 5));
    bk.MaxSize = 40000;
    bk.OnNeedDisk = [](TBackupFile &, quint16, bool &continua) { continua = true; };
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    ASSERT_FALSE(QFileInfo::exists(raiz.filePath(QStringLiteral("copia.003"))));
    const QByteArray anterior = le(copia);
    const QByteArray anteriorSegundo = le(segundo);

    grava(em(QStringLiteral("a.db")), aleatorios(100000, 6));
    bk.OnNeedDisk = [](TBackupFile &, quint16 volume, bool &continua) { continua = volume < 3; };
    bk.VolumesRemoviveis = false;
    EXPECT_FALSE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    EXPECT_EQ(le(copia), anterior);
    EXPECT_EQ(le(segundo), anteriorSegundo);
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("copia.002"), QStringLiteral("copia.bkp")}))
        << "no temporary volume is left behind";
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("a.db"))), aleatorios(50000, 5));

    bk.VolumesRemoviveis = true;
    EXPECT_FALSE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    EXPECT_TRUE(le(copia).endsWith(Montagem().texto("NEXT:DISK002").bytes)) << "each medium got its volume";
    EXPECT_NE(le(segundo), anteriorSegundo);

    // Completed, every volume is in place.
    bk.OnNeedDisk = [](TBackupFile &, quint16, bool &continua) { continua = true; };
    bk.VolumesRemoviveis = false;
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    ASSERT_TRUE(bk.Restore(copia, alvo));
    EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("a.db"))), aleatorios(100000, 6));
}

// Volumes that do not belong to the first volume's archive are refused, whichever
// volume it is: another backup's, a marked one beside an archive of earlier versions,
// or the other way round. Archives without marks still restore.
TEST_F(ArquivoCopia, VolumesDeOutraCopiaSaoRecusados)
{
    bk.MaxSize = 40000;
    bk.OnNeedDisk = [](TBackupFile &, quint16, bool &continua) { continua = true; };
    const auto copiaEm = [&](const QString &nome, const QByteArray &dados) {
        grava(em(QStringLiteral("a.db")), dados);
        const QString arquivo = raiz.filePath(nome + QStringLiteral("/copia.bkp"));
        QDir().mkpath(QFileInfo(arquivo).path());
        EXPECT_TRUE(bk.Backup({em(QStringLiteral("a.db"))}, arquivo));
        EXPECT_TRUE(QFileInfo::exists(VolumesCopia::nome(arquivo, 3)));
        return arquivo;
    };
    const QString x = copiaEm(QStringLiteral("x"), aleatorios(80000, 1));
    const QString y = copiaEm(QStringLiteral("y"), aleatorios(80000, 2));
    const QString legado = raiz.filePath(QStringLiteral("legado/copia.bkp"));
    grava(legado, Montagem().cabecalho(6, 1).entrada("/x/a.db").ec2Cru("abc").texto("NEXT:DISK002").bytes);
    grava(VolumesCopia::nome(legado, 2), Montagem().ec2Cru("def").int32(0).bytes);
    const auto volume = [](const QString &arquivo, quint16 numero) {
        return numero == 1 ? arquivo : VolumesCopia::nome(arquivo, numero);
    };

    struct Caso {
        const char *nome;
        QStringList volumes;
        QByteArray restaurado;
        quint16 recusado;
    };
    const QList<Caso> casos{
        {"volumes de uma copia", {x, volume(x, 2), volume(x, 3)}, aleatorios(80000, 1), 0},
        {"segundo volume de outra", {x, volume(y, 2), volume(y, 3)}, {}, 2},
        {"ultimo volume de outra", {x, volume(x, 2), volume(y, 3)}, {}, 3},
        {"sem marcas", {legado, volume(legado, 2)}, "abcdef", 0},
        {"volume marcado depois de um sem marca", {legado, volume(y, 2)}, {}, 2},
        {"volume sem marca depois de um marcado", {y, volume(legado, 2), volume(y, 3)}, {}, 2},
    };
    const QString misto = raiz.filePath(QStringLiteral("misto/copia.bkp"));
    for (const Caso &c : casos) {
        QDir(QFileInfo(misto).path()).removeRecursively();
        QDir().mkpath(QFileInfo(misto).path());
        for (qsizetype i = 0; i < c.volumes.size(); ++i)
            ASSERT_TRUE(QFile::copy(c.volumes[i], volume(misto, quint16(i + 1)))) << c.nome;
        QDir(alvo).removeRecursively();
        erros.clear();
        const bool restaurada = bk.Restore(misto, alvo);
        if (c.recusado == 0) {
            EXPECT_TRUE(restaurada) << c.nome;
            EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("a.db"))), c.restaurado) << c.nome;
            continue;
        }
        EXPECT_FALSE(restaurada) << c.nome;
        EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroVolumeAlheio}) << c.nome;
        EXPECT_EQ(bk.NumeroVolumeRecusado(), c.recusado) << c.nome;
        EXPECT_EQ(bk.VolumeRecusado(), volume(misto, c.recusado)) << c.nome;
    }
}

// Runs `trabalho` in a child process; true when the child was killed on the way.
bool morreNoFilho(const std::function<void()> &trabalho)
{
    const pid_t filho = ::fork();
    if (filho == 0) {
        trabalho();
        ::_exit(0);
    }
    int estado = 0;
    return filho > 0 && ::waitpid(filho, &estado, 0) == filho && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

void morre()
{
    ::kill(::getpid(), SIGKILL);
}

void copiaPasta(const QString &de, const QString &para)
{
    QDir(para).removeRecursively();
    QDir().mkpath(para);
    for (const QString &nome : QDir(de).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QDir(de).filePath(nome), QDir(para).filePath(nome));
}

// A new archive of three volumes goes in place over an earlier one of five in a folder.
// A failure at any step of that, or a kill before it in a child process, leaves the
// earlier archive restoring as before or the new one whole, never a mixture; a later
// backup cut short leaves that whole too, and the next complete one tidies the folder.
TEST_F(ArquivoCopia, FalhaOuMorteEmCadaPassoDeixaUmaCopiaInteira)
{
    const QByteArray anterior = aleatorios(150000, 11);
    const QByteArray nova = aleatorios(80000, 12);
    const QString fonte = em(QStringLiteral("a.db"));
    const QString pasta = raiz.filePath(QStringLiteral("pasta"));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("copia.bkp"));
    const QString guardada = raiz.filePath(QStringLiteral("guardada"));
    const QString tresVolumes = QStringLiteral("copia.002 copia.003 copia.bkp");
    bk.MaxSize = 40000;
    bk.VolumesRemoviveis = false;
    bk.OnNeedDisk = [](TBackupFile &, quint16, bool &continua) { continua = true; };
    const auto restaurado = [&]() -> QByteArray {
        QDir(alvo).removeRecursively();
        return bk.Restore(arquivo, alvo) ? le(QDir(alvo).filePath(QStringLiteral("a.db"))) : "<recusada>";
    };

    QDir().mkpath(pasta);
    grava(fonte, anterior);
    ASSERT_TRUE(bk.Backup({fonte}, arquivo));
    ASSERT_EQ(arquivosEm(pasta).size(), 5);
    copiaPasta(pasta, guardada);

    // The steps, as a backup that runs to its end takes them.
    grava(fonte, nova);
    QList<PassoVolumes> passos;
    bk.AntesDoPasso = [&](const PassoVolumes &p) {
        passos << p;
        return true;
    };
    ASSERT_TRUE(bk.Backup({fonte}, arquivo));
    EXPECT_EQ(arquivosEm(pasta).join(QLatin1Char(' ')), tresVolumes)
        << "volumes 4 and 5 of the earlier archive are gone";
    EXPECT_EQ(restaurado(), nova);
    const auto troca = std::find_if(passos.begin(), passos.end(), [&](const PassoVolumes &p) {
        return p.tipo == PassoVolumes::Tipo::Grava && p.arquivo == arquivo;
    });
    ASSERT_NE(troca, passos.end());
    const qsizetype pontoDeTroca = troca - passos.begin();
    for (PassoVolumes::Tipo tipo :
         {PassoVolumes::Tipo::Grava, PassoVolumes::Tipo::Renomeia, PassoVolumes::Tipo::Remove})
        EXPECT_TRUE(std::any_of(passos.begin(), passos.end(), [&](const PassoVolumes &p) { return p.tipo == tipo; }));

    for (qsizetype i = 0; i < passos.size(); ++i) {
        for (const bool morte : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 no passo %2 (%3)")
                             .arg(morte ? QStringLiteral("morte") : QStringLiteral("falha"))
                             .arg(i)
                             .arg(QFileInfo(passos[i].arquivo).fileName())
                             .toStdString());
            copiaPasta(guardada, pasta);
            qsizetype dados = 0;
            bk.AntesDoPasso = [&, i, morte](const PassoVolumes &) {
                if (dados++ < i)
                    return true;
                if (morte)
                    morre();
                return false;
            };
            erros.clear();
            if (morte) {
                EXPECT_TRUE(morreNoFilho([&] { bk.Backup({fonte}, arquivo); }));
            } else {
                EXPECT_FALSE(bk.Backup({fonte}, arquivo));
                EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroGravacaoCopia});
            }
            EXPECT_EQ(restaurado(), i <= pontoDeTroca ? anterior : nova);

            // Another backup that fails just before its archive would go in place.
            grava(fonte, aleatorios(80000, 13));
            bk.AntesDoPasso = [&](const PassoVolumes &p) { return p.arquivo != arquivo; };
            EXPECT_FALSE(bk.Backup({fonte}, arquivo));
            EXPECT_EQ(restaurado(), i <= pontoDeTroca ? anterior : nova);

            grava(fonte, nova);
            bk.AntesDoPasso = nullptr;
            ASSERT_TRUE(bk.Backup({fonte}, arquivo));
            EXPECT_EQ(arquivosEm(pasta).join(QLatin1Char(' ')), tresVolumes);
            EXPECT_EQ(restaurado(), nova);
        }
    }

    // Killed while it asks for the third volume.
    copiaPasta(guardada, pasta);
    bk.OnNeedDisk = [](TBackupFile &, quint16 volume, bool &continua) {
        if (volume == 3)
            morre();
        continua = true;
    };
    EXPECT_TRUE(morreNoFilho([&] { bk.Backup({fonte}, arquivo); }));
    bk.OnNeedDisk = [](TBackupFile &, quint16, bool &continua) { continua = true; };
    EXPECT_EQ(restaurado(), anterior);
    EXPECT_EQ(arquivosEm(pasta).size(), 5) << "nothing is left beside the earlier archive";
}

TEST(TBackupFilePropriedades, VersaoEModoIncremental)
{
    TBackupFile bk;
    bk.setVersion(QStringLiteral("9.99"));
    EXPECT_EQ(bk.Version(), QStringLiteral("3.00"));
    EXPECT_FALSE(bk.SetArchiveFlag);
    bk.setBackupMode(TBackupMode::bmIncremental);
    EXPECT_TRUE(bk.SetArchiveFlag);
    bk.setBackupMode(TBackupMode::bmAll);
    EXPECT_TRUE(bk.SetArchiveFlag);
    EXPECT_EQ(TBackupFile::textoErro(7), QStringLiteral("Cannot create temporary file to save the file IDs"));
    EXPECT_EQ(TBackupFile::textoErro(2), QString());
}

TEST(TBackupFilePropriedades, ErroSemManipuladorMostraCaixaDeErro)
{
    DialogosRoteiro dialogos;
    TBackupFile bk;
    bk.Erro(TBackupFile::ErroCompressao);
    ASSERT_EQ(dialogos.mostradas().size(), 1);
    EXPECT_EQ(dialogos.mostradas()[0].tipo, Dialogos::Tipo::Erro);
    EXPECT_EQ(dialogos.mostradas()[0].texto, QStringLiteral("Compression error"));
}

} // namespace
