#pragma once

#include "platform/gui/Mascara.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QString>

class QRadioButton;
class Tabela;

// Controls bound to a field of the row a form edits. They write what the user
// types into the row's edit buffer at once, so the field checks read the row;
// leCampo() shows the row's value again after a check or the program wrote it.
// Nothing is written while the row is not being inserted or edited.

// A masked edit on a text field: the field's mask (entry data module) and width.
class TEditCampo : public TEditMascarado {
    Q_OBJECT
public:
    TEditCampo(Tabela &tabela, QString campo, QWidget *pai = nullptr);

    const QString &campo() const { return m_campo; }
    void leCampo();

private:
    void gravaCampo();

    Tabela &m_tabela;
    QString m_campo;
    bool m_lendo = false;
};

// A two-choice group on a one-character field: "Sim" stores "1", "Não" "2".
// A stored value other than "1" or "2" checks neither.
class TGrupoSimNao : public QGroupBox {
    Q_OBJECT
public:
    TGrupoSimNao(Tabela &tabela, QString campo, const QString &titulo, QWidget *pai = nullptr);

    const QString &campo() const { return m_campo; }
    QRadioButton *rbSim;
    QRadioButton *rbNao;
    void leCampo();
    QString valor() const;

private:
    void gravaCampo();

    Tabela &m_tabela;
    QString m_campo;
    bool m_lendo = false;
};

// A money edit, not bound to the table. Entering it shows the value for typing
// (no thousands dots) selected whole; typing is limited to ten characters, while
// the display the program sets may be longer (leading blanks of the format).
class TEditValor : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditValor(QWidget *pai = nullptr);

    // The text the program shows (a display or a value to correct).
    void exibe(const QString &texto);

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
};
