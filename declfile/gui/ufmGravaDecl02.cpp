/*
 * Lets the user mark which establishments go to the diskette and hands the marks to the
 * responsible-person page. The list is filled from the caller's selection, and the marks return to
 * it only when the user advances with at least one row marked. The pages that follow get a pointer
 * to that same selection.
 */
#include "declfile/gui/ufmGravaDecl02.h"

#include "common/ugMensagens.h"
#include "declfile/gui/ufmGravaDecl01.h"
#include "platform/disco/DisqueteQt.h"
#include "platform/gui/LinhasInteiras.h"
#include "platform/gui/ListaMarcavel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmGravaDecl02::TfmGravaDecl02(SelecaoGravacao &selecao, QWidget *pai)
    : TfmGravaDeclPagina(QString(), pai)
    , lbEmpresas00(selecao)
{
    Label1 = new QLabel(QStringLiteral("Selecione as empresas que devem ser gravadas no disquete:"), this);
    clEmpresas = new TListaMarcavel(this);
    LinhasInteiras::emLista(clEmpresas);
    clEmpresas->carrega(selecao.itens);
    // Rows are loaded in the order of itens, so mark i belongs to row i.
    for (int i = 0; i < selecao.marcados.size(); ++i)
        clEmpresas->marca(i, selecao.marcados[i]);
    ckTodas = new QCheckBox(QStringLiteral("Seleciona / Desmarca todas as empresas."), this);
    Conteudo->addWidget(Label1);
    Conteudo->addWidget(clEmpresas, 1);
    Conteudo->addWidget(ckTodas);
    criaBotoes();
    // The clicked signal answers only to the user's action, not to a setChecked() made by code.
    connect(ckTodas, &QCheckBox::clicked, this, &TfmGravaDecl02::ckTodasClick);
    connect(bbAvancar, &QPushButton::clicked, this, &TfmGravaDecl02::bbAvancarClick);
    connect(bbVoltar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    connect(bbCancelar, &QPushButton::clicked, this, &TfmGravaDecl02::terminaAssistente);
    conclui();
}

void TfmGravaDecl02::showEvent(QShowEvent *evento)
{
    TfmGravaDeclPagina::showEvent(evento);
    bbAvancar->setEnabled(true);
    bbVoltar->setEnabled(true);
    clEmpresas->setFocus();
}

void TfmGravaDecl02::ckTodasClick()
{
    // Each row takes the box's new state, which overwrites marks made one by one.
    for (int i = 0; i < clEmpresas->count(); ++i)
        clEmpresas->marca(i, ckTodas->isChecked());
}

void TfmGravaDecl02::bbAvancarClick()
{
    // An empty choice is refused here, so the next page always receives at least one mark.
    if (ContaMarcados(*clEmpresas) == 0) {
        MostraMensagem(QStringLiteral("1301"));
        clEmpresas->setFocus();
        return;
    }
    // Must precede the next page, which reads the marks through the pointer. Leaving by Voltar
    // skips this line and the caller's selection keeps its old marks.
    lbEmpresas00.marcados = clEmpresas->marcas();
    // The empty braces mean no copy and no release callback, which marks this as the plain
    // recording path.
    TfmGravaDecl01 fmGravaDecl01(&lbEmpresas00, {}, this);
    abreProxima(fmGravaDecl01);
}
