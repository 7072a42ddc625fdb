#include "common/gui/ugFuncoesGui.h"
#include "common/gui/ugListasGui.h"
#include "common/ugFuncoes.h"
#include "common/ugListas.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ImprimeTexto.h"
#include "tests/support/PastaDadosTeste.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include <gtest/gtest.h>

namespace {

const QString CNPJ = QStringLiteral("11222333000181");
const QString CEI = QStringLiteral("00123456789010");

TEST(ugListas, ItensEmColunas)
{
    const QString cnpj = ItemListaEstabelecimento(CNPJ, QStringLiteral("1"), QStringLiteral("01"),
                                                  QStringLiteral("ZETA LTDA"));
    EXPECT_EQ(cnpj, QStringLiteral("11.222.333/0001-81  01  ZETA LTDA"));
    // A CEI fills 17 columns and one blank, so the prefix stays in columns 21-22.
    for (const QString &cei : {CEI, CEI.mid(2)}) {
        const QString item = ItemListaEstabelecimento(cei, QStringLiteral("3"), QStringLiteral("02"),
                                                      QStringLiteral("OBRA"));
        EXPECT_EQ(item, QStringLiteral("12-345-67.890-1/0   02  OBRA"));
    }
    // The inscription comes back unmasked from columns 1-18, the prefix from 21-22.
    EXPECT_EQ(AllTrim(RetiraMascara(cnpj.left(18))), CNPJ);
    EXPECT_EQ(cnpj.mid(20, 2), QStringLiteral("01"));

    EXPECT_EQ(ItemListaVinculo(QStringLiteral("12345678900"), QStringLiteral("01022003"), QStringLiteral("ANA"),
                               QStringLiteral("0")),
              QStringLiteral("123.45678.90.0  01/02/2003  ANA"));
    const QString porNome = ItemListaVinculo(QStringLiteral("12345678900"), QStringLiteral("01022003"),
                                             QStringLiteral("ANA"), QStringLiteral("1"));
    EXPECT_EQ(porNome,
              QStringLiteral("ANA") + QString(29, QLatin1Char(' ')) + QStringLiteral("123.45678.90.0  01/02/2003"));
    EXPECT_EQ(porNome.mid(32, 14), QStringLiteral("123.45678.90.0"));
    EXPECT_EQ(porNome.mid(48, 10), QStringLiteral("01/02/2003"));
}

TEST(ugListas, RetiraMascara)
{
    EXPECT_EQ(RetiraMascara(QStringLiteral("12-345-67.890-1/0")), QStringLiteral("123456789010"));
}

// A small declaration: two establishments of 2003 (one without employees) and one of 2002.
class Declaracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pasta.abre();
        m_apoio = std::make_unique<TdmBrivon>();
        m_entrada = std::make_unique<TdmEntradaDados>();
        Tabela emp(QStringLiteral("BD8EMP"));
        emp.open();
        const char *const estabelecimentos[][6] = {
            // AnBase, inscription, prefix, name, type, without employees
            {"2003", "11222333000181", "01", "ALFA LTDA", "1", "0"},
            {"2003", "00123456789010", "02", "ZULU OBRAS", "3", "1"},
            {"2002", "11222333000181", "01", "ANTIGA", "1", "0"},
        };
        for (const auto &e : estabelecimentos) {
            emp.append();
            emp.setString(QStringLiteral("AnBase"), QString::fromLatin1(e[0]));
            emp.setString(QStringLiteral("CoCgcCeiEstabelecimento"), QString::fromLatin1(e[1]));
            emp.setString(QStringLiteral("NuPrefixoEstabelecimento"), QString::fromLatin1(e[2]));
            emp.setString(QStringLiteral("NoRazaoEstabelecimento"), QString::fromLatin1(e[3]));
            emp.setString(QStringLiteral("InInscrEstabelecimento"), QString::fromLatin1(e[4]));
            emp.setString(QStringLiteral("InOrviNegEstabelecimento"), QString::fromLatin1(e[5]));
            emp.post();
        }
        Tabela vinc(QStringLiteral("BD8VINC"));
        vinc.open();
        const char *const vinculos[][3] = {{"20000000005", "BRUNO", "01032003"}, {"10000000040", "CARLA", "15012003"}};
        for (const auto &v : vinculos) {
            vinc.append();
            vinc.setString(QStringLiteral("AnBase"), QStringLiteral("2003"));
            vinc.setString(QStringLiteral("CoCgcCeiEstabelecimento"), CNPJ);
            vinc.setString(QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("01"));
            vinc.setString(QStringLiteral("CoPisPasepEmpregado"), QString::fromLatin1(v[0]));
            vinc.setString(QStringLiteral("NoEmpregado"), QString::fromLatin1(v[1]));
            vinc.setString(QStringLiteral("DaAdmissaoEmpregado"), QString::fromLatin1(v[2]));
            vinc.post();
        }
    }
    void TearDown() override
    {
        m_entrada.reset();
        m_apoio.reset();
    }

    void marca(const QString &inscricao, const QString &prefixo, const QString &codigo)
    {
        Tabela emp(QStringLiteral("BD8EMP"));
        emp.open();
        ASSERT_TRUE(emp.findKey({QStringLiteral("2003"), inscricao, prefixo}));
        emp.edit();
        emp.setString(QStringLiteral("InOpcaoAberta"), codigo);
        emp.post();
    }

    QString marcador(const QString &inscricao, const QString &prefixo)
    {
        Tabela emp(QStringLiteral("BD8EMP"));
        emp.open();
        return emp.findKey({QStringLiteral("2003"), inscricao, prefixo}) ? emp.asString(QStringLiteral("InOpcaoAberta"))
                                                                         : QStringLiteral("?");
    }

    PastaDadosTeste m_pasta;
    std::unique_ptr<TdmBrivon> m_apoio;
    std::unique_ptr<TdmEntradaDados> m_entrada;
};

