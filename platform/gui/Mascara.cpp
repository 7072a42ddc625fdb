/*
 * Translates old-style masks into Qt's and moves text between its stored and shown forms, for a
 * line edit built on both. ConverteMascara yields the Qt mask together with a list telling
 * literals from editable positions; TextoArmazenado and TextoExibido walk that list in opposite
 * directions. The edit keeps the converted mask and a flag saying which blank Qt currently has,
 * the mask's own or a space. Whatever compares or writes blanks in the edit has to go through
 * branco(), which follows that flag.
 */
#include "platform/gui/Mascara.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

// Characters with a meaning in Qt's masks: as literals they need an escape.
bool especialQt(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c);
}

// A null QChar means `antiga` is no editable position; ConverteMascara then takes it as a literal.
QChar posicaoQt(QChar antiga)
{
    switch (antiga.unicode()) {
    case '0': return QLatin1Char('9');
    case '9': return QLatin1Char('0');
    case 'L': return QLatin1Char('A');
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');
    case 'c': return QLatin1Char('x');
    case '#': return QLatin1Char('#');
    default: return {};
    }
}

QStringList secoes(const QString &antiga)
{
    // Starts with one empty section, so the caller can read partes.at(0) whatever the text.
    QStringList partes{QString()};
    for (qsizetype i = 0; i < antiga.size(); ++i) {
        const QChar c = antiga.at(i);
        if (c == QLatin1Char('\\') && i + 1 < antiga.size()) {
            // The backslash stays with its character, so ConverteMascara can still tell that it is
            // a literal.
            partes.last() += c;
            partes.last() += antiga.at(++i);
        } else if (c == QLatin1Char(';')) {
            partes.append(QString());
        } else {
            partes.last() += c;
        }
    }
    return partes;
}

} // namespace

MascaraConvertida ConverteMascara(const QString &antiga)
{
    MascaraConvertida m;
    if (antiga.isEmpty())
        return m;
    const QStringList partes = secoes(antiga);
    const QString &corpo = partes.at(0);
    // Literals are stored unless the second section is exactly "0"; a mask without sections stores
    // them.
    m.armazenaLiterais = partes.size() < 2 || partes.at(1) != QLatin1String("0");
    // Just the first character of the third section counts; "99/99/9999" alone gets '_'.
    m.branco = partes.size() >= 3 && !partes.at(2).isEmpty() ? partes.at(2).at(0) : QLatin1Char('_');

    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        if (c == QLatin1Char('\\') && i + 1 < corpo.size()) {
            const QChar l = corpo.at(++i);
            // A literal 'A' has to become "\A", or Qt would read it as a letter position; a '/'
            // goes in bare.
            m.qt += especialQt(l) ? QStringLiteral("\\") + l : QString(l);
            m.literal.append(true);
        } else if (c == QLatin1Char('>')) {
            // Case marks occupy no position in the shown text, so `literal` gets no entry for
            // them.
            m.qt += QLatin1Char('>');
        } else if (c == QLatin1Char('<')) {
            // "<>" is tested before a lone '<': it ends case conversion, which Qt writes as '!'.
            if (i + 1 < corpo.size() && corpo.at(i + 1) == QLatin1Char('>')) {
                m.qt += QLatin1Char('!');
                ++i;
            } else {
                m.qt += QLatin1Char('<');
            }
        } else if (c == QLatin1Char('!')) {
            // Blanks on the left: nothing in Qt.
        } else if (const QChar p = posicaoQt(c); !p.isNull()) {
            m.qt += p;
            m.literal.append(false);
        } else {
            m.qt += especialQt(c) ? QStringLiteral("\\") + c : QString(c);
            m.literal.append(true);
        }
    }
    // The blank must stay the last character: mostraBrancos replaces qt.back(). "99/99/9999;0;_"
    // ends up as "00/00/0000;_".
    m.qt += QLatin1Char(';');
    m.qt += m.branco;
    return m;
}

