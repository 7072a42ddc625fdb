#include "platform/relatorio/Relatorio.h"

#include <QFontMetricsF>
#include <QSet>
#include <QTextLayout>

#include <algorithm>

Banda::Banda(Tipo tipo, QString nome, double altura)
    : altura(altura)
    , m_tipo(tipo)
    , m_nome(std::move(nome))
{
}

ElementoBanda &Banda::adiciona(ElementoBanda elemento)
{
    m_elementos.push_back(std::move(elemento));
    return m_elementos.back();
}

ElementoBanda &Banda::texto(const QString &nome, const QRectF &area, const QString &texto, const Fonte &fonte,
                            Qt::Alignment alinhamento)
{
    ElementoBanda e;
    e.nome = nome;
    e.area = area;
    e.texto = texto;
    e.fonte = fonte;
    e.alinhamento = alinhamento;
    return adiciona(std::move(e));
}

ElementoBanda &Banda::campo(const QString &nome, const QRectF &area, std::function<QString(const Registro &)> valor,
                            const Fonte &fonte, Qt::Alignment alinhamento)
{
    ElementoBanda &e = texto(nome, area, {}, fonte, alinhamento);
    e.valor = std::move(valor);
    return e;
}

ElementoBanda &Banda::linha(const QString &nome, const QPointF &de, const QPointF &ate, double espessura)
{
    ElementoBanda e;
    e.tipo = Item::Tipo::Linha;
    e.nome = nome;
    e.area = QRectF(de, ate);
    e.espessura = espessura;
    return adiciona(std::move(e));
}

ElementoBanda &Banda::caixa(const QString &nome, const QRectF &area, double espessura)
{
    ElementoBanda e;
    e.tipo = Item::Tipo::Caixa;
    e.nome = nome;
    e.area = area;
    e.espessura = espessura;
    return adiciona(std::move(e));
}

ElementoBanda &Banda::marca(const QString &nome, const QRectF &area, std::function<bool(const Registro &)> marcadoDe)
{
    ElementoBanda e;
    e.tipo = Item::Tipo::Marca;
    e.nome = nome;
    e.area = area;
    e.marcadoDe = std::move(marcadoDe);
    return adiciona(std::move(e));
}

ElementoBanda &Banda::paginacao(const QString &nome, const QRectF &area, const QString &modelo, const Fonte &fonte,
                                Qt::Alignment alinhamento)
{
    ElementoBanda &e = texto(nome, area, modelo, fonte, alinhamento);
    e.sistema = ElementoBanda::Sistema::Paginacao;
    return e;
}

ElementoBanda &Banda::dataHora(const QString &nome, const QRectF &area, const QString &formato, const Fonte &fonte,
                               Qt::Alignment alinhamento)
{
    ElementoBanda &e = texto(nome, area, formato, fonte, alinhamento);
    e.sistema = ElementoBanda::Sistema::DataHora;
    return e;
}

ElementoBanda &Banda::elemento(const QString &nome)
{
    for (ElementoBanda &e : m_elementos)
        if (e.nome == nome)
            return e;
    throw std::out_of_range("no element " + nome.toStdString() + " in band " + m_nome.toStdString());
}

QString Grupo::chave(const Registro &registro) const
{
    QString k;
    for (const QString &c : campos) {
        k += registro.valor(c);
        k += QChar(0x1f); // keeps "ab"+"c" apart from "a"+"bc"
    }
    return k;
}

Relatorio::Relatorio(const QPageLayout &pagina)
    : pagina(pagina)
{
}

Banda *Relatorio::nova(Banda::Tipo tipo, const QString &nome, double altura)
{
    m_bandas.push_back(std::make_unique<Banda>(tipo, nome, altura));
    return m_bandas.back().get();
}

Banda *Relatorio::unica(Banda::Tipo tipo) const
{
    for (const auto &b : m_bandas)
        if (b->tipo() == tipo)
            return b.get();
    return nullptr;
}

Banda *Relatorio::adicionaBanda(Banda::Tipo tipo, const QString &nome, double altura)
{
    if (tipo == Banda::Tipo::Filha || tipo == Banda::Tipo::CabecalhoGrupo || tipo == Banda::Tipo::RodapeGrupo)
        throw std::invalid_argument("child and group bands are added with their parent");
    if (unica(tipo))
        throw std::invalid_argument("a report has one band of each kind: " + nome.toStdString());
    return nova(tipo, nome, altura);
}

Banda *Relatorio::adicionaFilha(Banda *pai, const QString &nome, double altura)
{
    while (pai->m_filha)
        pai = pai->m_filha;
    pai->m_filha = nova(Banda::Tipo::Filha, nome, altura);
    return pai->m_filha;
}

