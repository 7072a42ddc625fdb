#include "backup/CopiaSeguranca.h"
#include "backup/FormatoCopia.h"
#include "backup/TBackupFile.h"
#include "backup/VolumesCopia.h"
#include "platform/FalhaGravacao.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/FalhasSistema.h"
#include "tests/support/ModoTeste.h"
#include "tests/support/ProcessoFilho.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest-spi.h>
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

// A file that exists and that nobody can open for reading, not even the superuser.
void criaSoquete(const QString &caminho)
{
    const QByteArray nome = QFile::encodeName(caminho);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    ASSERT_LT(size_t(nome.size()), sizeof endereco.sun_path);
    std::copy(nome.begin(), nome.end(), endereco.sun_path);
    const int soquete = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(soquete, 0);
    EXPECT_EQ(::bind(soquete, reinterpret_cast<const sockaddr *>(&endereco), sizeof endereco), 0);
    ::close(soquete);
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
    // The volumes asked for, in order; the archive a restore reads (none in a backup).
    QList<quint16> pedidos;
    QString lida;
    // A user with every medium at hand: each volume asked for goes in. A restore that
    // asks for a volume whose file is missing is given up, and the test fails there: a
    // yes would bring the same request back for ever.
    TBackupFile::TNeedDiskEvent volumesAMao()
    {
        return [this](TBackupFile &, quint16 volume, bool &continua) {
            pedidos << volume;
            continua = lida.isEmpty() || QFileInfo::exists(VolumesCopia::nome(lida, volume));
            if (!continua)
                ADD_FAILURE() << "the restore asks for a missing volume: "
                              << VolumesCopia::nome(lida, volume).toStdString();
        };
    }
    // A restore of `arquivo` into the target folder.
    bool restaura(const QString &arquivo)
    {
        lida = arquivo;
        const bool restaurada = bk.Restore(arquivo, alvo);
        lida.clear();
        return restaurada;
    }
    // What the archive restores of "a.db"; "<recusada>" when it does not restore.
    QByteArray restaurado(const QString &arquivo)
    {
        QDir(alvo).removeRecursively();
        return restaura(arquivo) ? le(QDir(alvo).filePath(QStringLiteral("a.db"))) : "<recusada>";
    }
    // A backup of `fonte` with the call numbered `passo` among those in `pasta` failing,
    // as a full disk or an I/O error by turns.
    bool copiaComFalha(const QString &pasta, qsizetype passo, const QString &fonte, const QString &arquivo)
    {
        erros.clear();
        const FalhasSistema::Falha falha(pasta, passo, erroDoPasso(passo));
        const bool gravada = bk.Backup({fonte}, arquivo);
        EXPECT_TRUE(falha.aconteceu());
        return gravada;
    }
    static int erroDoPasso(qsizetype passo) { return passo % 2 ? EIO : ENOSPC; }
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
    bk.OnNeedDisk = volumesAMao();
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
    ASSERT_TRUE(restaura(copia));
    EXPECT_EQ(pedidos.first(), 2);
    EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("grande.db"))), grande);
    EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("pequeno.db"))), texto(500));

    // A volume gone: the restore asks for it, and the user at last gives up.
    QFile::remove(segundo);
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(restaura(copia)), "copia.002");

    // Cancelling the prompt stops the backup: no end of list, no further volume.
    bk.OnNeedDisk = [](TBackupFile &, quint16, bool &continua) { continua = false; };
    EXPECT_FALSE(bk.Backup({em(QStringLiteral("grande.db"))}, copia));
    EXPECT_FALSE(QFileInfo::exists(segundo));
    EXPECT_TRUE(erros.isEmpty());

    // Without a handler the standard dialog asks, with the number of the volume.
    bk.OnNeedDisk = nullptr;
    dialogos.responde(Dialogos::Cancela);
    EXPECT_FALSE(bk.Backup({em(QStringLiteral("grande.db"))}, copia));
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Insira o volume n° 2 e clique em OK para continuar.")});

    // The header is part of the first volume: once the position in the file reaches
    // MaxSize - 16484, the next block goes to the next volume.
    const qint32 aposPrimeiroBloco = 4 + qint32(bk.BackupTitle.toLatin1().size()) + 8 + 4
                                     + qint32(QFile::encodeName(em(QStringLiteral("grande.db"))).size()) + 4 + 4 + 4
                                     + 16384;
    bk.MaxSize = aposPrimeiroBloco + 16484;
    bk.OnNeedDisk = volumesAMao();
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

    // A medium that refuses writes midway: the cause in the user's words.
    {
        const LimiteArquivoTeste cheio(3 * 16384);
        EXPECT_FALSE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    }
    EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroGravacaoCopia});
    EXPECT_EQ(bk.RelatoGravacao().causa, CausaFalhaGravacao(EFBIG, raiz.path()));
    EXPECT_FALSE(bk.RelatoGravacao().substituiu);
    EXPECT_EQ(le(copia), anterior);
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("copia.bkp")})
        << "no temporary file is left behind";

    // A file to back up that cannot be opened, or that another hand cuts short midway:
    // a failure to read that file, which the error names, not to write the archive.
    const QString soquete = em(QStringLiteral("soquete.db"));
    criaSoquete(soquete);
    QString nomeado;
    bk.OnError = [&](TBackupFile &b, qint32 codigo, const QString &) {
        erros << codigo;
        nomeado = b.CurrentFile();
    };
    erros.clear();
    EXPECT_FALSE(bk.Backup({em(QStringLiteral("a.db")), soquete}, copia));
    EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroLeituraArquivo});
    EXPECT_EQ(nomeado, soquete);
    EXPECT_EQ(le(copia), anterior);
    ASSERT_TRUE(QFile::remove(soquete));

    erros.clear();
    bk.OnProgress = [](TBackupFile &b, const QString &, TPercentage p, bool &) {
        if (p > 0 && p < 100)
            QFile::resize(b.CurrentFile(), 16384);
    };
    EXPECT_FALSE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroLeituraArquivo});
    EXPECT_EQ(nomeado, em(QStringLiteral("a.db")));
    EXPECT_FALSE(bk.RelatoGravacao().substituiu);
    EXPECT_EQ(le(copia), anterior);
}

