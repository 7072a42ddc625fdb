/*
 * Judges the responsible person's fields one at a time, reading each from the current table row,
 * not from its edit; the inscription alone is read from the edit. A check passes the value to a
 * rule, keeps the resulting code in CodigoResp, and then either stores the tidied value or shows
 * the message and moves the focus. The inscription is stored as 14 characters plus a kind code,
 * and the mask is chosen from that kind. The number check leaves its value behind for the
 * complement check, so their order matters.
 */
#include "entry/ugDadosResp.h"

#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "db/udmDadosResp.h"
#include "platform/gui/Formulario.h"
#include "platform/gui/Mascara.h"
#include "rules/ugCriticaEstabelecimento.h"
#include "rules/ugCriticaOrvi.h"

#include <QLineEdit>

namespace {

QString CodigoResp; // the code of the last check
// ValidaComplementoResp judges number and complement together from this copy, so ValidaNumeroResp
// has to run before it; otherwise the number is an earlier one or empty.
QString NumeroResp; // the house number as ValidaNumeroResp read it

const QString Aceito = QStringLiteral("0000");

Tabela &resp()
{
    // The data module must exist before any check is called: the pointer is not tested.
    return dmDadosResp->ta8Resp;
}

QString valor(const char *campo)
{
    return resp().asString(QLatin1String(campo));
}

void guarda(const char *campo, const QString &texto)
{
    resp().setString(QLatin1String(campo), texto);
}

// An empty code and "0000" both mean accepted. The municipality check has codes of its own and
// must not be tested with this.
bool recusado(const QString &codigo)
{
    return !codigo.isEmpty() && codigo != Aceito;
}

void foca(QWidget *edit)
{
    if (!edit)
        return;
    // A TFormulario takes the refusal itself through recusaEm; in any other window the edit simply
    // gets the focus.
    if (auto *formulario = qobject_cast<TFormulario *>(edit->window()))
        formulario->recusaEm(edit);
    else
        edit->setFocus(Qt::OtherFocusReason);
}

// Message, focus, abort.
bool recusa(const QString &codigo, QWidget *edit)
{
    MostraMensagem(codigo);
    foca(edit);
    return false;
}

// Runs a rule that trims its value; stores the trimmed value when it is accepted.
bool aparaEGuarda(QString (*regra)(QString &), const char *campo, QWidget *edit)
{
    QString texto = valor(campo);
    CodigoResp = regra(texto);
    if (recusado(CodigoResp))
        return recusa(CodigoResp, edit);
    // The rule works on a copy, so a refused text stays in the row as the user typed it.
    guarda(campo, texto);
    return true;
}

bool focoEm(const QWidget *destino, const char *nome)
{
    return destino && destino->objectName() == QLatin1String(nome);
}

// One kind of inscription: its stored code, its name, its mask and where its digits begin. Shorter
// kinds are filled with zeros on the left up to 14, so the 11 digits of a CPF begin at 14 - 11 = 3
// and the 12 of a CEI at 2.
struct Tipo {
    const char *codigo;
    const char *nome;
    const char *mascara;
    int inicio; // first character of the stored 14 that the mask shows
};

const Tipo Cnpj{"1", "CNPJ", "99\\.999\\.999\\/9999\\-99;0;_", 0};
const Tipo Cei{"3", "CEI", "99\\-999\\-99\\.999\\-9\\/9;0;_", 2};
const Tipo Cpf{"4", "CPF", "999\\.999\\.999\\-99;0;_", 3};
const char *const MascaraEntrada = "99999999999999;0;_";

const Tipo &tipoDe(const QString &codigo)
{
    // Any code other than "1" and "3", an empty one included, is shown as a CPF.
    return codigo == QLatin1String("1") ? Cnpj : codigo == QLatin1String("3") ? Cei : Cpf;
}

void mostraInscricao(TEditMascarado *inscricao, QLineEdit *tipoEdit, const Tipo &tipo, const QString &valor14)
{
    inscricao->defineMascara(QLatin1String(tipo.mascara));
    // Drops the filling zeros: for a CPF, "00012345678901" from position 3 gives "12345678901",
    // shown as 123.456.789-01.
    inscricao->setValor(valor14.mid(tipo.inicio));
    tipoEdit->setText(QLatin1String(tipo.nome));
}

bool aceitaInscricao(TEditMascarado *inscricao, QLineEdit *tipoEdit, const Tipo &tipo, const QString &valor14)
{
    // Number and kind are stored together, because MascaraInscricaoResp later picks the mask from
    // the kind alone.
    guarda("CoCgcCeiResponsavel", valor14);
    guarda("InInscrResponsavel", QLatin1String(tipo.codigo));
    mostraInscricao(inscricao, tipoEdit, tipo, valor14);
    return true;
}

} // namespace

