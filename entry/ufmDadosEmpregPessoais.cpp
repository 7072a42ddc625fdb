// The personal data page of the employee form: its checks, the search for other
// links of the same employee and the PIS/PASEP lock of the edit mode.
#include "entry/ufmDadosEmpreg.h"

#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "db/udmEntradaDados.h"
#include "entry/CampoTabela.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/Tabela.h"
#include "rules/ugCriticaEmpregado.h"
#include "rules/ugCriticaEstabelecimento.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Checks the personal data page, fills it from another link of the same employee and keeps the
// PIS/PASEP fixed while a link is edited. Leaving the PIS/PASEP edit in insert mode starts the
// search, and the answer decides whether the data is copied, the form closes or typing goes on.
// The other edits run their check on exit and the confirmation repeats these checks, with
// MostraAvisos telling the two uses apart where they differ. Rule codes pass through sMensagem,
// and an accepted number is kept in sPisPasep, on which the searches here and on the admission
// page depend.
const QString Aceito = QStringLiteral("0000");

QString campo(const Tabela &t, const char *nome)
{
    return t.asString(QString::fromLatin1(nome));
}

} // namespace

// The second rule, which also needs the registration type, runs only if the number itself is
// accepted. After a refusal sPisPasep keeps its former value.
TFormulario::Saida TfmDadosEmpreg::ValidaPisPasep()
{
    const QString pis = AllTrim(dePisPasep->valor());
    sMensagem = CriticaPISPASEP(pis);
    if (sMensagem == Aceito)
        sMensagem = CriticaPISInicio(pis, sTipoInscricao);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, dePisPasep);
    sPisPasep = pis;
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaNome()
{
    // Without an accepted PIS/PASEP the name is not judged yet; on confirmation ValidaPisPasep has
    // run before this.
    if (sPisPasep.isEmpty())
        return Saida::Aceita;
    QString nome = campo(ta8Empreg, "NoEmpregado");
    sMensagem = CriticaNomeEmpregado(nome);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deNomeEmpregado);
    // The accepted name goes back to the table and the edit reloads it, so both hold the same
    // text.
    ta8Empreg.setString(QStringLiteral("NoEmpregado"), nome);
    deNomeEmpregado->leCampo();
    return Saida::Aceita;
}

// The date must be valid by itself before it is compared with other links and before the age is
// worked out. A different birth date under the same number gives notice "1053" and does not
// refuse.
TFormulario::Saida TfmDadosEmpreg::ValidaDataNascimento(bool MostraAvisos)
{
    const QString nascimento = campo(ta8Empreg, "DaNascimentoEmpregado");
    sMensagem = CriticaDataNascimento(nascimento);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deNascimento);
    if (VerificaPisDataNascimento() != Aceito && MostraAvisos)
        MostraMensagem(QStringLiteral("1053"));
    sMensagem = CriticaIdade(nascimento, QString::number(AnoReferencia));
    // Age code "0176" is a notice: it is shown on exit, passed over on confirmation and accepted
    // in both cases. Other codes refuse.
    if (sMensagem == QLatin1String("0176")) {
        if (MostraAvisos)
            MostraMensagem(sMensagem);
    } else if (sMensagem != Aceito) {
        return Recusa(sMensagem, deNascimento);
    }
    return Saida::Aceita;
}

// The flag is ignored: exit and confirmation check alike and both renew the description.
TFormulario::Saida TfmDadosEmpreg::ValidaRaca(bool)
{
    const QString raca = campo(ta8Empreg, "CoTipoRaca");
    sMensagem = CriticaRacaCor(raca);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deRaca);
    edTxRaca->setText(Descricao(QStringLiteral("TB8RACA"), raca, QStringLiteral("NoRaca")));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaSexo(bool MostraAvisos)
{
    sMensagem = CriticaSexo(campo(ta8Empreg, "InSexo"));
    if (sMensagem != Aceito && MostraAvisos)
        return Recusa(sMensagem, cbSexo);
    return Saida::Aceita;
}

