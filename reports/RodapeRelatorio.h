#pragma once

#include "platform/relatorio/Relatorio.h"
#include "reports/TextosRelatorio.h"

// The footer of the declaration's printed sheets on A4 (190 mm wide): a rule, the
// date and time of printing, the page number and the program's maker.
inline Banda *RodapeRelatorio(Relatorio &relatorio, const QString &nome, const Fonte &fonte)
{
    constexpr double Largura = 190;
    Banda *rodape = relatorio.adicionaBanda(Banda::Tipo::RodapePagina, nome, 9);
    rodape->linha(QStringLiteral("regraRodape"), {0, 1}, {Largura, 1}, 0.3);
    rodape->dataHora(QStringLiteral("qrDataHora"), {0, 2.5, 60, 4}, QStringLiteral("dd/MM/yyyy hh:mm:ss"), fonte);
    rodape->paginacao(QStringLiteral("qrPagina"), {70, 2.5, 50, 4}, QStringLiteral("Página %p"), fonte,
                      Qt::AlignCenter);
    rodape->texto(QStringLiteral("qrFabricante"), {130, 2.5, 60, 4}, TextosRelatorio::Fabricante, fonte,
                  Qt::AlignRight | Qt::AlignVCenter);
    return rodape;
}

// The footer of the structure and import reports, across the given width: a heavier
// rule, the date and time of printing, the page number centred and the maker.
inline Banda *RodapeRelatorioLargo(Relatorio &relatorio, double largura)
{
    const Fonte pequena{QStringLiteral("Arial"), 8, false, false};
    Banda *rodape = relatorio.adicionaBanda(Banda::Tipo::RodapePagina, QStringLiteral("qrRodape"), 8);
    rodape->linha(QStringLiteral("regraRodape"), {0, 1.5}, {largura, 1.5}, 0.8);
    rodape->dataHora(QStringLiteral("qrDataHora"), {0, 3, 60, 4.5}, QStringLiteral("dd/MM/yyyy hh:mm:ss"), pequena);
    rodape->paginacao(QStringLiteral("qrPagina"), {largura / 2 - 20, 3, 40, 4.5}, QStringLiteral("Página %p"), pequena,
                      Qt::AlignCenter);
    rodape->texto(QStringLiteral("qrFabricante"), {largura - 60, 3, 60, 4.5}, TextosRelatorio::Fabricante, pequena,
                  Qt::AlignRight | Qt::AlignVCenter);
    return rodape;
}