// A volume that does not belong to the first volume's archive is refused, whichever
// volume it is: another backup's, a marked one after a volume of earlier versions, or
// the other way round. The restore then asks for that volume again and goes on with the
// right one; archives without marks still restore.
TEST_F(ArquivoCopia, VolumeDeOutraCopiaEPedidoDeNovo)
{
    bk.MaxSize = 40000;
    bk.OnNeedDisk = volumesAMao();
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
    const auto volume = [](const QString &arquivo, int numero) { return VolumesCopia::nome(arquivo, quint16(numero)); };

    struct Caso {
        const char *nome;
        QStringList volumes;
        // The archive whose volumes the user puts in when asked again.
        QString certa;
        QByteArray restaurado;
        // A vector: Qt compares two empty lists through a null pointer.
        std::vector<quint16> recusados;
    };
    const QList<Caso> casos{
        {"volumes de uma copia", {x, volume(x, 2), volume(x, 3)}, x, aleatorios(80000, 1), {}},
        {"segundo e terceiro de outra", {x, volume(y, 2), volume(y, 3)}, x, aleatorios(80000, 1), {2, 3}},
        {"ultimo volume de outra", {x, volume(x, 2), volume(y, 3)}, x, aleatorios(80000, 1), {3}},
        {"sem marcas", {legado, volume(legado, 2)}, legado, "abcdef", {}},
        {"volume marcado depois de um sem marca", {legado, volume(y, 2)}, legado, "abcdef", {2}},
        {"volume sem marca depois de um marcado", {y, volume(legado, 2), volume(y, 3)}, y, aleatorios(80000, 2), {2}},
    };
    const QString misto = raiz.filePath(QStringLiteral("misto/copia.bkp"));
    const auto monta = [&](const QStringList &volumes) {
        QDir(QFileInfo(misto).path()).removeRecursively();
        QDir().mkpath(QFileInfo(misto).path());
        for (qsizetype i = 0; i < volumes.size(); ++i)
            ASSERT_TRUE(QFile::copy(volumes[i], volume(misto, int(i + 1))));
        QDir(alvo).removeRecursively();
    };
    std::vector<quint16> recusados;
    for (const Caso &c : casos) {
        monta(c.volumes);
        recusados.clear();
        bk.OnForeignDisk = [&](TBackupFile &, quint16 numero, const QString &arquivo) {
            recusados.push_back(numero);
            EXPECT_EQ(arquivo, volume(misto, numero)) << c.nome;
            QFile::remove(arquivo);
            QFile::copy(volume(c.certa, numero), arquivo);
        };
        EXPECT_TRUE(restaura(misto)) << c.nome;
        EXPECT_EQ(le(QDir(alvo).filePath(QStringLiteral("a.db"))), c.restaurado) << c.nome;
        EXPECT_EQ(recusados, c.recusados) << c.nome;
        EXPECT_TRUE(erros.isEmpty()) << c.nome;
    }

    // Given up when asked again: the restore ends, as any cancel does.
    monta({x, volume(y, 2), volume(y, 3)});
    recusados.clear();
    bk.OnForeignDisk = [&](TBackupFile &, quint16 numero, const QString &) { recusados.push_back(numero); };
    bk.OnNeedDisk = [&](TBackupFile &, quint16, bool &continua) { continua = recusados.empty(); };
    EXPECT_FALSE(bk.Restore(misto, alvo));
    EXPECT_EQ(recusados, std::vector<quint16>{2});
    EXPECT_TRUE(erros.isEmpty());

    // Without a handler the standard error box tells.
    bk.OnForeignDisk = nullptr;
    bk.OnNeedDisk = [&](TBackupFile &, quint16, bool &continua) { continua = dialogos.textos().isEmpty(); };
    EXPECT_FALSE(bk.Restore(misto, alvo));
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("O volume n° 2 pertence a outra cópia de segurança.")});
}

