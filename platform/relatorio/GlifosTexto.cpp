#include "platform/relatorio/GlifosTexto.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <array>
#include <cmath>
#include <limits>

namespace {

// Lines kept per font before the oldest are dropped: a report repeats its labels, and
// the values it prints once need not stay.
constexpr qsizetype LinhasGuardadas = 20000;

// A line as drawText lays it out: no wrapping, trailing blanks counted in its advance.
QTextLayout *dispoe(QTextLayout &layout)
{
    QTextOption opcao;
    opcao.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(opcao);
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    linha.setLineWidth(0x01000000);
    linha.setPosition(QPointF(0, 0));
    layout.endLayout();
    return &layout;
}

bool eBranco(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar::Nbsp;
}

} // namespace

struct GlifosTexto::Metrica {
    Fonte fonte;
    QFont qfont; // as the painter holds it for the device
    double ascendente = 0;
    double descendente = 0;
    double entrelinha = 0;
    // The Latin-1 characters the font draws with a glyph of its own, shaped one by one:
    // the glyph and its advance.
    QRawFont bruta;
    std::array<quint32, 256> glifos{};
    std::array<double, 256> avancos{};
    std::array<bool, 256> conhecido{};
    // Every character advances alike, without kerning or ligatures (a fixed-pitch font).
    bool uniforme = false;
    // What shaping does to two characters side by side beyond their advances: the
    // kerning after the first, or NaN when they do not stay two glyphs of their own.
    QHash<quint32, double> pares;
    // Lines with a character or a pair the above does not cover, shaped whole.
    QHash<QString, Linha> linhas;

    void examinaCaracteres();
    double par(char16_t antes, char16_t depois);
};

void GlifosTexto::Metrica::examinaCaracteres()
{
    QTextLayout referencia(QStringLiteral("M"), qfont);
    const QList<QGlyphRun> corridasReferencia = dispoe(referencia)->glyphRuns();
    if (corridasReferencia.size() != 1)
        return;
    bruta = corridasReferencia.first().rawFont();
    QString amostra;
    bool iguais = true;
    for (char16_t c = 0x20; c <= 0xff; ++c) {
        if ((c > 0x7e && c < 0xa0) || c == 0xad) // controls; a soft hyphen prints only at a break
            continue;
        QTextLayout layout(QString(QChar(c)), qfont);
        const QList<QGlyphRun> corridas = dispoe(layout)->glyphRuns();
        if (corridas.size() != 1 || corridas.first().glyphIndexes().size() != 1 || corridas.first().rawFont() != bruta)
            continue;
        glifos[c] = corridas.first().glyphIndexes().first();
        avancos[c] = layout.lineAt(0).horizontalAdvance();
        conhecido[c] = true;
        iguais = iguais && (amostra.isEmpty() || avancos[c] == avancos[amostra.front().unicode()]);
        amostra += QChar(c);
    }
    if (!iguais || amostra.isEmpty() || !QFontInfo(qfont).fixedPitch())
        return;
    // Shaped together, the characters must stand where their advances put them.
    QTextLayout layout(amostra, qfont);
    const QList<QGlyphRun> corridas = dispoe(layout)->glyphRuns();
    if (corridas.size() != 1 || corridas.first().glyphIndexes().size() != amostra.size())
        return;
    const double avanco = avancos[amostra.front().unicode()];
    const QList<QPointF> posicoes = corridas.first().positions();
    for (qsizetype i = 0; i < posicoes.size(); ++i)
        if (posicoes.at(i).x() != i * avanco
            || corridas.first().glyphIndexes().at(i) != glifos[amostra.at(i).unicode()])
            return;
    uniforme = true;
}

double GlifosTexto::Metrica::par(char16_t antes, char16_t depois)
{
    if (uniforme)
        return 0;
    const quint32 chave = quint32(antes) << 16 | depois;
    const auto conhecida = pares.constFind(chave);
    if (conhecida != pares.cend())
        return conhecida.value();
    QTextLayout layout(QString(QChar(antes)) + QChar(depois), qfont);
    const QList<QGlyphRun> corridas = dispoe(layout)->glyphRuns();
    double ajuste = std::numeric_limits<double>::quiet_NaN();
    if (corridas.size() == 1 && corridas.first().rawFont() == bruta
        && corridas.first().glyphIndexes() == QList<quint32>{glifos[antes], glifos[depois]}) {
        const double x = corridas.first().positions().at(1).x();
        if (layout.lineAt(0).horizontalAdvance() == x + avancos[depois])
            ajuste = x - avancos[antes];
    }
    pares.insert(chave, ajuste);
    return ajuste;
}

