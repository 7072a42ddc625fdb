#pragma once

#include <QString>

class Tabela;

// The municipality pick form: writes the chosen code into `campo` of the current
// row of `registro`; false when nothing was chosen.
bool EscolheMunicipio(Tabela &registro, const QString &campo);
