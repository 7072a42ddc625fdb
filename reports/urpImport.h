#pragma once

#include "platform/Tabela.h"
#include "platform/relatorio/Relatorio.h"

#include <QHash>
#include <QString>

// The import report over TE8Imp: one line per chosen establishment with the links
// the file declares and how many were left out as terminated, found again or
// imported, then the legend of the messages referred to by the lines.
class TrpImport {
public:
    // `versao` is the program's version for the heading; `AnoImportacao` the year of
    // the imported file.
    TrpImport(const QString &versao, int AnoImportacao);
    TrpImport(const TrpImport &) = delete;
    TrpImport &operator=(const TrpImport &) = delete;

    // No table, or no row: no page. Every layout starts with the lines and ends with
    // the legend.
    Documento compoe(int limitePaginas = 0);
    void visualiza();
    bool imprime();

    Relatorio qrImport;

private:
    void montaBandas(const QString &versao, int AnoImportacao);
    QList<Registro> linhas();
    QString mensagem(const QString &numero);

    Tabela ta8Mensagem{QStringLiteral("TB8MSG")};
    QHash<QString, QString> m_catalogo;
};

// How the report prints an inscription ("1" CNPJ, "3" CEI, as the rules classify
// it) and a linked CEI (blank when there is none).
QString InscricaoImportacao(const QString &inscricao, const QString &tipo);
QString CeiVinculadoImportacao(const QString &cei);
