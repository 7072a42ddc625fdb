#include "AbreURL.h"

#include <QDesktopServices>
#include <QUrl>

void AbreURL(const QString &endereco)
{
    // fromUserInput: a bare "www..." becomes an http address, "Mailto:" a mail one.
    QDesktopServices::openUrl(QUrl::fromUserInput(endereco));
}
