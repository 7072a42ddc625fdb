#pragma once

#include "declfile/gui/PaginaGravaDecl.h"

#include <functional>

class AnimacaoBusca;
class QFrame;
class QLabel;
class QProgressBar;
class TPainelDadosResp;

// What the rectification's choice page lends the responsible-person page: the copy
// of the choice into the work tables, and the release of the choice.
struct SelecaoRetificacao {
    std::function<bool()> copia;
    std::function<void()> libera;
};

// The responsible person, checked and posted, then the consistency run over the
// chosen establishments (or, in a rectification, over the work tables) with its
// progress. While the run goes, Cancel, Esc and the close box only ask it to stop.
class TfmGravaDecl01 : public TfmGravaDeclPagina {
    Q_OBJECT
public:
    TfmGravaDecl01(SelecaoGravacao *selecao, SelecaoRetificacao retificacao, QWidget *pai = nullptr);
    ~TfmGravaDecl01() override;

    void bbAvancarClick();
    void bbCancelarClick();
    void bbVoltarClick();

    bool VerificacaoEmAndamento() const { return m_verificando; }

    QLabel *lblTitulo;
    TPainelDadosResp *PDados;
    QFrame *PVerificacao;
    QLabel *lblVerificando;
    AnimacaoBusca *Animate1;
    QProgressBar *pbVerificacao;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostraDados(bool dados);

    SelecaoGravacao *lbEmpresas00;
    SelecaoRetificacao m_retificacao;
    bool m_verificando = false;
};
