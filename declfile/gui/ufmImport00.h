#pragma once

#include "declfile/AnaliseEstrutura.h"
#include "declfile/gui/PaginaArquivo.h"

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// First page of the import assistant: the choice of the file, then its structure
// check and load into the work tables. A sound file leads to the choice of the
// establishments (TfmImport02), a faulty one to its structure report (TfmImport01).
// While the check runs, Cancel, Esc and the close box only ask it to stop.
class TfmImport00 : public TfmPaginaArquivo {
    Q_OBJECT
public:
    // "Anterior - Ano 2002" or "Atual - Ano 2003".
    explicit TfmImport00(const QString &DescricaoAno, QWidget *pai = nullptr);

    void BtLocalizarClick();
    void BtAvancarClick();
    void BtCancelarClick();

    bool AnaliseEmCurso() const { return m_analiseEmCurso; }
    bool bLayout2002 = false;

    QFrame *PLocalizar;
    QLabel *lbLocalizacao;
    QLineEdit *arquivo;
    QPushButton *BtLocalizar;
    QLabel *PAnoBase;
    QFrame *PEstrutura;
    QLabel *lbVerificando;
    QProgressBar *ProgressBar;
    QPushButton *BtVoltar;
    QPushButton *BtAvancar;
    QPushButton *BtCancelar;

    TAnaliseEstrutura Analisador;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostraEscolha();

    QString m_descricaoAno;
    QPixmap m_figura;
    bool m_analiseEmCurso = false;
};

// The work tables the import assistant leaves when it ends: the file's establishments
// and links, the accounting of the import and the structure errors. The responsible
// person stays for the next reading to replace.
void ApagaTabelasImportacao();
