/*
 * Edits one employee link of an establishment, new or stored, on five tab pages over the current
 * row of ta8Empreg. A caller first runs preparaInclusao or preparaAlteracao, which store the key
 * and touch no table. The next showEvent opens the tables, finds the establishment and has
 * PreparaFormulario edit or append the row and show it. TEditCampo controls are tied to a field by
 * name, while amounts, sex and descriptions are copied to their controls by separate methods.
 * Deleting, cancelling and a failed opening all end in Fecha.
 */
#include "entry/ufmDadosEmpreg.h"

#include "common/gui/ugFuncoesGui.h"
#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "db/udmEntradaDados.h"
#include "entry/CampoTabela.h"
#include "entry/DadosEmpreg.h"
#include "entry/DadosEmpregVinculo.h"
#include "entry/GravacaoVinculo.h"
#include "entry/ufmSelecao.h"
#include "platform/Dialogos.h"
#include "platform/Tabela.h"
#include "platform/gui/Ajuda.h"
#include "platform/gui/Paginas.h"
#include "rules/ConsultaApoio.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Set at the end of the constructor and cleared by the destructor, so it is null while no form
// exists.
TfmDadosEmpreg *fmDadosEmpreg = nullptr;

namespace {

QLabel *textoPagina(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setWordWrap(true);
    return l;
}

// Shows the text that belongs to a code. It takes no focus, so Tab passes it by, and it has the
// window's colour so that it does not look like a field to fill in.
QLineEdit *descricao(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 8);
    // A long description shows its beginning.
    QObject::connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); });
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

// Takes no focus, so a click does not leave the current edit. The field's check is therefore run
// by ligaBotoesBusca once a code is picked.
QToolButton *botaoBusca(QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QStringLiteral("Consultar a tabela"));
    return b;
}

// A small edit sized to its field, never stretched by the layout.
template <class E> E *curto(E *e, int caracteres)
{
    // One digit more than asked for and 14 pixels make room for the frame and the cursor. With
    // digits 7 pixels wide, a field of 10 gets 7 * 11 + 14 = 91 pixels.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (caracteres + 1) + 14);
    return e;
}

} // namespace

// Reads dmEntradaDados at once, so the data module must exist before the form. The liga methods
// and defineAjudas come after montaPaginas, because they use the controls created there.
TfmDadosEmpreg::TfmDadosEmpreg(QWidget *pai)
    : TFormulario(pai)
    , ta8Empreg(dmEntradaDados->ta8Empreg)
    , ta8Empresa(dmEntradaDados->ta8Empresa)
{
    semIconesDaBorda();
    fonteDaTela();

    paBotoes = new QWidget(this);
    BtOk = new QPushButton(QStringLiteral("&Ok"), paBotoes);
    BtExcluir = new QPushButton(QStringLiteral("&Excluir"), paBotoes);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), paBotoes);
    auto *lb = new QVBoxLayout(paBotoes);
    lb->setContentsMargins(0, 0, 0, 0);
    // Cancelar has the longest caption, so its size hint sets the width of the whole button
    // column.
    paBotoes->setFixedWidth(BtCancelar->minimumSizeHint().width());
    lb->addWidget(BtOk);
    lb->addWidget(BtExcluir);
    lb->addWidget(BtCancelar);
    lb->addStretch();

    pcEmpregados = new TPaginas(this);
    pcEmpregados->tabBar()->setFocusPolicy(Qt::NoFocus);
    montaPaginas();

    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(paBotoes);
    l->addWidget(pcEmpregados, 1);

    defineBotaoCancela(BtCancelar);
    // Cancelar and Excluir are exempt from the field checks, so a wrong value does not keep the
    // user from giving up or deleting. Ok is not exempt.
    defineSemChecagem(BtCancelar);
    defineSemChecagem(BtExcluir);
    controlaPaginas(pcEmpregados);
    // A stored link's PIS/PASEP cannot change: its page opens at the name, as the form does.
    defineEntradaPagina(tDadosPessoais, [this]() -> QWidget * {
        return Modo == QLatin1String("A") ? static_cast<QWidget *>(deNomeEmpregado) : dePisPasep;
    });
    connect(BtCancelar, &QPushButton::clicked, this, &TfmDadosEmpreg::BtCancelarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TfmDadosEmpreg::ExcluiVinculo);
    ligaDadosPessoais();
    ligaAdmissao();
    ligaVinculo();
    ligaAfastamento();
    ligaRemuneracoes();
    ligaConfirmacao();
    ligaBotoesBusca();
    defineAjudas();
    resize(637, 356);
    escala640();
    posicionaEntrada();
    fmDadosEmpreg = this;
}

TfmDadosEmpreg::~TfmDadosEmpreg()
{
    // Clears the pointer only if it is still this form's; another form that has taken it over
    // keeps it.
    if (fmDadosEmpreg == this)
        fmDadosEmpreg = nullptr;
}

void TfmDadosEmpreg::montaPaginas()
{
    // Created without a parent, because addTab hands each page to the tab widget, which then owns
    // it.
    tDadosPessoais = new QWidget;
    tAdmissao = new QWidget;
    tVinculo = new QWidget;
    tAfastamento = new QWidget;
    tRemuneracoes = new QWidget;
    pcEmpregados->addTab(tDadosPessoais, QStringLiteral("Dados Pessoais do Empregado/Servidor"));
    pcEmpregados->addTab(tAdmissao, QStringLiteral("Informações Admissão"));
    pcEmpregados->addTab(tVinculo, QStringLiteral("Vínculo Empregatício"));
    pcEmpregados->addTab(tAfastamento, QStringLiteral("Afastamento"));
    pcEmpregados->addTab(tRemuneracoes, QStringLiteral("Remunerações Mensais"));
    montaDadosPessoais();
    montaAdmissao();
    montaVinculo();
    montaAfastamento();
    montaRemuneracoes();
    // Held close: the personal data's four rows of boxes and the tabs' two lines of
    // captions fit a 640 x 480 screen below the toolbar.
    for (QWidget *pagina : {tDadosPessoais, tAdmissao, tVinculo, tAfastamento, tRemuneracoes})
        pagina->layout()->setContentsMargins(6, 4, 6, 4);
    // The cast holds because montaDadosPessoais gives this page a QGridLayout. Another kind of
    // layout there means changing this line too.
    static_cast<QGridLayout *>(tDadosPessoais->layout())->setVerticalSpacing(3);
}