GlifosTexto::GlifosTexto(int pontosPorPolegada)
    : m_dispositivo(1, 1, QImage::Format_Mono)
{
    const int pontosPorMetro = qRound(pontosPorPolegada / 0.0254);
    m_dispositivo.setDotsPerMeterX(pontosPorMetro);
    m_dispositivo.setDotsPerMeterY(pontosPorMetro);
}

GlifosTexto::~GlifosTexto() = default;

GlifosTexto::Metrica &GlifosTexto::metrica(const Fonte &fonte)
{
    if (m_ultima && m_ultima->fonte == fonte)
        return *m_ultima;
    for (const auto &m : m_metricas)
        if (m->fonte == fonte)
            return *(m_ultima = m.get());
    auto m = std::make_unique<Metrica>();
    m->fonte = fonte;
    m->qfont = QFont(fonte.qfont(), &m_dispositivo); // as a painter on the device holds it
    const QFontMetricsF medidas(m->qfont);
    m->ascendente = medidas.ascent();
    m->descendente = medidas.descent();
    m->entrelinha = medidas.leading();
    m->examinaCaracteres();
    if (m->bruta.isValid()) {
        QHash<quint32, QString> &textos = textosDe(m->bruta);
        for (char16_t c = 0; c < m->conhecido.size(); ++c)
            if (m->conhecido[c] && textos.value(m->glifos[c]).isEmpty())
                textos.insert(m->glifos[c], QString(QChar(c)));
    }
    m_metricas.push_back(std::move(m));
    return *(m_ultima = m_metricas.back().get());
}

GlifosTexto::Linha GlifosTexto::linha(Metrica &m, const QString &texto)
{
    Linha l;
    l.ascendente = m.ascendente;
    l.descendente = m.descendente;
    // Character by character, with the kerning of each pair, as shaping places them.
    QList<quint32> glifos;
    QList<QPointF> posicoes;
    glifos.reserve(texto.size());
    posicoes.reserve(texto.size());
    double x = 0;
    bool cobertos = true;
    for (qsizetype i = 0; i < texto.size() && cobertos; ++i) {
        const char16_t c = texto.at(i).unicode();
        cobertos = c <= 0xff && m.conhecido[c];
        if (cobertos && i > 0) {
            const double ajuste = m.par(texto.at(i - 1).unicode(), c);
            cobertos = !std::isnan(ajuste);
            x += ajuste;
        }
        if (cobertos && !eBranco(QChar(c))) {
            glifos << m.glifos[c];
            posicoes << QPointF(x, 0);
        }
        if (cobertos)
            x += m.avancos[c];
    }
    if (cobertos) {
        l.avanco = x;
        if (!glifos.isEmpty()) {
            QGlyphRun corrida;
            corrida.setRawFont(m.bruta);
            corrida.setGlyphIndexes(glifos);
            corrida.setPositions(posicoes);
            l.corridas << corrida;
        }
        return l;
    }
    const auto guardada = m.linhas.constFind(texto);
    if (guardada != m.linhas.cend())
        return guardada.value();

    QTextLayout layout(texto, m.qfont);
    const QTextLine linha = dispoe(layout)->lineAt(0);
    anotaTextos(layout, texto);
    l.avanco = linha.horizontalAdvance();
    l.ascendente = linha.ascent();
    l.descendente = linha.descent();
    for (QGlyphRun corrida : layout.glyphRuns()) {
        const quint32 branco = corrida.rawFont().glyphIndexesForString(QStringLiteral(" ")).value(0);
        const QList<quint32> todos = corrida.glyphIndexes();
        const QList<QPointF> lugares = corrida.positions();
        QList<quint32> glifos;
        QList<QPointF> posicoes;
        for (qsizetype i = 0; i < todos.size(); ++i) {
            if (todos.at(i) == branco)
                continue;
            glifos << todos.at(i);
            posicoes << lugares.at(i) - QPointF(0, l.ascendente);
        }
        if (glifos.isEmpty())
            continue;
        corrida.setGlyphIndexes(glifos);
        corrida.setPositions(posicoes);
        l.corridas << corrida;
    }
    if (m.linhas.size() >= LinhasGuardadas)
        m.linhas.clear();
    m.linhas.insert(texto, l);
    return l;
}