void copiaPasta(const QString &de, const QString &para)
{
    QDir(para).removeRecursively();
    QDir().mkpath(para);
    for (const QString &nome : QDir(de).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QDir(de).filePath(nome), QDir(para).filePath(nome));
}

QString descricao(const FalhasSistema::Passo &passo, qsizetype indice)
{
    return QStringLiteral("passo %1: %2 %3").arg(indice).arg(FalhasSistema::nome(passo.chamada), passo.caminho);
}

// A backup into a folder, in one file, over an earlier archive of three volumes there.
// A failure (a full disk, an I/O error) at each write, sync, close, rename and removal
// of the system, the last write of the file among them, or a kill there: no failure is
// reported as a success, the message's cause is the system's, and the earlier archive
// restores exactly as before until the new one has taken its name, which then restores
// whole. What a kill left goes with the next backup.
TEST_F(ArquivoCopia, FalhaOuMorteEmCadaPassoDeUmaCopiaNumaPasta)
{
    const QByteArray anterior = aleatorios(150000, 11);
    const QByteArray nova = aleatorios(150000, 12);
    const QString fonte = em(QStringLiteral("a.db"));
    const QString pasta = raiz.filePath(QStringLiteral("pasta"));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("copia.bkp"));
    const QString guardada = raiz.filePath(QStringLiteral("guardada"));
    bk.OnNeedDisk = volumesAMao();

    QDir().mkpath(pasta);
    grava(fonte, anterior);
    bk.MaxSize = 60000;
    ASSERT_TRUE(bk.Backup({fonte}, arquivo));
    const qsizetype volumesAnteriores = arquivosEm(pasta).size();
    ASSERT_GE(volumesAnteriores, 3);
    copiaPasta(pasta, guardada);

    // The steps of a backup that runs to its end.
    grava(fonte, nova);
    bk.MaxSize = 0;
    QList<FalhasSistema::Passo> passos;
    {
        const FalhasSistema::Falha contagem(pasta);
        ASSERT_TRUE(bk.Backup({fonte}, arquivo));
        passos = contagem.passos();
    }
    EXPECT_EQ(arquivosEm(pasta), QStringList{QStringLiteral("copia.bkp")})
        << "the later volumes of the earlier archive go";
    EXPECT_EQ(restaurado(arquivo), nova);
    EXPECT_GE(FalhasSistema::quantos(passos, FalhasSistema::Chamada::Escrita), 2)
        << "the last write comes when the file is concluded";
    EXPECT_EQ(FalhasSistema::quantos(passos, FalhasSistema::Chamada::Remocao), volumesAnteriores - 1);
    const qsizetype nomeado = FalhasSistema::primeiro(passos, FalhasSistema::Chamada::Renomeacao);
    ASSERT_GE(nomeado, 0);

    for (qsizetype i = 0; i < passos.size(); ++i) {
        const FalhasSistema::Passo &passo = passos[i];
        SCOPED_TRACE(descricao(passo, i).toStdString());
        copiaPasta(guardada, pasta);
        const bool gravada = copiaComFalha(pasta, i, fonte, arquivo);
        const RelatoVolumes relato = bk.RelatoGravacao();
        const bool sincronizacaoDaPasta = passo.chamada == FalhasSistema::Chamada::Sincronizacao && i > nomeado;
        if (i <= nomeado || sincronizacaoDaPasta) {
            EXPECT_FALSE(gravada);
            EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroGravacaoCopia});
            EXPECT_EQ(relato.causa, CausaFalhaGravacao(erroDoPasso(i), pasta));
            EXPECT_EQ(relato.substituiu, sincronizacaoDaPasta);
        } else {
            EXPECT_TRUE(gravada);
            EXPECT_TRUE(erros.isEmpty());
            const bool remocao = passo.chamada == FalhasSistema::Chamada::Remocao;
            EXPECT_EQ(QFileInfo(relato.sobra).fileName(), remocao ? QFileInfo(passo.caminho).fileName() : QString());
            EXPECT_EQ(relato.causaSobra.isEmpty(), !remocao);
        }
        if (i <= nomeado) {
            EXPECT_EQ(arquivosEm(pasta), arquivosEm(guardada)) << "nothing is left beside the earlier archive";
        }
        EXPECT_EQ(restaurado(arquivo), i <= nomeado ? anterior : nova);

        copiaPasta(guardada, pasta);
        EXPECT_TRUE(ProcessoFilho::morre([&] {
            const FalhasSistema::Falha morte(pasta, i, 0);
            bk.Backup({fonte}, arquivo);
        }));
        EXPECT_EQ(restaurado(arquivo), i <= nomeado ? anterior : nova) << "killed";
        // Volumes of an archive whose first one is gone carry a mark nothing refers to
        // any more: they stay, as anything the backup cannot tell for its own.
        ASSERT_TRUE(bk.Backup({fonte}, arquivo));
        EXPECT_EQ(arquivosEm(pasta).filter(QRegularExpression(QStringLiteral("^\\."))), QStringList{})
            << "killed, then backed up again: no provisional file stays";
        EXPECT_EQ(restaurado(arquivo), nova);
    }
}

