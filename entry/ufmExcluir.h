#pragma once

#include "platform/gui/Formulario.h"

#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Exclusão de Estabelecimento": one establishment shown read-only and, after a
// confirmation, deleted with its links (one transaction) while a bar shows the
// progress. The establishment list in delete mode sets the key and shows it.
class TfmExcluir : public TFormulario {
    Q_OBJECT
public:
    explicit TfmExcluir(QWidget *pai = nullptr);

    QString AnoBaseExclusao;
    QString InscricaoExclusao;
    QString PrefixoExclusao;

    void MostraEstabelecimento();
    void ExcluiEstabelecimento();
    void bbExcluirClick();

    QLabel *paAnoBase;
    QLineEdit *mdInscricao, *edTipoCGCCEI, *edPrefixo, *edCgcVinculado, *edTotalEmpregados, *edUsoEmpresa,
        *edRazaoSocial;
    QLabel *pbTipoOrvi;
    QProgressBar *BarraDeProgress;
    QPushButton *sbCancelar, *bbExcluir;

protected:
    void showEvent(QShowEvent *evento) override;
};
