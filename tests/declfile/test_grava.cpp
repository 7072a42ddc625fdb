/*
 * Records a small payroll declaration from database tables onto a drive that is really a temporary
 * folder, then checks the bytes of the volumes, the protocol tables and the boxes shown to the
 * user. The fixture fills the tables, sets the drive's folder and capacity through environment
 * variables, and builds a recorder with a fixed clock. A scripted user answers the boxes and can
 * swap the diskette by moving the written file to a shelf folder, where the tests read it back.
 * Several tests make the seal, the diskette or the whole process fail and check what stays on the
 * drive. The expected offsets and digests depend on the fixture's values, so changing one of those
 * changes many expectations.
 */
#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "db/Tabelas.h"
#include "declfile/AnaliseEstrutura.h"
#include "declfile/GravaDeclaracao.h"
#include "declfile/TabelasProtocolo.h"
#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "platform/disco/Orvi2003.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/FalhasSistema.h"
#include "tests/support/ModoTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

using ArquivosTeste::le;

using Campos = QHash<QString, QString>;

// Fourteen digits each. With the two-digit prefix they make the 16-character key that follows the
// six-digit sequence number in the records checked below, so the record type falls at offset 22.
const QString E1 = QStringLiteral("12345678000195");
const QString E2 = QStringLiteral("98765432000110");

// The user of a test: answers from the script, and may act when a box shows
// (swapping the diskette when asked for the next one).
class Usuario : public DialogosRoteiro {
public:
    // Optional: when empty, the boxes are simply answered from the script.
    std::function<void(const Dialogos::Caixa &)> aoMostrar;

    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override
    {
        // Runs before the answer is returned, so a swap made here is complete by the time the
        // recorder continues and looks at the drive.
        if (aoMostrar)
            aoMostrar(caixa);
        return DialogosRoteiro::mostra(caixa);
    }
};

// Appends one row. A QHash has no fixed order, so the fields are set in arbitrary order and none
// may depend on another having been set first. The words "True" and "False" become booleans only
// under a name starting with "In"; a value such as "1" in InInscrResponsavel stays a string.
void insere(const QString &tabela, const Campos &campos)
{
    Tabela t(tabela);
    t.open();
    t.append();
    for (auto i = campos.begin(); i != campos.end(); ++i)
        if (i.key().startsWith(QLatin1String("In"))
            && (i.value() == QLatin1String("True") || i.value() == QLatin1String("False")))
            t.setBoolean(i.key(), i.value() == QLatin1String("True"));
        else
            t.setString(i.key(), i.value());
    t.post();
}

// Returns record i, counted from 0, without its line end: records start TamanhoLinha bytes apart
// but TamanhoRegistro bytes are taken. Past the end of the volume the result is empty or short, so
// the tests check the size first where a wrong count would confuse the rest.
QByteArray linha(const QByteArray &volume, int i)
{
    return volume.mid(i * TamanhoLinha, TamanhoRegistro);
}

// Recomputes the seal independently of the recorder. The seal takes the 32 bytes before the final
// CR LF, hence the offset size - 34, and is the upper-case MD5 of the volume with those bytes
// blank. The volume is taken by value, so the caller's bytes keep their seal. It must hold at
// least 34 bytes.
QByteArray seloRecalculado(QByteArray volume)
{
    volume.replace(volume.size() - 34, 32, QByteArray(32, ' '));
    return QCryptographicHash::hash(volume, QCryptographicHash::Md5).toHex().toUpper();
}

// Gives each row as its values joined by "|", so a whole result can be compared with a list of
// strings. An empty value leaves nothing between the bars, as in "|1".
QStringList linhasProtocolo(const QString &sql)
{
    Consulta c;
    c.setSql(sql);
    c.open();
    QStringList linhas;
    for (; !c.eof(); c.next()) {
        QStringList valores;
        // The number of columns is not known here; the first invalid value ends the row.
        for (int i = 0; c.valor(i).isValid(); ++i)
            valores << c.valor(i).toString();
        linhas << valores.join(QLatin1Char('|'));
    }
    return linhas;
}

bool existeTabela(const QString &nome)
{
    return Esquema::existeTabela(Conexao::conexao(BancoOrvi::NomeConexao), nome);
}

// A declaration of two establishments: the first with three links, the second
// (prefix "01") without employees. Drive A: is a temporary folder.
class Gravacao : public ::testing::Test {
protected:
    // The drive variables must be set before a test records. The default capacity splits the
    // declaration over two volumes; tests that want one volume unset it first.
    void SetUp() override
    {
        qputenv("BRIVON_DRIVE_A", drive.path().toLocal8Bit());
        qputenv("BRIVON_DRIVE_CAPACITY", QByteArray::number(TamanhoUmLinkPorVolume));
        pasta.abre();
        preenche(QString());
    }
    // The environment belongs to the whole process, so the variables are removed lest they reach
    // tests outside this fixture.
    void TearDown() override
    {
        qunsetenv("BRIVON_DRIVE_A");
        qunsetenv("BRIVON_DRIVE_CAPACITY");
    }