Grupo &Relatorio::adicionaGrupo(const QString &nome, const QStringList &campos, double altura, bool novaPagina)
{
    Grupo g;
    g.campos = campos;
    g.novaPagina = novaPagina;
    g.cabecalho = nova(Banda::Tipo::CabecalhoGrupo, nome, altura);
    m_grupos.push_back(g);
    return m_grupos.back();
}

Banda *Relatorio::adicionaRodapeGrupo(Grupo &grupo, const QString &nome, double altura)
{
    grupo.rodape = nova(Banda::Tipo::RodapeGrupo, nome, altura);
    return grupo.rodape;
}

Banda *Relatorio::banda(const QString &nome) const
{
    for (const auto &b : m_bandas)
        if (b->nome() == nome)
            return b.get();
    return nullptr;
}

// One layout run: walks the rows and stacks the bands on pages.
class Composicao {
public:
    Composicao(Relatorio &r, int limite, const Acompanhamento &acompanha)
        : m_r(r)
        , m_limite(limite)
        , m_acompanha(acompanha)
        , m_corpo(r.pagina.paintRect(QPageLayout::Millimeter))
        , m_cabecalho(r.unica(Banda::Tipo::CabecalhoPagina))
        , m_rodape(r.unica(Banda::Tipo::RodapePagina))
    {
        m_doc.layout = r.pagina;
        m_momento = r.momento.isValid() ? r.momento : QDateTime::currentDateTime();
    }

    Documento executa(FonteDados &fonte)
    {
        fonte.primeiro();
        if (fonte.fim() && !m_r.imprimeSeVazio)
            return {m_r.pagina, {}};
        m_atual = fonte.atual();
        if (m_r.aoIniciar)
            m_r.aoIniciar(m_atual);
        novaPagina();
        if (Banda *titulo = m_r.unica(Banda::Tipo::Titulo))
            imprime(titulo);

        Banda *detalhe = m_r.unica(Banda::Tipo::Detalhe);
        std::vector<QString> chaves(m_r.m_grupos.size());
        bool primeira = true;
        const int total = m_acompanha ? fonte.tamanho() : 0;
        int linhas = 0;
        for (; !fonte.fim(); fonte.proximo()) {
            if (m_acompanha && !m_acompanha(linhas++, total))
                throw ComposicaoInterrompida();
            m_atual = fonte.atual();
            size_t muda = m_r.m_grupos.size();
            for (size_t i = 0; i < m_r.m_grupos.size(); ++i) {
                if (primeira || m_r.m_grupos[i].chave(m_atual) != chaves[i]) {
                    muda = i;
                    break;
                }
            }
            if (!primeira)
                fechaGrupos(muda);
            for (size_t i = muda; i < m_r.m_grupos.size(); ++i) {
                const Grupo &g = m_r.m_grupos[i];
                chaves[i] = g.chave(m_atual);
                if (g.novaPagina && !primeira)
                    g.cabecalho->quebraPagina = true;
                imprime(g.cabecalho);
            }
            if (detalhe)
                imprime(detalhe);
            m_anterior = m_atual;
            primeira = false;
        }
        if (!primeira) {
            m_atual = m_anterior;
            fechaGrupos(0);
        }
        if (Banda *resumo = m_r.unica(Banda::Tipo::Resumo))
            imprime(resumo);
        fechaPagina(true);
        guardaPagina();
        return std::move(m_doc);
    }

private:
    // Footers of the groups from the innermost down to `ate`, on the last row they held.
    void fechaGrupos(size_t ate)
    {
        const Registro seguinte = m_atual;
        m_atual = m_anterior;
        for (size_t i = m_r.m_grupos.size(); i-- > ate;)
            if (m_r.m_grupos[i].rodape)
                imprime(m_r.m_grupos[i].rodape);
        m_atual = seguinte;
    }

    double baseCorpo() const { return m_corpo.bottom() - (m_rodape ? m_rodape->altura : 0); }

    void novaPagina()
    {
        if (m_numero > 0) {
            fechaPagina(false);
            guardaPagina();
        }
        if (m_limite > 0 && m_numero >= m_limite)
            throw LimitePaginasExcedido();
        ++m_numero;
        m_y = m_corpo.top();
        if (m_r.aoIniciarPagina)
            m_r.aoIniciarPagina(m_numero, m_atual);
        if (m_cabecalho && (m_numero > 1 || m_r.cabecalhoNaPrimeira))
            imprime(m_cabecalho, false);
        m_corpoVazio = true;
    }

