#pragma once

#include "declfile/CopiaRetificacao.h"
#include "declfile/gui/PaginaGravaDecl.h"
#include "rules/ugCriticaDeclaracao.h"

class QCheckBox;
class QLabel;
class TListaMarcavel;

// The rectification's choice: establishments, and for the current one with
// employees the links to rectify; then the recording pages in rectification mode.
class TfmRetifDecl02 : public TfmGravaDeclPagina {
    Q_OBJECT
public:
    TfmRetifDecl02(const QList<EstabelecimentoCritica> &estabelecimentos, QWidget *pai = nullptr);
    ~TfmRetifDecl02() override;

    void clEmpresasMarca(int linha);
    void clVinculosMarca(int linha);
    void ckTodosClick();
    void bbAvancarClick();
    void LiberaSelecaoRetificacao();

    QLabel *Label1;
    TListaMarcavel *clEmpresas;
    QLabel *Label2;
    TListaMarcavel *clVinculos;
    QCheckBox *ckTodos;
    QList<EstabelecimentoRetificacao> Escolha;

private:
    void carregaVinculos(EstabelecimentoRetificacao &e);
    bool largaSemVinculos(); // "1304": the current entry chosen without links is dropped

    int m_atual = -1;
    QList<VinculoRetificacao> m_linhas; // the rows of the links list
};