// Creates the controls and binds each TEditCampo to its field by name. No value is read here; that
// happens in MostraCampos once a row is current.
void TfmDadosEmpreg::montaDadosPessoais()
{
    QWidget *p = tDadosPessoais;
    auto *l = new QGridLayout(p);

    auto *gId = new QGroupBox(QStringLiteral("Identificação do empregado / servidor"), p);
    auto *li = new QGridLayout(gId);
    dePisPasep = new TEditCampo(ta8Empreg, QStringLiteral("CoPisPasepEmpregado"), gId);
    deNomeEmpregado = new TEditCampo(ta8Empreg, QStringLiteral("NoEmpregado"), gId);
    deNomeEmpregado->defineMaiusculas(true);
    deNascimento = new TEditCampo(ta8Empreg, QStringLiteral("DaNascimentoEmpregado"), gId);
    li->addWidget(new QLabel(QStringLiteral("Código PIS/PASEP"), gId), 0, 0);
    li->addWidget(new QLabel(QStringLiteral("Nome do empregado / servidor"), gId), 0, 1);
    li->addWidget(new QLabel(QStringLiteral("Data Nascimento"), gId), 0, 2);
    li->addWidget(curto(dePisPasep, 14), 1, 0);
    li->addWidget(deNomeEmpregado, 1, 1);
    li->addWidget(curto(deNascimento, 10), 1, 2);
    li->setColumnStretch(1, 1);
    l->addWidget(gId, 0, 0, 1, 3);

    auto *gRaca = new QGroupBox(QStringLiteral("Raça/Cor"), p);
    auto *lr = new QHBoxLayout(gRaca);
    deRaca = new TEditCampo(ta8Empreg, QStringLiteral("CoTipoRaca"), gRaca);
    sbRaca = botaoBusca(gRaca);
    edTxRaca = descricao(gRaca);
    lr->addWidget(curto(deRaca, 2));
    lr->addWidget(sbRaca);
    lr->addWidget(edTxRaca, 1);
    l->addWidget(gRaca, 1, 0);

    dgDeficiencia = new TGrupoSimNao(ta8Empreg, QStringLiteral("InDeficienteFisico"), QStringLiteral("Deficiente"), p);
    l->addWidget(dgDeficiencia, 1, 1);

    auto *gSexo = new QGroupBox(QStringLiteral("Sexo"), p);
    auto *ls = new QHBoxLayout(gSexo);
    // Not bound to the table: mostraSexo sets it by index, so the order of the items matters. Item
    // 0 stands for code 1 and item 1 for code 2, and it starts without a choice.
    cbSexo = new QComboBox(gSexo);
    cbSexo->addItems({QStringLiteral("1-Masculino"), QStringLiteral("2-Feminino")});
    cbSexo->setCurrentIndex(-1);
    ls->addWidget(cbSexo);
    l->addWidget(gSexo, 1, 2);

    auto *gNac = new QGroupBox(QStringLiteral("Nacionalidade"), p);
    auto *ln = new QGridLayout(gNac);
    deNacionalidade = new TEditCampo(ta8Empreg, QStringLiteral("CoNacionalidade"), gNac);
    sbNacionalidade = botaoBusca(gNac);
    edTxNacionalidade = descricao(gNac);
    deAnoChegada = new TEditCampo(ta8Empreg, QStringLiteral("AnChegadaEmpregado"), gNac);
    ln->addWidget(curto(deNacionalidade, 3), 0, 0);
    ln->addWidget(sbNacionalidade, 0, 1);
    ln->addWidget(edTxNacionalidade, 0, 2);
    auto *lAno = new QHBoxLayout;
    lAno->addWidget(new QLabel(QStringLiteral("Ano de chegada"), gNac));
    lAno->addWidget(curto(deAnoChegada, 5));
    lAno->addStretch();
    ln->addLayout(lAno, 1, 0, 1, 3);
    ln->setColumnStretch(2, 1);
    l->addWidget(gNac, 2, 0);

    auto *gInstr = new QGroupBox(QStringLiteral("Grau de instrução "), p);
    auto *lin = new QHBoxLayout(gInstr);
    deInstrucao = new TEditCampo(ta8Empreg, QStringLiteral("CoInstrucao"), gInstr);
    sbInstrucao = botaoBusca(gInstr);
    edTxInstrucao = descricao(gInstr);
    lin->addWidget(curto(deInstrucao, 2));
    lin->addWidget(sbInstrucao);
    lin->addWidget(edTxInstrucao, 1);
    l->addWidget(gInstr, 2, 1, 1, 2);

    // The edit comes in as a reference to the pointer, so the lambda fills the form's own member.
    // Each call puts its box in row 3, and only the column changes.
    auto grupo = [&](const QString &titulo, TEditCampo *&edit, const QString &campo, int largura, int coluna) {
        auto *g = new QGroupBox(titulo, p);
        auto *lg = new QHBoxLayout(g);
        edit = new TEditCampo(ta8Empreg, campo, g);
        lg->addWidget(curto(edit, largura));
        lg->addStretch();
        l->addWidget(g, 3, coluna);
    };
    grupo(QStringLiteral("Carteira de Trabalho "), deCarteiraTrab, QStringLiteral("NuCartTrabEmpregado"), 11, 0);
    grupo(QStringLiteral("CPF "), deCPF, QStringLiteral("CoCpfEmpregado"), 14, 1);
    grupo(QStringLiteral("Para uso da Empresa"), deUsoEmpregado, QStringLiteral("TxUsoEmpregado"), 12, 2);
    deUsoEmpregado->defineMaiusculas(true);
    for (int c = 0; c < 3; ++c)
        l->setColumnStretch(c, 1);
    // The empty row 4 takes the spare height, which keeps the boxes together at the top.
    l->setRowStretch(4, 1);
}

void TfmDadosEmpreg::montaAdmissao()
{
    QWidget *p = tAdmissao;
    auto *l = new QVBoxLayout(p);
    l->addWidget(textoPagina(QStringLiteral("Informe a data de admissão do empregado/servidor na empresa/entidade ou a "
                                            "data da transferência/movimentação  para o novo local de trabalho. "),
                             p));
    auto *gAdm = new QGroupBox(QStringLiteral("Admissão/Transferência/Movimentação"), p);
    auto *la = new QGridLayout(gAdm);
    deAdmissao = new TEditCampo(ta8Empreg, QStringLiteral("DaAdmissaoEmpregado"), gAdm);
    deTipoAdmissao = new TEditCampo(ta8Empreg, QStringLiteral("CoTipoAdmissao"), gAdm);
    sbAdmissao = botaoBusca(gAdm);
    edTxAdmissao = descricao(gAdm);
    la->addWidget(new QLabel(QStringLiteral("Data"), gAdm), 0, 0);
    la->addWidget(new QLabel(QStringLiteral("Cód."), gAdm), 0, 1);
    // Column 2 belongs to the lookup button and has no heading, so the description's heading goes
    // to column 3.
    la->addWidget(new QLabel(QStringLiteral("Tipo de Admissão"), gAdm), 0, 3);
    la->addWidget(curto(deAdmissao, 10), 1, 0);
    la->addWidget(curto(deTipoAdmissao, 2), 1, 1);
    la->addWidget(sbAdmissao, 1, 2);
    la->addWidget(edTxAdmissao, 1, 3);
    la->setColumnStretch(3, 1);
    l->addWidget(gAdm);

    l->addWidget(textoPagina(QStringLiteral("Informe o valor  do último mês trabalhado no ano-base e deve corresponder "
                                            "ao tipo de salário. Informar em REAIS (com centavos)."),
                             p));
    auto *gSal = new QGroupBox(QStringLiteral("Salário Contratual "), p);
    auto *lsal = new QGridLayout(gSal);
    // A TEditValor is given no field name; mostraVinculo fills it from the row through ExibeValor.
    edSalario = new TEditValor(gSal);
    deHoras = new TEditCampo(ta8Empreg, QStringLiteral("HoSemanaisEmpregado"), gSal);
    deTipoSalContratual = new TEditCampo(ta8Empreg, QStringLiteral("CoTipoSalarioContratual"), gSal);
    sbSalarioContratual = botaoBusca(gSal);
    edTxSalContratual = descricao(gSal);
    lsal->addWidget(new QLabel(QStringLiteral("Valor"), gSal), 0, 0);
    lsal->addWidget(new QLabel(QStringLiteral("Horas"), gSal), 0, 1);
    lsal->addWidget(new QLabel(QStringLiteral("Cód."), gSal), 0, 2);
    lsal->addWidget(new QLabel(QStringLiteral("Tipo de Salário Contratual"), gSal), 0, 4);
    lsal->addWidget(curto(edSalario, 13), 1, 0);
    lsal->addWidget(curto(deHoras, 3), 1, 1);
    lsal->addWidget(curto(deTipoSalContratual, 2), 1, 2);
    lsal->addWidget(sbSalarioContratual, 1, 3);
    lsal->addWidget(edTxSalContratual, 1, 4);
    lsal->setColumnStretch(4, 1);
    l->addWidget(gSal);

    auto *gCbo = new QGroupBox(QStringLiteral("Código Brasileiro de Ocupações (CBO) "), p);
    auto *lc = new QGridLayout(gCbo);
    deCBO = new TEditCampo(ta8Empreg, QStringLiteral("CoCbo"), gCbo);
    sbCBO = botaoBusca(gCbo);
    edTxCBO = descricao(gCbo);
    lc->addWidget(new QLabel(QStringLiteral("Código"), gCbo), 0, 0);
    lc->addWidget(new QLabel(QStringLiteral("Descrição"), gCbo), 0, 2);
    lc->addWidget(curto(deCBO, 7), 1, 0);
    lc->addWidget(sbCBO, 1, 1);
    lc->addWidget(edTxCBO, 1, 2);
    lc->setColumnStretch(2, 1);
    l->addWidget(gCbo);
    l->addStretch();
}