// Besides checking the code, the exit check sets up the arrival year edit and picks the next
// focus. Code "10" is treated as Brazilian, for whom an arrival year has no use.
TFormulario::Saida TfmDadosEmpreg::ValidaNacionalidade(bool MostraAvisos)
{
    const QString nacionalidade = campo(ta8Empreg, "CoNacionalidade");
    sMensagem = CriticaNacionalidade(nacionalidade);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deNacionalidade);
    edTxNacionalidade->setText(Descricao(QStringLiteral("TB8NACIO"), nacionalidade, QStringLiteral("NoNacionalidade")));
    // On confirmation the method ends here, so that the focus does not jump and no notice appears
    // while the remaining checks run.
    if (!MostraAvisos)
        return Saida::Aceita;
    const bool brasileiro = AllTrim(nacionalidade) == QLatin1String("10");
    if (brasileiro) {
        // A year typed earlier under another nationality is cleared, since the user can no longer
        // reach it once the edit is disabled.
        ta8Empreg.setString(QStringLiteral("AnChegadaEmpregado"), {});
        deAnoChegada->leCampo();
    }
    deAnoChegada->setEnabled(!brasileiro);
    deAnoChegada->setFocusPolicy(brasileiro ? Qt::NoFocus : Qt::StrongFocus);
    // Follows setEnabled because a disabled widget cannot take the focus.
    ativa(tDadosPessoais, brasileiro ? static_cast<QWidget *>(deInstrucao) : deAnoChegada);
    if (!brasileiro) {
        ContaVinculos();
        // The notice needs more than 5 links and more than a third of them foreign. With 9 links,
        // 3 foreigners give 3.0 < 3, which is false, and 4 bring the message.
        if (QtdVinculos > 5 && QtdVinculos / 3.0 < QtdEstrangeiros)
            MostraMensagem(QStringLiteral("0393"));
    }
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaAnoChegada()
{
    QString ano = AllTrim(campo(ta8Empreg, "AnChegadaEmpregado"));
    // A blank year is judged as "0000", so the rules below get digits; the record itself stays
    // blank.
    if (ano.isEmpty())
        ano = QStringLiteral("0000");
    const QString nacionalidade = campo(ta8Empreg, "CoNacionalidade");
    sMensagem = CriticaAnoChegadaNumerico(ano);
    // Each rule runs only while the earlier ones accept, so the year is known to be numeric before
    // it is compared with the base year and the birth date.
    if (sMensagem == Aceito)
        sMensagem = CriticaAnoChegadaNacionalidade(ano, nacionalidade);
    if (sMensagem == Aceito)
        sMensagem = CriticaAnoChegadaAposAnoBase(ano, QString::number(AnoReferencia), nacionalidade);
    if (sMensagem == Aceito)
        sMensagem = CriticaAnoChegadaAntesNascimento(ano, campo(ta8Empreg, "DaNascimentoEmpregado"), nacionalidade);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deAnoChegada);
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaInstrucao()
{
    const QString instrucao = campo(ta8Empreg, "CoInstrucao");
    sMensagem = CriticaGrauInstrucao(instrucao);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deInstrucao);
    edTxInstrucao->setText(Descricao(QStringLiteral("TB8INSTR"), instrucao, QStringLiteral("NoInstrucao")));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaCarteiraTrabalho()
{
    // The rule sees the number padded to 11 digits, while the record keeps what was typed.
    // ValidaCPF pads it the same way.
    sMensagem = CriticaCarteiraTrabalho(ZerosEsquerda(AllTrim(campo(ta8Empreg, "NuCartTrabEmpregado")), 11));
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deCarteiraTrab);
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaCPF()
{
    const QString cpf = ZerosEsquerda(AllTrim(campo(ta8Empreg, "CoCpfEmpregado")), 11);
    sMensagem = CriticaCPF(cpf);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deCPF);
    // The two documents are judged together, and the refusal points to the work card, not to the
    // CPF. A blank CPF skips this method on exit, so that case is met on confirmation.
    sMensagem = CriticaCarteiraOuCPF(ZerosEsquerda(AllTrim(campo(ta8Empreg, "NuCartTrabEmpregado")), 11), cpf);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deCarteiraTrab);
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaUsoEmpregado()
{
    sMensagem = CriticaUsoEmpresa(campo(ta8Empreg, "TxUsoEmpregado"));
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deUsoEmpregado);
    return Saida::Aceita;
}

