// The declaration writer on N links (default 100,000), 100 to each establishment,
// recorded onto a folder-drive of the default capacity with a prompter that swaps the
// medium; beside it the same job done with the sqlite3 tool (the links read, formatted
// to the record's widths, split into volumes and synced), and the floor: the same
// bytes written and synced. With "assistente", also the
// recording assistant's whole path on the same declaration without its dialogs: the
// consistency run and the writer, each following a progress bar as the pages do.
//
//     bench_grava [links [assistente]]
#include "bench/Medida.h"
#include "db/BancoOrvi.h"
#include "declfile/GravaDeclaracao.h"
#include "declfile/gui/ProgressoGravacao.h"
#include "platform/Conexao.h"
#include "platform/Dialogos.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "platform/disco/Disquete.h"
#include "rules/ugCriticaDeclaracao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

QTime HoraFixa()
{
    return QTime(10, 0);
}

// Answers every box as the user who takes each full diskette out when asked for the next.
class TrocaDisquete : public Dialogos::Apresentador {
public:
    TrocaDisquete(QString drive, QString estante)
        : m_drive(std::move(drive))
        , m_estante(std::move(estante))
    {
    }
    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override
    {
        if (caixa.texto.startsWith(QLatin1String("Insira o disquete")))
            QFile::rename(QDir(m_drive).filePath(QStringLiteral("Orvi2003")),
                          QDir(m_estante).filePath(QStringLiteral("vol%1").arg(++volumes)));
        return caixa.botoes & Dialogos::Sim ? Dialogos::Nao : Dialogos::Ok;
    }
    QString escolheArquivo(const Dialogos::EscolhaArquivo &) override { return {}; }
    bool configuraImpressao(QPrinter &) override { return false; }
    void bipe() override { }
    int volumes = 0;

private:
    QString m_drive;
    QString m_estante;
};

// The floor of the writer: the same bytes written into new files, each synced to disk
// as the writer closes each diskette. In process, so that no process start is counted.
Medida::Tempo gravaMesmosBytes(const QStringList &volumes, const QString &pasta)
{
    const Medida::Cronometro antes;
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        QFile origem(volumes[i]);
        QFile destino(QDir(pasta).filePath(QStringLiteral("copia%1").arg(i + 1)));
        if (!origem.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "baseline: %s cannot be copied\n", qPrintable(volumes[i]));
            break;
        }
        const QByteArray bytes = origem.readAll();
        if (destino.write(bytes) != bytes.size() || !destino.flush() || ::fsync(destino.handle()) != 0) {
            std::fprintf(stderr, "baseline: %s not written\n", qPrintable(destino.fileName()));
            break;
        }
    }
    return antes.decorrido();
}

