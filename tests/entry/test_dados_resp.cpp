/*
 * Drives the form for the responsible person through its real widgets and checks what it shows,
 * which messages it raises, where the focus ends and what reaches table BD8RESP. Sample
 * inscription numbers are searched for with the program's own validators before the tests run. A
 * test that needs a stored row writes it with poeResp before abre() shows the form, then moves the
 * focus to trigger the checks made on leaving a field. After Ok or Cancel, the table is read again
 * through a separate Tabela, so pending edits in the form do not count as stored.
 */
#include "common/ugDigitos.h"
#include "db/udmBrivon.h"
#include "db/udmDadosResp.h"
#include "entry/PainelDadosResp.h"
#include "entry/ufmDadosResp.h"
#include "platform/Tabela.h"
#include "platform/gui/Mascara.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The first number made of `base` and two more digits that `valido` accepts.
QString comDigitos(const QString &base, const std::function<bool(const QString &)> &valido)
{
    // Tries the endings "00" to "99" in order. The width of 2 with zero fill keeps the length
    // fixed, so base "12" with d = 7 gives "1207", not "127".
    for (int d = 0; d < 100; ++d) {
        const QString n = base + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        if (valido(n))
            return n;
    }
    // An empty result means that none of the hundred endings passed. The inscription test asserts
    // that its samples are not empty before using them.
    return {};
}

// These constants are built in the order written, before main runs. Completo further down uses
// Cpf, so it has to stay below it.
const QString Cpf = comDigitos(QStringLiteral("123456789"), ValidaCPF);
// Ten digits plus two make twelve, and "00" in front makes the fourteen that the validator is
// given. Numbers that also pass as a CNPJ are skipped, so this sample is valid as one kind only.
const QString Cei = comDigitos(QStringLiteral("1234567890"), [](const QString &n) {
    return ValidaCEI(QStringLiteral("00") + n) && !ValidaCNPJ(QStringLiteral("00") + n);
});
const QString Cnpj = comDigitos(QStringLiteral("112223330001"), ValidaCNPJ);

// Twelve digits valid as a CEI whose fourteen, with "00", are also a valid CNPJ.
QString ambos()
{
    // The counter is padded to eight digits after "12", so b = 1000 gives "1200001000". comDigitos
    // adds two digits to make twelve, and the lambda tests them with "00" in front, as fourteen.
    for (int b = 1000; b < 100000; ++b) {
        const QString n = comDigitos(QStringLiteral("12%1").arg(b, 8, 10, QLatin1Char('0')), [](const QString &n) {
            return ValidaCEI(QStringLiteral("00") + n) && ValidaCNPJ(QStringLiteral("00") + n);
        });
        if (!n.isEmpty())
            return n;
    }
    return {};
}

// Tests compare dialogs with the text from the message table, so a reworded message does not break
// them. It reads through dmBrivon, so call it while the fixture's data module exists. An unknown
// number gives a null string.
QString catalogo(const char *numero)
{
    Tabela &t = dmBrivon->taMensagem;
    return t.findKey({QLatin1String(numero)}) ? t.asString(QStringLiteral("TxMensagem")) : QString();
}

// Call it before abre(), so that the row is there when the form opens. Fields left out of `campos`
// are not set here.
void poeResp(const QHash<QString, QString> &campos)
{
    Tabela t(QStringLiteral("BD8RESP"));
    t.open();
    t.append();
    for (auto i = campos.begin(); i != campos.end(); ++i)
        t.setString(i.key(), i.value());
    t.post();
}

QString lidoResp(const QString &campo)
{
    Tabela t(QStringLiteral("BD8RESP"));
    t.open();
    return t.eof() ? QStringLiteral("<none>") : t.asString(campo);
}

// A responsible person that passes every check.
const QHash<QString, QString> Completo{{"CoCgcCeiResponsavel", "000" + Cpf},
                                       {"InInscrResponsavel", "4"},
                                       {"NoResponsavelArquivo", "MARIA DA SILVA"},
                                       {"EdLogradouroRespArquivo", "RUA DAS FLORES"},
                                       {"NuLogradouroRespArquivo", "000123"},
                                       {"NoBairroRespArquivo", "CENTRO"},
                                       {"CoCepRespArquivo", "70040010"},
                                       {"CoMunicipioRespArquivo", "5300108"},
                                       {"NoMunicipioRespArquivo", "BRASILIA"},
                                       {"SgUfRespArquivo", "DF"},
                                       {"NuFoneDDD", "61"},
                                       {"NuFoneAssinante", "32251234"},
                                       {"TxEMailRespArquivo", "MARIA@EXEMPLO.COM.BR"}};

