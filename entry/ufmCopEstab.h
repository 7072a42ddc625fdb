/*
 * Declares the pages of the transfer assistant, each with its own BtAvancarClick as the step
 * forward. Pages 01 and 02 keep a reference to their successor and write its public members before
 * opening it, so those members are the hand-over between pages.
 */
#pragma once

#include "entry/PaginaLote.h"

#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QRadioButton;
class QTextEdit;
class TEditMascarado;
class TfmCopEstab01;
class TfmCopEstab02;
class TfmCopEstab03;
class TfmCopEstabRegras;

// The assistant that moves chosen links of one establishment to a new one:
// four pages and the rules window; the first page (TfmCopEstab00) owns the rest.
// The base year is "2003" throughout.

class TfmCopEstab00 : public TPaginaLote {
    Q_OBJECT
public:
    explicit TfmCopEstab00(QWidget *pai = nullptr);
    ~TfmCopEstab00() override;

    // The pointers stay owned by this page and end with it; callers must not delete them.
    TfmCopEstab01 *fmCopEstab01() const { return m_pagina01.get(); }
    TfmCopEstab02 *fmCopEstab02() const { return m_pagina02.get(); }
    TfmCopEstab03 *fmCopEstab03() const { return m_pagina03.get(); }
    TfmCopEstabRegras *fmCopEstabRegras() const { return m_regras.get(); }

    QTextEdit *Memo1;
    QPushButton *BtRegras;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    // Declared from the last page to the first, so destruction runs the other way: page 01 goes
    // before page 02, and page 02 before page 03. No page outlives the one it refers to.
    std::unique_ptr<TfmCopEstab03> m_pagina03;
    std::unique_ptr<TfmCopEstab02> m_pagina02;
    std::unique_ptr<TfmCopEstab01> m_pagina01;
    std::unique_ptr<TfmCopEstabRegras> m_regras;
};

class TfmCopEstabRegras : public TPaginaLote {
    Q_OBJECT
public:
    explicit TfmCopEstabRegras(QWidget *pai = nullptr);

    QTextEdit *Memo1;
    QPushButton *BtFechar;

protected:
    void BtAvancarClick() override;
};

class TfmCopEstab01 : public TPaginaLote {
    Q_OBJECT
public:
    TfmCopEstab01(TfmCopEstab02 &proxima, QWidget *pai = nullptr);

    QLabel *paInfo;
    QComboBox *cbEstabelecimento;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    TfmCopEstab02 &m_proxima;
};

class TfmCopEstab02 : public TPaginaLote {
    Q_OBJECT
public:
    TfmCopEstab02(TfmCopEstab03 &proxima, QWidget *pai = nullptr);

    // Must be set before the page is shown, as showEvent loads the links from it.
    ChaveEstabelecimento Origem; // AnoBaseTransf, InscricaoOrigem, PrefixoOrigem

    QListView *clVinculos;
    QRadioButton *rbTodos, *rbLimpar;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    TfmCopEstab03 &m_proxima;
};

class TfmCopEstab03 : public TPaginaLote {
    Q_OBJECT
public:
    explicit TfmCopEstab03(QWidget *pai = nullptr);

    // Origem, TotalTransferir and ListaTransferir come from page 02; the Destino members are
    // filled by this page's own checks and by BtAvancarClick, before Transfere reads them.
    ChaveEstabelecimento Origem;
    QString TotalTransferir;
    QStringList ListaTransferir;
    QString InscricaoDestino;
    QString PrefixoDestino;
    QString TipoInscricaoDestino;

    // Moves the links: answers "0000" or the code shown.
    QString Transfere();

    TEditMascarado *mdCGCCEI;
    QLineEdit *edTipoCGCCEI;
    TEditMascarado *edPrefixo;
    QLabel *lbTotal;
    QProgressBar *BarraProgresso;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    Saida checaInscricao();
    Saida checaPrefixo();

    QString m_inscricaoChecada; // the inscription whose type is known
};
