/*
 * Asks through three radio buttons which kind an inscription is and leaves the answer in the
 * shared TipoInscricao. A click writes the answer at once; Ok only supplies a default and closes.
 * Callers go through pergunta, which clears both the buttons and the answer before the form runs.
 */
#include "entry/ufmTipoInscricao.h"

#include "entry/ufmNovaDecl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfmTipoInscricao::TfmTipoInscricao(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Tipo de Inscrição"));
    semIconesDaBorda();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Identifique o tipo de Inscrição declarado na quadrícula abaixo."), this));
    auto *grupo = new QGroupBox(QStringLiteral("Inscrição"), this);
    auto *botoes = new QVBoxLayout(grupo);
    rbCGC = new QRadioButton(QStringLiteral("Inscrição no CGC"), grupo);
    rbCEI = new QRadioButton(QStringLiteral("Matrícula CEI"), grupo);
    rbCNPJ = new QRadioButton(QStringLiteral("Inscrição no CNPJ"), grupo);
    for (QRadioButton *b : {rbCGC, rbCEI, rbCNPJ})
        botoes->addWidget(b);
    layout->addWidget(grupo);
    auto *base = new QHBoxLayout;
    base->addStretch(1);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    base->addWidget(btOk);
    base->addStretch(1);
    layout->addLayout(base);

    // The CGC and CNPJ buttons give the same answer. Qt sends clicked for the user's clicks but
    // not for setChecked, so the reset in pergunta triggers none of these.
    connect(rbCGC, &QRadioButton::clicked, this, [] { TipoInscricao = QStringLiteral("CNPJ"); });
    connect(rbCNPJ, &QRadioButton::clicked, this, [] { TipoInscricao = QStringLiteral("CNPJ"); });
    connect(rbCEI, &QRadioButton::clicked, this, [] { TipoInscricao = QStringLiteral("CEI"); });
    connect(btOk, &QPushButton::clicked, this, &TfmTipoInscricao::BtOkClick);
    adjustSize();
    // Freezes the size adjustSize has just worked out, so it comes after the last widget.
    setFixedSize(size());
}

QString TfmTipoInscricao::pergunta()
{
    // The buttons and the answer start afresh: a former "CEI" must not answer for
    // a user who chooses nothing this time.
    for (QRadioButton *b : {rbCGC, rbCEI, rbCNPJ}) {
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // for the moment of the reset.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    TipoInscricao.clear();
    rbCGC->setFocus();
    executaModal();
    return TipoInscricao;
}

void TfmTipoInscricao::BtOkClick()
{
    // With no button clicked the answer is still empty, matches neither text and becomes "CNPJ".
    if (TipoInscricao != QStringLiteral("CEI") && TipoInscricao != QStringLiteral("CNPJ"))
        TipoInscricao = QStringLiteral("CNPJ");
    setResultadoModal(Ok);
}
