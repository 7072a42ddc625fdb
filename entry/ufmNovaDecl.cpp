/*
 * Collects the identifying values of a new establishment in a modal dialog and stores them as one
 * row of the establishment table. executa appends the row through prepara; each field is then
 * checked as it is left, and what the checks accept is held in the m_ members, from which grava
 * fills most of the key. Ok repeats all six checks in a fixed order, looks the key up, stores the
 * row and passes its key to the establishment form. Leaving the prefix can take a shorter path:
 * when the inscription is already stored under another prefix, the data may be copied and the row
 * stored at once. The appended row stays pending until grava posts it, so each way out must either
 * post it or close the table.
 */
#include "entry/ufmNovaDecl.h"

#include "common/gui/ugFuncoesGui.h"
#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "common/ugPrograma.h"
#include "db/udmEntradaDados.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmSemEmpregados.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/Tabela.h"
#include "platform/gui/Mascara.h"
#include "rules/ugCriticaEstabelecimento.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Shared state with two uses: checaInscricao writes its code here on every run, and checaExistente
// later overwrites it with the answer to the copy question. Code that needs the inscription code
// must read it before the prefix is left.
QString TipoInscricao;

namespace {

// The result that the Critica functions used here give for a valid value, with one exception:
// CriticaInscricao answers "0050", "0051" or "0052" for a usable number, so its result must not be
// compared with this one.
const QString Aceito = QStringLiteral("0000");
// Two masks per kind of number: plain digits while the field has the focus, punctuation once it is
// accepted. Ok counts the characters of valor() again with the punctuated mask in place, so the
// checks rely on valor() leaving the punctuation out.
const QString MascaraDigitacao = QStringLiteral("99999999999999;0;_");
const QString MascaraCNPJ = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
const QString MascaraCEI = QStringLiteral("99\\-999\\-99\\.999\\-9\\/9;0;_");
const QString MascaraCeiDigitacao = QStringLiteral("999999999999;0;_");

// Changes an edit's mask and keeps its value.
void trocaMascara(TEditMascarado *edit, const QString &mascara, const QString &valor)
{
    // The mask goes first, so that the value is laid out by the new mask and not by the one being
    // replaced.
    edit->defineMascara(mascara);
    edit->setValor(valor);
    edit->setCursorPosition(valor.size());
}

// The fields that the copy of an existing establishment takes over.
const char *const CamposCopiados[] = {"InOrviNegEstabelecimento",
                                      "CoCgcVinculado",
                                      "NoRazaoEstabelecimento",
                                      "TxUsoEstabelecimento",
                                      "EdEstabelecimento",
                                      "NuEnderecoEstabelecimento",
                                      "TxComplemEstabelecimento",
                                      "NoBairroEstabelecimento",
                                      "CoCepEstabelecimento",
                                      "CoMunicipio",
                                      "NoMunicEstabelecimento",
                                      "SgUf",
                                      "CoCnae",
                                      "CoNaturezaJuridica",
                                      "NuProprietEstabelecimento",
                                      "MeDataBase",
                                      "NuDDD",
                                      "NuTelefone",
                                      "InOptanteSimples",
                                      "InEncerramentoAtividade",
                                      "DaEncerramentoAtividade",
                                      "InPorte",
                                      "InParticipaPAT",
                                      "NuVinculoPatMaior5",
                                      "NuVinculoPatMenor5",
                                      "PoServicoProprio",
                                      "PoAdmCozinha",
                                      "PoRefeicaoConvenio",
                                      "PoRefeicaoTransportadora",
                                      "PoCestaAlimento",
                                      "PoAlimentacaoConvenio"};

// The values of a new row besides those the dialog's edits fill.
const struct {
    // A copied row is stored without these defaults. Each field here must therefore also stand in
    // CamposCopiados or be set by copia, as NuVinculosEstabelecimento, NuEstrangeirosEstabelec and
    // InOpcaoAberta are; otherwise a copy would leave it unset.
    const char *campo;
    // Read with fromLatin1, as the field name is, so both must stay plain ASCII.
    const char *valor;
} Padroes[] = {{"EdEstabelecimento", ""},
               {"TxComplemEstabelecimento", ""},
               {"NoBairroEstabelecimento", ""},
               {"NoMunicEstabelecimento", ""},
               {"SgUf", ""},
               {"NuDDD", ""},
               {"NuTelefone", ""},
               {"DaEncerramentoAtividade", ""},
               {"InParticipaPAT", ""},
               {"NuVinculoPatMaior5", ""},
               {"NuVinculoPatMenor5", ""},
               {"PoServicoProprio", ""},
               {"PoAdmCozinha", ""},
               {"PoRefeicaoConvenio", ""},
               {"PoRefeicaoTransportadora", ""},
               {"PoCestaAlimento", ""},
               {"PoAlimentacaoConvenio", ""},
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
               {"InOpcaoAberta", "0"}};

} // namespace

