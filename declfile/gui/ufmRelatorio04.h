#pragma once

#include "declfile/AnaliseEstrutura.h"
#include "declfile/ProtocoloEntrega.h"
#include "platform/gui/PaginaAssistente.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// The protocol assistant: a page of the print assistant that prints the delivery
// protocol of a declaration file delivered on diskette. The protocol file beside the
// file is validated, the file's structure is read into the work tables, the protocol
// tables are built from them, and the protocol is previewed or printed. While a run
// goes on, Cancel (Esc, the close box) only asks it to stop; at rest it ends the
// print assistant. The protocol tables are deleted whenever the page closes.
class TfmRelatorio04 : public TPaginaAssistente {
    Q_OBJECT
public:
    explicit TfmRelatorio04(const QPixmap &figura, QWidget *pai = nullptr);

    void bbAvancarClick();
    void bbVoltarClick();
    void bbCancelarClick();
    void bbVisualizarClick();
    void bbProtocoloClick();

    bool AnaliseEmCurso() const { return m_analiseEmCurso; }
    bool CriticaEmCurso() const { return m_criticaEmCurso; }
    QChar UnidadeProtocolo;

    QFrame *PLocalizar;
    QComboBox *cbDrive;
    QFrame *PEstrutura;
    QLabel *lbNomeArquivo;
    QProgressBar *pbEstrutura;
    QProgressBar *pbConsistencia;
    QFrame *paErroEstrut;
    QFrame *paConcluir;
    QPushButton *bbVisualizar;
    QPushButton *bbProtocolo;
    QPushButton *bbVoltar;
    QPushButton *bbAvancar;
    QPushButton *bbCancelar;

    TAnaliseEstrutura Analisador;
    TGeraProtocolo Gerador;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // The drive choice, as the page first shows.
    void mostraLocalizar();
    // The drive choice again after a missing file, with the drive kept.
    void voltaAoDrive();
    void mostraResultado(QFrame *painel);
    void fecha(int resultado);
    bool DriveEscolhido();

    QStringList ListaDrives;
    bool m_analiseEmCurso = false;
    bool m_criticaEmCurso = false;
};
