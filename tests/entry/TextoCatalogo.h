#pragma once

#include "platform/Consulta.h"

#include <QString>

// The catalogue text of a message, as the scripted dialogs record it.
inline QString TextoCatalogo(const QString &numero)
{
    Consulta q;
    q.setSql(QStringLiteral("select TxMensagem from TB8MSG where NuMensagem = :n"));
    q.setParam(QStringLiteral("n"), numero);
    q.open();
    return q.asString(QStringLiteral("TxMensagem"));
}
