#include "backup/CopiaSeguranca.h"
#include "backup/CopiaTabelas.h"
#include "backup/GeraIndice.h"
#include "db/BancoOrvi.h"
#include "db/Tabelas.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/ErroMotor.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/DriveTeste.h"
#include "tests/support/FalhasSistema.h"
#include "tests/support/ModoTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>

#include <cerrno>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace {

const QString Sucesso = QStringLiteral("Restauração da cópia bem sucedida.");
const QString ErroRestauracao = QStringLiteral("Ocorreu um erro durante o processo de restauração.");

void insere(const QString &tabela, const QList<QPair<QString, QString>> &valores)
{
    Tabela t(tabela);
    t.open();
    t.append();
    for (const auto &[campo, valor] : valores)
        t.setString(campo, valor);
    t.post();
}

void insereVinculos(int quantidade, int primeiro = 0)
{
    Transacao transacao;
    Tabela t(QStringLiteral("BD8VINC"));
    t.open();
    for (int i = primeiro; i < primeiro + quantidade; ++i) {
        t.append();
        t.setString(QStringLiteral("AnBase"), QStringLiteral("2003"));
        t.setString(QStringLiteral("CoCgcCeiEstabelecimento"), QStringLiteral("00000000000191"));
        t.setString(QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("01"));
        t.setString(QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("%1").arg(10000000000LL + i * 7919LL));
        t.setString(QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("0101%1").arg(1980 + i % 20));
        t.setString(QStringLiteral("NoEmpregado"), QStringLiteral("EMPREGADO %1 DE TAL").arg(i * 31337 % 100003));
        t.setString(QStringLiteral("VaJaneiroEmpregado"),
                    QStringLiteral("%1").arg(i * 977 % 1000000, 9, 10, QLatin1Char('0')));
        t.post();
    }
    t.close();
    transacao.commit();
}

// Every row of a table as text, in key order, to compare states.
QStringList linhas(const QString &tabela)
{
    Tabela t(tabela);
    t.open();
    QStringList todas;
    for (; !t.eof(); t.next()) {
        QStringList valores;
        for (const DefinicaoCampo &c : t.estrutura().campos)
            valores << t.asString(c.nome);
        todas << valores.join(QLatin1Char('|'));
    }
    return todas;
}

struct Estado {
    QStringList emp, vinc, resp, msg;
    static Estado atual()
    {
        return {linhas(QStringLiteral("BD8EMP")), linhas(QStringLiteral("BD8VINC")), linhas(QStringLiteral("BD8RESP")),
                linhas(QStringLiteral("TB8MSG"))};
    }
    bool operator==(const Estado &) const = default;
};

class CopiaSeguranca : public ::testing::Test {
protected:
    PastaDadosTeste pasta;
    QTemporaryDir disquete;
    DriveTeste driveA{QLatin1Char('A'), disquete.path()};
    DialogosRoteiro dialogos;
    QString copia = disquete.filePath(QStringLiteral("Orvi2003.BKP"));

    void SetUp() override
    {
        pasta.abre();
        insere(QStringLiteral("BD8EMP"),
               {{QStringLiteral("AnBase"), QStringLiteral("2003")},
                {QStringLiteral("CoCgcCeiEstabelecimento"), QStringLiteral("00000000000191")},
                {QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("01")},
                {QStringLiteral("NoRazaoEstabelecimento"), QStringLiteral("EMPRESA AÇÚCAR LTDA")}});
        insere(QStringLiteral("BD8EMP"), {{QStringLiteral("AnBase"), QStringLiteral("2004")},
                                          {QStringLiteral("CoCgcCeiEstabelecimento"), QStringLiteral("00000000000272")},
                                          {QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("00")}});
        insere(QStringLiteral("BD8RESP"), {{QStringLiteral("NoResponsavelArquivo"), QStringLiteral("FULANO")},
                                           {QStringLiteral("InDicas"), QStringLiteral("1")}});
        insereVinculos(3);
    }

    static EspacoLivreFn espacoFixo(qint64 livre)
    {
        return [livre](const QString &) { return std::optional<qint64>(livre); };
    }
    // The free space at each look in turn, the last one for every look after it.
    static EspacoLivreFn espacos(QList<std::optional<qint64>> respostas)
    {
        return [respostas](const QString &) mutable {
            return respostas.size() > 1 ? respostas.takeFirst() : respostas.first();
        };
    }

