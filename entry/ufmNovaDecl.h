#pragma once

#include "platform/gui/Formulario.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEditMascarado;
class Tabela;

// The code of the dialog's last inscription check (and the answer to "1001");
// TfmTipoInscricao leaves "CNPJ" or "CEI" in it for its callers.
extern QString TipoInscricao;

// "Brivon - Nova Declaração": the few values that identify a new establishment
// of the base year (kind of declaration, inscription, prefix, linked CEI, name,
// company use), checked field by field; Ok stores the BD8EMP row with the
// defaults of every other field and hands it to the establishment form. When the
// inscription already exists under another prefix, leaving the prefix offers to
// copy that establishment's data. Nothing is stored before Ok (or the copy).
class TfmNovaDecl : public TFormulario {
    Q_OBJECT
public:
    explicit TfmNovaDecl(QWidget *pai = nullptr);

    // Prepares a new row and runs the dialog modally.
    int executa();
    // Empties the dialog and appends the new row (what executa does first).
    void prepara();

    // The key of the establishment stored, once stored.
    QString InscricaoGravada, PrefixoGravado;
    // The establishment form asked for the establishment list afterwards.
    bool MostrarLista = false;

    QGroupBox *dgTipoOrvi;
    QRadioButton *rbComEmpregados, *rbSemEmpregados;
    QLabel *laAnoBase, *laCeiVinc;
    TEditMascarado *deInscricao, *dePrefixo, *deCeiVinc, *deRazao, *deUsoEmpresa;
    QLineEdit *edTipo;
    QPushButton *btOk, *BtCancelar;

    void BtOkClick();
    void BtCancelarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // After the row is stored: the establishment form takes it over.
    virtual void entregaAoFormulario();

private:
    Saida checaInscricao();
    Saida checaTipo();
    Saida checaPrefixo();
    Saida checaCeiVinculado();
    Saida checaRazao(bool MostraAvisos);
    Saida checaUsoEmpresa();
    Saida checaExistente(bool ofereceCopia);
    bool checaSeis();
    bool destinoNoTipo() const;
    Saida recusa(const QString &mensagem, QWidget *foco);
    void desabilitaCeiVinculado();
    void mostraTipo();
    void copia(const Tabela &origem);
    void grava(bool comPadroes);

    Tabela &registro() const;
    QString inscricaoDigitada() const;
    QString inscricaoRegras() const;
    QString inscricaoArmazenada() const;

    QString m_tipoInscr; // "1" CNPJ, "3" CEI, "" not yet known
    QString m_orviNeg = QStringLiteral("0");
    QString m_prefixo;
    QString m_ceiVinculado; // stored form: 14 characters or empty
    // The inscription whose establishment the row copied; a copy that one of the
    // dialog's checks stopped is kept for Ok while the inscription stays the same.
    QString m_inscricaoCopiada;
};
