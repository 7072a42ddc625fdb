// The employee form's link-type, leave and pay pages and its confirmation, driven
// through the form's own fields as the user keys a link.
#include "entry/CampoTabela.h"
#include "platform/Consulta.h"
#include "tests/entry/FixtureEmpreg.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

using FormVinculo = FixtureEmpreg;

// Both constants are in the form the row stores, not the form typed: the date is day, month and
// year without slashes, and the name is in capitals. The tests key "01/02/1999" and "joana
// pereira" and then look the row up by these values, so a failed conversion shows as a row not
// found.
const QString Adm = QStringLiteral("01021999");
const QString Joana = QStringLiteral("JOANA PEREIRA");

// The whole row of BD8VINC as the confirmation must store the link keyed below.
QHash<QString, QString> linhaEsperada()
{
    // Stored values have fixed widths and no separators. Money is nine digits with the last two
    // for cents, so 1.500,00 is "000150000"; leave dates are day and month, so "2005" is 20 May
    // and not a year. Fields the test never keys are expected as zeros of their width, except the
    // two listed with an empty string.
    QHash<QString, QString> l{
        {QStringLiteral("AnBase"), QStringLiteral("2003")},
        {QStringLiteral("CoCgcCeiEstabelecimento"), QStringLiteral("11222333000181")},
        {QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("01")},
        {QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("12345678919")},
        {QStringLiteral("DaAdmissaoEmpregado"), Adm},
        {QStringLiteral("NoEmpregado"), Joana},
        {QStringLiteral("NuSequencialRegistro"), QString()},
        {QStringLiteral("DaNascimentoEmpregado"), QStringLiteral("10051970")},
        {QStringLiteral("CoNacionalidade"), QStringLiteral("10")},
        {QStringLiteral("AnChegadaEmpregado"), QStringLiteral("0000")},
        {QStringLiteral("CoInstrucao"), QStringLiteral("7")},
        {QStringLiteral("NuCartTrabEmpregado"), QStringLiteral("00001234567")},
        {QStringLiteral("CoCpfEmpregado"), QStringLiteral("00000000000")},
        {QStringLiteral("CoTipoAdmissao"), QStringLiteral("2")},
        {QStringLiteral("VaSalContratualEmpregado"), QStringLiteral("000150000")},
        {QStringLiteral("CoTipoSalarioContratual"), QStringLiteral("1")},
        {QStringLiteral("HoSemanaisEmpregado"), QStringLiteral("44")},
        {QStringLiteral("CoCbo"), QStringLiteral("411010")},
        {QStringLiteral("CoVinculo"), QStringLiteral("10")},
        {QStringLiteral("CoCausaDesligamento"), QStringLiteral("00")},
        {QStringLiteral("DaDesligamentoEmpregado"), QStringLiteral("0000")},
        {QStringLiteral("Me13AdiantamentoEmpregado"), QStringLiteral("11")},
        {QStringLiteral("Va13AdiantamentoEmpregado"), QStringLiteral("000075000")},
        {QStringLiteral("Me13ParcelaFinalEmpregado"), QStringLiteral("12")},
        {QStringLiteral("Va13ParcelaFinalEmpregado"), QStringLiteral("000075050")},
        {QStringLiteral("TxUsoEmpregado"), QStringLiteral("SETOR A")},
        {QStringLiteral("CoTipoRaca"), QStringLiteral("2")},
        {QStringLiteral("InDeficienteFisico"), QStringLiteral("2")},
        {QStringLiteral("VaAvisoPrevioEmpregado"), QStringLiteral("000000000")},
        {QStringLiteral("InAlvaraEmpregado"), QStringLiteral("2")},
        {QStringLiteral("InSexo"), QStringLiteral("2")},
        {QStringLiteral("CoMotivoPrimAfas"), QStringLiteral("10")},
        {QStringLiteral("DaInicioprimeiroAfas"), QStringLiteral("0503")},
        {QStringLiteral("DaFinalPrimeiroAfas"), QStringLiteral("2005")},
        {QStringLiteral("CoMotivoSeguAfas"), QStringLiteral("00")},
        {QStringLiteral("DaInicioSegundoAfas"), QStringLiteral("0000")},
        {QStringLiteral("DaFinalSegundoAfas"), QStringLiteral("0000")},
        {QStringLiteral("CoMotivoTercAfas"), QStringLiteral("00")},
        {QStringLiteral("DaInicioTerceiroAfas"), QStringLiteral("0000")},
        {QStringLiteral("DaFinalTerceiroAfas"), QStringLiteral("0000")},
        {QStringLiteral("QtDiasAfas"), QStringLiteral("077")},
        {QStringLiteral("CoMotivoAfastamento"), QString()},
    };
    // Gives each month the pay keyed for eleven of them; March is corrected below.
    for (const char *mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                            "Outubro", "Novembro", "Dezembro"})
        l.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), QStringLiteral("000150000"));
    // Must come after the loop, because insert() replaces the value already held under the key.
    // March is keyed as "1234,5", shown as 1.234,50 and stored as "000123450".
    l.insert(QStringLiteral("VaMarcoEmpregado"), QStringLiteral("000123450"));
    return l;
}

