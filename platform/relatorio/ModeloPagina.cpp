#include "ModeloPagina.h"

namespace {

// 1200 dots per inch: the measuring fonts get whole pixel sizes fine enough for any report.
constexpr double PontosMedida = 1200.0;

QFont base(const Fonte &f)
{
    QFont q(f.familia);
    q.setStyleHint(QFont::SansSerif);
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

} // namespace

QFont Fonte::qfont() const
{
    QFont q = base(*this);
    q.setPointSizeF(pontos);
    return q;
}

QFont Fonte::qfontMedida() const
{
    QFont q = base(*this);
    q.setPixelSize(qRound(pontos * PontosMedida / 72.0));
    return q;
}

double Fonte::pixelsPorMm()
{
    return PontosMedida / 25.4;
}

QStringList Pagina::textos(const QString &banda) const
{
    QStringList t;
    for (const Item &i : itens)
        if (i.tipo == Item::Tipo::Texto && (banda.isEmpty() || i.banda == banda))
            t << i.texto;
    return t;
}

const Item *Pagina::item(const QString &nome) const
{
    for (const Item &i : itens)
        if (i.nome == nome)
            return &i;
    return nullptr;
}

bool Pagina::temBanda(const QString &banda) const
{
    for (const Item &i : itens)
        if (i.banda == banda)
            return true;
    return false;
}
