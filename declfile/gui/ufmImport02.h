#pragma once

#include "declfile/ImportaDeclaracao.h"
#include "declfile/gui/PaginaArquivo.h"

class QFrame;
class QLabel;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TListaMarcavel;

// The selection page of the import: the establishments of the file read into the
// work tables, to be ticked, and the import of the ticked ones with its progress.
// Each item keeps the exact key of its establishment. While the import runs, every
// control is disabled and the page cannot be closed.
class TfmImport02 : public TfmPaginaArquivo {
    Q_OBJECT
public:
    TfmImport02(const QString &titulo, const QPixmap &figura, QWidget *pai = nullptr);

    int AnoImportacao = 2003;
    bool bLayout2002 = false;
    bool bSelecionarTodos = false;

    void SelecAllRButtonClick();
    void LimparAllRButtonClick();
    void LEmpresasClick();
    void BtConcluirClick();
    void BtCancelarClick();

    bool ImportacaoEmCurso() const { return m_importando; }
    // The establishment an item stands for.
    const EstabelecimentoImportavel &Estabelecimento(const QListWidgetItem *item) const;

    QLabel *StatusArquivoP;
    QFrame *PMarca;
    TListaMarcavel *LEmpresas;
    QRadioButton *SelecAllRButton;
    QRadioButton *LimparAllRButton;
    QFrame *PImporta;
    QLabel *lbImportando;
    QProgressBar *Gauge;
    QPushButton *BtConcluir;
    QPushButton *BtCancelar;

    void setVisible(bool visivel) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void carregaLista();
    void habilita(bool habilitado);

    QPixmap m_figura;
    QList<EstabelecimentoImportavel> m_estabelecimentos;
    bool m_importando = false;
    bool m_avisoCbo = false; // a 2002 file: its notice follows the showing
};