    // prefixo "" for the declaration tables, "Te8" for the work tables.
    void preenche(const QString &trabalho)
    {
        // The declaration tables have upper-case suffixes and the work tables mixed case, so the
        // names are built separately for each.
        const QString resp = trabalho.isEmpty() ? QStringLiteral("BD8RESP") : trabalho + QStringLiteral("Resp");
        const QString emp = trabalho.isEmpty() ? QStringLiteral("BD8EMP") : trabalho + QStringLiteral("Emp");
        const QString vinc = trabalho.isEmpty() ? QStringLiteral("BD8VINC") : trabalho + QStringLiteral("Vinc");
        // DaGeracao and DaRetificacao differ from the date in parametros(), which lets a test tell
        // whether a stored date or a given one was written.
        insere(resp, {{"CoCgcCeiResponsavel", "11222333000181"},
                      {"InInscrResponsavel", "1"},
                      {"NoResponsavelArquivo", "Maria"},
                      {"InReciboParaRespArquivo", "True"},
                      {"DaRetificacao", "10012004"},
                      {"DaGeracao", "05012004"},
                      {"NuRespostaPesquisa", "1234512345123451234512"}});
        insere(emp, {{"AnBase", "2003"},
                     {"CoCgcCeiEstabelecimento", E1},
                     {"NuPrefixoEstabelecimento", "00"},
                     {"NoRazaoEstabelecimento", "Padaria"},
                     {"InOrviNegEstabelecimento", "0"}});
        insere(emp, {{"AnBase", "2003"},
                     {"CoCgcCeiEstabelecimento", E2},
                     {"NuPrefixoEstabelecimento", "01"},
                     {"NoRazaoEstabelecimento", nomeE2},
                     {"InOrviNegEstabelecimento", "1"}});
        // The employee numbers rise in insertion order, and the expected link records follow the
        // same order: the first two in volume 1 and the third in volume 2.
        for (const char *pis : {"10000000001", "10000000002", "10000000003"})
            insere(vinc, {{"AnBase", "2003"},
                          {"CoCgcCeiEstabelecimento", E1},
                          {"NuPrefixoEstabelecimento", "00"},
                          {"CoPisPasepEmpregado", pis},
                          {"DaAdmissaoEmpregado", "01012000"},
                          {"NoEmpregado", "José"}});
    }

    ParametrosGravacao parametros() const
    {
        ParametrosGravacao p;
        // Each item is year, inscription and prefix run together, 4 + 14 + 2 = 20 characters, as
        // in "20031234567800019500". E1 comes before E2, and the volumes are expected in that
        // order.
        p.lista = QStringList{QStringLiteral("2003") + E1 + QStringLiteral("00"),
                              QStringLiteral("2003") + E2 + QStringLiteral("01")};
        p.data = QStringLiteral("20012004");
        p.hora = QStringLiteral("102030");
        return p;
    }

    // Builds a recorder whose progress calls feed the fixture's counters. The callbacks capture
    // the fixture, so the recorder must not outlive it; each test keeps it local.
    std::unique_ptr<TGravaDeclaracao> gravador()
    {
        auto g = std::make_unique<TGravaDeclaracao>(AcompanhamentoGravacao{[this](int m) {
                                                                               maximo = m;
                                                                               // Restarting the count with each new maximum lets a
                                                                               // test record several times and still compare
                                                                               // avancos with the steps of the latest run.
                                                                               avancos = 0;
                                                                           },
                                                                           [this] {
                                                                               ++avancos;
                                                                               // The hook runs after the count has gone up, so a
                                                                               // test comparing avancos with 2 acts during the
                                                                               // second step.
                                                                               if (aoAvancar)
                                                                                   aoAvancar();
                                                                           },
                                                                           [] {}});
        // The fixed clock puts 16:05:09 in the header as "160509". Without it neither the header
        // check nor the whole-file digests could be repeated.
        g->defineRelogio([] { return QTime(16, 5, 9); });
        return g;
    }

    // The user answers every request for the next diskette by swapping the medium.
    void trocaAoPedir(Usuario &usuario)
    {
        usuario.aoMostrar = [this](const Dialogos::Caixa &c) {
            if (c.texto.startsWith(QLatin1String("Insira o disquete")))
                troca();
        };
    }

