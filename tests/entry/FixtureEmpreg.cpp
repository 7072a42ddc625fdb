/*
 * Gives the employee form tests a data folder holding one establishment, the data modules and the
 * form, and takes them down again. A test first stores links straight into BD8VINC, then types
 * into the form, and at the end reads the table back to see what was saved. The constants Estab
 * and Pis tie these steps together: the same key is written in SetUp, used as default for a stored
 * link and looked up afterwards. Messages are recognised by comparing the catalogue text with what
 * the scripted dialogs recorded.
 */
#include "tests/entry/FixtureEmpreg.h"

#include "platform/Consulta.h"

#include <QLineEdit>

const EstabelecimentoEmpreg FixtureEmpreg::Estab{QStringLiteral("2003"), QStringLiteral("11222333000181"),
                                                 QStringLiteral("01"),   QStringLiteral("ALFA LTDA"),
                                                 QStringLiteral("1"),    false};
const QString FixtureEmpreg::Pis = QStringLiteral("12345678919");

void FixtureEmpreg::SetUp()
{
    // The order counts: the folder is opened before the data modules and tables are used, and the
    // form is made last, when its establishment is already stored.
    pasta.abre();
    apoio = std::make_unique<TdmBrivon>();
    entrada = std::make_unique<TdmEntradaDados>();
    Tabela emp(QStringLiteral("BD8EMP"));
    emp.open();
    emp.append();
    emp.setString(QStringLiteral("AnBase"), Estab.sAnoBase);
    emp.setString(QStringLiteral("CoCgcCeiEstabelecimento"), Estab.sInscricao);
    emp.setString(QStringLiteral("NuPrefixoEstabelecimento"), Estab.sPrefixo);
    emp.setString(QStringLiteral("NoRazaoEstabelecimento"), Estab.sRazaoSocial);
    emp.setString(QStringLiteral("InInscrEstabelecimento"), Estab.sTipoInscricao);
    // Stays at zero: `gravaVinculo` adds links without touching this count.
    emp.setString(QStringLiteral("NuVinculosEstabelecimento"), QStringLiteral("000000"));
    emp.post();
    emp.close();
    form = std::make_unique<TfmDadosEmpreg>();
}

void FixtureEmpreg::TearDown()
{
    // The reverse of the order in SetUp, so that the form goes before the data modules it was made
    // after.
    form.reset();
    entrada.reset();
    apoio.reset();
}

void FixtureEmpreg::gravaVinculo(const QHash<QString, QString> &campos)
{
    QHash<QString, QString> v{
        {QStringLiteral("AnBase"), Estab.sAnoBase},
        {QStringLiteral("CoCgcCeiEstabelecimento"), Estab.sInscricao},
        {QStringLiteral("NuPrefixoEstabelecimento"), Estab.sPrefixo},
        {QStringLiteral("CoPisPasepEmpregado"), Pis},
        {QStringLiteral("NoEmpregado"), QStringLiteral("MARIA DA SILVA")},
        {QStringLiteral("DaNascimentoEmpregado"), QStringLiteral("10051970")},
        {QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01021999")},
        {QStringLiteral("CoNacionalidade"), QStringLiteral("10")},
        {QStringLiteral("CoTipoRaca"), QStringLiteral("2")},
        {QStringLiteral("InDeficienteFisico"), QStringLiteral("2")},
        {QStringLiteral("InSexo"), QStringLiteral("2")},
        {QStringLiteral("CoInstrucao"), QStringLiteral("7")},
        {QStringLiteral("NuCartTrabEmpregado"), QStringLiteral("00001234567")},
        {QStringLiteral("CoCpfEmpregado"), QStringLiteral("00000000000")},
        {QStringLiteral("AnChegadaEmpregado"), QStringLiteral("0000")},
        {QStringLiteral("CoVinculo"), QStringLiteral("10")},
        {QStringLiteral("CoCausaDesligamento"), QStringLiteral("00")},
        {QStringLiteral("VaSalContratualEmpregado"), QStringLiteral("000123456")},
    };
    // Inserting an existing key replaces its value: {"CoCausaDesligamento", "11"} takes the place
    // of "00". The key columns can be changed in the same way.
    for (auto i = campos.cbegin(); i != campos.cend(); ++i)
        v.insert(i.key(), i.value());
    Tabela vinc(QStringLiteral("BD8VINC"));
    vinc.open();
    vinc.append();
    for (auto i = v.cbegin(); i != v.cend(); ++i)
        vinc.setString(i.key(), i.value());
    vinc.post();
    vinc.close();
}

QString FixtureEmpreg::campoGravado(const QString &pis, const QString &admissao, const QString &nome,
                                    const QString &campo)
{
    Tabela vinc(QStringLiteral("BD8VINC"));
    vinc.open();
    // The key needs all six parts in this order. The marker tells a link that is not there from a
    // field stored empty.
    if (!vinc.findKey({Estab.sAnoBase, Estab.sInscricao, Estab.sPrefixo, pis, admissao, nome}))
        return QStringLiteral("<nenhum>");
    return vinc.asString(campo);
}

int FixtureEmpreg::vinculosGravados()
{
    // Counts the whole table, whatever the establishment.
    Consulta q;
    q.setSql(QStringLiteral("SELECT count(*) AS n FROM BD8VINC"));
    q.open();
    return q.asInteger(QStringLiteral("n"));
}

QString FixtureEmpreg::mensagem(const QString &numero)
{
    Consulta q;
    q.setSql(QStringLiteral("SELECT TxMensagem FROM TB8MSG WHERE NuMensagem = :n"));
    q.setParam(QStringLiteral("n"), numero);
    q.open();
    return q.asString(QStringLiteral("TxMensagem"));
}

bool FixtureEmpreg::viu(const QString &numero) const
{
    // Looks for the text inside the dialog's, which may hold more than the message. The number
    // must exist in the catalogue, since an empty text is contained in any other.
    const QString texto = mensagem(numero);
    for (const QString &t : dialogos.textos())
        if (t.contains(texto))
            return true;
    return false;
}

void FixtureEmpreg::digita(QWidget *campo, const QString &texto, QWidget *destino)
{
    // Line edits are cleared first, so that the new text does not join the old, and then get one
    // key event per character, as from the keyboard. Any other widget just gains and loses the
    // focus.
    campo->setFocus(Qt::TabFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(campo)) {
        e->selectAll();
        e->del();
        QTest::keyClicks(e, texto);
    }
    if (destino)
        destino->setFocus(Qt::TabFocusReason);
    else
        QTest::keyClick(campo, Qt::Key_Tab);
}