TEST_F(Declaracao, EstabelecimentosPorOpcaoEOrdem)
{
    const QString alfa = QStringLiteral("11.222.333/0001-81  01  ALFA LTDA");
    const QString zulu = QStringLiteral("12-345-67.890-1/0   02  ZULU OBRAS");
    EXPECT_EQ(ItensEstabelecimentos(QStringLiteral("2003"), QStringLiteral("S"), QStringLiteral("0")),
              (QStringList{zulu, alfa}));
    EXPECT_EQ(ItensEstabelecimentos(QStringLiteral("2003"), QStringLiteral("S"), QStringLiteral("1")),
              (QStringList{alfa, zulu}));
    EXPECT_EQ(ItensEstabelecimentos(QStringLiteral("2003"), QStringLiteral("N"), QStringLiteral("0")),
              (QStringList{alfa}));
    EXPECT_TRUE(ItensEstabelecimentos(QStringLiteral("2004"), QStringLiteral("S"), QStringLiteral("0")).isEmpty());

    QComboBox combo;
    combo.addItem(QStringLiteral("anterior"));
    CarregaEstabelecimentos(&combo, QStringLiteral("2003"), QStringLiteral("N"));
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), alfa);

    QListWidget lista;
    CarregaEstabelecimentosOrdenados(&lista, QStringLiteral("2003"), QStringLiteral("S"), QStringLiteral("0"));
    ASSERT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.item(0)->text(), zulu);
    EXPECT_EQ(lista.item(0)->checkState(), Qt::Unchecked);
}