    void gravaCopia(EspacoLivreFn espaco = espacoFixo(1'000'000'000), const QString &arquivo = {})
    {
        GravacaoCopia gravacao;
        gravacao.espacoLivre = std::move(espaco);
        dialogos.escolhe(arquivo.isEmpty() ? copia : arquivo);
        gravacao.Executa();
    }

    void restaura(const QString &arquivo, EspacoLivreFn espaco = espacoFixo(1'000'000'000))
    {
        RestauracaoCopia restauracao;
        restauracao.espacoLivre = std::move(espaco);
        dialogos.escolhe(arquivo);
        restauracao.Executa();
        EXPECT_EQ(restauracao.Restaurada, dialogos.textos().contains(Sucesso));
    }

    static QString pastaTrabalho() { return QDir(BancoOrvi::PastaDados()).filePath(QStringLiteral("Work")); }

    static QByteArray le(const QString &arquivo)
    {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Changes to every declaration table and to a lookup table.
    void altera()
    {
        Consulta q;
        q.setSql(QStringLiteral("DELETE FROM BD8EMP WHERE AnBase = :a"));
        q.setParam(QStringLiteral("a"), QStringLiteral("2004"));
        q.execSql();
        q.setSql(QStringLiteral("UPDATE BD8VINC SET NoEmpregado = :n"));
        q.setParam(QStringLiteral("n"), QStringLiteral("OUTRO"));
        q.execSql();
        q.setSql(QStringLiteral("DELETE FROM BD8RESP"));
        q.execSql();
        insere(QStringLiteral("TB8MSG"), {{QStringLiteral("NuMensagem"), QStringLiteral("9999")},
                                          {QStringLiteral("TpMensagem"), QStringLiteral("INF")}});
    }

    // An archive of the program's title holding the given files.
    // One statement on a table file, as another program would run it.
    static void alteraArquivo(const QString &arquivo, const QString &sql)
    {
        const QString conexao = QStringLiteral("teste-arquivo");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
            db.setDatabaseName(arquivo);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(conexao);
    }

    QString arquivaComTitulo(const QStringList &arquivos)
    {
        TBackupFile bk;
        bk.BackupTitle = TituloCopia;
        const QString nome = disquete.filePath(QStringLiteral("montada.bkp"));
        EXPECT_TRUE(bk.Backup(arquivos, nome));
        return nome;
    }
};

TEST_F(CopiaSeguranca, GravarAlterarRestaurarDevolveAsLinhas)
{
    const Estado antes = Estado::atual();
    gravaCopia();
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Gravação da cópia bem sucedida.")});
    altera();
    const QStringList mensagensAlteradas = linhas(QStringLiteral("TB8MSG"));
    ASSERT_NE(Estado::atual(), antes);

    dialogos.limpa();
    restaura(copia);
    EXPECT_EQ(dialogos.textos(), QStringList{Sucesso});
    Estado depois = Estado::atual();
    EXPECT_EQ(depois.emp, antes.emp);
    EXPECT_EQ(depois.vinc, antes.vinc);
    EXPECT_EQ(depois.resp, antes.resp);
    EXPECT_EQ(depois.msg, mensagensAlteradas) << "a lookup table is never restored";
    EXPECT_FALSE(QFileInfo::exists(QDir(pasta.caminho()).filePath(QStringLiteral("Work"))));
}

TEST_F(CopiaSeguranca, EspacoLivreDaUnidade)
{
    GravacaoCopia gravacao;
    gravacao.ArquivoCopia = copia;
    const QList<QPair<std::optional<qint64>, std::optional<qint32>>> casos{
        {std::nullopt, std::nullopt},
        {49999, std::nullopt},
        {50000, 30000},
        {1LL << 40, std::numeric_limits<qint32>::max()},
    };
    for (const auto &[livre, maximo] : casos) {
        gravacao.bkBackup.MaxSize = -1;
        gravacao.espacoLivre = [espaco = livre](const QString &) { return espaco; };
        EXPECT_EQ(gravacao.EspacoLivreBackup(), maximo.has_value());
        EXPECT_EQ(gravacao.bkBackup.MaxSize, maximo.value_or(-1));
    }

    // Too little room: the warning, repeated until the user cancels.
    dialogos.responde(Dialogos::Ok);
    dialogos.responde(Dialogos::Cancela);
    gravaCopia(espacoFixo(49999));
    ASSERT_EQ(dialogos.mostradas().size(), 2);
    EXPECT_EQ(dialogos.mostradas()[0].tipo, Dialogos::Tipo::Aviso);
    EXPECT_TRUE(dialogos.textos()[0].startsWith(
        QStringLiteral("A unidade nao oferece o espaço mínimo exigido para o Backup. \r\n")));
    EXPECT_FALSE(QFileInfo::exists(copia));
}

// No diskette in A: the user is told the drive is not ready and may choose another
// folder; a typed folder that does not exist is refused instead of asking for diskettes.
TEST_F(CopiaSeguranca, DriveSemDisqueteEPastaInexistente)
{
    {
        DriveTeste semDisquete(QLatin1Char('A'), disquete.filePath(QStringLiteral("ausente")));
        GravacaoCopia gravacao;
        dialogos.responde(Dialogos::Cancela);
        dialogos.escolhe(QString());
        gravacao.Executa();
        ASSERT_EQ(dialogos.textos().size(), 1);
        EXPECT_TRUE(dialogos.textos()[0].startsWith(QStringLiteral("O drive A: não está pronto")));
        EXPECT_NE(dialogos.escolhas().last().pasta.left(disquete.path().size()), disquete.path());
        EXPECT_TRUE(QDir(disquete.path()).entryList(QDir::Files).isEmpty());

        dialogos.limpa();
        RestauracaoCopia restauracao;
        dialogos.responde(Dialogos::Cancela);
        dialogos.escolhe(QString());
        restauracao.Executa();
        ASSERT_EQ(dialogos.textos().size(), 1);
        EXPECT_TRUE(dialogos.textos()[0].startsWith(QStringLiteral("O drive A: não está pronto")));
    }
    dialogos.limpa();
    GravacaoCopia gravacao;
    gravacao.espacoLivre = EspacoLivreDisco;
    dialogos.escolhe(disquete.filePath(QStringLiteral("nao/existe/Orvi2003.BKP")));
    dialogos.escolhe(copia);
    gravacao.Executa();
    ASSERT_EQ(dialogos.textos().size(), 2);
    EXPECT_TRUE(dialogos.textos()[0].startsWith(QStringLiteral("A pasta ")));
    EXPECT_EQ(dialogos.textos()[1], QStringLiteral("Gravação da cópia bem sucedida."));
    EXPECT_TRUE(QFileInfo::exists(copia));
}

TEST_F(CopiaSeguranca, CopiaEmDoisVolumes)
{
    insereVinculos(3000, 100);
    const Estado antes = Estado::atual();
    // The first diskette has room for one volume of 30000 bytes; the drive is not ready
    // once after the swap; the second diskette takes the rest.
    dialogos.responde(Dialogos::Ok);
    gravaCopia(espacos({50000, std::nullopt, 1'000'000'000}));
    EXPECT_EQ(dialogos.textos(),
              (QStringList{QStringLiteral("Insira o volume n° 2"), QStringLiteral("Unidade nao esta preparada."),
                           QStringLiteral("Gravação da cópia bem sucedida.")}));
    EXPECT_LE(QFileInfo(copia).size(), 30000);
    EXPECT_TRUE(QFileInfo::exists(disquete.filePath(QStringLiteral("Orvi2003.002"))));
    EXPECT_FALSE(QFileInfo::exists(disquete.filePath(QStringLiteral("Orvi2003.003"))));

    altera();
    dialogos.limpa();
    dialogos.responde(Dialogos::Ok);
    restaura(copia);
    EXPECT_EQ(dialogos.textos(), (QStringList{QStringLiteral("Insira o volume n° 2"), Sucesso}));
    EXPECT_EQ(Estado::atual().vinc, antes.vinc);

    // The second diskette of another backup: refused, and asked for again. Given up
    // there, nothing is restored; with the right diskette put in, the restore goes on.
    const QString outra = disquete.filePath(QStringLiteral("Outra.BKP"));
    dialogos.limpa();
    dialogos.responde(Dialogos::Ok);
    gravaCopia(espacos({50000, 1'000'000'000}), outra);
    ASSERT_EQ(dialogos.textos().last(), QStringLiteral("Gravação da cópia bem sucedida."));
    const QString segundo = disquete.filePath(QStringLiteral("Orvi2003.002"));
    const QByteArray segundoCerto = le(segundo);
    ASSERT_TRUE(QFile::remove(segundo));
    ASSERT_TRUE(QFile::copy(disquete.filePath(QStringLiteral("Outra.002")), segundo));
    insereVinculos(5, 9000);
    const Estado alterado = Estado::atual();
    const QString insira = QStringLiteral("Insira o volume n° 2");
    const QString recusado = QStringLiteral(
                                 "O volume n° 2 (%1) não pertence a esta cópia de segurança: os volumes são de "
                                 "gravações diferentes.")
                                 .arg(segundo);
    dialogos.limpa();
    dialogos.responde(Dialogos::Ok);
    dialogos.responde(Dialogos::Ok);
    dialogos.responde(Dialogos::Cancela);
    restaura(copia);
    EXPECT_EQ(dialogos.textos(), (QStringList{insira, recusado, insira}));
    EXPECT_EQ(Estado::atual(), alterado);
    EXPECT_FALSE(QFileInfo::exists(pastaTrabalho()));

    dialogos.limpa();
    dialogos.responde(Dialogos::Ok);
    dialogos.responde(Dialogos::Ok);
    dialogos.responde(Dialogos::Ok, [&] {
        QFile::remove(segundo);
        ArquivosTeste::grava(segundo, segundoCerto);
    });
    restaura(copia);
    EXPECT_EQ(dialogos.textos(), (QStringList{insira, recusado, insira, Sucesso}));
    EXPECT_EQ(Estado::atual().vinc, antes.vinc);
}

// A backup too large for the room left. A folder on a fixed disk has no next medium:
// the user hears at once how much room the backup needs, exactly (with that much free
// it is written, in one file), and the earlier backup stays as it was.
TEST_F(CopiaSeguranca, CopiaMaiorQueOEspacoLivre)
{
    QTemporaryDir fixa;
    QTemporaryDir rascunho;
    const QString naPasta = fixa.filePath(QStringLiteral("Orvi2003.bkp"));
    insereVinculos(3000, 100);
    gravaCopia(espacoFixo(1'000'000'000), naPasta);
    const QByteArray anterior = le(naPasta);
    insereVinculos(10, 5000);
    gravaCopia(espacoFixo(1'000'000'000), rascunho.filePath(QStringLiteral("Orvi2003.bkp")));
    const qint64 tamanho = QFileInfo(rascunho.filePath(QStringLiteral("Orvi2003.bkp"))).size();
    ASSERT_GT(tamanho, 30000);

    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const qint64 livre : {qint64(50000), tamanho + 19999}) {
        dialogos.limpa();
        gravaCopia(espacoFixo(livre), naPasta);
        EXPECT_EQ(dialogos.textos(),
                  QStringList{QStringLiteral("Não há espaço na pasta %1 para a cópia de segurança: ela precisa de %2 "
                                             "bytes livres e a pasta tem %3. Libere espaço ou escolha outra pasta; "
                                             "nenhuma cópia anterior foi alterada.")
                                  .arg(fixa.path(), brasil.toString(tamanho + 20000), brasil.toString(livre))});
        EXPECT_EQ(le(naPasta), anterior);
        EXPECT_EQ(QDir(fixa.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Orvi2003.bkp")});
    }
    dialogos.limpa();
    gravaCopia(espacoFixo(tamanho + 20000), naPasta);
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Gravação da cópia bem sucedida.")});
    EXPECT_EQ(QFileInfo(naPasta).size(), tamanho);
    EXPECT_EQ(QDir(fixa.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Orvi2003.bkp")});
}

// Diskettes given up once the first volume took its name, at the request for the second
// or at the question about its room: the first volume stays on its medium, as the user
// was told to swap it, and the user hears that the copy is incomplete and that the
// earlier one is gone. Given up before, nothing changed and nothing more is said.
TEST_F(CopiaSeguranca, DesistirNoSegundoDisqueteDizQueACopiaFicouIncompleta)
{
    gravaCopia();
    const QByteArray anterior = le(copia);
    insereVinculos(3000, 100);
    const QString insira = QStringLiteral("Insira o volume n° 2");
    const QString semEspaco = QStringLiteral("A unidade nao oferece o espaço mínimo exigido para o Backup. \r\n"
                                             "Se utilizar disquetes, insira um novo\r\ncom espaco disponivel.\r\n"
                                             "Pronto para continuar ou cancelar?");
    const QString incompleta = QStringLiteral("A gravação da cópia de segurança %1 foi cancelada antes do fim e o "
                                              "primeiro disquete já não guarda a cópia anterior. A cópia ficou "
                                              "incompleta: grave-a novamente.")
                                   .arg(copia);
    struct Caso {
        const char *nome;
        QList<std::optional<qint64>> espaco;
        QList<Dialogos::Resposta> respostas;
        QStringList textos;
    };
    const QList<Caso> casos{
        {"no pedido do segundo volume", {50000}, {Dialogos::Cancela}, {insira, incompleta}},
        {"sem espaço no segundo disquete",
         {50000, 10000},
         {Dialogos::Ok, Dialogos::Cancela},
         {insira, semEspaco, incompleta}},
        {"sem espaço no primeiro disquete", {10000}, {Dialogos::Cancela}, {semEspaco}},
    };
    for (const Caso &c : casos) {
        dialogos.limpa();
        for (const Dialogos::Resposta resposta : c.respostas)
            dialogos.responde(resposta);
        gravaCopia(espacos(c.espaco));
        EXPECT_EQ(dialogos.textos(), c.textos) << c.nome;
        const bool substituida = c.textos.contains(incompleta);
        EXPECT_EQ(le(copia).endsWith("NEXT:DISK002"), substituida) << c.nome;
        EXPECT_EQ(le(copia) == anterior, !substituida) << c.nome;
        EXPECT_EQ(QDir(disquete.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Orvi2003.BKP")})
            << c.nome << ": no temporary volume stays";
        ArquivosTeste::grava(copia, anterior);
    }
}

// A table file that cannot be read to its end during the backup: the message names it
// and says what became of the copy of that name. In a fixed folder the earlier copy
// stays; on diskettes, cut short once the first volume took its name, the copy is
// incomplete.
TEST_F(CopiaSeguranca, TabelaIlegivelNoMeioDaCopiaENomeada)
{
    insereVinculos(3000, 100);
    QTemporaryDir fixa;
    const QString naPasta = fixa.filePath(QStringLiteral("Orvi2003.bkp"));
    gravaCopia(espacoFixo(1'000'000'000), naPasta);
    const QByteArray anterior = le(naPasta);
    const QString falha = QStringLiteral("Ocorreu um erro durante o processo de backup: [não foi possível ler o "
                                         "arquivo %1]. %2");
    struct Caso {
        const char *nome;
        QString arquivo;
        EspacoLivreFn espaco;
        QString resultado;
    };
    const QList<Caso> casos{
        {"pasta fixa", naPasta, espacoFixo(1'000'000'000), QStringLiteral("Nenhuma cópia anterior foi alterada.")},
        {"disquetes", copia, espacos({50000, 1'000'000'000}),
         QStringLiteral("A cópia ficou incompleta: grave-a novamente.")},
    };
    for (const Caso &c : casos) {
        dialogos.limpa();
        GravacaoCopia gravacao;
        gravacao.espacoLivre = c.espaco;
        // Another hand empties the table file the backup is reading, in a fixed folder
        // after its first block, on diskettes when the second is asked for.
        QString cortada;
        const auto corta = [&] {
            if (cortada.isEmpty() && gravacao.bkBackup.CurrentFile().endsWith(QLatin1String("bd8vinc.db"))) {
                cortada = gravacao.bkBackup.CurrentFile();
                EXPECT_TRUE(QFile::resize(cortada, 0));
            }
        };
        const bool emDisquetes = c.arquivo == copia;
        if (emDisquetes)
            dialogos.responde(Dialogos::Ok, corta);
        else
            gravacao.mostraProgresso = [&](int) { corta(); };
        dialogos.escolhe(c.arquivo);
        gravacao.Executa();
        QStringList textos{falha.arg(cortada, c.resultado)};
        if (emDisquetes)
            textos.prepend(QStringLiteral("Insira o volume n° 2"));
        EXPECT_EQ(dialogos.textos(), textos) << c.nome;
        EXPECT_FALSE(cortada.isEmpty()) << c.nome;
    }
    EXPECT_EQ(le(naPasta), anterior);
}

// A folder on a fixed disk with less room than a backup takes: the plain message of the
// no-room case, not the question about diskettes, and no file.
TEST_F(CopiaSeguranca, PastaFixaSemEspacoMinimo)
{
    QTemporaryDir fixa;
    gravaCopia(espacoFixo(49999), fixa.filePath(QStringLiteral("Orvi2003.bkp")));
    ASSERT_EQ(dialogos.textos().size(), 1);
    EXPECT_TRUE(dialogos.textos()[0].startsWith(
        QStringLiteral("Não há espaço na pasta %1 para a cópia de segurança: ela precisa de ").arg(fixa.path())));
    EXPECT_TRUE(dialogos.textos()[0].contains(QStringLiteral("a pasta tem 49.999.")));
    EXPECT_TRUE(QDir(fixa.path()).isEmpty(QDir::Files | QDir::Hidden));
}

// The backup dialog's own path, with the disk of the archive failing at one step: the
// message says what happened and why, in the user's words. The last write of a file in
// a fixed folder keeps the earlier backup; a volume on the second diskette leaves the set
// incomplete; an old volume that cannot be removed after the new backup took its place
// leaves the success, told with it.
TEST_F(CopiaSeguranca, FalhaNoDiscoDaCopiaDizOQueHouve)
{
    insereVinculos(3000, 100);
    QTemporaryDir fixa;
    QTemporaryDir rascunho;
    const QString naPasta = fixa.filePath(QStringLiteral("Orvi2003.bkp"));
    // Backups into drive A: room for a first diskette of 30000 bytes, then for the rest.
    const auto emDisquetes = [&] {
        dialogos.responde(Dialogos::Ok);
        gravaCopia(espacos({50000, 1'000'000'000}));
    };
    const auto passosDe = [](const QString &pasta, const std::function<void()> &copia) {
        const FalhasSistema::Falha contagem(pasta);
        copia();
        return contagem.passos();
    };
    // The last write of a file in a fixed folder.
    gravaCopia(espacoFixo(1'000'000'000), naPasta);
    const QByteArray anterior = le(naPasta);
    insereVinculos(10, 5000);
    // The steps of that backup, taken in a folder of their own.
    const QList<FalhasSistema::Passo> naPastaFixa = passosDe(
        rascunho.path(), [&] { gravaCopia(espacoFixo(1'000'000'000), rascunho.filePath(QStringLiteral("x.bkp"))); });
    dialogos.limpa();
    {
        const FalhasSistema::Falha falha(fixa.path(),
                                         FalhasSistema::ultimo(naPastaFixa, FalhasSistema::Chamada::Escrita), ENOSPC);
        gravaCopia(espacoFixo(1'000'000'000), naPasta);
    }
    EXPECT_EQ(
        dialogos.textos(),
        QStringList{QStringLiteral("Não foi possível gravar a cópia de segurança %1: não há espaço livre no disco "
                                   "da pasta %2. Nenhuma cópia anterior foi alterada.")
                        .arg(naPasta, fixa.path())});
    EXPECT_EQ(le(naPasta), anterior);

    // The first write of the second diskette's volume.
    const QList<FalhasSistema::Passo> passosDisquetes = passosDe(disquete.path(), emDisquetes);
    ASSERT_TRUE(QFileInfo::exists(disquete.filePath(QStringLiteral("Orvi2003.002"))));
    qsizetype segundoVolume = 0;
    while (passosDisquetes[segundoVolume].chamada != FalhasSistema::Chamada::Renomeacao)
        ++segundoVolume;
    while (passosDisquetes[segundoVolume].chamada != FalhasSistema::Chamada::Escrita)
        ++segundoVolume;
    dialogos.limpa();
    {
        const FalhasSistema::Falha falha(disquete.path(), segundoVolume, EIO);
        emDisquetes();
    }
    EXPECT_EQ(
        dialogos.textos(),
        (QStringList{QStringLiteral("Insira o volume n° 2"),
                     QStringLiteral("Não foi possível gravar a cópia de segurança %1: erro de leitura ou gravação "
                                    "no disco da pasta %2. A cópia ficou incompleta: grave-a novamente.")
                         .arg(copia, disquete.path())}));

    // An old volume that cannot be removed: the two volumes of the diskettes, in the
    // fixed folder as an earlier version left them, replaced by one file.
    QFile::remove(naPasta);
    emDisquetes();
    for (const QString &nome : {QStringLiteral("Orvi2003.BKP"), QStringLiteral("Orvi2003.002")})
        ASSERT_TRUE(QFile::copy(disquete.filePath(nome), fixa.filePath(nome)));
    const QString maiusculas = fixa.filePath(QStringLiteral("Orvi2003.BKP"));
    dialogos.limpa();
    {
        const FalhasSistema::Falha falha(
            fixa.path(), FalhasSistema::ultimo(naPastaFixa, FalhasSistema::Chamada::Fechamento) + 1, EACCES);
        gravaCopia(espacoFixo(1'000'000'000), maiusculas);
    }
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("Gravação da cópia bem sucedida.\nO arquivo %1, volume da cópia anterior, "
                                         "não pôde ser apagado: não há permissão para gravar na pasta %2.")
                              .arg(fixa.filePath(QStringLiteral("Orvi2003.002")), fixa.path())});
    dialogos.limpa();
    restaura(maiusculas);
    EXPECT_EQ(dialogos.textos(), QStringList{Sucesso});
}

// What a backup and a restore create holds the declaration: folders 0700 and files 0600
// under the usual umask, also an archive that replaces one of another mode.
TEST_F(CopiaSeguranca, ArquivosDaCopiaSoDoUsuario)
{
    const UmaskTeste umask(022);
    insereVinculos(3000, 100);
    const QString arquivo = copia;
    {
        QFile anterior(arquivo);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior");
    }
    ASSERT_EQ(ModoArquivo(arquivo), 0644u);

    QMap<QString, unsigned> modos;
    auto anota = [&](const QString &subpasta) {
        const QDir dir(QDir(pasta.caminho()).filePath(subpasta));
        if (!dir.exists())
            return;
        modos[subpasta] = ModoArquivo(dir.path());
        for (const QString &nome : dir.entryList(QDir::Files))
            modos[subpasta + QLatin1Char('/') + nome] = ModoArquivo(dir.filePath(nome));
    };
    {
        // Room for a volume of 30000 bytes, then for the rest.
        GravacaoCopia gravacao;
        gravacao.espacoLivre = espacos({50000, 1'000'000'000});
        gravacao.mostraProgresso = [&](int) { anota(QStringLiteral("Copia")); };
        dialogos.escolhe(arquivo);
        dialogos.responde(Dialogos::Ok);
        gravacao.Executa();
    }
    ASSERT_TRUE(dialogos.textos().contains(QStringLiteral("Gravação da cópia bem sucedida.")));
    EXPECT_EQ(ModoArquivo(arquivo), 0600u);
    EXPECT_EQ(ModoArquivo(disquete.filePath(QStringLiteral("Orvi2003.002"))), 0600u);

    {
        RestauracaoCopia restauracao;
        restauracao.espacoLivre = espacoFixo(1'000'000'000);
        restauracao.mostraProgresso = [&](int) { anota(QStringLiteral("Work")); };
        dialogos.escolhe(arquivo);
        dialogos.responde(Dialogos::Ok);
        restauracao.Executa();
        EXPECT_TRUE(restauracao.Restaurada);
    }
    for (const QString &subpasta : {QStringLiteral("Copia"), QStringLiteral("Work")}) {
        EXPECT_EQ(modos.value(subpasta), 0700u) << subpasta.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(pasta.caminho()).filePath(subpasta))) << subpasta.toStdString();
        for (const QString &tabela : CopiaTabelas::nomesArquivos())
            EXPECT_EQ(modos.value(subpasta + QLatin1Char('/') + tabela), 0600u) << tabela.toStdString();
    }
}

TEST_F(CopiaSeguranca, CancelarNoMeioNaoMostraSucesso)
{
    gravaCopia();
    const QByteArray anterior = le(copia);
    dialogos.limpa();
    insereVinculos(3000, 100);
    GravacaoCopia gravacao;
    gravacao.espacoLivre = espacoFixo(1'000'000'000);
    bool perguntou = false;
    gravacao.mostraProgresso = [&](int percentual) {
        if (percentual > 0 && percentual < 100 && !perguntou) {
            perguntou = true;
            EXPECT_TRUE(gravacao.Cancela());
        }
    };
    dialogos.escolhe(copia);
    dialogos.responde(Dialogos::Sim);
    gravacao.Executa();
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Cancelar o processo de Backup ?")});
    EXPECT_EQ(le(copia), anterior) << "the earlier backup of that name stays as it was";
    EXPECT_TRUE(gravacao.Cancela()) << "not busy any more";

    // It still restores the state it was made of.
    dialogos.limpa();
    restaura(copia);
    EXPECT_EQ(dialogos.textos(), QStringList{Sucesso});
    EXPECT_EQ(Estado::atual().vinc.size(), 3);
}

TEST_F(CopiaSeguranca, CopiaQueDeclaraDadosDemaisERecusada)
{
    gravaCopia();
    // The header's total, right after the title, raised just past what a declaration takes.
    QByteArray bytes = le(copia);
    qToLittleEndian<qint32>(512 * 1024 * 1024 + 1, bytes.data() + 4 + TituloCopia.size());
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    altera();
    const Estado alterado = Estado::atual();
    dialogos.limpa();
    restaura(copia);
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("A cópia declara 536.870.913 bytes de dados, mais do que cabe numa declaração "
                                         "(536.870.912 bytes). "
                                         "A restauração não foi feita.")});
    EXPECT_EQ(Estado::atual(), alterado);
    EXPECT_FALSE(QFileInfo::exists(pastaTrabalho()));
}

TEST_F(CopiaSeguranca, RestauracoesRecusadas)
{
    gravaCopia();
    altera();
    const Estado alterado = Estado::atual();

    // Table files that do not hold the declaration tables as they are defined.
    QTemporaryDir montagem;
    QString erroEsquema;
    {
        const QString conexao = QStringLiteral("teste-montagem");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
            db.setDatabaseName(montagem.filePath(QStringLiteral("bd8emp.db")));
            db.open();
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE BD8EMP (AnBase TEXT)"));
        }
        QSqlDatabase::removeDatabase(conexao);
    }
    QTemporaryDir boas;
    CopiaTabelas::exporta(boas.path());
    for (const QString &nome : {QStringLiteral("bd8vinc.db"), QStringLiteral("bd8resp.db")})
        QFile::copy(QDir(boas.path()).filePath(nome), montagem.filePath(nome));
    QFile::rename(arquivaComTitulo({montagem.filePath(QStringLiteral("*.db"))}),
                  disquete.filePath(QStringLiteral("colunas.bkp")));
    EXPECT_FALSE(CopiaTabelas::confere(montagem.path(), &erroEsquema));
    EXPECT_TRUE(erroEsquema.contains(QStringLiteral("columns"))) << erroEsquema.toStdString();

    // A file that is no database, and an archive with only two of the three files.
    QFile lixo(montagem.filePath(QStringLiteral("bd8emp.db")));
    lixo.open(QIODevice::WriteOnly | QIODevice::Truncate);
    lixo.write(QByteArray(5000, 'x'));
    lixo.close();
    const QString naoBanco = arquivaComTitulo({montagem.filePath(QStringLiteral("*.db"))});
    QFile::rename(naoBanco, disquete.filePath(QStringLiteral("naobanco.bkp")));
    const QString faltando = arquivaComTitulo(
        {montagem.filePath(QStringLiteral("bd8v*.db")), montagem.filePath(QStringLiteral("bd8r*.db"))});
    QFile::rename(faltando, disquete.filePath(QStringLiteral("faltando.bkp")));

    // An archive of another title, another extension, a missing file, a broken archive.
    TBackupFile outro;
    outro.BackupTitle = QStringLiteral("Outro");
    ASSERT_TRUE(outro.Backup({QDir(boas.path()).filePath(QStringLiteral("*.db"))},
                             disquete.filePath(QStringLiteral("outro.bkp"))));
    QFile::copy(copia, disquete.filePath(QStringLiteral("copia.zip")));
    QFile cortada(copia);
    const QByteArray inteira = [&] {
        cortada.open(QIODevice::ReadOnly);
        return cortada.readAll();
    }();
    cortada.close();
    QFile meia(disquete.filePath(QStringLiteral("meia.bkp")));
    meia.open(QIODevice::WriteOnly);
    meia.write(inteira.left(inteira.size() / 2));
    meia.close();

    const QList<QPair<QString, QString>> casos{
        {QStringLiteral("copia.zip"), QStringLiteral("Extensao inválida de arquivo de backup.")},
        {QStringLiteral("nenhuma.bkp"), QStringLiteral("Arquivo inexistente.")},
        {QStringLiteral("outro.bkp"), QStringLiteral("Esse não é um arquivo de backup ORVI válido")},
        {QStringLiteral("meia.bkp"), ErroRestauracao},
        {QStringLiteral("colunas.bkp"), ErroRestauracao},
        {QStringLiteral("naobanco.bkp"), ErroRestauracao},
        {QStringLiteral("faltando.bkp"), ErroRestauracao},
    };
    for (const auto &[arquivo, mensagem] : casos) {
        dialogos.limpa();
        restaura(disquete.filePath(arquivo));
        EXPECT_EQ(dialogos.textos(), QStringList{mensagem}) << arquivo.toStdString();
        EXPECT_EQ(Estado::atual(), alterado) << arquivo.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pastaTrabalho())) << "nothing extracted stays: " << arquivo.toStdString();
    }
}

// A restore that finds the disk of the data folder full says so in its message, keeps
// the engine's statements in the details, and leaves the tables as they were.
TEST_F(CopiaSeguranca, RestauracaoComDiscoCheioDizACausa)
{
    insereVinculos(300, 3);
    gravaCopia();
    ComandoSql::executa(Conexao::conexao(BancoOrvi::NomeConexao), QStringLiteral("DELETE FROM declaracao.BD8VINC"));
    pasta.semEspaco(QStringLiteral("declaracao"));
    const Estado antes = Estado::atual();
    dialogos.limpa();
    restaura(copia);
    ASSERT_EQ(dialogos.mostradas().size(), 1);
    const Dialogos::Caixa &caixa = dialogos.mostradas().first();
    EXPECT_EQ(caixa.texto, QStringLiteral("Ocorreu um erro durante o processo de restauração: não há espaço livre no "
                                          "disco da pasta %1.")
                               .arg(pasta.caminho()));
    EXPECT_TRUE(caixa.detalhes.contains(QLatin1String("database or disk is full")));
    EXPECT_EQ(Estado::atual(), antes);
}

TEST_F(CopiaSeguranca, TabelasDaCopiaIntactasAteOutraMaoAlterar)
{
    // The program's own table files go back as they stand; a file changed since by
    // another program, even by a statement that changes nothing, is tested again.
    QTemporaryDir montagem;
    CopiaTabelas::exporta(montagem.path());
    for (const QString &nome : CopiaTabelas::nomesArquivos())
        EXPECT_TRUE(CopiaTabelas::intacto(montagem.filePath(nome))) << nome.toStdString();
    alteraArquivo(montagem.filePath(QStringLiteral("bd8emp.db")), QStringLiteral("UPDATE BD8EMP SET AnBase = AnBase"));
    EXPECT_FALSE(CopiaTabelas::intacto(montagem.filePath(QStringLiteral("bd8emp.db"))));
    EXPECT_TRUE(CopiaTabelas::intacto(montagem.filePath(QStringLiteral("bd8vinc.db"))));
    EXPECT_FALSE(CopiaTabelas::intacto(pasta.arquivo(QStringLiteral("declaracao.db"))));
}

TEST_F(CopiaSeguranca, ValoresForaDaFormaArmazenadaVoltamNela)
{
    // Table files written by another hand: trailing blanks, numbers, a text
    // longer than its field and a logical field that is neither 0 nor 1.
    QTemporaryDir montagem;
    CopiaTabelas::exporta(montagem.path());
    alteraArquivo(montagem.filePath(QStringLiteral("bd8vinc.db")),
                  QStringLiteral("UPDATE BD8VINC SET NoEmpregado = 'FULANO  ', CoCbo = 223110, "
                                 "NuSequencialRegistro = 12, TxUsoEmpregado = '%1' "
                                 "WHERE rowid = (SELECT min(rowid) FROM BD8VINC)")
                      .arg(QString(40, QLatin1Char('X'))));
    alteraArquivo(montagem.filePath(QStringLiteral("bd8resp.db")),
                  QStringLiteral("UPDATE BD8RESP SET InDicasSemEmpregados = 'x'"));
    QFile::rename(arquivaComTitulo({montagem.filePath(QStringLiteral("*.db"))}), copia);
    restaura(copia);
    ASSERT_EQ(dialogos.textos(), QStringList{Sucesso});

    Tabela vinculos(QStringLiteral("BD8VINC"));
    vinculos.open();
    const int largura =
        vinculos.estrutura().campos[vinculos.estrutura().posicao(QStringLiteral("TxUsoEmpregado"))].largura;
    ASSERT_TRUE(vinculos.locate({QStringLiteral("NoEmpregado")}, {QStringLiteral("FULANO")}, false));
    EXPECT_EQ(vinculos.asString(QStringLiteral("CoCbo")), QStringLiteral("223110"));
    EXPECT_EQ(vinculos.asString(QStringLiteral("NuSequencialRegistro")), QStringLiteral("12"));
    EXPECT_EQ(vinculos.asString(QStringLiteral("TxUsoEmpregado")), QString(largura, QLatin1Char('X')));
    QSqlQuery tipos(Conexao::conexao(BancoOrvi::NomeConexao));
    ASSERT_TRUE(tipos.exec(QStringLiteral(
        "SELECT count(*) FROM BD8VINC WHERE typeof(CoCbo) <> 'text' OR typeof(NuSequencialRegistro) <> 'text'")));
    ASSERT_TRUE(tipos.next());
    EXPECT_EQ(tipos.value(0).toInt(), 0);
    ASSERT_TRUE(tipos.exec(QStringLiteral("SELECT InDicasSemEmpregados FROM BD8RESP")));
    ASSERT_TRUE(tipos.next());
    EXPECT_EQ(tipos.value(0).toInt(), 0);
}

TEST_F(CopiaSeguranca, ColunaGeradaAMaisNaoEntraNaCopiaDeLinhasInteiras)
{
    // A table file in stored form whose SELECT * also returns a generated column: the
    // rows must still come back through the definition's columns.
    const Estado antes = Estado::atual();
    QTemporaryDir montagem;
    CopiaTabelas::exporta(montagem.path());
    alteraArquivo(montagem.filePath(QStringLiteral("bd8vinc.db")),
                  QStringLiteral("ALTER TABLE BD8VINC ADD COLUMN Extra TEXT "
                                 "GENERATED ALWAYS AS (NoEmpregado || '!') VIRTUAL"));
    QFile::rename(arquivaComTitulo({montagem.filePath(QStringLiteral("*.db"))}), copia);
    altera();
    restaura(copia);
    EXPECT_EQ(dialogos.textos(), QStringList{Sucesso});
    EXPECT_EQ(linhas(QStringLiteral("BD8VINC")), antes.vinc);
}

TEST_F(CopiaSeguranca, SoAsTabelasDaDeclaracaoVoltam)
{
    // A hostile archive of the right title that also carries the lookup database.
    QTemporaryDir montagem;
    CopiaTabelas::exporta(montagem.path());
    QFile::copy(pasta.arquivo(QStringLiteral("tabelas.db")), montagem.filePath(QStringLiteral("tabelas.db")));
    QFile falsa(montagem.filePath(QStringLiteral("declaracao.db")));
    falsa.open(QIODevice::WriteOnly);
    falsa.write("lixo");
    falsa.close();
    const QString arquivo = arquivaComTitulo({montagem.filePath(QStringLiteral("*.db"))});
    QFile::rename(arquivo, copia);
    const Estado antes = Estado::atual();
    altera();
    const QByteArray apoio = [&] {
        QFile f(pasta.arquivo(QStringLiteral("tabelas.db")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    restaura(copia);
    EXPECT_EQ(dialogos.textos(), QStringList{Sucesso});
    EXPECT_EQ(Estado::atual().emp, antes.emp);
    EXPECT_TRUE(Estado::atual().msg.join(QString()).contains(QStringLiteral("9999")));
    QFile f(pasta.arquivo(QStringLiteral("declaracao.db")));
    f.open(QIODevice::ReadOnly);
    EXPECT_TRUE(f.readAll().startsWith("SQLite format 3"));

    // Only the three table files were written out of it.
    RestauracaoCopia restauracao;
    restauracao.ArquivoCopia = copia;
    EXPECT_TRUE(restauracao.RestauraCopia());
    EXPECT_EQ(restauracao.bkRestore.FilesDone(), 3);
}

class GeracaoIndices : public ::testing::Test {
protected:
    PastaDadosTeste pasta;
    DialogosRoteiro dialogos;
    TdmBrivon brivon;
    TdmEntradaDados entrada;
    QSqlDatabase banco() { return Conexao::conexao(BancoOrvi::NomeConexao); }
};

TEST_F(GeracaoIndices, RecriaOsIndicesNaOrdem)
{
    for (const char *indice : {"BD8VINC.PX", "TBUF.XG0", "TB8RACA.PX"})
        Esquema::apagaIndice(banco(), QString::fromLatin1(indice));
    entrada.ta8Empresa.open();
    brivon.qryUfCep.setParam(QStringLiteral("xCoUf"), QStringLiteral("35"));
    brivon.qryUfCep.open();
    QList<int> passos;
    EXPECT_TRUE(GeraIndices([&](int passo) { passos << passo; }));
    QList<int> esperados;
    for (int i = 1; i <= 19; ++i)
        esperados << i;
    EXPECT_EQ(passos, esperados);
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Arquivos indexados com sucesso.")});
    for (const DefinicaoIndice &i : Tabelas::indicesReparo())
        EXPECT_TRUE(Esquema::existeIndice(banco(), i.arquivo)) << i.arquivo.toStdString();
    EXPECT_FALSE(entrada.ta8Empresa.isOpen());
    EXPECT_FALSE(brivon.qryUfCep.isOpen());
    EXPECT_TRUE(brivon.taUF.isOpen());
    EXPECT_TRUE(brivon.TaAfastamento.isOpen());
}

TEST_F(GeracaoIndices, FalhaNoPassoTresParaORestante)
{
    Esquema::apagaIndice(banco(), QStringLiteral("TB8BASE.PX"));
    Esquema::apagaIndice(banco(), QStringLiteral("TB8CNAE.PX"));
    // Two equal rows: the unique index cannot be built again.
    Consulta q;
    q.setSql(QStringLiteral("INSERT INTO TB8BASE (MeDataBase) VALUES (:m)"));
    q.setParam(QStringLiteral("m"), QStringLiteral("13"));
    q.execSql();
    q.execSql();
    brivon.taMensagem.close();
    QList<int> passos;
    EXPECT_FALSE(GeraIndices([&](int passo) { passos << passo; }));
    EXPECT_EQ(passos, (QList<int>{1, 2}));
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("Arquivos com problemas. Reinstale novamente o sistema BRIVON2003.")});
    EXPECT_TRUE(brivon.taMensagem.isOpen());
    EXPECT_TRUE(brivon.taTpVinc.isOpen());
    EXPECT_FALSE(Esquema::existeIndice(banco(), QStringLiteral("TB8CNAE.PX"))) << "later steps untouched";
}

// Notes whether a table is open when each box is shown.
class RoteiroQueOlha : public DialogosRoteiro {
public:
    explicit RoteiroQueOlha(const Tabela &tabela)
        : m_tabela(tabela)
    {
    }
    QList<bool> abertaAoMostrar;
    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override
    {
        abertaAoMostrar << m_tabela.isOpen();
        return DialogosRoteiro::mostra(caixa);
    }

private:
    const Tabela &m_tabela;
};

TEST_F(GeracaoIndices, FalhaAvisaAntesDeReabrirAsTabelasDoPasso)
{
    Esquema::apagaIndice(banco(), QStringLiteral("TB8CNAE.PX"));
    Consulta q;
    q.setSql(QStringLiteral("INSERT INTO TB8CNAE (CoCnae) VALUES (:c)"));
    q.setParam(QStringLiteral("c"), QStringLiteral("99999"));
    q.execSql();
    q.execSql();
    brivon.taCNAE.open();
    RoteiroQueOlha olhos(brivon.taCNAE);
    EXPECT_FALSE(GeraIndices({}));
    EXPECT_EQ(olhos.textos(),
              QStringList{QStringLiteral("Arquivos com problemas. Reinstale novamente o sistema BRIVON2003.")});
    EXPECT_EQ(olhos.abertaAoMostrar, QList<bool>{false});
    EXPECT_TRUE(brivon.taCNAE.isOpen());
}

} // namespace
