// Backup and restore of a declaration of 100,000 links: the round trip the user waits for.
#include "BancoOrvi.h"
#include "Consulta.h"
#include "CopiaSeguranca.h"
#include "Dialogos.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Answers every dialog OK and every file choice with one name.
class Usuario : public Dialogos::Apresentador {
public:
    QString arquivo;
    Dialogos::Resposta mostra(const Dialogos::Caixa &) override { return Dialogos::Ok; }
    QString escolheArquivo(const Dialogos::EscolhaArquivo &) override { return arquivo; }
    bool configuraImpressao(QPrinter &) override { return false; }
    void bipe() override {}
};

void preenche(int vinculos)
{
    Transacao t;
    Consulta q;
    q.setSql(QStringLiteral("INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                            "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, "
                            "VaJaneiroEmpregado, VaDezembroEmpregado, CoCbo) "
                            "VALUES ('2003', :i, '01', :p, '01012000', :n, :s, :v, :v, '411005')"));
    for (int k = 0; k < vinculos; ++k) {
        q.setParam(QStringLiteral("i"), QStringLiteral("%1").arg(k / 1000, 14, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("p"), QStringLiteral("%1").arg(10000000000LL + k * 7919LL));
        q.setParam(QStringLiteral("n"), QStringLiteral("EMPREGADO NUMERO %1 DA SILVA").arg(k * 31337 % 1000003));
        q.setParam(QStringLiteral("s"), QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("v"), QStringLiteral("%1").arg(k * 977 % 10000000, 9, 10, QLatin1Char('0')));
        q.execSql();
    }
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vinculos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dados;
    QTemporaryDir disco;
    BancoOrvi::preparaPasta(dados.path());
    BancoOrvi::DefinePastaDados(dados.path());
    BancoOrvi::abre(dados.path());
    preenche(vinculos);

    Usuario usuario;
    usuario.arquivo = disco.filePath(QStringLiteral("Orvi2003.bkp"));
    Dialogos::instala(&usuario);
    const auto muitoEspaco = [](const QString &) { return std::optional<qint64>(qint64(1) << 40); };

    QElapsedTimer relogio;
    relogio.start();
    GravacaoCopia gravacao;
    gravacao.espacoLivre = muitoEspaco;
    gravacao.Executa();
    const qint64 tempoGravacao = relogio.restart();
    RestauracaoCopia restauracao;
    restauracao.espacoLivre = muitoEspaco;
    restauracao.Executa();
    const qint64 tempoRestauracao = relogio.elapsed();

    std::printf("%d links, archive %lld bytes\nbackup  %lld ms\nrestore %lld ms\nround trip %lld ms (%s)\n", vinculos,
                static_cast<long long>(QFileInfo(usuario.arquivo).size()), static_cast<long long>(tempoGravacao),
                static_cast<long long>(tempoRestauracao), static_cast<long long>(tempoGravacao + tempoRestauracao),
                restauracao.Restaurada ? "restored" : "NOT restored");
    Dialogos::instala(nullptr);
    BancoOrvi::fecha();
    return restauracao.Restaurada ? 0 : 1;
}
