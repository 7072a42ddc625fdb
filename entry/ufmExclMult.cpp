/*
 * Leads the user through five pages to the deletion of chosen employees of one establishment. Each
 * page's BtAvancarClick checks its own input, writes the answer into the EstadoExclMult they all
 * refer to and calls segue with the next page. Page 01 sets the establishment key, page 02 the
 * order and also the list of page 03, page 03 the marked items, and page 04 deletes them. A page
 * that refuses its input shows a message and stays, so a later page can count on what the earlier
 * ones stored.
 */
#include "entry/ufmExclMult.h"

#include "common/gui/ugListasGui.h"
#include "common/ugListas.h"
#include "common/ugMensagens.h"
#include "db/udmEntradaDados.h"
#include "entry/OperacoesLote.h"
#include "platform/Dialogos.h"
#include "rules/ugCriticaEstabelecimento.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Assistente para Exclusão de Múltiplos Empregados/Servidores");

// CriticaInscricao answers with a code even for a good inscription: 0051 when it is valid as CNPJ,
// 0052 as CEI, 0050 as both. Any other code is a refusal, which the caller passes on to
// MostraMensagem as the message to show.
bool inscricaoAceita(const QString &codigo)
{
    return codigo == QLatin1String("0050") || codigo == QLatin1String("0051") || codigo == QLatin1String("0052");
}

void mostraEstabelecimento(const EstadoExclMult &e, QLineEdit *inscricao, QLineEdit *prefixo, QLineEdit *nome)
{
    inscricao->setText(e.InscricaoFormatadaExclMult);
    prefixo->setText(e.PrefixoExclMult);
    nome->setText(e.NomeExclMult);
    // setText leaves the cursor at the end, which would scroll a long name to its tail; position 0
    // shows its beginning.
    nome->setCursorPosition(0);
}

} // namespace

// Only binds the reference. TfmExclMult00 passes its own m_estadoProprio, a member not yet
// constructed while this base constructor runs, so nothing in estado may be read or written here.
TfmExclMultPagina::TfmExclMultPagina(EstadoExclMult &estado, QWidget *pai)
    : TPaginaLote(Titulo, pai)
    , m_estado(estado)
{
}

// ---- page 00: introduction

TfmExclMult00::TfmExclMult00(QWidget *pai)
    : TfmExclMultPagina(m_estadoProprio, pai)
{
    Memo1 = criaMemo(
        {QString(), QStringLiteral("Este assistente exclui de uma só vez vários empregados/servidores de um "),
         QStringLiteral("estabelecimento, identificado pela inscrição CNPJ/CEI e pelo prefixo."), QString(),
         QStringLiteral("Os empregados/servidores excluídos não poderão ser recuperados. Tenha certeza "),
         QStringLiteral("de quais empregados deseja excluir antes de concluir.")},
        Qt::AlignLeft, this);
    Conteudo->addWidget(Memo1, 1);
    criaBotoes(QStringLiteral("&Avançar >"));
    BtVoltar->setEnabled(false);
    // Built from last to first, because each page takes a reference to the one that follows it and
    // that page must already exist.
    m_paginas04 = std::make_unique<TfmExclMult04>(m_estado);
    m_paginas03 = std::make_unique<TfmExclMult03>(m_estado, *m_paginas04);
    m_paginas02 = std::make_unique<TfmExclMult02>(m_estado, *m_paginas03);
    m_paginas01 = std::make_unique<TfmExclMult01>(m_estado, *m_paginas02);
}

// Defined here because TfmExclMult01 to TfmExclMult04 are still incomplete types where the header
// declares this class, and unique_ptr needs the complete type to delete them.
TfmExclMult00::~TfmExclMult00() = default;

void TfmExclMult00::showEvent(QShowEvent *evento)
{
    TfmExclMultPagina::showEvent(evento);
    BtAvancar->setFocus();
}

void TfmExclMult00::BtAvancarClick()
{
    segue(*m_paginas01);
}