bool FocoEmAvancar(const QWidget *destino)
{
    return focoEm(destino, "bbAvancar");
}

bool FocoEmMunicipios(const QWidget *destino)
{
    return focoEm(destino, "bbMunicipios");
}

bool FocoEmCodMunicipio(const QWidget *destino)
{
    return focoEm(destino, "bbCodMunicipio");
}

const QString &UltimoCodigoResp()
{
    return CodigoResp;
}

void MascaraInscricaoResp(TEditMascarado *inscricao, QLineEdit *tipo)
{
    const QString armazenada = valor("CoCgcCeiResponsavel");
    if (AllTrim(armazenada).isEmpty())
        return;
    mostraInscricao(inscricao, tipo, tipoDe(valor("InInscrResponsavel")), armazenada);
}

void MascaraEntradaInscricaoResp(TEditMascarado *inscricao)
{
    // The digits are read under the old mask and put back under the new one, so changing masks
    // does not depend on what the edit does with its text.
    const QString digitos = inscricao->valor();
    inscricao->defineMascara(QLatin1String(MascaraEntrada));
    inscricao->setValor(digitos);
}

QStringList InscricoesRespCheias()
{
    QStringList textos;
    // Fourteen digits fill the longest mask; the CEI and CPF masks take only 12 and 11.
    for (const char *mascara : {Cnpj.mascara, Cei.mascara, Cpf.mascara, MascaraEntrada})
        textos << TextoExibido(ConverteMascara(QLatin1String(mascara)), QString(14, QLatin1Char('0')));
    return textos;
}

bool ValidaInscricaoResp(TEditMascarado *inscricao, QLineEdit *tipo)
{
    const QString digitado = AllTrim(inscricao->valor());
    // The length is taken before the zeros are added: afterwards every kind has 14 characters and
    // 12 typed digits could no longer be told from 14.
    const int n = int(digitado.size());
    const QString valor14 = ZerosEsquerda(digitado, 14);
    CodigoResp = CriticaInscricaoResponsavel(valor14, n);
    // A refusal also clears the kind shown, while the inscription stored in the row is left alone.
    const auto refuta = [&](const QString &codigo) {
        tipo->clear();
        return recusa(codigo, inscricao);
    };
    if (CodigoResp == QLatin1String("0049")) {
        // Valid as both: the length typed tells which. Any other length is refused,
        // never left as the inscription stored before.
        if (n == 14)
            return aceitaInscricao(inscricao, tipo, Cnpj, valor14);
        if (n == 12)
            return aceitaInscricao(inscricao, tipo, Cei, valor14);
        return refuta(QStringLiteral("0054"));
    }
    // Here the code settles the kind, but the length typed must agree: 14 for a CNPJ, 12 for a
    // CEI. A CEI typed with two zeros in front has n = 14 and is refused with 1004.
    if (CodigoResp == QLatin1String("0051"))
        return n == 14 ? aceitaInscricao(inscricao, tipo, Cnpj, valor14) : refuta(QStringLiteral("1003"));
    if (CodigoResp == QLatin1String("0052"))
        return n == 12 ? aceitaInscricao(inscricao, tipo, Cei, valor14) : refuta(QStringLiteral("1004"));
    if (CodigoResp == QLatin1String("0056"))
        return aceitaInscricao(inscricao, tipo, Cpf, valor14);
    return refuta(CodigoResp);
}

bool ValidaNomeResp(QWidget *edit)
{
    QString nome = valor("NoResponsavelArquivo");
    CodigoResp = CriticaRazaoSocial(nome, QString());
    if (recusado(CodigoResp))
        return recusa(CodigoResp, edit);
    guarda("NoResponsavelArquivo", nome);
    return true;
}