// Reads back one stored row as field name to text, or an empty hash when no row has the key.
// Callers that need the row must tell the two apart, since value() on an empty hash also gives an
// empty string.
QHash<QString, QString> linhaGravada(const QString &pis, const QString &nome)
{
    Tabela vinc(QStringLiteral("BD8VINC"));
    vinc.open();
    QHash<QString, QString> l;
    // The key parts go in this order: base year, establishment, prefix, PIS, admission date, name.
    // A link stored with one of them wrong is reported here as missing, not as a differing field.
    if (!vinc.findKey({QStringLiteral("2003"), QStringLiteral("11222333000181"), QStringLiteral("01"), pis, Adm, nome}))
        return l;
    // Takes the field names from the table's own structure, so a column that linhaEsperada() does
    // not list still reaches the result and upsets the size comparison.
    for (const DefinicaoCampo &c : vinc.estrutura().campos)
        l.insert(c.nome, vinc.asString(c.nome));
    return l;
}

// No key is searched: the value comes from the record the table stands on after open(), so the
// tests rely on that being the establishment's record.
QString empresa(const char *campo)
{
    Tabela emp(QStringLiteral("BD8EMP"));
    emp.open();
    return emp.asString(QLatin1String(campo));
}

// Follows the user's path through all the pages: each field is keyed and left, so the exit
// handlers format the text, move the focus and change the page. The order of the calls is
// therefore part of the test, and the checks in between pin the places where leaving a field opens
// the next page.
TEST_F(FormVinculo, LinkKeyedThroughTheFieldsIsStoredFieldByField)
{
    form->preparaInclusao(Estab);
    abre([&] {
        digita(form->dePisPasep, Pis);
        digita(form->deNomeEmpregado, QStringLiteral("joana pereira"));
        digita(form->deNascimento, QStringLiteral("10/05/1970"));
        digita(form->deRaca, QStringLiteral("2"));
        // A combo box is not typed into like the edits, so focus, choice and Tab are done by hand;
        // the Tab makes the form see the field being left. Index 1 is the second entry and is
        // expected in the row as "2".
        form->cbSexo->setFocus(Qt::TabFocusReason);
        form->cbSexo->setCurrentIndex(1);
        QTest::keyClick(form->cbSexo, Qt::Key_Tab);
        digita(form->deNacionalidade, QStringLiteral("10"));
        digita(form->deInstrucao, QStringLiteral("7"));
        // Seven digits are keyed and the stored number is padded on the left to eleven,
        // "00001234567".
        digita(form->deCarteiraTrab, QStringLiteral("1234567"));
        digita(form->deUsoEmpregado, QStringLiteral("setor a"));
        digita(form->deAdmissao, QStringLiteral("01/02/1999"));
        digita(form->deTipoAdmissao, QStringLiteral("2"));
        digita(form->edSalario, QStringLiteral("1500"));
        // Leaving the edit turns the bare digits into whole units with two decimals: "1500"
        // becomes 1.500,00, not 15,00.
        EXPECT_EQ(form->edSalario->text().trimmed(), QStringLiteral("1.500,00"));
        digita(form->deHoras, QStringLiteral("44"));
        digita(form->deTipoSalContratual, QStringLiteral("1"));
        digita(form->deCBO, QStringLiteral("411010"));
        // Leaving the last field of the first page has already brought the link page forward;
        // nothing in the test switches it.
        EXPECT_EQ(form->pcEmpregados->currentWidget(), form->tVinculo);
        digita(form->deVinculo, QStringLiteral("10"));
        EXPECT_FALSE(form->edTxVinculo->text().isEmpty());
        digita(form->dePrimCod, QStringLiteral("10"));
        digita(form->dePrimInicio, QStringLiteral("05/03"));
        // Leaving a leave cause always goes to its start, so the total is reached directly.
        digita(form->dePrimFinal, QStringLiteral("20/05"), form->deAfastQtDias);
        // The total matches the leave keyed above, counting both ends: 27 days from 5 to 31 March,
        // 30 in April and 20 in May make 77.
        digita(form->deAfastQtDias, QStringLiteral("77"));
        // A refused leave would keep the page and show a box, so the texts of the boxes are
        // printed to tell why the page did not change.
        EXPECT_EQ(form->pcEmpregados->currentWidget(), form->tRemuneracoes)
            << dialogos.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), form->edJaneiro);
        // edMeses counts from zero, so index 2 is March, the same edit as edMarco. One month
        // differs from the rest so that amounts stored under the wrong month would be noticed.
        for (int mes = 0; mes < 12; ++mes)
            digita(form->edMeses[mes], mes == 2 ? QStringLiteral("1234,5") : QStringLiteral("1500,00"));
        EXPECT_EQ(form->edMarco->text().trimmed(), QStringLiteral("1.234,50"));
        digita(form->deMesAdiantamento, QStringLiteral("11"));
        EXPECT_EQ(form->edTxAdiantamento->text(), QStringLiteral("Novembro"));
        digita(form->edAdiantamento, QStringLiteral("750"));
        digita(form->deMesParcelaFinal, QStringLiteral("12"));
        digita(form->edParcelaFinal, QStringLiteral("750,5"));
        EXPECT_EQ(form->edParcelaFinal->text().trimmed(), QStringLiteral("750,50"));
        // A real click on the button, where the other tests call BtOkClick() directly.
        QTest::mouseClick(form->BtOk, Qt::LeftButton);
        EXPECT_NE(form->resultadoModal(), TFormulario::Nenhum)
            << dialogos.textos().join(QLatin1Char('|')).toStdString();
    });
    // The only box was the base-year information of the first leave.
    EXPECT_EQ(dialogos.mostradas().size(), 1) << dialogos.textos().join(QLatin1Char('|')).toStdString();

    const QHash<QString, QString> esperada = linhaEsperada();
    const QHash<QString, QString> gravada = linhaGravada(Pis, Joana);
    // Stops the test here when no row was found; otherwise nearly every field would fail in turn
    // and hide the cause.
    ASSERT_FALSE(gravada.isEmpty());
    // The loop below looks up just the expected names, and value() gives an empty string for a
    // name that is absent. The size check catches an extra column, or a missing one whose expected
    // value is empty.
    EXPECT_EQ(gravada.size(), esperada.size());
    for (auto i = esperada.cbegin(); i != esperada.cend(); ++i)
        EXPECT_EQ(gravada.value(i.key()), i.value()) << qPrintable(i.key());
    // Storing the link also updates the establishment's counters: one link more, and none added to
    // the foreign count for nationality "10".
    EXPECT_EQ(empresa("NuVinculosEstabelecimento"), QStringLiteral("000001"));
    EXPECT_EQ(empresa("NuEstrangeirosEstabelec"), QStringLiteral("00000"));
    EXPECT_FALSE(form->SemVinculos);
}

