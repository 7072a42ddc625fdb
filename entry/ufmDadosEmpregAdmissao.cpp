// The admission page of the employee form: its checks and the links of the same
// employee with the same admission date.
#include "entry/ufmDadosEmpreg.h"

#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "db/udmEntradaDados.h"
#include "entry/CampoTabela.h"
#include "entry/DadosEmpreg.h"
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "rules/ugCriticaContrato.h"
#include "rules/ugCriticaEmpregado.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

// Checks the admission page with rule functions that return a code, "0000" meaning accepted, and
// ties those checks to the exits of the edits. Values come from the ta8Empreg record, except the
// salary, which is read from its edit; a refusal passes through Recusa with the code and the
// widget to correct. The confirmation runs the same methods again, and there MostraAvisos false
// leaves out the notices and the duplicate search. An accepted admission date is kept in
// sDaAdmissao, which the duplicate search, the loading of a stored link and the pay rules read
// later.
const QString Aceito = QStringLiteral("0000");

QString campo(const Tabela &t, const char *nome)
{
    return t.asString(QString::fromLatin1(nome));
}

} // namespace

// The refusal goes to the edit at fault, not always to the admission date: the age rule points to
// the birth date and the arrival rule to the arrival year.
TFormulario::Saida TfmDadosEmpreg::ValidaDataAdmissao(bool MostraAvisos)
{
    const QString admissao = campo(ta8Empreg, "DaAdmissaoEmpregado");
    sMensagem = PrimeiraRecusa(
        {CriticaDataAdmissao(admissao), CriticaAdmissaoAnoBase(admissao, QString::number(AnoReferencia)),
         CriticaAdmissaoAposEncerramento(campo(ta8Empresa, "DaEncerramentoAtividade"), admissao)});
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deAdmissao);
    const QString idade = CriticaAdmissaoIdade(campo(ta8Empreg, "DaNascimentoEmpregado"), admissao);
    // Code "0171" is a notice and lets the check go on. It waits in idade because the arrival rule
    // below overwrites sMensagem.
    if (idade != Aceito && idade != QLatin1String("0171"))
        return Recusa(idade, deNascimento);
    sMensagem = CriticaAdmissaoAntesChegada(campo(ta8Empreg, "AnChegadaEmpregado"), admissao,
                                            campo(ta8Empreg, "CoNacionalidade"));
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deAnoChegada);
    // Set before the duplicate search, which takes the date from sDaAdmissao and not from the
    // table.
    sDaAdmissao = admissao;
    if (!MostraAvisos)
        return Saida::Aceita;
    if (idade != Aceito)
        MostraMensagem(idade);
    return VerificaVinculoDuplicado();
}

TFormulario::Saida TfmDadosEmpreg::ValidaTipoAdmissao()
{
    const QString tipo = campo(ta8Empreg, "CoTipoAdmissao");
    sMensagem = CriticaTipoAdmissao(tipo);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deTipoAdmissao);
    edTxAdmissao->setText(Descricao(QStringLiteral("TB8TPADM"), tipo, QStringLiteral("NoTipoAdmissao")));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaSalarioContratual()
{
    return ValidaValor(edSalario, tAdmissao, CriticaSalario);
}

TFormulario::Saida TfmDadosEmpreg::ValidaHorasSemanais()
{
    // The rule gets two digits, so hours typed as "8" are checked as "08"; the record keeps the
    // text as typed.
    sMensagem = CriticaHorasSemanais(ZerosEsquerda(AllTrim(campo(ta8Empreg, "HoSemanaisEmpregado")), 2));
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deHoras);
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaTipoSalario(bool MostraAvisos)
{
    const QString tipo = campo(ta8Empreg, "CoTipoSalarioContratual");
    sMensagem = CriticaTipoSalario(tipo);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deTipoSalContratual);
    // The limits depend on both salary and type. A value outside them is a notice held in a local,
    // so sMensagem stays "0000" and the type is still accepted.
    const QString limites = CriticaLimitesSalario(ValorParaCentavos(edSalario->text()), tipo);
    if (limites != Aceito && MostraAvisos)
        MostraMensagem(limites);
    edTxSalContratual->setText(Descricao(QStringLiteral("TB8TPSAL"), tipo, QStringLiteral("NoTipoSalarioContratual")));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEmpreg::ValidaCBO(bool MostraAvisos)
{
    const QString cbo = campo(ta8Empreg, "CoCbo");
    sMensagem = CriticaCBOExiste(cbo);
    if (sMensagem != Aceito)
        return Recusa(sMensagem, deCBO);
    // A mismatch between schooling and occupation refuses only when the edit is left, and the
    // focus then goes to the schooling edit, not to the CBO.
    sMensagem = CriticaCBOInstrucao(campo(ta8Empreg, "CoInstrucao"), cbo);
    if (sMensagem != Aceito && MostraAvisos)
        return Recusa(sMensagem, deInstrucao);
    edTxCBO->setText(Descricao(QStringLiteral("TB8CBO"), cbo, QStringLiteral("NoCbo")));
    return Saida::Aceita;
}

