#pragma once

#include <QString>

#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
