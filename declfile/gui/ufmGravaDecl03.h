#pragma once

#include "declfile/gui/PaginaGravaDecl.h"

#include <QTime>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QTextEdit;
class TEditMascarado;
class TGravaDeclaracao;

// "0000" for a generation date (ddmmyyyy) of 2004; "0421" not a date, "0420"
// before 01/01/2004, "0423" after 31/12/2004.
QString CriticaDataGeracao(const QString &data);
// The generation time hhmmss, on the 24-hour clock.
QString HoraGeracao(QTime hora);

// The outcome of the consistency run: errors stop here (their report can be
// viewed and printed); with warnings (viewable too) or none, the drive and the
// generation date, then the recording with its progress. While the writer goes,
// Cancel, Esc and the close box only ask it to stop.
class TfmGravaDecl03 : public TfmGravaDeclPagina {
    Q_OBJECT
public:
    TfmGravaDecl03(SelecaoGravacao *selecao, QWidget *pai = nullptr);
    ~TfmGravaDecl03() override;

    void bbAvancarClick();
    void bbCancelarClick();
    void VisualizaClick();
    void ImprimeClick();

    bool GravacaoEmAndamento() const { return m_gravando; }

    QFrame *PErros;
    QTextEdit *MemoErros;
    QPushButton *bbVisualErros;
    QPushButton *bbRelatErros;
    QFrame *PAvisos;
    QTextEdit *MemoAvisos;
    QPushButton *bbVisualAvisos;
    QPushButton *bbRelatAvisos;
    QComboBox *cbDriveAvisos;
    TEditMascarado *mdDataAvisos;
    QFrame *PConcluido;
    QTextEdit *MemoConcluido;
    QComboBox *cbDrive;
    TEditMascarado *mdData;
    QFrame *PGravando;
    QLabel *lblGravando;
    QProgressBar *pbGravacao;

    // The clock of the generation time; tests set it.
    std::function<QTime()> Relogio = [] { return QTime::currentTime(); };

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QFrame *painel(QTextEdit *&memo, const QStringList &linhas);
    void driveEData(QFrame *painel, QComboBox *&drive, TEditMascarado *&data);
    void mostraPainel(QFrame *painel);
    bool checaData(TEditMascarado *data);
    bool checaDrive(QComboBox *drive);
    bool avisos() const;
    int grava(QChar drive, const QString &data);

    SelecaoGravacao *lbEmpresas00;
    QStringList m_drives;
    bool m_gravando = false;
    std::unique_ptr<TGravaDeclaracao> m_gravador;
};
