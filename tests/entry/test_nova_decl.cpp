// The new-declaration dialog driven as the user would: the inscription by its
// typed length, the prefix, the kind of declaration, the existing establishment
// (refused or copied), Ok from any field and Cancel; the inscription-type dialog
// and the no-employees notice.
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "entry/ufmNovaDecl.h"
#include "entry/ufmSemEmpregados.h"
#include "entry/ufmTipoInscricao.h"
#include "platform/Consulta.h"
#include "platform/gui/Mascara.h"
#include "tests/entry/TextoCatalogo.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/ImprimeTexto.h"
#include "tests/support/LinhasTeste.h"
#include "tests/support/PassosTeste.h"
#include "tests/support/PastaDadosTeste.h"
#include "tests/support/UsuarioTela.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Drives the dialogs through focus changes, key presses and clicks, then compares the messages
// gathered by roteiro, the focused widget, the modal result and the rows of BD8EMP. EntradaTeste
// prepares the data and reads or writes the table directly, and NovaDeclTeste adds the
// new-declaration dialog, shown and active. Leaving a field with Tab is what runs its check, so
// the order in which a test fills the fields matters. Answers to questions are queued before the
// step that raises them. Expected messages are looked up by number through TextoCatalogo.
const QString Cnpj = QStringLiteral("11222333000181");
const QString Cei12 = QStringLiteral("123456789010");
// It begins with two zeros: mid(2) gives the twelve digits 100001300098, and putting "00" before
// that CEI, as storing does, gives this same string again.
const QString CnpjECei = QStringLiteral("00100001300098"); // valid as both

class EntradaTeste : public ::testing::Test {
protected:
    // Done in the constructor and not in SetUp, because the dialog is a member of the derived
    // fixture and is built right after this body. In SetUp the data would be opened too late for
    // it.
    EntradaTeste()
    {
        pasta.abre();
        apoio = std::make_unique<TdmBrivon>();
        entrada = std::make_unique<TdmEntradaDados>();
    }

    // Writes the row by SQL, without the dialog's checks. Type "1" goes with a CNPJ and "3" with a
    // CEI. The fixed address, activity code, count 000042 and e-mail let the copy tests tell what
    // is carried over from what is reset.
    static void insereEstab(const QString &inscricao, const QString &prefixo, const QString &tipo)
    {
        Consulta q;
        q.setSql(QStringLiteral(
            "insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, InInscrEstabelecimento, "
            "NoRazaoEstabelecimento, EdEstabelecimento, CoCnae, InOrviNegEstabelecimento, NuVinculosEstabelecimento, "
            "TxEmailEstabelecimento) values ('2003', :i, :p, :t, 'EMPRESA ORIGINAL', 'RUA DAS FLORES', '01112', '0', "
            "'000042', 'a@b.com')"));
        q.setParam(QStringLiteral("i"), inscricao);
        q.setParam(QStringLiteral("p"), prefixo);
        q.setParam(QStringLiteral("t"), tipo);
        q.execSql();
    }

    // Returns each key as inscription/prefix, sorted, so a whole table can be compared with one
    // list; an empty list means that nothing was stored.
    static QStringList estabelecimentos()
    {
        Consulta q;
        q.setSql(QStringLiteral("select CoCgcCeiEstabelecimento || '/' || NuPrefixoEstabelecimento from BD8EMP "
                                "order by 1"));
        q.open();
        QStringList l;
        for (; !q.eof(); q.next())
            l << q.valor(0).toString();
        return l;
    }

    // Opens its own Tabela to read the stored row apart from the dialog. A missing row gives
    // "<ausente>", which keeps it distinct from a field that is expected to be empty.
    static QString campo(const QString &inscricao, const QString &prefixo, const QString &nome)
    {
        Tabela t(QStringLiteral("BD8EMP"));
        t.open();
        if (!t.findKey({QStringLiteral("2003"), inscricao, prefixo}))
            return QStringLiteral("<ausente>");
        return t.asString(nome);
    }

    // Declared first, so it exists before the data modules are built and is destroyed after them.
    DialogosRoteiro roteiro;
    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> apoio;
    std::unique_ptr<TdmEntradaDados> entrada;
};

