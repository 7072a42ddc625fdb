#pragma once

#include "platform/gui/Formulario.h"

#include <QList>
#include <QString>

class QPushButton;
class QTabWidget;
class TEditMascarado;

// The satisfaction survey: 22 answers kept as a 22-character code text in
// `NuRespostaPesquisa` of BD8RESP. Codes: "1" to "9", "A" for 10, "X" for 77
// (not applicable), "B" for no answer.
namespace Pesquisa {

constexpr int Questoes = 22;
QString RespostasIniciais(); // 22 times "B"

// The code of a box's zero-filled text ("00" to "10", "77"); a null QChar for any other.
QChar CodigoDe(const QString &doisDigitos);
// What a box shows for a code: "A" "10", "X" "77", "B" nothing, others zero-filled.
QString TextoDe(QChar codigo);

// The stored answers over 22 times "B" (a shorter value leaves the rest "B").
QString Carrega();
// Inserts a row holding only the answers when BD8RESP has none, else sets them in every row.
void Grava(const QString &respostas);

struct Questao {
    const char *legenda;
    const char *dica;
};
extern const Questao Questoes22[Questoes];

} // namespace Pesquisa

// "Pesquisa de Satisfação": the 22 questions on two pages.
class TfmPesq : public TFormulario {
    Q_OBJECT
public:
    explicit TfmPesq(QWidget *pai = nullptr);

    const QString &respostas() const { return m_respostas; }

    void BtOkClick();
    void BtCancelClick();

    QTabWidget *pcPesquisa;
    QWidget *tsAtendimento;
    QWidget *tsBrivon;
    QList<TEditMascarado *> R; // R[0] is R1
    QPushButton *BtOk;
    QPushButton *BtCancel;

protected:
    void showEvent(QShowEvent *evento) override;
    bool teclaPrevia(QKeyEvent *evento) override;

private:
    Saida saiResposta(TEditMascarado *caixa, bool MostraAvisos);
    void carrega();

    QString m_respostas;
    bool m_carregada = false;
};
