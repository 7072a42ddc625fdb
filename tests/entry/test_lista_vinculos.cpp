// The check list of the bulk assistants over many links: it reads only the pages
// the view shows, every page agrees with one ordered reading of the table
// whichever way it is reached, and the marks stay on their links through
// scrolling and a change of order.

#include "common/ugListas.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "entry/ModeloVinculosMarcaveis.h"
#include "entry/ufmCopEstab.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"
#include "tests/support/ImprimeTexto.h"
#include "tests/support/PastaDadosTeste.h"

#include <QApplication>
#include <QListView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

const ChaveEstabelecimento Loja{QStringLiteral("2003"), QStringLiteral("11222333000181"), QStringLiteral("00")};
const ChaveEstabelecimento Filial{QStringLiteral("2003"), QStringLiteral("11222333000181"), QStringLiteral("01")};
constexpr int Vinculos = 9000; // more pages than the list keeps

class ListaVinculos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = new PastaDadosTeste;
        pasta->abre();
        apoio = new TdmBrivon;
        Transacao t;
        Consulta q;
        q.setSql(QStringLiteral("INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro) "
                                "VALUES ('2003', :i, :p, :pis, :adm, :nome, :seq)"));
        for (int k = 0; k < Vinculos; ++k) {
            q.setParam(QStringLiteral("i"), Loja.sInscricao);
            q.setParam(QStringLiteral("p"), Loja.sPrefixo);
            q.setParam(QStringLiteral("pis"), QString::number(10000000000LL + k * 7LL));
            // Names in another order than the PIS/PASEP, many alike, so the name
            // order leans on the other key columns too.
            q.setParam(QStringLiteral("nome"),
                       QStringLiteral("EMPREGADO %1").arg(k * 7919 % 1000, 4, 10, QLatin1Char('0')));
            q.setParam(QStringLiteral("adm"), k % 3 ? QStringLiteral("01022000") : QStringLiteral("15031999"));
            q.setParam(QStringLiteral("seq"), QString::number(k));
            q.execSql();
        }
        // Same person twice (told apart by the date), a link without a sequence
        // number, a name longer than its field, and a link of another prefix.
        const char *const outros[][4] = {
            {"10000000000", "02022002", "EMPREGADO 0000", "9001"},
            {"99999999999", "01012001", "SEM SEQUENCIAL", ""},
            {"99999999998", "01012001", "NOME MUITO LONGO QUE PASSA DOS TRINTA CARACTERES DO CAMPO", "9003"}};
        for (const auto &o : outros) {
            Consulta v;
            v.setSql(QStringLiteral("INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                    "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro) "
                                    "VALUES ('2003', :i, '00', :pis, :adm, :nome, :seq)"));
            v.setParam(QStringLiteral("i"), Loja.sInscricao);
            v.setParam(QStringLiteral("pis"), QLatin1String(o[0]));
            v.setParam(QStringLiteral("adm"), QLatin1String(o[1]));
            v.setParam(QStringLiteral("nome"), QLatin1String(o[2]));
            v.setParam(QStringLiteral("seq"), QLatin1String(o[3]));
            v.execSql();
        }
        // A name stored with a trailing blank on the last row of the first page
        // (PIS/PASEP order): the next page cannot follow it by a bound key.
        Consulta branco;
        branco.setSql(QStringLiteral("UPDATE BD8VINC SET NoEmpregado = NoEmpregado || ' ' "
                                     "WHERE CoPisPasepEmpregado = :pis"));
        branco.setParam(QStringLiteral("pis"), QString::number(10000000000LL + 198 * 7LL));
        branco.execSql();
        q.setParam(QStringLiteral("i"), Filial.sInscricao);
        q.setParam(QStringLiteral("p"), Filial.sPrefixo);
        q.setParam(QStringLiteral("pis"), QStringLiteral("55555555555"));
        q.setParam(QStringLiteral("nome"), QStringLiteral("DA FILIAL"));
        q.setParam(QStringLiteral("adm"), QStringLiteral("01022000"));
        q.setParam(QStringLiteral("seq"), QStringLiteral("1"));
        q.execSql();
        t.commit();
    }
    static void TearDownTestSuite()
    {
        delete apoio;
        delete pasta;
    }

    static QStringList itens(const QString &ordem)
    {
        return ItensEmpregados(Loja.sAnoBase, Loja.sInscricao, Loja.sPrefixo, ordem);
    }

    static QString texto(const ModeloVinculosMarcaveis &m, int linha) { return m.data(m.index(linha)).toString(); }

    static inline PastaDadosTeste *pasta = nullptr;
    static inline TdmBrivon *apoio = nullptr;
};

TEST_F(ListaVinculos, ShowingAndScrollingReadOnlyThePagesShown)
{
    TdmEntradaDados dados;
    TfmCopEstab03 destino;
    TfmCopEstab02 pagina(destino);
    pagina.Origem = Loja;
    pagina.show();
    // At a real display the list paints, and so reads, only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pagina));
    QApplication::processEvents();
    QListView *lista = pagina.clVinculos;
    const auto *modelo = qobject_cast<const ModeloVinculosMarcaveis *>(lista->model());
    ASSERT_TRUE(modelo);
    EXPECT_EQ(modelo->rowCount(), Vinculos + 3);
    EXPECT_EQ(modelo->paginas().paginasLidas(), 1);
    lista->verticalScrollBar()->setValue(lista->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_LE(modelo->paginas().paginasLidas(), 3);
    EXPECT_EQ(texto(*modelo, modelo->rowCount() - 1), itens(QStringLiteral("0")).last());
}

// Row by row from the start (each page after the one before), and pages reached
// by a jump: near the start, in the middle and near the end.
TEST_F(ListaVinculos, EveryPageAgreesWithOneOrderedReading)
{
    for (const QString &ordem : {QStringLiteral("0"), QStringLiteral("1")}) {
        SCOPED_TRACE(ordem.toStdString());
        const QStringList esperados = itens(ordem);
        ModeloVinculosMarcaveis modelo;
        modelo.carrega(Loja, ordem);
        ASSERT_EQ(modelo.rowCount(), esperados.size());
        for (int linha : {4500, 4300, 8999, 9002, 2100, 1, 6150}) {
            modelo.carrega(Loja, ordem); // nothing kept: the page is reached by its position
            EXPECT_EQ(texto(modelo, linha), esperados[linha]) << linha;
        }
        QStringList lidos;
        for (int i = 0; i < modelo.rowCount(); ++i)
            lidos << texto(modelo, i);
        EXPECT_EQ(lidos, esperados);
    }
}

TEST_F(ListaVinculos, MarksStayOnTheirLinksThroughScrollingAndOrder)
{
    ModeloVinculosMarcaveis modelo;
    modelo.carrega(Loja, QStringLiteral("0"));
    const QStringList porPis = itens(QStringLiteral("0"));
    for (int linha : {0, 1, 4321, 9001})
        modelo.alterna(linha);
    modelo.alterna(1);                          // back off
    for (int i = 0; i < modelo.rowCount(); ++i) // every page read, the first ones dropped
        texto(modelo, i);
    EXPECT_EQ(modelo.data(modelo.index(0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(modelo.data(modelo.index(1), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    QStringList marcados;
    EXPECT_EQ(ColetaMarcados(modelo, marcados), 3);
    EXPECT_EQ(marcados, (QStringList{porPis[0], porPis[4321], porPis[9001].left(65)}));
    EXPECT_GT(porPis[9001].size(), 65);

    // By name the same links are marked, listed in name order with that layout.
    modelo.carrega(Loja, QStringLiteral("1"));
    QStringList esperados;
    for (const QString &item : itens(QStringLiteral("1")))
        for (const QString &pis : {porPis[0].left(14), porPis[4321].left(14), porPis[9001].left(14)})
            if (item.mid(32, 14) == pis && (pis != porPis[0].left(14) || item.mid(48, 10) == porPis[0].mid(16, 10)))
                esperados << item.left(65);
    ASSERT_EQ(esperados.size(), 3);
    EXPECT_EQ(ColetaMarcados(modelo, marcados), 3);
    EXPECT_EQ(marcados, esperados);

    // Another establishment starts unmarked.
    modelo.carrega(Filial, QStringLiteral("0"));
    EXPECT_EQ(ColetaMarcados(modelo, marcados), 0);
    EXPECT_TRUE(marcados.isEmpty());
}

TEST_F(ListaVinculos, AllMarkedButTheOnesTakenOff)
{
    ModeloVinculosMarcaveis modelo;
    modelo.carrega(Loja, QStringLiteral("0"));
    modelo.marcaTodos(true);
    modelo.alterna(7);
    QStringList esperados;
    for (const QString &item : itens(QStringLiteral("0")))
        esperados << item.left(65);
    esperados.removeAt(7);
    QStringList marcados;
    EXPECT_EQ(ColetaMarcados(modelo, marcados), Vinculos + 2);
    EXPECT_EQ(marcados, esperados);
    modelo.marcaTodos(false);
    EXPECT_EQ(ColetaMarcados(modelo, marcados), 0);
}

// On the page: a click on the line or Enter toggles; moving with the keys marks nothing.
TEST_F(ListaVinculos, ClickAndEnterToggleKeysOnlyMove)
{
    TdmEntradaDados dados;
    TfmCopEstab03 destino;
    TfmCopEstab02 pagina(destino);
    pagina.Origem = Loja;
    pagina.show();
    QApplication::setActiveWindow(&pagina);
    QApplication::processEvents();
    QListView *lista = pagina.clVinculos;
    const auto marcado = [lista](int linha) {
        return lista->model()->index(linha, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    ASSERT_EQ(lista->model()->rowCount(), Vinculos + 3);
    lista->setFocus();
    lista->setCurrentIndex(lista->model()->index(0, 0));
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_FALSE(marcado(0));
    EXPECT_TRUE(marcado(1));
    EXPECT_FALSE(marcado(2));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(3, 0)).center());
    EXPECT_TRUE(marcado(3));
    pagina.rbTodos->click();
    EXPECT_TRUE(marcado(5000));
    pagina.rbLimpar->click();
    EXPECT_FALSE(marcado(1));
}

} // namespace