// Members are destroyed in reverse order, so the form `f` goes before the data module, the dialog
// script and the data folder declared above it. `p` is borrowed from the form and is null until
// abre() has run.
class DadosResp : public ::testing::Test {
protected:
    void abre()
    {
        f = std::make_unique<TfmDadosResp>();
        p = f->Painel;
        f->show();
        f->activateWindow();
        // Focus changes reach the widgets properly only in an active window, and these tests
        // depend on them, so wait here before touching a field.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    // Types into an edit as the user does (the row follows the text).
    static void digita(QLineEdit *e, const QString &texto)
    {
        // The focus comes first, so that a later sai() really leaves this field. setText does not
        // emit textEdited, which Qt keeps for the user's own edits, so the signal is sent by hand.
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        emit e->textEdited(texto);
    }
    // Moving the focus to `para` is what makes the field being left run its check.
    static void sai(QWidget *para) { para->setFocus(Qt::TabFocusReason); }

    PastaDadosTeste m_pasta;
    DialogosRoteiro m_dialogos;
    TdmBrivon m_brivon;
    std::unique_ptr<TfmDadosResp> f;
    TPainelDadosResp *p = nullptr;
};

TEST_F(DadosResp, InscricaoPeloTamanhoDigitado)
{
    const QString dupla = ambos();
    ASSERT_FALSE(Cpf.isEmpty() || Cei.isEmpty() || Cnpj.isEmpty() || dupla.isEmpty());
    struct Caso {
        QString digitado, tipo, gravado, inscr;
        const char *mensagem;
    };
    // The length decides the kind: 11 digits are a CPF (type 4), 12 a CEI (type 3) and 14 a CNPJ
    // (type 1). What is stored has 14 digits, so a CPF gains "000" and a CEI "00". A CPF typed
    // with its zeros already has 14 digits and is refused.
    const QList<Caso> casos{
        {Cpf, "CPF", "000" + Cpf, "4", nullptr},
        {"000" + Cpf, "", "", "", "0054"},
        {Cei, "CEI", "00" + Cei, "3", nullptr},
        {"00" + Cei, "", "", "", "1004"},
        {Cnpj, "CNPJ", Cnpj, "1", nullptr},
        {Cnpj.mid(1), "", "", "", "0054"},
        // Valid as both kinds: the length typed decides, any other length is refused.
        {"00" + dupla, "CNPJ", "00" + dupla, "1", nullptr},
        {dupla, "CEI", "00" + dupla, "3", nullptr},
        {"0" + dupla, "", "", "", "0054"},
    };
    abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        // The cases share one form. Dialogs and both row fields are emptied, or a refused case,
        // which expects empty fields, would see the values of the accepted one before it.
        m_dialogos.limpa();
        dmDadosResp->ta8Resp.setString(QStringLiteral("CoCgcCeiResponsavel"), QString());
        dmDadosResp->ta8Resp.setString(QStringLiteral("InInscrResponsavel"), QString());
        p->mdInscricao->setFocus(Qt::TabFocusReason);
        p->mdInscricao->setValor(c.digitado);
        sai(p->deNome);
        EXPECT_EQ(p->edTipoInscricao->text(), c.tipo);
        EXPECT_EQ(dmDadosResp->ta8Resp.asString(QStringLiteral("CoCgcCeiResponsavel")), c.gravado);
        EXPECT_EQ(dmDadosResp->ta8Resp.asString(QStringLiteral("InInscrResponsavel")), c.inscr);
        if (c.mensagem) {
            EXPECT_EQ(m_dialogos.textos(), QStringList{catalogo(c.mensagem)});
            // A refusal brings the focus back to the inscription, while an accepted number lets it
            // go on to the name.
            EXPECT_EQ(QApplication::focusWidget(), p->mdInscricao);
        } else {
            EXPECT_TRUE(m_dialogos.mostradas().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), p->deNome);
        }
    }
}