// Offers the data of a link already stored for this PIS/PASEP in the same establishment. Returns
// "3" when there is none, "1" when the user declines and "2" when the data was copied;
// dePisPasepSaida acts on these values.
QString TfmDadosEmpreg::BuscaDadosPisPasep()
{
    Consulta &q = dmEntradaDados->quBuscaEmpreg;
    q.setSql(
        QStringLiteral("SELECT NoEmpregado, DaNascimentoEmpregado, CoNacionalidade, AnChegadaEmpregado, CoInstrucao, "
                       "NuCartTrabEmpregado, CoTipoRaca, InDeficienteFisico, InSexo, CoCpfEmpregado FROM BD8VINC "
                       "WHERE AnBase = :sAnoBase AND CoCgcCeiEstabelecimento = :sInscricao "
                       "AND NuPrefixoEstabelecimento = :sPrefixo AND CoPisPasepEmpregado = :sPisPasep"));
    q.setParam(QStringLiteral("sAnoBase"), sAnoBase);
    q.setParam(QStringLiteral("sInscricao"), sInscricao);
    q.setParam(QStringLiteral("sPrefixo"), sPrefixo);
    q.setParam(QStringLiteral("sPisPasep"), sPisPasep);
    q.open();
    if (q.eof()) {
        q.close();
        return QStringLiteral("3");
    }
    // The first row is copied and the query closed before the question is shown. The names listed
    // here must match the columns of the SELECT.
    QHash<QString, QString> linha;
    for (const char *nome :
         {"NoEmpregado", "DaNascimentoEmpregado", "CoNacionalidade", "AnChegadaEmpregado", "CoInstrucao",
          "NuCartTrabEmpregado", "CoTipoRaca", "InDeficienteFisico", "InSexo", "CoCpfEmpregado"})
        linha.insert(QString::fromLatin1(nome), q.asString(QString::fromLatin1(nome)));
    q.close();
    if (MostraMensagem(QStringLiteral("1050")) == QLatin1String("mrNo"))
        return QStringLiteral("1");
    for (auto i = linha.cbegin(); i != linha.cend(); ++i) {
        // These three fields may be stored as zeros to mean no value, and go back into the form as
        // blanks: a CPF of "00000000000" becomes empty.
        const bool zeroVazio = i.key() == QLatin1String("AnChegadaEmpregado")
                               || i.key() == QLatin1String("NuCartTrabEmpregado")
                               || i.key() == QLatin1String("CoCpfEmpregado");
        ta8Empreg.setString(i.key(), zeroVazio && TodosZeros(i.value()) ? QString() : i.value());
    }
    // The loop changed only the record, so the edits have to be loaded from it.
    MostraCampos();
    return QStringLiteral("2");
}

// Counts links of this PIS/PASEP with another birth date. For an all-zero number the name is
// added, or unrelated employees would be counted together.
QString TfmDadosEmpreg::VerificaPisDataNascimento()
{
    const bool porNome = TodosZeros(sPisPasep);
    Consulta &q = dmEntradaDados->quBuscaEmpreg;
    q.setSql(QStringLiteral("SELECT count(*) AS Total FROM BD8VINC WHERE AnBase = :sAnoBase "
                            "AND CoCgcCeiEstabelecimento = :sInscricao AND NuPrefixoEstabelecimento = :sPrefixo "
                            "AND CoPisPasepEmpregado = :sPisPasep AND DaNascimentoEmpregado <> :Nascimento")
             + (porNome ? QStringLiteral(" AND NoEmpregado = :Nome") : QString()));
    q.setParam(QStringLiteral("sAnoBase"), sAnoBase);
    q.setParam(QStringLiteral("sInscricao"), sInscricao);
    q.setParam(QStringLiteral("sPrefixo"), sPrefixo);
    q.setParam(QStringLiteral("sPisPasep"), sPisPasep);
    q.setParam(QStringLiteral("Nascimento"), campo(ta8Empreg, "DaNascimentoEmpregado"));
    if (porNome)
        q.setParam(QStringLiteral("Nome"), AllTrim(deNomeEmpregado->valor()));
    q.open();
    const int outros = q.asInteger(QStringLiteral("Total"));
    q.close();
    // In edit mode the table may still hold the link's own former date.
    return outros >= (bInclusao ? 1 : 2) ? QStringLiteral("1053") : Aceito;
}

