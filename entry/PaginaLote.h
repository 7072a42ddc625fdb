#pragma once

#include "entry/GravacaoVinculo.h"
#include "platform/gui/PaginaAssistente.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class ModeloVinculosMarcaveis;

// The frame of the pages of the bulk assistants (exclusion of several links,
// transfer, link-type change): the assistant frame at Left 95, Top 127, and the
// pieces their pages share.
//
// A chain of pages: a page runs the next one with `segue`; the next one answers
// Voltou ("< Voltar": this page goes on), Cancela (every page closes) or Ok (the
// work is done: every page closes).
class TPaginaLote : public TPaginaAssistente {
    Q_OBJECT
public:
    static constexpr int Voltou = Nao;

    // Fills the list of links with the establishment's links in the order "0"
    // (PIS/PASEP) or "1" (name); another establishment's list starts unmarked.
    void carregaVinculos(const ChaveEstabelecimento &chave, const QString &ordem);
    void marcaTodos(bool marca);
    // Marcados gets the first 65 characters of every marked link, in list order.
    int coletaMarcados(QStringList &marcados) const;

    QPushButton *BtVoltar = nullptr;
    QPushButton *BtAvancar = nullptr;
    QPushButton *BtCancelar = nullptr;

protected:
    TPaginaLote(const QString &titulo, QWidget *pai);

    // Runs the next page modally, hiding this one meanwhile unless `fica`; when
    // it did not come back, this page closes with its result.
    int segue(TFormulario &proxima, bool fica = false);

    QLabel *criaInstrucao(const QString &texto);
    QLabel *criaPainelAno(const QString &texto);
    // The establishments as fixed-column items; choosing one puts its text into the hint.
    QComboBox *criaListaEstabelecimentos();
    // The links to mark, read as the list scrolls: a click on an item or Enter
    // toggles its mark; moving with the keys marks nothing.
    QListView *criaListaVinculos();
    // A read-only group with the inscription, the prefix and the name.
    QGroupBox *criaGrupoEstabelecimento(const QString &titulo, QLineEdit *&inscricao, QLineEdit *&prefixo,
                                        QLineEdit *&nome);

    // The bottom row "< Voltar", the forward button (`avancar`) and Cancelar
    // ("C&ancelar" beside "&Concluir"); then the page is complete.
    void criaBotoes(const QString &avancar);
    virtual void BtAvancarClick() = 0;
    // Run when the page goes back or cancels.
    virtual void aoSair() { }

    bool teclaPrevia(QKeyEvent *evento) override;

private:
    QListView *m_listaVinculos = nullptr;
    ModeloVinculosMarcaveis *m_vinculos = nullptr;
};

// The picture of the bulk assistants.
QPixmap FiguraLote();
// The text of an establishment item between two columns (from 1), trimmed.
QString ColunasItem(const QString &item, int de, int ate = 0);