// Looks for a stored link with the same establishment, PIS/PASEP and admission date, and decides
// from DaAdmissaoInicial whether a match is the link being edited, a clash with another one, or a
// reason to offer the stored link.
TFormulario::Saida TfmDadosEmpreg::VerificaVinculoDuplicado()
{
    // An all-zero PIS/PASEP does not tell employees apart, so the name joins the condition. The
    // Nome parameter is set under the same test, since the placeholder exists only then.
    const bool porNome = TodosZeros(sPisPasep);
    Consulta &q = dmEntradaDados->quBuscaEmpreg;
    q.setSql(QStringLiteral("SELECT DaAdmissaoEmpregado FROM BD8VINC WHERE AnBase = :sAnoBase "
                            "AND CoCgcCeiEstabelecimento = :sInscricao AND NuPrefixoEstabelecimento = :sPrefixo "
                            "AND CoPisPasepEmpregado = :sPisPasep AND DaAdmissaoEmpregado = :sDataAdm")
             + (porNome ? QStringLiteral(" AND NoEmpregado = :Nome") : QString()));
    q.setParam(QStringLiteral("sAnoBase"), sAnoBase);
    q.setParam(QStringLiteral("sInscricao"), sInscricao);
    q.setParam(QStringLiteral("sPrefixo"), sPrefixo);
    q.setParam(QStringLiteral("sPisPasep"), sPisPasep);
    q.setParam(QStringLiteral("sDataAdm"), sDaAdmissao);
    if (porNome)
        q.setParam(QStringLiteral("Nome"), AllTrim(deNomeEmpregado->valor()));
    q.open();
    const bool existe = !q.eof();
    // The result is copied and the query closed before a message can open, as quBuscaEmpreg is
    // shared with the searches of the personal page.
    const QString admissaoEncontrada = existe ? q.asString(QStringLiteral("DaAdmissaoEmpregado")) : QString();
    q.close();

    if (!existe) {
        ativa(tAdmissao, deTipoAdmissao);
        return Saida::Aceita;
    }
    // With an initial date, finding that same date means the link found itself. Another date
    // belongs to a different link, so the initial one goes back into the table, the edit and
    // sDaAdmissao together; otherwise the three would disagree.
    if (!DaAdmissaoInicial.isEmpty()) {
        if (admissaoEncontrada == DaAdmissaoInicial)
            return Saida::Aceita;
        ta8Empreg.setString(QStringLiteral("DaAdmissaoEmpregado"), DaAdmissaoInicial);
        deAdmissao->leCampo();
        sDaAdmissao = DaAdmissaoInicial;
        return Recusa(QStringLiteral("1058"), deAdmissao);
    }
    if (MostraMensagem(QStringLiteral("1051")) == QLatin1String("mrNo")) {
        ativa(tAdmissao, deAdmissao);
        return Saida::Aceita;
    }
    // Read before the cancel, which drops the record behind this edit; the name is still needed to
    // find a link with a zero PIS/PASEP.
    const QString nome = AllTrim(deNomeEmpregado->valor());
    ta8Empreg.cancel();
    bInclusao = false;
    CarregaVinculoExistente(nome);
    Modo = QStringLiteral("A");
    ativa(tDadosPessoais, deNomeEmpregado);
    return Saida::Aceita;
}

// Finds the stored link by PIS/PASEP and date, adding the name only for a zero number, and closes
// the form when there is none. PisPasepInicial is renewed here because travaPisPasep compares the
// record with it.
void TfmDadosEmpreg::CarregaVinculoExistente(const QString &nome)
{
    if (!localizaVinculo(sPisPasep, sDaAdmissao, TodosZeros(sPisPasep) ? nome : QString())) {
        Fecha();
        return;
    }
    ta8Empreg.edit();
    PisPasepInicial = sPisPasep;
    mostraVinculo();
}

void TfmDadosEmpreg::ligaAdmissao()
{
    // A blank edit may be left freely and loses its description; the confirmation calls the checks
    // directly, so blanks are judged there. The inner lambda captures by value because it outlives
    // this method.
    auto sePreenchido = [this](TEditCampo *edit, QLineEdit *descricao, auto checagem) {
        defineChecagem(edit, [edit, descricao, checagem](bool) {
            if (AllTrim(edit->valor()).isEmpty()) {
                if (descricao)
                    descricao->clear();
                return Saida::Aceita;
            }
            return checagem();
        });
    };
    sePreenchido(deAdmissao, nullptr, [this] { return ValidaDataAdmissao(true); });
    sePreenchido(deTipoAdmissao, edTxAdmissao, [this] { return ValidaTipoAdmissao(); });
    defineChecagem(edSalario, [this](bool) {
        const QString texto = AllTrim(edSalario->text());
        if (texto.isEmpty() || texto == QLatin1String("0,00"))
            return Saida::Aceita;
        return ValidaSalarioContratual();
    });
    sePreenchido(deHoras, nullptr, [this] { return ValidaHorasSemanais(); });
    sePreenchido(deTipoSalContratual, edTxSalContratual, [this] { return ValidaTipoSalario(true); });
    // Not wrapped in sePreenchido, so a blank CBO is checked on exit too. As the last edit of the
    // page, it leads on to the link page once accepted.
    defineChecagem(deCBO, [this](bool) {
        if (ValidaCBO(true) == Saida::Recusa)
            return Saida::Recusa;
        ativa(tVinculo, deVinculo);
        return Saida::Aceita;
    });
}
