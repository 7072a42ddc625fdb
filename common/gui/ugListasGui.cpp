#include "ugListasGui.h"

#include "ugListas.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QListWidget>

namespace {

// The items are columns of characters.
void fonteFixa(QWidget *w)
{
    w->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

QStringList textos(const QListWidget *Lista)
{
    QStringList t;
    for (int i = 0; i < Lista->count(); ++i)
        t << Lista->item(i)->text();
    return t;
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

void CarregaEmpregados(QListWidget *Lista, const QString &AnoBase, const QString &CoCgcCei, const QString &Prefixo,
                       const QString &Ordem)
{
    CarregaItensMarcaveis(Lista, ItensEmpregados(AnoBase, CoCgcCei, Prefixo, Ordem));
}

int ColetaMarcados(const QListWidget *Lista, QStringList &Marcados)
{
    QList<bool> marcas;
    for (int i = 0; i < Lista->count(); ++i)
        marcas << (Lista->item(i)->checkState() == Qt::Checked);
    Marcados = ColetaMarcados(textos(Lista), marcas);
    return int(Marcados.size());
}

int MaiorTextoLista(const QListWidget *Lista)
{
    return MaiorTextoLista(textos(Lista));
}