// Builds the widgets, then the tab order, then the checks that the base form runs when a field is
// left. No row exists yet at this point: prepara has to run before the checks that read the table.
TfmNovaDecl::TfmNovaDecl(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Brivon - Nova Declaração"));
    semIconesDaBorda();

    auto *layout = new QHBoxLayout(this);
    auto *painel = new QFrame(this);
    painel->setFrameShape(QFrame::StyledPanel);
    auto *botoes = new QVBoxLayout(painel);
    btOk = new QPushButton(QStringLiteral("&Ok"), painel);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), painel);
    botoes->addWidget(btOk);
    botoes->addWidget(BtCancelar);
    botoes->addStretch(1);
    layout->addWidget(painel);

    auto *grupo = new QGroupBox(QStringLiteral("Informações Iniciais do Estabelecimento"), this);
    auto *grade = new QGridLayout(grupo);
    auto *moldura = new QFrame(grupo);
    moldura->setFrameShape(QFrame::Panel);
    moldura->setFrameShadow(QFrame::Sunken);
    auto *ano = new QHBoxLayout(moldura);
    laAnoBase = new QLabel(moldura);
    ano->addWidget(laAnoBase);
    grade->addWidget(moldura, 0, 0, 2, 1);

    dgTipoOrvi = new QGroupBox(QStringLiteral("Tipo de Declaração"), grupo);
    auto *tipos = new QHBoxLayout(dgTipoOrvi);
    rbComEmpregados = new QRadioButton(QStringLiteral("Com Empregados"), dgTipoOrvi);
    rbSemEmpregados = new QRadioButton(QStringLiteral("Sem Empregados"), dgTipoOrvi);
    tipos->addWidget(rbComEmpregados);
    tipos->addWidget(rbSemEmpregados);
    grade->addWidget(dgTipoOrvi, 0, 1, 2, 3);

    auto rotulo = [grupo](const QString &texto, QWidget *edit) {
        auto *l = new QLabel(texto, grupo);
        l->setBuddy(edit);
        return l;
    };
    deInscricao = new TEditMascarado(grupo);
    edTipo = new QLineEdit(grupo);
    // Filled by mostraTipo from the result of the inscription check; it takes neither typing nor
    // focus, so the tab order skips it.
    edTipo->setReadOnly(true);
    edTipo->setFocusPolicy(Qt::NoFocus);
    edTipo->setMaximumWidth(60);
    dePrefixo = new TEditMascarado(grupo);
    // Two characters, the same length as the "00" that checaPrefixo puts in for an empty prefix.
    dePrefixo->setMaxLength(2);
    dePrefixo->setMaximumWidth(40);
    deCeiVinc = new TEditMascarado(grupo);
    deRazao = new TEditMascarado(grupo);
    deRazao->setMaxLength(52);
    laCeiVinc = rotulo(QStringLiteral("CEI Vinculado"), deCeiVinc);

    grade->addWidget(rotulo(QStringLiteral("Inscrição CNPJ/CEI"), deInscricao), 2, 0);
    grade->addWidget(rotulo(QStringLiteral("Prefixo"), dePrefixo), 2, 2);
    grade->addWidget(laCeiVinc, 2, 3);
    auto *inscricao = new QHBoxLayout;
    inscricao->addWidget(deInscricao, 1);
    inscricao->addWidget(edTipo);
    grade->addLayout(inscricao, 3, 0, 1, 2);
    grade->addWidget(dePrefixo, 3, 2);
    grade->addWidget(deCeiVinc, 3, 3);
    grade->addWidget(rotulo(QStringLiteral("Nome/Firma/Razão Social do Estabelecimento"), deRazao), 4, 0, 1, 4);
    grade->addWidget(deRazao, 5, 0, 1, 4);

    auto *uso = new QGroupBox(QStringLiteral("Para uso da empresa "), grupo);
    auto *usoLayout = new QHBoxLayout(uso);
    deUsoEmpresa = new TEditMascarado(uso);
    deUsoEmpresa->setMaxLength(12);
    usoLayout->addWidget(new QLabel(QStringLiteral("Identificação para uso exclusivo da empresa"), uso));
    usoLayout->addWidget(deUsoEmpresa);
    grade->addWidget(uso, 6, 0, 1, 4);
    grade->setColumnStretch(0, 3);
    grade->setColumnStretch(3, 2);
    layout->addWidget(grupo, 1);

    // Qt tabs in order of creation by default, and the buttons were created first; without this
    // chain the focus would start on Ok and Cancelar before the fields.
    setTabOrder(rbComEmpregados, rbSemEmpregados);
    setTabOrder(rbSemEmpregados, deInscricao);
    setTabOrder(deInscricao, dePrefixo);
    setTabOrder(dePrefixo, deCeiVinc);
    setTabOrder(deCeiVinc, deRazao);
    setTabOrder(deRazao, deUsoEmpresa);
    setTabOrder(deUsoEmpresa, btOk);
    setTabOrder(btOk, BtCancelar);

    // An empty inscription is refused by Ok, not on leaving it.
    defineChecagem(deInscricao,
                   [this](bool) { return inscricaoDigitada().isEmpty() ? Saida::Aceita : checaInscricao(); });
    // The prefix completes the key, so this is where the stored establishments are searched. The
    // search, with its offer to copy, runs just when the prefix itself is accepted and the form
    // asks for warnings; Ok does its own search without the offer.
    defineChecagem(dePrefixo, [this](bool MostraAvisos) {
        if (destinoNoTipo())
            return Saida::Aceita;
        const Saida s = checaPrefixo();
        return s == Saida::Aceita && MostraAvisos ? checaExistente(true) : s;
    });
    defineChecagem(deCeiVinc, [this](bool) { return destinoNoTipo() ? Saida::Aceita : checaCeiVinculado(); });
    defineChecagem(deRazao,
                   [this](bool MostraAvisos) { return destinoNoTipo() ? Saida::Aceita : checaRazao(MostraAvisos); });
    defineChecagem(deUsoEmpresa, [this](bool) { return destinoNoTipo() ? Saida::Aceita : checaUsoEmpresa(); });
    // Cancelar must be reachable from a field whose content would be refused.
    defineSemChecagem(BtCancelar);
    defineBotaoCancela(BtCancelar);

    connect(btOk, &QPushButton::clicked, this, &TfmNovaDecl::BtOkClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmNovaDecl::BtCancelarClick);
    // clicked, unlike toggled, is not emitted by setChecked. prepara and copia can thus set the
    // buttons without raising the warning for "Sem Empregados", but they must set m_orviNeg
    // themselves.
    connect(rbComEmpregados, &QRadioButton::clicked, this, [this] { m_orviNeg = QStringLiteral("0"); });
    connect(rbSemEmpregados, &QRadioButton::clicked, this, [this] {
        m_orviNeg = QStringLiteral("1");
        MostraAvisoSemEmpregados();
    });
    // Needed for the FocusIn events with which eventFilter brings the digit masks back.
    deInscricao->installEventFilter(this);
    deCeiVinc->installEventFilter(this);

    resize(639, 231);
    escala640();
    posicionaEntrada();
}