TEST_F(DadosResp, MostraInscricaoComAMascaraDoTipo)
{
    poeResp({{"CoCgcCeiResponsavel", "00" + Cei}, {"InInscrResponsavel", "3"}});
    abre();
    sai(p->deNome);
    EXPECT_EQ(p->edTipoInscricao->text(), QStringLiteral("CEI"));
    // The two leading zeros of the stored value are dropped and the twelve digits grouped
    // 2-3-2.3-1/1, so this sample starts "12-345-67.890-" and ends with its last two digits parted
    // by a slash.
    EXPECT_EQ(p->mdInscricao->text(),
              QStringLiteral("%1-%2-%3.%4-%5/%6")
                  .arg(Cei.mid(0, 2), Cei.mid(2, 3), Cei.mid(5, 2), Cei.mid(7, 3), Cei.mid(10, 1), Cei.mid(11, 1)));
}

TEST_F(DadosResp, SemDDDNemTelefoneFocaODDD)
{
    abre();
    digita(p->deTelefone, QString());
    sai(p->deEmail);
    EXPECT_EQ(m_dialogos.textos(), QStringList{catalogo("3101")});
    // With both fields empty, the focus goes to the area code, not back to the phone that was just
    // left.
    EXPECT_EQ(QApplication::focusWidget(), p->deDDD);
}

TEST_F(DadosResp, MunicipioPreencheNomeEUF)
{
    abre();
    digita(p->deCep, QStringLiteral("70040010"));
    digita(p->deCodMunicipio, QStringLiteral("5300108"));
    sai(p->deDDD);
    EXPECT_TRUE(m_dialogos.mostradas().isEmpty()) << m_dialogos.textos().join('\n').toStdString();
    EXPECT_EQ(p->deNomeMunicipio->text(), QStringLiteral("BRASILIA"));
    EXPECT_EQ(p->deUF->text(), QStringLiteral("DF"));
    // An empty code empties them.
    digita(p->deCodMunicipio, QString());
    // digita took the focus back to the code, so this is a second departure from it, now with the
    // code empty.
    sai(p->deDDD);
    EXPECT_TRUE(p->deNomeMunicipio->text().isEmpty());
}

// The pick button keeps the focus after a pick: Tab goes on to the phone, as from the code.
TEST_F(DadosResp, TabDepoisDoBotaoDoMunicipioVaiAoDDD)
{
    abre();
    // The focus is set without a click, so the pick form does not open and the Tab key is tested
    // alone.
    p->bbMunicipio->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(p->bbMunicipio, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), p->deDDD);
}

TEST_F(DadosResp, OkGravaNumeroComZerosEAparaTelefone)
{
    poeResp(Completo);
    abre();
    EXPECT_EQ(p->deNumero->text(), QStringLiteral("123"));
    // Entering and leaving the number without an edit must not bring back the zeros: "000123"
    // stays "123" on screen, yet Ok writes six digits again.
    sai(p->deNumero);
    sai(p->deComplemento);
    EXPECT_EQ(p->deNumero->text(), QStringLiteral("123"));
    p->dkEnviar->setChecked(true);
    f->bbOk->click();
    EXPECT_TRUE(m_dialogos.mostradas().isEmpty()) << m_dialogos.textos().join('\n').toStdString();
    EXPECT_EQ(f->resultadoModal(), TFormulario::Ok);
    EXPECT_EQ(lidoResp(QStringLiteral("NuLogradouroRespArquivo")), QStringLiteral("000123"));
    EXPECT_EQ(lidoResp(QStringLiteral("InReciboParaRespArquivo")), QStringLiteral("True"));
}

// "&Ok" checks the area code too: a letter in it is refused and nothing is posted.
TEST_F(DadosResp, OkConfereODDD)
{
    poeResp(Completo);
    abre();
    digita(p->deDDD, QStringLiteral("6X"));
    f->bbOk->setFocus(Qt::OtherFocusReason);
    // Moving to the button leaves the area code and may already raise a message. Clearing here
    // makes the list below hold just what the click itself raised.
    m_dialogos.limpa();
    f->bbOk->click();
    EXPECT_EQ(m_dialogos.textos(), QStringList{catalogo("0400")});
    EXPECT_EQ(QApplication::focusWidget(), p->deDDD);
    EXPECT_NE(f->resultadoModal(), TFormulario::Ok);
    EXPECT_EQ(lidoResp(QStringLiteral("NuFoneDDD")), QStringLiteral("61"));
}

