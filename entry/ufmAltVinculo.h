#pragma once

#include "entry/PaginaLote.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;
class TfmAltVinculo01;
class TfmAltVinculo02;

// The assistant that gives every link of one establishment the same link type:
// three pages, the first (TfmAltVinculo00) owning the others.
struct EstadoAltVinculo {
    QString CodigoInscricaoAltVinc; // "0050", "0051" or "0052"
    QString InscricaoAltVinc;       // stored form, 14 characters
    QString AnoBaseAltVinc = QStringLiteral("2003");
    QString PrefixoAltVinc;
    QString InscricaoListada; // as the choice list shows it
    QString NomeAltVinc;

    ChaveEstabelecimento chave() const { return {AnoBaseAltVinc, InscricaoAltVinc, PrefixoAltVinc}; }
};

class TfmAltVinculo00 : public TPaginaLote {
    Q_OBJECT
public:
    explicit TfmAltVinculo00(QWidget *pai = nullptr);
    ~TfmAltVinculo00() override;

    TfmAltVinculo01 *fmAltVinculo01() const { return m_pagina01.get(); }
    TfmAltVinculo02 *fmAltVinculo02() const { return m_pagina02.get(); }

    QTextEdit *Memo1;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    EstadoAltVinculo m_estado;
    std::unique_ptr<TfmAltVinculo02> m_pagina02;
    std::unique_ptr<TfmAltVinculo01> m_pagina01;
};

class TfmAltVinculo01 : public TPaginaLote {
    Q_OBJECT
public:
    TfmAltVinculo01(EstadoAltVinculo &estado, TfmAltVinculo02 &proxima, QWidget *pai = nullptr);

    QLabel *paInfo;
    QComboBox *cbSelecaoEstab;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    EstadoAltVinculo &m_estado;
    TfmAltVinculo02 &m_proxima;
};

class TfmAltVinculo02 : public TPaginaLote {
    Q_OBJECT
public:
    explicit TfmAltVinculo02(EstadoAltVinculo &estado, QWidget *pai = nullptr);

    // The link type chosen, empty without a choice.
    QString codigoEscolhido() const;

    QLineEdit *edInscricao, *edPrefixo, *edRazao;
    QListWidget *llVinculo;
    QLineEdit *dbcdDescrVinculo;

protected:
    void BtAvancarClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    // The chosen type against the establishment's inscription type ("1307").
    Saida checaVinculo();

    EstadoAltVinculo &m_estado;
};
