/*
 * Opens the employee-link form modally and checks what it shows, what its record holds and what
 * ends up stored. A test usually stores links with gravaVinculo, picks mode and key with
 * preparaInclusao or preparaAlteracao, and then calls abre, whose callback works on the running
 * form. The preparation has to come before abre, and an answer for a dialog has to be given with
 * responde before the action that raises it. Stored data is checked after abre returns, through
 * vinculosGravados, campoGravado or a table opened again.
 */
#include "entry/CampoTabela.h"
#include "platform/Consulta.h"
#include "tests/entry/FixtureEmpreg.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

using FormEmpreg = FixtureEmpreg;

// One form object is opened twice, first to edit and then to insert, so whatever the edit leaves
// behind would show up in the second opening.
TEST_F(FormEmpreg, NovoVinculoDepoisDeEditarAbreVazioEmInclusao)
{
    // The map holds only the fields that differ from the fixture's default link. With none given,
    // the link is found below by Pis, admission 01021999 and the name MARIA DA SILVA.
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
        // An amount has no empty look: in a new record it reads 0,00, while the text fields above
        // are empty.
        EXPECT_EQ(form->edSalario->text().trimmed(), QStringLiteral("0,00"));
        EXPECT_FALSE(form->BtExcluir->isEnabled());
        // Index -1 is Qt's "nothing selected", so the sex chosen by the edited link must not
        // survive into the insertion.
        EXPECT_EQ(form->cbSexo->currentIndex(), -1);
    });
    // Nothing was stored by either opening, and the stored link kept its name.
    EXPECT_EQ(vinculosGravados(), 1);
    EXPECT_EQ(
        campoGravado(Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"), QStringLiteral("NoEmpregado")),
        QStringLiteral("MARIA DA SILVA"));
}

