/*
 * Edits one establishment's row, from its opening by key until the change is stored or dropped.
 * exibe finds the row and puts it in edit state, and the exit checks tied in ligaChecagens judge
 * the fields as the focus leaves them. Ok and Vinculos both go through ValidaEGrava, which repeats
 * the checks in a fixed order and then posts; the checks leave zero-padded values in members that
 * the post stores, so they have to run first. segue then leads to the employee form or list, and
 * fecha drops what is pending and clears the open marker. At the end stand the helpers that share
 * one form or list, or make one for a single use.
 */
#include "entry/ufmDadosEstab.h"

#include "common/gui/ugFuncoesGui.h"
#include "common/ugFuncoes.h"
#include "common/ugListas.h"
#include "common/ugMensagens.h"
#include "common/ugPrograma.h"
#include "db/ContagemVinculos.h"
#include "db/udmEntradaDados.h"
#include "entry/CampoTabela.h"
#include "entry/ufmConEmpreg.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmDadosEmpreg.h"
#include "entry/ufmSelecao.h"
#include "entry/ufmSemEmpregados.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "platform/gui/Mascara.h"
#include "platform/gui/Paginas.h"
#include "rules/ConsultaApoio.h"
#include "rules/ugCriticaEconomica.h"
#include "rules/ugCriticaEstabelecimento.h"
#include "rules/ugCriticaOrvi.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Doesn't own the form. UsoFormularioEstab sets it when it makes a form and resets it when that
// form goes.
TfmDadosEstab *fmDadosEstab = nullptr;

