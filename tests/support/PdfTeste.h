#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

// The pages of a PDF file the program or Qt wrote (their page objects are not compressed); -1 without the file.
inline int paginasDoPdf(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The title of a PDF's document information as the program writes it (a literal string,
// UTF-16 after its byte order mark); empty without one.
inline QString tituloDoPdf(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    qsizetype i = pdf.indexOf("/Title (");
    if (i < 0)
        return {};
    QByteArray bytes;
    for (i += 8; i < pdf.size() && pdf.at(i) != ')'; ++i) {
        if (pdf.at(i) == '\\' && i + 1 < pdf.size()) {
            const char c = pdf.at(++i);
            bytes += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            bytes += pdf.at(i);
        }
    }
    if (!bytes.startsWith("\xFE\xFF"))
        return QString::fromLatin1(bytes);
    QString titulo;
    for (qsizetype j = 2; j + 1 < bytes.size(); j += 2)
        titulo += QChar(char16_t((uchar(bytes.at(j)) << 8) | uchar(bytes.at(j + 1))));
    return titulo;
}
