#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

// Fillers of the selection lists (items of ugListas.h), in a fixed-pitch font so
// the columns line up. Check lists are QListWidgets with checkable items.
void CarregaEstabelecimentos(QComboBox *Combo, const QString &AnoBase, const QString &Opcao);
void CarregaEstabelecimentosOrdenados(QListWidget *Lista, const QString &AnoBase, const QString &Opcao,
                                      const QString &Ordem);
void CarregaEmpregados(QListWidget *Lista, const QString &AnoBase, const QString &CoCgcCei, const QString &Prefixo,
                       const QString &Ordem);
// Any other items, unticked.
void CarregaItensMarcaveis(QListWidget *Lista, const QStringList &Itens);

// Marcados gets the first 65 characters of every ticked item; answers their number.
int ColetaMarcados(const QListWidget *Lista, QStringList &Marcados);
int MaiorTextoLista(const QListWidget *Lista);
