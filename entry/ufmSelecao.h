#pragma once

#include "platform/gui/Formulario.h"

#include <QString>

#include <optional>

class QModelIndex;
class QTreeWidget;
class QTreeWidgetItem;
class Tabela;

// The lookup pick forms: a modal window holding one tree of "code  - name"
// nodes. A click on a node, or Enter, at the level its table accepts, copies the
// first characters of the node's text (cut to the width of the receiving field)
// and closes the form; Esc and the close box close it choosing nothing. One form class serves the thirteen tables.
//
// HOW AN ENTRY FORM USES THEM
//   std::optional<QString> codigo = SelecionaCodigo(Selecao::Tb8CBO);
//   if (codigo) { edCbo->setValor(*codigo); checaCampo(edCbo, true); }
// SelecionaCodigo runs the form kept for the whole run when there is one, else
// one made for this call; either starts as a new form does, whatever the last
// pick left in it. Nothing comes back when the form was closed without a choice:
// the caller then does nothing more, its field and focus stay as they were and
// no check runs (the field's exit check reports an empty code when it is left).
//   SelecionaPara(Selecao::Tb8Raca, dmEntradaDados->ta8Empreg) writes the code
// into the receiving field of the row being edited (CampoDestino).
//   The month and leave-cause forms choose their receiving field by the flags
// bMesAdiantamento, bPrimeiroAfastamento and bTerceiroAfastamento, which the
// employee form sets before it shows them.
//   The municipality form also keeps the last code chosen in
// CodigoMunicipioSelecionado; SelecionaMunicipio(tabela, campo) writes it into
// the field the caller names (CoMunicipio, CoMunicipioRespArquivo).
enum class Selecao {
    Tb8Instr,
    Tp8adm,
    Tb8TpSal,
    Tb8Vinc,
    Tb8Desl,
    Tb8Nacio,
    Tb8Raca,
    Tb8NatJu,
    MesesAno,
    Tb8Afast,
    Tb8Cnae,
    Tb8CBO,
    T8Munic,
};

extern bool bMesAdiantamento;
extern bool bPrimeiroAfastamento;
extern bool bTerceiroAfastamento;
extern QString CodigoMunicipioSelecionado;

class TfmSelecao : public TFormulario {
    Q_OBJECT
public:
    // Builds the tree from the open lookup tables, once.
    explicit TfmSelecao(Selecao qual, QWidget *pai = nullptr);

    Selecao qual() const { return m_qual; }
    // Shows the form modally; the code chosen, cut to the receiving field's width.
    std::optional<QString> escolhe();

    // A click on the node, or Enter with it selected: answers whether it was chosen.
    bool escolheNo(QTreeWidgetItem *no);

    QTreeWidget *tvLista;

protected:
    bool teclaPrevia(QKeyEvent *evento) override;

private:
    void montaLista();
    void recomeca();
    void enter();
    // Scrolls the rows of a group just opened into sight.
    void mostraAberto(const QModelIndex &grupo);

    Selecao m_qual;
    std::optional<QString> m_escolhido;
    bool m_abrindo = false; // Enter opens a group, maybe with its subgroups
};

// The forms kept for the whole run; null until start-up creates them.
extern TfmSelecao *fmTb8Cnae, *frmT8Munic, *fmTb8CBO, *fmTb8Raca, *fmTb8Afast;

// The receiving field ("BD8VINC.CoCbo" is answered "CoCbo") and its table.
QString CampoDestino(Selecao qual);
QString TabelaDestino(Selecao qual);

std::optional<QString> SelecionaCodigo(Selecao qual);
// Writes the chosen code into the receiving field of `registro`, which is being
// edited; answers whether a code was chosen.
bool SelecionaPara(Selecao qual, Tabela &registro);
// Runs the municipality form; a choice goes into `campo` of `registro`.
bool SelecionaMunicipio(Tabela &registro, const QString &campo);