void TfmDadosEmpreg::montaVinculo()
{
    QWidget *p = tVinculo;
    auto *l = new QVBoxLayout(p);
    l->addWidget(textoPagina(QStringLiteral("Informe o tipo de vínculo empregatício ou relação de emprego. No caso do "
                                            "empregado/servidor possuir dois vínculos com o mesmo empregador, as "
                                            "informações devem ser prestadas separadamente."),
                             p));
    auto *gVinc = new QGroupBox(QStringLiteral("Vínculo "), p);
    auto *lv = new QGridLayout(gVinc);
    deVinculo = new TEditCampo(ta8Empreg, QStringLiteral("CoVinculo"), gVinc);
    sbVinculo = botaoBusca(gVinc);
    edTxVinculo = descricao(gVinc);
    // Whether this group can be changed depends on the birth year and the link code, and
    // preparaAlvara decides it at each opening.
    dgAlvara = new TGrupoSimNao(ta8Empreg, QStringLiteral("InAlvaraEmpregado"), QStringLiteral("Alvará"), gVinc);
    lv->addWidget(new QLabel(QStringLiteral("Código"), gVinc), 0, 0);
    lv->addWidget(new QLabel(QStringLiteral("Descrição"), gVinc), 0, 2);
    lv->addWidget(curto(deVinculo, 3), 1, 0);
    lv->addWidget(sbVinculo, 1, 1);
    lv->addWidget(edTxVinculo, 1, 2);
    // Spans the heading row and the field row, next to the description.
    lv->addWidget(dgAlvara, 0, 3, 2, 1);
    lv->setColumnStretch(2, 1);
    l->addWidget(gVinc);

    l->addWidget(textoPagina(QStringLiteral("Desligamento, extinção de emprego, transferência  e redistribuição só "
                                            "devem ser informados se ocorreram durante o ano-base."),
                             p));
    auto *gDes = new QGroupBox(QStringLiteral("Desligamento/Movimentação/Aposentadoria"), p);
    auto *ld = new QGridLayout(gDes);
    deCodDeslig = new TEditCampo(ta8Empreg, QStringLiteral("CoCausaDesligamento"), gDes);
    sbDesligamento = botaoBusca(gDes);
    edTxDesligamento = descricao(gDes);
    deDataDeslig = new TEditCampo(ta8Empreg, QStringLiteral("DaDesligamentoEmpregado"), gDes);
    edAvisoPrevio = new TEditValor(gDes);
    ld->addWidget(new QLabel(QStringLiteral("Código"), gDes), 0, 0);
    ld->addWidget(new QLabel(QStringLiteral("Descrição"), gDes), 0, 2);
    ld->addWidget(curto(deCodDeslig, 3), 1, 0);
    ld->addWidget(sbDesligamento, 1, 1);
    ld->addWidget(edTxDesligamento, 1, 2, 1, 2);
    ld->addWidget(new QLabel(QStringLiteral("Data"), gDes), 2, 0);
    ld->addWidget(new QLabel(QStringLiteral("Aviso Prévio Indenizado (R$)"), gDes), 2, 3);
    // Six characters are enough, because this date is only day and month; the year is the base
    // year.
    ld->addWidget(curto(deDataDeslig, 6), 3, 0);
    ld->addWidget(curto(edAvisoPrevio, 13), 3, 3);
    ld->setColumnStretch(2, 1);
    l->addWidget(gDes);
    l->addStretch();
}

void TfmDadosEmpreg::montaAfastamento()
{
    QWidget *p = tAfastamento;
    auto *l = new QVBoxLayout(p);
    l->addWidget(textoPagina(QStringLiteral("Selecione o motivo do afastamento do empregado/servidor.No caso do "
                                            "empregado/servidor afastado por mais de um motivo no ano-base, informar "
                                            "o motivo correspondente a cada afastamento. "),
                             p));
    auto *g = new QGroupBox(QStringLiteral("Afastamento"), p);
    auto *lg = new QGridLayout(g);
    lg->addWidget(new QLabel(QStringLiteral("Cód."), g), 0, 1);
    lg->addWidget(new QLabel(QStringLiteral("Data Inicio"), g), 0, 4);
    lg->addWidget(new QLabel(QStringLiteral("Data Final"), g), 0, 5);
    // Builds one absence row and fills the form's members through the pointer references. The
    // field names must keep the spelling used in mostraVinculo, such as the small p in
    // DaInicioprimeiroAfas. Row 0 has the headings, so the absences take rows 1 to 3 and the total
    // of days row 4.
    auto linha = [&](int i, const QString &rotulo, TEditCampo *&cod, QToolButton *&botao, QLineEdit *&texto,
                     TEditCampo *&inicio, TEditCampo *&fim, const char *campoCod, const char *campoInicio,
                     const char *campoFim) {
        cod = new TEditCampo(ta8Empreg, QString::fromLatin1(campoCod), g);
        botao = botaoBusca(g);
        texto = descricao(g);
        inicio = new TEditCampo(ta8Empreg, QString::fromLatin1(campoInicio), g);
        fim = new TEditCampo(ta8Empreg, QString::fromLatin1(campoFim), g);
        lg->addWidget(new QLabel(rotulo, g), i, 0);
        lg->addWidget(curto(cod, 3), i, 1);
        lg->addWidget(botao, i, 2);
        lg->addWidget(texto, i, 3);
        lg->addWidget(curto(inicio, 6), i, 4);
        lg->addWidget(curto(fim, 6), i, 5);
    };
    linha(1, QStringLiteral("Primeiro Afastamento"), dePrimCod, sbPrimAfastamento, edTxPrimAfast, dePrimInicio,
          dePrimFinal, "CoMotivoPrimAfas", "DaInicioprimeiroAfas", "DaFinalPrimeiroAfas");
    linha(2, QStringLiteral("Segundo Afastamento"), deSegCod, sbSegAfastamento, edTxSegAfas, deSegInicio, deSegFinal,
          "CoMotivoSeguAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas");
    linha(3, QStringLiteral("Terceiro Afastamento"), deTerCod, sbTerAfastamento, EdTxTerAfas, deTerInicio, deTerFinal,
          "CoMotivoTercAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas");
    deAfastQtDias = new TEditCampo(ta8Empreg, QStringLiteral("QtDiasAfas"), g);
    lg->addWidget(new QLabel(QStringLiteral("Total de Dias"), g), 4, 0);
    lg->addWidget(curto(deAfastQtDias, 3), 4, 1, 1, 2);
    lg->setColumnStretch(3, 1);
    l->addWidget(g);
    l->addStretch();
}

