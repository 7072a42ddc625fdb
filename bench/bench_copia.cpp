// Backup and restore of a declaration of N links (default 100,000): the round trip the
// user waits for, beside the same steps done with the sqlite3 tool and gzip -1.
//
//     bench_copia [links]
#include "backup/CopiaSeguranca.h"
#include "bench/Medida.h"
#include "db/BancoOrvi.h"
#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Answers every dialog OK and every file choice with one name.
class Usuario : public Dialogos::Apresentador {
public:
    // The same name answers both the backup's and the restore's choice, which makes the restore
    // read the archive just written.
    QString arquivo;
    Dialogos::Resposta mostra(const Dialogos::Caixa &) override { return Dialogos::Ok; }
    QString escolheArquivo(const Dialogos::EscolhaArquivo &) override { return arquivo; }
    bool configuraImpressao(QPrinter &) override { return false; }
    void bipe() override { }
};

// Values in the form the engine stores: no name longer than its 30 characters.
void preenche(int vinculos)
{
    // All rows go in one transaction; committing them one by one would make the preparation much
    // longer in SQLite.
    Transacao t;
    Consulta q;
    // The statement is set once and only its parameters change in the loop. :v fills two columns,
    // January and December, with the same amount.
    q.setSql(QStringLiteral("INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                            "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, "
                            "VaJaneiroEmpregado, VaDezembroEmpregado, CoCbo) "
                            "VALUES ('2003', :i, '01', :p, '01012000', :n, :s, :v, :v, '411005')"));
    for (int k = 0; k < vinculos; ++k) {
        // The integer division puts 1000 links in each establishment: k = 1500 gives
        // 00000000000001.
        q.setParam(QStringLiteral("i"), QStringLiteral("%1").arg(k / 1000, 14, 10, QLatin1Char('0')));
        // Computed in 64 bits, as the start alone exceeds an int. The step of 7919 keeps the
        // numbers distinct and at 11 digits: k = 1 gives 10000007919.
        q.setParam(QStringLiteral("p"), QStringLiteral("%1").arg(10000000000LL + k * 7919LL));
        q.setParam(QStringLiteral("n"), QStringLiteral("EMPREGADO %1 DA SILVA").arg(k * 31337 % 1000003));
        q.setParam(QStringLiteral("s"), QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        // Nine digits with zeros in front, varying from link to link: k = 20000 gives 19540000,
        // reduced to 009540000.
        q.setParam(QStringLiteral("v"), QStringLiteral("%1").arg(k * 977 % 10000000, 9, 10, QLatin1Char('0')));
        q.execSql();
    }
    t.commit();
}

Medida::Tempo soma(const Medida::Tempo &a, const Medida::Tempo &b)
{
    return {a.parede + b.parede, a.cpu + b.cpu};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vinculos = Medida::vinculos(argc, argv);
    QTemporaryDir dados;
    // Three separate folders: the database, the archive as on the user's disk, and the working
    // files of the baseline script. They are removed when main() ends.
    QTemporaryDir disco;
    QTemporaryDir rascunho;
    BancoOrvi::preparaPasta(dados.path());
    BancoOrvi::DefinePastaDados(dados.path());
    BancoOrvi::abre(dados.path());
    preenche(vinculos);

    Usuario usuario;
    usuario.arquivo = disco.filePath(QStringLiteral("Orvi2003.bkp"));
    // Must be in place before the first Executa(), whose dialogs would otherwise have nobody to
    // answer them.
    Dialogos::instala(&usuario);
    // Answers 1 TiB free for whatever path is asked, so that the space left on the machine does
    // not decide whether the steps run.
    const auto muitoEspaco = [](const QString &) { return std::optional<qint64>(qint64(1) << 40); };

    // The clock starts on construction, so building the job object counts in the step. The restore
    // below is timed the same way.
    const Medida::Cronometro antesGravacao;
    GravacaoCopia gravacao;
    gravacao.espacoLivre = muitoEspaco;
    gravacao.Executa();
    const Medida::Tempo tempoGravacao = antesGravacao.decorrido();
    const Medida::Cronometro antesRestauracao;
    RestauracaoCopia restauracao;
    restauracao.espacoLivre = muitoEspaco;
    // Puts the archive back into the database it was made from, so the digests further down are
    // those of the tables after the round trip.
    restauracao.Executa();
    const Medida::Tempo tempoRestauracao = antesRestauracao.decorrido();
    // `usuario` is a local object; the pointer to it is withdrawn before it goes out of scope.
    Dialogos::instala(nullptr);

    std::printf("%d links, archive %lld bytes, %s\n", vinculos,
                static_cast<long long>(QFileInfo(usuario.arquivo).size()),
                restauracao.Restaurada ? "restored" : "NOT restored");
    QStringList resumos;
    // preenche() writes only to BD8VINC. A table without rows gives the MD5 of no data, which is
    // still a valid figure to compare between runs.
    for (const char *tabela : {"BD8EMP", "BD8VINC", "BD8RESP"})
        resumos << Medida::resumoLinhas(Conexao::conexao(BancoOrvi::NomeConexao),
                                        QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabela)));
    std::printf("restored tables digest %s\n", qPrintable(resumos.join(QLatin1Char(' '))));
    // The script runs once per step with the same two folders. Writing goes first so that the
    // restoring step can find what it left in the scratch folder.
    const auto baseGravacao = Medida::base(QStringLiteral("base_copia.sh"),
                                           {QStringLiteral("grava"), dados.path(), rascunho.path()});
    const auto baseRestauracao = Medida::base(QStringLiteral("base_copia.sh"),
                                              {QStringLiteral("restaura"), dados.path(), rascunho.path()});
    Medida::relata(QStringLiteral("backup"), tempoGravacao, baseGravacao);
    Medida::relata(QStringLiteral("restore"), tempoRestauracao, baseRestauracao);
    std::optional<Medida::Tempo> baseIdaVolta;
    // A sum with one half missing would give a false ratio, so the round trip has a baseline only
    // when both steps have one.
    if (baseGravacao && baseRestauracao)
        baseIdaVolta = soma(*baseGravacao, *baseRestauracao);
    Medida::relata(QStringLiteral("round trip"), soma(tempoGravacao, tempoRestauracao), baseIdaVolta);
    BancoOrvi::fecha();
    // The exit code follows the restore alone: a failed baseline leaves it at 0.
    return restauracao.Restaurada ? 0 : 1;
}