// The dialog works on the data module's establishment table and not on one of its own, so the
// pending row is visible to whatever else uses that table.
Tabela &TfmNovaDecl::registro() const
{
    return dmEntradaDados->ta8Empresa;
}

// Returns the modal result, Ok or Cancela when the dialog's own code ended it. After a store or
// Cancelar the table is already closed; the test below serves the other ways out, such as closing
// the window, where the row is still being inserted.
int TfmNovaDecl::executa()
{
    prepara();
    const int resultado = executaModal();
    // However the dialog ended, a row not stored is dropped.
    if (registro().state() == Tabela::Estado::Insercao)
        registro().close();
    return resultado;
}

// Resets every value that a previous run may have left, since the same dialog can be run again.
// The row is appended here, before anything is typed, because the checks and copia work on it.
void TfmNovaDecl::prepara()
{
    Tabela &t = registro();
    if (!t.isOpen())
        t.open();
    LimpaEdits(this);
    t.append();
    // The base year is set at once: checaExistente reads it back from this row as the first part
    // of the key.
    t.setString(QStringLiteral("AnBase"), QString::number(Programa::AnoBase()));
    laAnoBase->setText(QStringLiteral("Declaração Ano-Base %1").arg(Programa::AnoBase()));
    m_orviNeg = QStringLiteral("0");
    rbComEmpregados->setChecked(true);
    m_tipoInscr.clear();
    m_prefixo.clear();
    m_ceiVinculado.clear();
    // Empty means that nothing was copied, so Ok will write the defaults.
    m_inscricaoCopiada.clear();
    InscricaoGravada.clear();
    PrefixoGravado.clear();
    MostrarLista = false;
    // The focus is given last, after the masks are cleared; when the field receives it,
    // eventFilter puts the digit mask on.
    deInscricao->defineMascara(QString());
    desabilitaCeiVinculado();
    deInscricao->setFocus();
}

