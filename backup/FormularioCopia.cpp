/*
 * Lays out a form whose progress label and bar start hidden, reveals them on request and, on
 * closing, makes the program's folder current again. The constructor connects no action to the
 * start button, and the widget pointers are protected, so derived classes can reach them.
 */
#include "backup/FormularioCopia.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfmCopiaBase::TfmCopiaBase(const QString &titulo, const QStringList &dicas, const QString &textoProgresso,
                           const QString &textoAcao, QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(titulo);
    semIconesDaBorda();
    // WindowText colours the labels, Text the hint box.
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, Qt::darkBlue);
    paleta.setColor(QPalette::Text, Qt::darkBlue);
    setPalette(paleta);

    auto *Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    meDicas = new QPlainTextEdit(dicas.join(QLatin1Char('\n')), Panel1);
    meDicas->setReadOnly(true);
    meDicas->setFrameStyle(QFrame::NoFrame);
    // Tab and mouse clicks pass over the hints, leaving keyboard focus to the buttons.
    meDicas->setFocusPolicy(Qt::NoFocus);
    laProgresso = new QLabel(textoProgresso, Panel1);
    laProgresso->hide();
    auto *painel = new QVBoxLayout(Panel1);
    painel->addWidget(meDicas);
    painel->addWidget(laProgresso);

    prProgresso = new QProgressBar(this);
    prProgresso->setRange(0, 100);
    prProgresso->hide();
    bbAction = new QPushButton(textoAcao, this);
    bbCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (QPushButton *b : {bbAction, bbCancel}) {
        // With both flags off, Enter has no default button to press in a dialog.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    defineBotaoCancela(bbCancel);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bbAction);
    botoes->addWidget(bbCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(prProgresso);
    layout->addLayout(botoes);
    resize(560, 300);

    escala640();
    posicionaEntrada();
}

void TfmCopiaBase::mostraAndamento()
{
    laProgresso->show();
    prProgresso->show();
    // Draws synchronously; update() would wait for the event loop, which stands still while a
    // caller works in this thread.
    repaint();
}

void TfmCopiaBase::closeEvent(QCloseEvent *evento)
{
    // The file dialogs may have moved the current folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Runs last, so the folder is reset even if the base class refuses the close.
    TFormulario::closeEvent(evento);
}