// A valid new link put straight into the row and the money edits, as if every
// field had been keyed and left; `meses` are the twelve month texts.
void preenche(TfmDadosEmpreg &f, const QString &pis, const QStringList &meses)
{
    // The values are written as the row holds them, digits without slashes, because no edit
    // converts them on this path.
    const QHash<QString, QString> campos{
        {QStringLiteral("CoPisPasepEmpregado"), pis},
        {QStringLiteral("NoEmpregado"), Joana},
        {QStringLiteral("DaNascimentoEmpregado"), QStringLiteral("10051970")},
        {QStringLiteral("CoTipoRaca"), QStringLiteral("2")},
        {QStringLiteral("InSexo"), QStringLiteral("2")},
        {QStringLiteral("CoNacionalidade"), QStringLiteral("10")},
        {QStringLiteral("CoInstrucao"), QStringLiteral("7")},
        {QStringLiteral("NuCartTrabEmpregado"), QStringLiteral("1234567")},
        {QStringLiteral("DaAdmissaoEmpregado"), Adm},
        {QStringLiteral("CoTipoAdmissao"), QStringLiteral("2")},
        {QStringLiteral("HoSemanaisEmpregado"), QStringLiteral("44")},
        {QStringLiteral("CoTipoSalarioContratual"), QStringLiteral("1")},
        {QStringLiteral("CoCbo"), QStringLiteral("411010")},
        {QStringLiteral("CoVinculo"), QStringLiteral("10")},
    };
    for (auto i = campos.cbegin(); i != campos.cend(); ++i)
        f.ta8Empreg.setString(i.key(), i.value());
    // Has to follow the loop, so that the edits show the values just put into the row.
    f.MostraCampos();
    // The form also holds the PIS and the admission date in members of its own. No field is left
    // here, so they are set by hand and must agree with the row.
    f.sPisPasep = pis;
    f.sDaAdmissao = Adm;
    f.edSalario->exibe(QStringLiteral("1.500,00"));
    // exibe() puts the text in without the exit check, which lets a test plant an amount such as
    // "12x". A list shorter than twelve would leave the remaining months empty, as value() gives
    // an empty string past the end.
    for (int mes = 0; mes < 12; ++mes)
        f.edMeses[mes]->exibe(meses.value(mes));
}

// Twelve equal months; tests that need a different one change it by index, with 0 for January.
QStringList meses(const QString &valor)
{
    return QStringList(12, valor);
}

TEST_F(FormVinculo, AllPayZeroStopsTheConfirmation)
{
    form->preparaInclusao(Estab);
    abre([&] {
        preenche(*form, Pis, meses(QStringLiteral("0,00")));
        // Set without decimals on purpose, so that the "0,00" checked after the refusal can only
        // come from the form showing its money edits again.
        form->edAvisoPrevio->exibe(QStringLiteral("0"));
        // The refusal leaves the form open with no result and takes the user to January on the pay
        // page, where the amounts can be corrected.
        form->BtOkClick();
        EXPECT_TRUE(viu(QStringLiteral("1056")));
        EXPECT_EQ(form->resultadoModal(), TFormulario::Nenhum);
        EXPECT_EQ(form->pcEmpregados->currentWidget(), form->tRemuneracoes);
        EXPECT_EQ(QApplication::focusWidget(), form->edJaneiro);
        // Every money edit shows a display value again, the notice pay too.
        EXPECT_EQ(form->edAvisoPrevio->text().trimmed(), QStringLiteral("0,00"));
        EXPECT_EQ(form->edDezembro->text().trimmed(), QStringLiteral("0,00"));
    });
    EXPECT_EQ(vinculosGravados(), 0);
}

// Two passes differ in the final instalment alone. With 1.000,00 paid in January and an advance of
// 1.000,00, a final instalment of 600,00 brings up notice 3508 and one of 500,00 does not; the
// link is stored both times.
TEST_F(FormVinculo, ThirteenthAboveTheAverageIsToldAndStored)
{
    for (const bool acima : {true, false}) {
        // Each pass needs an empty table and no remembered boxes. A row left from the first pass
        // would have the same key as the second link, and its 3508 would still be seen when none
        // is expected.
        Consulta limpa;
        limpa.setSql(QStringLiteral("DELETE FROM BD8VINC"));
        limpa.execSql();
        dialogos.limpa();
        form->preparaInclusao(Estab);
        abre([&] {
            QStringList m = meses(QStringLiteral("0,00"));
            m[0] = QStringLiteral("1.000,00");
            preenche(*form, Pis, m);
            form->ta8Empreg.setString(QStringLiteral("Me13AdiantamentoEmpregado"), QStringLiteral("06"));
            form->ta8Empreg.setString(QStringLiteral("Me13ParcelaFinalEmpregado"), QStringLiteral("12"));
            form->edAdiantamento->exibe(QStringLiteral("1.000,00"));
            form->edParcelaFinal->exibe(acima ? QStringLiteral("600,00") : QStringLiteral("500,00"));
            form->BtOkClick();
        });
        // Comparing with acima checks both directions: the notice must appear in the first pass
        // and stay away in the second.
        EXPECT_EQ(viu(QStringLiteral("3508")), acima);
        EXPECT_EQ(vinculosGravados(), 1) << "the notice never stops the storing";
    }
}

