#pragma once

#include "platform/relatorio/Acompanhamento.h"
#include "platform/relatorio/FonteDados.h"
#include "platform/relatorio/ModeloPagina.h"

#include <QDateTime>
#include <QPageLayout>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// An element of a band: a text, a field, a line, a box or a check box. Its area is in
// millimetres from the band's top-left corner (the band starts at the left margin).
struct ElementoBanda {
    enum class Sistema { Nenhum, Paginacao, DataHora };

    Item::Tipo tipo = Item::Tipo::Texto;
    QString nome;
    QRectF area;
    QString texto; // Paginacao: "%p" is the page number and "%t" the page count; DataHora: the format
    Fonte fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    double espessura = 0.2;
    bool marcado = false;
    bool visivel = true;
    // Wraps the text at the element's width; the band grows to hold every line.
    bool estica = false;
    Sistema sistema = Sistema::Nenhum;
    // A field: the caller reads and formats the row's value. Called once per printing.
    std::function<QString(const Registro &)> valor;
    // A check box bound to the row.
    std::function<bool(const Registro &)> marcadoDe;
};

class Banda {
public:
    enum class Tipo { Titulo, CabecalhoPagina, CabecalhoGrupo, Detalhe, Filha, RodapeGrupo, RodapePagina, Resumo };

    Banda(Tipo tipo, QString nome, double altura);

    Tipo tipo() const { return m_tipo; }
    const QString &nome() const { return m_nome; }
    Banda *filha() const { return m_filha; }

    double altura; // mm
    bool visivel = true;
    // Set by a before-print hook to start a new page before this printing of the band;
    // the engine clears it once used.
    bool quebraPagina = false;
    // Runs before every printing of the band, on the row being printed; it may change
    // the height, the visibility and the elements. A child band prints after its parent
    // whether or not the parent itself was shown, and runs its own hook.
    std::function<void(Banda &, const Registro &)> antesDeImprimir;

    ElementoBanda &texto(const QString &nome, const QRectF &area, const QString &texto, const Fonte &fonte = {},
                         Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    ElementoBanda &campo(const QString &nome, const QRectF &area, std::function<QString(const Registro &)> valor,
                         const Fonte &fonte = {}, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    // A horizontal line when y1 == y2, a vertical one when x1 == x2.
    ElementoBanda &linha(const QString &nome, const QPointF &de, const QPointF &ate, double espessura = 0.2);
    ElementoBanda &caixa(const QString &nome, const QRectF &area, double espessura = 0.2);
    ElementoBanda &marca(const QString &nome, const QRectF &area, std::function<bool(const Registro &)> marcadoDe);
    ElementoBanda &paginacao(const QString &nome, const QRectF &area, const QString &modelo, const Fonte &fonte = {},
                             Qt::Alignment alinhamento = Qt::AlignRight | Qt::AlignVCenter);
    ElementoBanda &dataHora(const QString &nome, const QRectF &area, const QString &formato, const Fonte &fonte = {},
                            Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);

    // Throws std::out_of_range for a name the band does not hold.
    ElementoBanda &elemento(const QString &nome);
    const std::deque<ElementoBanda> &elementos() const { return m_elementos; }

private:
    friend class Relatorio;
    ElementoBanda &adiciona(ElementoBanda elemento);

    Tipo m_tipo;
    QString m_nome;
    Banda *m_filha = nullptr;
    std::deque<ElementoBanda> m_elementos; // references stay valid as elements are added
};

// A group: its header prints when the values of its fields change from one row to the
// next, and again whenever an outer group changes; its footer closes it.
struct Grupo {
    QStringList campos;
    bool novaPagina = false; // each header after the first starts a new page
    Banda *cabecalho = nullptr;
    Banda *rodape = nullptr;

    QString chave(const Registro &registro) const;
};

// Thrown by the layout when a report needs more pages than it was allowed.
class LimitePaginasExcedido : public std::runtime_error {
public:
    LimitePaginasExcedido()
        : std::runtime_error("page limit exceeded")
    {
    }
};

// Thrown by the layout when the one who follows it asked it to stop.
class ComposicaoInterrompida : public std::runtime_error {
public:
    ComposicaoInterrompida()
        : std::runtime_error("layout stopped")
    {
    }
};

// A banded report: page setup, bands and groups, laid out over a data source into a
// page model. Bands print in this order: page header (and its children) at the top of
// every page, title once, for each row the headers of the groups that changed, the
// detail and its children, the group footers as the groups close, the summary at the
// end, and the page footer at the bottom of every page.
class Relatorio {
public:
    explicit Relatorio(const QPageLayout &pagina = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                               QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    Relatorio(const Relatorio &) = delete;
    Relatorio &operator=(const Relatorio &) = delete;

    QPageLayout pagina; // margins in millimetres
    bool imprimeSeVazio = false;
    bool cabecalhoNaPrimeira = true;
    bool rodapeNaUltima = true;
    QDateTime momento; // printed by the date-time elements; empty: the time of the layout

    // Before the first row; and at the start of every page, on the row about to print.
    std::function<void(const Registro &)> aoIniciar;
    std::function<void(int pagina, const Registro &)> aoIniciarPagina;

    // One band of each kind but the child bands and the groups'.
    Banda *adicionaBanda(Banda::Tipo tipo, const QString &nome, double altura);
    Banda *adicionaFilha(Banda *pai, const QString &nome, double altura);
    // Groups nest in the order they are added, the first outermost.
    Grupo &adicionaGrupo(const QString &nome, const QStringList &campos, double altura, bool novaPagina = false);
    Banda *adicionaRodapeGrupo(Grupo &grupo, const QString &nome, double altura);

    Banda *banda(const QString &nome) const; // null when absent

    // Lays the rows out. With a limit above 0, a report that needs more pages throws
    // LimitePaginasExcedido as soon as it does. No rows and no `imprimeSeVazio`: no page.
    // `acompanha` follows the rows (of the source's count) and may stop the layout, which
    // then throws ComposicaoInterrompida.
    Documento compoe(FonteDados &fonte, int limitePaginas = 0, const Acompanhamento &acompanha = {});

private:
    friend class Composicao;

    Banda *nova(Banda::Tipo tipo, const QString &nome, double altura);
    Banda *unica(Banda::Tipo tipo) const;

    std::vector<std::unique_ptr<Banda>> m_bandas;
    std::deque<Grupo> m_grupos;
};