// The key differs from the stored link in the PIS/PASEP, so the opening finds nothing: it shows
// one error and abre returns without running the callback.
TEST_F(FormEmpreg, VinculoAusenteMostraErroEFecha)
{
    gravaVinculo({});
    form->preparaAlteracao(Estab, QStringLiteral("99999999999"), QStringLiteral("01021999"), QString());
    // The flag is read after abre, because an expectation placed inside a callback that never runs
    // could not fail.
    bool rodou = false;
    abre([&] { rodou = true; });
    EXPECT_FALSE(rodou) << "the form ran on a link that does not exist";
    // ASSERT stops the test here, since at(0) on an empty list is out of range.
    ASSERT_EQ(dialogos.mostradas().size(), 1);
    EXPECT_EQ(dialogos.mostradas().at(0).tipo, Dialogos::Tipo::Erro);
    EXPECT_EQ(
        campoGravado(Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"), QStringLiteral("NoEmpregado")),
        QStringLiteral("MARIA DA SILVA"));
}

// With an all-zero PIS/PASEP and the same admission date in both links, the name is what tells
// them apart.
TEST_F(FormEmpreg, PisZeradoLocalizaPeloNome)
{
    const QString zeros(11, QLatin1Char('0'));
    gravaVinculo(
        {{QStringLiteral("CoPisPasepEmpregado"), zeros}, {QStringLiteral("NoEmpregado"), QStringLiteral("ANA")}});
    gravaVinculo(
        {{QStringLiteral("CoPisPasepEmpregado"), zeros}, {QStringLiteral("NoEmpregado"), QStringLiteral("BIA")}});
    // The link stored last is opened first. A search that ignored the name and kept landing on one
    // row would fail in one of the two turns.
    for (const QString &nome : {QStringLiteral("BIA"), QStringLiteral("ANA")}) {
        form->preparaAlteracao(Estab, zeros, QStringLiteral("01021999"), nome);
        abre([&] { EXPECT_EQ(form->deNomeEmpregado->valor(), nome); });
    }
}

// The caption is put together at opening from the establishment's name, its masked number, its
// prefix and the form's own title. No link has to be stored for it.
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
    // The first four columns are stored; the rest is what the open form must show. The date and
    // the notice value are the same in each row, so the differences come from the cause code.
    struct Caso {
        const char *pis, *causa, *data, *aviso;
        bool data_habilitada, aviso_habilitado;
        const char *aviso_gravado, *data_no_registro;
    };
    // Causes 11 and 21 keep both fields enabled and both values. Cause 31 keeps the date but turns
    // notice 000050000 into 000000000. Causes 80 and 00 disable both fields, zero the notice and
    // empty the date.
    const Caso casos[] = {
        {"11111111111", "11", "1503", "000050000", true, true, "000050000", "1503"},
        {"22222222222", "80", "1503", "000050000", false, false, "000000000", ""},
        {"33333333333", "31", "1503", "000050000", true, false, "000000000", "1503"},
        {"44444444444", "00", "1503", "000050000", false, false, "000000000", ""},
        {"55555555555", "21", "1503", "000050000", true, true, "000050000", "1503"},
    };
    // The links are all stored before the first opening, so the loop below does nothing between
    // openings but change the key.
    for (const Caso &c : casos)
        gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), QString::fromLatin1(c.pis)},
                      {QStringLiteral("CoCausaDesligamento"), QString::fromLatin1(c.causa)},
                      {QStringLiteral("DaDesligamentoEmpregado"), QString::fromLatin1(c.data)},
                      {QStringLiteral("VaAvisoPrevioEmpregado"), QString::fromLatin1(c.aviso)}});
    // The row order makes the states switch both ways on the same form: both on for 11, both off
    // for 80, the date alone on for 31, both off for 00, both on again for 21.
    for (const Caso &c : casos) {
        form->preparaAlteracao(Estab, QString::fromLatin1(c.pis), QStringLiteral("01021999"),
                               QStringLiteral("MARIA DA SILVA"));
        abre([&] {
            EXPECT_EQ(form->deDataDeslig->isEnabled(), c.data_habilitada) << c.causa;
            EXPECT_EQ(form->edAvisoPrevio->isEnabled(), c.aviso_habilitado) << c.causa;
            // The record is read with nothing typed, so it is the opening itself that clears the
            // values. A cleared notice is nine zeros, whereas a cleared date is an empty string.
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
    // Two independent states are checked: dgAlvara, with birth date and link type in the table,
    // and deAnoChegada, which is disabled for nationality 10 and enabled for 20 and 30.
    struct Caso {
        const char *pis, *nascimento, *vinculo, *nacionalidade;
        bool alvara_habilitado, chegada_habilitada;
    };
    // Rows 2 and 3 share the birth date 01011988, yet dgAlvara is enabled for link type 10 and
    // disabled for 55. Row 1, born in 1985, has it disabled with type 10 as well.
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
            // Rows 1 and 4 reach this check: where dgAlvara is disabled the record must hold 2.
            // Type 55 is left out, so row 3 makes no statement about the value.
            if (!c.alvara_habilitado && QString::fromLatin1(c.vinculo) != QLatin1String("55")) {
                EXPECT_EQ(form->ta8Empreg.asString(QStringLiteral("InAlvaraEmpregado")), QStringLiteral("2"));
            }
        });
    }
}

TEST_F(FormEmpreg, ValoresExibidosNaAbertura)
{
    // Amounts are stored as digits without a separator, the last two being cents: 000123456 is
    // shown as 1.234,56. The null string for February must be shown as 0,00.
    gravaVinculo({{QStringLiteral("VaJaneiroEmpregado"), QStringLiteral("000123456")},
                  {QStringLiteral("VaFevereiroEmpregado"), QString()}});
    form->preparaAlteracao(Estab, Pis, QStringLiteral("01021999"), QStringLiteral("MARIA DA SILVA"));
    abre([&] {
        EXPECT_EQ(form->edJaneiro->text().trimmed(), QStringLiteral("1.234,56"));
        EXPECT_EQ(form->edFevereiro->text().trimmed(), QStringLiteral("0,00"));
        // The salary is not set in this test, so this amount comes from the fixture's default
        // link.
        EXPECT_EQ(form->edSalario->text().trimmed(), QStringLiteral("1.234,56"));
        // Zero placeholders are shown empty.
        EXPECT_TRUE(form->deCPF->valor().isEmpty());
        EXPECT_TRUE(form->deAnoChegada->valor().isEmpty());
        EXPECT_EQ(form->cbSexo->currentText(), QStringLiteral("2-Feminino"));
        // The description accompanies the nationality code. Its presence is checked, not its
        // wording.
        EXPECT_FALSE(form->edTxNacionalidade->text().isEmpty());
    });
}

