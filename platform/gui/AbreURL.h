#pragma once

#include <QString>

#include <functional>

class QUrl;

// Opens a web address ("www..." or "http://...") or an e-mail address after
// "Mailto:" with the desktop's default program. The main window's link label,
// the about box and the no-employees notice use it. When the desktop has no
// program for it, the user is told so with the address to copy; the answer
// says whether a program took it.
using AbridorURL = std::function<bool(const QUrl &)>;
bool AbreURL(const QString &endereco);
bool AbreURL(const QString &endereco, const AbridorURL &abridor);
