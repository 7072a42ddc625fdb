#include "common/gui/ugListasGui.h"

#include "common/ugListas.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QListWidget>

namespace {

// The items are columns of characters.
void fonteFixa(QWidget *w)
{
    w->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

} // namespace

void CarregaItensMarcaveis(QListWidget *Lista, const QStringList &Itens)
{
    fonteFixa(Lista);
    Lista->clear();
    for (const QString &texto : Itens) {
        auto *item = new QListWidgetItem(texto, Lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void CarregaEstabelecimentos(QComboBox *Combo, const QString &AnoBase, const QString &Opcao)
{
    // Table order: inscription and prefix.
    const QStringList itens = ItensEstabelecimentos(AnoBase, Opcao, QStringLiteral("0"));
    fonteFixa(Combo);
    Combo->clear();
    Combo->addItems(itens);
}

void CarregaEstabelecimentosOrdenados(QListWidget *Lista, const QString &AnoBase, const QString &Opcao,
                                      const QString &Ordem)
{
    CarregaItensMarcaveis(Lista, ItensEstabelecimentos(AnoBase, Opcao, Ordem));
}