// The base form sees the event first and its answer is returned unchanged. The masks are switched
// in addition to its handling, never in place of it.
bool TfmNovaDecl::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool consumido = TFormulario::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn) {
        // While typed, the numbers take their digits only.
        if (objeto == deInscricao)
            trocaMascara(deInscricao, MascaraDigitacao, deInscricao->valor());
        else if (objeto == deCeiVinc && !deCeiVinc->isReadOnly()) {
            // The linked CEI is kept with 14 characters but typed with 12, so the two leading
            // zeros are dropped: "00123456789012" is shown as "123456789012". An emptied edit
            // stays empty, whatever was accepted before.
            const QString v = TodosZeros(m_ceiVinculado) ? QString() : m_ceiVinculado.right(12);
            trocaMascara(deCeiVinc, MascaraCeiDigitacao, deCeiVinc->valor().isEmpty() ? QString() : v);
        }
    }
    return consumido;
}

QString TfmNovaDecl::inscricaoDigitada() const
{
    return AllTrim(deInscricao->valor());
}

// The form the rule functions take. A number of exactly 12 characters gets "00" in front, so
// "123456789012" becomes "00123456789012"; other lengths pass unchanged, which lets checaInscricao
// refuse them by their real length.
QString TfmNovaDecl::inscricaoRegras() const
{
    const QString digitada = inscricaoDigitada();
    return digitada.size() == 12 ? QStringLiteral("00") + digitada : digitada;
}