// Together with Pis, these two are the key of the default link, so they must stay equal to what
// gravaVinculo stores when given no fields.
const QString Adm = QStringLiteral("01021999");
const QString Maria = QStringLiteral("MARIA DA SILVA");

// While inserting, a PIS/PASEP that already belongs to a link raises 1050, and Yes copies the
// personal data into the new record. The copy stays in the open form: the count at the end is
// still one.
TEST_F(FormEmpreg, PisDeOutroVinculoCopiaOsDadosAposSim)
{
    // Zeros are stored on purpose in these two fields, because the copy must bring them over as
    // empty strings and not as zeros.
    gravaVinculo({{QStringLiteral("CoCpfEmpregado"), QStringLiteral("00000000000")},
                  {QStringLiteral("AnChegadaEmpregado"), QStringLiteral("0000")}});
    form->preparaInclusao(Estab);
    abre([&] {
        dialogos.responde(Dialogos::Sim);
        digita(form->dePisPasep, Pis);
        EXPECT_TRUE(viu(QStringLiteral("1050")));
        // Expected content of the record by field name. QHash has no fixed order, so the loop
        // below prints the key to identify a mismatch.
        const QHash<QString, QString> copiados{
            {QStringLiteral("NoEmpregado"), Maria},
            {QStringLiteral("DaNascimentoEmpregado"), QStringLiteral("10051970")},
            {QStringLiteral("CoNacionalidade"), QStringLiteral("10")},
            {QStringLiteral("AnChegadaEmpregado"), QString()},
            {QStringLiteral("CoTipoRaca"), QStringLiteral("2")},
            {QStringLiteral("InDeficienteFisico"), QStringLiteral("2")},
            {QStringLiteral("CoInstrucao"), QStringLiteral("7")},
            {QStringLiteral("NuCartTrabEmpregado"), QStringLiteral("00001234567")},
            {QStringLiteral("CoCpfEmpregado"), QString()},
            {QStringLiteral("InSexo"), QStringLiteral("2")},
        };
        for (auto i = copiados.cbegin(); i != copiados.cend(); ++i)
            EXPECT_EQ(form->ta8Empreg.asString(i.key()), i.value()) << qPrintable(i.key());
        EXPECT_EQ(form->deNomeEmpregado->text(), Maria);
        EXPECT_EQ(form->cbSexo->currentText(), QStringLiteral("2-Feminino"));
        EXPECT_FALSE(form->edTxInstrucao->text().isEmpty());
        // The focus skips the fields already filled and stops at the CPF, which the copy left
        // empty.
        EXPECT_EQ(QApplication::focusWidget(), form->deCPF);
        // Leaving the same PIS/PASEP again does not search again.
        dialogos.limpa();
        digita(form->dePisPasep, Pis);
        EXPECT_TRUE(dialogos.mostradas().isEmpty());
    });
    EXPECT_EQ(vinculosGravados(), 1);
}

