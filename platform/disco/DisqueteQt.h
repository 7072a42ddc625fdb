#pragma once

#include <QStringList>

class QComboBox;
class QListWidget;

// The drive routines that fill or read widgets.

// The number of items of a check list whose box is ticked.
int ContaMarcados(const QListWidget &lista);

// Fills `letras` with ListaDrivesRemoviveis and the combo with "Drive X:" for each
// letter, in the same order, so that the combo's index reads the letter back.
void CarregaDrives(QStringList &letras, QComboBox &combo);