// ---- page 01: the establishment

TfmExclMult01::TfmExclMult01(EstadoExclMult &estado, TfmExclMult02 &proxima, QWidget *pai)
    : TfmExclMultPagina(estado, pai)
    , m_proxima(proxima)
{
    paInfo = criaPainelAno(QString());
    criaInstrucao(QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) do qual deseja excluir "
                                 "empregados/servidores."));
    cbEstabelecimentos = criaListaEstabelecimentos();
    Conteudo->addStretch(1);
    criaBotoes(QStringLiteral("&Avançar >"));
}

void TfmExclMult01::showEvent(QShowEvent *evento)
{
    TfmExclMultPagina::showEvent(evento);
    // Every showing sets the year again and refills the list, so a choice made earlier is lost.
    // Index -1 leaves nothing selected, which makes the user pick an establishment on purpose
    // instead of accepting the first.
    m_estado.AnoBaseExclMult = QStringLiteral("2003");
    paInfo->setText(QStringLiteral("Informações do Ano-Base ") + m_estado.AnoBaseExclMult);
    CarregaEstabelecimentos(cbEstabelecimentos, m_estado.AnoBaseExclMult, QStringLiteral("N"));
    cbEstabelecimentos->setCurrentIndex(-1);
    cbEstabelecimentos->setFocus();
}

void TfmExclMult01::BtAvancarClick()
{
    const QString item = cbEstabelecimentos->currentText();
    if (cbEstabelecimentos->currentIndex() < 0 || item.isEmpty()) {
        MostraMensagem(QStringLiteral("1301"));
        cbEstabelecimentos->setFocus();
        return;
    }
    // The choice exists only as the text of the list item, so the key is cut out of it by column:
    // the formatted inscription begins at column 1 (18 characters hold a full CNPJ such as
    // 00.000.000/0000-00) and the name at column 25. A change to the item layout must be followed
    // here.
    const QString inscricao = InscricaoItemEstabelecimento(item);
    const QString codigo = CriticaInscricao(inscricao);
    if (!inscricaoAceita(codigo)) {
        MostraMensagem(codigo);
        return;
    }
    // The state is filled before the count below because chave() reads it. An establishment
    // without links therefore stays in the state after message 1302, but the page is not left and
    // the next accepted choice overwrites it.
    m_estado.InscricaoExclMult = inscricao;
    m_estado.InscricaoFormatadaExclMult = ColunasItem(item, 1, 18);
    m_estado.PrefixoExclMult = PrefixoItemEstabelecimento(item);
    m_estado.NomeExclMult = ColunasItem(item, 25);
    AvisaOpcaoAberta(m_estado.AnoBaseExclMult, inscricao, m_estado.PrefixoExclMult);
    if (ContaVinculos(m_estado.chave()).QtdVinculos < 1) {
        MostraMensagem(QStringLiteral("1302"));
        return;
    }
    segue(m_proxima);
}

// ---- page 02: the establishment and the order

TfmExclMult02::TfmExclMult02(EstadoExclMult &estado, TfmExclMult03 &proxima, QWidget *pai)
    : TfmExclMultPagina(estado, pai)
    , m_proxima(proxima)
{
    criaGrupoEstabelecimento(QStringLiteral("Estabelecimento selecionado "), edInscricao, edPrefixo, edRazao);
    auto *ordem = new QGroupBox(QStringLiteral("Ordenar Empregados/Servidores por"), this);
    auto *layout = new QVBoxLayout(ordem);
    rbPisPasep = new QRadioButton(QStringLiteral("Código Pis/Pasep"), ordem);
    rbNome = new QRadioButton(QStringLiteral("Nome Empregado/Servidor"), ordem);
    rbPisPasep->setChecked(true);
    layout->addWidget(rbPisPasep);
    layout->addWidget(rbNome);
    Conteudo->addWidget(ordem);
    Conteudo->addStretch(1);
    criaBotoes(QStringLiteral("&Avançar >"));
}

