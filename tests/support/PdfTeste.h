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