TEST_F(FormVinculo, DuplicateKeyAtConfirmationStoresNothing)
{
    // Puts in a row with the key that preenche() will build, so the clash is met at the
    // confirmation and not while keying.
    gravaVinculo({{QStringLiteral("NoEmpregado"), Joana}});
    form->preparaInclusao(Estab);
    const int resultado = abre([&] {
        preenche(*form, Pis, meses(QStringLiteral("1.500,00")));
        form->BtOkClick();
    });
    // Unlike a refused amount, a duplicate ends the form, and with the cancelled result.
    EXPECT_EQ(resultado, TFormulario::Cancela);
    EXPECT_TRUE(viu(QStringLiteral("1059")));
    EXPECT_EQ(vinculosGravados(), 1);
    // The counter stays at zero because the refused link is not counted, and the row put in
    // directly did not pass through the confirmation.
    EXPECT_EQ(empresa("NuVinculosEstabelecimento"), QStringLiteral("000000"));
    // The earlier row has no January pay, while the refused link carried 1.500,00; an empty value
    // shows it was not overwritten. The row count above rules out that the row is simply gone.
    EXPECT_EQ(linhaGravada(Pis, Joana).value(QStringLiteral("VaJaneiroEmpregado")), QString());
}

// A month whose exit check never ran (Ok by its accelerator) is read again.
TEST_F(FormVinculo, UncheckedMonthIsReadAgainAtConfirmation)
{
    form->preparaInclusao(Estab);
    abre([&] {
        QStringList m = meses(QStringLiteral("1.500,00"));
        // Index 2 is March. The text gets in through exibe(), so the confirmation is the first to
        // read it.
        m[2] = QStringLiteral("12x");
        preenche(*form, Pis, m);
        form->BtOkClick();
        // The bad month is named by the focus: the form goes to that edit, and PodeMudarPagina
        // stays false while the amount is refused.
        EXPECT_TRUE(viu(QStringLiteral("0040")));
        EXPECT_EQ(QApplication::focusWidget(), form->edMarco);
        EXPECT_EQ(form->pcEmpregados->currentWidget(), form->tRemuneracoes);
        EXPECT_FALSE(form->PodeMudarPagina);
        // Digits never left are the amount the edit would have shown.
        form->edMarco->exibe(QStringLiteral("1500"));
        // The refusal left the form open, so the same link can be confirmed again once March is
        // readable.
        form->BtOkClick();
    });
    EXPECT_EQ(linhaGravada(Pis, Joana).value(QStringLiteral("VaMarcoEmpregado")), QStringLiteral("000150000"));
}

TEST_F(FormVinculo, TerminationCauseEnablesDateAndNoticePay)
{
    form->preparaInclusao(Estab);
    abre([&] {
        preenche(*form, Pis, meses(QStringLiteral("1.500,00")));
        // The page has to be in front before its fields are keyed, since a field on a hidden page
        // cannot take the focus.
        form->pcEmpregados->setCurrentWidget(form->tVinculo);
        // The answer is set before the cause is keyed, because the question comes up while the
        // field is being left, inside digita().
        dialogos.responde(Dialogos::Sim);
        digita(form->deCodDeslig, QStringLiteral("11"));
        EXPECT_TRUE(form->deDataDeslig->isEnabled());
        EXPECT_TRUE(form->edAvisoPrevio->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), form->deDataDeslig);
        // A notice pay that is not a number is refused, also on the way to Cancelar.
        digita(form->edAvisoPrevio, QStringLiteral("abc"), form->BtCancelar);
        EXPECT_TRUE(viu(QStringLiteral("0040")));
        EXPECT_EQ(QApplication::focusWidget(), form->edAvisoPrevio);
        // A valid amount is formatted and lets the user go on to the leave page, the opposite of
        // the refusal just above.
        digita(form->edAvisoPrevio, QStringLiteral("300"));
        EXPECT_EQ(form->edAvisoPrevio->text().trimmed(), QStringLiteral("300,00"));
        EXPECT_EQ(form->pcEmpregados->currentWidget(), form->tAfastamento);
        // "31" keeps the notice pay as it is; "80" clears and disables both.
        digita(form->deCodDeslig, QStringLiteral("31"));
        EXPECT_TRUE(form->edAvisoPrevio->isEnabled());
        // Leaving the notice pay always moves to the leave page, so the cause is reached directly.
        digita(form->deDataDeslig, QStringLiteral("15/03"), form->deCodDeslig);
        digita(form->deCodDeslig, QStringLiteral("80"));
        EXPECT_FALSE(form->deDataDeslig->isEnabled()) << dialogos.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(form->edAvisoPrevio->isEnabled());
        // The date keyed as 15/03 must be gone from the row as well; disabling the edit alone
        // would let it be stored with the link.
        EXPECT_EQ(form->ta8Empreg.asString(QStringLiteral("DaDesligamentoEmpregado")), QString());
        EXPECT_EQ(form->edAvisoPrevio->text().trimmed(), QStringLiteral("0,00"));
        EXPECT_EQ(QApplication::focusWidget(), form->dePrimCod);
        // "21" answered No: zero and disabled. The user tabs out of the leave cause first.
        QTest::keyClick(form->dePrimCod, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form->dePrimInicio);
        // The same kind of question as for "11", now answered No: the date can still be keyed but
        // the notice pay cannot.
        dialogos.responde(Dialogos::Nao);
        digita(form->deCodDeslig, QStringLiteral("21"));
        EXPECT_TRUE(form->deDataDeslig->isEnabled());
        EXPECT_FALSE(form->edAvisoPrevio->isEnabled());
    });
}