// The dialog without the establishment form behind it.
class NovaDeclSoDialogo : public TfmNovaDecl {
protected:
    // Ends the dialog at the point where it would hand over to the form, so the tests can take the
    // result Ok as the sign that the entry was accepted.
    void entregaAoFormulario() override { setResultadoModal(Ok); }
};

class NovaDeclTeste : public EntradaTeste {
protected:
    // The tests compare QApplication::focusWidget(), which has a meaning only while the window is
    // active, hence the wait before the first check. The last assertion fixes the starting point:
    // the inscription has the focus.
    void SetUp() override
    {
        f.prepara();
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_EQ(QApplication::focusWidget(), f.deInscricao);
    }
    // Cancels a dialog that is still open and undecided. One that a test already ended keeps its
    // result and is not ended a second time.
    void TearDown() override
    {
        if (f.isVisible() && f.resultadoModal() == TFormulario::Nenhum)
            f.BtCancelarClick();
    }

    // Replaces the field's content with typed keys, so the input passes through the field as it
    // would for a user; an empty text just clears it. Tab then goes to whichever widget holds the
    // focus, and a refusal shows as the focus coming back to the field.
    void digita(QWidget *campo, const QString &texto)
    {
        campo->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(campo)) {
            e->selectAll();
            e->del();
            QTest::keyClicks(e, texto);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    QStringList textos() const { return roteiro.textos(); }

    NovaDeclSoDialogo f;
};

TEST_F(NovaDeclTeste, TheTypedLengthTellsCnpjFromCei)
{
    // Length decides, not whether the digits would fit the other kind. A valid CEI with "00" in
    // front has fourteen digits and is refused with 1004, the first twelve digits of a CNPJ are
    // refused with 0053, and thirteen digits with 0030. The number valid both ways is a CNPJ at
    // fourteen digits and a CEI at twelve.
    const struct {
        QString digitado;
        const char *tipo;     // shown kind; empty when refused
        const char *mensagem; // empty when accepted
    } casos[] = {
        {Cei12, "CEI", ""},          {QStringLiteral("00") + Cei12, "", "1004"},
        {Cnpj, "CNPJ", ""},          {Cnpj.left(12), "", "0053"},
        {CnpjECei, "CNPJ", ""},      {CnpjECei.mid(2), "CEI", ""},
        {Cnpj.left(13), "", "0030"},
    };
    for (const auto &c : casos) {
        // Messages pile up in roteiro, so they are cleared for each case; otherwise the count of
        // one below would include earlier refusals.
        roteiro.limpa();
        digita(f.deInscricao, c.digitado);
        EXPECT_EQ(f.edTipo->text(), QString::fromLatin1(c.tipo)) << c.digitado.toStdString();
        if (*c.mensagem) {
            ASSERT_EQ(textos().size(), 1) << c.digitado.toStdString();
            EXPECT_EQ(textos()[0], TextoCatalogo(QString::fromLatin1(c.mensagem))) << c.digitado.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), f.deInscricao);
        } else {
            EXPECT_TRUE(textos().isEmpty()) << c.digitado.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), f.dePrefixo);
        }
        // The linked CEI is open to a CNPJ only.
        EXPECT_EQ(f.deCeiVinc->isEnabled(), QString::fromLatin1(c.tipo) == QLatin1String("CNPJ"));
    }
}

