#pragma once

#include "platform/Dialogos.h"

#include <QFileDialog>

#include <functional>

// How the program reads a file name the user typed (a drive letter names the drive's
// folder); the name as typed when there is none.
using LeituraNome = std::function<QString(const QString &)>;

// Qt's file dialog, where a typed name is read as the program reads typed names.
class DialogoArquivo : public QFileDialog {
    Q_OBJECT
public:
    DialogoArquivo(QWidget *pai, const Dialogos::EscolhaArquivo &escolha, LeituraNome leitura);

    void accept() override;

private:
    LeituraNome m_leitura;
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
