#pragma once

#include "platform/gui/Formulario.h"

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// The frame of an assistant page: its caption, the assistant picture on the left,
// the page's own contents on the right and the row of buttons below. Designed at
// 640 x 480 and scaled by the program's convention; the page stands at its fixed
// place whenever it is shown or activated, or centred on the screen when it has none.
class TPaginaAssistente : public TFormulario {
    Q_OBJECT
public:
    QLabel *Image1;

protected:
    TPaginaAssistente(const QString &titulo, const QPixmap &figura, QSize tamanhoProjetado, std::optional<QPoint> lugar,
                      QWidget *pai);

    // A read-only memo holding the lines; a line ending in a blank runs on into the next.
    QTextEdit *criaMemo(const QStringList &linhas, Qt::Alignment alinhamento, QWidget *pai);
    // A button of the bottom row, in the order added; `afastado` leaves a gap before it.
    QPushButton *criaBotao(const QString &texto, bool afastado = false);
    // Call once the contents and buttons are in place.
    void conclui();

    void showEvent(QShowEvent *evento) override;

    QVBoxLayout *Conteudo;

private:
    void posiciona();

    QHBoxLayout *m_botoes;
    QSize m_tamanhoProjetado;
    std::optional<QPoint> m_lugar;
};