// The form used in the table key, for searching as well as for storing. Both must go through here,
// or an existing establishment would not be found.
QString TfmNovaDecl::inscricaoArmazenada() const
{
    return ZerosEsquerda(inscricaoDigitada(), 14);
}

// True when the focus is on its way to the kind of declaration: the group itself or a button in
// it. Most field checks then accept without testing, so the user can change the kind while the
// field being left is still incomplete. With no destination known the answer is false and the
// field is tested.
bool TfmNovaDecl::destinoNoTipo() const
{
    return destinoSaida() && (destinoSaida() == dgTipoOrvi || dgTipoOrvi->isAncestorOf(destinoSaida()));
}

// Shows the message and then places the focus, so a check can report, position and refuse in a
// single return.
TFormulario::Saida TfmNovaDecl::recusa(const QString &mensagem, QWidget *foco)
{
    MostraMensagem(mensagem);
    return recusaEm(foco);
}

// Empties the stored number together with the edit; otherwise a CEI typed for an earlier CNPJ
// would still be written by grava. Read-only also keeps eventFilter from giving the field its mask
// back.
void TfmNovaDecl::desabilitaCeiVinculado()
{
    m_ceiVinculado.clear();
    deCeiVinc->defineMascara(QString());
    deCeiVinc->clear();
    deCeiVinc->setReadOnly(true);
    deCeiVinc->setEnabled(false);
    laCeiVinc->setEnabled(false);
}

void TfmNovaDecl::mostraTipo()
{
    edTipo->setText(m_tipoInscr == QLatin1String("1")   ? QStringLiteral("CNPJ")
                    : m_tipoInscr == QLatin1String("3") ? QStringLiteral("CEI")
                                                        : QString());
}

// Decides the kind of number from the rule's code and the typed length together. "0051" needs 14
// characters and gives a CNPJ, "0052" needs 12 and gives a CEI; "0050" fits both, so the length
// decides. Acceptance sets m_tipoInscr, which later checks depend on, and opens or shuts the
// linked CEI, which goes with a CNPJ alone.
TFormulario::Saida TfmNovaDecl::checaInscricao()
{
    const QString digitada = inscricaoDigitada();
    const qsizetype n = digitada.size();
    const QString codigo = CriticaInscricao(inscricaoRegras());
    TipoInscricao = codigo;
    const bool ambos = codigo == QLatin1String("0050");
    if ((ambos || codigo == QLatin1String("0051")) && n == 14) {
        m_tipoInscr = QStringLiteral("1");
        mostraTipo();
        trocaMascara(deInscricao, MascaraCNPJ, digitada);
        deCeiVinc->setReadOnly(false);
        deCeiVinc->setEnabled(true);
        laCeiVinc->setEnabled(true);
        return Saida::Aceita;
    }
    if ((ambos || codigo == QLatin1String("0052")) && n == 12) {
        m_tipoInscr = QStringLiteral("3");
        mostraTipo();
        trocaMascara(deInscricao, MascaraCEI, digitada);
        desabilitaCeiVinculado();
        return Saida::Aceita;
    }
    // The kind is forgotten before refusing, so that no later step works with the one found for an
    // earlier number.
    desabilitaCeiVinculado();
    m_tipoInscr.clear();
    edTipo->clear();
    // A code for a usable number that gets this far means that its length does not match: for
    // instance, 14 characters typed with a leading "00" that the rule takes for a CEI ("0052") end
    // in message "1004".
    if (codigo == QLatin1String("0051"))
        return recusa(QStringLiteral("1003"), deInscricao);
    if (codigo == QLatin1String("0052"))
        return recusa(QStringLiteral("1004"), deInscricao);
    // "0050" with a length that is neither: the number cannot be told apart.
    return recusa(ambos ? QStringLiteral("1003") : codigo, deInscricao);
}

