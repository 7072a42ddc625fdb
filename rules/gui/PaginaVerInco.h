#pragma once

#include "Formulario.h"

#include <QPixmap>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// The frame of the three pages of the verify-inconsistencies assistant: the
// caption, the assistant picture on the left, the page's own contents on the
// right and the row of buttons below. Designed at 640 x 480 and scaled by the
// program's convention; the page stands at Left 25, Top 95 whenever it is
// activated.
class TfmVerIncoPagina : public TFormulario {
    Q_OBJECT
public:
    static constexpr int Esquerda = 25;
    static constexpr int Topo = 95;

    QLabel *Image1;

protected:
    TfmVerIncoPagina(const QPixmap &figura, QWidget *pai);

    // A read-only memo holding the lines; a line ending in a blank runs on into the next.
    QTextEdit *criaMemo(const QStringList &linhas, Qt::Alignment alinhamento, QWidget *pai);
    // A button of the bottom row, in the order added; `afastado` leaves a gap before it.
    QPushButton *criaBotao(const QString &texto, bool afastado = false);
    // Call once the contents and buttons are in place.
    void conclui();

    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;

    QVBoxLayout *Conteudo;

private:
    void posiciona();

    QHBoxLayout *m_botoes;
};
