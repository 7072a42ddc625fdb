#pragma once

#include "platform/Dialogos.h"

#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>

#include <functional>

// How the program reads a file name the user typed (a drive letter names the drive's
// folder); the name as typed when there is none.
using LeituraNome = std::function<QString(const QString &)>;

// Qt's own file dialog (never the desktop's), where a typed name is read as the program
// reads typed names, its frame inside the screen.
class DialogoArquivo : public QFileDialog {
    Q_OBJECT
public:
    DialogoArquivo(QWidget *pai, const Dialogos::EscolhaArquivo &escolha, LeituraNome leitura);

    void accept() override;

private:
    LeituraNome m_leitura;
};

// Qt's print dialog, its frame inside the screen also when its options open. The file
// dialog that its print-to-file option opens is made by Qt itself: it gets the frame inside
// the screen that the program's own file dialogs have.
class DialogoImpressao : public QPrintDialog {
    Q_OBJECT
public:
    DialogoImpressao(QPrinter *impressora, QWidget *pai, bool comFaixas);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QFileDialog> m_escolha; // the last one placed
};

// The presenter of the running program: Qt's dialogs with the Portuguese
// captions and buttons of the old platform.
class DialogosQt : public Dialogos::Apresentador {
public:
    explicit DialogosQt(LeituraNome leitura = {});

    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override;
    QString escolheArquivo(const Dialogos::EscolhaArquivo &escolha) override;
    bool configuraImpressao(QPrinter &impressora) override;
    bool escolheImpressora(QPrinter &impressora) override;
    void bipe() override;

    // Before the print dialog: printing into a file proposes the PDF named after the
    // printout (the printer's document name) in the documents folder, as saving a PDF
    // does; the printer chosen stays chosen.
    static void propoeArquivo(QPrinter &impressora);

private:
    LeituraNome m_leitura;
};