TEST_F(Declaracao, Empregados)
{
    const QStringList porPis = ItensEmpregados(QStringLiteral("2003"), CNPJ, QStringLiteral("01"), QStringLiteral("0"));
    EXPECT_EQ(porPis, (QStringList{QStringLiteral("100.00000.04.0  15/01/2003  CARLA"),
                                   QStringLiteral("200.00000.00.5  01/03/2003  BRUNO")}));

    const QStringList porNome = ItensEmpregados(QStringLiteral("2003"), CNPJ, QStringLiteral("01"),
                                                QStringLiteral("1"));
    ASSERT_EQ(porNome.size(), 2);
    EXPECT_TRUE(porNome[0].startsWith(QStringLiteral("BRUNO ")));
    EXPECT_EQ(porNome[0].mid(32), QStringLiteral("200.00000.00.5  01/03/2003"));

    EXPECT_TRUE(ItensEmpregados(QStringLiteral("2003"), CEI, QStringLiteral("02"), QStringLiteral("0")).isEmpty());
}

TEST_F(Declaracao, AvisaOpcaoAberta)
{
    {
        Consulta insere;
        insere.setSql(QStringLiteral("INSERT OR IGNORE INTO TB8MSG (NuMensagem, TpMensagem, TxMensagem) "
                                     "VALUES (:n, 'WAR', :x)"));
        for (const char *n : {"0500", "0501", "0502", "0503", "0504"}) {
            insere.setParam(QStringLiteral("n"), QString::fromLatin1(n));
            insere.setParam(QStringLiteral("x"), QStringLiteral("Aviso ") + QString::fromLatin1(n));
            insere.execSql(); // kept when the installed catalogue has it
        }
    }
    auto texto = [](const char *n) {
        Tabela msg(QStringLiteral("TB8MSG"));
        msg.open();
        msg.findKey({QString::fromLatin1(n)});
        return msg.asString(QStringLiteral("TxMensagem"));
    };

    const struct {
        const char *codigo;
        const char *aviso; // nullptr: nothing shown
    } casos[] = {{"0", "0500"}, {"1", "0501"}, {"2", nullptr}, {"3", "0502"},
                 {"4", "0503"}, {"5", "0504"}, {"6", nullptr}, {"A", nullptr}};
    for (const auto &c : casos) {
        DialogosRoteiro roteiro;
        marca(CEI, QStringLiteral("02"), QString::fromLatin1(c.codigo));
        AvisaOpcaoAberta(QStringLiteral("2003"), CEI, QStringLiteral("02"));
        if (c.aviso) {
            ASSERT_EQ(roteiro.mostradas().size(), 1) << c.codigo;
            EXPECT_EQ(roteiro.mostradas()[0].texto,
                      QStringLiteral("12-345-67.890-1/0  - 02  - ZULU OBRAS   \r") + texto(c.aviso));
        } else {
            EXPECT_TRUE(roteiro.mostradas().isEmpty()) << c.codigo;
        }
        EXPECT_EQ(marcador(CEI, QStringLiteral("02")), QString()) << c.codigo;
        // Cleared, so a second call shows nothing.
        roteiro.limpa();
        AvisaOpcaoAberta(QStringLiteral("2003"), CEI, QStringLiteral("02"));
        EXPECT_TRUE(roteiro.mostradas().isEmpty()) << c.codigo;
    }

    DialogosRoteiro roteiro;
    AvisaOpcaoAberta(QStringLiteral("2003"), QStringLiteral("99999999999999"), QStringLiteral("01"));
    EXPECT_TRUE(roteiro.mostradas().isEmpty());
    EXPECT_FALSE(m_entrada->ta8Empresa.isOpen());
}

TEST(ugFuncoesGui, LimpaEdits)
{
    QWidget form;
    auto *grupo = new QGroupBox(&form);
    auto *interno = new QWidget(grupo);
    auto *edit = new QLineEdit(QStringLiteral("a"), &form);
    auto *fundo = new QLineEdit(QStringLiteral("b"), interno);
    auto *memo = new QPlainTextEdit(QStringLiteral("c"), grupo);
    auto *numero = new QSpinBox(grupo);
    numero->setValue(5);
    auto *combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->addItem(QStringLiteral("item"));

    LimpaEdits(&form);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(fundo->text().isEmpty());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(numero->value(), 5);
    EXPECT_EQ(combo->currentText(), QStringLiteral("item"));
}

} // namespace