// A set of three volumes, each put in place as it fills, over an earlier set of two on
// the same drive. A failure at each step: none reported as a success; until the first
// volume takes its name the earlier set restores as before; after it the message says
// that the set is incomplete, and every volume that has a name is whole.
TEST_F(ArquivoCopia, FalhaEmCadaPassoDeVolumesRemoviveis)
{
    const QByteArray anterior = aleatorios(60000, 21);
    const QByteArray nova = aleatorios(100000, 22);
    const QString fonte = em(QStringLiteral("a.db"));
    const QString drive = raiz.filePath(QStringLiteral("drive"));
    const QString arquivo = QDir(drive).filePath(QStringLiteral("copia.bkp"));
    const QString guardada = raiz.filePath(QStringLiteral("guardada"));
    bk.MaxSize = 40000;
    bk.OnNeedDisk = volumesAMao();

    QDir().mkpath(drive);
    grava(fonte, anterior);
    ASSERT_TRUE(bk.Backup({fonte}, arquivo));
    const qsizetype volumesAnteriores = arquivosEm(drive).size();
    ASSERT_GE(volumesAnteriores, 2);
    copiaPasta(drive, guardada);

    grava(fonte, nova);
    QList<FalhasSistema::Passo> passos;
    {
        const FalhasSistema::Falha contagem(drive);
        ASSERT_TRUE(bk.Backup({fonte}, arquivo));
        passos = contagem.passos();
    }
    ASSERT_GT(arquivosEm(drive).size(), volumesAnteriores);
    EXPECT_EQ(restaurado(arquivo), nova);
    const qsizetype primeiroNome = FalhasSistema::primeiro(passos, FalhasSistema::Chamada::Renomeacao);
    ASSERT_GE(primeiroNome, 0);

    for (qsizetype i = 0; i < passos.size(); ++i) {
        const FalhasSistema::Passo &passo = passos[i];
        SCOPED_TRACE(descricao(passo, i).toStdString());
        copiaPasta(guardada, drive);
        const bool gravada = copiaComFalha(drive, i, fonte, arquivo);
        const RelatoVolumes relato = bk.RelatoGravacao();
        // Closing a folder after its sync, or letting go of a volume that has its name,
        // loses nothing.
        if (passo.chamada == FalhasSistema::Chamada::Fechamento
            && !QFileInfo(passo.caminho).fileName().startsWith(QLatin1Char('.'))) {
            EXPECT_TRUE(gravada);
            EXPECT_EQ(restaurado(arquivo), nova);
            continue;
        }
        EXPECT_FALSE(gravada);
        EXPECT_EQ(erros, QList<qint32>{TBackupFile::ErroGravacaoCopia});
        EXPECT_EQ(relato.causa, CausaFalhaGravacao(erroDoPasso(i), drive));
        EXPECT_EQ(relato.substituiu, i > primeiroNome);
        if (i <= primeiroNome) {
            EXPECT_EQ(arquivosEm(drive), arquivosEm(guardada));
            EXPECT_EQ(restaurado(arquivo), anterior);
            continue;
        }
        const auto marca = VolumesCopia::etiquetaNoFim(arquivo);
        ASSERT_TRUE(marca.has_value());
        for (const QString &nome : arquivosEm(drive)) {
            const QString volume = QDir(drive).filePath(nome);
            const auto etiqueta = VolumesCopia::etiquetaNoFim(volume);
            EXPECT_TRUE(le(volume) == le(QDir(guardada).filePath(nome))
                        || (etiqueta && etiqueta->copia == marca->copia))
                << nome.toStdString() << " is neither the earlier volume nor a whole new one";
        }
    }
}

