#pragma once

#include "PaginaVerInco.h"

class AnimacaoBusca;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTextEdit;
class TfmVerInco00;
class TfmVerInco02;

// Page 2 of the verify-inconsistencies assistant: the choice of the
// establishments of the base year, then the consistency run over them with its
// progress bar. While the run goes on, Cancel, Esc and the close box only ask
// the run to stop; the page never closes under it.
class TfmVerInco01 : public TfmVerIncoPagina {
    Q_OBJECT
public:
    TfmVerInco01(int AnoBase, const QPixmap &figura, QWidget *pai = nullptr);

    void ligaPaginas(TfmVerInco00 *pagina1, TfmVerInco02 *pagina3)
    {
        fmVerInco00 = pagina1;
        fmVerInco02 = pagina3;
    }

    // The establishments of the base year, unticked, in the order the run visits them.
    void CarregaEstabelecimentos();

    void LEmpresasClick();
    void ckSelecionarTudoClick();
    void BtVoltarClick();
    void BtCancelarClick();
    void BtAvancarClick();

    bool CriticaEmAndamento() const { return m_criticaEmAndamento; }

    QFrame *PMarca;
    QTextEdit *Memo1;
    QListWidget *LEmpresas;
    QCheckBox *ckSelecionarTudo;
    QFrame *PInicial;
    QLabel *Label2;
    AnimacaoBusca *Animate1;
    QProgressBar *BarraProgress;
    QPushButton *BtVoltar;
    QPushButton *BtAvancar;
    QPushButton *BtCancelar;

    // A key went down in the list; the check box of an item was clicked.
    bool TeclaLista = false;
    bool MarcaLista = false;

protected:
    void showEvent(QShowEvent *evento) override;
    bool teclaPrevia(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraEscolha(bool escolha);

    QString m_anoBase;
    bool m_criticaEmAndamento = false;
    bool m_cliqueMouse = false; // between a mouse press in the list and its click
    TfmVerInco00 *fmVerInco00 = nullptr;
    TfmVerInco02 *fmVerInco02 = nullptr;
};