// Tests the inscription against the kind just found, and the kind of declaration against both. It
// has to follow checaInscricao, which sets m_tipoInscr. A refused declaration puts the focus on
// the button now checked, because that is the choice to change.
TFormulario::Saida TfmNovaDecl::checaTipo()
{
    QString codigo = CriticaInscricaoTipo(inscricaoRegras(), m_tipoInscr);
    if (codigo != Aceito)
        return recusa(codigo, deInscricao);
    codigo = CriticaOrviNegativaCEI(m_orviNeg, m_tipoInscr, QStringLiteral("00") + m_ceiVinculado);
    if (codigo != Aceito)
        return recusa(codigo, rbSemEmpregados->isChecked() ? rbSemEmpregados : rbComEmpregados);
    return Saida::Aceita;
}

// An empty prefix is valid and becomes "00", in the edit as well. m_prefixo changes on acceptance
// alone and is what the key search and grava use, not the text of the edit.
TFormulario::Saida TfmNovaDecl::checaPrefixo()
{
    const QString prefixo = AllTrim(dePrefixo->text());
    if (prefixo.isEmpty()) {
        m_prefixo = QStringLiteral("00");
        dePrefixo->setText(m_prefixo);
        return Saida::Aceita;
    }
    const QString codigo = CriticaPrefixo(prefixo);
    if (codigo != Aceito)
        return recusa(codigo, dePrefixo);
    m_prefixo = prefixo;
    return Saida::Aceita;
}

// Nothing typed, or zeros throughout, means no linked CEI and is accepted. Otherwise the 12 typed
// digits get "00" in front, and the number must pass three rules: its own, the one for the
// inscription's kind and the one for the kind of declaration. m_ceiVinculado takes it after the
// last of them.
TFormulario::Saida TfmNovaDecl::checaCeiVinculado()
{
    QString cei = AllTrim(deCeiVinc->valor());
    if (cei.isEmpty() || TodosZeros(cei)) {
        m_ceiVinculado.clear();
        deCeiVinc->clear();
        return Saida::Aceita;
    }
    if (cei.size() < 14)
        cei.prepend(QStringLiteral("00"));
    QString codigo = CriticaCEIVinculado(cei);
    if (codigo == Aceito)
        codigo = CriticaCEIVinculadoTipo(m_tipoInscr, cei);
    if (codigo != Aceito)
        return recusa(codigo, deCeiVinc);
    codigo = CriticaOrviNegativaCEI(m_orviNeg, m_tipoInscr, QStringLiteral("00") + cei);
    if (codigo != Aceito)
        return recusa(codigo, rbSemEmpregados->isChecked() ? rbSemEmpregados : rbComEmpregados);
    m_ceiVinculado = cei;
    // Ok can run this check while the field still has the focus; the digit mask then stays, so
    // typing can go on.
    if (!deCeiVinc->hasFocus())
        trocaMascara(deCeiVinc, MascaraCEI, cei.right(12));
    return Saida::Aceita;
}

// With MostraAvisos a blank name passes and message "3625" is shown, so the field can be left
// empty for the moment. checaSeis passes false, which makes the rule apply to a blank name too
// before anything is stored.
TFormulario::Saida TfmNovaDecl::checaRazao(bool MostraAvisos)
{
    QString razao = deRazao->text();
    if (!AllTrim(razao).isEmpty() || !MostraAvisos) {
        const QString codigo = CriticaRazaoSocial(razao, deInscricao->valor());
        // The rule compares the name with the inscription, and "0053" sends the user to the
        // inscription instead of the name.
        if (codigo != Aceito)
            return recusa(codigo, codigo == QLatin1String("0053") ? deInscricao : deRazao);
        deRazao->setText(AllTrim(razao));
    }
    if (MostraAvisos)
        MostraMensagem(QStringLiteral("3625"));
    return Saida::Aceita;
}