// After a backup only the later volumes of the archive it replaced go: an archive of
// another name whose volumes share the base of the names keeps them, and still restores.
TEST_F(ArquivoCopia, ArrumacaoSoApagaVolumesDaCopiaSubstituida)
{
    const QString outra = raiz.filePath(QStringLiteral("copia.old"));
    grava(em(QStringLiteral("a.db")), aleatorios(100000, 31));
    bk.MaxSize = 40000;
    bk.OnNeedDisk = volumesAMao();
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("a.db"))}, outra));
    // Nor the user's own hidden files of like names.
    grava(raiz.filePath(QStringLiteral(".copia.bkp.antigo")), "do usuário");
    grava(raiz.filePath(QStringLiteral(".COPIA.BKP.backup")), "do usuário");
    QStringList volumes = arquivosEm(raiz.path()).filter(QStringLiteral("copia."), Qt::CaseInsensitive);
    ASSERT_GE(volumes.size(), 5);
    bk.MaxSize = 0;
    grava(em(QStringLiteral("a.db")), texto(500));
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    ASSERT_TRUE(bk.Backup({em(QStringLiteral("a.db"))}, copia));
    volumes << QStringLiteral("copia.bkp");
    volumes.sort();
    QStringList ficam = arquivosEm(raiz.path()).filter(QStringLiteral("copia."), Qt::CaseInsensitive);
    ficam.sort();
    EXPECT_EQ(ficam, volumes);
    EXPECT_TRUE(bk.RelatoGravacao().sobra.isEmpty());
    EXPECT_EQ(restaurado(outra), aleatorios(100000, 31));
}

// The format numbers volumes with three digits: a backup that would need a thousandth
// says so, advises media that take it in fewer volumes (not the same again), and writes
// no entry that its own reader refuses.
TEST_F(ArquivoCopia, MilesimoVolumeERecusado)
{
    grava(em(QStringLiteral("a.db")), QByteArray(999 * TBackupFile::TamanhoBloco + 1, '\0'));
    GravacaoCopia gravacao;
    gravacao.ArquivoCopia = copia;
    TBackupFile &componente = gravacao.bkBackup;
    componente.CompressionLevel = TCompressionLevel::clNone;
    // Each volume takes one block.
    componente.MaxSize = 1;
    componente.OnNeedDisk = volumesAMao();
    EXPECT_FALSE(componente.Backup({em(QStringLiteral("a.db"))}, copia));
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("Não foi possível gravar a cópia de segurança %1: a cópia precisaria de mais "
                                         "de 999 volumes, o máximo que o formato numera. A cópia ficou incompleta: "
                                         "grave-a em disquetes com mais espaço livre ou numa pasta de um disco fixo, "
                                         "onde ela cabe num só arquivo.")
                              .arg(copia)});
    ASSERT_EQ(pedidos.size(), 998);
    EXPECT_EQ(pedidos.last(), 999);
    EXPECT_TRUE(QFileInfo::exists(raiz.filePath(QStringLiteral("copia.998"))));
    EXPECT_FALSE(QFileInfo::exists(raiz.filePath(QStringLiteral("copia.999"))));
    EXPECT_EQ(QDir(raiz.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList{});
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
    EXPECT_EQ(TBackupFile::textoErro(7),
              QStringLiteral("Não foi possível criar o arquivo temporário com a lista dos arquivos copiados"));
    EXPECT_EQ(TBackupFile::textoErro(2), QString());
}

TEST(TBackupFilePropriedades, ErroSemManipuladorMostraCaixaDeErro)
{
    DialogosRoteiro dialogos;
    TBackupFile bk;
    bk.Erro(TBackupFile::ErroCompressao);
    ASSERT_EQ(dialogos.mostradas().size(), 1);
    EXPECT_EQ(dialogos.mostradas()[0].tipo, Dialogos::Tipo::Erro);
    EXPECT_EQ(dialogos.mostradas()[0].texto, QStringLiteral("Erro na compressão dos dados"));
}

} // namespace
