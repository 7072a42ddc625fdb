#include "FixtureEmpreg.h"

#include "CampoTabela.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

using FormEmpreg = FixtureEmpreg;

TEST_F(FormEmpreg, NovoVinculoDepoisDeEditarAbreVazioEmInclusao)
{
    gravaVinculo({});
    form->preparaAlteracao(Estab, Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"));
    abre([&] {
        EXPECT_EQ(form->Modo, QStringLiteral("A"));
        EXPECT_EQ(form->deNomeEmpregado->text(), QStringLiteral("MARIA DA SILVA"));
        EXPECT_TRUE(form->BtExcluir->isEnabled());
    });
    form->preparaInclusao(Estab);
    abre([&] {
        EXPECT_EQ(form->Modo, QStringLiteral("I"));
        EXPECT_TRUE(form->bInclusao);
        EXPECT_TRUE(form->dePisPasep->valor().isEmpty());
        EXPECT_TRUE(form->deNomeEmpregado->valor().isEmpty());
        EXPECT_TRUE(form->deAdmissao->valor().isEmpty());
        EXPECT_EQ(form->edSalario->text().trimmed(), QStringLiteral("0,00"));
        EXPECT_FALSE(form->BtExcluir->isEnabled());
        EXPECT_EQ(form->cbSexo->currentIndex(), -1);
    });
    // Nothing was stored by either opening, and the stored link kept its name.
    EXPECT_EQ(vinculosGravados(), 1);
    EXPECT_EQ(campoGravado(Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"),
                           QStringLiteral("NoEmpregado")),
              QStringLiteral("MARIA DA SILVA"));
}

TEST_F(FormEmpreg, VinculoAusenteMostraErroEFecha)
{
    gravaVinculo({});
    form->preparaAlteracao(Estab, QStringLiteral("99999999999"), QStringLiteral("01021999"), QString());
    bool rodou = false;
    abre([&] { rodou = true; });
    EXPECT_FALSE(rodou) << "the form ran on a link that does not exist";
    ASSERT_EQ(dialogos.mostradas().size(), 1);
    EXPECT_EQ(dialogos.mostradas().at(0).tipo, Dialogos::Tipo::Erro);
    EXPECT_EQ(campoGravado(Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"),
                           QStringLiteral("NoEmpregado")),
              QStringLiteral("MARIA DA SILVA"));
}

TEST_F(FormEmpreg, PisZeradoLocalizaPeloNome)
{
    const QString zeros(11, QLatin1Char('0'));
    gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), zeros}, {QStringLiteral("NoEmpregado"), QStringLiteral("ANA")}});
    gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), zeros}, {QStringLiteral("NoEmpregado"), QStringLiteral("BIA")}});
    for (const QString &nome : {QStringLiteral("BIA"), QStringLiteral("ANA")}) {
        form->preparaAlteracao(Estab, zeros, QStringLiteral("01021999"), nome);
        abre([&] { EXPECT_EQ(form->deNomeEmpregado->valor(), nome); });
    }
}

TEST_F(FormEmpreg, LegendaComInscricao)
{
    form->preparaInclusao(Estab);
    abre([&] {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("ALFA LTDA - CNPJ: 11.222.333/0001-81 | Prefixo: 01 - "
                                                      "Informações Referentes ao Empregado / Servidor"));
    });
}