// Runs the search once for each new number. Outside insert mode, or with a blank edit, there is
// nothing to check.
TFormulario::Saida TfmDadosEmpreg::dePisPasepSaida()
{
    if (Modo != QLatin1String("I") || AllTrim(dePisPasep->valor()).isEmpty())
        return Saida::Aceita;
    if (ValidaPisPasep() == Saida::Recusa)
        return Saida::Recusa;
    // A zero number identifies no one and is not searched. Comparing with sPisPasepAnterior keeps
    // the question from coming back each time the edit is left unchanged.
    if (!TodosZeros(sPisPasep) && sPisPasep != sPisPasepAnterior) {
        sMensagem = BuscaDadosPisPasep();
        sPisPasepAnterior = sPisPasep;
        if (sMensagem == QLatin1String("2")) {
            ativa(tDadosPessoais, deCPF);
        } else if (sMensagem == QLatin1String("1")) {
            // The user declined the copy: the number is put in PisPasepProcurado before the form
            // closes, and the exit counts as accepted so that no refusal holds the focus.
            PisPasepProcurado = dePisPasep->valor();
            Fecha();
            return Saida::Aceita;
        }
    }
    sPisPasepAnterior = sPisPasep;
    return Saida::Aceita;
}

// In edit mode a changed number is put back after the message. Once restored, the field equals
// PisPasepInicial, so a further call returns at the first test and shows nothing.
void TfmDadosEmpreg::travaPisPasep()
{
    if (Modo != QLatin1String("A") || campo(ta8Empreg, "CoPisPasepEmpregado") == PisPasepInicial)
        return;
    Dialogos::erro(QStringLiteral("Você não pode alterar o código PIS/PASEP.\r"
                                  "Se o código está errado exclua esse empregado e inclua-o novamente."));
    ta8Empreg.setString(QStringLiteral("CoPisPasepEmpregado"), PisPasepInicial);
    dePisPasep->leCampo();
}

void TfmDadosEmpreg::ligaDadosPessoais()
{
    auto sePreenchido = [this](TEditCampo *edit, auto checagem) {
        defineChecagem(
            edit, [edit, checagem](bool) { return AllTrim(edit->valor()).isEmpty() ? Saida::Aceita : checagem(); });
    };
    // Like sePreenchido, but a blank code also clears its description, which would otherwise go on
    // naming the previous code.
    auto comDescricao = [this](TEditCampo *edit, QLineEdit *descricao, auto checagem) {
        defineChecagem(edit, [edit, descricao, checagem](bool) {
            if (AllTrim(edit->valor()).isEmpty()) {
                descricao->clear();
                return Saida::Aceita;
            }
            return checagem();
        });
    };
    defineChecagem(dePisPasep, [this](bool) { return dePisPasepSaida(); });
    sePreenchido(deNomeEmpregado, [this] { return ValidaNome(); });
    sePreenchido(deNascimento, [this] { return ValidaDataNascimento(true); });
    comDescricao(deRaca, edTxRaca, [this] { return ValidaRaca(true); });
    defineChecagem(cbSexo, [this](bool) {
        // ValidaSexo reads the record, not the combo, so the choice must be written first.
        gravaSexo();
        return ValidaSexo(true);
    });
    comDescricao(deNacionalidade, edTxNacionalidade, [this] { return ValidaNacionalidade(true); });
    sePreenchido(deAnoChegada, [this] { return ValidaAnoChegada(); });
    comDescricao(deInstrucao, edTxInstrucao, [this] { return ValidaInstrucao(); });
    sePreenchido(deCarteiraTrab, [this] { return ValidaCarteiraTrabalho(); });
    sePreenchido(deCPF, [this] { return ValidaCPF(); });
    // The last edit of the page: blank or accepted, it leads on to the admission page.
    defineChecagem(deUsoEmpregado, [this](bool) {
        if (!AllTrim(deUsoEmpregado->valor()).isEmpty() && ValidaUsoEmpregado() == Saida::Recusa)
            return Saida::Recusa;
        ativa(tAdmissao, deAdmissao);
        return Saida::Aceita;
    });
    // activated is emitted for a choice made by the user, not when code sets the combo, so loading
    // a record does not move the focus.
    connect(cbSexo, &QComboBox::activated, this, [this] {
        gravaSexo();
        deNacionalidade->setFocus(Qt::OtherFocusReason);
    });
}

// Writes the first letter of the shown text, or an empty value if nothing is chosen. The state
// test leaves the record alone when it is open for neither editing nor insertion.
void TfmDadosEmpreg::gravaSexo()
{
    if (ta8Empreg.state() == Tabela::Estado::Edicao || ta8Empreg.state() == Tabela::Estado::Insercao)
        ta8Empreg.setString(QStringLiteral("InSexo"), cbSexo->currentText().left(1));
}
