#pragma once

#include "rules/gui/PaginaVerInco.h"

class AnimacaoBusca;
class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class TListaMarcavel;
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

    void ckSelecionarTudoClick();
    void BtVoltarClick();
    void BtCancelarClick();
    void BtAvancarClick();

    bool CriticaEmAndamento() const { return m_criticaEmAndamento; }

    QFrame *PMarca;
    QTextEdit *Memo1;
    TListaMarcavel *LEmpresas;
    QCheckBox *ckSelecionarTudo;
    QFrame *PInicial;
    QLabel *Label2;
    AnimacaoBusca *Animate1;
    QProgressBar *BarraProgress;
    QPushButton *BtVoltar;
    QPushButton *BtAvancar;
    QPushButton *BtCancelar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostraEscolha(bool escolha);

    QString m_anoBase;
    bool m_criticaEmAndamento = false;
    TfmVerInco00 *fmVerInco00 = nullptr;
    TfmVerInco02 *fmVerInco02 = nullptr;
};
