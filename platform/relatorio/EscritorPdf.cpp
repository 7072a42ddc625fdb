#include "platform/relatorio/EscritorPdf.h"

#include "platform/relatorio/TracadoPagina.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <zlib.h>

namespace {

constexpr int Resolucao = 1200;        // device dots per inch the pages are laid out in
constexpr double UnidadesGlifo = 1000; // a glyph is drawn in thousandths of its font's size
// The slant of a face without italics, as Qt's PDF engine draws it, and the slant the
// font engine gives its outlines (FreeType's oblique: about 12 degrees).
constexpr double InclinacaoSintetica = 0.3;
constexpr double InclinacaoContornos = 0x366A / 65536.0;
// A ToUnicode map's entries per block, at most what the CMap format allows.
constexpr int EntradasPorBloco = 100;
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

// A number with all its digits, for the few that must be exact.
QByteArray real(double v)
{
    return QByteArray::number(v, 'g', 12);
}

// The face as the font engine reads it: the bold and italic flags of its OS/2 table,
// or of its header where it has none; a face without those tables (Type 1, bitmaps)
// as the font database describes it.
struct EstiloDaFace {
    bool negrito;
    bool italico;
};

EstiloDaFace estiloDaFace(const QRawFont &fonte)
{
    const QByteArray os2 = fonte.fontTable("OS/2");
    if (os2.size() >= 64) {
        const quint16 selecao = qFromBigEndian<quint16>(os2.constData() + 62);
        return {(selecao & 0x20) != 0, (selecao & 0x201) != 0};
    }
    const QByteArray cabecalho = fonte.fontTable("head");
    if (cabecalho.size() >= 46) {
        const quint16 estilo = qFromBigEndian<quint16>(cabecalho.constData() + 44);
        return {(estilo & 1) != 0, (estilo & 2) != 0};
    }
    return {QFontDatabase::weight(fonte.familyName(), fonte.styleName()) >= QFont::Bold,
            QFontDatabase::italic(fonte.familyName(), fonte.styleName())};
}

// A glyph's outline as a path of glyph space (y upwards; the outline comes with y
// downwards), slanted by `inclinacao`; `caixa` is where it draws.
QByteArray trajeto(const QPainterPath &contorno, double inclinacao, QRectF &caixa)
{
    const QPainterPath p = QTransform(1, 0, -inclinacao, -1, 0, 0).map(contorno);
    caixa = p.boundingRect();
    QByteArray g;
    for (int e = 0; e < p.elementCount(); ++e) {
        const QPainterPath::Element el = p.elementAt(e);
        numero(g, el.x);
        g += ' ';
        numero(g, el.y);
        if (el.type == QPainterPath::MoveToElement)
            g += " m\n";
        else if (el.type == QPainterPath::LineToElement)
            g += " l\n";
        else if (e + 1 < p.elementCount() && p.elementAt(e + 1).type == QPainterPath::CurveToDataElement)
            g += ' '; // a control point; the curve's end point follows
        else
            g += " c\n";
    }
    return g;
}

// A glyph of a face without outlines as its bitmap shows it, each row's runs of ink
// as boxes, `escala` glyph units to the pixel; `caixa` grows to hold it.
QByteArray pontos(const QImage &mapa, const QPointF &origem, double escala, QRectF &caixa)
{
    QByteArray g;
    const auto tinta = [&](int x, int y) {
        const QRgb p = mapa.pixel(x, y);
        return (mapa.format() == QImage::Format_Alpha8 ? qAlpha(p) : qGray(p) * qAlpha(p) / 255) >= 128;
    };
    for (int y = 0; y < mapa.height(); ++y) {
        for (int x = 0; x < mapa.width();) {
            if (!tinta(x, y)) {
                ++x;
                continue;
            }
            const int inicio = x;
            while (x < mapa.width() && tinta(x, y))
                ++x;
            const QRectF r((origem.x() + inicio) * escala, -(origem.y() + y + 1) * escala, (x - inicio) * escala,
                           escala);
            caixa |= r;
            for (const double v : {r.x(), r.y(), r.width(), r.height()}) {
                numero(g, v);
                g += ' ';
            }
            g += "re\n";
        }
    }
    return g;
}

// Lines and boxes as paths of the page's content, texts as glyph runs that the page
// shows once its paths are drawn.
class TracadoPdf : public TracadoPagina {
public:
    TracadoPdf(QByteArray &conteudo, GlifosTexto &glifos)
        : m_c(conteudo)
        , m_glifos(glifos)
    {
    }

    QList<QGlyphRun> corridas;

protected:
    void texto(const Item &item, const QRectF &area) override { corridas << m_glifos.posiciona(item, area); }
    void linha(const QPointF &de, const QPointF &ate, double largura) override
    {
        caneta(largura);
        numero(m_c, de.x());
        m_c += ' ';
        numero(m_c, de.y());
        m_c += " m ";
        numero(m_c, ate.x());
        m_c += ' ';
        numero(m_c, ate.y());
        m_c += " l S\n";
    }
    void caixa(const QRectF &area, double largura) override
    {
        caneta(largura);
        for (const double v : {area.x(), area.y(), area.width(), area.height()}) {
            numero(m_c, v);
            m_c += ' ';
        }
        m_c += "re S\n";
    }

private:
    void caneta(double largura)
    {
        if (largura == m_largura)
            return;
        m_largura = largura;
        numero(m_c, largura);
        m_c += " w\n";
    }

    QByteArray &m_c;
    GlifosTexto &m_glifos;
    double m_largura = -1;
};

} // namespace

