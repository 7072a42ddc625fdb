#pragma once

#include "platform/relatorio/Relatorio.h"

#include <QString>
#include <QStringList>

#include <memory>

// One establishment chosen for the declaration report.
struct EstabelecimentoRelatorio {
    QString inscricao; // 14 digits, as stored
    QString prefixo;
};

// What the print assistant asks of the declaration report.
struct ParametrosRelatorio {
    QString tabelaEmpresa = QStringLiteral("BD8Emp");  // or "Te8Emp"
    QString tabelaVinculo = QStringLiteral("BD8Vinc"); // or "Te8Vinc"
    QString anoBase = QStringLiteral("2003");
    QString ordemEmpregados = QStringLiteral("código PIS/PASEP");
    bool completo = true;
    QList<EstabelecimentoRelatorio> estabelecimentos;
};

// The name of one of the report's tables ("BD8Emp", "BD8Vinc", "Te8Emp", "Te8Vinc"),
// as the program spells it; throws for any other name, which never reaches SQL.
QString TabelaRelatorio(const QString &nome);

// The rows of the declaration report: each chosen establishment of the year beside
// each of its links in the chosen order, or once with empty link columns when it has
// none; establishments in inscription and prefix order.
class FonteDados;
std::unique_ptr<FonteDados> ConsultaRelatorio(const ParametrosRelatorio &parametros);

// The printed declaration: for each establishment a page (or more) with all its data
// followed by its links, as a short list (summary) or with every field of every link
// (complete). Continuation pages repeat the establishment's identification block in
// the page header.
class TrpRelatorios {
public:
    TrpRelatorios(const QString &versao, const ParametrosRelatorio &parametros);
    TrpRelatorios(const TrpRelatorios &) = delete;
    TrpRelatorios &operator=(const TrpRelatorios &) = delete;

    // `acompanha` follows the rows and may stop the layout (ComposicaoInterrompida).
    Documento compoe(int limitePaginas = 0, const Acompanhamento &acompanha = {});
    Documento compoe(FonteDados &fonte, int limitePaginas = 0, const Acompanhamento &acompanha = {});
    // The report's own title, by its form: the preview's caption and the PDF's name.
    QString titulo() const;

    Relatorio qrRelatorio;

    // Band heights in units of the old report designer (pixels at 96 dpi).
    static constexpr int OrcamentoPagina = 900;
    static constexpr int CabecalhoPagina = 163;
    static constexpr int CabecalhoContinuacao = 219;

private:
    void montaCabecalho(const QString &versao);
    void montaEstabelecimento();
    void montaEmpregado();
    void montaRodape();
    void antesDoRelatorio();

    ParametrosRelatorio m_parametros;
    Banda *QRBand1 = nullptr;
    Banda *QRGroup1 = nullptr;
    Banda *qbEmpregDetailresumido = nullptr;
    Banda *qbEmpregDetailcompleto = nullptr;
    int m_totalPagina = 0;
    QString m_estabelecimentoImpresso; // key of the establishment whose header printed last
};
