// The findings report: its page model over small tables of findings.
#include "db/BancoOrvi.h"
#include "platform/Consulta.h"
#include "platform/relatorio/Pintura.h"
#include "reports/urpErros.h"
#include "rules/GravacaoAchados.h"
#include "tests/support/PastaDadosTeste.h"

#include <QDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Checks the findings report from stored rows to finished pages. Small builders fill Achado
// records, the fixture's grava passes them to GravacaoAchados, and compoe builds a TrpErros with a
// fixed clock and returns its pages. Tests then compare the texts of each band in printing order.
// Expected messages are read from the TB8MSG catalogue, so a change of wording there does not
// break the tests.
struct Achado {
    // All values are text, and those a kind of finding does not use stay null. The field tipo is
    // "0" for the opening record, "1" for an establishment and "2" for an employment link.
    QString errwar, tipo, inscricao, tipoInscricao, prefixo, retorno, razao, pis, nome, admissao, uso, lbl, conteudo;
};

const QString CNPJ = QStringLiteral("11222333000181");
// Stored with 14 digits like a CNPJ. The two leading zeros are not printed, so it appears as
// 12-345-67.890-1/2.
const QString CEI = QStringLiteral("00123456789012");

Achado estab(const QString &errwar, const QString &inscricao, const QString &retorno, const QString &lbl,
             const QString &conteudo)
{
    Achado a;
    a.errwar = errwar;
    a.tipo = QStringLiteral("1");
    a.inscricao = inscricao;
    // Decided by comparing with the CEI constant above, not by looking at the digits; another CEI
    // passed in would be marked "1".
    a.tipoInscricao = inscricao == CEI ? QStringLiteral("3") : QStringLiteral("1");
    a.prefixo = QStringLiteral("01");
    a.retorno = retorno;
    a.razao = QStringLiteral("EMPRESA ") + inscricao.right(2);
    a.lbl = lbl;
    a.conteudo = conteudo;
    return a;
}

Achado vinculo(const QString &errwar, const QString &inscricao, const QString &pis, const QString &retorno,
               const QString &lbl, const QString &conteudo)
{
    // Starts from an establishment finding so that the employer's identification is kept, then
    // overrides the kind.
    Achado a = estab(errwar, inscricao, retorno, lbl, conteudo);
    a.tipo = QStringLiteral("2");
    a.pis = pis;
    a.nome = QStringLiteral("JOSE ") + pis.right(2);
    a.admissao = QStringLiteral("01022001");
    // Only a PIS ending in 2 gets this value, so one test can cover both a printed "(MATR-7)" and
    // a line without it.
    a.uso = pis.endsWith(QLatin1Char('2')) ? QStringLiteral("MATR-7") : QString();
    return a;
}

Achado responsavel(const QString &errwar, const QString &retorno, const QString &lbl, const QString &conteudo)
{
    // No inscription is filled in, since the finding belongs to the opening record; grava then
    // stores it with record 0.
    Achado a;
    a.errwar = errwar;
    a.tipo = QStringLiteral("0");
    a.retorno = retorno;
    a.lbl = lbl;
    a.conteudo = conteudo;
    return a;
}

class RelatorioErros : public ::testing::Test {
protected:
    void SetUp() override { pasta.abre(); }

    // Findings kept as the consistency run keeps them.
    void grava(const QList<Achado> &achados)
    {
        // Created at the first call and not in SetUp, so a test can compose the report before any
        // writer exists. Later calls go on with the same writer.
        if (!m_gravacao)
            m_gravacao = std::make_unique<GravacaoAchados>(BancoOrvi::NomeConexao);
        for (const Achado &a : achados) {
            // Findings on an establishment or a link first obtain the number of their record,
            // which ties the message to its identification data.
            const qint64 registro = a.tipo == QLatin1String("0")
                                        ? 0
                                        : m_gravacao->registro({a.inscricao, a.tipoInscricao, a.prefixo, a.razao, a.pis,
                                                                a.nome, a.admissao, a.uso});
            // The running number goes on across runs and wraps past six digits.
            m_gravacao->grava(a.errwar, a.tipo, a.retorno, QLatin1StringView(a.lbl.toLatin1()), a.conteudo, registro,
                              999999 - ++m_gravados);
        }
        // Closes the batch before a report reads it, and is reached for an empty list too.
        m_gravacao->conclui();
    }

    static QString texto(const QString &numero)
    {
        Consulta q;
        q.setSql(QStringLiteral("SELECT TxMensagem FROM TB8MSG WHERE NuMensagem = :n"));
        q.setParam(QStringLiteral("n"), numero);
        q.open();
        // Not fatal, because the fatal assertions of GoogleTest cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(q.eof()) << numero.toStdString();
        return q.asString(QStringLiteral("TxMensagem"));
    }