QString TextoArmazenado(const MascaraConvertida &mascara, const QString &textoExibido)
{
    if (mascara.vazia())
        return textoExibido;
    // With ";0", "12/03/____" loses its slashes, its blanks become spaces, and trimming leaves
    // "1203".
    QString s;
    for (qsizetype i = 0; i < mascara.literal.size(); ++i) {
        if (mascara.literal.at(i) && !mascara.armazenaLiterais)
            continue;
        // A shown text shorter than the mask reads as if padded with spaces.
        const QChar c = i < textoExibido.size() ? textoExibido.at(i) : QLatin1Char(' ');
        s += c == mascara.branco ? QLatin1Char(' ') : c;
    }
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QString TextoExibido(const MascaraConvertida &mascara, const QString &armazenado)
{
    if (mascara.vazia())
        return armazenado;
    // The literal of each position, read back from the Qt mask.
    QList<QChar> literais;
    // Yields one entry per position, in step with `mascara.literal`: editable positions give a
    // null QChar and case marks give nothing. The unescaped ';' starts the blank and ends the
    // walk.
    for (qsizetype i = 0; i < mascara.qt.size() && mascara.qt.at(i) != QLatin1Char(';'); ++i) {
        const QChar c = mascara.qt.at(i);
        if (c == QLatin1Char('\\') && i + 1 < mascara.qt.size())
            literais.append(mascara.qt.at(++i));
        else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        else
            literais.append(especialQt(c) ? QChar() : c);
    }
    QString s(mascara.literal.size(), mascara.branco);
    qsizetype j = 0;
    for (qsizetype i = 0; i < mascara.literal.size(); ++i) {
        const bool literal = mascara.literal.at(i);
        // Literals that are not stored use up no character of `armazenado`, so `j` stays:
        // "12032003" becomes "12/03/2003".
        if (literal && !mascara.armazenaLiterais) {
            s[i] = literais.value(i);
            continue;
        }
        // A short value runs out into spaces, which show as blanks: "1203" gives "12/03/____".
        const QChar c = j < armazenado.size() ? armazenado.at(j) : QLatin1Char(' ');
        ++j;
        // A stored literal advances `j` too, but the mask's own character is shown in its place.
        s[i] = literal ? literais.value(i) : (c == QLatin1Char(' ') ? mascara.branco : c);
    }
    return s;
}

TEditMascarado::TEditMascarado(QWidget *pai)
    : QLineEdit(pai)
{
    // textEdited comes from the user's edits and not from setText, so the setText in
    // converteMaiusculas does not call it again.
    connect(this, &QLineEdit::textEdited, this, &TEditMascarado::converteMaiusculas);
}

void TEditMascarado::defineMascara(const QString &antiga)
{
    m_mascara = ConverteMascara(antiga);
    // The converted mask carries its own blank, so the flag must say so before mostraBrancos
    // compares against it.
    m_brancosVisiveis = true;
    setInputMask(m_mascara.qt);
    if (!hasFocus())
        mostraBrancos(false);
}

void TEditMascarado::defineMaiusculas(bool maiusculas)
{
    // Turning the conversion on changes the present text at once; turning it off leaves the text
    // as it is.
    m_maiusculas = maiusculas;
    if (maiusculas)
        converteMaiusculas(text());
}

QString TEditMascarado::valor() const
{
    // Either blank works here: TextoArmazenado turns the mask's blank into a space and leaves a
    // space alone.
    return m_mascara.vazia() ? text() : TextoArmazenado(m_mascara, displayText());
}

void TEditMascarado::setValor(const QString &armazenado)
{
    if (m_mascara.vazia()) {
        setText(armazenado);
    } else {
        // Qt reads a blank only as the one the mask shows now.
        MascaraConvertida exibida = m_mascara;
        exibida.branco = branco();
        setText(TextoExibido(exibida, armazenado));
    }
    // setText emits no textEdited, so a value set by the program needs the conversion called here.
    converteMaiusculas(text());
}

QChar TEditMascarado::branco() const
{
    return m_brancosVisiveis ? m_mascara.branco : QLatin1Char(' ');
}

int TEditMascarado::primeiraVazia() const
{
    const QString exibido = displayText();
    if (m_mascara.vazia())
        return int(exibido.size());
    // Literals are skipped: in "12/__/____" the answer is 3, after the slash.
    for (qsizetype i = 0; i < m_mascara.literal.size() && i < exibido.size(); ++i)
        if (!m_mascara.literal.at(i) && exibido.at(i) == branco())
            return int(i);
    return int(exibido.size());
}

void TEditMascarado::mostraBrancos(bool mostra)
{
    if (m_mascara.vazia() || m_brancosVisiveis == mostra)
        return;
    m_brancosVisiveis = mostra;
    QString qt = m_mascara.qt;
    qt.back() = branco();
    // Setting a mask moves the cursor and drops the selection, so both are saved first and put
    // back afterwards.
    const int cursor = cursorPosition();
    const int inicio = selectionStart();
    const int tamanho = selectionLength();
    // The value stays the same: nobody is told of a change.
    const QSignalBlocker semSinais(this);
    setInputMask(qt);
    // selectionStart() is -1 without a selection. A cursor at the selection's start means it was
    // made backwards; the negative length keeps the cursor there: 3 to 7 becomes setSelection(7,
    // -4).
    if (inicio < 0)
        setCursorPosition(cursor);
    else if (cursor == inicio)
        setSelection(inicio + tamanho, -tamanho);
    else
        setSelection(inicio, tamanho);
}

void TEditMascarado::focusInEvent(QFocusEvent *evento)
{
    // The base class goes first, since it sets its own cursor or selection, which the cases below
    // then override.
    QLineEdit::focusInEvent(evento);
    mostraBrancos(true);
    switch (evento->reason()) {
    case Qt::MouseFocusReason:
        // The click places the cursor (mousePressEvent).
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: {
        // Back from another window, or moved here while another window was up.
        const int vazia = primeiraVazia();
        // A cursor before the first empty position can stay, and so can a selection; without a
        // mask nothing is moved.
        if (m_mascara.vazia() || hasSelectedText() || cursorPosition() < vazia)
            break;
        // In "12/0_/____" a cursor at 7 goes back to 4. A full text has no room at its end, so it
        // is selected for typing to replace it.
        if (vazia < displayText().size())
            setCursorPosition(vazia);
        else
            selectAll();
        break;
    }
    default:
        // Tab, a shortcut or the program: as the old edits did, the content is selected.
        if (valor().isEmpty())
            setCursorPosition(primeiraVazia());
        else
            selectAll();
        break;
    }
}

void TEditMascarado::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    mostraBrancos(false);
}

void TEditMascarado::mousePressEvent(QMouseEvent *evento)
{
    QLineEdit::mousePressEvent(evento);
    // The base class has placed the cursor by now. Without a mask primeiraVazia() is the text's
    // end, so the cursor is never moved.
    if (evento->button() == Qt::LeftButton && !hasSelectedText() && cursorPosition() > primeiraVazia())
        setCursorPosition(primeiraVazia());
}

void TEditMascarado::converteMaiusculas(const QString &texto)
{
    if (!m_maiusculas)
        return;
    const QString maiusculo = texto.toUpper();
    // Leaving unchanged text alone spares the undo history, which setText clears.
    if (maiusculo == texto)
        return;
    // setText sends the cursor to the end; without restoring it, typing in the middle of a word
    // would jump.
    const int cursor = cursorPosition();
    setText(maiusculo);
    setCursorPosition(cursor);
}