TEST_F(NovaDeclTeste, OkStoresACeiWithItsDefaultsAndAnEmptyPrefixAsZeros)
{
    digita(f.deInscricao, Cei12);
    digita(f.dePrefixo, QString());
    digita(f.deRazao, QStringLiteral("  OBRA DA CONSTRUTORA "));
    // One message for the three fields left so far, and it does not stop the entry: the name is
    // stored without its outer blanks.
    EXPECT_EQ(textos(), QStringList{TextoCatalogo(QStringLiteral("3625"))});
    // This field is not left with Tab before Ok is clicked, yet its text must be stored too.
    f.deUsoEmpresa->setFocus();
    QTest::keyClicks(f.deUsoEmpresa, QStringLiteral("USO1"));
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Ok);
    // The twelve digits typed are stored in fourteen positions, with "00" in front, and the empty
    // prefix becomes "00" in the key.
    const QString chave = QStringLiteral("00") + Cei12;
    ASSERT_EQ(estabelecimentos(), QStringList{chave + QStringLiteral("/00")});
    // Besides the typed values, this covers fields the dialog fills by itself: numeric ones as
    // zeros at full width, some indicators with a fixed code, and others left empty.
    const struct {
        const char *campo;
        const char *valor;
    } esperados[] = {
        {"InInscrEstabelecimento", "3"},
        {"InOrviNegEstabelecimento", "0"},
        {"CoCgcVinculado", "00000000000000"},
        {"NoRazaoEstabelecimento", "OBRA DA CONSTRUTORA"},
        {"TxUsoEstabelecimento", "USO1"},
        {"NuEnderecoEstabelecimento", "000000"},
        {"CoCepEstabelecimento", "00000000"},
        {"CoMunicipio", "0000000"},
        {"CoCnae", "00000"},
        {"CoNaturezaJuridica", "0000"},
        {"NuProprietEstabelecimento", "00"},
        {"MeDataBase", "00"},
        {"NuVinculosEstabelecimento", "000000"},
        {"NuEstrangeirosEstabelec", "00000"},
        {"InEncerramentoAtividade", "2"},
        {"InPorte", "3"},
        {"InOpcaoAberta", "0"},
        {"InParticipaPAT", ""},
        {"EdEstabelecimento", ""},
    };
    for (const auto &e : esperados)
        EXPECT_EQ(campo(chave, QStringLiteral("00"), QString::fromLatin1(e.campo)), QString::fromLatin1(e.valor))
            << e.campo;
}

// Its checks run on a value: leaving the inscription empty is not refused, whichever way.
TEST_F(NovaDeclTeste, LeavingAnEmptyInscriptionIsNotRefused)
{
    LinhasTeste::insere(QStringLiteral("BD8RESP"), {{"InDicasSemEmpregados", "1"}}); // no notice on the way
    const struct {
        const char *como;
        std::function<void()> sai;
        QWidget *destino;
    } saidas[] = {
        {"Tab", [] { UsuarioTela::tecla(Qt::Key_Tab); }, f.dePrefixo},
        {"a click on \"Sem Empregados\"", [this] { UsuarioTela::clica(f.rbSemEmpregados, 8); }, f.rbSemEmpregados},
    };
    for (const auto &s : saidas) {
        SCOPED_TRACE(s.como);
        f.deInscricao->setFocus();
        // The previous way out moved the focus away, so the inscription must have it again before
        // the next one is tried.
        ASSERT_TRUE(QTest::qWaitFor([this] { return f.deInscricao->hasFocus(); }));
        s.sai();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == s.destino; }));
        EXPECT_TRUE(textos().isEmpty()) << textos().join(QLatin1Char('|')).toStdString();
    }
}

// The notice of a declaration without employees goes with one Enter, and the digits
// typed next land in the inscription clicked into.
TEST_F(NovaDeclTeste, TheNoEmployeesNoticeGoesWithEnterAndTheInscriptionTakesTheDigits)
{
    // A QPointer turns null when the notice is destroyed, so the wait further down can test it
    // without touching a deleted dialog.
    QPointer<TfmSemEmpregados> aviso;
    bool visto = false;
    // Registered before the click, since the notice can be answered only while it is up. The
    // condition stores the active modal widget in aviso and holds as soon as that is the notice;
    // visto records that it really appeared.
    quando(
        qApp, [&] { return aviso = qobject_cast<TfmSemEmpregados *>(QApplication::activeModalWidget()); },
        [&] {
            visto = true;
            ASSERT_TRUE(QTest::qWaitForWindowActive(aviso));
            QTest::keyClick(aviso->focusWidget() ? aviso->focusWidget() : aviso.data(), Qt::Key_Return);
            // If Enter has no effect the failure is recorded, and the notice is still closed
            // through its button so that the test does not hang on a modal dialog.
            if (aviso->resultadoModal() == TFormulario::Nenhum) {
                ADD_FAILURE() << "Enter did not close the notice";
                aviso->btOk->click();
            }
        });
    UsuarioTela::clica(f.rbSemEmpregados, 8);
    // Both parts are needed: without visto the wait would succeed at once, before the notice had
    // come up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return visto && (!aviso || !aviso->isVisible()); })) << "the notice is still up";
    ASSERT_TRUE(UsuarioTela::aguardaAtiva(&f));
    EXPECT_TRUE(f.rbSemEmpregados->isChecked());
    UsuarioTela::clica(f.deInscricao);
    ASSERT_TRUE(QTest::qWaitFor([this] { return f.deInscricao->hasFocus(); }));
    UsuarioTela::digita(Cnpj);
    EXPECT_TRUE(QTest::qWaitFor([this] { return f.deInscricao->text().contains(Cnpj); }))
        << f.deInscricao->text().toStdString();
}

