#pragma once

#include <QHash>
#include <QString>

// What the screens that show a declaration file put in each of their controls, from
// a row of the work tables (field names in lower case, values as stored). Keys are
// the controls' names; a check box reads "1" when ticked.
namespace ValoresConsulta {

using Linha = QHash<QString, QString>;

Linha Responsavel(const Linha &te8Resp);
Linha Estabelecimento(const Linha &te8Emp);
Linha Empregado(const Linha &te8Vinc);

} // namespace ValoresConsulta