void preenche(int estabelecimentos, int porEstabelecimento, QStringList &lista)
{
    Transacao t;
    Tabela resp(QStringLiteral("BD8RESP"));
    resp.open();
    resp.append();
    resp.setString(QStringLiteral("NoResponsavelArquivo"), QStringLiteral("Responsável"));
    resp.post();
    Tabela emp(QStringLiteral("BD8EMP"));
    Tabela vinc(QStringLiteral("BD8VINC"));
    emp.open();
    vinc.open();
    for (int e = 0; e < estabelecimentos; ++e) {
        const QString cnpj = QStringLiteral("%1").arg(10000000000000LL + e, 14, 10, QLatin1Char('0'));
        lista << QStringLiteral("2003") + cnpj + QStringLiteral("00");
        emp.append();
        emp.setString(QStringLiteral("AnBase"), QStringLiteral("2003"));
        emp.setString(QStringLiteral("CoCgcCeiEstabelecimento"), cnpj);
        emp.setString(QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("00"));
        emp.setString(QStringLiteral("NoRazaoEstabelecimento"), QStringLiteral("Estabelecimento %1").arg(e));
        emp.setString(QStringLiteral("InOrviNegEstabelecimento"), QStringLiteral("0"));
        emp.post();
        for (int v = 0; v < porEstabelecimento; ++v) {
            vinc.append();
            vinc.setString(QStringLiteral("AnBase"), QStringLiteral("2003"));
            vinc.setString(QStringLiteral("CoCgcCeiEstabelecimento"), cnpj);
            vinc.setString(QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("00"));
            vinc.setString(QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("%1").arg(20000000000LL + v));
            vinc.setString(QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01012000"));
            vinc.setString(QStringLiteral("NoEmpregado"), QStringLiteral("Empregado número %1").arg(v));
            vinc.setString(QStringLiteral("VaJaneiroEmpregado"), QStringLiteral("000150000"));
            vinc.post();
        }
    }
    t.commit();
}

// A data folder holding the declaration, a folder-drive, and the user who takes each
// full diskette out, answering the boxes while the bench lasts.
struct Bancada {
    Bancada(int estabelecimentos, int porEstabelecimento, const QString &tabelasGeradas = {})
    {
        BancoOrvi::preparaPasta(dados.path(), tabelasGeradas);
        BancoOrvi::abre(dados.path());
        qputenv("BRIVON_DRIVE_A", drive.path().toLocal8Bit());
        preenche(estabelecimentos, porEstabelecimento, lista);
        anterior = Dialogos::instala(&usuario);
    }
    ~Bancada()
    {
        Dialogos::instala(anterior);
        BancoOrvi::fecha();
    }
    Bancada(const Bancada &) = delete;
    Bancada &operator=(const Bancada &) = delete;

    ParametrosGravacao parametros() const
    {
        ParametrosGravacao p;
        p.lista = lista;
        p.data = QStringLiteral("20012004");
        return p;
    }
    // The volumes and the protocol tables, the time of writing held fixed.
    QString resumo() const
    {
        const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
        return QStringLiteral("volumes %1, protocol %2 %3")
            .arg(Medida::resumoArquivos(volumes()),
                 Medida::resumoLinhas(db, QStringLiteral("SELECT * FROM te8ProID ORDER BY rowid")),
                 Medida::resumoLinhas(db, QStringLiteral("SELECT * FROM te8ProES ORDER BY rowid")));
    }
    QStringList volumes() const
    {
        QStringList nomes;
        for (int v = 1; v <= usuario.volumes; ++v)
            nomes << QDir(estante.path()).filePath(QStringLiteral("vol%1").arg(v));
        return nomes << QDir(drive.path()).filePath(QStringLiteral("Orvi2003"));
    }

    QTemporaryDir dados;
    QTemporaryDir drive;
    QTemporaryDir estante;
    QStringList lista;
    TrocaDisquete usuario{drive.path(), estante.path()};
    Dialogos::Apresentador *anterior = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int porEstabelecimento = 100;
    const int estabelecimentos = std::max(1, Medida::vinculos(argc, argv) / porEstabelecimento);
    const bool assistente = argc > 2 && qstrcmp(argv[2], "assistente") == 0;
    {
        Bancada bancada(estabelecimentos, porEstabelecimento);
        QTemporaryDir rascunho;
        TGravaDeclaracao gravador({{}, {}, [] {}});
        gravador.defineRelogio(HoraFixa);
        const Medida::Cronometro antes;
        const int resultado = gravador.GravaDeclaracao(bancada.parametros());
        const Medida::Tempo tempo = antes.decorrido();
        out << "result " << resultado << ", " << bancada.usuario.volumes + 1 << " volumes\n";
        out << "digests: " << bancada.resumo() << "\n";
        out.flush();
        const auto base = Medida::base(
            QStringLiteral("base_grava.sh"),
            {bancada.dados.path(), QString::number(TamanhoDisco(QLatin1Char('A'))), rascunho.path()});
        Medida::relata(QStringLiteral("writer, %1 links").arg(estabelecimentos * porEstabelecimento), tempo, base);
        Medida::relataBase(QStringLiteral("write-and-sync floor"),
                           gravaMesmosBytes(bancada.volumes(), rascunho.path()));
    }
    if (!assistente)
        return 0;

    Bancada bancada(estabelecimentos, porEstabelecimento, QStringLiteral(BRIVON_TABELAS_GERADAS));
    QProgressBar barra;
    barra.show();
    const Medida::Cronometro antesCritica;
    QList<bool> selecao(estabelecimentos, true);
    const quint8 critica = CriticaDeclaracao(ProgressoBarraCritica(barra), BancoOrvi::NomeConexao, false, &selecao,
                                             QStringLiteral("2003"), false, false);
    const Medida::Tempo tempoCritica = antesCritica.decorrido();
    const Medida::Cronometro antesGravacao;
    TGravaDeclaracao gravador(AcompanhamentoBarraGravacao(barra));
    gravador.defineRelogio(HoraFixa);
    const int resultado = gravador.GravaDeclaracao(bancada.parametros());
    const Medida::Tempo tempoGravacao = antesGravacao.decorrido();
    out << "assistant path: run result " << critica << ", writer result " << resultado << ", "
        << bancada.usuario.volumes + 1 << " volumes\n";
    out << "assistant path digests: findings " << Medida::resumoAchados(Conexao::conexao(BancoOrvi::NomeConexao))
        << ", " << bancada.resumo() << "\n";
    out.flush();
    Medida::relata(QStringLiteral("assistant path, consistency run"), tempoCritica, std::nullopt);
    Medida::relata(QStringLiteral("assistant path, writer"), tempoGravacao, std::nullopt);
    return 0;
}
