#include "platform/gui/AbreURL.h"

#include "platform/Dialogos.h"

#include <QDesktopServices>
#include <QUrl>

bool AbreURL(const QString &endereco)
{
    return AbreURL(endereco, [](const QUrl &url) { return QDesktopServices::openUrl(url); });
}

bool AbreURL(const QString &endereco, const AbridorURL &abridor)
{
    // fromUserInput: a bare "www..." becomes an http address, "Mailto:" a mail one.
    const QUrl url = QUrl::fromUserInput(endereco);
    if (abridor(url))
        return true;
    const bool correio = url.scheme() == QLatin1String("mailto");
    Dialogos::aviso(QStringLiteral("Não há neste computador um programa para abrir %1.\n"
                                   "Copie o endereço abaixo e use-o no seu %2:\n\n%3")
                        .arg(correio ? QStringLiteral("endereços de e-mail") : QStringLiteral("páginas da internet"),
                             correio ? QStringLiteral("programa de e-mail") : QStringLiteral("navegador"),
                             correio ? url.path() : url.toString()));
    return false;
}
