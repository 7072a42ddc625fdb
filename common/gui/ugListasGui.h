#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

// Fillers of the selection lists (items of ugListas.h), in a fixed-pitch font so
// the columns line up. Check lists are QListWidgets with checkable items (the
// links of one establishment, which may be many, have their own paged model in entry/).
void CarregaEstabelecimentos(QComboBox *Combo, const QString &AnoBase, const QString &Opcao);
void CarregaEstabelecimentosOrdenados(QListWidget *Lista, const QString &AnoBase, const QString &Opcao,
                                      const QString &Ordem);
// Any other items, unticked.
void CarregaItensMarcaveis(QListWidget *Lista, const QStringList &Itens);
