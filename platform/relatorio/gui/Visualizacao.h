#pragma once

#include "LimitePaginas.h"
#include "Relatorio.h"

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
void visualiza(Relatorio &relatorio, FonteDados &fonte, const QString &titulo,
               int limite = LimitePaginasVisualizacao);

// Prints on a printer already set up: the pages of its page ranges (all when it has
// none) and its copies. False when nothing could be printed.
bool imprime(const Documento &documento, QPrinter &impressora);

// Prints on the default printer after the print dialog (printer, page range, copies).
// False when the user cancelled or the printing failed.
bool imprime(const Documento &documento);

// The file name proposed for a report's PDF: its title without the characters a file
// name cannot hold.
QString nomeArquivoPdf(const QString &titulo);

// Asks for a file name (in the documents folder, named after the title) and writes the
// document as PDF there, titled `titulo`. False when the user gave up or the file could
// not be written (the user is told).
bool salvaPdf(const Documento &documento, const QString &titulo);

} // namespace Visualizacao
