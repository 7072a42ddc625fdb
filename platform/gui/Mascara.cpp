#include "Mascara.h"

namespace {

// Characters with a meaning in Qt's masks: as literals they need an escape.
bool especialQt(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c);
}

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
    QStringList partes{QString()};
    for (qsizetype i = 0; i < antiga.size(); ++i) {
        const QChar c = antiga.at(i);
        if (c == QLatin1Char('\\') && i + 1 < antiga.size()) {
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
    m.armazenaLiterais = partes.size() < 2 || partes.at(1) != QLatin1String("0");
    m.branco = partes.size() >= 3 && !partes.at(2).isEmpty() ? partes.at(2).at(0) : QLatin1Char('_');

    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        if (c == QLatin1Char('\\') && i + 1 < corpo.size()) {
            const QChar l = corpo.at(++i);
            m.qt += especialQt(l) ? QStringLiteral("\\") + l : QString(l);
            m.literal.append(true);
        } else if (c == QLatin1Char('>')) {
            m.qt += QLatin1Char('>');
        } else if (c == QLatin1Char('<')) {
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
    m.qt += QLatin1Char(';');
    m.qt += m.branco;
    return m;
}

QString TextoArmazenado(const MascaraConvertida &mascara, const QString &textoExibido)
{
    if (mascara.vazia())
        return textoExibido;
    QString s;
    for (qsizetype i = 0; i < mascara.literal.size(); ++i) {
        if (mascara.literal.at(i) && !mascara.armazenaLiterais)
            continue;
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
        if (literal && !mascara.armazenaLiterais) {
            s[i] = literais.value(i);
            continue;
        }
        const QChar c = j < armazenado.size() ? armazenado.at(j) : QLatin1Char(' ');
        ++j;
        s[i] = literal ? literais.value(i) : (c == QLatin1Char(' ') ? mascara.branco : c);
    }
    return s;
}

TEditMascarado::TEditMascarado(QWidget *pai)
    : QLineEdit(pai)
{
    connect(this, &QLineEdit::textEdited, this, &TEditMascarado::converteMaiusculas);
}

void TEditMascarado::defineMascara(const QString &antiga)
{
    m_mascara = ConverteMascara(antiga);
    setInputMask(m_mascara.qt);
}

void TEditMascarado::defineMaiusculas(bool maiusculas)
{
    m_maiusculas = maiusculas;
    if (maiusculas)
        converteMaiusculas(text());
}

QString TEditMascarado::valor() const
{
    return m_mascara.vazia() ? text() : TextoArmazenado(m_mascara, displayText());
}

void TEditMascarado::setValor(const QString &armazenado)
{
    setText(m_mascara.vazia() ? armazenado : TextoExibido(m_mascara, armazenado));
    converteMaiusculas(text());
}

void TEditMascarado::converteMaiusculas(const QString &texto)
{
    if (!m_maiusculas)
        return;
    const QString maiusculo = texto.toUpper();
    if (maiusculo == texto)
        return;
    const int cursor = cursorPosition();
    setText(maiusculo);
    setCursorPosition(cursor);
}