void TfmDadosEmpreg::montaRemuneracoes()
{
    QWidget *p = tRemuneracoes;
    auto *l = new QVBoxLayout(p);
    l->addWidget(textoPagina(QStringLiteral("Devem ser informadas para cada empregado/servidor,  exclusivamente, as "
                                            "remunerações referentes ao ano-base devidas em cada mês, pagas ou não, "
                                            "computados  os valores considerados rendimentos do trabalho. Informar em "
                                            "REAIS (com centavos)."),
                             p));
    auto *gMes = new QGroupBox(QStringLiteral("Remunerações mensais  (R$)"), p);
    auto *lm = new QGridLayout(gMes);
    static const char *const nomes[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 0; m < 12; ++m) {
        edMeses[m] = new TEditValor(gMes);
        // The months run downwards in three blocks of four: m / 4 picks the pair of columns and m
        // % 4 the row. Junho, with m = 5, has its label in row 1, column 2, and its edit in column
        // 3.
        const int coluna = (m / 4) * 2;
        // Read as UTF-8 because of the ç in Março, which fromLatin1 would turn into two wrong
        // characters.
        lm->addWidget(new QLabel(QString::fromUtf8(nomes[m]), gMes), m % 4, coluna);
        lm->addWidget(curto(edMeses[m], 10), m % 4, coluna + 1);
    }
    // Second names for the same twelve edits, not further controls: edMarco and edMeses[2] are one
    // object.
    edJaneiro = edMeses[0];
    edFevereiro = edMeses[1];
    edMarco = edMeses[2];
    edAbril = edMeses[3];
    edMaio = edMeses[4];
    edJunho = edMeses[5];
    edJulho = edMeses[6];
    edAgosto = edMeses[7];
    edSetembro = edMeses[8];
    edOutubro = edMeses[9];
    edNovembro = edMeses[10];
    edDezembro = edMeses[11];
    l->addWidget(gMes);

    auto *g13 = new QGroupBox(QStringLiteral("13 salário "), p);
    auto *l13 = new QHBoxLayout(g13);
    // Builds one instalment box. The month is bound to its field, while the amount is a TEditValor
    // that mostraVinculo fills.
    auto parcela = [&](const QString &titulo, TEditCampo *&mes, QToolButton *&botao, QLineEdit *&nome,
                       TEditValor *&valor, const QString &campo) {
        auto *g = new QGroupBox(titulo, g13);
        auto *lg = new QGridLayout(g);
        mes = new TEditCampo(ta8Empreg, campo, g);
        botao = botaoBusca(g);
        nome = descricao(g);
        valor = new TEditValor(g);
        lg->addWidget(new QLabel(QStringLiteral("Mês"), g), 0, 0);
        lg->addWidget(curto(mes, 3), 0, 1);
        lg->addWidget(botao, 0, 2);
        lg->addWidget(nome, 0, 3);
        lg->addWidget(new QLabel(QStringLiteral("Valor (R$)"), g), 1, 0);
        lg->addWidget(curto(valor, 11), 1, 1, 1, 3);
        lg->setColumnStretch(3, 1);
        l13->addWidget(g);
    };
    parcela(QStringLiteral("Adiantamento "), deMesAdiantamento, sbMesAdiantamento, edTxAdiantamento, edAdiantamento,
            QStringLiteral("Me13AdiantamentoEmpregado"));
    parcela(QStringLiteral("Parcela Final "), deMesParcelaFinal, sbMesParcelaFinal, edTxParcelaFinal, edParcelaFinal,
            QStringLiteral("Me13ParcelaFinalEmpregado"));
    l->addWidget(g13);
    l->addStretch();
}

// Each input control's help context (F1) and hint.
void TfmDadosEmpreg::defineAjudas()
{
    const QList<QWidget *> meses(std::begin(edMeses), std::end(edMeses));
    // The control pointers are copied into this table, so the pages must be built by now. A
    // control missing from the table gets neither help context nor hint from the loop below.
    const struct {
        QList<QWidget *> controles;
        int contexto;
        const char *dica;
    } ajudas[] = {
        {{dePisPasep}, 64, "Informe o código PIS/PASEP do empregado/servidor."},
        {{deNomeEmpregado}, 65, "Informe o nome completo do empregado/servidor."},
        {{deNascimento}, 66, "Informe a data de nascimento do empregado/servidor."},
        {{deRaca}, 67, "Informe o código da raça/cor ou escolha-o na tabela."},
        {{dgDeficiencia}, 68, "Informe se o empregado/servidor é portador de deficiência."},
        {{cbSexo}, 69, "Escolha o sexo do empregado/servidor."},
        {{deNacionalidade}, 70, "Informe o código da nacionalidade ou escolha-o na tabela."},
        {{deAnoChegada}, 71, "Informe o ano de chegada ao Brasil do estrangeiro."},
        {{deInstrucao}, 72, "Informe o código do grau de instrução ou escolha-o na tabela."},
        {{deCarteiraTrab}, 73, "Informe o número da Carteira de Trabalho e Previdência Social."},
        {{deCPF}, 74, "Informe o CPF do empregado/servidor."},
        {{deUsoEmpregado}, 75, "Informe uma identificação do empregado/servidor para uso da empresa."},
        {{deAdmissao}, 76, "Informe a data de admissão ou de transferência/movimentação."},
        {{deTipoAdmissao}, 77, "Informe o código do tipo de admissão ou escolha-o na tabela."},
        {{edSalario}, 78, "Informe o salário contratual em reais, com centavos."},
        {{deHoras}, 79, "Informe as horas semanais do contrato."},
        {{deTipoSalContratual}, 80, "Informe o código do tipo de salário contratual ou escolha-o na tabela."},
        {{deCBO}, 81, "Informe o código da ocupação (CBO) ou escolha-o na tabela."},
        {{deVinculo}, 82, "Informe o código do tipo de vínculo ou escolha-o na tabela."},
        {{dePrimCod, deSegCod, deTerCod}, 84, "Informe o código do motivo do afastamento ou escolha-o na tabela."},
        {{dePrimInicio, dePrimFinal, deSegInicio, deSegFinal, deTerInicio, deTerFinal},
         85,
         "Informe o dia e o mês do início ou do fim do afastamento."},
        {{deAfastQtDias}, 86, "Informe o total de dias de afastamento no ano-base."},
        {{dgAlvara}, 87, "Informe se existe alvará autorizando o trabalho do menor de 16 anos de idade"},
        {{deDataDeslig}, 89, "Informe o dia e o mês do desligamento."},
        {{deCodDeslig}, 90, "Informe o código da causa do desligamento ou escolha-o na tabela."},
        {meses, 91, "Informe a remuneração do mês em reais, com centavos."},
        {{edAvisoPrevio}, 94, "Informe o valor do aviso prévio indenizado em reais, com centavos."},
        {{deMesAdiantamento}, 95, "Informe o mês do pagamento do adiantamento do 13 salário."},
        {{edAdiantamento}, 95, "Informe o valor do adiantamento do 13 salário em reais, com centavos."},
        {{deMesParcelaFinal}, 96, "Informe o mês do pagamento da parcela final ou única (99) do 13 salário."},
        {{edParcelaFinal}, 96, "Informe o valor da parcela final ou única do 13 salário em reais, com centavos."},
    };
    for (const auto &a : ajudas)
        for (QWidget *controle : a.controles) {
            Ajuda::defineContexto(controle, a.contexto);
            controle->setToolTip(QString::fromUtf8(a.dica));
        }
}

// The part shared by both ways of opening: it copies the establishment's data and requests an
// opening, without touching a table.
void TfmDadosEmpreg::preparaEntradas(const EstabelecimentoEmpreg &estab)
{
    sAnoBase = estab.sAnoBase;
    sInscricao = estab.sInscricao;
    sPrefixo = estab.sPrefixo;
    sRazaoSocial = estab.sRazaoSocial;
    sTipoInscricao = estab.sTipoInscricao;
    bEncerramentoAnoBase = estab.bEncerramentoAnoBase;
    PisPasepProcurado.clear();
    // showEvent opens the row once and clears this flag. Otherwise a later show event, such as a
    // restore from minimised, would load the row again over what the user has keyed.
    m_abrir = true;
}

// The empty sPisPasep is what makes PreparaFormulario append a row instead of looking for one.
void TfmDadosEmpreg::preparaInclusao(const EstabelecimentoEmpreg &estab)
{
    preparaEntradas(estab);
    sPisPasep.clear();
    sDaAdmissao.clear();
    sNomeEmpregado.clear();
}

// The number, admission date and name together pick the stored row. The trimmed number must not be
// empty, or the form would open as an inclusion.
void TfmDadosEmpreg::preparaAlteracao(const EstabelecimentoEmpreg &estab, const QString &pisPasep,
                                      const QString &admissao, const QString &nome)
{
    preparaEntradas(estab);
    sPisPasep = AllTrim(pisPasep);
    sDaAdmissao = admissao;
    sNomeEmpregado = nome;
}

// Does the opening requested by the prepara methods; any other show event only reaches the base
// class. If the establishment or the link is not found, the form closes again through Fecha.
void TfmDadosEmpreg::showEvent(QShowEvent *evento)
{
    TFormulario::showEvent(evento);
    if (!m_abrir)
        return;
    m_abrir = false;
    // The form can be opened again for another link, so texts left from the last one are cleared
    // before a row is shown.
    LimpaEdits(this);
    if (!ta8Empreg.isOpen())
        ta8Empreg.open();
    if (!ta8Empresa.isOpen())
        ta8Empresa.open();
    bool numero = false;
    const int ano = sAnoBase.toInt(&numero);
    // The year after the base year when bEncerramentoAnoBase is set: 2003 gives 2004 with the flag
    // and 2003 without it. A base year that is not a number falls back to 2003.
    AnoReferencia = numero ? ano + (bEncerramentoAnoBase ? 1 : 0) : 2003;
    // This also leaves ta8Empresa on the establishment's row, whose link count ExcluiVinculo reads
    // later.
    if (!ta8Empresa.findKey({sAnoBase, sInscricao, sPrefixo})) {
        Dialogos::erro(QStringLiteral("O estabelecimento deste vínculo não foi encontrado."));
        Fecha();
        return;
    }
    // The error message has already been shown by PreparaFormulario, so closing is all that is
    // left.
    if (!PreparaFormulario())
        Fecha();
}

bool TfmDadosEmpreg::eventFilter(QObject *objeto, QEvent *evento)
{
    // The PIS/PASEP of a stored link cannot change, whatever control the focus goes to.
    if (objeto == dePisPasep && Modo == QLatin1String("A")) {
        if (evento->type() == QEvent::FocusIn)
            PisPasepInicial = ta8Empreg.asString(QStringLiteral("CoPisPasepEmpregado"));
        else if (evento->type() == QEvent::FocusOut) {
            // Going to another window or opening a popup also takes the focus away, though the
            // user has not left the field. travaPisPasep is skipped in those two cases.
            const auto razao = static_cast<QFocusEvent *>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                travaPisPasep();
        }
    }
    // The event still goes to the base class in each case, so the form's general handling goes on.
    return TFormulario::eventFilter(objeto, evento);
}

// Searches with the establishment's three key parts plus the number and the date. The name is
// added as a sixth part if there is one, and for an all-zero number even when the name is empty.
bool TfmDadosEmpreg::localizaVinculo(const QString &pis, const QString &admissao, const QString &nome)
{
    QStringList chave{sAnoBase, sInscricao, sPrefixo, pis, admissao};
    // Links of one PIS/PASEP and admission date differ by the name (always so for a zero PIS/PASEP).
    if (!nome.isEmpty() || TodosZeros(pis))
        chave << nome;
    return ta8Empreg.findKey(chave);
}