    static Documento compoe()
    {
        TrpErros rp(QStringLiteral("2003.1"));
        // Set before composing, so that the footer shows a known time: 15/03/2004 10:30:00.
        rp.qrErros.momento = QDateTime(QDate(2004, 3, 15), QTime(10, 30));
        return rp.compoe();
    }

    PastaDadosTeste pasta;
    // Declared after the data folder and therefore destroyed before it.
    std::unique_ptr<GravacaoAchados> m_gravacao;
    // Subtracted from 999999, so the first finding gets 999998 and the second 999997. A report
    // sorted by that number would print backwards and fail the tests on writing order.
    int m_gravados = 0;
};

const QString Titulo = QStringLiteral("TipoRelQRLabel");

QString titulo(const Pagina &p)
{
    // Needs a page that has the title item; the pointer is not tested.
    return p.item(Titulo)->texto;
}

// The message band's text, its lines joined back.
QStringList mensagens(const Pagina &p)
{
    QStringList m;
    const Item *anterior = nullptr;
    for (const Item &i : p.itens) {
        if (i.banda != QLatin1String("qgRetorno"))
            continue;
        // A long message is printed as several items, one under the other. When the gap to the
        // previous item of this band is under 1 unit, the text continues the same message: a
        // bottom at 100 and a top at 100.4 join, a top at 105 starts a new one.
        if (anterior && qAbs(anterior->area.bottom() - i.area.top()) < 1 && !m.isEmpty())
            m.last() += ' ' + i.texto;
        else
            m << i.texto;
        anterior = &i;
    }
    return m;
}

} // namespace

TEST_F(RelatorioErros, SemTabelaOuSemLinhasNaoImprimeNada)
{
    // First with nothing ever written, then after an empty batch: both must give no page at all,
    // not a page with only a heading.
    EXPECT_EQ(compoe().totalPaginas(), 0);
    grava({});
    EXPECT_EQ(compoe().totalPaginas(), 0);
}

TEST_F(RelatorioErros, SoAvisosSaemComOTituloDeAvisosEANota)
{
    grava({estab("war", CNPJ, "1670", "1661", "5"), estab("war", CNPJ, "1670", "1659", "2")});
    const Documento d = compoe();
    ASSERT_EQ(d.totalPaginas(), 1);
    const Pagina &p = d.paginas[0];
    EXPECT_EQ(titulo(p), QStringLiteral("Relatório de Avisos"));
    EXPECT_EQ(p.textos(QStringLiteral("child")),
              QStringList({"\"Os avisos alertam para informações não esperadas.",
                           "Não impedem a entrega do disquete com a declaração da ORVI.\""}));
    EXPECT_TRUE(p.textos(QStringLiteral("QRBand1")).contains("BRIVON - Gerador de Declaração ORVI - Versão: 2003.1"));
    EXPECT_EQ(p.textos(QStringLiteral("ErrosQRGroup")),
              QStringList({"Estabelecimento :", "11.222.333/0001-81", "(01)", "EMPRESA 81"}));
    EXPECT_FALSE(p.temBanda(QStringLiteral("qrChildEstab")));
    // Both findings share establishment and message, so the message is printed once with two
    // detail lines under it.
    EXPECT_EQ(mensagens(p), QStringList({texto("1670")}));
    EXPECT_EQ(p.textos(QStringLiteral("Princ")), QStringList({texto("1661") + " =5", texto("1659") + " =2"}));
    EXPECT_EQ(p.textos(QStringLiteral("QRBand2")), QStringList({"15/03/2004 10:30:00", "Página 1", "VELDORA"}));
}

