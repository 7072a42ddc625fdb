/*
 * Builds a modal notice about a quicker way to declare and remembers, in a flag of the BD8RESP
 * row, whether the user wants it again. The constructor opens the table, so the test for showing,
 * the check box and the Ok handler all work on one open table, which the destructor closes. The
 * flag is written by the Ok handler alone.
 */
#include "entry/ufmSemEmpregados.h"

#include "common/ugPrograma.h"
#include "platform/gui/AbreURL.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmSemEmpregados::TfmSemEmpregados(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Brivon2003 - Declaração Sem Empregados"));
    semIconesDaBorda();
    auto *layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setPlainText(QStringLiteral("Existe uma forma mais rápida de você declarar seu estabelecimento \n"
                                       "sem empregados, é através da Internet usando o Zambreva."));
    Memo1->setReadOnly(true);
    // Keeps Tab and clicks from giving the text the focus, which showEvent hands to the Ok button.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->viewport()->setAutoFillBackground(false);
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 3);
    layout->addWidget(Memo1);
    const QString endereco = Programa::EnderecoInternet();
    laEndereco = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(endereco), this);
    laEndereco->setTextFormat(Qt::RichText);
    laEndereco->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // A QLabel opens no link by itself unless told to; it only signals the click, and AbreURL does
    // the rest.
    connect(laEndereco, &QLabel::linkActivated, this, [](const QString &link) { AbreURL(link); });
    layout->addWidget(laEndereco, 0, Qt::AlignHCenter);
    dkNaoMostrar = new QCheckBox(QStringLiteral("Não mostrar este quadro novamente"), this);
    btOk = new QPushButton(QStringLiteral("&Ok"), this);
    auto *base = new QHBoxLayout;
    base->addWidget(dkNaoMostrar);
    base->addStretch(1);
    base->addWidget(btOk);
    layout->addLayout(base);
    connect(btOk, &QPushButton::clicked, this, &TfmSemEmpregados::BtOkClick);
    resize(460, 170);
    centraNaTela();

    ta8Resp.open();
    // With no row the box starts clear; eof is tested first so that the field is read only from a
    // row.
    dkNaoMostrar->setChecked(!ta8Resp.eof() && ta8Resp.asBoolean(QStringLiteral("InDicasSemEmpregados")));
}

TfmSemEmpregados::~TfmSemEmpregados()
{
    ta8Resp.close();
}

void TfmSemEmpregados::showEvent(QShowEvent *evento)
{
    TFormulario::showEvent(evento);
    // Enter (or Space) closes the notice at once: what the user types next goes where he
    // was typing, not into a notice still up.
    btOk->setFocus();
}

bool TfmSemEmpregados::DeveMostrarAviso()
{
    return ta8Resp.eof() || !ta8Resp.asBoolean(QStringLiteral("InDicasSemEmpregados"));
}

void TfmSemEmpregados::BtOkClick()
{
    // The first Ok on an empty table has to create the row that holds the flag; later ones change
    // it.
    if (ta8Resp.eof())
        ta8Resp.append();
    else
        ta8Resp.edit();
    ta8Resp.setBoolean(QStringLiteral("InDicasSemEmpregados"), dkNaoMostrar->isChecked());
    ta8Resp.post();
    setResultadoModal(Ok);
}

void MostraAvisoSemEmpregados()
{
    // Being a local, the notice closes its table on return, shown or not.
    TfmSemEmpregados aviso(QApplication::activeWindow());
    if (aviso.DeveMostrarAviso())
        aviso.executaModal();
}