TEST_F(FormVinculo, LeaveWithoutPayIsRefusedOnLeavingTheFinalInstalment)
{
    form->preparaInclusao(Estab);
    abre([&] {
        QStringList m = meses(QStringLiteral("1.500,00"));
        // Indexes 2, 3 and 4 are March, April and May, the months touched by the leave from 05/03
        // to 20/05. The other nine keep their pay, so the year as a whole is not without pay.
        m[2] = m[3] = m[4] = QStringLiteral("0,00");
        preenche(*form, Pis, m);
        form->ta8Empreg.setString(QStringLiteral("CoMotivoPrimAfas"), QStringLiteral("10"));
        form->ta8Empreg.setString(QStringLiteral("DaInicioprimeiroAfas"), QStringLiteral("0503"));
        form->ta8Empreg.setString(QStringLiteral("DaFinalPrimeiroAfas"), QStringLiteral("2005"));
        // A second leave whose months are no months of the year is passed over.
        form->ta8Empreg.setString(QStringLiteral("CoMotivoSeguAfas"), QStringLiteral("20"));
        // "0113" is day 01 of month 13. The end of this leave is not set either.
        form->ta8Empreg.setString(QStringLiteral("DaInicioSegundoAfas"), QStringLiteral("0113"));
        form->pcEmpregados->setCurrentWidget(form->tRemuneracoes);
        // Nothing is keyed; entering and leaving the edit is what runs the check.
        digita(form->edParcelaFinal, QString());
        EXPECT_TRUE(viu(QStringLiteral("3634")));
        EXPECT_EQ(QApplication::focusWidget(), form->edJaneiro);
        EXPECT_FALSE(viu(QStringLiteral("1061"))) << "the refusal ends the handler";
        // Forgets the first refusal, so that the next checks speak of the second attempt alone.
        dialogos.limpa();
        // Pay in one month of the leave is enough: with 100,00 in April, March and May may stay at
        // zero. The handler then runs on to notice 1061, which the refusal had kept back.
        form->edAbril->exibe(QStringLiteral("100,00"));
        digita(form->edParcelaFinal, QString());
        EXPECT_FALSE(viu(QStringLiteral("3634")));
        EXPECT_TRUE(viu(QStringLiteral("1061")));
    });
}

TEST_F(FormVinculo, DecemberTellsOfAYearWithoutPayEvenOnTheWayToCancel)
{
    form->preparaInclusao(Estab);
    abre([&] {
        preenche(*form, Pis, meses(QStringLiteral("0,00")));
        form->pcEmpregados->setCurrentWidget(form->tRemuneracoes);
        // Leaving towards Cancelar still runs the exit handler of December, so the notice appears
        // there too.
        digita(form->edDezembro, QStringLiteral("0"), form->BtCancelar);
        EXPECT_TRUE(viu(QStringLiteral("1060")));
        dialogos.limpa();
        // An amount in December alone makes it a year with pay. The boxes were cleared first, or
        // the earlier 1060 would still be found.
        digita(form->edDezembro, QStringLiteral("10,00"));
        EXPECT_FALSE(viu(QStringLiteral("1060")));
    });
}

} // namespace
