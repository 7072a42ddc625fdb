#include "platform/relatorio/ModeloPagina.h"

#include <cstring>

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

// A page is a run of items, each: its mould (a varint), a byte of flags, its top (a
// double, as laid out) and, when it differs from its mould's, its text (a varint
// length and UTF-8).
enum : quint8 { TextoProprio = 1, ComTotal = 2 };

void escreveNumero(QByteArray &saida, quint32 n)
{
    while (n >= 0x80) {
        saida += char((n & 0x7f) | 0x80);
        n >>= 7;
    }
    saida += char(n);
}

quint32 leNumero(const char *&p)
{
    quint32 n = 0;
    for (int deslocamento = 0;; deslocamento += 7) {
        const quint8 b = quint8(*p++);
        n |= quint32(b & 0x7f) << deslocamento;
        if (!(b & 0x80))
            return n;
    }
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

PaginasDocumento::Molde::Molde(const Item &item)
    : tipo(item.tipo)
    , banda(item.banda)
    , nome(item.nome)
    , esquerda(item.area.left())
    , largura(item.area.width())
    , altura(item.area.height())
    , fonte(item.fonte)
    , alinhamento(item.alinhamento)
    , espessura(item.espessura)
    , marcado(item.marcado)
{
}

int PaginasDocumento::molde(const Item &item)
{
    const Molde chave(item);
    const auto encontrado = m_indices.constFind(chave);
    if (encontrado != m_indices.cend())
        return encontrado.value();
    m_moldes << item;
    m_indices.insert(chave, int(m_moldes.size() - 1));
    return int(m_moldes.size() - 1);
}

void PaginasDocumento::append(const Pagina &pagina, const QList<int> &comTotal)
{
    QByteArray dados;
    for (qsizetype n = 0; n < pagina.itens.size(); ++n) {
        const Item &i = pagina.itens.at(n);
        const int m = molde(i);
        const bool proprio = i.texto != m_moldes.at(m).texto;
        escreveNumero(dados, quint32(m));
        dados += char((proprio ? TextoProprio : 0) | (comTotal.contains(int(n)) ? ComTotal : 0));
        const double topo = i.area.top();
        dados.append(reinterpret_cast<const char *>(&topo), sizeof topo);
        if (proprio) {
            const QByteArray texto = i.texto.toUtf8();
            escreveNumero(dados, quint32(texto.size()));
            dados += texto;
        }
    }
    dados.squeeze();
    m_paginas << dados;
}

const Pagina &PaginasDocumento::at(int indice) const
{
    Q_ASSERT(indice >= 0 && indice < size());
    const auto lida = m_lidas.find(indice);
    if (lida != m_lidas.end())
        return lida->second;
    return m_lidas.emplace(indice, monta(indice)).first->second;
}

Pagina PaginasDocumento::monta(int indice) const
{
    Pagina pagina;
    const QByteArray &dados = m_paginas.at(indice);
    const char *p = dados.constData();
    const char *const fim = p + dados.size();
    while (p < fim) {
        Item i = m_moldes.at(qsizetype(leNumero(p)));
        const quint8 marcas = quint8(*p++);
        double topo;
        std::memcpy(&topo, p, sizeof topo);
        p += sizeof topo;
        i.area = QRectF(i.area.left(), topo, i.area.width(), i.area.height());
        if (marcas & TextoProprio) {
            const qsizetype tamanho = leNumero(p);
            i.texto = QString::fromUtf8(p, tamanho);
            p += tamanho;
        }
        if (marcas & ComTotal)
            i.texto.replace(QLatin1String("%t"), QString::number(size()));
        pagina.itens.append(std::move(i));
    }
    return pagina;
}

Pagina PaginasDocumento::value(int indice) const
{
    return indice >= 0 && indice < size() ? monta(indice) : Pagina();
}