TEST_F(NovaDeclTeste, ALinkedCeiIsStoredWithFourteenDigits)
{
    digita(f.deInscricao, Cnpj);
    digita(f.dePrefixo, QStringLiteral("01"));
    digita(f.deCeiVinc, Cei12);
    // Leaving the linked CEI with its twelve digits raises no message; the two zeros are added on
    // storing.
    EXPECT_TRUE(textos().isEmpty());
    digita(f.deRazao, QStringLiteral("EMPRESA TESTE LTDA"));
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_EQ(campo(Cnpj, QStringLiteral("01"), QStringLiteral("CoCgcVinculado")), QStringLiteral("00") + Cei12);
    EXPECT_EQ(campo(Cnpj, QStringLiteral("01"), QStringLiteral("InInscrEstabelecimento")), QStringLiteral("1"));
}

TEST_F(NovaDeclTeste, NoLinkedCeiIsStoredAsZeros)
{
    digita(f.deInscricao, Cnpj);
    digita(f.dePrefixo, QStringLiteral("01"));
    digita(f.deRazao, QStringLiteral("EMPRESA TESTE LTDA"));
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    // The linked CEI was never visited here, and the stored field must still hold fourteen zeros,
    // not an empty text.
    EXPECT_EQ(campo(Cnpj, QStringLiteral("01"), QStringLiteral("CoCgcVinculado")), QStringLiteral("00000000000000"));
}

TEST_F(NovaDeclTeste, RefusalsOfOkKeepTheDialogAndStoreNothing)
{
    // A CEI establishment cannot be declared without employees.
    digita(f.deInscricao, Cei12);
    bool avisou = false;
    // The click on the radio button does not return until the notice is closed, so the notice has
    // to be answered from inside its own event loop. The timer is started first and looks every 10
    // ms for a notice that is running, not merely existing, then clicks its Ok.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&avisou] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *aviso = qobject_cast<TfmSemEmpregados *>(w); aviso && aviso->emExecucao()) {
                avisou = true;
                aviso->btOk->click();
            }
    });
    espera.start(10);
    QTest::mouseClick(f.rbSemEmpregados, Qt::LeftButton);
    espera.stop();
    EXPECT_TRUE(avisou);
    // The notice took the activation, and the focus checks below need the dialog active again.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    digita(f.deRazao, QStringLiteral("OBRA DA CONSTRUTORA"));
    roteiro.limpa();
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{TextoCatalogo(QStringLiteral("0133"))});
    EXPECT_EQ(QApplication::focusWidget(), f.rbSemEmpregados);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Nenhum);

    // A prefix of a small letter.
    QTest::mouseClick(f.rbComEmpregados, Qt::LeftButton);
    roteiro.limpa();
    digita(f.dePrefixo, QStringLiteral("a"));
    EXPECT_EQ(textos(), QStringList{TextoCatalogo(QStringLiteral("0060"))});
    EXPECT_EQ(QApplication::focusWidget(), f.dePrefixo);
    EXPECT_TRUE(estabelecimentos().isEmpty());
}

