#include "entry/ufmAltVinculo.h"

#include "common/gui/ugListasGui.h"
#include "common/ugListas.h"
#include "common/ugMensagens.h"
#include "db/udmEntradaDados.h"
#include "entry/OperacoesLote.h"
#include "platform/Consulta.h"
#include "rules/ugCriticaContrato.h"
#include "rules/ugCriticaEstabelecimento.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Assistente para Alterar Código de Vínculo de todos Empregados/Servidores");

} // namespace

// ---- page 00: introduction

TfmAltVinculo00::TfmAltVinculo00(QWidget *pai)
    : TPaginaLote(Titulo, pai)
{
    Memo1 = criaMemo(
        {QString(), QStringLiteral("Este assistente altera o código de vínculo de todos os empregados/servidores "),
         QStringLiteral("de um estabelecimento, identificado pela inscrição CNPJ/CEI e pelo prefixo."), QString(),
         QStringLiteral("Os empregados/servidores cadastrados em outros prefixos da mesma inscrição "),
         QStringLiteral("precisam de uma nova execução deste assistente.")},
        Qt::AlignLeft, this);
    Conteudo->addWidget(Memo1, 1);
    criaBotoes(QStringLiteral("&Avançar >"));
    BtVoltar->setEnabled(false);
    m_pagina02 = std::make_unique<TfmAltVinculo02>(m_estado);
    m_pagina01 = std::make_unique<TfmAltVinculo01>(m_estado, *m_pagina02);
}

TfmAltVinculo00::~TfmAltVinculo00() = default;

void TfmAltVinculo00::showEvent(QShowEvent *evento)
{
    TPaginaLote::showEvent(evento);
    BtAvancar->setFocus();
}

void TfmAltVinculo00::BtAvancarClick()
{
    segue(*m_pagina01, true);
}

// ---- page 01: the establishment

TfmAltVinculo01::TfmAltVinculo01(EstadoAltVinculo &estado, TfmAltVinculo02 &proxima, QWidget *pai)
    : TPaginaLote(Titulo, pai)
    , m_estado(estado)
    , m_proxima(proxima)
{
    paInfo = criaPainelAno(QString());
    criaInstrucao(QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que você deseja alterar o código "
                                 "de vínculo para todos os empregados."));
    cbSelecaoEstab = criaListaEstabelecimentos();
    Conteudo->addStretch(1);
    criaBotoes(QStringLiteral("&Avançar >"));
}

void TfmAltVinculo01::showEvent(QShowEvent *evento)
{
    TPaginaLote::showEvent(evento);
    paInfo->setText(QStringLiteral("Informações do Ano-Base ") + m_estado.AnoBaseAltVinc);
    CarregaEstabelecimentos(cbSelecaoEstab, m_estado.AnoBaseAltVinc, QStringLiteral("N"));
    cbSelecaoEstab->setCurrentIndex(-1);
    cbSelecaoEstab->setFocus();
}

void TfmAltVinculo01::BtAvancarClick()
{
    const QString item = cbSelecaoEstab->currentText();
    if (cbSelecaoEstab->currentIndex() < 0 || item.isEmpty()) {
        MostraMensagem(QStringLiteral("1301"));
        cbSelecaoEstab->setFocus();
        return;
    }
    const QString inscricao = InscricaoItemEstabelecimento(item);
    const QString codigo = CriticaInscricao(inscricao);
    if (codigo != QLatin1String("0050") && codigo != QLatin1String("0051") && codigo != QLatin1String("0052")) {
        MostraMensagem(codigo);
        return;
    }
    m_estado.CodigoInscricaoAltVinc = codigo;
    m_estado.InscricaoAltVinc = inscricao;
    m_estado.AnoBaseAltVinc = QStringLiteral("2003");
    m_estado.PrefixoAltVinc = PrefixoItemEstabelecimento(item);
    m_estado.InscricaoListada = ColunasItem(item, 1, 18);
    m_estado.NomeAltVinc = ColunasItem(item, 25);
    AvisaOpcaoAberta(m_estado.AnoBaseAltVinc, inscricao, m_estado.PrefixoAltVinc);
    if (ContaVinculos(m_estado.chave()).QtdVinculos < 1) {
        MostraMensagem(QStringLiteral("1302"));
        return;
    }
    segue(m_proxima, true);
}