// Chooses by sPisPasep alone: with a number, the stored row is found and put into edit with Modo
// "A"; without one, a row is appended with Modo "I". False means that the link was not found and
// the user has been told.
bool TfmDadosEmpreg::PreparaFormulario()
{
    // Type "1" is shown as a CNPJ; any other type is shown and formatted as a CEI.
    const QString inscricao = sTipoInscricao == QLatin1String("1")
                                  ? QStringLiteral("CNPJ: ") + FormataInscricao(sInscricao, QStringLiteral("1"))
                                  : QStringLiteral("CEI: ") + FormataInscricao(sInscricao, QStringLiteral("3"));
    setWindowTitle(sRazaoSocial + QStringLiteral(" - ") + inscricao + QStringLiteral(" | Prefixo: ") + sPrefixo
                   + QStringLiteral(" - Informações Referentes ao Empregado / Servidor"));
    sPisPasepAnterior = sPisPasep;

    if (!sPisPasep.isEmpty()) {
        if (!localizaVinculo(sPisPasep, sDaAdmissao, sNomeEmpregado)) {
            Dialogos::erro(QStringLiteral("O vínculo escolhido não foi encontrado. Ele pode ter sido excluído."));
            return false;
        }
        ta8Empreg.edit();
        bInclusao = false;
        Modo = QStringLiteral("A");
        DaAdmissaoInicial = ta8Empreg.asString(QStringLiteral("DaAdmissaoEmpregado"));
        // The button follows the mode at each opening, since a row that is not stored yet cannot
        // be deleted.
        BtExcluir->setEnabled(true);
    } else {
        ta8Empreg.append();
        // The establishment's key goes into the new row at once, so it belongs to the right
        // establishment before the user keys anything.
        ta8Empreg.setString(QStringLiteral("AnBase"), sAnoBase);
        ta8Empreg.setString(QStringLiteral("CoCgcCeiEstabelecimento"), sInscricao);
        ta8Empreg.setString(QStringLiteral("NuPrefixoEstabelecimento"), sPrefixo);
        bInclusao = true;
        Modo = QStringLiteral("I");
        DaAdmissaoInicial.clear();
        BtExcluir->setEnabled(false);
    }

    // Comes after edit or append, because it writes tidied values into the current row as well as
    // showing them.
    mostraVinculo();

    // The form may have been left on another tab, and both focus targets below are on this one.
    pcEmpregados->setCurrentWidget(tDadosPessoais);
    if (Modo == QLatin1String("A")) {
        PisPasepInicial = sPisPasep;
        deNomeEmpregado->setFocus();
    } else {
        dePisPasep->setFocus();
    }
    return true;
}

// Shows the row found or appended: placeholders emptied, money values, enabled
// states computed from this link, descriptions.
void TfmDadosEmpreg::mostraVinculo()
{
    // Zeros in these fields stand for nothing informed, so they are emptied and the user sees a
    // blank edit instead of a row of zeros.
    for (const char *campo : {"AnChegadaEmpregado", "NuCartTrabEmpregado", "CoCpfEmpregado"})
        if (TodosZeros(ta8Empreg.asString(QString::fromLatin1(campo))))
            ta8Empreg.setString(QString::fromLatin1(campo), {});

    ExibeValor(edSalario, ta8Empreg.asString(QStringLiteral("VaSalContratualEmpregado")));
    ExibeValor(edAvisoPrevio, ta8Empreg.asString(QStringLiteral("VaAvisoPrevioEmpregado")));
    // Has to follow the ExibeValor of edAvisoPrevio. It may zero and disable that edit, and in the
    // other order the stored amount would be shown again on top.
    preparaDesligamento();

    // Must keep the order of edMeses, as the loop pairs the two by index: 0 is Janeiro and 11 is
    // Dezembro.
    static const char *const meses[12] = {"VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado",
                                          "VaAbrilEmpregado",   "VaMaioEmpregado",      "VaJunhoEmpregado",
                                          "VaJulhoEmpregado",   "VaAgostoEmpregado",    "VaSetembroEmpregado",
                                          "VaOutubroEmpregado", "VaNovembroEmpregado",  "VaDezembroEmpregado"};
    for (int m = 0; m < 12; ++m)
        ExibeValor(edMeses[m], ta8Empreg.asString(QString::fromLatin1(meses[m])));
    ExibeValor(edAdiantamento, ta8Empreg.asString(QStringLiteral("Va13AdiantamentoEmpregado")));
    ExibeValor(edParcelaFinal, ta8Empreg.asString(QStringLiteral("Va13ParcelaFinalEmpregado")));

    // Codes and dates of nothing but zeros are placeholders too. Trimming first lets zeros padded
    // with blanks count as such.
    for (const char *campo :
         {"CoNacionalidade", "CoInstrucao", "CoTipoAdmissao", "CoTipoSalarioContratual", "CoCbo", "CoVinculo",
          "CoCausaDesligamento", "CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas", "DaDesligamentoEmpregado",
          "DaInicioprimeiroAfas", "DaFinalPrimeiroAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas",
          "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"})
        if (TodosZeros(AllTrim(ta8Empreg.asString(QString::fromLatin1(campo)))))
            ta8Empreg.setString(QString::fromLatin1(campo), {});
    // The number of days is the exception: zeros are not emptied but brought to the three digits
    // "000".
    if (TodosZeros(ta8Empreg.asString(QStringLiteral("QtDiasAfas"))))
        ta8Empreg.setString(QStringLiteral("QtDiasAfas"), QStringLiteral("000"));

    // Anything but "1" becomes "2", so an appended row, whose field is still empty, opens with a
    // defined answer.
    if (ta8Empreg.asString(QStringLiteral("InDeficienteFisico")) != QLatin1String("1"))
        ta8Empreg.setString(QStringLiteral("InDeficienteFisico"), QStringLiteral("2"));

    // Both calls need the emptied codes from above. With zeros still in place, preparaAnoChegada
    // would take the nationality for a foreign one, and preparaAlvara would see a link code where
    // there is none.
    preparaAlvara();
    preparaAnoChegada();

    // Here a month of blanks is emptied as well as one of zeros.
    for (const char *campo : {"Me13AdiantamentoEmpregado", "Me13ParcelaFinalEmpregado"}) {
        const QString mes = AllTrim(ta8Empreg.asString(QString::fromLatin1(campo)));
        if (mes.isEmpty() || TodosZeros(mes))
            ta8Empreg.setString(QString::fromLatin1(campo), {});
    }
    // Comes last, because the bound controls take their text from the row: what setString wrote
    // above shows only now.
    MostraCampos();
}

// Sets the termination date and the notice amount by the effect of the cause. SemDesligamento
// empties and closes the date and clears the amount; ComData keeps the date open but clears the
// amount; any other effect leaves both open.
void TfmDadosEmpreg::preparaDesligamento()
{
    const EfeitoCausa efeito = EfeitoCausaDesligamento(ta8Empreg.asString(QStringLiteral("CoCausaDesligamento")));
    // Computed from this link alone: the edits' states of an earlier opening do not count.
    edAvisoPrevio->setEnabled(true);
    if (efeito != EfeitoCausa::SemDesligamento) {
        deDataDeslig->setEnabled(true);
        if (efeito == EfeitoCausa::ComData)
            LimpaAvisoPrevio();
    } else {
        ta8Empreg.setString(QStringLiteral("DaDesligamentoEmpregado"), {});
        deDataDeslig->setEnabled(false);
        LimpaAvisoPrevio();
    }
}