namespace {

const QString Aceito = QStringLiteral("0000");
// Fourteen digit places, the full length of the stored registration.
const QString MascaraCNPJ = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
// Twelve digit places. A CEI is stored with fourteen digits, two zeros in front, so it has to be
// cut with mid(2, 12) before it is put under this mask.
const QString MascaraCEI = QStringLiteral("99\\-999\\-99\\.999\\-9\\/9;0;_");
const QString MascaraCeiDigitacao = QStringLiteral("999999999999;0;_");

// The position in this array is the index used by dePercentual, m_percentual, RotulosPercentual
// and ValidaPercentual. Reordering it means reordering the labels and the arguments in
// ValidaTotalPercentuaisPAT as well.
const char *const CamposPercentual[6] = {"PoServicoProprio",   "PoAdmCozinha",    "PoRefeicaoTransportadora",
                                         "PoRefeicaoConvenio", "PoCestaAlimento", "PoAlimentacaoConvenio"};
const char *const RotulosPercentual[6] = {"Serviço próprio",   "Administração de cozinhas", "Refeição transportada",
                                          "Refeição-convênio", "Cesta de alimentos",        "Alimentação-convênio"};

// A numeric value equal to its zero placeholder or empty becomes empty, another
// numeric value loses its leading zeros, any other value stays.
QString TiraZeroEsquerda(const QString &valor)
{
    // The trimmed copy serves the tests and the numeric result. "007" gives "7", while "12A" comes
    // back exactly as passed, blanks included.
    const QString v = AllTrim(valor);
    if (v.isEmpty() || !SoNumeros(v))
        return valor;
    return RetiraZerosEsquerda(v);
}

// Qt keeps one button of an exclusive group checked, so setChecked(false) alone wouldn't empty the
// group. Exclusiveness is lifted for each button while it is cleared.
void desmarca(std::initializer_list<QRadioButton *> botoes)
{
    for (QRadioButton *b : botoes) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// Layouts of the form held close: the form, designed for 640 x 480 with a frame, fits one.
template <class L> L *compacto(L *layout)
{
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    // Returned with its own type, so a call can wrap the creation of the layout.
    return layout;
}

// The label takes the parent of its buddy, so the buddy must exist before this is called.
QLabel *rotulo(const QString &texto, QWidget *buddy)
{
    auto *l = new QLabel(texto, buddy->parentWidget());
    l->setBuddy(buddy);
    return l;
}

} // namespace

// The controls must be built before the checks are tied and the row is shown, because both reach
// them through the member pointers.
TfmDadosEstab::TfmDadosEstab(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Brivon - Informações Referentes ao Estabelecimento"));
    // The title bar is asked for without a close button, which leaves the form's own buttons as
    // the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = compacto(new QHBoxLayout(this));
    layout->setSpacing(6);
    auto *esquerda = new QVBoxLayout;
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtVinculos = new QPushButton(QStringLiteral("&Vinculos"), this);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (QPushButton *b : {BtOk, BtVinculos, BtCancelar})
        esquerda->addWidget(b);
    esquerda->addStretch(1);
    layout->addLayout(esquerda);
    auto *direita = new QVBoxLayout;
    layout->addLayout(direita, 1);
    auto *cabecalho = new QWidget(this);
    direita->addWidget(cabecalho);
    montaCabecalho(cabecalho);
    pcInformacoes = new TPaginas(this);
    direita->addWidget(pcInformacoes, 1);
    // The order of these four calls is the order of the tabs.
    montaCadastrais();
    montaEconomicas();
    montaEconomicas2();
    montaEconomicas3();
    // The last two captions read the same: their tooltips tell them apart.
    pcInformacoes->setTabToolTip(pcInformacoes->indexOf(tEconomicas2),
                                 QStringLiteral("Informações Econômicas (Cont): porte, Simples e PAT"));
    pcInformacoes->setTabToolTip(pcInformacoes->indexOf(tEconomicas3),
                                 QStringLiteral("Informações Econômicas (Cont): vínculos e modalidades do PAT"));
    // Has to follow the four pages, since it uses controls from each of them.
    ligaChecagens();
    controlaPaginas(pcInformacoes);
    // Given as a function because the button to focus depends on the size chosen at the time the
    // page is entered.
    defineEntradaPagina(tEconomicas2, [this] { return focoPorte(); });
    defineSemChecagem(BtCancelar);
    // Leaving a field for Vinculos needs no check of its own: the click runs them all through
    // ValidaEGrava.
    defineSemChecagem(BtVinculos);
    defineBotaoCancela(BtCancelar);
    connect(BtOk, &QPushButton::clicked, this, &TfmDadosEstab::BtOkClick);
    connect(BtVinculos, &QPushButton::clicked, this, &TfmDadosEstab::BtVinculosClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmDadosEstab::BtCancelarClick);
    resize(636, 400);
    escala640();
    posicionaEntrada();
}

// The row belongs to the data module, not to the form, so a change made here is seen by whoever
// else uses that table.
Tabela &TfmDadosEstab::row() const
{
    return dmEntradaDados->ta8Empresa;
}

// Reads the row, so a check that uses it judges the stored text and not what the control displays.
QString TfmDadosEstab::campo(const QString &nome) const
{
    return row().asString(nome);
}

void TfmDadosEstab::montaCabecalho(QWidget *pai)
{
    Tabela &t = row();
    auto *g = new QGridLayout(pai);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    paAnoBase = new QLabel(pai);
    paAnoBase->setFrameShape(QFrame::Panel);
    paAnoBase->setFrameShadow(QFrame::Sunken);
    paAnoBase->setAlignment(Qt::AlignCenter);
    mdInscricao = new TEditMascarado(pai);
    // Registration and prefix are part of the row's key, so they are shown but can be neither
    // edited nor reached by the keyboard.
    mdInscricao->setReadOnly(true);
    mdInscricao->setFocusPolicy(Qt::NoFocus);
    edTipodeInscricao = new QLineEdit(pai);
    edPrefixo = new QLineEdit(pai);
    edTotalEmpreg = new QLineEdit(pai);
    for (QLineEdit *e : {edTipodeInscricao, edPrefixo, edTotalEmpreg}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(60);
    }
    // Not bound to the table like the edits below. PreparaFormulario fills it and ValidaEGrava
    // writes it back.
    meCeiVinc = new TEditMascarado(pai);
    deRazao = new TEditCampo(t, QStringLiteral("NoRazaoEstabelecimento"), pai);
    deRazao->defineMaiusculas(true);
    deUsoEmpresa = new TEditCampo(t, QStringLiteral("TxUsoEstabelecimento"), pai);
    deUsoEmpresa->defineMaiusculas(true);
    dgTipoOrvi = new QGroupBox(QStringLiteral("Tipo de Declaração"), pai);
    auto *tipo = compacto(new QHBoxLayout(dgTipoOrvi));
    rbComEmpregados = new QRadioButton(QStringLiteral("Com Empregados"), dgTipoOrvi);
    rbSemEmpregados = new QRadioButton(QStringLiteral("Sem Empregados"), dgTipoOrvi);
    tipo->addWidget(rbComEmpregados);
    tipo->addWidget(rbSemEmpregados);
    // The clicked signal comes from the user and not from setChecked, so PreparaFormulario can set
    // these buttons without messages. "0" stands for a declaration with employees, "1" for one
    // without.
    connect(rbComEmpregados, &QRadioButton::clicked, this, [this] { dgTipoOrviClick(QStringLiteral("0")); });
    connect(rbSemEmpregados, &QRadioButton::clicked, this, [this] { dgTipoOrviClick(QStringLiteral("1")); });
    cbEncerramento = new QCheckBox(QStringLiteral("Encerrou as Atividades"), pai);
    // Caption and date share one panel, so they are enabled together. ValidaDataEncerramento looks
    // at the panel to choose where the focus goes.
    paDataEncerramento = new QWidget(pai);
    auto *data = new QHBoxLayout(paDataEncerramento);
    data->setContentsMargins(0, 0, 0, 0);
    deDataEncerramento = new TEditCampo(t, QStringLiteral("DaEncerramentoAtividade"), paDataEncerramento);
    data->addWidget(new QLabel(QStringLiteral("Data"), paDataEncerramento));
    data->addWidget(deDataEncerramento);
    connect(cbEncerramento, &QCheckBox::clicked, this, &TfmDadosEstab::cbEncerramentoClick);

    g->addWidget(paAnoBase, 0, 0, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Inscrição CNPJ/CEI"), mdInscricao), 0, 1);
    g->addWidget(mdInscricao, 1, 1);
    g->addWidget(edTipodeInscricao, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Prefixo"), edPrefixo), 0, 3);
    g->addWidget(edPrefixo, 1, 3);
    g->addWidget(rotulo(QStringLiteral("CEI Vinculado"), meCeiVinc), 0, 4);
    g->addWidget(meCeiVinc, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Nome/Firma/Razão Social"), deRazao), 2, 0, 1, 3);
    g->addWidget(deRazao, 3, 0, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Empregados"), edTotalEmpreg), 2, 3);
    g->addWidget(edTotalEmpreg, 3, 3);
    g->addWidget(rotulo(QStringLiteral("Uso da empresa"), deUsoEmpresa), 2, 4);
    g->addWidget(deUsoEmpresa, 3, 4);
    g->addWidget(dgTipoOrvi, 4, 0, 2, 3);
    g->addWidget(cbEncerramento, 4, 3, 1, 2);
    g->addWidget(paDataEncerramento, 5, 3, 1, 2);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(4, 1);
}

void TfmDadosEstab::montaCadastrais()
{
    Tabela &t = row();
    tCadastrais = new QWidget;
    pcInformacoes->addTab(tCadastrais, QStringLiteral("Informações Cadastrais"));
    auto *g = compacto(new QGridLayout(tCadastrais));
    g->setVerticalSpacing(1);
    auto edit = [&](const char *nome, bool maiusculas) {
        auto *e = new TEditCampo(t, QString::fromLatin1(nome), tCadastrais);
        e->defineMaiusculas(maiusculas);
        return e;
    };
    deLogradouro = edit("EdEstabelecimento", true);
    deNumero = edit("NuEnderecoEstabelecimento", false);
    deComplemento = edit("TxComplemEstabelecimento", true);
    deBairro = edit("NoBairroEstabelecimento", true);
    deCEP = edit("CoCepEstabelecimento", false);
    deMunicipio = edit("CoMunicipio", false);
    deNomeMunicipio = edit("NoMunicEstabelecimento", true);
    deSiglaUF = edit("SgUf", true);
    // Town name and state come from ValidaMunicipio and are not typed. The casts give the braced
    // list a single element type.
    for (QLineEdit *e : {static_cast<QLineEdit *>(deNomeMunicipio), static_cast<QLineEdit *>(deSiglaUF)}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    deDDD = edit("NuDDD", false);
    deTelefone = edit("NuTelefone", false);
    deEmail = edit("TxEmailEstabelecimento", true);
    sbCodMunicipio = new QToolButton(tCadastrais);
    sbCodMunicipio->setText(QStringLiteral("..."));
    // Without focus of its own, the button can be clicked while the user is in a field and no exit
    // check starts before the search window.
    sbCodMunicipio->setFocusPolicy(Qt::NoFocus);
    connect(sbCodMunicipio, &QToolButton::clicked, this, &TfmDadosEstab::sbCodMunicipioClick);

    g->addWidget(rotulo(QStringLiteral("Logradouro"), deLogradouro), 0, 0, 1, 3);
    g->addWidget(deLogradouro, 1, 0, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Número"), deNumero), 0, 3);
    g->addWidget(deNumero, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Complemento"), deComplemento), 2, 0);
    g->addWidget(deComplemento, 3, 0);
    g->addWidget(rotulo(QStringLiteral("Bairro/Distrito"), deBairro), 2, 1, 1, 2);
    g->addWidget(deBairro, 3, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("CEP"), deCEP), 2, 3);
    g->addWidget(deCEP, 3, 3);
    g->addWidget(rotulo(QStringLiteral("Município"), deMunicipio), 4, 0);
    auto *mun = new QHBoxLayout;
    mun->addWidget(deMunicipio);
    mun->addWidget(sbCodMunicipio);
    g->addLayout(mun, 5, 0);
    g->addWidget(deNomeMunicipio, 5, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("UF"), deSiglaUF), 4, 3);
    g->addWidget(deSiglaUF, 5, 3);
    // The telephone and the e-mail on one line, their captions beside them.
    auto *fone = new QHBoxLayout;
    fone->addWidget(rotulo(QStringLiteral("DDD"), deDDD));
    fone->addWidget(deDDD, 1);
    fone->addSpacing(8);
    fone->addWidget(rotulo(QStringLiteral("Telefone"), deTelefone));
    fone->addWidget(deTelefone, 2);
    fone->addSpacing(8);
    fone->addWidget(rotulo(QStringLiteral("E-mail"), deEmail));
    fone->addWidget(deEmail, 6);
    g->setRowMinimumHeight(6, 4);
    g->addLayout(fone, 7, 0, 1, 4);
    g->setRowStretch(8, 1);
    g->setColumnStretch(1, 1);
}

void TfmDadosEstab::montaEconomicas()
{
    Tabela &t = row();
    tEconomicas = new QWidget;
    pcInformacoes->addTab(tEconomicas, QStringLiteral("Informações Econômicas"));
    auto *g = compacto(new QGridLayout(tEconomicas));
    // Builds one line of the page. botao and descricao go together: pass both or neither, because
    // only botao is tested before both are written.
    auto linha = [&](int n, const QString &texto, TEditCampo *&edit, const char *nome, QToolButton **botao,
                     QLineEdit **descricao) {
        edit = new TEditCampo(t, QString::fromLatin1(nome), tEconomicas);
        g->addWidget(rotulo(texto, edit), n, 0);
        g->addWidget(edit, n, 1);
        if (botao) {
            *botao = new QToolButton(tEconomicas);
            (*botao)->setText(QStringLiteral("..."));
            (*botao)->setFocusPolicy(Qt::NoFocus);
            g->addWidget(*botao, n, 2);
            *descricao = new QLineEdit(tEconomicas);
            (*descricao)->setReadOnly(true);
            (*descricao)->setFocusPolicy(Qt::NoFocus);
            g->addWidget(*descricao, n, 3);
        }
    };
    linha(0, QStringLiteral("CNAE"), deCNAE, "CoCnae", &sbCNAE, &edTxCNAE);
    linha(1, QStringLiteral("Natureza Jurídica"), deNatJuridica, "CoNaturezaJuridica", &sbNatJuridica,
          &edTxNatJuridica);
    linha(2, QStringLiteral("Proprietários"), deProprietarios, "NuProprietEstabelecimento", nullptr, nullptr);
    linha(3, QStringLiteral("Mês da data-base"), deDataBase, "MeDataBase", nullptr, nullptr);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);
    connect(sbCNAE, &QToolButton::clicked, this, &TfmDadosEstab::sbCNAEClick);
    connect(sbNatJuridica, &QToolButton::clicked, this, &TfmDadosEstab::sbNatJuridicaClick);
}

void TfmDadosEstab::montaEconomicas2()
{
    tEconomicas2 = new QWidget;
    pcInformacoes->addTab(tEconomicas2, QStringLiteral("Informações Econômicas (Cont)"));
    auto *l = compacto(new QVBoxLayout(tEconomicas2));
    dgPorte = new QGroupBox(QStringLiteral("Porte"), tEconomicas2);
    auto *porte = compacto(new QVBoxLayout(dgPorte));
    const QString itens[3] = {QStringLiteral("Microempresa"), QStringLiteral("Empresa de Pequeno Porte"),
                              QStringLiteral("Empresa/orgão não classificados nos ítens anteriores")};
    for (int i = 0; i < 3; ++i) {
        rbPorte[i] = new QRadioButton(itens[i], dgPorte);
        porte->addWidget(rbPorte[i]);
        // The stored size is the position plus one, so the first button writes "1" and the third
        // "3". PreparaFormulario relies on the same numbering. The index is captured by value, as
        // the loop variable is gone when a click arrives.
        connect(rbPorte[i], &QRadioButton::clicked, this, [this, i] { dgPorteClick(QString::number(i + 1)); });
    }
    l->addWidget(dgPorte);
    // The two questions side by side.
    auto *perguntas = new QHBoxLayout;
    l->addLayout(perguntas);
    // This group is bound to the row, unlike the size and PAT buttons, whose values are written by
    // their handlers.
    dgOptanteSimples = new TGrupoSimNao(row(), QStringLiteral("InOptanteSimples"),
                                        QStringLiteral("Optante pelo Simples"), tEconomicas2);
    compacto(dgOptanteSimples->layout());
    perguntas->addWidget(dgOptanteSimples);
    gbPAT = new QGroupBox(QStringLiteral("A empresa participa do PAT?"), tEconomicas2);
    auto *pat = compacto(new QHBoxLayout(gbPAT));
    rbPATSim = new QRadioButton(QStringLiteral("Sim"), gbPAT);
    rbPATNao = new QRadioButton(QStringLiteral("Não"), gbPAT);
    pat->addWidget(rbPATSim);
    pat->addWidget(rbPATNao);
    perguntas->addWidget(gbPAT);
    l->addStretch(1);
    // Only No acts on the click. Yes takes effect when the focus leaves it, through the check tied
    // in ligaChecagens.
    connect(rbPATNao, &QRadioButton::clicked, this, &TfmDadosEstab::rbPATNaoClick);
}

void TfmDadosEstab::montaEconomicas3()
{
    Tabela &t = row();
    tEconomicas3 = new QWidget;
    pcInformacoes->addTab(tEconomicas3, QStringLiteral("Informações Econômicas (Cont)"));
    auto *l = compacto(new QVBoxLayout(tEconomicas3));
    // The two counts and the six percentages all sit in this panel, so a single setEnabled opens
    // or closes the whole PAT part.
    paPAT = new QWidget(tEconomicas3);
    l->addWidget(paPAT);
    l->addStretch(1);
    auto *g = compacto(new QGridLayout(paPAT));
    g->setContentsMargins(0, 0, 0, 0);
    dePATVincMaior5 = new TEditCampo(t, QStringLiteral("NuVinculoPatMaior5"), paPAT);
    dePATVincMenor5 = new TEditCampo(t, QStringLiteral("NuVinculoPatMenor5"), paPAT);
    g->addWidget(rotulo(QStringLiteral("Vínculos PAT acima de 5 salários mínimos"), dePATVincMaior5), 0, 0);
    g->addWidget(dePATVincMaior5, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Vínculos PAT até 5 salários mínimos"), dePATVincMenor5), 1, 0);
    g->addWidget(dePATVincMenor5, 1, 1);
    auto *modalidades = new QGroupBox(QStringLiteral("Percentual por modalidade"), paPAT);
    auto *m = compacto(new QGridLayout(modalidades));
    for (int i = 0; i < 6; ++i) {
        dePercentual[i] = new TEditCampo(t, QString::fromLatin1(CamposPercentual[i]), modalidades);
        m->addWidget(rotulo(QString::fromUtf8(RotulosPercentual[i]), dePercentual[i]), i / 2, (i % 2) * 2);
        m->addWidget(dePercentual[i], i / 2, (i % 2) * 2 + 1);
    }
    g->addWidget(modalidades, 2, 0, 1, 2);
}

// Ties an exit check that, with mesmoVazio false, lets a blank field pass. Such a field is still
// judged on saving, because ValidaEGrava calls the check itself without this wrapper. Edit and
// check are captured by value, since the handler outlives this call.
void TfmDadosEstab::saida(TEditCampo *edit, std::function<Saida(bool)> checagem, bool mesmoVazio)
{
    defineChecagem(edit, [edit, checagem, mesmoVazio](bool MostraAvisos) {
        if (!mesmoVazio && AllTrim(edit->valor()).isEmpty())
            return Saida::Aceita;
        return checagem(MostraAvisos);
    });
}

void TfmDadosEstab::ligaChecagens()
{
    // A blank edit is still checked while m_ceiVinculado holds an earlier value, so that
    // ValidaCeiVinculado can clear it.
    defineChecagem(meCeiVinc, [this](bool) {
        return AllTrim(m_ceiVinculado).isEmpty() && AllTrim(meCeiVinc->valor()).isEmpty() ? Saida::Aceita
                                                                                          : ValidaCeiVinculado();
    });
    saida(deRazao, [this](bool) { return ValidaRazaoSocial(); });
    saida(deUsoEmpresa, [this](bool) { return ValidaUsoEmpresa(); });
    saida(deDataEncerramento, [this](bool) { return ValidaDataEncerramento(true); });
    saida(deLogradouro, [this](bool) { return ValidaLogradouro(); });
    saida(deNumero, [this](bool) { return ValidaNumero(); });
    saida(deComplemento, [this](bool) { return ValidaComplemento(); });
    saida(deBairro, [this](bool) { return ValidaBairro(); });
    saida(deCEP, [this](bool) { return ValidaCEP(); });
    // Tied without saida because an emptied town has work to do: its name and state must leave the
    // row and the screen too.
    defineChecagem(deMunicipio, [this](bool) {
        if (!AllTrim(deMunicipio->valor()).isEmpty())
            return ValidaMunicipio();
        row().setString(QStringLiteral("NoMunicEstabelecimento"), QString());
        row().setString(QStringLiteral("SgUf"), QString());
        deNomeMunicipio->leCampo();
        deSiglaUF->leCampo();
        return Saida::Aceita;
    });
    // Checked even when blank, like the telephone and the e-mail below.
    saida(
        deDDD, [this](bool) { return ValidaDDD(true); }, true);
    saida(
        deTelefone,
        [this](bool) {
            const Saida s = ValidaTelefone(true);
            // The focus is still moving while an exit check runs, so the jump is handed to depois
            // and not made here.
            if (s == Saida::Aceita)
                depois([this] { deEmail->setFocus(); });
            return s;
        },
        true);
    saida(
        deEmail,
        [this](bool) {
            const Saida s = ValidaEmail();
            // The e-mail is the last field of its page, so once it is accepted the next page opens
            // at its first field.
            if (s == Saida::Aceita)
                depois([this] {
                    pcInformacoes->setCurrentWidget(tEconomicas);
                    deCNAE->setFocus();
                });
            return s;
        },
        true);
    // As with the town, emptying the code must also remove the description of the earlier one.
    defineChecagem(deCNAE, [this](bool) {
        if (!AllTrim(deCNAE->valor()).isEmpty())
            return ValidaCNAE(true);
        edTxCNAE->clear();
        return Saida::Aceita;
    });
    defineChecagem(deNatJuridica, [this](bool) {
        if (!AllTrim(deNatJuridica->valor()).isEmpty())
            return ValidaNaturezaJuridica(true);
        edTxNatJuridica->clear();
        return Saida::Aceita;
    });
    saida(deProprietarios, [this](bool) { return ValidaProprietarios(); });
    saida(deDataBase, [this](bool) {
        const Saida s = ValidaDataBase();
        // An accepted month ends this page, and the next one opens at the size already chosen.
        if (s == Saida::Aceita)
            depois([this] {
                pcInformacoes->setCurrentWidget(tEconomicas2);
                focoPorte()->setFocus();
            });
        return s;
    });
    saida(dePATVincMaior5, [this](bool) { return ValidaPATVincMaior5(); });
    saida(dePATVincMenor5, [this](bool) { return ValidaPATVincMenor5(); });
    // Each percentage is judged alone; leaving the last one, index 5, also brings the check of all
    // six together, whether that field is filled or empty.
    for (int i = 0; i < 6; ++i)
        defineChecagem(dePercentual[i], [this, i](bool) {
            // The emptiness test reads the edit untrimmed, as typed.
            if (dePercentual[i]->valor().isEmpty())
                return i == 5 ? ValidaTotalPercentuaisPAT(true) : Saida::Aceita;
            const Saida s = ValidaPercentual(i, true);
            return s == Saida::Aceita && i == 5 ? ValidaTotalPercentuaisPAT(true) : s;
        });
    // Leaving a checked Yes opens the PAT page, except when the focus goes to No: the user may be
    // changing the answer.
    defineChecagem(rbPATSim, [this](bool) {
        if (rbPATSim->isChecked() && destinoSaida() != rbPATNao)
            depois([this] { entraPAT(); });
        return Saida::Aceita;
    });
    defineChecagem(rbPorte[2], [this](bool) {
        // A click on an answer of PAT goes there itself: moving the focus in the middle of
        // that click would undo it.
        const bool paraPAT = destinoSaida() == rbPATSim || destinoSaida() == rbPATNao;
        // Size "3" closes the Simples question, so the focus skips it and lands on the PAT answer.
        if (!dgOptanteSimples->isEnabled() && !paraPAT)
            depois([this] { respostaPAT()->setFocus(); });
        return Saida::Aceita;
    });
}

// A step after the focus change under way has ended, unless the focus went on from where
// it was going meanwhile: a page the user asked for has it.
void TfmDadosEstab::depois(std::function<void()> passo)
{
    // The guarded pointer turns null if the widget is destroyed before the step runs. A null
    // destination lets the step run, just as when there was none from the start.
    const QPointer<QWidget> destino = destinoSaida();
    // The page is remembered too, because a change of page calls the step off even if the focus
    // has stayed where it was going.
    const int pagina = pcInformacoes->currentIndex();
    // Queued, so it runs from the event loop after the present focus events are done. With the
    // form as context object, the call is dropped if the form is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, destino, pagina, passo = std::move(passo)] {
            if (!destino || (focusWidget() == destino && pcInformacoes->currentIndex() == pagina))
                passo();
        },
        Qt::QueuedConnection);
}

// The common way to refuse: keeps the code, shows its message and sends the focus to foco. With
// fechaPortao false the page gate ends up as it was before the refusal.
TFormulario::Saida TfmDadosEstab::falha(const QString &codigo, QWidget *foco, bool fechaPortao)
{
    m_codigo = codigo;
    MostraMensagem(codigo);
    // Read before recusaEm, since that call may change the gate.
    const bool portao = PodeMudarPagina;
    const Saida s = recusaEm(foco);
    if (!fechaPortao)
        PodeMudarPagina = portao;
    return s;
}

// With no answer chosen this gives Yes, so the caller gets a button to focus in either case.
QWidget *TfmDadosEstab::respostaPAT() const
{
    return rbPATNao->isChecked() ? rbPATNao : rbPATSim;
}

// Fields in a closed PAT panel can't take the focus, so a refusal about them goes to the question
// that opens the panel.
QWidget *TfmDadosEstab::lugarPAT(QWidget *edit) const
{
    return paPAT->isEnabled() ? edit : respostaPAT();
}

// The third button also serves when no size is chosen.
QWidget *TfmDadosEstab::focoPorte() const
{
    return rbPorte[0]->isChecked() ? rbPorte[0] : rbPorte[1]->isChecked() ? rbPorte[1] : rbPorte[2];
}

QWidget *TfmDadosEstab::focoTipo() const
{
    return rbSemEmpregados->isChecked() ? rbSemEmpregados : rbComEmpregados;
}

// The row is written first and the control reads it back; the other way round the screen would
// keep the old text.
void TfmDadosEstab::gravaCorrigido(TEditCampo *edit, const QString &valor)
{
    row().setString(edit->campo(), valor);
    edit->leCampo();
}

// A code that isn't in the support table empties the description, which is how a stale one
// disappears.
void TfmDadosEstab::mostraDescricao(QLineEdit *edit, const QString &tabela, const QString &codigo, const QString &nome)
{
    edit->setText(ConsultaApoio::atual().campo(tabela, codigo, nome).value_or(QString()));
    // A long description shows its beginning.
    edit->setCursorPosition(0);
}

// Counts the stored links of this establishment by its full key. PreparaFormulario shows the
// result and ValidaEGrava stores it.
void TfmDadosEstab::contaVinculos()
{
    const ContagemVinculos contagem = ContaVinculos({AnoBaseEstab, InscricaoEstab, PrefixoEstab});
    m_vinculos = contagem.QtdVinculos;
    m_estrangeiros = contagem.QtdEstrangeiros;
}

// ---- Checks -------------------------------------------------------------

TFormulario::Saida TfmDadosEstab::ValidaCeiVinculado()
{
    // Blank and all zeros both mean that there is no linked CEI, which is accepted at once, before
    // any rule is asked.
    const QString texto = AllTrim(meCeiVinc->valor());
    if (texto.isEmpty() || TodosZeros(texto)) {
        m_ceiVinculado.clear();
        meCeiVinc->clear();
        return Saida::Aceita;
    }
    const QString inscr = campo(QStringLiteral("InInscrEstabelecimento"));
    // This registration type can't have a linked CEI, so the value is removed and the focus goes
    // to Ok. The field itself is disabled for types other than "1" and couldn't receive it.
    if (inscr == QLatin1String("3")) {
        m_ceiVinculado.clear();
        meCeiVinc->defineMascara(QString());
        meCeiVinc->clear();
        return falha(QStringLiteral("0350"), BtOk, false);
    }
    // The rules take the fourteen-digit form: "123456789012" is checked as "00123456789012".
    const QString l = QStringLiteral("00") + texto;
    QString codigo = CriticaCEIVinculado(l);
    if (codigo == Aceito)
        codigo = CriticaCEIVinculadoTipo(inscr, l);
    if (codigo != Aceito)
        return falha(codigo, meCeiVinc, false);
    m_ceiVinculado = ZerosEsquerda(texto, 14);
    // The mask and the text are renewed only when the user is out of the field, so typing isn't
    // disturbed.
    if (!meCeiVinc->hasFocus()) {
        meCeiVinc->defineMascara(MascaraCEI);
        meCeiVinc->setValor(texto);
    }
    // By now the CEI itself has passed. What may still clash is the kind of declaration, so a
    // refusal points to that choice and not to the number.
    codigo = CriticaOrviNegativaCEI(campo(QStringLiteral("InOrviNegEstabelecimento")), inscr, l);
    return codigo == Aceito ? Saida::Aceita : falha(codigo, focoTipo(), false);
}

TFormulario::Saida TfmDadosEstab::ValidaRazaoSocial()
{
    QString razao = campo(QStringLiteral("NoRazaoEstabelecimento"));
    const QString codigo = CriticaRazaoSocial(razao, campo(QStringLiteral("CoCgcCeiEstabelecimento")));
    if (codigo != Aceito)
        return falha(codigo, deRazao, false);
    // The trimmed name is written back only after acceptance; a refused one stays as the user
    // typed it.
    gravaCorrigido(deRazao, AllTrim(razao));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaUsoEmpresa()
{
    const QString codigo = CriticaUsoEmpresa(campo(QStringLiteral("TxUsoEstabelecimento")));
    return codigo == Aceito ? Saida::Aceita : falha(codigo, deUsoEmpresa, false);
}

TFormulario::Saida TfmDadosEstab::ValidaDataEncerramento(bool MostraAvisos)
{
    const QString data = campo(QStringLiteral("DaEncerramentoAtividade"));
    const QString codigo = CriticaDataEncerramento(campo(QStringLiteral("InEncerramentoAtividade")), data,
                                                   QString::number(Programa::AnoBase()), false);
    // With the date panel closed, the check box is the control that can take the focus and settle
    // the conflict.
    if (codigo != Aceito)
        return falha(codigo,
                     paDataEncerramento->isEnabled() ? static_cast<QWidget *>(deDataEncerramento) : cbEncerramento);
    // Runs on leaving the field. ValidaEGrava passes false, so saving neither repeats the notice
    // nor changes the base-year label.
    if (MostraAvisos) {
        MostraAnoBase(data);
        // The year starts at position 4 of the date: "15032004" gives "2004".
        if (data.mid(4, 4) == QLatin1String("2004"))
            Dialogos::mostra(
                {Dialogos::Tipo::Simples, QStringLiteral("Atenção"),
                 QStringLiteral("Ao acessar este módulo, você estará declarando a ORVI referente ao encerramento de "
                                "atividades da empresa. Se o encerramento ocorreu no ano-base de 2004, não se esqueça "
                                "que você deverá entregar também a declaração referente ao ano-base 2003"),
                 Dialogos::Ok, Dialogos::Icone::Aviso});
    }
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaLogradouro()
{
    QString valor = campo(QStringLiteral("EdEstabelecimento"));
    const QString codigo = CriticaLogradouro(valor);
    if (codigo != Aceito)
        return falha(codigo, deLogradouro);
    gravaCorrigido(deLogradouro, AllTrim(valor));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaNumero()
{
    const QString valor = AllTrim(campo(QStringLiteral("NuEnderecoEstabelecimento")));
    // Two forms of the number are kept: "45" becomes "000045" in m_numero, for the rule and for
    // saving, while row and screen go on showing "45".
    m_numero = ZerosEsquerda(valor, 6);
    const QString codigo = CriticaNumeroEndereco(m_numero);
    if (codigo != Aceito)
        return falha(codigo, deNumero);
    // An empty number is left empty in the row even though m_numero then holds six zeros.
    if (!valor.isEmpty())
        gravaCorrigido(deNumero, TiraZeroEsquerda(valor));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaComplemento()
{
    QString valor = campo(QStringLiteral("TxComplemEstabelecimento"));
    QString codigo = CriticaComplemento(valor);
    if (codigo != Aceito)
        return falha(codigo, deComplemento);
    gravaCorrigido(deComplemento, AllTrim(valor));
    // Once the complement is good, it is weighed together with the number. The number is read from
    // the row and padded again, so this doesn't depend on ValidaNumero having run; a refusal goes
    // to the number.
    codigo = CriticaNumeroOuComplemento(ZerosEsquerda(AllTrim(campo(QStringLiteral("NuEnderecoEstabelecimento"))), 6),
                                        AllTrim(valor));
    return codigo == Aceito ? Saida::Aceita : falha(codigo, deNumero);
}

TFormulario::Saida TfmDadosEstab::ValidaBairro()
{
    QString valor = campo(QStringLiteral("NoBairroEstabelecimento"));
    const QString codigo = CriticaBairro(valor);
    if (codigo != Aceito)
        return falha(codigo, deBairro);
    gravaCorrigido(deBairro, AllTrim(valor));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaCEP()
{
    const QString codigo = CriticaCEP(campo(QStringLiteral("CoCepEstabelecimento")));
    return codigo == Aceito ? Saida::Aceita : falha(codigo, deCEP);
}

TFormulario::Saida TfmDadosEstab::ValidaMunicipio()
{
    QString nome, uf, codigo;
    // The rule fills in name, state and message code besides its result. "0" and "4" accept, "1"
    // blames the town, and other results blame the postal code.
    const QString resultado = CriticaOrvi.CriticaMunicipioCep(
        campo(QStringLiteral("CoMunicipio")), campo(QStringLiteral("CoCepEstabelecimento")), nome, uf, codigo);
    // Written before the result is looked at, so a refusal also replaces the name and state of the
    // previous town.
    gravaCorrigido(deNomeMunicipio, nome);
    gravaCorrigido(deSiglaUF, uf);
    if (resultado == QLatin1String("0") || resultado == QLatin1String("4")) {
        pcInformacoes->setCurrentWidget(tCadastrais);
        return Saida::Aceita;
    }
    return falha(codigo, resultado == QLatin1String("1") ? deMunicipio : deCEP);
}

TFormulario::Saida TfmDadosEstab::ValidaDDD(bool MostraAvisos)
{
    const QString ddd = campo(QStringLiteral("NuDDD"));
    QString codigo = CriticaDDD(ddd);
    if (codigo != Aceito)
        return falha(codigo, deDDD);
    // The first two characters of the town code stand for the state: "3550308" passes "35". A
    // mismatch with the area code is at most a warning.
    codigo = CriticaDDDUF(ddd, campo(QStringLiteral("CoMunicipio")).left(2));
    if (codigo != Aceito && MostraAvisos)
        MostraMensagem(codigo);
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaTelefone(bool MostraAvisos)
{
    const QString telefone = campo(QStringLiteral("NuTelefone"));
    QString codigo = CriticaTelefone(telefone);
    if (codigo != Aceito)
        return falha(codigo, deTelefone);
    // The telephone has passed alone, so a refusal of the pair points to the area code. "3102" is
    // only a warning and accepts.
    codigo = CriticaDDDTelefone(campo(QStringLiteral("NuDDD")), telefone);
    if (codigo == QLatin1String("3102")) {
        if (MostraAvisos)
            MostraMensagem(codigo);
        return Saida::Aceita;
    }
    return codigo == Aceito ? Saida::Aceita : falha(codigo, deDDD);
}

TFormulario::Saida TfmDadosEstab::ValidaEmail()
{
    QString email = campo(QStringLiteral("TxEmailEstabelecimento"));
    const QString codigo = CriticaEmail(email);
    // Accepted when the code is all digits and its value is zero. The second test refuses a code
    // with other characters, whatever number the conversion makes of it.
    if (StrToIntSeguro(codigo) != 0 || !SoNumeros(codigo))
        return falha(codigo, deEmail, false);
    gravaCorrigido(deEmail, AllTrim(email));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaCNAE(bool MostraAvisos)
{
    const QString cnae = campo(QStringLiteral("CoCnae"));
    QString codigo = CriticaCNAE(cnae);
    if (codigo == Aceito)
        codigo = CriticaCNAECondominio(cnae, campo(QStringLiteral("NoRazaoEstabelecimento")));
    // "0363" is a warning: after the message it counts as accepted, and the description is filled
    // in as usual.
    if (codigo == QLatin1String("0363")) {
        if (MostraAvisos)
            MostraMensagem(codigo);
        codigo = Aceito;
    }
    if (codigo != Aceito)
        return falha(codigo, deCNAE);
    mostraDescricao(edTxCNAE, QStringLiteral("TB8CNAE"), cnae, QStringLiteral("NoCnae"));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaNaturezaJuridica(bool MostraAvisos)
{
    const QString natureza = campo(QStringLiteral("CoNaturezaJuridica"));
    QString codigo = CriticaNaturezaJuridica(natureza);
    if (codigo != Aceito)
        return falha(codigo, deNatJuridica);
    // Shown before the next rule is asked, because that rule compares with the company name and
    // can only warn, not refuse.
    mostraDescricao(edTxNatJuridica, QStringLiteral("TB8NATJU"), natureza, QStringLiteral("NoNaturezaJuridica"));
    codigo = CriticaNatJuPrefeitura(natureza, campo(QStringLiteral("NoRazaoEstabelecimento")));
    if (codigo != Aceito && MostraAvisos)
        MostraMensagem(codigo);
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaProprietarios()
{
    const QString valor = AllTrim(campo(QStringLiteral("NuProprietEstabelecimento")));
    // "3" is kept as "03" for saving while the field shows "3". An empty field gives "00" to the
    // rule and stays empty on screen.
    m_proprietarios = ZerosEsquerda(valor, 2);
    const QString codigo = CriticaNumerico(m_proprietarios, QStringLiteral("2"));
    if (codigo != Aceito)
        return falha(codigo, deProprietarios);
    if (!valor.isEmpty())
        gravaCorrigido(deProprietarios, TiraZeroEsquerda(valor));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaDataBase()
{
    const QString valor = AllTrim(campo(QStringLiteral("MeDataBase")));
    m_mesDataBase = ZerosEsquerda(valor, 2);
    QString codigo = CriticaMesDataBase(m_mesDataBase);
    // The first rule judges the month itself. The second also gets the kind of declaration, so an
    // empty month, padded to "00", is judged with that choice in view.
    if (codigo == Aceito)
        codigo = CriticaMesDataBaseObrigatorio(m_mesDataBase, campo(QStringLiteral("InOrviNegEstabelecimento")));
    if (codigo != Aceito)
        return falha(codigo, deDataBase);
    if (!valor.isEmpty())
        gravaCorrigido(deDataBase, TiraZeroEsquerda(valor));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaPorte()
{
    const QString codigo = CriticaPorte(campo(QStringLiteral("InPorte")));
    return codigo == Aceito ? Saida::Aceita : falha(codigo, rbPorte[0], false);
}

TFormulario::Saida TfmDadosEstab::ValidaOptanteSimples()
{
    const QString optante = campo(QStringLiteral("InOptanteSimples"));
    // A closed question isn't checked for an answer, but its stored value must still agree with
    // the size.
    QString codigo = dgOptanteSimples->isEnabled() ? CriticaOptanteSimples(optante) : Aceito;
    if (codigo == Aceito)
        codigo = CriticaOptanteSimplesPorte(optante, campo(QStringLiteral("InPorte")));
    return codigo == Aceito ? Saida::Aceita : falha(codigo, dgOptanteSimples->rbSim, false);
}

// When the answer is missing or wrong, the user is asked on the spot and the answer is applied.
// The method still refuses in both cases, so the user has to start the save again, after a Yes
// with the PAT fields now open to be filled.
TFormulario::Saida TfmDadosEstab::ValidaParticipaPAT()
{
    const QString codigo = CriticaParticipaPAT(campo(QStringLiteral("InParticipaPAT")));
    if (codigo == Aceito)
        return Saida::Aceita;
    m_codigo = codigo;
    pcInformacoes->setCurrentWidget(tEconomicas2);
    MostraMensagem(codigo);
    if (Dialogos::confirma(QStringLiteral("A empresa participa do PAT ?"))) {
        rbPATSim->setChecked(true);
        entraPAT();
        return recusaEm(dePATVincMaior5);
    }
    rbPATNao->setChecked(true);
    // setChecked doesn't emit clicked, so the effect of the No answer has to be called for.
    rbPATNaoClick();
    return recusaEm(rbPATNao);
}

TFormulario::Saida TfmDadosEstab::ValidaPATVincMaior5()
{
    const QString valor = AllTrim(campo(QStringLiteral("NuVinculoPatMaior5")));
    m_maior5 = ZerosEsquerda(valor, 6);
    const QString codigo = CriticaQtdVinculosPAT(m_maior5);
    if (codigo != Aceito)
        return falha(codigo, lugarPAT(dePATVincMaior5));
    if (!valor.isEmpty())
        gravaCorrigido(dePATVincMaior5, TiraZeroEsquerda(valor));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaPATVincMenor5()
{
    const QString valor = AllTrim(campo(QStringLiteral("NuVinculoPatMenor5")));
    m_menor5 = ZerosEsquerda(valor, 6);
    // Read again from the row because this check also runs alone when the field is left, and
    // m_maior5 could be older than the row.
    m_maior5 = ZerosEsquerda(AllTrim(campo(QStringLiteral("NuVinculoPatMaior5"))), 6);
    QString codigo = Aceito;
    // Taking part in the PAT with no link in either range is refused here with its own code,
    // before the ordinary check of the count.
    if (m_maior5 == QLatin1String("000000") && m_menor5 == QLatin1String("000000")
        && campo(QStringLiteral("InParticipaPAT")) == QLatin1String("1"))
        codigo = QStringLiteral("3626");
    else
        codigo = CriticaQtdVinculosPAT(m_menor5);
    if (codigo != Aceito)
        return falha(codigo, lugarPAT(dePATVincMenor5));
    if (!valor.isEmpty())
        gravaCorrigido(dePATVincMenor5, TiraZeroEsquerda(valor));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaTotalVinculosPAT(bool MostraAvisos)
{
    // These two calls also fill m_maior5 and m_menor5, which the rule below compares, so they
    // can't be moved after it.
    if (ValidaPATVincMaior5() == Saida::Recusa || ValidaPATVincMenor5() == Saida::Recusa)
        return Saida::Recusa;
    const QString codigo = CriticaVinculosPAT(campo(QStringLiteral("InParticipaPAT")), m_menor5, m_maior5);
    // A warning: it is shown only if asked for and doesn't stop the save.
    if (codigo == QLatin1String("3525")) {
        if (MostraAvisos)
            MostraMensagem(codigo);
        return Saida::Aceita;
    }
    return codigo == Aceito ? Saida::Aceita : falha(codigo, respostaPAT());
}

TFormulario::Saida TfmDadosEstab::ValidaPercentual(int i, bool MostraAvisos)
{
    const QString valor = AllTrim(campo(QString::fromLatin1(CamposPercentual[i])));
    // "50" is kept as "050" for the rule and for saving; the screen goes back to "50".
    m_percentual[i] = ZerosEsquerda(valor, 3);
    const QString codigo = CriticaPercentualPAT(m_percentual[i]);
    // "3521" is a warning, so the value goes on to be stored as if accepted.
    if (codigo == QLatin1String("3521")) {
        if (MostraAvisos)
            MostraMensagem(codigo);
    } else if (codigo != Aceito)
        return falha(codigo, lugarPAT(dePercentual[i]));
    if (!valor.isEmpty())
        gravaCorrigido(dePercentual[i], TiraZeroEsquerda(valor));
    return Saida::Aceita;
}

TFormulario::Saida TfmDadosEstab::ValidaTotalPercentuaisPAT(bool MostraAvisos)
{
    // The six are padded afresh from the row, since a field left empty doesn't pass through
    // ValidaPercentual on exit. An empty percentage counts as "000".
    for (int i = 0; i < 6; ++i)
        m_percentual[i] = ZerosEsquerda(AllTrim(campo(QString::fromLatin1(CamposPercentual[i]))), 3);
    // The rule takes them in its own order: own service, kitchen, agreement, carried, basket, food agreement.
    const QString codigo = CriticaPercentuaisPAT(campo(QStringLiteral("InParticipaPAT")), m_percentual[0],
                                                 m_percentual[1], m_percentual[3], m_percentual[2], m_percentual[4],
                                                 m_percentual[5]);
    if (codigo == QLatin1String("3601")) {
        // This code holds the user back only when a field is left. On saving, where warnings are
        // off, it is accepted without a message.
        if (!MostraAvisos)
            return Saida::Aceita;
        MostraMensagem(codigo);
        // A stop that leaves page, focus and gate as they are.
        const bool portao = PodeMudarPagina;
        const Saida s = recusaEm(nullptr);
        PodeMudarPagina = portao;
        return s;
    }
    return codigo == Aceito ? Saida::Aceita : falha(codigo, lugarPAT(dePercentual[0]));
}

// ---- Controls that steer others -------------------------------------------

void TfmDadosEstab::dgTipoOrviClick(const QString &valor)
{
    row().setString(QStringLiteral("InOrviNegEstabelecimento"), valor);
    if (valor == QLatin1String("0"))
        BtVinculos->setEnabled(true);
    else {
        const QString inscr = campo(QStringLiteral("InInscrEstabelecimento"));
        if (inscr == QLatin1String("3"))
            MostraMensagem(QStringLiteral("0133"));
        else {
            // An objection takes the place of the usual notice, but the choice stays in the row.
            // ValidaEGrava asks the same rule again and refuses there.
            const QString codigo = CriticaOrviNegativaCEI(valor, inscr, ZerosEsquerda(AllTrim(meCeiVinc->valor()), 14));
            MostraMensagem(codigo != Aceito ? codigo : QStringLiteral("1007"));
            BtVinculos->setEnabled(false);
        }
        MostraAvisoSemEmpregados();
    }
    focoTipo()->setFocus();
}

void TfmDadosEstab::MostraAnoBase(const QString &data)
{
    // Any date outside 2004 gives 2003, and so does an empty one.
    paAnoBase->setText(data.mid(4, 4) == QLatin1String("2004") ? QStringLiteral("Ano-Base 2004")
                                                               : QStringLiteral("Ano-Base 2003"));
}

void TfmDadosEstab::cbEncerramentoClick()
{
    const bool encerrou = cbEncerramento->isChecked();
    paDataEncerramento->setEnabled(encerrou);
    row().setString(QStringLiteral("InEncerramentoAtividade"), encerrou ? QStringLiteral("1") : QStringLiteral("2"));
    // Unchecking erases the date before the label is renewed below, so a removed date in 2004
    // can't leave the form showing that year.
    if (!encerrou)
        gravaCorrigido(deDataEncerramento, QString());
    MostraAnoBase(campo(QStringLiteral("DaEncerramentoAtividade")));
}

// Closes the PAT panel and empties its eight fields, so amounts entered under an earlier Yes
// aren't saved with a No. Runs on the click and also from ValidaParticipaPAT.
void TfmDadosEstab::rbPATNaoClick()
{
    paPAT->setEnabled(false);
    row().setString(QStringLiteral("InParticipaPAT"), QStringLiteral("2"));
    for (TEditCampo *e : {dePATVincMaior5, dePATVincMenor5})
        gravaCorrigido(e, QString());
    for (TEditCampo *e : dePercentual)
        gravaCorrigido(e, QString());
}

void TfmDadosEstab::entraPAT()
{
    paPAT->setEnabled(true);
    row().setString(QStringLiteral("InParticipaPAT"), QStringLiteral("1"));
    // The panel is opened and its page brought forward before the focus is moved; a disabled or
    // hidden field wouldn't take it.
    pcInformacoes->setCurrentWidget(tEconomicas3);
    dePATVincMaior5->setFocus();
}

void TfmDadosEstab::dgPorteClick(const QString &valor)
{
    row().setString(QStringLiteral("InPorte"), valor);
    AjustaOptanteSimples();
}

// Size "3" closes the question: the row gets "2" and neither button is marked. Moving from there
// to another size opens it again with No chosen. Between the other two sizes the group is already
// open, so the user's answer is kept.
void TfmDadosEstab::AjustaOptanteSimples()
{
    if (campo(QStringLiteral("InPorte")) == QLatin1String("3")) {
        row().setString(QStringLiteral("InOptanteSimples"), QStringLiteral("2"));
        desmarca({dgOptanteSimples->rbSim, dgOptanteSimples->rbNao});
        dgOptanteSimples->setEnabled(false);
    } else if (!dgOptanteSimples->isEnabled()) {
        dgOptanteSimples->setEnabled(true);
        dgOptanteSimples->rbNao->setChecked(true);
        row().setString(QStringLiteral("InOptanteSimples"), QStringLiteral("2"));
    }
}

void TfmDadosEstab::sbCodMunicipioClick()
{
    deMunicipio->setFocus();
    if (!SelecionaMunicipio(row(), QStringLiteral("CoMunicipio")))
        return;
    // The search puts the chosen code in the row, so the edit has to read it before it is checked.
    deMunicipio->leCampo();
    // The window is not active again yet: moving the focus would not run the exit check.
    if (checaCampo(deMunicipio, true))
        deDDD->setFocus();
}

void TfmDadosEstab::sbCNAEClick()
{
    if (!SelecionaPara(Selecao::Tb8Cnae, row()))
        return;
    deCNAE->leCampo();
    // Brings the description of the chosen code, along with the messages the check may have.
    ValidaCNAE(true);
}

void TfmDadosEstab::sbNatJuridicaClick()
{
    if (!SelecionaPara(Selecao::Tb8NatJu, row()))
        return;
    deNatJuridica->leCampo();
    checaCampo(deNatJuridica, true);
}

bool TfmDadosEstab::teclaPrevia(QKeyEvent *)
{
    return false;
}

// ---- Opening, confirmation, buttons -----------------------------------------

int TfmDadosEstab::exibe(TFormulario &chamador, bool novaDeclaracao, const QString &ano, const QString &inscricao,
                         const QString &prefixo)
{
    // The key is kept in members because Abre, ValidaEGrava, segue and fecha each look up the row
    // by it after this call has set it.
    NovaDeclaracao = novaDeclaracao;
    AnoBaseEstab = ano;
    InscricaoEstab = inscricao;
    PrefixoEstab = prefixo;
    // Stays false unless a button handler decides otherwise, so a failed opening doesn't ask for
    // the list.
    MostrarLista = false;
    // There is nothing to undo on failure: Abre has already closed the table.
    if (!Abre())
        return Cancela;
    const int resultado = chamador.mostraProximo(*this);
    // Runs whatever button ended the form, because the open marker has to be cleared after a save
    // as well.
    fecha();
    return resultado;
}

bool TfmDadosEstab::Abre()
{
    LimpaEdits(this);
    meCeiVinc->defineMascara(QString());
    Tabela &t = row();
    // Closing and reopening drops whatever state the table was left in before the row is looked
    // up.
    if (t.isOpen())
        t.close();
    t.open();
    if (!t.findKey({AnoBaseEstab, InscricaoEstab, PrefixoEstab})) {
        MostraMensagem(QStringLiteral("1006"));
        t.close();
        return false;
    }
    // Comes before PreparaFormulario writes its own value to InOpcaoAberta. It is skipped for a
    // declaration just created.
    if (!NovaDeclaracao)
        AvisaOpcaoAberta(AnoBaseEstab, InscricaoEstab, PrefixoEstab);
    PreparaFormulario();
    // Must follow PreparaFormulario, which loads the size and opens the question that this call
    // may close.
    AjustaOptanteSimples();
    if (t.asBoolean(QStringLiteral("InAvisoCnae"))) {
        MostraMensagem(QStringLiteral("3517"));
        // Only the flag reaches the table: the edit buffer holds the values as shown.
        Consulta q;
        q.setSql(QStringLiteral("update BD8EMP set InAvisoCnae = 0 where AnBase = :a and CoCgcCeiEstabelecimento = "
                                ":i and NuPrefixoEstabelecimento = :p"));
        q.setParam(QStringLiteral("a"), AnoBaseEstab);
        q.setParam(QStringLiteral("i"), InscricaoEstab);
        q.setParam(QStringLiteral("p"), PrefixoEstab);
        q.execSql();
        // The buffer is changed as well; otherwise a later post would carry the old flag back and
        // the notice would return.
        t.setBoolean(QStringLiteral("InAvisoCnae"), false);
    }
    return true;
}

void TfmDadosEstab::PreparaFormulario()
{
    Tabela &t = row();
    // The row has to be in edit state because the clean-up below writes to it. These writes stay
    // in the buffer and are dropped with it if the user doesn't save.
    t.edit();
    PodeMudarPagina = true;
    paAnoBase->setText(QStringLiteral("Ano-Base 2003"));
    const QString inscricao = campo(QStringLiteral("CoCgcCeiEstabelecimento"));
    const bool cnpj = campo(QStringLiteral("InInscrEstabelecimento")) == QLatin1String("1");
    mdInscricao->defineMascara(cnpj ? MascaraCNPJ : MascaraCEI);
    // A CNPJ uses all fourteen digits. A CEI loses the two in front: "00123456789012" is shown as
    // "123456789012" under its mask.
    mdInscricao->setValor(cnpj ? inscricao : inscricao.mid(2, 12));
    edTipodeInscricao->setText(cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CEI"));
    edPrefixo->setText(campo(QStringLiteral("NuPrefixoEstabelecimento")));
    // Only an establishment registered by CNPJ may have a linked CEI.
    meCeiVinc->setEnabled(cnpj);
    meCeiVinc->setReadOnly(!cnpj);

    const QString cei = campo(QStringLiteral("CoCgcVinculado"));
    m_ceiVinculado = cei;
    // A stored value that isn't a proper number is shown without a mask, so the user sees what is
    // there. All zeros show as blank, and the rest goes under the CEI mask.
    if (CriticaNumerico(cei, QStringLiteral("14")) != Aceito) {
        meCeiVinc->defineMascara(QString());
        meCeiVinc->setValor(cei.mid(2, 12));
    } else if (TodosZeros(cei)) {
        m_ceiVinculado.clear();
        meCeiVinc->clear();
    } else {
        meCeiVinc->defineMascara(MascaraCEI);
        meCeiVinc->setValor(cei.mid(2, 12));
    }

    contaVinculos();
    // Anything other than "0", an empty value included, is taken as a declaration without
    // employees.
    const bool semEmpregados = campo(QStringLiteral("InOrviNegEstabelecimento")) != QLatin1String("0");
    // The label shows "0" for such a declaration even if links are stored; m_vinculos keeps the
    // true count.
    edTotalEmpreg->setText(semEmpregados ? QStringLiteral("0") : QString::number(m_vinculos));
    BtVinculos->setEnabled(!semEmpregados);
    rbComEmpregados->setChecked(!semEmpregados);
    rbSemEmpregados->setChecked(semEmpregados);

    // Codes show empty for their zero placeholder; counts also lose their leading zeros.
    for (const char *c : {"CoCepEstabelecimento", "CoMunicipio", "CoCnae", "CoNaturezaJuridica"}) {
        // Leading zeros belong to a code, so only a value of nothing but zeros is emptied:
        // "00000000" disappears, "01310000" stays whole.
        const QString nome = QString::fromLatin1(c);
        if (TodosZeros(campo(nome)))
            t.setString(nome, QString());
    }
    for (const char *c : {"NuProprietEstabelecimento", "MeDataBase", "NuEnderecoEstabelecimento", "NuVinculoPatMaior5",
                          "NuVinculoPatMenor5", "PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio",
                          "PoRefeicaoTransportadora", "PoCestaAlimento", "PoAlimentacaoConvenio"}) {
        const QString nome = QString::fromLatin1(c);
        // "000045" is shown as "45". ValidaEGrava puts the padded form back when it saves.
        t.setString(nome, TiraZeroEsquerda(campo(nome)));
    }
    const QString porte = campo(QStringLiteral("InPorte"));
    // Emptied first, because a stored size outside "1" to "3" checks no button and the choice of
    // the previous row would remain marked.
    desmarca({rbPorte[0], rbPorte[1], rbPorte[2]});
    for (int i = 0; i < 3; ++i)
        rbPorte[i]->setChecked(porte == QString::number(i + 1));
    // Opened before Abre calls AjustaOptanteSimples. If it were still closed from the previous
    // row, that method would take the size for a new one and replace the stored answer with "2".
    dgOptanteSimples->setEnabled(true);

    const QString pat = campo(QStringLiteral("InParticipaPAT"));
    // An answer other than "1" or "2" leaves both buttons clear and is emptied in the row, so it
    // isn't mistaken for a choice.
    desmarca({rbPATSim, rbPATNao});
    if (pat == QLatin1String("1"))
        rbPATSim->setChecked(true);
    else if (pat == QLatin1String("2"))
        rbPATNao->setChecked(true);
    else
        t.setString(QStringLiteral("InParticipaPAT"), QString());
    paPAT->setEnabled(pat == QLatin1String("1"));

    const bool encerrou = campo(QStringLiteral("InEncerramentoAtividade")) == QLatin1String("1");
    cbEncerramento->setChecked(encerrou);
    paDataEncerramento->setEnabled(encerrou);
    if (TodosZeros(campo(QStringLiteral("DaEncerramentoAtividade"))))
        t.setString(QStringLiteral("DaEncerramentoAtividade"), QString());
    MostraAnoBase(campo(QStringLiteral("DaEncerramentoAtividade")));
    // This marker reaches the table only with a post. fecha empties it again when the form ends.
    t.setString(QStringLiteral("InOpcaoAberta"), QStringLiteral("0"));

    // Last of the steps that touch the edits: the controls read the row only after its values have
    // been tidied.
    lePagina();
    mostraDescricao(edTxCNAE, QStringLiteral("TB8CNAE"), campo(QStringLiteral("CoCnae")), QStringLiteral("NoCnae"));
    mostraDescricao(edTxNatJuridica, QStringLiteral("TB8NATJU"), campo(QStringLiteral("CoNaturezaJuridica")),
                    QStringLiteral("NoNaturezaJuridica"));
    pcInformacoes->setCurrentWidget(tCadastrais);
    deLogradouro->setFocus();
}

// Every bound control shows the row again.
void TfmDadosEstab::lePagina()
{
    // The search goes through all levels, so it finds the edits of the header and of every page.
    // The Simples group is of another type and is read apart.
    for (TEditCampo *e : findChildren<TEditCampo *>())
        e->leCampo();
    dgOptanteSimples->leCampo();
}

bool TfmDadosEstab::ValidaEGrava()
{
    // Run in this order, and the first refusal ends the save with the focus on its field. Passing
    // false keeps mere warnings quiet. The order matters for the PAT: the answer is settled before
    // counts and percentages are compared with it.
    const std::function<Saida()> checagens[] = {
        [this] { return ValidaCeiVinculado(); },
        [this] { return ValidaRazaoSocial(); },
        [this] { return ValidaUsoEmpresa(); },
        [this] { return ValidaDataEncerramento(false); },
        [this] { return ValidaLogradouro(); },
        [this] { return ValidaNumero(); },
        [this] { return ValidaComplemento(); },
        [this] { return ValidaBairro(); },
        [this] { return ValidaCEP(); },
        [this] { return ValidaMunicipio(); },
        [this] { return ValidaDDD(false); },
        [this] { return ValidaTelefone(false); },
        [this] { return ValidaEmail(); },
        [this] { return ValidaCNAE(false); },
        [this] { return ValidaNaturezaJuridica(false); },
        [this] { return ValidaProprietarios(); },
        [this] { return ValidaDataBase(); },
        [this] { return ValidaPorte(); },
        [this] { return ValidaOptanteSimples(); },
        [this] { return ValidaParticipaPAT(); },
        [this] { return ValidaTotalVinculosPAT(false); },
        [this] { return ValidaPercentual(0, false); },
        [this] { return ValidaPercentual(1, false); },
        [this] { return ValidaPercentual(2, false); },
        [this] { return ValidaPercentual(3, false); },
        [this] { return ValidaPercentual(4, false); },
        [this] { return ValidaPercentual(5, false); },
        [this] { return ValidaTotalPercentuaisPAT(false); },
    };
    for (const auto &checagem : checagens)
        if (checagem() == Saida::Recusa)
            return false;
    // Asked again because ValidaCeiVinculado accepts a blank CEI before it gets to this rule. Here
    // a blank is passed as fourteen zeros.
    const QString orviNeg = campo(QStringLiteral("InOrviNegEstabelecimento"));
    const QString codigo = CriticaOrviNegativaCEI(orviNeg, campo(QStringLiteral("InInscrEstabelecimento")),
                                                  ZerosEsquerda(AllTrim(meCeiVinc->valor()), 14));
    if (codigo != Aceito) {
        falha(codigo, focoTipo());
        return false;
    }
    // Counted afresh from the table, as links may have been added or removed since the form
    // opened.
    const bool removeVinculos = orviNeg == QLatin1String("1")
                                && ContaVinculos({AnoBaseEstab, InscricaoEstab, PrefixoEstab}).QtdVinculos > 0;
    // Without a clear yes nothing is deleted or posted, and the row stays in edit state for the
    // user to go on.
    if (removeVinculos && MostraMensagem(QStringLiteral("1005")) != QLatin1String("mrYes"))
        return false;

    // The links go with the row's change or not at all.
    Transacao transacao;
    if (removeVinculos) {
        Consulta apaga;
        apaga.setSql(QStringLiteral("delete from BD8VINC where AnBase = :a and CoCgcCeiEstabelecimento = :i and "
                                    "NuPrefixoEstabelecimento = :p"));
        apaga.setParam(QStringLiteral("a"), AnoBaseEstab);
        apaga.setParam(QStringLiteral("i"), InscricaoEstab);
        apaga.setParam(QStringLiteral("p"), PrefixoEstab);
        apaga.execSql();
    }
    // Counted after the deletion, so the totals stored with the row match the links that remain:
    // none, if they were just removed.
    contaVinculos();
    Tabela &t = row();
    const QString texto = AllTrim(meCeiVinc->valor());
    // Taken from the control. A blank is stored as fourteen zeros, which PreparaFormulario shows
    // as blank again.
    t.setString(QStringLiteral("CoCgcVinculado"), ZerosEsquerda(texto, 14));
    // From here the padded values left by the checks replace the short forms in the buffer: a
    // number shown as "45" is stored as "000045".
    t.setString(QStringLiteral("NuEnderecoEstabelecimento"), m_numero);
    t.setString(QStringLiteral("NuVinculoPatMaior5"), m_maior5);
    t.setString(QStringLiteral("NuVinculoPatMenor5"), m_menor5);
    for (int i = 0; i < 6; ++i)
        t.setString(QString::fromLatin1(CamposPercentual[i]), m_percentual[i]);
    // The two totals have different widths: 12 links are stored as "000012", 12 foreigners as
    // "00012".
    t.setString(QStringLiteral("NuVinculosEstabelecimento"), ZerosEsquerda(QString::number(m_vinculos), 6));
    t.setString(QStringLiteral("NuEstrangeirosEstabelec"), ZerosEsquerda(QString::number(m_estrangeiros), 5));
    t.setString(QStringLiteral("NuProprietEstabelecimento"), m_proprietarios);
    t.setString(QStringLiteral("MeDataBase"), m_mesDataBase);
    t.setString(QStringLiteral("InOpcaoAberta"), QStringLiteral("0"));
    // The post comes before the commit so that the row falls within the same transaction as the
    // deletion.
    t.post();
    transacao.commit();
    t.refresh();
    return true;
}

// Counts the whole table, not one year or company. The query is shared through the data module, so
// it is closed before its text is changed and again after use.
bool TfmDadosEstab::ExisteEstabelecimento()
{
    Consulta &q = dmEntradaDados->quBuscaEmpreg;
    q.close();
    q.setSql(QStringLiteral("Select count(*) as numEstab from bd8emp"));
    q.open();
    const bool existe = q.asInteger(QStringLiteral("numEstab")) > 0;
    q.close();
    return existe;
}

void TfmDadosEstab::BtOkClick()
{
    // Ok and Vinculos differ only in the value passed to segue, which matters only for a
    // declaration without employees: there it decides whether the list is shown afterwards.
    if (ValidaEGrava())
        segue(true);
}

void TfmDadosEstab::BtVinculosClick()
{
    if (ValidaEGrava())
        segue(false);
}

void TfmDadosEstab::segue(bool ok)
{
    Tabela &t = row();
    // Puts the table back on this establishment after the post and refresh, because the values
    // below are read from the current row.
    t.findKey({AnoBaseEstab, InscricaoEstab, PrefixoEstab});
    // Without employees there is no further form to open: the marker is cleared and the form
    // closes.
    if (campo(QStringLiteral("InOrviNegEstabelecimento")) == QLatin1String("1")) {
        t.edit();
        t.setString(QStringLiteral("InOpcaoAberta"), QString());
        t.post();
        MostrarLista = ok;
        setResultadoModal(Ok);
        return;
    }
    // A copy of the row's data, so the employee forms don't depend on where this table stands.
    EstabelecimentoEmpreg estab;
    estab.sAnoBase = campo(QStringLiteral("AnBase"));
    estab.sInscricao = campo(QStringLiteral("CoCgcCeiEstabelecimento"));
    estab.sPrefixo = campo(QStringLiteral("NuPrefixoEstabelecimento"));
    estab.sRazaoSocial = campo(QStringLiteral("NoRazaoEstabelecimento"));
    estab.sTipoInscricao = campo(QStringLiteral("InInscrEstabelecimento"));
    // True only for a closing dated in 2003; one dated 2004 leaves it false.
    estab.bEncerramentoAnoBase = campo(QStringLiteral("InEncerramentoAtividade")) == QLatin1String("1")
                                 && campo(QStringLiteral("DaEncerramentoAtividade")).mid(4, 4) == QLatin1String("2003");
    SemVinculos = NovaDeclaracao;
    if (fmConEstab)
        fmConEstab->FiltroAnoBase = AnoBaseEstab == QLatin1String("2003");
    // With no links stored there is no list worth showing, so the user goes straight to entering
    // the first employee.
    if (TodosZeros(campo(QStringLiteral("NuVinculosEstabelecimento")))) {
        std::unique_ptr<TfmDadosEmpreg> proprio;
        if (!fmDadosEmpreg)
            proprio = std::make_unique<TfmDadosEmpreg>(this);
        // proprio only holds ownership. The form is reached through fmDadosEmpreg in both cases,
        // so making one must fill that pointer.
        TfmDadosEmpreg &empregado = *fmDadosEmpreg;
        empregado.preparaInclusao(estab);
        empregado.SemVinculos = SemVinculos;
        mostraProximo(empregado);
        // Taken back from the form because a link stored there turns it false, and the next step
        // depends on it.
        SemVinculos = empregado.SemVinculos;
        // A link was stored: the employee list comes next.
        if (!SemVinculos)
            AbreListaEmpregados(*this, estab, SemVinculos);
    } else
        AbreListaEmpregados(*this, estab, SemVinculos);
    setResultadoModal(Ok);
}

void TfmDadosEstab::BtCancelarClick()
{
    // A user who doesn't confirm stays in the form with the pending values untouched.
    if (!Dialogos::confirmaPerda(QStringLiteral("As informações não salvas serão perdidas. Deseja sair ?"))) {
        deRazao->setFocus();
        return;
    }
    Tabela &t = row();
    t.cancel();
    // The row of a new declaration is already in the table, since Abre had to find it there, so
    // giving up has to remove it. cancel comes first, so the search doesn't start with an edit
    // pending.
    if (NovaDeclaracao && t.findKey({AnoBaseEstab, InscricaoEstab, PrefixoEstab}))
        t.deleteRecord();
    // Asked after the deletion, so a table that only held the abandoned row gives false.
    MostrarLista = ExisteEstabelecimento();
    setResultadoModal(Cancela);
}

void TfmDadosEstab::fecha()
{
    // A pending edit never reaches the table: only the marker is cleared.
    Tabela &t = row();
    if (!t.isOpen())
        return;
    // The edit is dropped before the marker is written; otherwise the post below would store the
    // unsaved values with it.
    if (t.state() != Tabela::Estado::Navegacao)
        t.cancel();
    // The row may be gone, as after a cancelled new declaration; then only the table is closed.
    if (t.findKey({AnoBaseEstab, InscricaoEstab, PrefixoEstab})) {
        t.edit();
        t.setString(QStringLiteral("InOpcaoAberta"), QString());
        t.post();
    }
    t.close();
}

UsoFormularioEstab::UsoFormularioEstab(QWidget *pai)
{
    // Makes a form only if none is in use. A nested use finds the pointer set, leaves m_proprio
    // empty and so shares the outer form.
    if (!fmDadosEstab) {
        m_proprio = std::make_unique<TfmDadosEstab>(pai);
        fmDadosEstab = m_proprio.get();
    }
}

UsoFormularioEstab::~UsoFormularioEstab()
{
    // The destructor's body runs before its members are destroyed, so the pointer is cleared while
    // the form still exists. A use that only shared the form leaves the pointer alone.
    if (m_proprio)
        fmDadosEstab = nullptr;
}

void AbreListaEmpregados(TFormulario &chamador, const EstabelecimentoEmpreg &estab, bool semVinculos)
{
    // The list kept for the run, or one made for this call, with the command's employee form.
    std::unique_ptr<TfmDadosEmpreg> formulario;
    // Declared before the list, so it is destroyed after it: the list can count on an employee
    // form for its whole life.
    if (!fmDadosEmpreg)
        formulario = std::make_unique<TfmDadosEmpreg>(&chamador);
    std::unique_ptr<TfmConEmpreg> propria;
    TfmConEmpreg *lista = fmConEmpreg;
    if (!lista) {
        propria = std::make_unique<TfmConEmpreg>(&chamador);
        lista = propria.get();
    }
    // The establishment has to be set before the list is shown, and a shared list may still hold
    // the previous one.
    lista->preparaLista(estab);
    lista->SemVinculos = semVinculos;
    chamador.mostraProximo(*lista);
    // Other forms may call this too. For them the cast gives null and the result isn't passed
    // back.
    if (auto *dados = qobject_cast<TfmDadosEstab *>(&chamador))
        dados->SemVinculos = lista->SemVinculos;
}
