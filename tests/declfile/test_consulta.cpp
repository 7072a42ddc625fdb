// The screens that show a declaration file: what they show of each field, and the
// chain from the file choice to one employee and back.
#include "declfile/FormatosDeclaracao.h"
#include "declfile/gui/ModeloLinhas.h"
#include "declfile/gui/ValoresConsulta.h"
#include "declfile/gui/ufmConsulta01.h"
#include "declfile/gui/ufmConsulta02.h"
#include "declfile/gui/ufmConsulta03.h"
#include "declfile/gui/ufmConsulta04.h"
#include "declfile/gui/ufmConsulta05.h"
#include "declfile/gui/ufmConsultaDisquete.h"
#include "rules/ConsultaApoio.h"
#include "tests/declfile/ArquivoTeste.h"
#include "tests/declfile/ConsultaArquivoTeste.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/DriveTeste.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/PastaDadosTeste.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <functional>

#include <gtest/gtest.h>

namespace {

using ValoresConsulta::Linha;

Linha linha(std::initializer_list<std::pair<const char *, const char *>> campos)
{
    // Field names are stored in lower case, so "InSexo" is kept as "insexo". The screen values
    // that the functions under test give back keep their mixed case, as in "edPis".
    Linha l;
    for (const auto &[c, v] : campos)
        l.insert(QString::fromLatin1(c).toLower(), QString::fromUtf8(v));
    return l;
}

TEST(FormatosConsulta, ValorDoArquivo)
{
    // The value is a count of cents: 000012345 is 123,45. The padding does not give one fixed
    // width: the first result has 17 characters, the second 18 and the third 12, so the blanks
    // have to be compared exactly. Text that is not all digits passes through, and an empty value
    // gives "Erro".
    const struct {
        const char *valor, *texto;
    } casos[] = {
        {"000012345", "           123,45"},  // eleven blanks
        {"000000000", "              0,00"}, // fourteen blanks
        {"123456789", "1.234.567,89"},       // twelve characters: no blanks
        {"00 12345", "00 12345"},            // not digits: trimmed, unchanged
        {"", "Erro"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatosDeclaracao::fFormataValorConsulta(QString::fromLatin1(c.valor)), QString::fromLatin1(c.texto))
            << c.valor;
}

// Turns the fields of a record into the texts of a screen, with the lookup tables held in memory.
// Each table has a single entry, so a code other than that one tests the case of a description not
// found.
class ValoresTela : public ::testing::Test {
protected:
    void SetUp() override
    {
        apoio.insere(QStringLiteral("TB8CBO"), {{"CoCbo", "252105"}, {"NoCbo", "ADMINISTRADOR"}});
        apoio.insere(QStringLiteral("TB8DESL"), {{"CoCausaDesligamento", "11"}, {"NoCausaDesligamento", "DISPENSA"}});
        apoio.insere(QStringLiteral("TB8NACIO"), {{"CoNacionalidade", "10"}, {"NoNacionalidade", "BRASILEIRA"}});
        apoio.insere(QStringLiteral("TB8CNAE"), {{"CoCnae", "15814"}, {"NoCnae", "PADARIA"}});
    }
    ApoioMemoria apoio;
    // Puts the tables above in use for as long as the test lasts. It refers to apoio, so it must
    // be declared after it and is destroyed before it.
    ConsultaApoio::Uso uso{apoio};
};

TEST_F(ValoresTela, Empregado)
{
    // One record mixes codes, money, dates and zeros. Fields left out, such as the other months
    // and the birth date, test what a missing value shows.
    const Linha e = ValoresConsulta::Empregado(linha({{"CoPisPasepEmpregado", "12345678901"},
                                                      {"CoNacionalidade", "10"},
                                                      {"CoCbo", "252105"},
                                                      {"CoCausaDesligamento", "00"},
                                                      {"InSexo", "1"},
                                                      {"InDeficienteFisico", "x"},
                                                      {"VaJaneiroEmpregado", "000012345"},
                                                      {"Me13AdiantamentoEmpregado", "11"},
                                                      {"QtDiasAfas", "000"},
                                                      {"DaInicioPrimeiroAfas", "0000"},
                                                      {"CoCpfEmpregado", "00000000000"}}));
    EXPECT_EQ(e[QStringLiteral("edPis")], QStringLiteral("123.45678.90.1"));
    // A code found in its table shows as code, dash and description; the occupation code also gets
    // its own punctuation first.
    EXPECT_EQ(e[QStringLiteral("edNacionalidade")], QStringLiteral("10 - BRASILEIRA"));
    EXPECT_EQ(e[QStringLiteral("edCbo")], QStringLiteral("2521-05 - ADMINISTRADOR"));
    // The cause "00" shows three blanks, not an empty text and not the code.
    EXPECT_EQ(e[QStringLiteral("edCausa")], QStringLiteral("   "));
    EXPECT_EQ(e[QStringLiteral("edSexo")], QStringLiteral("M"));
    EXPECT_EQ(e[QStringLiteral("edDeficiente")], QStringLiteral("Sim"));
    EXPECT_EQ(e[QStringLiteral("edJaneiro")], QStringLiteral("           123,45"));
    EXPECT_EQ(e[QStringLiteral("edFevereiro")], QStringLiteral("              0,00")) << "an empty value is a zero";
    EXPECT_EQ(e[QStringLiteral("edMes13Adiantamento")], QStringLiteral("11 - Novembro"));
    // For days of absence, dates and the CPF, a value of zeros means not given and shows empty.
    // Money differs: there a zero is printed as 0,00.
    EXPECT_EQ(e[QStringLiteral("edDiasAfas")], QString());
    EXPECT_EQ(e[QStringLiteral("edInicioAfas1")], QString());
    EXPECT_EQ(e[QStringLiteral("edCpf")], QString());
    EXPECT_EQ(e[QStringLiteral("edNascimento")], QString()) << "a blank date shows blank";
    EXPECT_EQ(e[QStringLiteral("edAdmissao")], QString());

    // Neither a blank nor an unknown code shows an empty text: both give a single blank.
    for (const auto &[sexo, texto] : {std::pair{"2", "F"}, {" ", " "}, {"A", " "}})
        EXPECT_EQ(ValoresConsulta::Empregado(linha({{"InSexo", sexo}}))[QStringLiteral("edSexo")],
                  QLatin1String(texto));
    // A cause the lookup table does not hold shows its code alone.
    EXPECT_EQ(ValoresConsulta::Empregado(linha({{"CoCausaDesligamento", "77"}}))[QStringLiteral("edCausa")],
              QStringLiteral("77"));
    EXPECT_EQ(ValoresConsulta::Empregado(linha({{"CoCausaDesligamento", "11"}}))[QStringLiteral("edCausa")],
              QStringLiteral("11 - DISPENSA"));
}

TEST_F(ValoresTela, EstabelecimentoEResponsavel)
{
    // An establishment without employees that closed down in 2004 and belongs to no other: these
    // are the values that empty or change several texts at once.
    const Linha sem = ValoresConsulta::Estabelecimento(linha({{"InOrviNegEstabelecimento", "1"},
                                                              {"NuVinculosEstabelecimento", "000000"},
                                                              {"InEncerramentoAtividade", "1"},
                                                              {"DaEncerramentoAtividade", "15032004"},
                                                              {"CoCnae", "99999"},
                                                              {"InPorte", "2"},
                                                              {"InOptanteSimples", "1"},
                                                              {"CoCgcVinculado", "00000000000000"}}));
    EXPECT_EQ(sem[QStringLiteral("paOrvi")], QStringLiteral("ORVI sem Empregados"));
    // With no employees the button has no caption and the total is empty, although the stored
    // count is "000000".
    EXPECT_EQ(sem[QStringLiteral("bbEmpregados")], QString());
    EXPECT_EQ(sem[QStringLiteral("edTotalEmpregados")], QString());
    // The closing of the activities turns the declaration into an advance one for 2004; the record
    // below, without it, shows as the declaration for 2003.
    EXPECT_EQ(sem[QStringLiteral("paInfo")], QStringLiteral("Antecipação Ano-Base 2004"));
    EXPECT_EQ(sem[QStringLiteral("paEncerrou")], QStringLiteral("Encerrou as Atividades: 15/03/2004"));
    // Size and tax option come from two fields but share one text.
    EXPECT_EQ(sem[QStringLiteral("paTipoEmpresa")], QStringLiteral("Pequeno Porte e Opta pelo Simples"));
    EXPECT_EQ(sem[QStringLiteral("edCnae")], QStringLiteral("99999")) << "not in the table: as stored";
    EXPECT_EQ(sem[QStringLiteral("edCeiVinculado")], QString());

    const Linha com = ValoresConsulta::Estabelecimento(linha({{"InOrviNegEstabelecimento", "0"},
                                                              {"NuVinculosEstabelecimento", "000012"},
                                                              {"CoCnae", "15814"},
                                                              {"InInscrEstabelecimento", "1"},
                                                              {"CoCgcCeiEstabelecimento", "11222333000181"},
                                                              {"CoCepEstabelecimento", "70000123"}}));
    EXPECT_EQ(com[QStringLiteral("paOrvi")], QStringLiteral("ORVI com Empregados"));
    // The leading zeros of "000012" are dropped.
    EXPECT_EQ(com[QStringLiteral("edTotalEmpregados")], QStringLiteral("12"));
    EXPECT_EQ(com[QStringLiteral("paInfo")], QStringLiteral("Declaração Ano-Base 2003"));
    // There is no blank before the second dash here, unlike the nationality and the occupation.
    EXPECT_EQ(com[QStringLiteral("edCnae")], QStringLiteral("15.81-4- PADARIA"));
    // Inscription type 1 gives the punctuation of a CNPJ; type 4, used for the responsible person
    // further down, gives that of a CPF.
    EXPECT_EQ(com[QStringLiteral("edInscricao")], QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(com[QStringLiteral("edCep")], QStringLiteral("70000-123"));

    // Only types 1, 3 and 4 are formatted for the responsible person.
    EXPECT_EQ(
        ValoresConsulta::Responsavel(linha(
            {{"InInscrResponsavel", "2"}, {"CoCgcCeiResponsavel", "11222333000181"}}))[QStringLiteral("edInscricao")],
        QStringLiteral("11222333000181"));
    const Linha r = ValoresConsulta::Responsavel(linha({{"InInscrResponsavel", "4"},
                                                        {"CoCgcCeiResponsavel", "12345678901"},
                                                        {"NuFoneDDD", "061"},
                                                        {"NuFoneAssinante", "33334444"},
                                                        {"DaRetificacao", "00000000"},
                                                        {"InRetificacao", "1"}}));
    EXPECT_EQ(r[QStringLiteral("edInscricao")], QStringLiteral("123.456.789-01"));
    // The area code is stored with three digits, and "061" shows as 61.
    EXPECT_EQ(r[QStringLiteral("edTelefone")], QStringLiteral("(61)3333-4444"));
    EXPECT_EQ(r[QStringLiteral("edDataRetificacao")], QString());
    // The flag goes to the check box as stored, while the date of zeros beside it shows empty.
    EXPECT_EQ(r[QStringLiteral("cbRetificacao")], QStringLiteral("1"));
}

using ConsultaArquivo = ConsultaArquivoTeste;

TEST_F(ConsultaArquivo, DoArquivoAteUmEmpregadoEFecharTudo)
{
    ArquivoTeste::padrao().grava(arquivo);
    // Makes drive A: stand for the folder of the test file. It has to live until the modal run
    // ends, since the name typed below is resolved through it.
    const DriveTeste disquete(QLatin1Char('A'), QFileInfo(arquivo).absolutePath());
    TfmConsultaDisquete f;
    QStringList estabelecimentos, empregados;
    QString nomeEmpregado;
    // Starts as true, so the check for false after the run also proves that the step which sets it
    // ran.
    bool anteriorLigado = true;
    depois(&f, [&] {
        f.edArquivo->setText(QStringLiteral("a:\\ORVI2003")); // the diskette's file, as the clerk names it
        f.checaCampo(f.edArquivo, true);                      // leaving the name reads the file
    });
    quando(
        &f, [&] { return f.fmConsulta01(); },
        [&] {
            EXPECT_EQ(f.fmConsulta01()->texto(QStringLiteral("edNome")), QStringLiteral("RESPONSAVEL DA DECLARACAO"));
            f.fmConsulta01()->bbDisquete->click();
        });
    quando(
        &f, [&] { return f.fmConsulta02(); },
        [&] {
            TfmConsulta02 &l = *f.fmConsulta02();
            // Read before the click on Consultar, while the list is the screen in front.
            for (int i = 0; i < l.taEmpresa->rowCount(); ++i)
                estabelecimentos << l.taEmpresa->index(i, 0).data().toString();
            l.bbConsultar->click();
        });
    quando(
        &f, [&] { return f.fmConsulta03(); },
        [&] {
            TfmConsulta03 &e = *f.fmConsulta03();
            // The first of two establishments is open, so there is a next one but none before it.
            anteriorLigado = e.bbAnterior->isEnabled();
            EXPECT_TRUE(e.bbProximo->isEnabled());
            EXPECT_EQ(e.texto(QStringLiteral("paOrvi")), QStringLiteral("ORVI com Empregados"));
            e.bbEmpregados->click();
        });
    quando(
        &f, [&] { return f.fmConsulta04(); },
        [&] {
            TfmConsulta04 &l = *f.fmConsulta04();
            for (int i = 0; i < l.qrEmpregados->rowCount(); ++i)
                empregados << l.qrEmpregados->index(i, 0).data().toString();
            // Order by name is chosen before the employee is opened. The one that opens is then
            // the first of that order, which is why its button for the previous one is off.
            l.rbNome->setChecked(true);
            l.bbConsultar->click();
        });
    quando(
        &f, [&] { return f.fmConsulta05(); },
        [&] {
            nomeEmpregado = f.fmConsulta05()->texto(QStringLiteral("edNome"));
            // The alignment also holds a vertical part, so the mask leaves just the horizontal one
            // for the comparison.
            const auto alinhamento = [&](const char *nome) {
                return static_cast<QLineEdit *>(f.fmConsulta05()->controle(QLatin1String(nome)))->alignment()
                       & Qt::AlignHorizontal_Mask;
            };
            for (const char *valor : {"edSalario", "edJaneiro", "edDezembro", "edValor13Final", "edAvisoPrevio"})
                EXPECT_EQ(alinhamento(valor), Qt::AlignRight) << valor << ": money lines up on the right";
            EXPECT_EQ(alinhamento("edNome"), Qt::AlignLeft);
            EXPECT_FALSE(f.fmConsulta05()->bbAnterior->isEnabled());
            // Closing from the deepest screen ends the whole chain: afterwards the file screen is
            // hidden too and the first screen no longer exists.
            f.fmConsulta05()->bbFechar->click();
        });
    f.executaModal();

    // Checked after the run, so a step that never came up shows as an empty list or name.
    EXPECT_EQ(estabelecimentos, (QStringList{QStringLiteral("12345678000195"), QStringLiteral("98765432000110")}));
    EXPECT_FALSE(anteriorLigado);
    EXPECT_EQ(empregados, (QStringList{QStringLiteral("10000000001"), QStringLiteral("10000000002")}));
    EXPECT_EQ(nomeEmpregado, QStringLiteral("EMPREGADO 01"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.fmConsulta01()) << "the chain is freed when it closes";
}

TEST_F(ConsultaArquivo, FecharPelaCaixaDeFechamentoVoltaATelaAnterior)
{
    ArquivoTeste::padrao().grava(arquivo);
    TfmConsultaDisquete f;
    bool primeiraDeVolta = false;
    depois(&f, [&] { f.CarregaArquivoConsulta(arquivo); });
    // The first and the third step wait for the same screen, which already exists while the second
    // is in front. The test relies on the steps being taken in the order given.
    quando(
        &f, [&] { return f.fmConsulta01(); }, [&] { f.fmConsulta01()->bbDisquete->click(); });
    quando(
        &f, [&] { return f.fmConsulta02(); }, [&] { f.fmConsulta02()->close(); }); // the close box is "&Voltar"
    quando(
        &f, [&] { return f.fmConsulta01(); },
        [&] {
            // Read before the close below, which hides the screen and ends the run.
            primeiraDeVolta = f.fmConsulta01()->isVisible();
            f.fmConsulta01()->close(); // on the first screen it is "&Fechar"
        });
    f.executaModal();
    EXPECT_TRUE(primeiraDeVolta);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ConsultaArquivo, ErroDeEstruturaMostraORelatorioEVoltarRecomeca)
{
    ArquivoTeste a = ArquivoTeste::padrao();
    a.registros.removeLast(); // no trailer
    a.grava(arquivo);
    TfmConsultaDisquete f;
    // Shown without a modal run: a file with a structure error opens no further screen, so the
    // calls can follow one another directly.
    f.show();
    f.CarregaArquivoConsulta(arquivo);
    // The report takes the place of the panel with the file choice inside the same window.
    EXPECT_TRUE(f.paRelatorio->isVisible());
    EXPECT_FALSE(f.paConsDisquete->isVisible());
    EXPECT_TRUE(f.bbVoltar->isVisible());
    EXPECT_FALSE(f.fmConsulta01());
    // Going back must leave the window as at the start: the choice visible again, the name empty
    // and the search button enabled.
    f.bbVoltar->click();
    EXPECT_TRUE(f.paConsDisquete->isVisible());
    EXPECT_TRUE(f.edArquivo->text().isEmpty());
    EXPECT_TRUE(f.bbLocalizar->isEnabled());

    // A name that does not exist is refused before any reading.
    f.edArquivo->setText(pasta.arquivo(QStringLiteral("nao_existe")));
    // A false result means the field was not accepted. The list of texts holds this one message,
    // so the structure error above was shown in the window and not in a message box.
    EXPECT_FALSE(f.checaCampo(f.edArquivo, true));
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral(
                                     "O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.")});
    f.hide();
}

} // namespace
