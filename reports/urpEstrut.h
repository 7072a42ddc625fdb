#pragma once

#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "platform/relatorio/Relatorio.h"

#include <QHash>
#include <QString>

// The structure error report over Te8Stru, the rows the structural reader left for
// the first error of a file: the catalogue message of the code, then for each record
// involved its position in the file, its inscription and prefix, and a line naming
// the faulty column with what was found there.
class TrpEstrut {
public:
    // `versao` is the program's version for the heading; `layoutAnterior` tells which
    // layout the file was read in, for the column of the declaration-kind indicator.
    TrpEstrut(const QString &versao, bool layoutAnterior);
    TrpEstrut(const TrpEstrut &) = delete;
    TrpEstrut &operator=(const TrpEstrut &) = delete;

    // No table, or no row: no page.
    Documento compoe(int limitePaginas = 0);
    // Preview within the page limit; printing after the print dialog.
    void visualiza();
    bool imprime();

    Relatorio QREstrut;

private:
    void montaBandas(const QString &versao);
    void grupoRegistro(Banda &b, const Registro &r);
    QString mensagem(const Registro &r);
    QString posicao(const Registro &r) const;

    Consulta quErroStru;
    Tabela ta8Mensagem{QStringLiteral("TB8MSG")};
    QHash<QString, QString> m_catalogo;
    QString m_colunaIndicador;
    Banda *m_detalhe = nullptr;
};