// Decides whether the permit question can be answered. The birth year is characters 5 to 8 of the
// date and is measured against 2003. Born in 1986, the difference is 17, so the answer becomes "2"
// and the group is closed. Born in 1987, it is 16 and the link code decides.
void TfmDadosEmpreg::preparaAlvara()
{
    const QString nascimento = ta8Empreg.asString(QStringLiteral("DaNascimentoEmpregado"));
    // A date shorter than five characters gives an empty year, which takes the first branch below.
    const QString ano = nascimento.mid(4, 4);
    const QString vinculo = AllTrim(ta8Empreg.asString(QStringLiteral("CoVinculo")));
    bool numero = false;
    const int anoNascimento = ano.toInt(&numero);
    // A birth year that is no number (an imported row) counts as an adult's.
    if (ano.isEmpty() || vinculo.isEmpty() || !numero || 2003 - anoNascimento > 16) {
        ta8Empreg.setString(QStringLiteral("InAlvaraEmpregado"), QStringLiteral("2"));
        dgAlvara->setEnabled(false);
    } else if (vinculo == QLatin1String("55")) {
        // Link code 55 keeps the stored answer as it is but does not let the user change it.
        dgAlvara->setEnabled(false);
    } else {
        // The user may answer here, and any stored value other than "1" starts as "2".
        dgAlvara->setEnabled(true);
        if (ta8Empreg.asString(QStringLiteral("InAlvaraEmpregado")) != QLatin1String("1"))
            ta8Empreg.setString(QStringLiteral("InAlvaraEmpregado"), QStringLiteral("2"));
    }
}

void TfmDadosEmpreg::preparaAnoChegada()
{
    // From the link being opened, as the nationality check would leave it.
    const QString nacionalidade = AllTrim(ta8Empreg.asString(QStringLiteral("CoNacionalidade")));
    // Code 10 and an empty code both count as not foreign, so the year of arrival stays closed for
    // a new row.
    const bool estrangeiro = !nacionalidade.isEmpty() && nacionalidade != QLatin1String("10");
    deAnoChegada->setEnabled(estrangeiro);
    // The state and the focus policy are set in both cases, so nothing remains from a link opened
    // earlier.
    deAnoChegada->setFocusPolicy(estrangeiro ? Qt::StrongFocus : Qt::NoFocus);
}

// Any value of InSexo other than "1" or "2" shows no choice, instead of keeping the one of the
// last link.
void TfmDadosEmpreg::mostraSexo()
{
    const QString sexo = ta8Empreg.asString(QStringLiteral("InSexo"));
    cbSexo->setCurrentIndex(sexo == QLatin1String("1") ? 0 : sexo == QLatin1String("2") ? 1 : -1);
}

// Fills the text beside each code from the row, not from the edits, so the row must hold the
// current codes before this runs.
void TfmDadosEmpreg::mostraDescricoes()
{
    struct Descr {
        const char *campo;
        QLineEdit *edit;
        const char *tabela;
        const char *nome;
    };
    // Each entry gives the row's code field, the edit to fill, the support table and the column
    // with the text. The three absences share the table TB8AFAST.
    const Descr descricoes[] = {
        {"CoNacionalidade", edTxNacionalidade, "TB8NACIO", "NoNacionalidade"},
        {"CoTipoRaca", edTxRaca, "TB8RACA", "NoRaca"},
        {"CoInstrucao", edTxInstrucao, "TB8INSTR", "NoInstrucao"},
        {"CoTipoAdmissao", edTxAdmissao, "TB8TPADM", "NoTipoAdmissao"},
        {"CoTipoSalarioContratual", edTxSalContratual, "TB8TPSAL", "NoTipoSalarioContratual"},
        {"CoCbo", edTxCBO, "TB8CBO", "NoCbo"},
        {"CoVinculo", edTxVinculo, "TB8VINC", "NoVinculo"},
        {"CoCausaDesligamento", edTxDesligamento, "TB8DESL", "NoCausaDesligamento"},
        {"CoMotivoPrimAfas", edTxPrimAfast, "TB8AFAST", "NoAfastamento"},
        {"CoMotivoSeguAfas", edTxSegAfas, "TB8AFAST", "NoAfastamento"},
        {"CoMotivoTercAfas", EdTxTerAfas, "TB8AFAST", "NoAfastamento"},
    };
    for (const Descr &d : descricoes)
        d.edit->setText(Descricao(QString::fromLatin1(d.tabela),
                                  AllTrim(ta8Empreg.asString(QString::fromLatin1(d.campo))),
                                  QString::fromLatin1(d.nome)));
    // Months have no support table here; their names come from MesPorExtenso.
    edTxAdiantamento->setText(MesPorExtenso(ta8Empreg.asString(QStringLiteral("Me13AdiantamentoEmpregado"))));
    edTxParcelaFinal->setText(MesPorExtenso(ta8Empreg.asString(QStringLiteral("Me13ParcelaFinalEmpregado"))));
}

// Brings the controls in line with the row. The search covers each TEditCampo below the form, so a
// new one needs no line here; the groups, the sex and the descriptions are refreshed by name.
// Amounts are shown by mostraVinculo through ExibeValor.
void TfmDadosEmpreg::MostraCampos()
{
    for (TEditCampo *e : findChildren<TEditCampo *>())
        e->leCampo();
    dgDeficiencia->leCampo();
    dgAlvara->leCampo();
    mostraSexo();
    mostraDescricoes();
}

// An empty code gives an empty text without a lookup, and so does a code for which the lookup has
// no value.
QString TfmDadosEmpreg::Descricao(const QString &tabela, const QString &codigo, const QString &campo)
{
    if (codigo.isEmpty())
        return {};
    return ConsultaApoio::atual().campo(tabela, codigo, campo).value_or(QString());
}

// Changes only what is shown; the amount in the row stays as it is.
void TfmDadosEmpreg::ExibeValor(TEditValor *edit, const QString &armazenado)
{
    edit->exibe(FormataValorExibicao(armazenado));
}

void TfmDadosEmpreg::LimpaAvisoPrevio()
{
    // A disabled edit is taken as already cleared. That is why preparaDesligamento enables it
    // first: otherwise the amount of a newly opened row could stay uncleared.
    if (!edAvisoPrevio->isEnabled())
        return;
    // The row keeps the amount as nine digits without a comma, while the edit shows formatted
    // text. Both are set, so that they agree.
    ta8Empreg.setString(QStringLiteral("VaAvisoPrevioEmpregado"), QStringLiteral("000000000"));
    edAvisoPrevio->exibe(FormataValor(QStringLiteral("0,00")));
    edAvisoPrevio->setEnabled(false);
}

// The leading :: calls the free function; without it, this method of the same name would hide it.
void TfmDadosEmpreg::ContaVinculos()
{
    const ContagemVinculos contagem = ::ContaVinculos({sAnoBase, sInscricao, sPrefixo});
    QtdVinculos = contagem.QtdVinculos;
    QtdEstrangeiros = contagem.QtdEstrangeiros;
}

// The common way for a check to refuse: it keeps the code in sMensagem, shows it, and gives back
// the answer of recusaEm, which the check has to return.
TFormulario::Saida TfmDadosEmpreg::Recusa(const QString &codigo, QWidget *controle)
{
    sMensagem = codigo;
    MostraMensagem(codigo);
    return recusaEm(controle);
}

// Judges an amount by the given rule. The text from ChecaDinheiro is written back in both cases,
// so a refused amount is also shown in that form.
TFormulario::Saida TfmDadosEmpreg::ValidaValor(TEditValor *edit, QWidget *pagina, QString (*regra)(const QString &))
{
    const ChecagemDinheiro checagem = ChecaDinheiro(edit->text(), regra);
    sMensagem = checagem.codigo;
    edit->exibe(checagem.texto);
    if (checagem.aceito())
        return Saida::Aceita;
    MostraMensagem(checagem.codigo);
    // The check may run while another tab is in front, so the edit's page comes up before the
    // focus is sent there.
    pcEmpregados->setCurrentWidget(pagina);
    return recusaEm(edit);
}

