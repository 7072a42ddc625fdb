#include "platform/relatorio/EscritorPdf.h"

#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <zlib.h>

namespace {

constexpr double Resolucao = 1200;     // device dots per inch the pages are laid out in
constexpr double UnidadesGlifo = 1000; // a glyph is drawn in thousandths of its font's size
constexpr qsizetype Descarga = 1 << 20;
// Deflate's fastest level: a report's pages repeat themselves, and the slower levels
// took most of the time for a file a tenth smaller.
constexpr int NivelCompressao = Z_BEST_SPEED;

// Object numbers fixed before the pages: what the pages point to is written last.
enum Objeto { Catalogo = 1, Paginas, Recursos, Informacao, PrimeiroLivre };

void inteiro(QByteArray &b, long long v)
{
    char texto[24];
    const auto fim = std::to_chars(texto, texto + sizeof texto, v).ptr;
    b.append(texto, fim - texto);
}

// At most two decimals, no trailing zeros: a hundredth of a device dot is far below
// what any printer shows.
void numero(QByteArray &b, double v)
{
    long long centesimos = std::llround(v * 100);
    if (centesimos < 0) {
        b += '-';
        centesimos = -centesimos;
    }
    inteiro(b, centesimos / 100);
    const int resto = int(centesimos % 100);
    if (resto) {
        b += '.';
        b += char('0' + resto / 10);
        if (resto % 10)
            b += char('0' + resto % 10);
    }
}

QByteArray referencia(int objeto)
{
    QByteArray r;
    inteiro(r, objeto);
    return r + " 0 R";
}

void hexa(QByteArray &b, uint valor, int digitos)
{
    b += QByteArray::number(valor, 16).rightJustified(digitos, '0');
}

// A byte of a literal string, escaped where the string would otherwise end or a
// reader would change it.
void caractereLiteral(QByteArray &b, char c)
{
    if (c == '(' || c == ')' || c == '\\')
        b += '\\';
    if (c == '\r')
        b += "\\r";
    else if (c == '\n')
        b += "\\n";
    else
        b += c;
}

// A text string of the document's information: UTF-16 with its byte order mark.
QByteArray textoUtf16(const QString &texto)
{
    QByteArray b = "(\xfe\xff";
    for (const QChar c : texto) {
        caractereLiteral(b, char(c.unicode() >> 8));
        caractereLiteral(b, char(c.unicode() & 0xff));
    }
    return b + ')';
}

QByteArray comprime(const QByteArray &dados)
{
    uLongf tamanho = compressBound(uLong(dados.size()));
    QByteArray saida(qsizetype(tamanho), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(saida.data()), &tamanho, reinterpret_cast<const Bytef *>(dados.constData()),
                  uLong(dados.size()), NivelCompressao)
        != Z_OK)
        return {};
    saida.resize(qsizetype(tamanho));
    return saida;
}

// The characters a glyph may stand for, so that the text can be read back from the
// file: Latin-1, the punctuation a report may print, and the ligatures shaping makes.
constexpr std::array<char16_t, 10> Pontuacao{0x2013, 0x2014, 0x2018, 0x2019, 0x201c,
                                             0x201d, 0x2022, 0x2026, 0x20ac, 0x2122};
const std::array<std::pair<char16_t, const char *>, 5> Ligaduras{
    {{0xfb00, "ff"}, {0xfb01, "fi"}, {0xfb02, "fl"}, {0xfb03, "ffi"}, {0xfb04, "ffl"}}};

} // namespace

// A font face, whatever its size: its glyphs' outlines are drawn once for every size.
struct EscritorPdf::Face {
    QRawFont unidade; // at UnidadesGlifo pixels
    QHash<quint32, QString> caracteres;
    QHash<quint32, int> desenhos; // glyph → the object drawing it

    bool mesma(const QRawFont &fonte) const
    {
        return unidade.familyName() == fonte.familyName() && unidade.styleName() == fonte.styleName()
               && unidade.weight() == fonte.weight() && unidade.style() == fonte.style();
    }
};