TEST_F(NovaDeclTeste, TheSameKeyIsRefusedOnLeavingThePrefixAndOnOk)
{
    // Two stored keys for two different refusals: the first is met again with the same type, the
    // second with the other type.
    insereEstab(Cnpj, QStringLiteral("00"), QStringLiteral("1"));
    insereEstab(CnpjECei, QStringLiteral("01"), QStringLiteral("3"));

    // Ok from the inscription, the prefix never visited: "00" is the same key.
    f.deRazao->setText(QStringLiteral("EMPRESA TESTE LTDA"));
    QTest::keyClicks(f.deInscricao, Cnpj);
    QTest::keyClick(f.deInscricao, Qt::Key_O, Qt::AltModifier);
    // The accelerator clicks the button a moment later.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !textos().isEmpty(); }));
    EXPECT_EQ(textos(), QStringList{TextoCatalogo(QStringLiteral("1000"))});
    EXPECT_EQ(QApplication::focusWidget(), f.dePrefixo);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Nenhum);

    // The same key again, this time refused on leaving the prefix with Tab and not through Ok.
    roteiro.limpa();
    digita(f.dePrefixo, QStringLiteral("00"));
    EXPECT_EQ(textos(), QStringList{TextoCatalogo(QStringLiteral("1000"))});
    EXPECT_EQ(QApplication::focusWidget(), f.dePrefixo);

    // A number valid both ways, stored as a CEI and typed as a CNPJ.
    digita(f.deInscricao, CnpjECei);
    roteiro.limpa();
    digita(f.dePrefixo, QStringLiteral("01"));
    EXPECT_EQ(textos(), QStringList{TextoCatalogo(QStringLiteral("1009"))});
    EXPECT_EQ(estabelecimentos().size(), 2);
}

TEST_F(NovaDeclTeste, AnotherPrefixOfAnExistingInscriptionOffersTheCopy)
{
    insereEstab(Cnpj, QStringLiteral("01"), QStringLiteral("1"));
    digita(f.deInscricao, Cnpj);
    roteiro.limpa();
    // The answer is queued first because the question comes up while digita is leaving the prefix.
    // A no keeps the focus on the prefix and stores nothing.
    roteiro.responde(Dialogos::Nao);
    digita(f.dePrefixo, QStringLiteral("02"));
    EXPECT_EQ(textos(), QStringList{TextoCatalogo(QStringLiteral("1001"))});
    EXPECT_EQ(QApplication::focusWidget(), f.dePrefixo);
    EXPECT_EQ(estabelecimentos().size(), 1);

    // After a yes the dialog ends with Ok by itself, with no click on the button and no name
    // typed.
    roteiro.responde(Dialogos::Sim);
    digita(f.dePrefixo, QStringLiteral("02"));
    EXPECT_EQ(f.resultadoModal(), TFormulario::Ok);
    EXPECT_EQ(campo(Cnpj, QStringLiteral("02"), QStringLiteral("EdEstabelecimento")), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(campo(Cnpj, QStringLiteral("02"), QStringLiteral("NoRazaoEstabelecimento")),
              QStringLiteral("EMPRESA ORIGINAL"));
    EXPECT_EQ(campo(Cnpj, QStringLiteral("02"), QStringLiteral("CoCnae")), QStringLiteral("01112"));
    // The copy takes address, name and activity code from the existing row, but not what belongs
    // to its links or contact: 000042 becomes 000000 and the e-mail is empty.
    EXPECT_EQ(campo(Cnpj, QStringLiteral("02"), QStringLiteral("NuVinculosEstabelecimento")), QStringLiteral("000000"));
    EXPECT_EQ(campo(Cnpj, QStringLiteral("02"), QStringLiteral("TxEmailEstabelecimento")), QString());
}

TEST_F(NovaDeclTeste, ACopyStoppedByACharacterTheFormRefusesIsKeptForOk)
{
    // Imported from an older file, its name holds a letter the entry forms refuse.
    insereEstab(Cnpj, QStringLiteral("01"), QStringLiteral("1"));
    Consulta q;
    // Plain SQL puts in a name that the form would not accept. No condition is needed, as the
    // table holds a single row.
    q.setSql(QStringLiteral("update BD8EMP set NoRazaoEstabelecimento = :n"));
    q.setParam(QStringLiteral("n"), QStringLiteral("PADARIA SÃO JOÃO"));
    q.execSql();
    digita(f.deInscricao, Cnpj);
    roteiro.limpa();
    roteiro.responde(Dialogos::Sim);
    digita(f.dePrefixo, QStringLiteral("02"));
    // The order matters: first the question about copying, then the refusal of the copied name,
    // which moves the focus to that field with its text still in place.
    EXPECT_EQ(textos(), (QStringList{TextoCatalogo(QStringLiteral("1001")), TextoCatalogo(QStringLiteral("0020"))}));
    EXPECT_EQ(QApplication::focusWidget(), f.deRazao);
    EXPECT_EQ(f.deRazao->text(), QStringLiteral("PADARIA SÃO JOÃO"));
    EXPECT_EQ(estabelecimentos().size(), 1);

    f.deRazao->setText(QStringLiteral("PADARIA SAO JOAO"));
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Ok);
    // Just the name was corrected by hand, so the address and the activity code in the new row
    // prove that the copied values were kept between the refusal and Ok.
    for (const auto &[nome, valor] : {std::pair{"NoRazaoEstabelecimento", "PADARIA SAO JOAO"},
                                      {"EdEstabelecimento", "RUA DAS FLORES"},
                                      {"CoCnae", "01112"},
                                      {"InOrviNegEstabelecimento", "0"},
                                      {"NuVinculosEstabelecimento", "000000"}})
        EXPECT_EQ(campo(Cnpj, QStringLiteral("02"), QLatin1String(nome)), QLatin1String(valor)) << nome;
}