// The page comes first, so that the control is on view when it gets the focus. With a null foco
// only the page changes.
void TfmDadosEmpreg::ativa(QWidget *pagina, QWidget *foco)
{
    pcEmpregados->setCurrentWidget(pagina);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

// A refused question returns to the name and changes nothing. Otherwise the free function of the
// same name does the deletion and answers the new counts, which are kept for after the form
// closes.
void TfmDadosEmpreg::ExcluiVinculo()
{
    if (!Dialogos::confirmaPerda(QStringLiteral("Deseja excluir o vínculo ?"))) {
        ativa(tDadosPessoais, deNomeEmpregado);
        return;
    }
    const ContagemVinculos contagem = ::ExcluiVinculo(*dmEntradaDados, {sAnoBase, sInscricao, sPrefixo});
    QtdVinculos = contagem.QtdVinculos;
    QtdEstrangeiros = contagem.QtdEstrangeiros;
    // The count is compared as text: the field holds six digits, so "000000" is a count of zero.
    if (ta8Empresa.asString(QStringLiteral("NuVinculosEstabelecimento")) == QLatin1String("000000"))
        SemVinculos = true;
    Fecha();
}

// Asks for confirmation only when the row has a PIS/PASEP: a new row without one closes at once,
// while a stored link with its number brings the question.
void TfmDadosEmpreg::BtCancelarClick()
{
    if (!AllTrim(ta8Empreg.asString(QStringLiteral("CoPisPasepEmpregado"))).isEmpty()) {
        if (!Dialogos::confirmaPerda(QStringLiteral("As informações não salvas serão perdidas. Deseja sair ?")))
            return;
    }
    // The row is given up before the links are counted, so the count does not run with an edit or
    // insertion still pending.
    ta8Empreg.cancel();
    ContaVinculos();
    SemVinculos = QtdVinculos < 1;
    Fecha();
}

// The one way out for deleting, cancelling and a failed opening. A pending edit or insertion is
// dropped before the table closes, and the result is Cancela each time. ta8Empresa is left open,
// which showEvent allows for by testing isOpen.
void TfmDadosEmpreg::Fecha()
{
    if (ta8Empreg.state() == Tabela::Estado::Edicao || ta8Empreg.state() == Tabela::Estado::Insercao)
        ta8Empreg.cancel();
    ta8Empreg.close();
    setResultadoModal(Cancela);
}

// Each lookup button: its pick form writes the code into the row, the field's
// exit check runs, then the page and the focus go where the user keys next. A pick
// given up changes nothing.
void TfmDadosEmpreg::ligaBotoesBusca()
{
    struct Busca {
        QToolButton *botao;
        Selecao qual;
        TEditCampo *campo;
        QWidget *pagina;
        // A function and not a pointer, because the target after a nationality depends on the code
        // just picked.
        std::function<QWidget *()> foco;
        // Runs before the pick form opens; it is empty for buttons that need no preparation.
        std::function<void()> antes;
    };
    // Turns a fixed control into such a function. The pointer is copied now, so the pages must
    // already be built.
    auto fixo = [](QWidget *w) { return [w] { return w; }; };
    const QList<Busca> buscas{
        {sbRaca, Selecao::Tb8Raca, deRaca, tDadosPessoais, fixo(deRaca), {}},
        {sbNacionalidade,
         Selecao::Tb8Nacio,
         deNacionalidade,
         tDadosPessoais,
         [this]() -> QWidget * {
             // Evaluated after the pick has written the code. Code 10 needs no year of arrival, so
             // the entry goes straight on to the level of schooling.
             return AllTrim(ta8Empreg.asString(QStringLiteral("CoNacionalidade"))) == QLatin1String("10")
                        ? static_cast<QWidget *>(deInstrucao)
                        : deAnoChegada;
         },
         {}},
        {sbInstrucao, Selecao::Tb8Instr, deInstrucao, tDadosPessoais, fixo(deCarteiraTrab), {}},
        {sbAdmissao, Selecao::Tp8adm, deTipoAdmissao, tAdmissao, fixo(edSalario), {}},
        {sbSalarioContratual, Selecao::Tb8TpSal, deTipoSalContratual, tAdmissao, fixo(deCBO), {}},
        {sbCBO, Selecao::Tb8CBO, deCBO, tVinculo, fixo(deVinculo), {}},
        {sbVinculo, Selecao::Tb8Vinc, deVinculo, tVinculo, fixo(deCodDeslig), {}},
        {sbDesligamento, Selecao::Tb8Desl, nullptr, nullptr, fixo(deCodDeslig), {}},
        {sbPrimAfastamento, Selecao::Tb8Afast, dePrimCod, tAfastamento, fixo(dePrimInicio),
         [] {
             // The three absence buttons use the same selection, and the two flags tell them
             // apart: true/false for the first, false/false for the second and false/true for the
             // third. bMesAdiantamento does the same for the two month buttons.
             bPrimeiroAfastamento = true;
             bTerceiroAfastamento = false;
         }},
        {sbSegAfastamento, Selecao::Tb8Afast, deSegCod, tAfastamento, fixo(deSegInicio),
         [] {
             bPrimeiroAfastamento = false;
             bTerceiroAfastamento = false;
         }},
        {sbTerAfastamento, Selecao::Tb8Afast, deTerCod, tAfastamento, fixo(deTerInicio),
         [] {
             bPrimeiroAfastamento = false;
             bTerceiroAfastamento = true;
         }},
        {sbMesAdiantamento, Selecao::MesesAno, deMesAdiantamento, tRemuneracoes, fixo(edAdiantamento),
         [] { bMesAdiantamento = true; }},
        {sbMesParcelaFinal, Selecao::MesesAno, deMesParcelaFinal, tRemuneracoes, fixo(edParcelaFinal),
         [] { bMesAdiantamento = false; }},
    };
    // The entry b is captured by copy, since the list is local and gone by the time a button is
    // clicked.
    for (const Busca &b : buscas)
        connect(b.botao, &QToolButton::clicked, this, [this, b] {
            // Without a row in edit or insertion there is nowhere to write a picked code.
            if (ta8Empreg.state() != Tabela::Estado::Edicao && ta8Empreg.state() != Tabela::Estado::Insercao)
                return;
            if (b.antes)
                b.antes();
            if (!SelecionaPara(b.qual, ta8Empreg))
                return;
            // The termination cause is checked when its edit is left.
            if (!b.campo) {
                // The pick went into the row, so the code and its date are read again from there,
                // and the focus goes to the code.
                deCodDeslig->leCampo();
                deDataDeslig->leCampo();
                b.foco()->setFocus(Qt::OtherFocusReason);
                return;
            }
            // The edit still shows the old code. It must be read again before checaCampo, or the
            // check would judge the old text.
            b.campo->leCampo();
            // After a refusal, the page and the focus are left where the check put them.
            if (!checaCampo(b.campo, true))
                return;
            // The page can differ from the button's own: after a CBO pick the entry goes on at the
            // link code on tVinculo.
            ativa(b.pagina, b.foco());
        });
}