// A font face, whatever its size: its glyphs are drawn once for every size. A face
// the font system makes bold or italic from a plain one is drawn as Qt's PDF engine
// draws it: the plain glyph twice, the second half the face's line width to the left,
// and slanted. A face without outlines (bitmaps) is drawn at its one size, pixel by pixel.
struct EscritorPdf::Face {
    QRawFont fonte;   // as a run first gave it
    QRawFont unidade; // at UnidadesGlifo pixels
    bool contornos = true;
    double negrito = 0;    // the second glyph's distance, in glyph units; 0 for none
    double inclinacao = 0; // added to the outlines' slant
    QHash<quint32, QString> caracteres;
    QHash<quint32, int> desenhos; // glyph → the object drawing it

    explicit Face(const QRawFont &f)
        : fonte(f)
        , unidade(f)
        , contornos(QFontDatabase::isSmoothlyScalable(f.familyName(), f.styleName()))
    {
        unidade.setPixelSize(UnidadesGlifo);
        const EstiloDaFace estilo = estiloDaFace(f);
        if (f.weight() >= QFont::Bold && !estilo.negrito)
            negrito = (contornos ? unidade.lineThickness() : f.lineThickness() * UnidadesGlifo / f.pixelSize()) / 2;
        if (contornos && f.style() != QFont::StyleNormal && !estilo.italico)
            inclinacao = InclinacaoSintetica - InclinacaoContornos;
    }
    bool mesma(const QRawFont &f) const
    {
        return fonte.familyName() == f.familyName() && fonte.styleName() == f.styleName()
               && fonte.weight() == f.weight() && fonte.style() == f.style()
               && (contornos || fonte.pixelSize() == f.pixelSize());
    }
    // The glyph's drawing procedure.
    QByteArray desenho(quint32 glifo) const
    {
        QRectF caixa;
        QByteArray tinta;
        double avanco = 0;
        if (contornos) {
            tinta = trajeto(unidade.pathForGlyph(glifo), inclinacao, caixa);
            avanco = unidade.advancesForGlyphIndexes(QList<quint32>{glifo}).value(0).x();
        } else {
            const double escala = UnidadesGlifo / fonte.pixelSize();
            tinta = pontos(fonte.alphaMapForGlyph(glifo, QRawFont::PixelAntialiasing),
                           fonte.boundingRect(glifo).topLeft(), escala, caixa);
            avanco = fonte.advancesForGlyphIndexes(QList<quint32>{glifo}).value(0).x() * escala;
        }
        if (!tinta.isEmpty()) {
            tinta += "f\n";
            if (negrito) {
                tinta += "1 0 0 1 " + real(-negrito) + " 0 cm\n" + tinta;
                caixa.setLeft(caixa.left() - negrito);
            }
        }
        QByteArray g;
        numero(g, avanco);
        for (const double v : {0.0, caixa.left(), caixa.top(), caixa.right(), caixa.bottom()}) {
            g += ' ';
            numero(g, v);
        }
        return g + " d1\n" + tinta;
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
    , m_glifos(Resolucao)
    , m_posicoes(PrimeiroLivre, 0)
{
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
    const QByteArray ponto = real(72.0 / Resolucao);
    c += ponto + " 0 0 -" + ponto + " 0 ";
    numero(c, m_pagina.height());
    c += " cm 2 J 2 j\n";
    TracadoPdf tracado(c, m_glifos);
    tracado.traca(pagina, Resolucao / 25.4);
    textos(c, tracado.corridas);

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
    m_faces.push_back(std::make_unique<Face>(fonte));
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
    if (!f.desenhos.contains(glifo)) {
        f.desenhos.insert(glifo, novoObjeto());
        f.caracteres.insert(glifo, m_glifos.texto(fonte, glifo));
    }
    // A glyph of a Latin-1 character takes that character's code where it is free,
    // which keeps the page's strings readable.
    const QString caractere = f.caracteres.value(glifo);
    codigo = uchar(t->acrescenta(glifo, caractere.size() == 1 ? caractere.front().unicode() : -1));
    return *t;
}

void EscritorPdf::escreveFontes()
{
    for (const auto &f : m_faces)
        for (auto d = f->desenhos.cbegin(); d != f->desenhos.cend(); ++d)
            escreveStream(d.value(), f->desenho(d.key()));
    for (const auto &t : m_fontes) {
        QByteArray desenhos;
        QByteArray diferencas;
        QByteArray larguras;
        QByteArrayList unicode;
        int primeiro = 256;
        int ultimo = -1;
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
                QByteArray entrada = "<";
                hexa(entrada, c, 2);
                entrada += "> <";
                for (const QChar u : texto)
                    hexa(entrada, u.unicode(), 4);
                unicode << entrada + ">\n";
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
        for (qsizetype i = 0; i < unicode.size(); i += EntradasPorBloco) {
            const QByteArrayList bloco = unicode.mid(i, EntradasPorBloco);
            inteiro(cmap, bloco.size());
            cmap += " beginbfchar\n" + bloco.join() + "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        escreveStream(mapa, cmap);
        iniciaObjeto(t->objeto);
        const QByteArray unidade = real(1 / UnidadesGlifo);
        QByteArray d = "<< /Type /Font /Subtype /Type3 /Name /" + t->nome + " /FontBBox [0 0 0 0] /FontMatrix ["
                       + unidade + " 0 0 " + unidade + " 0 0]\n/CharProcs << " + desenhos
                       + ">>\n/Encoding << /Type /Encoding /Differences [" + diferencas + "] >>\n/FirstChar ";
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
    escreve("<< /Type /Catalog /Pages " + referencia(Paginas) + " /Lang (pt-BR) >>\nendobj\n");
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