TEST_F(NovaDeclTeste, CancelLeavesTheTableAsItWas)
{
    insereEstab(Cnpj, QStringLiteral("01"), QStringLiteral("1"));
    // A key different from the stored one, so a row left behind by Cancel would appear as a second
    // entry in the list.
    digita(f.deInscricao, Cei12);
    digita(f.dePrefixo, QStringLiteral("05"));
    QTest::mouseClick(f.BtCancelar, Qt::LeftButton);
    EXPECT_EQ(f.resultadoModal(), TFormulario::Cancela);
    EXPECT_EQ(estabelecimentos(), QStringList{Cnpj + QStringLiteral("/01")});
}

TEST_F(EntradaTeste, TheInscriptionTypeStartsFromItsDefaultAtEveryShowing)
{
    TfmTipoInscricao f;
    // The clicks are queued because pergunta() returns only when the dialog has been answered;
    // they run inside its event loop, once it is up.
    QMetaObject::invokeMethod(
        &f,
        [&f] {
            f.rbCEI->click();
            f.btOk->click();
        },
        Qt::QueuedConnection);
    EXPECT_EQ(f.pergunta(), QStringLiteral("CEI"));
    // The same object is shown a second time, after CEI was chosen. The earlier choice must be
    // gone, and Ok without touching anything gives CNPJ, which TipoInscricao holds as well.
    QMetaObject::invokeMethod(
        &f,
        [&f] {
            EXPECT_FALSE(f.rbCEI->isChecked());
            f.btOk->click();
        },
        Qt::QueuedConnection);
    EXPECT_EQ(f.pergunta(), QStringLiteral("CNPJ"));
    EXPECT_EQ(TipoInscricao, QStringLiteral("CNPJ"));
}

// The first notice is destroyed at the end of the inner block, so the second cannot see its check
// box. The choice has to have been saved by the click on Ok, even with no row there beforehand.
TEST_F(EntradaTeste, TheNoEmployeesNoticeCanBeSilenced)
{
    {
        TfmSemEmpregados aviso;
        EXPECT_TRUE(aviso.DeveMostrarAviso()); // no responsible row yet
        aviso.dkNaoMostrar->setChecked(true);
        aviso.btOk->click();
    }
    TfmSemEmpregados aviso;
    EXPECT_FALSE(aviso.DeveMostrarAviso());
    EXPECT_TRUE(aviso.dkNaoMostrar->isChecked());
}

} // namespace
