#pragma once

#include "platform/gui/Formulario.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The page list of the print options ("1;3;5-12;4"): the first and last page of each
// range in the order written. False for anything else: characters other than digits,
// "-" and ";", a separator without a digit on both sides, a second "-" in one range,
// a page 0, a range whose first page is above its last, or a page number too large
// to print. The lists may hold part of a refused text.
bool ValidaPaginas(const QString &texto, QStringList &PaginasIniciais, QStringList &PaginasFinais);

// The copies to print: a whole number from 1 to 9999.
inline constexpr int MaximoCopias = 9999;
bool ValidaCopias(const QString &texto, int &copias);

// "Imprimir": which pages of the declaration report to print and how many copies.
class TfmPrintOpc : public TFormulario {
    Q_OBJECT
public:
    explicit TfmPrintOpc(QWidget *pai = nullptr);

    // A refused Ok may leave a range begun without its last page: a page that is
    // not there reads as 0.
    int GetQtdIntervalos() const { return int(PaginasIniciais.size()); }
    int GetPaginaInicial(int i) const { return PaginasIniciais.value(i).toInt(); }
    int GetPaginaFinal(int i) const { return PaginasFinais.value(i).toInt(); }
    int GetCopias() const { return Copias; }
    bool GetCancelado() const { return Cancelado; }

    // The options stand at Left 45, Top 175, or lower, below the screen's line `y`
    // where the screen leaves room for them: what the user chose from stays in sight.
    void colocaAbaixoDe(int y) { m_abaixoDe = y; }

    void BtOKClick();
    void BtCancelarClick();
    // The up-down control: one copy more or less, within 1 to 9999.
    void UpDown1Click(bool acima);

    QRadioButton *rbTodos;
    QRadioButton *rbPaginas;
    QLineEdit *edPaginas;
    QLineEdit *edCopias;
    QToolButton *UpDown1Acima;
    QToolButton *UpDown1Abaixo;
    QPushButton *BtOK;
    QPushButton *BtCancelar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void edPaginasChange();

    QStringList PaginasIniciais;
    QStringList PaginasFinais;
    int Copias = 1;
    bool Cancelado = false;
    int m_abaixoDe = 0;
};