TEST_F(DadosResp, CancelarNaoConfereNemGrava)
{
    poeResp(Completo);
    abre();
    digita(p->deNome, QStringLiteral("X"));
    // The name has an unsaved edit at this point. Leaving it for Cancel must raise no message, and
    // the stored name must survive the click.
    sai(f->bbCancelar);
    EXPECT_TRUE(m_dialogos.mostradas().isEmpty());
    f->bbCancelar->click();
    EXPECT_EQ(f->resultadoModal(), TFormulario::Cancela);
    EXPECT_EQ(lidoResp(QStringLiteral("NoResponsavelArquivo")), QStringLiteral("MARIA DA SILVA"));
}

TEST_F(DadosResp, SemLinhaOkCriaAUnica)
{
    abre();
    p->mdInscricao->setFocus(Qt::TabFocusReason);
    p->mdInscricao->setValor(Cpf);
    for (auto [e, v] : std::initializer_list<std::pair<QLineEdit *, const char *>>{{p->deNome, "JOSE"},
                                                                                   {p->deLogradouro, "RUA A"},
                                                                                   {p->deNumero, "7"},
                                                                                   {p->deBairro, "CENTRO"},
                                                                                   {p->deCep, "70040010"},
                                                                                   {p->deCodMunicipio, "5300108"},
                                                                                   {p->deDDD, "61"},
                                                                                   {p->deTelefone, "32251234"}})
        digita(e, QLatin1String(v));
    // click() does not move the focus, so the phone, typed last, still has it when Ok runs.
    f->bbOk->click();
    EXPECT_TRUE(m_dialogos.mostradas().isEmpty()) << m_dialogos.textos().join('\n').toStdString();
    Tabela t(QStringLiteral("BD8RESP"));
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.asString(QStringLiteral("CoCgcCeiResponsavel")), "000" + Cpf);
    // The number is padded to six digits, so "7" is stored as "000007". The state below was never
    // typed; it comes from the municipality code.
    EXPECT_EQ(t.asString(QStringLiteral("NuLogradouroRespArquivo")), QStringLiteral("000007"));
    EXPECT_EQ(t.asString(QStringLiteral("SgUfRespArquivo")), QStringLiteral("DF"));
}

// Names and addresses go to the row in upper case as they are typed, as in the other forms.
TEST_F(DadosResp, NomesEEnderecoEmMaiusculas)
{
    poeResp(Completo);
    abre();
    const QList<std::pair<QLineEdit *, QString>> campos{{p->deNome, "NoResponsavelArquivo"},
                                                        {p->deLogradouro, "EdLogradouroRespArquivo"},
                                                        {p->deComplemento, "TxComplementoRespArquivo"},
                                                        {p->deBairro, "NoBairroRespArquivo"},
                                                        {p->deEmail, "TxEMailRespArquivo"}};
    for (const auto &[e, campo] : campos)
        digita(e, QStringLiteral("joao de castro"));
    // The loop also put a plain name in the e-mail, so a real address replaces it before Ok.
    digita(p->deEmail, QStringLiteral("joao@exemplo.com.br"));
    f->bbOk->click();
    EXPECT_TRUE(m_dialogos.mostradas().isEmpty()) << m_dialogos.textos().join('\n').toStdString();
    for (const auto &[e, campo] : campos) {
        EXPECT_EQ(e->text(), e->text().toUpper());
        EXPECT_EQ(lidoResp(campo), lidoResp(campo).toUpper()) << campo.toStdString();
        // An empty text equals its own upper case, so without this line a field that was never
        // stored would pass.
        EXPECT_FALSE(lidoResp(campo).isEmpty()) << campo.toStdString();
    }
    EXPECT_EQ(lidoResp(QStringLiteral("TxEMailRespArquivo")), QStringLiteral("JOAO@EXEMPLO.COM.BR"));
}

} // namespace