// A face at one size as the PDF knows it: up to 256 glyphs, each with a code and the
// advance the layout gave it. A face at a size that shows more glyphs takes more of them.
struct EscritorPdf::FonteTipo3 {
    Face *face = nullptr;
    QRawFont fonte;
    double tamanho = 0; // device dots
    int objeto = 0;
    QByteArray nome;
    std::array<quint32, 256> glifos{};
    std::array<double, 256> larguras{}; // thousandths of the size
    std::array<bool, 256> usados{};
    int livres = 256;
    std::vector<short> codigos; // by glyph; -1 where the glyph has none here
    FonteTipo3 *seguinte = nullptr;

    int codigo(quint32 glifo) const { return glifo < codigos.size() ? codigos[glifo] : -1; }
    int acrescenta(quint32 glifo, int preferido)
    {
        int c = preferido >= 0 && preferido < 256 && !usados[preferido] ? preferido : -1;
        for (int i = 0; c < 0; ++i)
            if (!usados[i])
                c = i;
        usados[c] = true;
        --livres;
        glifos[c] = glifo;
        larguras[c] = fonte.advancesForGlyphIndexes(QList<quint32>{glifo}).value(0).x() * UnidadesGlifo / tamanho;
        if (glifo >= codigos.size())
            codigos.resize(glifo + 1, -1);
        codigos[glifo] = short(c);
        return c;
    }
};

