#pragma once

#include "platform/Dialogos.h"

// The presenter of the running program: Qt's dialogs with the Portuguese
// captions and buttons of the old platform.
class DialogosQt : public Dialogos::Apresentador {
public:
    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override;
    QString escolheArquivo(const Dialogos::EscolhaArquivo &escolha) override;
    bool configuraImpressao(QPrinter &impressora) override;
    bool escolheImpressora(QPrinter &impressora) override;
    void bipe() override;

    // Before the print dialog: printing into a file proposes the PDF named after the
    // printout (the printer's document name) in the documents folder, as saving a PDF
    // does; the printer chosen stays chosen.
    static void propoeArquivo(QPrinter &impressora);
};
