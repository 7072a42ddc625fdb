#include "GlifosTexto.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <array>
#include <cmath>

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
    // A font whose Latin-1 characters all advance alike, without kerning or ligatures:
    // their glyphs, from the font itself, and the one advance.
    bool uniforme = false;
    double avanco = 0;
    QRawFont bruta;
    std::array<quint32, 256> glifos{};
    std::array<bool, 256> conhecido{};
    QHash<QString, Linha> linhas;

    void examinaAvancos();
};

void GlifosTexto::Metrica::examinaAvancos()
{
    if (!QFontInfo(qfont).fixedPitch())
        return;
    QString amostra;
    for (char16_t c = 0x20; c <= 0xff; ++c) {
        if ((c > 0x7e && c < 0xa0) || c == 0xad) // controls; a soft hyphen prints only at a break
            continue;
        QTextLayout layout(QString(QChar(c)), qfont);
        const QList<QGlyphRun> corridas = dispoe(layout)->glyphRuns();
        if (corridas.size() != 1 || corridas.first().glyphIndexes().size() != 1)
            continue;
        const double a = layout.lineAt(0).horizontalAdvance();
        if (amostra.isEmpty()) {
            bruta = corridas.first().rawFont();
            avanco = a;
        } else if (corridas.first().rawFont() != bruta) {
            continue;
        } else if (a != avanco) {
            return;
        }
        glifos[c] = corridas.first().glyphIndexes().first();
        conhecido[c] = true;
        amostra += QChar(c);
    }
    // Shaped together, the characters must stand where their advances put them.
    QTextLayout layout(amostra, qfont);
    const QList<QGlyphRun> corridas = dispoe(layout)->glyphRuns();
    if (amostra.isEmpty() || corridas.size() != 1 || corridas.first().glyphIndexes().size() != amostra.size())
        return;
    const QList<QPointF> posicoes = corridas.first().positions();
    for (qsizetype i = 0; i < posicoes.size(); ++i)
        if (posicoes.at(i).x() != i * avanco || corridas.first().glyphIndexes().at(i) != glifos[amostra.at(i).unicode()])
            return;
    uniforme = true;
}

GlifosTexto::GlifosTexto() = default;
GlifosTexto::~GlifosTexto() = default;

GlifosTexto::Metrica &GlifosTexto::metrica(QPainter &pintor, const Fonte &fonte)
{
    if (m_ultima && m_ultima->fonte == fonte)
        return *m_ultima;
    for (const auto &m : m_metricas)
        if (m->fonte == fonte)
            return *(m_ultima = m.get());
    auto m = std::make_unique<Metrica>();
    m->fonte = fonte;
    pintor.setFont(fonte.qfont());
    m->qfont = pintor.font();
    const QFontMetricsF medidas(m->qfont);
    m->ascendente = medidas.ascent();
    m->descendente = medidas.descent();
    m->entrelinha = medidas.leading();
    m->examinaAvancos();
    m_metricas.push_back(std::move(m));
    return *(m_ultima = m_metricas.back().get());
}

GlifosTexto::Linha GlifosTexto::linha(Metrica &m, const QString &texto)
{
    Linha l;
    l.ascendente = m.ascendente;
    l.descendente = m.descendente;
    if (m.uniforme) {
        QList<quint32> glifos;
        QList<QPointF> posicoes;
        glifos.reserve(texto.size());
        posicoes.reserve(texto.size());
        bool conhecidos = true;
        for (qsizetype i = 0; i < texto.size() && conhecidos; ++i) {
            const char16_t c = texto.at(i).unicode();
            conhecidos = c <= 0xff && m.conhecido[c];
            if (conhecidos && !eBranco(QChar(c))) {
                glifos << m.glifos[c];
                posicoes << QPointF(i * m.avanco, 0);
            }
        }
        if (conhecidos) {
            l.avanco = texto.size() * m.avanco;
            if (!glifos.isEmpty()) {
                QGlyphRun corrida;
                corrida.setRawFont(m.bruta);
                corrida.setGlyphIndexes(glifos);
                corrida.setPositions(posicoes);
                l.corridas << corrida;
            }
            return l;
        }
    }
    const auto guardada = m.linhas.constFind(texto);
    if (guardada != m.linhas.cend())
        return guardada.value();

    QTextLayout layout(texto, m.qfont);
    const QTextLine linha = dispoe(layout)->lineAt(0);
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

void GlifosTexto::pinta(QPainter &pintor, const Item &item, const QRectF &r)
{
    Metrica &m = metrica(pintor, item.fonte);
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
            pintor.drawGlyphRun(QPointF(0, 0), corrida);
        }
    }
}