void TfmExclMult02::showEvent(QShowEvent *evento)
{
    TfmExclMultPagina::showEvent(evento);
    mostraEstabelecimento(m_estado, edInscricao, edPrefixo, edRazao);
    BtAvancar->setFocus();
}

void TfmExclMult02::BtAvancarClick()
{
    // The one choice is kept in two forms: "1" or "0" for loading the list now, and "nome" or
    // "pispasep" for page 04, which passes it to the deletion together with the marked items. Both
    // must name the same order.
    const bool porNome = rbNome->isChecked();
    m_estado.OrdemExclMult = porNome ? QStringLiteral("nome") : QStringLiteral("pispasep");
    // Loads the next page's list before it is shown, on every advance, so that it follows the
    // establishment and order just chosen.
    m_proxima.carregaVinculos(m_estado.chave(), porNome ? QStringLiteral("1") : QStringLiteral("0"));
    segue(m_proxima);
}

// ---- page 03: the links to delete

TfmExclMult03::TfmExclMult03(EstadoExclMult &estado, TfmExclMult04 &proxima, QWidget *pai)
    : TfmExclMultPagina(estado, pai)
    , m_proxima(proxima)
{
    criaInstrucao(QStringLiteral("Marque os empregados/servidores que deseja excluir e clique em Avançar."));
    clVinculos = criaListaVinculos();
    criaBotoes(QStringLiteral("&Avançar >"));
}

void TfmExclMult03::BtAvancarClick()
{
    // coletaMarcados fills the shared list and answers how many items it took; with none marked
    // the user is kept here, so page 04 is not reached with an empty list.
    if (coletaMarcados(m_estado.ListaMarcados) == 0) {
        MostraMensagem(QStringLiteral("1310"));
        clVinculos->setFocus();
        return;
    }
    segue(m_proxima);
}

// ---- page 04: confirmation

TfmExclMult04::TfmExclMult04(EstadoExclMult &estado, QWidget *pai)
    : TfmExclMultPagina(estado, pai)
{
    // Created empty because the number of marked items is not known when the pages are built;
    // showEvent writes it at each showing.
    lbTotal = criaInstrucao(QString());
    QFont fonte = lbTotal->font();
    fonte.setBold(true);
    lbTotal->setFont(fonte);
    criaGrupoEstabelecimento(QStringLiteral("Estabelecimento "), edInscricao, edPrefixo, edRazao);
    criaInstrucao(QStringLiteral("Clique em Concluir para excluir os empregados/servidores marcados."));
    Conteudo->addStretch(1);
    criaBotoes(QStringLiteral("&Concluir"));
}

void TfmExclMult04::showEvent(QShowEvent *evento)
{
    TfmExclMultPagina::showEvent(evento);
    lbTotal->setText(QStringLiteral("Total de empregados/servidores para exclusão: ")
                     + QString::number(m_estado.ListaMarcados.size()));
    mostraEstabelecimento(m_estado, edInscricao, edPrefixo, edRazao);
    BtAvancar->setFocus();
}

int TfmExclMult04::ExcluiVinculosMarcados()
{
    // The leading :: reaches the free function of the same name, which this member would otherwise
    // hide. Any order text other than "nome" counts as PisPasep.
    return ::ExcluiVinculosMarcados(m_estado.chave(), m_estado.ListaMarcados,
                                    m_estado.OrdemExclMult == QLatin1String("nome") ? OrdemItens::Nome
                                                                                    : OrdemItens::PisPasep);
}

void TfmExclMult04::BtAvancarClick()
{
    // The message reports the number the deletion answers, not the number marked. The list is
    // cleared only afterwards, as the deletion takes its items from it.
    const int excluidos = ExcluiVinculosMarcados();
    Dialogos::informacao(QString::number(excluidos) + QStringLiteral(" Empregado(s) excluído(s) com sucesso."));
    m_estado.ListaMarcados.clear();
    setResultadoModal(Ok);
}