// The enabled states come from the link opened, whatever the previous opening left.
TEST_F(FormEmpreg, EstadosDoDesligamentoPorVinculo)
{
    struct Caso {
        const char *pis, *causa, *data, *aviso;
        bool data_habilitada, aviso_habilitado;
        const char *aviso_gravado, *data_no_registro;
    };
    const Caso casos[] = {
        {"11111111111", "11", "1503", "000050000", true, true, "000050000", "1503"},
        {"22222222222", "80", "1503", "000050000", false, false, "000000000", ""},
        {"33333333333", "31", "1503", "000050000", true, false, "000000000", "1503"},
        {"44444444444", "00", "1503", "000050000", false, false, "000000000", ""},
        {"55555555555", "21", "1503", "000050000", true, true, "000050000", "1503"},
    };
    for (const Caso &c : casos)
        gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), QString::fromLatin1(c.pis)},
                      {QStringLiteral("CoCausaDesligamento"), QString::fromLatin1(c.causa)},
                      {QStringLiteral("DaDesligamentoEmpregado"), QString::fromLatin1(c.data)},
                      {QStringLiteral("VaAvisoPrevioEmpregado"), QString::fromLatin1(c.aviso)}});
    for (const Caso &c : casos) {
        form->preparaAlteracao(Estab, QString::fromLatin1(c.pis), QStringLiteral("01021999"),
                               QStringLiteral("MARIA DA SILVA"));
        abre([&] {
            EXPECT_EQ(form->deDataDeslig->isEnabled(), c.data_habilitada) << c.causa;
            EXPECT_EQ(form->edAvisoPrevio->isEnabled(), c.aviso_habilitado) << c.causa;
            EXPECT_EQ(form->ta8Empreg.asString(QStringLiteral("VaAvisoPrevioEmpregado")),
                      QString::fromLatin1(c.aviso_gravado))
                << c.causa;
            EXPECT_EQ(form->ta8Empreg.asString(QStringLiteral("DaDesligamentoEmpregado")),
                      QString::fromLatin1(c.data_no_registro))
                << c.causa;
        });
    }
}

TEST_F(FormEmpreg, AlvaraEAnoDeChegadaPorVinculo)
{
    struct Caso {
        const char *pis, *nascimento, *vinculo, *nacionalidade;
        bool alvara_habilitado, chegada_habilitada;
    };
    const Caso casos[] = {
        {"11111111111", "01011985", "10", "20", false, true},
        {"22222222222", "01011988", "10", "10", true, false},
        {"33333333333", "01011988", "55", "30", false, true},
        {"44444444444", "0101198X", "10", "10", false, false}, // not a year: never fatal
    };
    for (const Caso &c : casos)
        gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), QString::fromLatin1(c.pis)},
                      {QStringLiteral("DaNascimentoEmpregado"), QString::fromLatin1(c.nascimento)},
                      {QStringLiteral("CoVinculo"), QString::fromLatin1(c.vinculo)},
                      {QStringLiteral("CoNacionalidade"), QString::fromLatin1(c.nacionalidade)}});
    for (const Caso &c : casos) {
        form->preparaAlteracao(Estab, QString::fromLatin1(c.pis), QStringLiteral("01021999"),
                               QStringLiteral("MARIA DA SILVA"));
        abre([&] {
            EXPECT_EQ(form->dgAlvara->isEnabled(), c.alvara_habilitado) << c.pis;
            EXPECT_EQ(form->deAnoChegada->isEnabled(), c.chegada_habilitada) << c.pis;
            if (!c.alvara_habilitado && QString::fromLatin1(c.vinculo) != QLatin1String("55")) {
                EXPECT_EQ(form->ta8Empreg.asString(QStringLiteral("InAlvaraEmpregado")), QStringLiteral("2"));
            }
        });
    }
}

TEST_F(FormEmpreg, ValoresExibidosNaAbertura)
{
    gravaVinculo({{QStringLiteral("VaJaneiroEmpregado"), QStringLiteral("000123456")},
                  {QStringLiteral("VaFevereiroEmpregado"), QString()}});
    form->preparaAlteracao(Estab, Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"));
    abre([&] {
        EXPECT_EQ(form->edJaneiro->text().trimmed(), QStringLiteral("1.234,56"));
        EXPECT_EQ(form->edFevereiro->text().trimmed(), QStringLiteral("0,00"));
        EXPECT_EQ(form->edSalario->text().trimmed(), QStringLiteral("1.234,56"));
        // Zero placeholders are shown empty.
        EXPECT_TRUE(form->deCPF->valor().isEmpty());
        EXPECT_TRUE(form->deAnoChegada->valor().isEmpty());
        EXPECT_EQ(form->cbSexo->currentText(), QStringLiteral("2-Feminino"));
        EXPECT_FALSE(form->edTxNacionalidade->text().isEmpty());
    });
}

} // namespace
