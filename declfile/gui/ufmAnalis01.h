#pragma once

#include "declfile/gui/PaginaArquivo.h"

#include <memory>

class QComboBox;
class QFrame;
class QProgressBar;
class QPushButton;
class TGravaDeclaracao;

// The analyser's result page: no finding (record the file again), warnings only
// (the warnings report, and record it again) or errors (the errors report, or
// correct the file through the import). While the recording runs, only Cancel acts.
class TfmAnalis01 : public TfmPaginaArquivo {
    Q_OBJECT
public:
    TfmAnalis01(const QPixmap &figura, QWidget *pai = nullptr);
    ~TfmAnalis01() override;

    // "1" errors found, "0" warnings only, "2" no finding.
    QString ModoResultado = QStringLiteral("2");
    bool ArquivoRetificacao = false;
    QChar UnidadeGravacao;

    void BtConcluirClick();
    void BtCancelarClick();
    void BtImportaClick();

    bool GravacaoEmCurso() const { return m_gravacaoEmCurso; }

    QFrame *POk;
    QComboBox *cbDrive;
    QFrame *PDist;
    QPushButton *BtVisualizar;
    QPushButton *BtRelat;
    QComboBox *cbDriveAvisos;
    QFrame *PInco;
    QPushButton *bbVisualErros;
    QPushButton *bbImpErros;
    QPushButton *BtImporta;
    QProgressBar *pbConsistencia;
    QPushButton *BtConcluir;
    QPushButton *BtCancelar;

    std::unique_ptr<TGravaDeclaracao> Gravador;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QFrame *criaPainel(const QStringList &texto, QComboBox **drive, std::initializer_list<QPushButton *> botoes);
    void habilita(bool habilitado);

    QPixmap m_figura;
    QStringList m_listaDrives;
    bool m_gravacaoEmCurso = false;
};