// Answering No to 1050 ends the insertion from inside the field: the form closes as cancelled, its
// record is closed, and the number typed stays in PisPasepProcurado.
TEST_F(FormEmpreg, PisDeOutroVinculoVoltaParaALista)
{
    gravaVinculo({});
    form->preparaInclusao(Estab);
    const int resultado = abre([&] {
        dialogos.responde(Dialogos::Nao);
        digita(form->dePisPasep, Pis);
    });
    EXPECT_EQ(resultado, TFormulario::Cancela);
    EXPECT_EQ(form->PisPasepProcurado, Pis);
    EXPECT_FALSE(form->ta8Empreg.isOpen());
    EXPECT_EQ(vinculosGravados(), 1);
    // A zero PIS/PASEP never searches.
    gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), QString(11, QLatin1Char('0'))}});
    // Starts the message list afresh, so the empty check below speaks for the second opening
    // alone.
    dialogos.limpa();
    form->preparaInclusao(Estab);
    abre([&] {
        digita(form->dePisPasep, QString(11, QLatin1Char('0')));
        EXPECT_TRUE(dialogos.mostradas().isEmpty());
        // The zeros are still taken as the typed value, although no search was made with them.
        EXPECT_EQ(form->sPisPasep, QString(11, QLatin1Char('0')));
    });
}