EscritorPdf::EscritorPdf(QIODevice &saida, const QPageLayout &layout, const QString &titulo)
    : m_saida(saida)
    , m_titulo(titulo)
    , m_pagina(QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF()).fullRectPoints())
    , m_porMm(Resolucao / 25.4)
    , m_dispositivo(1, 1, QImage::Format_Mono)
    , m_posicoes(PrimeiroLivre, 0)
{
    const int pontosPorMetro = qRound(Resolucao / 0.0254);
    m_dispositivo.setDotsPerMeterX(pontosPorMetro);
    m_dispositivo.setDotsPerMeterY(pontosPorMetro);
    escreve("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

EscritorPdf::~EscritorPdf() = default;

int EscritorPdf::novoObjeto()
{
    m_posicoes.push_back(0);
    return int(m_posicoes.size() - 1);
}

void EscritorPdf::iniciaObjeto(int numero)
{
    m_posicoes[numero] = m_escritos + m_buffer.size();
    QByteArray b;
    inteiro(b, numero);
    escreve(b + " 0 obj\n");
}

void EscritorPdf::escreve(const QByteArray &bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= Descarga)
        descarrega();
}

void EscritorPdf::descarrega()
{
    if (!m_buffer.isEmpty() && m_saida.write(m_buffer) != m_buffer.size())
        m_falhou = true;
    m_escritos += m_buffer.size();
    m_buffer.clear();
}

void EscritorPdf::escreveStream(int numero, const QByteArray &conteudo, const QByteArray &dicionario)
{
    const QByteArray comprimido = comprime(conteudo);
    m_falhou = m_falhou || (comprimido.isEmpty() && !conteudo.isEmpty());
    iniciaObjeto(numero);
    QByteArray cabeca = "<< /Length ";
    inteiro(cabeca, comprimido.size());
    escreve(cabeca + " /Filter /FlateDecode" + dicionario + " >>\nstream\n");
    escreve(comprimido);
    escreve("\nendstream\nendobj\n");
}

bool EscritorPdf::pagina(const Pagina &pagina)
{
    if (m_falhou)
        return false;
    QByteArray c;
    c.reserve(16384);
    // Device dots from the paper's top-left corner, as the page model is painted.
    c += "0.06 0 0 -0.06 0 ";
    numero(c, m_pagina.height());
    c += " cm 2 J 2 j\n";
    const auto px = [this](const QRectF &r) {
        return QRectF(r.left() * m_porMm, r.top() * m_porMm, r.width() * m_porMm, r.height() * m_porMm);
    };
    double espessura = -1;
    const auto caneta = [&](double largura) {
        if (largura == espessura)
            return;
        espessura = largura;
        numero(c, largura);
        c += " w\n";
    };
    const auto linha = [&](const QPointF &de, const QPointF &ate) {
        numero(c, de.x());
        c += ' ';
        numero(c, de.y());
        c += " m ";
        numero(c, ate.x());
        c += ' ';
        numero(c, ate.y());
        c += " l S\n";
    };
    const auto caixa = [&](const QRectF &r) {
        for (const double v : {r.x(), r.y(), r.width(), r.height()}) {
            numero(c, v);
            c += ' ';
        }
        c += "re S\n";
    };
    QList<QGlyphRun> corridas;
    for (const Item &i : pagina.itens) {
        const QRectF area = px(i.area);
        switch (i.tipo) {
        case Item::Tipo::Texto: corridas << m_glifos.posiciona(m_dispositivo, i, area); break;
        case Item::Tipo::Linha:
            caneta(std::max(1.0, i.espessura * m_porMm));
            linha(area.topLeft(), area.bottomRight());
            break;
        case Item::Tipo::Caixa:
            caneta(std::max(1.0, i.espessura * m_porMm));
            caixa(area);
            break;
        case Item::Tipo::Marca:
            caneta(std::max(1.0, 0.2 * m_porMm));
            caixa(area);
            if (i.marcado) {
                const QRectF dentro = area.adjusted(area.width() / 5, area.height() / 5, -area.width() / 5,
                                                    -area.height() / 5);
                linha(dentro.topLeft(), dentro.bottomRight());
                linha(dentro.topRight(), dentro.bottomLeft());
            }
            break;
        }
    }
    textos(c, corridas);

    const int conteudo = novoObjeto();
    escreveStream(conteudo, c);
    const int objeto = novoObjeto();
    iniciaObjeto(objeto);
    QByteArray p = "<< /Type /Page /Parent " + referencia(Paginas) + " /Resources " + referencia(Recursos)
                   + " /MediaBox [0 0 ";
    numero(p, m_pagina.width());
    p += ' ';
    numero(p, m_pagina.height());
    escreve(p + "] /Contents " + referencia(conteudo) + " >>\nendobj\n");
    m_paginas.push_back(objeto);
    return !m_falhou;
}

// The glyphs of a page in one text object, each run shown from where its first glyph
// stands; within a run a glyph that the advances before it do not bring to its place
// is moved there.
void EscritorPdf::textos(QByteArray &c, const QList<QGlyphRun> &corridas)
{
    if (corridas.isEmpty())
        return;
    c += "BT\n";
    const FonteTipo3 *emUso = nullptr;
    for (const QGlyphRun &corrida : corridas) {
        const QList<quint32> glifos = corrida.glyphIndexes();
        const QList<QPointF> posicoes = corrida.positions();
        const QRawFont rawFont = corrida.rawFont();
        const FonteTipo3 *mostrando = nullptr;
        double x = 0;
        double y = 0;
        for (qsizetype i = 0; i < glifos.size(); ++i) {
            uchar codigo = 0;
            const FonteTipo3 &fonte = fonteDoGlifo(rawFont, glifos.at(i), codigo);
            const QPointF &lugar = posicoes.at(i);
            if (&fonte != mostrando || lugar.y() != y) {
                if (mostrando)
                    c += ")]TJ\n";
                if (&fonte != emUso) {
                    c += '/' + fonte.nome + ' ';
                    numero(c, fonte.tamanho);
                    c += " Tf\n";
                    emUso = &fonte;
                }
                c += "1 0 0 -1 ";
                numero(c, lugar.x());
                c += ' ';
                numero(c, lugar.y());
                c += " Tm[(";
                mostrando = &fonte;
                x = lugar.x();
                y = lugar.y();
            } else if (std::abs(lugar.x() - x) >= 0.5) {
                const long long ajuste = std::llround((x - lugar.x()) * UnidadesGlifo / fonte.tamanho);
                c += ')';
                inteiro(c, ajuste);
                c += '(';
                x -= ajuste * fonte.tamanho / UnidadesGlifo;
            }
            caractereLiteral(c, char(codigo));
            x += fonte.larguras[codigo] * fonte.tamanho / UnidadesGlifo;
        }
        if (mostrando)
            c += ")]TJ\n";
    }
    c += "ET\n";
}

EscritorPdf::Face &EscritorPdf::face(const QRawFont &fonte)
{
    for (const auto &f : m_faces)
        if (f->mesma(fonte))
            return *f;
    auto f = std::make_unique<Face>();
    f->unidade = fonte;
    f->unidade.setPixelSize(UnidadesGlifo);
    const auto conhece = [&](char16_t c, const QString &texto) {
        const QList<quint32> g = f->unidade.glyphIndexesForString(QString(QChar(c)));
        if (g.size() == 1 && g.first() != 0 && !f->caracteres.contains(g.first()))
            f->caracteres.insert(g.first(), texto);
    };
    for (char16_t c = 0x20; c <= 0xff; ++c)
        if (c < 0x7f || c > 0xa0)
            conhece(c, QString(QChar(c)));
    for (const char16_t c : Pontuacao)
        conhece(c, QString(QChar(c)));
    for (const auto &[c, texto] : Ligaduras)
        conhece(c, QString::fromLatin1(texto));
    m_faces.push_back(std::move(f));
    return *m_faces.back();
}

EscritorPdf::FonteTipo3 &EscritorPdf::novaFonte(Face &face, const QRawFont &fonte)
{
    auto t = std::make_unique<FonteTipo3>();
    t->face = &face;
    t->fonte = fonte;
    t->tamanho = fonte.pixelSize();
    t->objeto = novoObjeto();
    t->nome = 'F' + QByteArray::number(qsizetype(m_fontes.size() + 1));
    m_fontes.push_back(std::move(t));
    return *m_fontes.back();
}

EscritorPdf::FonteTipo3 &EscritorPdf::fonteDoGlifo(const QRawFont &fonte, quint32 glifo, uchar &codigo)
{
    if (!m_ultimaFonte || !(fonte == m_ultimaRawFont)) {
        Face &f = face(fonte);
        // The first font of a face and size is the one its continuations follow.
        const auto primeira = std::find_if(m_fontes.cbegin(), m_fontes.cend(), [&](const auto &t) {
            return t->face == &f && t->tamanho == fonte.pixelSize();
        });
        m_ultimaFonte = primeira != m_fontes.cend() ? primeira->get() : &novaFonte(f, fonte);
        m_ultimaRawFont = fonte;
    }
    FonteTipo3 *t = m_ultimaFonte;
    for (;; t = t->seguinte) {
        const int c = t->codigo(glifo);
        if (c >= 0) {
            codigo = uchar(c);
            return *t;
        }
        if (!t->seguinte)
            break;
    }
    if (!t->livres)
        t = t->seguinte = &novaFonte(*t->face, t->fonte);
    Face &f = *t->face;
    if (!f.desenhos.contains(glifo))
        f.desenhos.insert(glifo, novoObjeto());
    // A glyph of a Latin-1 character takes that character's code where it is free,
    // which keeps the page's strings readable.
    const QString caractere = f.caracteres.value(glifo);
    codigo = uchar(t->acrescenta(glifo, caractere.size() == 1 ? caractere.front().unicode() : -1));
    return *t;
}

void EscritorPdf::escreveFontes()
{
    for (const auto &f : m_faces) {
        for (auto d = f->desenhos.cbegin(); d != f->desenhos.cend(); ++d) {
            // Glyph space has y upwards; the outline comes with y downwards.
            const QPainterPath contorno = f->unidade.pathForGlyph(d.key());
            QByteArray g;
            numero(g, f->unidade.advancesForGlyphIndexes(QList<quint32>{d.key()}).value(0).x());
            const QRectF caixa = contorno.boundingRect();
            for (const double v : {0.0, caixa.left(), -caixa.bottom(), caixa.right(), -caixa.top()}) {
                g += ' ';
                numero(g, v);
            }
            g += " d1\n";
            for (int e = 0; e < contorno.elementCount(); ++e) {
                const QPainterPath::Element el = contorno.elementAt(e);
                numero(g, el.x);
                g += ' ';
                numero(g, -el.y);
                if (el.type == QPainterPath::MoveToElement)
                    g += " m\n";
                else if (el.type == QPainterPath::LineToElement)
                    g += " l\n";
                else if (e + 1 < contorno.elementCount()
                         && contorno.elementAt(e + 1).type == QPainterPath::CurveToDataElement)
                    g += ' '; // a control point; the curve's end point follows
                else
                    g += " c\n";
            }
            if (!contorno.isEmpty())
                g += "f\n";
            escreveStream(d.value(), g);
        }
    }
    for (const auto &t : m_fontes) {
        QByteArray desenhos;
        QByteArray diferencas;
        QByteArray larguras;
        QByteArray unicode;
        int primeiro = 256;
        int ultimo = -1;
        int comUnicode = 0;
        for (int c = 0; c < 256; ++c) {
            if (!t->usados[c])
                continue;
            primeiro = std::min(primeiro, c);
            ultimo = c;
            const QByteArray nome = "/g" + QByteArray::number(c);
            desenhos += nome + ' ' + referencia(t->face->desenhos.value(t->glifos[c])) + ' ';
            inteiro(diferencas, c);
            diferencas += ' ' + nome + ' ';
            const QString texto = t->face->caracteres.value(t->glifos[c]);
            if (!texto.isEmpty()) {
                unicode += '<';
                hexa(unicode, c, 2);
                unicode += "> <";
                for (const QChar u : texto)
                    hexa(unicode, u.unicode(), 4);
                unicode += ">\n";
                ++comUnicode;
            }
        }
        for (int c = primeiro; c <= ultimo; ++c) {
            numero(larguras, t->usados[c] ? t->larguras[c] : 0);
            larguras += ' ';
        }
        const int mapa = novoObjeto();
        QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
        if (comUnicode) {
            inteiro(cmap, comUnicode);
            cmap += " beginbfchar\n" + unicode + "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        escreveStream(mapa, cmap);
        iniciaObjeto(t->objeto);
        QByteArray d = "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0 0] /FontMatrix [0.001 0 0 0.001 0 0]\n"
                       "/CharProcs << "
                       + desenhos + ">>\n/Encoding << /Type /Encoding /Differences [" + diferencas
                       + "] >>\n/FirstChar ";
        inteiro(d, primeiro);
        d += " /LastChar ";
        inteiro(d, ultimo);
        escreve(d + " /Widths [" + larguras + "]\n/ToUnicode " + referencia(mapa) + " /Resources << >> >>\nendobj\n");
    }
}

bool EscritorPdf::termina()
{
    if (m_falhou || m_paginas.empty())
        return false;
    escreveFontes();
    QByteArray fontes;
    for (const auto &t : m_fontes)
        fontes += '/' + t->nome + ' ' + referencia(t->objeto) + ' ';
    iniciaObjeto(Recursos);
    escreve("<< /ProcSet [/PDF /Text] /Font << " + fontes + ">> >>\nendobj\n");
    iniciaObjeto(Paginas);
    QByteArray filhas;
    filhas.reserve(qsizetype(m_paginas.size()) * 10);
    for (const int p : m_paginas)
        filhas += referencia(p) + ' ';
    QByteArray total;
    inteiro(total, qsizetype(m_paginas.size()));
    escreve("<< /Type /Pages /Kids [" + filhas + "] /Count " + total + " >>\nendobj\n");
    iniciaObjeto(Catalogo);
    escreve("<< /Type /Catalog /Pages " + referencia(Paginas) + " >>\nendobj\n");
    iniciaObjeto(Informacao);
    escreve("<< /Title " + textoUtf16(m_titulo) + " /Creator " + textoUtf16(QStringLiteral("BRIVON 2003"))
            + " /CreationDate (D:"
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
            + "Z) >>\nendobj\n");

    const qint64 tabela = m_escritos + m_buffer.size();
    QByteArray xref = "xref\n0 ";
    inteiro(xref, qsizetype(m_posicoes.size()));
    xref += "\n0000000000 65535 f \n";
    escreve(xref);
    for (size_t n = 1; n < m_posicoes.size(); ++n)
        escreve(QByteArray::number(m_posicoes[n]).rightJustified(10, '0') + " 00000 n \n");
    QByteArray fim = "trailer\n<< /Size ";
    inteiro(fim, qsizetype(m_posicoes.size()));
    fim += " /Root " + referencia(Catalogo) + " /Info " + referencia(Informacao) + " >>\nstartxref\n";
    inteiro(fim, tabela);
    escreve(fim + "\n%%EOF\n");
    descarrega();
    return !m_falhou;
}
