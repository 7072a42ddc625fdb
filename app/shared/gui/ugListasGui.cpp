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

void preencheMarcaveis(QListWidget *Lista, const QStringList &itens)
{
    fonteFixa(Lista);
    Lista->clear();
    for (const QString &texto : itens) {
        auto *item = new QListWidgetItem(texto, Lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList textos(const QListWidget *Lista)
{
    QStringList t;
    for (int i = 0; i < Lista->count(); ++i)
        t << Lista->item(i)->text();
    return t;
}

} // namespace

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
    preencheMarcaveis(Lista, ItensEstabelecimentos(AnoBase, Opcao, Ordem));
}

void CarregaEmpregados(QListWidget *Lista, const QString &AnoBase, const QString &CoCgcCei, const QString &Prefixo,
                       const QString &Ordem)
{
    preencheMarcaveis(Lista, ItensEmpregados(AnoBase, CoCgcCei, Prefixo, Ordem));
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
