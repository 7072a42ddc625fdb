#pragma once

#include "platform/relatorio/LimitePaginas.h"
#include "platform/relatorio/Relatorio.h"

#include <QDialog>

#include <functional>

class QPrinter;
class QToolButton;
class QPrintPreviewWidget;

// The preview window of a laid-out report: page navigation, zoom, printing and
// saving as PDF. It only paints the page model it is given.
class JanelaVisualizacao : public QDialog {
    Q_OBJECT
public:
    JanelaVisualizacao(Documento documento, const QString &titulo, QWidget *pai = nullptr);
    ~JanelaVisualizacao() override;

    QPrintPreviewWidget *previa() const { return m_previa; }
    const Documento &documento() const { return m_documento; }
    // The buttons of the bar, in their order.
    const QList<QToolButton *> &botoes() const { return m_botoes; }

    // Takes the whole available area of the screen (maximised).
    void ajustaATela(const QRect &area);

private:
    void pinta(QPrinter *impressora);
    void vaiPara(int pagina);
    void atualizaPagina();

    Documento m_documento;
    QString m_titulo;
    QPrinter *m_impressora;
    QPrintPreviewWidget *m_previa;
    class QLabel *m_pagina;
    QList<QToolButton *> m_botoes;
};

namespace Visualizacao {

// Lays a report out for a preview; `compoe` is given the page limit and throws
// LimitePaginasExcedido past it. Then the preview is given up: LimitePaginasPreview
// tells the user, and the answer is false.
using Composicao = std::function<Documento(int limitePaginas)>;
bool compoe(const Composicao &compoe, Documento &documento, int limite = LimitePaginasVisualizacao);

// Previews a report modally, within the page limit. A report without pages shows nothing.
void visualiza(const Composicao &compoe, const QString &titulo, int limite = LimitePaginasVisualizacao);
void visualiza(Relatorio &relatorio, FonteDados &fonte, const QString &titulo, int limite = LimitePaginasVisualizacao);

// The printer takes the paper of the page setup; painting starts at the paper's corner.
void preparaImpressora(QPrinter &impressora, const QPageLayout &pagina);

// Prints the given pages (1-based) with the printer's copies on a printer already set
// up, following `acompanha`. A printer that writes a file (where a symbolic link points)
// gets the file only once the printout is complete, titled with the printer's document
// name; a file that cannot be written is told to the user with the reason. False when
// nothing could be printed or the run was stopped.
bool imprime(const Documento &documento, QPrinter &impressora, const QList<int> &paginas,
             const Acompanhamento &acompanha = {});
// The same for the pages of the printer's page ranges (all when it has none).
bool imprime(const Documento &documento, QPrinter &impressora, const Acompanhamento &acompanha = {});

// Prints the report titled `titulo` after the print dialog (printer or a PDF file named
// after the title, page range, copies), with a progress bar and Cancel. A PDF carries
// the title. False when the user cancelled or the printing failed.
bool imprime(const Documento &documento, const QString &titulo);

// Asks for a file name (in the documents folder, named after the title) and writes the
// document as PDF there, titled `titulo`, with a progress bar and Cancel. False when the
// user gave up or the file could not be written (the user is told).
bool salvaPdf(const Documento &documento, const QString &titulo);

} // namespace Visualizacao
