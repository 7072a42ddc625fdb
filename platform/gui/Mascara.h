#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>

// Input masks in the old notation ("99/99/9999;0;_"), as the table fields carry
// them, converted for Qt's QLineEdit.
//
// The old notation: "mask;stores-literals;blank". Its '0' is a required digit and
// '9' an optional one: the REVERSE of Qt's. 'L'/'l' letter, 'A'/'a' letter or
// digit, 'C'/'c' any character (capital = required), '#' digit or sign, '>' '<'
// "<>" case, '\' makes the next character a literal, '!' (blanks on the left) has
// no Qt counterpart and is dropped. ";0" means the literals are not stored: the
// stored value is the text without them ("12/03/2003" stores "12032003").
struct MascaraConvertida {
    QString qt; // the mask for QLineEdit::setInputMask
    bool armazenaLiterais = true;
    QChar branco = QLatin1Char(' ');
    QList<bool> literal; // per position of the shown text: a literal?

    bool vazia() const { return qt.isEmpty(); }
};

MascaraConvertida ConverteMascara(const QString &antiga);

// The stored value of a shown text (blanks as spaces, trailing blanks removed).
QString TextoArmazenado(const MascaraConvertida &mascara, const QString &textoExibido);
// The text to show for a stored value: its characters in the editable
// positions, the literals between them.
QString TextoExibido(const MascaraConvertida &mascara, const QString &armazenado);

// An edit for a field: an optional mask in the old notation and an optional
// conversion to upper case as the user types (the old "character case" of an
// edit). valor()/setValor() speak the stored form.
//
// Typing always lands, however the edit got the focus: Tab, a shortcut or the
// program (setFocus, a refusal putting the focus back) select the content, so
// the digits typed replace it from the first position; a click past the typed
// digits puts the cursor at the first empty position; coming back from another
// window keeps the cursor unless typing there would be lost. The mask's blanks
// show only while the edit has the focus: a field left shows its value alone.
class TEditMascarado : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditMascarado(QWidget *pai = nullptr);

    void defineMascara(const QString &antiga);
    const MascaraConvertida &mascara() const { return m_mascara; }
    void defineMaiusculas(bool maiusculas);
    bool maiusculas() const { return m_maiusculas; }

    QString valor() const;
    void setValor(const QString &armazenado);

    // The first editable position without a character; the end of the text when full.
    int primeiraVazia() const;

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void converteMaiusculas(const QString &texto);
    void mostraBrancos(bool mostra);
    QChar branco() const;

    MascaraConvertida m_mascara;
    bool m_maiusculas = false;
    bool m_brancosVisiveis = true;
};