TFormulario::Saida TfmNovaDecl::checaUsoEmpresa()
{
    const QString codigo = CriticaUsoEmpresa(deUsoEmpresa->text());
    return codigo == Aceito ? Saida::Aceita : recusa(codigo, deUsoEmpresa);
}

// Searches for the key in three steps. The full key already stored is refused. With ofereceCopia,
// the same year and inscription under another prefix lead to the offer to copy, and a yes stores
// the new row straight away. Anything else is accepted. An inscription or prefix still missing is
// accepted too, since there is no key to search for.
TFormulario::Saida TfmNovaDecl::checaExistente(bool ofereceCopia)
{
    const QString inscricao = inscricaoArmazenada();
    if (inscricaoDigitada().isEmpty() || m_prefixo.isEmpty())
        return Saida::Aceita;
    const QString ano = registro().asString(QStringLiteral("AnBase"));
    // A second table object does the searching, because moving registro() would disturb the row
    // being inserted.
    Tabela existente(QStringLiteral("BD8EMP"));
    existente.open();
    if (existente.findKey({ano, inscricao, m_prefixo})) {
        if (existente.asString(QStringLiteral("InInscrEstabelecimento")) == m_tipoInscr)
            return recusa(QStringLiteral("1000"), dePrefixo);
        // The key is taken by an establishment of the other kind. The message depends on whether
        // the number can be both CNPJ and CEI ("0050") or not.
        return recusa(CriticaInscricao(inscricao) == QLatin1String("0050") ? QStringLiteral("1009")
                                                                           : QStringLiteral("1003"),
                      dePrefixo);
    }
    // Year and inscription without the prefix: a row found here has another prefix, as the full
    // key was ruled out above.
    if (!ofereceCopia || !existente.findKey({ano, inscricao}))
        return Saida::Aceita;
    if (existente.asString(QStringLiteral("InInscrEstabelecimento")) != m_tipoInscr) {
        // A number valid as both kinds can belong to two different establishments, so the stored
        // one is no source for a copy and the new one goes on empty.
        if (CriticaInscricao(inscricao) == QLatin1String("0050"))
            return Saida::Aceita;
        return recusa(QStringLiteral("1003"), dePrefixo);
    }
    TipoInscricao = MostraMensagem(QStringLiteral("1001"));
    if (TipoInscricao != QLatin1String("mrYes"))
        return recusaEm(dePrefixo);
    copia(existente);
    // A refusal of these checks has put the focus where it belongs.
    if (!checaSeis())
        return Saida::Recusa;
    // Without the defaults, which would wipe the fields just copied.
    grava(false);
    entregaAoFormulario();
    return Saida::Aceita;
}

// Fills the pending row from the stored establishment and then brings the dialog into line with
// it. The second half is needed because grava writes the kind, name, linked CEI and company use
// from the dialog, over what the row holds.
void TfmNovaDecl::copia(const Tabela &origem)
{
    Tabela &t = registro();
    for (const char *campo : CamposCopiados) {
        const QString nome = QString::fromLatin1(campo);
        t.setString(nome, origem.asString(nome));
    }
    // Counts and state that belong to the source establishment start afresh in the new one.
    t.setString(QStringLiteral("NuVinculosEstabelecimento"), QStringLiteral("000000"));
    t.setString(QStringLiteral("NuEstrangeirosEstabelec"), QStringLiteral("00000"));
    t.setString(QStringLiteral("InOpcaoAberta"), QStringLiteral("0"));
    // Noted before the checks run, so that a refusal there does not lose the fact that the row
    // holds copied data; BtOkClick compares against it.
    m_inscricaoCopiada = inscricaoArmazenada();
    m_orviNeg = t.asString(QStringLiteral("InOrviNegEstabelecimento"));
    (m_orviNeg == QLatin1String("1") ? rbSemEmpregados : rbComEmpregados)->setChecked(true);
    mostraTipo();
    deRazao->setText(t.asString(QStringLiteral("NoRazaoEstabelecimento")));
    deUsoEmpresa->setText(t.asString(QStringLiteral("TxUsoEstabelecimento")));
    const QString cei = t.asString(QStringLiteral("CoCgcVinculado"));
    // A linked CEI is taken over for a CNPJ alone, and a value of zeros counts as none.
    if (m_tipoInscr == QLatin1String("1") && !cei.isEmpty() && !TodosZeros(cei)) {
        m_ceiVinculado = ZerosEsquerda(cei, 14);
        trocaMascara(deCeiVinc, MascaraCEI, m_ceiVinculado.right(12));
    }
}