QList<QGlyphRun> GlifosTexto::posiciona(const Item &item, const QRectF &r)
{
    Metrica &m = metrica(item.fonte);
    // As drawText: a carriage return prints as a blank, a line feed starts a line
    // (only in a text of several lines; a text of one line holds none).
    QString texto = item.texto;
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QStringList textos = texto.split(QLatin1Char('\n'));
    QList<Linha> linhas;
    QList<double> topos;
    linhas.reserve(textos.size());
    topos.reserve(textos.size());
    double altura = -m.entrelinha;
    for (const QString &t : textos) {
        linhas << linha(m, t);
        altura = std::ceil(altura + m.entrelinha); // lines start on whole dots
        topos << altura;
        altura += linhas.last().ascendente + linhas.last().descendente;
    }
    QList<QGlyphRun> dispostas;
    const Qt::Alignment a = item.alinhamento;
    const double dy = a & Qt::AlignBottom ? r.height() - altura : a & Qt::AlignVCenter ? (r.height() - altura) / 2 : 0;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const Linha &l = linhas.at(n);
        const double dx = a & Qt::AlignRight     ? r.width() - l.avanco
                          : a & Qt::AlignHCenter ? (r.width() - l.avanco) / 2
                                                 : 0;
        const QPointF origem(r.x() + dx, r.y() + dy + topos.at(n) + l.ascendente);
        for (QGlyphRun corrida : l.corridas) {
            QList<QPointF> posicoes = corrida.positions();
            // Whole dots: the engine then writes whole numbers, which compress better.
            for (QPointF &p : posicoes)
                p = QPointF(std::round(origem.x() + p.x()), std::round(origem.y() + p.y()));
            corrida.setPositions(posicoes);
            dispostas << corrida;
        }
    }
    return dispostas;
}

void GlifosTexto::pinta(QPainter &pintor, const Item &item, const QRectF &area)
{
    Q_ASSERT(pintor.device()->logicalDpiY() == m_dispositivo.logicalDpiY());
    for (const QGlyphRun &corrida : posiciona(item, area))
        pintor.drawGlyphRun(QPointF(0, 0), corrida);
}

QString GlifosTexto::texto(const QRawFont &fonte, quint32 glifo) const
{
    for (const TextosDaFonte &t : m_textos)
        if (t.fonte == fonte)
            return t.textos.value(glifo);
    return {};
}

QHash<quint32, QString> &GlifosTexto::textosDe(const QRawFont &fonte)
{
    for (TextosDaFonte &t : m_textos)
        if (t.fonte == fonte)
            return t.textos;
    m_textos.push_back({fonte, {}});
    return m_textos.back().textos;
}

// Shaping does not say which characters became which glyphs, but the glyphs of one
// character are those of its whole cluster: characters that get the same glyphs are
// one cluster, and its first glyph stands for all of them.
void GlifosTexto::anotaTextos(const QTextLayout &layout, const QString &texto)
{
    bool conhecidos = true;
    for (const QGlyphRun &corrida : layout.glyphRuns()) {
        const QHash<quint32, QString> &textos = textosDe(corrida.rawFont());
        for (const quint32 g : corrida.glyphIndexes())
            conhecidos = conhecidos && textos.contains(g);
    }
    if (conhecidos)
        return;
    qsizetype inicio = 0;
    QList<QGlyphRun> grupo = layout.glyphRuns(0, 1);
    for (qsizetype i = 1; i <= texto.size(); ++i) {
        QList<QGlyphRun> proximo = i < texto.size() ? layout.glyphRuns(int(i), 1) : QList<QGlyphRun>();
        if (i < texto.size() && proximo == grupo)
            continue;
        bool primeiro = true;
        for (const QGlyphRun &corrida : grupo) {
            QHash<quint32, QString> &textos = textosDe(corrida.rawFont());
            for (const quint32 g : corrida.glyphIndexes()) {
                if (primeiro && textos.value(g).isEmpty())
                    textos.insert(g, texto.mid(inicio, i - inicio));
                else if (!textos.contains(g))
                    textos.insert(g, QString());
                primeiro = false;
            }
        }
        inicio = i;
        grupo = std::move(proximo);
    }
}
