// The import and analyser assistants driven as a user drives them: the file choice
// and its bad inputs, the list with its exact keys, the import with its controls
// disabled, the report; the analyser's three results, the recording again and the
// correction through the import.
#include "ArquivoTeste.h"
#include "BancoOrvi.h"
#include "ComandoSql.h"
#include "Conexao.h"
#include "DialogosRoteiro.h"
#include "ImportaArquivo.h"
#include "PastaDadosTeste.h"
#include "RegistrosDeclaracao.h"
#include "udmBrivon.h"
#include "ufmAnalis00.h"
#include "ufmAnalis01.h"
#include "ufmAnalis02.h"
#include "ufmAnalisRegras.h"
#include "ufmImport00.h"
#include "ufmImport01.h"
#include "ufmImport02.h"
#include "ufmImport03.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace {

using Campos = QHash<QString, QString>;

const QByteArray E1 = "1122233300018100";
const QByteArray E2 = "4455566600018101";
const QString NaoExiste = QStringLiteral("O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.");

QStringList linhas(const QString &sql)
{
    QSqlQuery q = ComandoSql::executa(Conexao::conexao(BancoOrvi::NomeConexao), sql);
    QStringList l;
    while (q.next()) {
        QStringList v;
        for (int i = 0; q.value(i).isValid(); ++i)
            v << q.value(i).toString();
        l << v.join(QLatin1Char('|'));
    }
    return l;
}

// Runs the user's step for each page as it is shown, by its class, in the order the
// steps were given for that class; a page without a step left is closed.
class Roteiro : public QObject {
public:
    Roteiro() { qApp->installEventFilter(this); }
    ~Roteiro() override { qApp->removeEventFilter(this); }

    template <class Pagina>
    void quando(std::function<void(Pagina &)> passo)
    {
        m_passos[QString::fromLatin1(Pagina::staticMetaObject.className())].append([passo](QWidget *w) {
            passo(*static_cast<Pagina *>(w));
        });
    }
    QStringList vistas;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *pagina = qobject_cast<TFormulario *>(objeto);
        if (evento->type() != QEvent::Show || !pagina)
            return false;
        const QString classe = QString::fromLatin1(pagina->metaObject()->className());
        vistas << classe;
        QPointer<TFormulario> p(pagina);
        auto &fila = m_passos[classe];
        std::function<void(QWidget *)> passo;
        if (!fila.isEmpty())
            passo = fila.takeFirst();
        QMetaObject::invokeMethod(
            this,
            [p, passo] {
                if (!p)
                    return;
                if (passo)
                    passo(p);
                else
                    p->setResultadoModal(TFormulario::Cancela);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QHash<QString, QList<std::function<void(QWidget *)>>> m_passos;
};

class Assistentes : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("BRIVON_DRIVE_A", drive.path().toLocal8Bit());
        qputenv("BRIVON_DRIVE_B", QByteArray("/nenhum/drive"));
    }
    void TearDown() override
    {
        qunsetenv("BRIVON_DRIVE_A");
        qunsetenv("BRIVON_DRIVE_B");
    }

    // The file of the import tests: E1 with two links, E2 with none; current layout.
    QString arquivoImportacao()
    {
        ArquivoTeste a;
        a.cabecalho(E1);
        ArquivoTeste::poe(a.estabelecimento(E1, '0'), 277, "1");
        a.vinculo(E1, "10000000001");
        a.vinculo(E1, "10000000002");
        ArquivoTeste::poe(a.estabelecimento(E2, '1'), 277, "1");
        a.trailer(E2);
        const QString nome = pasta.arquivo(QStringLiteral("Declaração de março 2003.txt"));
        a.grava(nome);
        return nome;
    }

    PastaDadosTeste pasta;
    DialogosRoteiro usuario;
    TdmBrivon brivon;
    QTemporaryDir drive;
    Roteiro roteiro;
};