bool ValidaDDDResp(QWidget *edit, bool avisaUF)
{
    CodigoResp = CriticaDDD(valor("NuFoneDDD"));
    if (recusado(CodigoResp))
        return recusa(CodigoResp, edit);
    if (avisaUF)
        AvisaDDDUFResp();
    return true;
}

void AvisaDDDUFResp()
{
    // The first two characters of the municipality code stand for the state. The result stays in a
    // local, so this notice neither refuses the field nor changes UltimoCodigoResp.
    const QString codigo = CriticaDDDUF(valor("NuFoneDDD"), valor("CoMunicipioRespArquivo").left(2));
    if (recusado(codigo))
        MostraMensagem(codigo);
}

bool ValidaTelefoneResp(QWidget *telefone, QWidget *ddd)
{
    CodigoResp = CriticaTelefone(valor("NuFoneAssinante"));
    if (recusado(CodigoResp))
        return recusa(CodigoResp, telefone);
    CodigoResp = CriticaDDDTelefone(valor("NuFoneDDD"), valor("NuFoneAssinante"));
    // Replaced before the test, so the message and UltimoCodigoResp both give 3101. A refusal of
    // the pair sends the focus to the area code, not to the telephone.
    if (CodigoResp == QLatin1String("3102"))
        CodigoResp = QStringLiteral("3101");
    if (recusado(CodigoResp))
        return recusa(CodigoResp, ddd);
    return true;
}

bool ValidaLogradouroResp(QWidget *edit)
{
    return aparaEGuarda(CriticaLogradouro, "EdLogradouroRespArquivo", edit);
}

bool ValidaNumeroResp(QWidget *edit)
{
    NumeroResp = valor("NuLogradouroRespArquivo");
    CodigoResp = CriticaNumeroEndereco(ZerosEsquerda(AllTrim(NumeroResp), 6));
    if (recusado(CodigoResp))
        return recusa(CodigoResp, edit);
    const QString numero = AllTrim(NumeroResp);
    bool inteiro = false;
    const qint64 lido = numero.toLongLong(&inteiro);
    // Leading zeros are dropped, "0045" becoming "45"; a text that is not a whole number is stored
    // trimmed, and a blank one as empty.
    guarda("NuLogradouroRespArquivo", numero.isEmpty() ? QString() : inteiro ? QString::number(lido) : numero);
    return true;
}

bool ValidaComplementoResp(QWidget *edit)
{
    if (!aparaEGuarda(CriticaComplemento, "TxComplementoRespArquivo", edit))
        return false;
    // Runs only once the complement is accepted and stored, so the pair is judged with the trimmed
    // text.
    CodigoResp = CriticaNumeroOuComplemento(ZerosEsquerda(AllTrim(NumeroResp), 6), valor("TxComplementoRespArquivo"));
    if (recusado(CodigoResp))
        return recusa(CodigoResp, edit);
    return true;
}

bool ValidaBairroResp(QWidget *edit)
{
    return aparaEGuarda(CriticaBairro, "NoBairroRespArquivo", edit);
}

bool ValidaCepResp(QWidget *edit)
{
    CodigoResp = CriticaCEP(valor("CoCepRespArquivo"));
    if (recusado(CodigoResp))
        return recusa(CodigoResp, edit);
    return true;
}

bool ValidaMunicipioResp(QWidget *cep, QWidget *municipio)
{
    QString nome, uf, codigo;
    CodigoResp = CriticaOrvi.CriticaMunicipioCep(valor("CoMunicipioRespArquivo"), valor("CoCepRespArquivo"), nome, uf,
                                                 codigo);
    guarda("NoMunicipioRespArquivo", nome);
    guarda("SgUfRespArquivo", uf);
    // Both "0" and "4" accept. Otherwise the message comes from codigo, which the check fills in,
    // while CodigoResp only picks the edit: "1" the municipality, anything else the CEP.
    if (CodigoResp == QLatin1String("0") || CodigoResp == QLatin1String("4"))
        return true;
    return recusa(codigo, CodigoResp == QLatin1String("1") ? municipio : cep);
}

bool ValidaEmailResp(QWidget *edit)
{
    return aparaEGuarda(CriticaEmail, "TxEMailRespArquivo", edit);
}