// ---- page 02: the new link type

TfmAltVinculo02::TfmAltVinculo02(EstadoAltVinculo &estado, QWidget *pai)
    : TPaginaLote(Titulo, pai)
    , m_estado(estado)
{
    criaInstrucao(QStringLiteral("Selecione o código do vínculo que deverá constar para todos os "
                                 "empregados/servidores."));
    criaGrupoEstabelecimento(QStringLiteral("Estabelecimento selecionado "), edInscricao, edPrefixo, edRazao);
    auto *grupo = new QGroupBox(QStringLiteral("Código do Vínculo do Empregado/Servidor"), this);
    auto *layout = new QHBoxLayout(grupo);
    llVinculo = new QListWidget(grupo);
    llVinculo->setMaximumWidth(60);
    dbcdDescrVinculo = new QLineEdit(grupo);
    dbcdDescrVinculo->setReadOnly(true);
    dbcdDescrVinculo->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(llVinculo);
    layout->addWidget(dbcdDescrVinculo, 1, Qt::AlignTop);
    Conteudo->addWidget(grupo, 1);

    Consulta tabela;
    tabela.setSql(QStringLiteral("SELECT CoVinculo, NoVinculo FROM TB8VINC ORDER BY CoVinculo"));
    for (tabela.open(); !tabela.eof(); tabela.next()) {
        auto *item = new QListWidgetItem(tabela.asString(QStringLiteral("CoVinculo")), llVinculo);
        item->setData(Qt::UserRole, tabela.asString(QStringLiteral("NoVinculo")));
    }
    connect(llVinculo, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        dbcdDescrVinculo->setText(item ? item->data(Qt::UserRole).toString() : QString());
        dbcdDescrVinculo->setCursorPosition(0);
    });
    connect(dbcdDescrVinculo, &QLineEdit::textChanged, dbcdDescrVinculo, &QLineEdit::setToolTip);
    connect(edRazao, &QLineEdit::textChanged, edRazao, &QLineEdit::setToolTip);
    criaBotoes(QStringLiteral("&Concluir"));
    defineChecagem(llVinculo, [this](bool) { return checaVinculo(); });
}

QString TfmAltVinculo02::codigoEscolhido() const
{
    const QListWidgetItem *item = llVinculo->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TfmAltVinculo02::showEvent(QShowEvent *evento)
{
    TPaginaLote::showEvent(evento);
    edInscricao->setText(m_estado.InscricaoListada);
    edPrefixo->setText(m_estado.PrefixoAltVinc);
    edRazao->setText(m_estado.NomeAltVinc);
    edRazao->setCursorPosition(0);
    llVinculo->setCurrentItem(nullptr);
    llVinculo->clearSelection();
    dbcdDescrVinculo->clear();
    llVinculo->setFocus();
}

TFormulario::Saida TfmAltVinculo02::checaVinculo()
{
    const QString codigo = codigoEscolhido();
    if (codigo.isEmpty())
        return Saida::Aceita;
    const QString tipo = TipoInscricaoAltVinc(m_estado.CodigoInscricaoAltVinc, m_estado.chave());
    if ((tipo != QLatin1String("1") && tipo != QLatin1String("3"))
        || CriticaVinculoTipoInscricao(codigo, tipo) != QLatin1String("0000")) {
        MostraMensagem(QStringLiteral("1307"));
        return Saida::Recusa;
    }
    return Saida::Aceita;
}

void TfmAltVinculo02::BtAvancarClick()
{
    // The type is checked again here: the forward button's accelerator moves no focus.
    const QString tipo = TipoInscricaoAltVinc(m_estado.CodigoInscricaoAltVinc, m_estado.chave());
    const QString resultado = AlteraVinculoTodos(m_estado.chave(), codigoEscolhido(), tipo);
    MostraMensagem(resultado);
    if (resultado == QLatin1String("1305"))
        setResultadoModal(Ok);
    else if (resultado == QLatin1String("1307"))
        llVinculo->setFocus();
}