    // The page laid out goes into the document, which keeps it compact.
    void guardaPagina()
    {
        m_doc.paginas.append(m_pagina, m_totais);
        m_pagina.itens.clear();
        m_totais.clear();
    }

    void fechaPagina(bool ultima)
    {
        if (!m_rodape || (ultima && !m_r.rodapeNaUltima))
            return;
        m_y = baseCorpo();
        imprime(m_rodape, false);
    }

    // Prints a band and its children. Body bands that do not fit go to a new page.
    void imprime(Banda *b, bool corpo = true)
    {
        for (; b; b = b->filha()) {
            if (b->antesDeImprimir)
                b->antesDeImprimir(*b, m_atual);
            const bool quebra = b->quebraPagina;
            b->quebraPagina = false;
            if (!b->visivel)
                continue;
            double altura = b->altura;
            QSet<qsizetype> paginacao; // items that print page numbers
            QList<Item> itens = monta(*b, altura, paginacao);
            if (corpo && !m_corpoVazio && (quebra || m_y + altura > baseCorpo()))
                novaPagina();
            const double x = m_corpo.left();
            for (qsizetype n = 0; n < itens.size(); ++n) {
                Item &i = itens[n];
                i.area.translate(x, m_y);
                if (paginacao.contains(n)) {
                    i.texto.replace(QLatin1String("%p"), QString::number(m_numero));
                    if (i.texto.contains(QLatin1String("%t")))
                        m_totais << int(m_pagina.itens.size());
                }
                m_pagina.itens.append(std::move(i));
            }
            m_y += altura;
            if (corpo)
                m_corpoVazio = false;
        }
    }

    // The band's items relative to its top-left corner; stretching raises `altura`.
    QList<Item> monta(Banda &b, double &altura, QSet<qsizetype> &paginacao)
    {
        QList<Item> itens;
        for (const ElementoBanda &e : b.elementos()) {
            if (!e.visivel)
                continue;
            Item i;
            i.tipo = e.tipo;
            i.banda = b.nome();
            i.nome = e.nome;
            i.area = e.area;
            i.fonte = e.fonte;
            i.alinhamento = e.alinhamento;
            i.espessura = e.espessura;
            i.marcado = e.marcadoDe ? e.marcadoDe(m_atual) : e.marcado;
            if (e.tipo != Item::Tipo::Texto) {
                itens.append(i);
                altura = std::max(altura, e.area.bottom());
                continue;
            }
            i.texto = e.valor ? e.valor(m_atual) : e.texto;
            if (e.sistema == ElementoBanda::Sistema::DataHora)
                i.texto = m_momento.toString(e.texto);
            if (i.texto.isEmpty())
                continue;
            if (e.sistema == ElementoBanda::Sistema::Paginacao)
                paginacao.insert(itens.size());
            if (!e.estica) {
                itens.append(i);
                continue;
            }
            const QStringList linhas = quebraLinhas(i.texto, e.fonte, e.area.width());
            const double entrelinha = QFontMetricsF(e.fonte.qfontMedida()).lineSpacing() / Fonte::pixelsPorMm();
            const double alturaLinha = std::max(entrelinha, linhas.size() == 1 ? e.area.height() : 0.0);
            for (qsizetype n = 0; n < linhas.size(); ++n) {
                Item l = i;
                l.texto = linhas.at(n);
                l.area = QRectF(e.area.left(), e.area.top() + n * entrelinha, e.area.width(), alturaLinha);
                itens.append(l);
            }
            altura = std::max(altura, e.area.top() + (linhas.size() - 1) * entrelinha + alturaLinha);
        }
        return itens;
    }

    static QStringList quebraLinhas(const QString &texto, const Fonte &fonte, double largura)
    {
        QStringList linhas;
        QTextLayout layout(texto, fonte.qfontMedida());
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(largura * Fonte::pixelsPorMm());
            linhas << texto.mid(l.textStart(), l.textLength()).trimmed();
        }
        layout.endLayout();
        return linhas;
    }

    Relatorio &m_r;
    int m_limite;
    const Acompanhamento &m_acompanha;
    QRectF m_corpo;
    Banda *m_cabecalho;
    Banda *m_rodape;
    QDateTime m_momento;
    Documento m_doc;
    Pagina m_pagina;     // the page being laid out
    int m_numero = 0;    // of that page, from 1
    QList<int> m_totais; // its items that print the page count
    Registro m_atual;
    Registro m_anterior;
    double m_y = 0;
    bool m_corpoVazio = true;
};

Documento Relatorio::compoe(FonteDados &fonte, int limitePaginas, const Acompanhamento &acompanha)
{
    return Composicao(*this, limitePaginas, acompanha).executa(fonte);
}
