#pragma once

#include <QString>

#include <ostream>

// Failures show texts as text. Beside QString, so that the test framework finds it.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE
