/*
 * Lets the user tick establishments and, for each, the employment links to rectify, then hands the
 * choice to the recording page. Escolha holds one entry per row of clEmpresas, ticked or not, and
 * is where the choice builds up. clVinculos and m_linhas show only the establishment last clicked,
 * whose row is m_atual; links ticked for earlier ones live on in Escolha alone. An establishment
 * that declares employees must not be left without a ticked link, which largaSemVinculos enforces
 * on a move to another row and again on Avançar.
 */
#include "declfile/gui/ufmRetifDecl02.h"

#include "common/ugFuncoes.h"
#include "common/ugListas.h"
#include "common/ugMensagens.h"
#include "declfile/gui/IntroducaoGravacao.h"
#include "declfile/gui/ufmGravaDecl01.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/disco/DisqueteQt.h"
#include "platform/gui/LinhasInteiras.h"
#include "platform/gui/ListaMarcavel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString PisZerado = QStringLiteral("00000000000");
constexpr int MuitosVinculos = 8000;

} // namespace

TfmRetifDecl02::TfmRetifDecl02(const QList<EstabelecimentoCritica> &estabelecimentos, QWidget *pai)
    : TfmGravaDeclPagina(QString(), pai)
{
    Label1 = new QLabel(QStringLiteral("Selecione a empresa que terá seus empregados/servidores retificados"), this);
    clEmpresas = new TListaMarcavel(this);
    Label2 = new QLabel(QStringLiteral("Selecione os vínculos que serão retificados"), this);
    clVinculos = new TListaMarcavel(this);
    for (TListaMarcavel *l : {clEmpresas, clVinculos})
        LinhasInteiras::emLista(l);
    ckTodos = new QCheckBox(QStringLiteral("Seleciona / Desmarca todos os vínculos."), this);
    ckTodos->setEnabled(false);
    QStringList itens;
    for (const EstabelecimentoCritica &e : estabelecimentos) {
        itens << ItemEscolhaEstabelecimento(e);
        EstabelecimentoRetificacao r;
        r.AnBase = e.AnBase;
        r.CoCgcCeiEstabelecimento = e.CoCgcCeiEstabelecimento;
        r.NuPrefixoEstabelecimento = e.NuPrefixoEstabelecimento;
        // The size before the append is the row the entry will have in clEmpresas: the first gets
        // 0, the second 1.
        r.posicao = int(Escolha.size());
        Escolha << r;
    }
    // Whether it declares employees, from the row itself.
    Consulta q;
    q.setSql(QStringLiteral("SELECT InOrviNegEstabelecimento FROM BD8EMP WHERE AnBase = :a AND "
                            "CoCgcCeiEstabelecimento = :i AND NuPrefixoEstabelecimento = :p"));
    // One query serves the whole list, closed after each entry and opened again with new
    // parameters. A missing row, or a field other than "0" once trimmed, leaves comEmpregados
    // false, and the establishment may then be chosen without links.
    for (EstabelecimentoRetificacao &r : Escolha) {
        q.setParam(QStringLiteral(":a"), r.AnBase);
        q.setParam(QStringLiteral(":i"), r.CoCgcCeiEstabelecimento);
        q.setParam(QStringLiteral(":p"), r.NuPrefixoEstabelecimento);
        q.open();
        r.comEmpregados = !q.eof()
                          && AllTrim(q.asString(QStringLiteral("InOrviNegEstabelecimento"))) == QLatin1String("0");
        q.close();
    }
    clEmpresas->carrega(itens);
    Conteudo->addWidget(Label1);
    Conteudo->addWidget(clEmpresas, 1);
    Conteudo->addWidget(Label2);
    Conteudo->addWidget(clVinculos, 1);
    Conteudo->addWidget(ckTodos);
    criaBotoes();
    connect(clEmpresas, &TListaMarcavel::marcaAlterada, this, &TfmRetifDecl02::clEmpresasMarca);
    connect(clVinculos, &TListaMarcavel::marcaAlterada, this, &TfmRetifDecl02::clVinculosMarca);
    connect(ckTodos, &QCheckBox::clicked, this, &TfmRetifDecl02::ckTodosClick);
    connect(bbAvancar, &QPushButton::clicked, this, &TfmRetifDecl02::bbAvancarClick);
    // Voltar closes just this page with Cancela, while bbCancelar ends the assistant.
    connect(bbVoltar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    connect(bbCancelar, &QPushButton::clicked, this, &TfmRetifDecl02::terminaAssistente);
    conclui();
}

TfmRetifDecl02::~TfmRetifDecl02()
{
    LiberaSelecaoRetificacao();
}

void TfmRetifDecl02::LiberaSelecaoRetificacao()
{
    Escolha.clear();
}

// Drops the current establishment if it is chosen and declares employees but has no link ticked:
// it shows the message, removes the tick and returns true. In the other cases, including no
// current row yet, it changes nothing and returns false. The bounds check also covers an Escolha
// that has been emptied.
bool TfmRetifDecl02::largaSemVinculos()
{
    if (m_atual < 0 || m_atual >= Escolha.size())
        return false;
    EstabelecimentoRetificacao &e = Escolha[m_atual];
    if (!e.escolhido || !e.comEmpregados || !e.vinculos.isEmpty())
        return false;
    MostraMensagem(QStringLiteral("1304"));
    clEmpresas->marca(e.posicao, false);
    e.escolhido = false;
    return true;
}

void TfmRetifDecl02::clEmpresasMarca(int linha)
{
    // The row being left is checked while m_atual still names it, so m_atual may be changed only
    // at the end. A click on the same row is exempt, since the user is still working on it.
    if (linha != m_atual)
        largaSemVinculos();
    ckTodos->setChecked(false);
    if (linha < 0 || linha >= Escolha.size())
        return;
    EstabelecimentoRetificacao &e = Escolha[linha];
    if (clEmpresas->marcado(linha)) {
        carregaVinculos(e);
        e.escolhido = true;
    } else {
        // Unticking discards the links as well, so ticking the establishment again starts from an
        // empty choice that matches the freshly loaded, unticked list.
        e.escolhido = false;
        e.vinculos.clear();
        ckTodos->setEnabled(false);
        clVinculos->clear();
        m_linhas.clear();
    }
    m_atual = linha;
}

// Fills clVinculos and m_linhas side by side, so that row i of the screen is m_linhas[i]. The
// rowid at the end of the ordering keeps rows with the same number, date and name in a fixed
// order. The ticked links in e are left alone.
void TfmRetifDecl02::carregaVinculos(EstabelecimentoRetificacao &e)
{
    clVinculos->clear();
    m_linhas.clear();
    Consulta q;
    q.setSql(
        QStringLiteral("SELECT CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado FROM BD8VINC WHERE AnBase = :a "
                       "AND CoCgcCeiEstabelecimento = :i AND NuPrefixoEstabelecimento = :p "
                       "ORDER BY CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, rowid"));
    q.setParam(QStringLiteral(":a"), e.AnBase);
    q.setParam(QStringLiteral(":i"), e.CoCgcCeiEstabelecimento);
    q.setParam(QStringLiteral(":p"), e.NuPrefixoEstabelecimento);
    QStringList itens;
    for (q.open(); !q.eof(); q.next()) {
        VinculoRetificacao v;
        v.CoPisPasepEmpregado = q.asString(QStringLiteral("CoPisPasepEmpregado"));
        v.DaAdmissaoEmpregado = q.asString(QStringLiteral("DaAdmissaoEmpregado"));
        // A number made up of zeros does not tell employees apart, so the name is kept with the
        // link in that case only.
        if (v.CoPisPasepEmpregado == PisZerado)
            v.NoEmpregado = q.asString(QStringLiteral("NoEmpregado"));
        v.indice = int(m_linhas.size());
        m_linhas << v;
        itens << FormataPISPASEP(v.CoPisPasepEmpregado) + QStringLiteral("  ") + FormataData(v.DaAdmissaoEmpregado)
                     + QStringLiteral("  ") + q.asString(QStringLiteral("NoEmpregado"));
    }
    clVinculos->carrega(itens);
    // Exactly 8000 links give no notice, 8001 do. It only informs: the list is already loaded and
    // stays usable.
    if (m_linhas.size() > MuitosVinculos)
        Dialogos::informacao(QStringLiteral("Pode ocorrer problemas na visualização dos dados na tela,\n"
                                            "devido a quantidade de empregados cadastrados."));
    ckTodos->setEnabled(!m_linhas.isEmpty());
}

// Keeps the links of the current establishment in step with the ticks. New ones are appended in
// the order of ticking: row 2 and then row 0 gives the indices 2, 0.
void TfmRetifDecl02::clVinculosMarca(int linha)
{
    if (m_atual < 0 || linha < 0 || linha >= m_linhas.size())
        return;
    QList<VinculoRetificacao> &vinculos = Escolha[m_atual].vinculos;
    if (clVinculos->marcado(linha)) {
        vinculos << m_linhas[linha];
        return;
    }
    // The search goes by row index, because two links may share the same number and date.
    for (qsizetype i = 0; i < vinculos.size(); ++i)
        if (vinculos[i].indice == linha) {
            vinculos.removeAt(i);
            return;
        }
}

void TfmRetifDecl02::ckTodosClick()
{
    for (int i = 0; i < clVinculos->count(); ++i)
        clVinculos->marca(i, ckTodos->isChecked());
    if (m_atual < 0)
        return;
    // The list is replaced as a whole, so its content is exactly the loaded rows in screen order,
    // or nothing, whatever links had been ticked one by one before.
    Escolha[m_atual].vinculos = ckTodos->isChecked() ? m_linhas : QList<VinculoRetificacao>();
}

void TfmRetifDecl02::bbAvancarClick()
{
    if (ContaMarcados(*clEmpresas) == 0) {
        MostraMensagem(QStringLiteral("1301"));
        clEmpresas->setFocus();
        return;
    }
    // Only the current establishment needs this check, as the others went through it when the user
    // moved on. When it is dropped, its links leave the screen too and the user stays here to
    // choose again.
    if (largaSemVinculos()) {
        clVinculos->clear();
        m_linhas.clear();
        clEmpresas->setFocus();
        return;
    }
    // The recording page gets two functions in place of the data: one copies the selection, the
    // other releases it. Both use this page through its pointer, which holds because fmGravaDecl01
    // is local and ends before this method does.
    SelecaoRetificacao retificacao{[this] { return CopiaSelecaoRetificacao(Escolha); },
                                   [this] { LiberaSelecaoRetificacao(); }};
    TfmGravaDecl01 fmGravaDecl01(nullptr, retificacao, this);
    abreProxima(fmGravaDecl01);
}
