#pragma once

#include "platform/gui/PaginaAssistente.h"
#include "reports/urpRelatorios.h"

#include <QList>
#include <QPixmap>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTextEdit;
class TfmPrintOpc;

// Prints pages (1-based) of a laid-out report on the printer the user chose, with the
// printer's copies, following `acompanha`; false when the printing failed or was stopped.
// A file that cannot be written is told to the user there.
using Impressao = std::function<bool(const Documento &documento, QPrinter &impressora, const QList<int> &paginas,
                                     const Acompanhamento &acompanha)>;

// What the pages of the print assistant choose, read by its last page.
struct EscolhasImpressao {
    QString sTabelaEmpresa = QStringLiteral("BD8Emp");
    QString sTabelaVinculo = QStringLiteral("BD8Vinc");
    QString sAnoBaseDeclaracao = QStringLiteral("2003");
    QString sAnoBaseRelatorio;
    bool bRelatorioCompleto = true;
    QString sOrdemEmpregados = QStringLiteral("código PIS/PASEP");
};

// A page of the print assistant: the assistant picture, centred on the screen.
// "< &Voltar" ends this page's run with the result Nao; "&Cancelar" with Cancela,
// which every earlier page passes on, so the whole chain returns.
class TfmPaginaImpressao : public TPaginaAssistente {
    Q_OBJECT
public:
    static constexpr int Voltar = Nao;

protected:
    TfmPaginaImpressao(const QString &titulo, const QPixmap &figura, QWidget *pai);
    // Runs the next page; a cancel there closes this page too.
    void avanca(TFormulario &proxima);
};

// Page 4: the establishments to print, and the preview or the printout.
class TfmRelatorio01 : public TfmPaginaImpressao {
    Q_OBJECT
public:
    TfmRelatorio01(EscolhasImpressao &escolhas, TfmPrintOpc &opcoes, const QPixmap &figura, QWidget *pai = nullptr);

    void bbVisualizarClick();
    void bbImprimirClick();
    // The report of the ticked establishments; false, after its message, when none is ticked.
    bool MontaRelatorio(ParametrosRelatorio &parametros) const;

    // How the printout is painted; tests replace it.
    Impressao Imprime;

    QListWidget *clbEmpresas;
    QRadioButton *rbImprimTotal;
    QPushButton *bbVoltar;
    QPushButton *bbVisualizar;
    QPushButton *bbImprimir;
    QPushButton *btCancelar;

protected:
    void showEvent(QShowEvent *evento) override;
    bool teclaPrevia(QKeyEvent *evento) override;

private:
    void alterna(QListWidgetItem *item);

    EscolhasImpressao &m_escolhas;
    TfmPrintOpc &m_opcoes;
};

// Page 3: the order of the employees.
class TfmRelatorio00 : public TfmPaginaImpressao {
    Q_OBJECT
public:
    TfmRelatorio00(EscolhasImpressao &escolhas, TfmRelatorio01 &proxima, const QPixmap &figura, QWidget *pai = nullptr);
    void BtAvancarClick();

    QGroupBox *rgOrdemRelat;
    QList<QRadioButton *> itensOrdem; // "Código PIS/PASEP", "Nome do empregado", "Para uso da empresa"
    QPushButton *BtVoltar;
    QPushButton *BtAvancar;
    QPushButton *BtCancelar;

private:
    EscolhasImpressao &m_escolhas;
    TfmRelatorio01 &m_proxima;
};

// Page 2: the complete or the summary report.
class TfmRelatorio02 : public TfmPaginaImpressao {
    Q_OBJECT
public:
    TfmRelatorio02(EscolhasImpressao &escolhas, TfmRelatorio00 &proxima, const QPixmap &figura, QWidget *pai = nullptr);
    void BtAvancarClick();

    QRadioButton *rbRelatorioComp;
    QRadioButton *rbRelatorioResum;
    QLabel *lblAno;
    QPushButton *BtVoltar;
    QPushButton *BtAvancar;
    QPushButton *BtCancelar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    EscolhasImpressao &m_escolhas;
    TfmRelatorio00 &m_proxima;
};

// Page 1: the kind of printout. The delivery protocol's choice stays hidden.
class TfmRelatorio03 : public TfmPaginaImpressao {
    Q_OBJECT
public:
    TfmRelatorio03(TfmRelatorio02 &declaracao, const QPixmap &figura, QWidget *pai = nullptr);
    void BtAvancarClick();
    // The protocol assistant, opened by the hidden choice.
    void ligaProtocolo(TFormulario *protocolo) { m_protocolo = protocolo; }

    QTextEdit *Memo1;
    QRadioButton *rbDeclaracao;
    QRadioButton *rbProtocolo;
    QPushButton *BtVoltar;
    QPushButton *BtAvancar;
    QPushButton *BtCancelar;

private:
    TfmRelatorio02 &m_declaracao;
    TFormulario *m_protocolo = nullptr;
};

// The print assistant: its pages and the print options, for one use.
class AssistenteImpressao {
public:
    AssistenteImpressao();
    ~AssistenteImpressao();

    // From the main window: the declaration tables, from the first page.
    void ImprimeDeclaracao();
    // From the viewing of a declaration file: its work tables, from the type page,
    // whose "< &Voltar" ends the assistant.
    void ImprimeArquivo();

    EscolhasImpressao escolhas;
    std::unique_ptr<TfmPrintOpc> fmPrintOpc;
    std::unique_ptr<TfmRelatorio01> fmRelatorio01;
    std::unique_ptr<TfmRelatorio00> fmRelatorio00;
    std::unique_ptr<TfmRelatorio02> fmRelatorio02;
    std::unique_ptr<TfmRelatorio03> fmRelatorio03;
};
