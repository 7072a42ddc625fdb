#pragma once

#include "platform/Dialogos.h"

#include <QFileDialog>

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

protected:
    void changeEvent(QEvent *evento) override;

private:
    void colocaNaTela(QMargins moldura);

    LeituraNome m_leitura;
    QMargins m_moldura; // the frame it was placed by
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
