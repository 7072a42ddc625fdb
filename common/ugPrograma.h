#pragma once

#include <QString>

// The base year and the version of the running program. The main window owns
// them and publishes them here (the base year when it is created, the version
// when it is first shown), so that forms, reports and the file writer in the
// libraries below it can read them.
namespace Programa {

int AnoBase();
QString Versao();

void DefineAnoBase(int ano);
void DefineVersao(const QString &versao);

// The web address of the declaration's internet service (the main window's
// label, the no-employees notice).
QString EnderecoInternet();

} // namespace Programa