TEST_F(Assistentes, ImportacaoDoComecoAoFim)
{
    const QString nome = arquivoImportacao();
    QStringList habilitadosDurante;
    roteiro.quando<TfmImport00>([&](TfmImport00 &p) {
        EXPECT_EQ(p.PAnoBase->text(), QStringLiteral("Declaração Ano-Base Atual - Ano 2003"));
        EXPECT_FALSE(p.BtAvancar->isEnabled());
        p.arquivo->setText(nome);
        p.BtAvancar->click();
    });
    roteiro.quando<TfmImport02>([&](TfmImport02 &p) {
        ASSERT_EQ(p.LEmpresas->count(), 2);
        EXPECT_EQ(p.LEmpresas->item(0)->text().left(22), QStringLiteral("11.222.333/0001-81  00"));
        EXPECT_EQ(p.Estabelecimento(p.LEmpresas->item(1)).CoCgcCeiEstabelecimento, QStringLiteral("44555666000181"));
        p.LEmpresas->item(0)->setCheckState(Qt::Checked);
        QObject::connect(p.Gauge, &QProgressBar::valueChanged, &p, [&p, &habilitadosDurante] {
            for (QWidget *w : std::initializer_list<QWidget *>{p.BtConcluir, p.BtCancelar, p.LEmpresas,
                                                                p.SelecAllRButton})
                if (w->isEnabled())
                    habilitadosDurante << w->objectName() + QStringLiteral("habilitado");
            // A close request while importing is ignored.
            p.close();
        });
        p.BtConcluir->click();
    });
    roteiro.quando<TfmImport03>([&](TfmImport03 &p) { p.BtFechar->click(); });
    ImportaArquivo(false);

    EXPECT_EQ(roteiro.vistas, (QStringList{"TfmImport00", "TfmImport02", "TfmImport03"}));
    EXPECT_TRUE(habilitadosDurante.isEmpty()) << habilitadosDurante.join(' ').toStdString();
    EXPECT_EQ(linhas("SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento FROM declaracao.BD8EMP"),
              QStringList{"11222333000181|00"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM declaracao.BD8VINC"), QStringList{"2"});
    // The assistant leaves only the responsible person of the file.
    EXPECT_EQ(linhas("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name LIKE 'te8%' COLLATE NOCASE"),
              QStringList{"Te8Resp"});
}

TEST_F(Assistentes, ArquivosRuinsNaoImportamNada)
{
    QFile::remove(pasta.arquivo(QStringLiteral("vazio")));
    ArquivoTeste::gravaBytes(pasta.arquivo(QStringLiteral("vazio")), {});
    ArquivoTeste::gravaBytes(pasta.arquivo(QStringLiteral("binario")), QByteArray(5000, '\x01'));
    const QByteArray inteiro = ArquivoTeste::padrao().bytes();
    ArquivoTeste::gravaBytes(pasta.arquivo(QStringLiteral("truncado")), inteiro.left(inteiro.size() - 200));
    QByteArray curtos;
    for (int i = 0; i < 200000; ++i)
        curtos += "12345\r\n";
    ArquivoTeste::gravaBytes(pasta.arquivo(QStringLiteral("curtos")), curtos);

    const struct {
        QString arquivo;
        bool estrutura; // structure report; otherwise the warning
    } casos[] = {
        {drive.path(), false},
        {QStringLiteral("/dev/null"), false},
        {pasta.arquivo(QStringLiteral("nao existe")), false},
        {QStringLiteral("   "), false},
        {pasta.arquivo(QStringLiteral("vazio")), true},
        {pasta.arquivo(QStringLiteral("binario")), true},
        {pasta.arquivo(QStringLiteral("truncado")), true},
        {pasta.arquivo(QStringLiteral("curtos")), true},
    };
    for (const auto &caso : casos) {
        usuario.limpa();
        roteiro.vistas.clear();
        roteiro.quando<TfmImport00>([&](TfmImport00 &p) {
            p.arquivo->setText(caso.arquivo);
            p.BtAvancar->click();
            if (!caso.estrutura) {
                EXPECT_TRUE(p.PLocalizar->isVisible());
                p.BtCancelar->click();
            }
        });
        roteiro.quando<TfmImport01>([](TfmImport01 &p) { p.BtFechar->click(); });
        ImportaArquivo(false);
        EXPECT_EQ(roteiro.vistas, caso.estrutura ? QStringList({"TfmImport00", "TfmImport01"})
                                                 : QStringList{"TfmImport00"})
            << caso.arquivo.toStdString();
        EXPECT_EQ(usuario.textos(), caso.estrutura ? QStringList{} : QStringList{NaoExiste})
            << caso.arquivo.toStdString();
    }
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM declaracao.BD8EMP"), QStringList{"0"});
}

TEST_F(Assistentes, PrefixoCurtoNaoSeMarca)
{
    ArquivoTeste a(true);
    a.cabecalho(E1);
    ArquivoTeste::poe(a.estabelecimento(E1, '1'), 232, "1");
    ArquivoTeste::poe(a.estabelecimento("44555666000181 1", '1'), 232, "1");
    ArquivoTeste::poe(a.estabelecimento("4455566600018102", '1'), 232, "1");
    a.trailer("4455566600018102");
    const QString nome = pasta.arquivo(QStringLiteral("anterior.txt"));
    a.grava(nome);
    roteiro.quando<TfmImport00>([&](TfmImport00 &p) {
        EXPECT_EQ(p.PAnoBase->text(), QStringLiteral("Declaração Ano-Base Anterior - Ano 2002"));
        p.arquivo->setText(nome);
        p.BtAvancar->click();
    });
    roteiro.quando<TfmImport02>([&](TfmImport02 &p) {
        EXPECT_EQ(p.StatusArquivoP->text(), QStringLiteral("Informações referentes ao ano 2002"));
        p.SelecAllRButton->click();
        QStringList marcas;
        for (int i = 0; i < p.LEmpresas->count(); ++i)
            marcas << (p.LEmpresas->item(i)->checkState() == Qt::Checked ? "x" : "-");
        EXPECT_EQ(marcas, (QStringList{"x", "-", "-"})) << "it stops at the one-character prefix";
        EXPECT_EQ(p.LEmpresas->currentRow(), 1);
        p.LEmpresas->item(1)->setCheckState(Qt::Checked);
        EXPECT_EQ(p.LEmpresas->item(1)->checkState(), Qt::Unchecked);
        p.BtCancelar->click();
    });
    usuario.responde(Dialogos::Ok); // the occupation-code warning
    ImportaArquivo(true);
    EXPECT_EQ(usuario.textos().mid(1),
              (QStringList{"Prefixo Inválido. Estabelecimento não poderá ser importado.",
                           "Este estabelecimento não poderá ser importado. Verifique Prefixo."}));
    EXPECT_TRUE(usuario.textos().value(0).startsWith("Atenção ! O código da CBO dos empregados não será importado."));
}

TEST_F(Assistentes, AnalisadorComErrosCorrigeAtravesDaImportacao)
{
    const QString nome = arquivoImportacao();
    roteiro.quando<TfmAnalis00>([&](TfmAnalis00 &p) {
        EXPECT_FALSE(p.bbAvancar->isEnabled());
        p.arquivo->setText(nome);
        p.bbAvancar->click();
    });
    roteiro.quando<TfmAnalis01>([&](TfmAnalis01 &p) {
        EXPECT_EQ(p.ModoResultado, QStringLiteral("1"));
        EXPECT_TRUE(p.PInco->isVisible());
        EXPECT_FALSE(p.POk->isVisible());
        EXPECT_FALSE(p.BtConcluir->isEnabled()) << "a file with errors is not recorded";
        p.BtImporta->click();
        // Back on the result page after the import.
        EXPECT_TRUE(p.isVisible());
        p.BtCancelar->click();
    });
    roteiro.quando<TfmAnalisRegras>([](TfmAnalisRegras &p) { p.BtFechar->click(); });
    roteiro.quando<TfmImport02>([](TfmImport02 &p) {
        for (int i = 0; i < p.LEmpresas->count(); ++i)
            EXPECT_EQ(p.LEmpresas->item(i)->checkState(), Qt::Checked);
        p.BtConcluir->click();
    });
    roteiro.quando<TfmImport03>([](TfmImport03 &p) { p.BtFechar->click(); });
    AnalisaArquivo();
    EXPECT_EQ(roteiro.vistas,
              (QStringList{"TfmAnalis00", "TfmAnalis01", "TfmAnalisRegras", "TfmImport02", "TfmImport03", "TfmAnalis01"}))
        << "the result page shows again after the import";
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM declaracao.BD8EMP"), QStringList{"2"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM declaracao.BD8VINC"), QStringList{"2"});
    EXPECT_EQ(linhas("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name IN ('Te8Emp', 'Te8Vinc', "
                     "'Te8Resp', 'Te8ErrWa', 'Te8Stru')"),
              QStringList{});
}

} // namespace
