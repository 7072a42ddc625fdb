/*
 * Chains five pages around one EstadoExclMult, which the first page owns and the others reach by
 * reference. Pages 01 to 03 each hold a reference to the next, so the way forward is fixed when
 * they are built. The key fields, the order and the marked items are filled in as the user
 * advances, and the last page deletes by them.
 */
#pragma once

#include "entry/PaginaLote.h"

#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QTextEdit;
// Declared ahead because each page refers to a class defined further down.
class TfmExclMult01;
class TfmExclMult02;
class TfmExclMult03;
class TfmExclMult04;

// The assistant that deletes several chosen links of one establishment: five
// pages, the first (TfmExclMult00) owning the others and the state they share.
struct EstadoExclMult {
    QString AnoBaseExclMult = QStringLiteral("2003");
    QString InscricaoExclMult;          // stored form, 14 characters
    QString InscricaoFormatadaExclMult; // as the choice list shows it
    QString PrefixoExclMult;
    QString NomeExclMult;
    // Filled by page 03, counted and deleted by page 04, then emptied there or by aoSair.
    QStringList ListaMarcados;
    QString OrdemExclMult = QStringLiteral("pispasep");

    // Built anew from the current fields at each call, so it names the chosen establishment only
    // once page 01 has stored its choice.
    ChaveEstabelecimento chave() const { return {AnoBaseExclMult, InscricaoExclMult, PrefixoExclMult}; }
};

class TfmExclMultPagina : public TPaginaLote {
    Q_OBJECT
protected:
    TfmExclMultPagina(EstadoExclMult &estado, QWidget *pai);
    // Drops the marks so that they do not outlast the run they were made in; the other fields keep
    // their values.
    void aoSair() override { m_estado.ListaMarcados.clear(); }

    EstadoExclMult &m_estado;
};

class TfmExclMult00 : public TfmExclMultPagina {
    Q_OBJECT
public:
    explicit TfmExclMult00(QWidget *pai = nullptr);
    ~TfmExclMult00() override;

    TfmExclMult01 *fmExclMult01() const { return m_paginas01.get(); }
    TfmExclMult02 *fmExclMult02() const { return m_paginas02.get(); }
    TfmExclMult03 *fmExclMult03() const { return m_paginas03.get(); }
    TfmExclMult04 *fmExclMult04() const { return m_paginas04.get(); }

    QTextEdit *Memo1;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    // Declared before the pages, and so destroyed after them, because they hold references to it.
    // The pages themselves stand in reverse order, 04 to 01, so that each is destroyed before the
    // one it refers to.
    EstadoExclMult m_estadoProprio;
    std::unique_ptr<TfmExclMult04> m_paginas04;
    std::unique_ptr<TfmExclMult03> m_paginas03;
    std::unique_ptr<TfmExclMult02> m_paginas02;
    std::unique_ptr<TfmExclMult01> m_paginas01;
};

class TfmExclMult01 : public TfmExclMultPagina {
    Q_OBJECT
public:
    TfmExclMult01(EstadoExclMult &estado, TfmExclMult02 &proxima, QWidget *pai = nullptr);

    QLabel *paInfo;
    QComboBox *cbEstabelecimentos;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    // Not owned: TfmExclMult00 holds the page and keeps it alive longer than this one.
    TfmExclMult02 &m_proxima;
};

class TfmExclMult02 : public TfmExclMultPagina {
    Q_OBJECT
public:
    TfmExclMult02(EstadoExclMult &estado, TfmExclMult03 &proxima, QWidget *pai = nullptr);

    QLineEdit *edInscricao, *edPrefixo, *edRazao;
    QRadioButton *rbPisPasep, *rbNome;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    TfmExclMult03 &m_proxima;
};

class TfmExclMult03 : public TfmExclMultPagina {
    Q_OBJECT
public:
    TfmExclMult03(EstadoExclMult &estado, TfmExclMult04 &proxima, QWidget *pai = nullptr);

    QListView *clVinculos;

protected:
    void BtAvancarClick() override;

private:
    TfmExclMult04 &m_proxima;
};

class TfmExclMult04 : public TfmExclMultPagina {
    Q_OBJECT
public:
    explicit TfmExclMult04(EstadoExclMult &estado, QWidget *pai = nullptr);

    // Deletes the marked links; answers how many went.
    int ExcluiVinculosMarcados();

    QLabel *lbTotal;
    QLineEdit *edInscricao, *edPrefixo, *edRazao;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;
};