// Both links have the same PIS/PASEP and name, so the admission date has to select the right one.
TEST_F(FormEmpreg, EdicaoDePisCompartilhadoAbreOVinculoCertoETravaOPis)
{
    gravaVinculo({});
    gravaVinculo({{QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01032000")},
                  {QStringLiteral("TxUsoEmpregado"), QStringLiteral("SEGUNDO")}});
    form->preparaAlteracao(Estab, Pis, QStringLiteral("01032000"), Maria);
    abre([&] {
        EXPECT_EQ(form->deAdmissao->valor(), QStringLiteral("01032000"));
        EXPECT_EQ(form->deUsoEmpregado->valor(), QStringLiteral("SEGUNDO"));
        // DaAdmissaoInicial keeps the admission date the edit was opened with.
        EXPECT_EQ(form->DaAdmissaoInicial, QStringLiteral("01032000"));
        // Changing the PIS/PASEP is undone, also on the way to Cancelar.
        for (QWidget *destino :
             {static_cast<QWidget *>(form->deNascimento), static_cast<QWidget *>(form->BtCancelar)}) {
            // Cleared in each turn so that the size of 1 below counts one attempt and not the sum
            // of both.
            dialogos.limpa();
            // The last argument is the widget that takes the focus, which decides how the field is
            // left.
            digita(form->dePisPasep, QStringLiteral("98765432100"), destino);
            ASSERT_EQ(dialogos.mostradas().size(), 1);
            EXPECT_TRUE(
                dialogos.textos().at(0).startsWith(QStringLiteral("Você não pode alterar o código PIS/PASEP.")));
            // The field and the record are compared separately, because putting back one would not
            // prove that the other followed.
            EXPECT_EQ(form->dePisPasep->valor(), Pis);
            EXPECT_EQ(form->ta8Empreg.asString(QStringLiteral("CoPisPasepEmpregado")), Pis);
        }
    });
}

// An insertion reaches the PIS/PASEP and admission date of a stored link, which raises 1051. No
// goes on with the typed record, Yes drops it and opens the stored one.
TEST_F(FormEmpreg, DuplicadoPorPisEDataAbreOVinculoGravado)
{
    // GRAVADO marks the stored link and DIGITADO the one being typed, so the text tells which
    // record the form holds after the answer.
    gravaVinculo({{QStringLiteral("TxUsoEmpregado"), QStringLiteral("GRAVADO")}});
    for (const bool abreGravado : {false, true}) {
        form->preparaInclusao(Estab);
        abre([&] {
            dialogos.responde(Dialogos::Sim); // copy the personal data
            digita(form->dePisPasep, Pis);
            form->ta8Empreg.setString(QStringLiteral("TxUsoEmpregado"), QStringLiteral("DIGITADO"));
            // Removes the 1050 message of the copy before the second question is answered.
            dialogos.limpa();
            dialogos.responde(abreGravado ? Dialogos::Sim : Dialogos::Nao);
            // The date is typed with its separators; 01/02/1999 becomes 01021999, the admission
            // date of the default link.
            digita(form->deAdmissao, QStringLiteral("01/02/1999"));
            EXPECT_TRUE(viu(QStringLiteral("1051")));
            if (abreGravado) {
                EXPECT_EQ(form->Modo, QStringLiteral("A"));
                EXPECT_FALSE(form->bInclusao);
                // An edit reached this way differs from one opened by preparaAlteracao: the
                // initial date stays empty and the delete button stays disabled, though Modo is A.
                EXPECT_TRUE(form->DaAdmissaoInicial.isEmpty());
                EXPECT_FALSE(form->BtExcluir->isEnabled());
                EXPECT_EQ(form->deUsoEmpregado->valor(), QStringLiteral("GRAVADO"));
                EXPECT_EQ(form->pcEmpregados->currentWidget(), form->tDadosPessoais);
                EXPECT_EQ(QApplication::focusWidget(), form->deNomeEmpregado);
            } else {
                EXPECT_EQ(form->Modo, QStringLiteral("I"));
                EXPECT_EQ(form->ta8Empreg.asString(QStringLiteral("TxUsoEmpregado")), QStringLiteral("DIGITADO"));
                // With No, the focus returns to the date so that it can be changed.
                EXPECT_EQ(QApplication::focusWidget(), form->deAdmissao);
            }
        });
    }
    EXPECT_EQ(vinculosGravados(), 1);
}

// With a zero PIS/PASEP the duplicate check compares the name too: BIA SOUZA on the date of ANA
// SOUZA is accepted, and ANA SOUZA again raises 1051.
TEST_F(FormEmpreg, DuplicadoComPisZeradoPeloNome)
{
    const QString zeros(11, QLatin1Char('0'));
    gravaVinculo(
        {{QStringLiteral("CoPisPasepEmpregado"), zeros}, {QStringLiteral("NoEmpregado"), QStringLiteral("ANA SOUZA")}});
    form->preparaInclusao(Estab);
    abre([&] {
        digita(form->dePisPasep, zeros);
        digita(form->deNomeEmpregado, QStringLiteral("BIA SOUZA"));
        // The date is set directly and the check called by hand, so it can run twice with just the
        // name changed between the calls.
        form->sDaAdmissao = Adm;
        EXPECT_EQ(form->VerificaVinculoDuplicado(), TFormulario::Saida::Aceita);
        EXPECT_TRUE(dialogos.mostradas().isEmpty()) << "another name is another employee";
        // An accepted link moves the focus on to the admission type.
        EXPECT_EQ(QApplication::focusWidget(), form->deTipoAdmissao);
        digita(form->deNomeEmpregado, QStringLiteral("ANA SOUZA"));
        dialogos.responde(Dialogos::Nao);
        form->VerificaVinculoDuplicado();
        EXPECT_TRUE(viu(QStringLiteral("1051")));
    });
}

// Moving an edited link onto the date of another link of the same person raises 1058, and the old
// date returns to both the field and the record.
TEST_F(FormEmpreg, EdicaoComDataDeOutroVinculoVolta)
{
    gravaVinculo({});
    gravaVinculo({{QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01032000")}});
    form->preparaAlteracao(Estab, Pis, Adm, Maria);
    abre([&] {
        digita(form->deAdmissao, QStringLiteral("01/03/2000"));
        EXPECT_TRUE(viu(QStringLiteral("1058")));
        EXPECT_EQ(form->deAdmissao->valor(), Adm);
        EXPECT_EQ(form->ta8Empreg.asString(QStringLiteral("DaAdmissaoEmpregado")), Adm);
        EXPECT_EQ(QApplication::focusWidget(), form->deAdmissao);
    });
}

// Neither number decides alone: 3 foreigners among 6 links warn and 2 among 6 do not, but 4 among
// 5 do not warn either, although that proportion is the highest.
TEST_F(FormEmpreg, AvisoDeEstrangeirosPelaProporcao)
{
    struct Caso {
        int vinculos, estrangeiros;
        bool aviso;
    };
    for (const Caso c : {Caso{6, 3, true}, Caso{6, 2, false}, Caso{5, 4, false}}) {
        // Without this, links from the previous turn would add to the counts of the next one.
        Consulta limpa;
        limpa.setSql(QStringLiteral("DELETE FROM BD8VINC"));
        limpa.execSql();
        // Repeats one digit eleven times, 11111111111 for i = 0 up to 66666666666 for i = 5. This
        // gives distinct numbers for up to nine links; the first c.estrangeiros of them are
        // foreign.
        for (int i = 0; i < c.vinculos; ++i)
            gravaVinculo({{QStringLiteral("CoPisPasepEmpregado"), QString(11, QLatin1Char('1' + i))},
                          {QStringLiteral("CoNacionalidade"),
                           i < c.estrangeiros ? QStringLiteral("20") : QStringLiteral("10")}});
        dialogos.limpa();
        form->preparaInclusao(Estab);
        abre([&] {
            digita(form->deNacionalidade, QStringLiteral("20"));
            EXPECT_EQ(viu(QStringLiteral("0393")), c.aviso) << c.vinculos << " " << c.estrangeiros;
            // The arrival year opens for nationality 20 with or without the warning. Going back to
            // 10 below disables it and sends the focus past it.
            EXPECT_TRUE(form->deAnoChegada->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), form->deAnoChegada);
            digita(form->deNacionalidade, QStringLiteral("10"));
            EXPECT_FALSE(form->deAnoChegada->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), form->deInstrucao);
        });
    }
}

// Cancelling an insertion with no PIS/PASEP closes at once, while cancelling an edit asks first.
TEST_F(FormEmpreg, CancelarPerguntaSoComPis)
{
    form->preparaInclusao(Estab);
    EXPECT_EQ(abre([&] { form->BtCancelar->click(); }), TFormulario::Cancela);
    EXPECT_TRUE(dialogos.mostradas().isEmpty());
    EXPECT_TRUE(form->SemVinculos) << "the establishment has no link";

    gravaVinculo({});
    form->preparaAlteracao(Estab, Pis, Adm, Maria);
    abre([&] {
        dialogos.responde(Dialogos::Nao);
        form->BtCancelar->click();
        // Has to be read inside the callback, between the two clicks, since the second one closes
        // the form.
        EXPECT_EQ(form->resultadoModal(), TFormulario::Nenhum) << "No keeps the form open";
        dialogos.responde(Dialogos::Sim);
        form->BtCancelar->click();
    });
    EXPECT_FALSE(form->SemVinculos);
}

// Deleting asks first: No keeps the link and moves the focus to the name, Yes removes it and
// brings the establishment's counts up to date.
TEST_F(FormEmpreg, ExcluirOUltimoVinculoGravaContagensZeradas)
{
    gravaVinculo({});
    form->preparaAlteracao(Estab, Pis, Adm, Maria);
    // Starts from false, so the true found after the deletion must have been set by it.
    form->SemVinculos = false;
    abre([&] {
        dialogos.responde(Dialogos::Nao);
        form->BtExcluir->click();
        EXPECT_EQ(vinculosGravados(), 1);
        EXPECT_EQ(QApplication::focusWidget(), form->deNomeEmpregado);
        dialogos.responde(Dialogos::Sim);
        form->BtExcluir->click();
    });
    EXPECT_EQ(vinculosGravados(), 0);
    EXPECT_TRUE(form->SemVinculos);
    // Opened after the form has closed, so the counts are read from what was stored. They are
    // zero-padded text, six digits for the links and five for the foreigners.
    Tabela emp(QStringLiteral("BD8EMP"));
    emp.open();
    EXPECT_EQ(emp.asString(QStringLiteral("NuVinculosEstabelecimento")), QStringLiteral("000000"));
    EXPECT_EQ(emp.asString(QStringLiteral("NuEstrangeirosEstabelec")), QStringLiteral("00000"));
}

} // namespace