    // The user takes the diskette out and keeps it as volN.
    void troca()
    {
        ++guardados;
        ASSERT_TRUE(QFile::rename(drive.filePath(QStringLiteral("Orvi2003")),
                                  estante.filePath(QStringLiteral("vol%1").arg(guardados))));
    }
    QByteArray guardado(int n) const { return le(estante.filePath(QStringLiteral("vol%1").arg(n))); }
    QByteArray noDrive() const { return le(drive.filePath(QStringLiteral("Orvi2003"))); }
    // Hidden entries are included because a provisional volume has a name starting with a dot; a
    // plain listing would miss one left behind.
    QStringList conteudoDrive() const
    {
        return QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A recording that fails or is interrupted must leave neither protocol table, even when an
    // earlier successful recording in the same test had created them.
    void esperaFalhaLimpa()
    {
        EXPECT_FALSE(existeTabela(TabelasProtocolo::ProID));
        EXPECT_FALSE(existeTabela(TabelasProtocolo::ProES));
    }

    // Room for an establishment and two links: the third link opens volume 2.
    static constexpr int TamanhoUmLinkPorVolume = 3308 + 3 * TamanhoLinha;

    // Read by preenche() during SetUp, so a new value has an effect on the tables only if it is
    // set before that call.
    QString nomeE2 = QStringLiteral("Oficina");
    PastaDadosTeste pasta;
    QTemporaryDir drive;
    // Stands for the diskettes already taken out. It is a separate folder so that stored volumes
    // never show up in conteudoDrive().
    QTemporaryDir estante;
    int guardados = 0;
    int maximo = -1;
    int avancos = 0;
    std::function<void()> aoAvancar;
};

// Volume 1 holds header, E1, two links and trailer; volume 2 holds header, E1 again, the third
// link, E2 and trailer. That is why both have five lines although the amounts of data differ.
TEST_F(Gravacao, TwoVolumesRepeatTheEstablishmentWhoseLinksGoOn)
{
    Usuario usuario;
    trocaAoPedir(usuario);
    usuario.responde(Dialogos::Ok);
    const auto g = gravador();
    ASSERT_EQ(g->GravaDeclaracao(parametros()), TGravaDeclaracao::Gravada);
    // One box in the whole run: an empty drive is accepted for volume 1 without a question.
    EXPECT_EQ(usuario.textos(), QStringList{QStringLiteral("Insira o disquete # 2\nno drive A:")});
    // Two establishments and three links make five steps. Repeating E1 in volume 2 adds none,
    // otherwise the progress would pass its maximum.
    EXPECT_EQ(maximo, 5);
    EXPECT_EQ(avancos, 5);

    const QByteArray v1 = guardado(1);
    const QByteArray v2 = noDrive();
    ASSERT_EQ(v1.size(), 5 * TamanhoLinha);
    ASSERT_EQ(v2.size(), 5 * TamanhoLinha);
    const QByteArray k1 = E1.toLatin1() + "00";
    const QByteArray k2 = E2.toLatin1() + "01";
    EXPECT_EQ(linha(v1, 0).left(23), "000001" + k1 + "0");
    // "V01" followed by the fixed clock's time, 16:05:09.
    EXPECT_EQ(linha(v1, 0).mid(284, 9), "V01160509");
    EXPECT_EQ(linha(v1, 1).left(23), "000002" + k1 + "1");
    EXPECT_EQ(linha(v1, 2).left(34), "000003" + k1 + "210000000001");
    EXPECT_EQ(linha(v1, 3).left(34), "000004" + k1 + "210000000002");
    // After the key the trailer reads "9", then counts of six digits: 000001 establishment and
    // 000002 links in this volume. The third count is 000000 here and 000001 in volume 2, where
    // E2, without employees, lies. The trailer carries the key of the volume's last establishment,
    // so k1 here and k2 in volume 2.
    EXPECT_EQ(linha(v1, 4).left(47), "000005" + k1 + "9000001000002000000993111");
    // The sequence number restarts at 000001 in each volume, and the header carries the key of the
    // volume's first establishment, here the repeated E1.
    EXPECT_EQ(linha(v2, 0).left(23), "000001" + k1 + "0");
    EXPECT_EQ(linha(v2, 1).left(23), "000002" + k1 + "1");
    EXPECT_EQ(linha(v2, 2).left(34), "000003" + k1 + "210000000003");
    EXPECT_EQ(linha(v2, 3).left(23), "000004" + k2 + "1");
    EXPECT_EQ(linha(v2, 4).left(47), "000005" + k2 + "9000002000001000001993111");
    for (const QByteArray &v : {v1, v2}) {
        EXPECT_EQ(v.right(34).left(32), seloRecalculado(v));
        EXPECT_EQ(v.right(2), "\r\n");
    }

    // One row for each volume, under its first establishment. The counts are those of the volume,
    // so E1 is counted in both rows: 1 and 2 establishments for a declaration of two. The date and
    // time are the ones given in the parameters, not the stored DaGeracao.
    EXPECT_EQ(
        linhasProtocolo(QStringLiteral("SELECT NuDisquete, CoCgcCeiEstabelecimento, NuEstabelecimentos, NuVinculos, "
                                       "DaGeracao, HoSenha, InRetificacao FROM te8ProID ORDER BY rowid")),
        (QStringList{QStringLiteral("1|%1|1|2|20012004|102030|0").arg(E1),
                     QStringLiteral("2|%1|2|1|20012004|102030|0").arg(E1)}));
    // One row for each establishment in each volume. E1 appears twice with its links split 2 and
    // 1; E2 has a row even with no links.
    EXPECT_EQ(linhasProtocolo(QStringLiteral("SELECT NuDisquete, CoCgcCeiEstabelecimento, NuVinculosEstabelecimento "
                                             "FROM te8ProES ORDER BY rowid")),
              (QStringList{QStringLiteral("1|%1|2").arg(E1), QStringLiteral("2|%1|1").arg(E1),
                           QStringLiteral("2|%1|0").arg(E2)}));
}

// An establishment with employees must not end a volume with its own record while its first link
// goes to the next, so it needs one line more than an establishment without employees.
TEST_F(Gravacao, AnEstablishmentWithEmployeesNeedsRoomForItsFirstLink)
{
    const QString e3 = QStringLiteral("55666777000188");
    insere(QStringLiteral("BD8EMP"), {{"AnBase", "2003"},
                                      {"CoCgcCeiEstabelecimento", e3},
                                      {"NuPrefixoEstabelecimento", "00"},
                                      {"InOrviNegEstabelecimento", "0"}});
    insere(QStringLiteral("BD8VINC"), {{"AnBase", "2003"},
                                       {"CoCgcCeiEstabelecimento", e3},
                                       {"NuPrefixoEstabelecimento", "00"},
                                       {"CoPisPasepEmpregado", "10000000009"}});
    ParametrosGravacao p = parametros();
    // Added last, so it is written after E2 and meets the count of 1760 worked out below.
    p.lista->append(QStringLiteral("2003") + e3 + QStringLiteral("00"));
    // After E1 and its three links the count is 1408 and after E2 1760. At 5068 the
    // establishment without employees still fits (1408 < 5068 - 3308); at 5420 the
    // one with employees opens a volume (1760 >= 5420 - 3660) although 1760 < 5420 - 3308.
    for (const int capacidade : {5068, 5420}) {
        SCOPED_TRACE(capacidade);
        qputenv("BRIVON_DRIVE_CAPACITY", QByteArray::number(capacidade));
        // The previous turn leaves its second volume in the drive. Left there, it would meet the
        // new recording as an existing file and bring a question the script has no answer for.
        QFile::remove(drive.filePath(QStringLiteral("Orvi2003")));
        Usuario usuario;
        trocaAoPedir(usuario);
        usuario.responde(Dialogos::Ok);
        const auto g = gravador();
        ASSERT_EQ(g->GravaDeclaracao(p), TGravaDeclaracao::Gravada);
        // The shelf numbering continues over the two turns, so the latest number is taken rather
        // than 1.
        const QByteArray v1 = guardado(guardados);
        ASSERT_EQ(v1.size(), 7 * TamanhoLinha);
        // Sixth line of volume 1: header, E1 and three links come before it. It shows that E2
        // still fitted, so it is e3 that opened the second volume.
        EXPECT_EQ(linha(v1, 5).left(23), "000006" + E2.toLatin1() + "011");
        const QByteArray v2 = noDrive();
        ASSERT_EQ(v2.size(), 4 * TamanhoLinha);
        EXPECT_EQ(linha(v2, 0).left(23), "000001" + e3.toLatin1() + "000");
        EXPECT_EQ(linha(v2, 2).left(34), "000003" + e3.toLatin1() + "00210000000009");
    }
}

// The user confirms without changing the diskette. The recorder must recognise its own volume 1,
// refuse it and ask again, instead of writing over a volume that is already finished.
TEST_F(Gravacao, TheSameDiskettesLeftInTheDriveIsRefusedAndVolumeOneKept)
{
    Usuario usuario;
    int pedidos = 0;
    usuario.aoMostrar = [&](const Dialogos::Caixa &c) {
        // The refusal starts with other words, so the && stops before counting it. The second
        // request is thus the third box, and the swap takes place there.
        if (c.texto.startsWith(QLatin1String("Insira o disquete")) && ++pedidos == 2)
            troca();
    };
    usuario.responde(Dialogos::Ok);
    usuario.responde(Dialogos::Ok); // the refusal
    usuario.responde(Dialogos::Ok);
    const auto g = gravador();
    ASSERT_EQ(g->GravaDeclaracao(parametros()), TGravaDeclaracao::Gravada);
    EXPECT_EQ(
        usuario.textos(),
        (QStringList{QStringLiteral("Insira o disquete # 2\nno drive A:"),
                     QStringLiteral("O disquete do drive A: contém o volume 1 desta gravação.\nInsira outro disquete."),
                     QStringLiteral("Insira o disquete # 2\nno drive A:")}));
    const QByteArray v1 = guardado(1);
    ASSERT_EQ(v1.size(), 5 * TamanhoLinha);
    EXPECT_EQ(v1.right(34).left(32), seloRecalculado(v1));
    EXPECT_EQ(noDrive().size(), 5 * TamanhoLinha);
}

// The file present has its name in capitals, so the check for an existing file must ignore case
// even where the file system tells the two names apart. Refusing to overwrite leads to a request
// for another diskette, and cancelling that leads to the question about interrupting.
TEST_F(Gravacao, AMediumHoldingAnotherFileIsNeverDeletedWhenTheUserSaysNo)
{
    QFile antigo(drive.filePath(QStringLiteral("ORVI2003")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    Usuario usuario;
    usuario.responde(Dialogos::Nao);
    usuario.responde(Dialogos::Cancela);
    usuario.responde(Dialogos::Sim);
    const auto g = gravador();
    EXPECT_EQ(g->GravaDeclaracao(parametros()), TGravaDeclaracao::Interrompida);
    EXPECT_EQ(
        usuario.textos(),
        (QStringList{QStringLiteral("Existe um arquivo de nome \"Orvi2003.\" no disquete montado no drive A: .\n"
                                    "Autoriza gravar sobre?"),
                     QStringLiteral("Insira o disquete # 1\nno drive A:"), QStringLiteral("Deseja interromper?")}));
    EXPECT_EQ(usuario.mostradas()[0].tipo, Dialogos::Tipo::Confirmacao);
    EXPECT_EQ(le(drive.filePath(QStringLiteral("ORVI2003"))), "antigo");
    // The old file is alone on the drive: no provisional volume was left beside it.
    EXPECT_EQ(conteudoDrive(), QStringList{QStringLiteral("ORVI2003")});
    esperaFalhaLimpa();
}

// The cancel request comes at the second of five steps, among E1's links. With "No" the recording
// must go on to a complete file without asking again; with "Yes" it must remove what it had
// written.
TEST_F(Gravacao, CancelInTheMiddleOfTheLinksAsksOnce)
{
    qunsetenv("BRIVON_DRIVE_CAPACITY");
    for (const Dialogos::Resposta resposta : {Dialogos::Nao, Dialogos::Sim}) {
        SCOPED_TRACE(resposta == Dialogos::Sim ? "Yes" : "No");
        QFile::remove(drive.filePath(QStringLiteral("Orvi2003")));
        Usuario usuario;
        usuario.responde(resposta);
        const auto g = gravador();
        // Set anew in each turn because it holds a reference to that turn's recorder.
        aoAvancar = [&] {
            if (avancos == 2)
                g->CancelaGravacao();
        };
        const int resultado = g->GravaDeclaracao(parametros());
        EXPECT_EQ(usuario.textos(), QStringList{QStringLiteral("Deseja interromper?")});
        if (resposta == Dialogos::Sim) {
            EXPECT_EQ(resultado, TGravaDeclaracao::Interrompida);
            EXPECT_TRUE(conteudoDrive().isEmpty()) << conteudoDrive().join(QLatin1Char(' ')).toStdString();
            esperaFalhaLimpa();
        } else {
            EXPECT_EQ(resultado, TGravaDeclaracao::Gravada);
            const QByteArray v = noDrive();
            ASSERT_EQ(v.size(), 7 * TamanhoLinha);
            // With the capacity unset everything fits in one volume of seven lines: header, E1,
            // three links, E2 and trailer. The trailer counts 2 establishments, 3 links and 1 in
            // the third count.
            EXPECT_EQ(linha(v, 6).left(41), "000007" + E2.toLatin1() + "019000002000003000001");
            EXPECT_EQ(v.right(34).left(32), seloRecalculado(v));
        }
    }
}

TEST_F(Gravacao, ASealThatIsNotThirtyTwoPrintableCharactersIsAWriteError)
{
    qunsetenv("BRIVON_DRIVE_CAPACITY");
    // The sealers in turn return 0 with an empty seal, return 1 with six characters, and return 1
    // with 32 characters of which the last is a blank. The last two show that a successful return
    // is not enough: the text itself is checked for length and for blanks.
    const std::function<int(const char *, char *)> seladores[] = {
        [](const char *, char *selo) {
            selo[0] = '\0';
            return 0;
        },
        [](const char *, char *selo) {
            std::strcpy(selo, "ABCDEF");
            return 1;
        },
        [](const char *, char *selo) {
            std::strcpy(selo, "0123456789ABCDEF0123456789ABCDE ");
            return 1;
        },
    };
    for (const auto &selador : seladores) {
        const auto g = gravador();
        g->defineSelador(selador);
        EXPECT_EQ(g->GravaDeclaracao(parametros()), TGravaDeclaracao::ErroGravacao);
        EXPECT_TRUE(conteudoDrive().isEmpty());
        esperaFalhaLimpa();
    }
}

// The seal is computed on the volume before it takes its name: while it is sealed the
// drive shows no "Orvi2003".
TEST_F(Gravacao, TheVolumeIsSealedBeforeItTakesItsName)
{
    qunsetenv("BRIVON_DRIVE_CAPACITY");
    const auto g = gravador();
    QStringList vistos;
    // Notes two things at the moment of sealing: the name of the file being sealed and the entries
    // then on the drive. A total of two strings therefore means the drive held exactly one entry.
    g->defineSelador([&](const char *caminho, char *selo) {
        vistos << QFileInfo(QFile::decodeName(caminho)).fileName() << conteudoDrive();
        return hashFileGenerate(caminho, selo);
    });
    ASSERT_EQ(g->GravaDeclaracao(parametros()), TGravaDeclaracao::Gravada);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_TRUE(vistos[0].startsWith(QLatin1String(".Orvi2003."))) << vistos[0].toStdString();
    EXPECT_EQ(vistos[1], vistos[0]) << "the drive held only the provisional volume";
    EXPECT_EQ(conteudoDrive(), QStringList{QStringLiteral("Orvi2003")});
    EXPECT_EQ(noDrive().right(34).left(32), seloRecalculado(noDrive()));
}

// The diskette failing at a step of its volume's life (the last write, the sync, the
// rename): the recording fails, its message names the cause, and no volume takes the name.
TEST_F(Gravacao, ADisketteThatFailsIsToldWithItsCause)
{
    qunsetenv("BRIVON_DRIVE_CAPACITY");
    QList<FalhasSistema::Passo> passos;
    {
        const FalhasSistema::Falha contagem(drive.path());
        ASSERT_EQ(gravador()->GravaDeclaracao(parametros()), TGravaDeclaracao::Gravada);
        passos = contagem.passos();
    }
    ASSERT_TRUE(QFile::remove(drive.filePath(QStringLiteral("Orvi2003"))));
    // The first sync is the volume's own, before it takes its name.
    const qsizetype sincronizacaoDoArquivo = FalhasSistema::primeiro(passos, FalhasSistema::Chamada::Sincronizacao);
    DialogosRoteiro usuario;
    for (const qsizetype indice :
         {FalhasSistema::ultimo(passos, FalhasSistema::Chamada::Escrita), sincronizacaoDoArquivo,
          FalhasSistema::ultimo(passos, FalhasSistema::Chamada::Renomeacao)}) {
        // Guards against a kind of call missing from the recorded steps, for which there would be
        // no index to fail.
        ASSERT_GE(indice, 0);
        ASSERT_LT(indice, passos.size());
        SCOPED_TRACE(FalhasSistema::nome(passos[indice].chamada).toStdString());
        const auto g = gravador();
        {
            // The inner block ends the failure with the recording, so the checks that follow use
            // the drive undisturbed.
            const FalhasSistema::Falha falha(drive.path(), indice, ENOSPC);
            EXPECT_EQ(g->GravaDeclaracao(parametros()), TGravaDeclaracao::ErroGravacao);
        }
        EXPECT_EQ(g->causaErro(), QStringLiteral("não há espaço livre no disco da pasta %1").arg(drive.path()));
        EXPECT_EQ(g->mensagemErro(),
                  QStringLiteral("Ocorreu um erro durante a gravação do arquivo \"ORVI2003\": não há espaço livre no "
                                 "disco da pasta %1.\nSubstitua o disquete e tente novamente.")
                      .arg(drive.path()));
        EXPECT_TRUE(conteudoDrive().isEmpty()) << conteudoDrive().join(QLatin1Char(' ')).toStdString();
        esperaFalhaLimpa();
    }
}

// A recording killed at any step leaves on its diskettes sealed volumes or none: killed
// when it asks for diskette 2, volume 1 sealed; killed while it seals volume 1, nothing
// named "Orvi2003". The next recording takes the diskette, and what the killed one left
// there goes.
TEST_F(Gravacao, AKilledRecordingLeavesSealedVolumesOrNone)
{
    const QStringList itens = *parametros().lista;
    for (const bool segundoVolume : {true, false}) {
        QProcess gravacao;
        gravacao.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child process inherits this one's environment, and with it the drive folder and
        // capacity set in SetUp. It gets the data folder, the point at which to die and the
        // establishments as arguments.
        gravacao.start(QStringLiteral(GRAVA_INTERROMPIDA),
                       QStringList{pasta.caminho(), segundoVolume ? QStringLiteral("disquete") : QStringLiteral("selo")}
                           + itens);
        ASSERT_TRUE(gravacao.waitForFinished(-1));
        // A normal exit would mean the child finished or gave up before the chosen point, and the
        // checks below would prove nothing about a kill.
        ASSERT_EQ(gravacao.exitStatus(), QProcess::CrashExit) << "exit code " << gravacao.exitCode();
        // Hidden entries are left out on purpose: this is what a user would see on the diskette.
        const QStringList visiveis = QDir(drive.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        if (!segundoVolume) {
            EXPECT_TRUE(visiveis.isEmpty()) << visiveis.join(QLatin1Char(' ')).toStdString();
            continue;
        }
        ASSERT_EQ(visiveis, QStringList{QStringLiteral("Orvi2003")});
        const QByteArray v1 = noDrive();
        ASSERT_EQ(v1.size(), 5 * TamanhoLinha);
        EXPECT_EQ(v1.right(34).left(32), seloRecalculado(v1));
        ASSERT_TRUE(QFile::remove(drive.filePath(QStringLiteral("Orvi2003"))));
    }
    EXPECT_FALSE(conteudoDrive().isEmpty()) << "the volume killed while sealed stays hidden";
    // The user's own hidden files of like names are no leftovers of a recording.
    const QStringList doUsuario{QStringLiteral(".Orvi2003.backup"), QStringLiteral(".ORVI2003.antigo")};
    for (const QString &nome : doUsuario)
        ArquivosTeste::grava(drive.filePath(nome), "do usuário");

    Usuario usuario;
    trocaAoPedir(usuario);
    usuario.responde(Dialogos::Ok);
    ASSERT_EQ(gravador()->GravaDeclaracao(parametros()), TGravaDeclaracao::Gravada);
    // Both user files must remain, so leftovers cannot be recognised merely by a dot and the
    // volume's name. The sort is case-sensitive, which puts ".ORVI2003" before ".Orvi2003".
    QStringList ficam = conteudoDrive();
    ficam.sort();
    EXPECT_EQ(ficam, (QStringList{QStringLiteral(".ORVI2003.antigo"), QStringLiteral(".Orvi2003.backup"),
                                  QStringLiteral("Orvi2003")}));
    EXPECT_EQ(guardado(1).right(34).left(32), seloRecalculado(guardado(1)));
}

TEST_F(Gravacao, AWriteErrorOnVolumeTwoKeepsVolumeOneSealed)
{
    Usuario usuario;
    trocaAoPedir(usuario);
    usuario.responde(Dialogos::Ok);
    const auto g = gravador();
    int selados = 0;
    // The first volume gets its real seal and the second none. The count of 2 checked below also
    // shows that a failed seal is not tried again.
    g->defineSelador([&selados](const char *caminho, char *selo) {
        if (++selados == 2) {
            selo[0] = '\0';
            return 0;
        }
        return hashFileGenerate(caminho, selo);
    });
    EXPECT_EQ(g->GravaDeclaracao(parametros()), TGravaDeclaracao::ErroGravacao);
    EXPECT_EQ(selados, 2);
    const QByteArray v1 = guardado(1);
    ASSERT_EQ(v1.size(), 5 * TamanhoLinha);
    // Volume 1 is already on the shelf when the failure comes. It stays complete, though the
    // protocol tables are dropped and the drive is emptied.
    EXPECT_EQ(v1.right(34).left(32), seloRecalculado(v1));
    EXPECT_TRUE(conteudoDrive().isEmpty()) << conteudoDrive().join(QLatin1Char(' ')).toStdString();
    esperaFalhaLimpa();
}

// One byte below the minimum and one above the maximum. Each is refused with its own message
// before anything is written; then the user cancels the new request and confirms the interruption.
TEST_F(Gravacao, CapacitiesOutsideTheLimitsAreRefused)
{
    const struct {
        int capacidade;
        const char *mensagem;
    } casos[] = {
        {TGravaDeclaracao::capacidadeMinima() - 1, "Espaço disponível para gravação abaixo do mínimo aceitável."},
        {TGravaDeclaracao::capacidadeMaxima() + 1, "Capacidade do disco acima do máximo aceitável"},
    };
    for (const auto &caso : casos) {
        qputenv("BRIVON_DRIVE_CAPACITY", QByteArray::number(caso.capacidade));
        Usuario usuario;
        usuario.responde(Dialogos::Ok); // the refusal
        usuario.responde(Dialogos::Cancela);
        usuario.responde(Dialogos::Sim);
        const auto g = gravador();
        EXPECT_EQ(g->GravaDeclaracao(parametros()), TGravaDeclaracao::Interrompida);
        ASSERT_FALSE(usuario.textos().isEmpty());
        EXPECT_TRUE(usuario.textos()[0].startsWith(QString::fromUtf8(caso.mensagem))) << caso.capacidade;
        EXPECT_TRUE(conteudoDrive().isEmpty());
    }
    // The largest accepted volume still numbers its trailer with six digits.
    EXPECT_LE((TGravaDeclaracao::capacidadeMaxima() - 3308) / TamanhoLinha + 3, 999999);
}

TEST_F(Gravacao, DataThatCannotBeWrittenStopsBeforeAnyDiskette)
{
    Tabela emp(QStringLiteral("BD8EMP"));
    emp.open();
    ASSERT_TRUE(emp.findKey({QStringLiteral("2003"), E2, QStringLiteral("01")}));
    emp.edit();
    // The last character has no form in the file's single-byte text, so the name cannot be
    // written.
    emp.setString(QStringLiteral("NoRazaoEstabelecimento"), QString::fromUtf8("Oficina 王"));
    emp.post();
    emp.close();

    for (const bool ausente : {false, true}) {
        ParametrosGravacao p = parametros();
        if (ausente)
            p.lista->append(QStringLiteral("2003") + E2 + QStringLiteral("02"));
        // The first turn removes E1 and leaves E2 with its unwritable name. The second adds E2
        // with prefix "02", which is not in the table, and removes the unwritable E2, so the
        // missing establishment is the sole cause of the error.
        p.lista->removeAt(ausente ? 1 : 0);
        Usuario usuario;
        const auto g = gravador();
        EXPECT_EQ(g->GravaDeclaracao(p), TGravaDeclaracao::ErroGravacao);
        ASSERT_EQ(usuario.mostradas().size(), 1);
        EXPECT_EQ(usuario.mostradas()[0].tipo, Dialogos::Tipo::Erro);
        EXPECT_TRUE(usuario.textos()[0].startsWith(
            QStringLiteral("Erro na leitura dos dados para gravação do arquivo \"Orvi2003\"!\n")));
        EXPECT_TRUE(usuario.textos()[0].contains(ausente ? QStringLiteral("não encontrado")
                                                         : QStringLiteral("NoRazaoEstabelecimento")));
        EXPECT_TRUE(conteudoDrive().isEmpty());
        esperaFalhaLimpa();
    }
}

TEST_F(Gravacao, ReRecordingFromTheWorkTablesTakesTheirStoredDates)
{
    qunsetenv("BRIVON_DRIVE_CAPACITY");
    // The work tables start as copies of the structure of the declaration tables and are then
    // filled with the fixture's own rows.
    for (const char *tabela : {"Resp", "Emp", "Vinc"})
        CopiaEstruturaTabela(QStringLiteral("BD8") + QLatin1String(tabela).toString().toUpper(),
                             QStringLiteral("Te8") + QLatin1String(tabela), BancoOrvi::NomeConexao, true);
    preenche(QStringLiteral("Te8"));
    // No list, date or time is given: the establishments and dates must come from the work tables.
    ParametrosGravacao p;
    p.retificacao = true;
    const auto g = gravador();
    ASSERT_EQ(g->GravaDeclaracao(p), TGravaDeclaracao::Gravada);
    const QByteArray v = noDrive();
    ASSERT_EQ(v.size(), 7 * TamanhoLinha);
    // Seventeen characters: "1", then the stored DaRetificacao 10012004 and DaGeracao 05012004.
    // The protocol row below has an empty time because none was given.
    EXPECT_EQ(linha(v, 0).mid(222, 17), "11001200405012004");
    // A first recording has "993111" at this place in the trailer; a re-recording ends in 2.
    EXPECT_EQ(linha(v, 6).mid(41, 6), "993112");
    EXPECT_EQ(linhasProtocolo(QStringLiteral("SELECT HoSenha, InRetificacao FROM te8ProID")),
              QStringList{QStringLiteral("|1")});
}

} // namespace

namespace {

// With an empty chave the row at which the table opens is edited, which suits BD8RESP because the
// fixture gives it a single row. A key that is not found stops the function before anything is
// edited.
void mudaEmail(const QString &tabela, const QStringList &chave, const QString &campo, const QString &email)
{
    Tabela t(tabela);
    t.open();
    if (!chave.isEmpty()) {
        ASSERT_TRUE(t.findKey(chave));
    }
    t.edit();
    t.setString(campo, email);
    t.post();
}

} // namespace

// The reader demands plain characters where the e-mails lie: accented letters are
// written plain, so the program reads its own file back; a character without a
// plain form is refused before anything is written, naming the establishment.
TEST_F(Gravacao, AccentedEmailsAreWrittenPlainAndReadBack)
{
    qunsetenv("BRIVON_DRIVE_CAPACITY");
    mudaEmail(QStringLiteral("BD8EMP"), {QStringLiteral("2003"), E2, QStringLiteral("01")},
              QStringLiteral("TxEmailEstabelecimento"), QString::fromUtf8("contato.oficina.joão@exemplo.com.br"));
    mudaEmail(QStringLiteral("BD8RESP"), {}, QStringLiteral("TxEMailRespArquivo"),
              QString::fromUtf8("responsável.pela.declaração@exemplo.com"));
    {
        Usuario usuario;
        ASSERT_EQ(gravador()->GravaDeclaracao(parametros()), TGravaDeclaracao::Gravada);
    }
    const QByteArray v = noDrive();
    // The field is 45 characters wide and filled with blanks. Accents are dropped and letters
    // raised, so "ã" and "ç" become "A" and "C".
    EXPECT_EQ(linha(v, 0).mid(239, 45), QByteArray("RESPONSAVEL.PELA.DECLARACAO@EXEMPLO.COM      "));
    EXPECT_EQ(linha(v, 5).mid(218, 45), QByteArray("CONTATO.OFICINA.JOAO@EXEMPLO.COM.BR          "));
    TAnaliseEstrutura leitor;
    int estabelecimentos = 0, vinculos = 0;
    EXPECT_EQ(leitor.Analisa(drive.filePath(QStringLiteral("Orvi2003")), 2003, pasta.caminho(), estabelecimentos,
                             vinculos, false),
              TAnaliseEstrutura::Analisado);
    EXPECT_EQ(estabelecimentos, 2);

    // The euro sign has no plain letter to stand for it. The accented address of the responsible
    // person is still in place, so the error must name the establishment's field and not that one.
    mudaEmail(QStringLiteral("BD8EMP"), {QStringLiteral("2003"), E2, QStringLiteral("01")},
              QStringLiteral("TxEmailEstabelecimento"), QString::fromUtf8("contato.oficina.€@exemplo.com.br"));
    // Needed for the last check: an empty drive proves that nothing was written only if the file
    // of the first recording is gone.
    QFile::remove(drive.filePath(QStringLiteral("Orvi2003")));
    Usuario usuario;
    EXPECT_EQ(gravador()->GravaDeclaracao(parametros()), TGravaDeclaracao::ErroGravacao);
    ASSERT_EQ(usuario.textos().size(), 1);
    EXPECT_TRUE(usuario.textos()[0].contains(QStringLiteral("\"Correio Eletrônico (e-mail)\"")));
    EXPECT_TRUE(usuario.textos()[0].contains(E2));
    EXPECT_TRUE(conteudoDrive().isEmpty());
}

namespace {

// Every field of the three links of the fixture filled: lower-case and accented
// letters, the euro sign, values shorter than their fields, blanks inside and a
// blank race code (written as "9").
void preencheVinculosInteiros()
{
    // The fields come from the table's own structure, so a field added there is filled as well,
    // and the digests of the full-link test change with it.
    const EstruturaTabela &estrutura = Tabelas::estrutura(QStringLiteral("BD8VINC"));
    const QStringList chave = estrutura.primario()->listaCampos();
    Tabela vinc(QStringLiteral("BD8VINC"));
    vinc.open();
    int n = 0;
    for (vinc.first(); !vinc.eof(); vinc.next(), ++n) {
        vinc.edit();
        for (const DefinicaoCampo &campo : estrutura.campos) {
            // Key fields keep their values, since changing them would change the rows' identity
            // and order while the table is being walked. Logical fields do not take strings.
            if (campo.logico || chave.contains(campo.nome))
                continue;
            QString valor;
            // The digits depend on the length of the field's name, the place and the link, so a
            // shifted or exchanged field usually shows. A name of 12 letters in the first link
            // gives 2, 5, 8, 1 and so on.
            for (int i = 0; i < campo.largura; ++i)
                valor += QChar(char16_t(u'0' + (campo.nome.size() + i * 3 + n) % 10));
            // In the second link the wider fields are two characters short, which exercises the
            // filling up to the field's width.
            if (campo.largura > 4 && n == 1)
                valor.chop(2);
            vinc.setString(campo.nome, valor);
        }
        // Indexed by the row number, so the table must hold no more than the fixture's three
        // links.
        const char *const nomes[] = {"joão da conceição", "Ana  Müller €", "ÉDER o'brien"};
        vinc.setString(QStringLiteral("NoEmpregado"), QString::fromUtf8(nomes[n]));
        vinc.setString(QStringLiteral("TxUsoEmpregado"), QString::fromUtf8(n == 2 ? "" : "uso ç"));
        vinc.setString(QStringLiteral("CoTipoRaca"), n == 0 ? QString() : QStringLiteral("4"));
        vinc.post();
    }
}

// The declaration file on the diskette is the user's to hand over: it keeps the usual
// mode, while what the program keeps for itself is private.
TEST_F(Gravacao, TheDeclarationFileKeepsTheUsualMode)
{
    const UmaskTeste umask(022);
    Usuario usuario;
    trocaAoPedir(usuario);
    usuario.responde(Dialogos::Ok);
    ASSERT_EQ(gravador()->GravaDeclaracao(parametros()), TGravaDeclaracao::Gravada);
    EXPECT_EQ(ModoArquivo(estante.filePath(QStringLiteral("vol1"))), 0644u);
    EXPECT_EQ(ModoArquivo(drive.filePath(QStringLiteral("Orvi2003"))), 0644u);
}

} // namespace

// The whole file as the writer has always produced it, seals included, for links
// with every field filled: from the link records kept by the check, and from links
// read again when they could not all be kept.
TEST_F(Gravacao, VolumesOfFullLinksAreTheSameByteForByte)
{
    preencheVinculosInteiros();
    // Room for every record, for none, and for the first of the establishment's only.
    for (const qsizetype limite : {qsizetype(1) << 20, qsizetype(0), qsizetype(TamanhoLinha)}) {
        SCOPED_TRACE(limite);
        Usuario usuario;
        trocaAoPedir(usuario);
        usuario.responde(Dialogos::Ok);
        const auto g = gravador();
        g->defineLimiteGuardados(limite);
        ASSERT_EQ(g->GravaDeclaracao(parametros()), TGravaDeclaracao::Gravada);
        const QByteArray v1 = guardado(guardados);
        const QByteArray v2 = noDrive();
        // The name is 17 characters filled up to 30. Plain letters are raised, while the accented
        // ones keep their lower-case bytes: E3 for "ã" and E7 for "ç".
        EXPECT_EQ(linha(v1, 2).mid(34, 30), QByteArray("JO\xE3O DA CONCEI\xE7\xE3O             "));
        EXPECT_EQ(QCryptographicHash::hash(v1, QCryptographicHash::Md5).toHex(), "8b39f31f7435f7ea8f7027b7f38e7381");
        EXPECT_EQ(QCryptographicHash::hash(v2, QCryptographicHash::Md5).toHex(), "50f963b404ac86a13b34871dff3378b1");
        // Clears the drive for the next turn, which would otherwise be asked about writing over
        // this volume.
        ASSERT_TRUE(QFile::remove(drive.filePath(QStringLiteral("Orvi2003"))));
    }
}

// A link whose value has no form in the file stops the recording before any
// diskette, naming the employee and the field.
TEST_F(Gravacao, ALinkThatCannotBeWrittenStopsBeforeAnyDiskette)
{
    Tabela vinc(QStringLiteral("BD8VINC"));
    vinc.open();
    // The third link is chosen, so the check must have gone past two good links before anything
    // reached the drive; at the fixture's capacity this link would belong to volume 2.
    ASSERT_TRUE(vinc.findKey({QStringLiteral("2003"), E1, QStringLiteral("00"), QStringLiteral("10000000003")}));
    vinc.edit();
    vinc.setString(QStringLiteral("NoEmpregado"), QString::fromUtf8("José 王"));
    vinc.post();
    vinc.close();
    Usuario usuario;
    EXPECT_EQ(gravador()->GravaDeclaracao(parametros()), TGravaDeclaracao::ErroGravacao);
    // One box in all: the error comes before any request for a diskette.
    ASSERT_EQ(usuario.textos().size(), 1);
    EXPECT_TRUE(usuario.textos()[0].contains(QStringLiteral("NoEmpregado")));
    EXPECT_TRUE(usuario.textos()[0].contains(QStringLiteral("empregado 10000000003")));
    EXPECT_TRUE(conteudoDrive().isEmpty());
    esperaFalhaLimpa();
}
