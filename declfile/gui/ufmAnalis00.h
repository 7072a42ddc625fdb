#pragma once

#include "declfile/AnaliseEstrutura.h"
#include "declfile/gui/PaginaArquivo.h"

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TfmAnalis01;

// First page of the analyser: the choice of the file, its structure check and load
// into the work tables, then the consistency run over them. The result page
// (TfmAnalis01) follows; a structural error shows its report here. While a run goes
// on, Cancel, Esc and the close box only ask it to stop.
class TfmAnalis00 : public TfmPaginaArquivo {
    Q_OBJECT
public:
    explicit TfmAnalis00(QWidget *pai = nullptr);

    void ligaPaginas(TfmAnalis01 *resultado) { fmAnalis01 = resultado; }
    const QPixmap &Figura() const { return m_figura; }

    void BtLocalizarClick();
    void bbAvancarClick();
    void bbVoltarClick();
    void bbCancelarClick();

    bool AnaliseEmCurso() const { return m_analiseEmCurso; }
    bool CriticaEmCurso() const { return m_criticaEmCurso; }
    bool ArquivoRetificacao = false;

    QFrame *PLocalizar;
    QLineEdit *arquivo;
    QPushButton *BtLocalizar;
    QFrame *PEstrutura;
    QLabel *lbNomeArquivo;
    QProgressBar *pbEstrutura;
    QProgressBar *pbConsistencia;
    QFrame *paErroEstrut;
    QPushButton *bbErroVisual;
    QPushButton *bbRelat;
    QPushButton *bbVoltar;
    QPushButton *bbAvancar;
    QPushButton *bbCancelar;

    TAnaliseEstrutura Analisador;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostraEscolha();

    QPixmap m_figura;
    bool m_analiseEmCurso = false;
    bool m_criticaEmCurso = false;
    TfmAnalis01 *fmAnalis01 = nullptr;
};

// The work tables the analyser leaves when it ends: the file's tables, the findings
// and the structure errors.
void ApagaTabelasAnalise();