// The order matters: the inscription settles m_tipoInscr and whether a linked CEI is possible, and
// the checks after it use both. The chain stops at the first refusal, so the user gets one message
// and one focus.
bool TfmNovaDecl::checaSeis()
{
    // Each refusal places itself (recusaEm).
    return checaInscricao() == Saida::Aceita && checaTipo() == Saida::Aceita && checaPrefixo() == Saida::Aceita
           && checaCeiVinculado() == Saida::Aceita && checaRazao(false) == Saida::Aceita
           && checaUsoEmpresa() == Saida::Aceita;
}

void TfmNovaDecl::BtOkClick()
{
    // The key is tested here too: Ok may come from any field, or after the
    // inscription changed behind a prefix that was already checked.
    if (!checaSeis() || checaExistente(false) == Saida::Recusa)
        return;
    // Defaults are written unless the row holds a copy of this very inscription. If a copy of
    // "00123456789012" was stopped by a check, Ok keeps its address and other fields; if the
    // inscription was changed since, the defaults replace them.
    grava(m_inscricaoCopiada != inscricaoArmazenada());
    entregaAoFormulario();
}

// Completes the pending row and stores it. The values must already have passed checaSeis, since
// nothing is tested here. The dialog's own fields are written in both cases, the defaults when
// comPadroes asks for them.
void TfmNovaDecl::grava(bool comPadroes)
{
    Tabela &t = registro();
    if (comPadroes)
        for (const auto &p : Padroes)
            t.setString(QString::fromLatin1(p.campo), QString::fromLatin1(p.valor));
    t.setString(QStringLiteral("CoCgcCeiEstabelecimento"), inscricaoArmazenada());
    t.setString(QStringLiteral("NuPrefixoEstabelecimento"), m_prefixo);
    t.setString(QStringLiteral("InInscrEstabelecimento"), m_tipoInscr);
    t.setString(QStringLiteral("InOrviNegEstabelecimento"), m_orviNeg);
    t.setString(QStringLiteral("CoCgcVinculado"), ZerosEsquerda(m_ceiVinculado, 14));
    t.setString(QStringLiteral("NoRazaoEstabelecimento"), AllTrim(deRazao->text()));
    t.setString(QStringLiteral("TxUsoEstabelecimento"), deUsoEmpresa->text());
    // Posting ends the insertion that executa looks for, so the stored row is not dropped there.
    // The public key is set afterwards and stays empty for a caller when nothing was stored.
    t.post();
    t.close();
    InscricaoGravada = inscricaoArmazenada();
    PrefixoGravado = m_prefixo;
}

// Runs when the row is stored and its table closed, so the establishment form gets the key and not
// the row. Its wish to see the list is copied out for the caller before estab goes out of scope.
void TfmNovaDecl::entregaAoFormulario()
{
    UsoFormularioEstab estab(this);
    estab->exibe(*this, true, QString::number(Programa::AnoBase()), InscricaoGravada, PrefixoGravado);
    MostrarLista = estab->MostrarLista;
    // The establishment form is done with the new establishment: so is this dialog.
    setResultadoModal(Ok);
}

void TfmNovaDecl::BtCancelarClick()
{
    // Closing drops the appended row: nothing was stored.
    registro().close();
    setResultadoModal(Cancela);
}
