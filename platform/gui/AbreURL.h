#pragma once

#include <QString>

// Opens a web address ("www..." or "http://...") or an e-mail address after
// "Mailto:" with the desktop's default program. The main window's link label,
// the about box and the no-employees notice use it.
void AbreURL(const QString &endereco);
