#pragma once

#include "entry/ufmDadosEmpreg.h"
#include "platform/gui/Formulario.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class ModeloVinculos;
class TEditMascarado;

// The employee list: the links of one establishment, narrowed by PIS/PASEP, by
// the start of the name or by a letter; opens the employee form on a link or
// for a new one.
//
// HOW A CALLER OPENS IT (the establishment form)
//   fmConEmpreg->preparaLista(estab);
//   fmConEmpreg->SemVinculos = <NovaDeclaracao>;
//   mostraProximo(*fmConEmpreg);
// It opens the employee form of the command (fmDadosEmpreg), which must exist.
// The list returns when the user presses Retornar or when the employee form
// left the establishment without links (SemVinculos true); either way the
// establishment list comes next.
class TfmConEmpreg : public TFormulario {
    Q_OBJECT
public:
    explicit TfmConEmpreg(QWidget *pai = nullptr);
    ~TfmConEmpreg() override;

    void preparaLista(const EstabelecimentoEmpreg &estab);

    // The establishment whose links the list shows.
    EstabelecimentoEmpreg Estabelecimento;
    bool SemVinculos = false;
    QString Letra1, Letra2;
    int PosicaoSelecionada = 0;

    void MontaQuery();
    void SetaFoco(QChar Modo);
    void BtExibirClick();
    void BtNovoClick();
    void BtCancelarClick();
    void letraClick(QToolButton *botao);

    QGroupBox *gbEstabelecimento;
    TEditMascarado *mdInscricao;
    QLineEdit *edPrefixo, *edRazao;
    TEditMascarado *edPisPasep;
    QLineEdit *edNome;
    QToolButton *SbTodos;
    QList<QToolButton *> botoesLetras;
    QLabel *paAnoBase;
    QTableView *DBGridVinculo;
    ModeloVinculos *modelo;
    QPushButton *BtNovo, *BtExibir, *BtCancelar;

protected:
    void showEvent(QShowEvent *evento) override;
    bool teclaPrevia(QKeyEvent *evento) override;

private:
    void abreFormulario();
    void voltaDoFormulario();
    Saida saiDaBusca(QChar foco);
    int linhaAtual() const;

    QButtonGroup *m_letras;
};

extern TfmConEmpreg *fmConEmpreg;
