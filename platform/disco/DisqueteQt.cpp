#include "platform/disco/DisqueteQt.h"

#include "platform/disco/Disquete.h"

#include <QComboBox>
#include <QListWidget>

int ContaMarcados(const QListWidget &lista)
{
    int n = 0;
    for (int i = 0; i < lista.count(); ++i)
        if (lista.item(i)->checkState() == Qt::Checked)
            ++n;
    return n;
}

void CarregaDrives(QStringList &letras, QComboBox &combo)
{
    combo.clear();
    ListaDrivesRemoviveis(letras);
    for (const QString &letra : letras)
        combo.addItem(QStringLiteral("Drive %1:").arg(letra));
    // The user chooses the drive: none is chosen for him.
    combo.setCurrentIndex(-1);
}