TEST_F(RelatorioErros, ErrosPrimeiroDepoisAvisosEmNovaPagina)
{
    // Written in this order; the errors print first, each kind in writing order.
    grava({responsavel("err", "0110", "1604", "AB"), estab("war", CNPJ, "1670", "1661", "5"),
           estab("err", CEI, "1673", "1661", "0"), estab("err", CEI, "1673", "1622", "0"),
           estab("err", CNPJ, "1673", "1661", "0")});
    const Documento d = compoe();
    ASSERT_EQ(d.totalPaginas(), 2);

    const Pagina &erros = d.paginas[0];
    EXPECT_EQ(titulo(erros), QStringLiteral("Relatório de Erros"));
    EXPECT_FALSE(erros.temBanda(QStringLiteral("child")));
    EXPECT_EQ(erros.textos(QStringLiteral("ErrosQRGroup")),
              QStringList({"Registro tipo zero(abertura do arquivo):", "Estabelecimento :", "12-345-67.890-1/2", "(01)",
                           "EMPRESA 12", "Estabelecimento :", "11.222.333/0001-81", "(01)", "EMPRESA 81"}));
    // Message 1673 comes twice because the establishment changes in between, while the two CEI
    // findings share one.
    EXPECT_EQ(mensagens(erros), QStringList({texto("0110"), texto("1673"), texto("1673")}));
    EXPECT_EQ(erros.textos(QStringLiteral("Princ")), QStringList({texto("1604") + " =AB", texto("1661") + " =0",
                                                                  texto("1622") + " =0", texto("1661") + " =0"}));

    // The warnings start afresh: the establishment printed last is shown again in full.
    const Pagina &avisos = d.paginas[1];
    EXPECT_EQ(titulo(avisos), QStringLiteral("Relatório de Avisos"));
    EXPECT_TRUE(avisos.temBanda(QStringLiteral("child")));
    EXPECT_EQ(avisos.textos(QStringLiteral("ErrosQRGroup")),
              QStringList({"Estabelecimento :", "11.222.333/0001-81", "(01)", "EMPRESA 81"}));
    EXPECT_EQ(mensagens(avisos), QStringList({texto("1670")}));
    // The page count runs on from the errors into the warnings.
    EXPECT_EQ(avisos.textos(QStringLiteral("QRBand2"))[1], QStringLiteral("Página 2"));
}

TEST_F(RelatorioErros, DuasConstatacoesDoMesmoVinculo)
{
    grava({vinculo("err", CNPJ, "12345678901", "0110", "1604", "A"),
           vinculo("err", CNPJ, "12345678901", "0110", "1605", "B"),
           vinculo("err", CNPJ, "12345678901", "1673", "1661", "C"),
           vinculo("err", CNPJ, "12345678902", "0110", "1604", "D")});
    const Documento d = compoe();
    ASSERT_EQ(d.totalPaginas(), 1);
    const Pagina &p = d.paginas[0];
    // The establishment once; the second employee's record line stays blank.
    EXPECT_EQ(p.textos(QStringLiteral("ErrosQRGroup")),
              QStringList({"Estabelecimento :", "11.222.333/0001-81", "(01)", "EMPRESA 81"}));
    EXPECT_EQ(p.textos(QStringLiteral("qrChildEstab")),
              QStringList({"Empregado :", "123.45678.90.1", "JOSE 01", "01/02/2001", "Empregado :", "123.45678.90.2",
                           "JOSE 02", "01/02/2001", "(MATR-7)"}));
    // Four findings give three messages: the first two share employee and message, and 0110 is
    // printed again for the second employee.
    EXPECT_EQ(mensagens(p), QStringList({texto("0110"), texto("1673"), texto("0110")}));
    EXPECT_EQ(p.textos(QStringLiteral("Princ")), QStringList({texto("1604") + "= A", texto("1605") + "= B",
                                                              texto("1661") + "= C", texto("1604") + "= D"}));
}

TEST_F(RelatorioErros, MensagemDoMesmoEmpregadoEmOutroEstabelecimentoNaoSome)
{
    // Same employee and same message number, so only the establishment tells the two groups apart.
    grava({vinculo("err", CNPJ, "12345678901", "0110", "1604", "A"),
           vinculo("err", CEI, "12345678901", "0110", "1604", "B")});
    const Pagina p = compoe().paginas.at(0);
    EXPECT_EQ(mensagens(p), QStringList({texto("0110"), texto("0110")}));
}

TEST_F(RelatorioErros, NumeroForaDoCatalogoSaiComoNumero)
{
    grava({estab("err", CNPJ, "9998", "9999", "X"), vinculo("err", CNPJ, "12345678901", "9998", "9999", "Y")});
    const Pagina p = compoe().paginas.at(0);
    EXPECT_EQ(mensagens(p), QStringList({"9998", "9998"}));
    // Without a catalogue text the establishment line shows just the number and drops the content
    // X, while the employee line keeps its content.
    EXPECT_EQ(p.textos(QStringLiteral("Princ")), QStringList({"9999", "9999= Y"}));
}

TEST_F(RelatorioErros, ExportaPdf)
{
    grava({responsavel("err", "0110", "1604", "AB"), estab("war", CNPJ, "1670", "1661", "5")});
    const QString arquivo = QDir(pasta.caminho()).filePath(QStringLiteral("erros.pdf"));
    ASSERT_TRUE(Pintura::exportaPdf(compoe(), arquivo));
    // Guards against an almost empty file; what the pages contain is not examined here.
    EXPECT_GT(QFileInfo(arquivo).size(), 1000);
}
