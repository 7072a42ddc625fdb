#pragma once

#include "rules/gui/PaginaVerInco.h"

class QFrame;
class QPushButton;
class QTextEdit;
class TfmVerInco00;
class TfmVerInco01;

// Page 3 of the verify-inconsistencies assistant: the outcome of the run, with
// the preview and the printing of the findings report.
class TfmVerInco02 : public TfmVerIncoPagina {
    Q_OBJECT
public:
    TfmVerInco02(const QString &Versao, const QPixmap &figura, QWidget *pai = nullptr);

    void ligaPaginas(TfmVerInco00 *pagina1, TfmVerInco01 *pagina2)
    {
        fmVerInco00 = pagina1;
        fmVerInco01 = pagina2;
    }

    // Set before the page is shown: "1" the run found errors, "2" warnings only, "3" nothing.
    QString ModoResultadoVerif;

    void VisualizaClick();
    void ImprimeClick();
    void BtFecharClick();

    QFrame *PInco;
    QTextEdit *Memo1;
    QPushButton *bbVisualErros;
    QPushButton *bbPrintErros;
    QFrame *PDist;
    QTextEdit *Memo2;
    QPushButton *BtVisualizar;
    QPushButton *BtRelat;
    QFrame *POk;
    QTextEdit *Memo3;
    QPushButton *BtFechar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QFrame *criaPainel(QTextEdit *&memo, const QStringList &linhas, QPushButton **visualizar, QPushButton **imprimir,
                       const QString &textoImprimir);

    QString m_versao;
    TfmVerInco00 *fmVerInco00 = nullptr;
    TfmVerInco01 *fmVerInco01 = nullptr;
};
