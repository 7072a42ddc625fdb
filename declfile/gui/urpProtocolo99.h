#pragma once

#include "declfile/gui/urpProtocolo.h"

// The delivery protocol of a declaration file, from the protocol tables built for it:
// the file's first establishment, the responsible person, the totals and the list of
// its establishments, with the creation code on every page and the reception date and
// hash in the footer. The group header holds the whole identification once; the pages
// after it repeat the first establishment and the list heading, without the notes.
class TrpProtocolo99 : public RelatorioProtocolo {
public:
    TrpProtocolo99();

private:
    struct Endereco;

    void montaBandas();
    void primeiroEstabelecimento(Banda &b, double y);
    void identificacaoResponsavel(Banda &b, double y);
    void endereco(Banda &b, const QString &prefixo, double y, const Endereco &campos);
    void cabecalhoLista(Banda &b, double y);

    int UltimoDisquete = 0;
    bool GrupoImpresso = false;
    Banda *qcCabecalho = nullptr;
    Banda *qgIdentificacao = nullptr;
};

// Formatting of the delivery protocol.
namespace FormatoProtocolo99 {
// "1" as a CNPJ, "3" as a CEI, another kind unchanged.
QString InscricaoEstabelecimento(const QString &inscricao, const QString &tipo);
// Empty for "00000000000000"; a CEI when it holds a number; otherwise unchanged.
QString CeiVinculado(const QString &cei);
// The two boxes of the receipt's address: "(X)" for the chosen one, "(  )" for the
// other; an empty choice ticks neither.
QString CaixaEstabelecimento(const QString &reciboParaResponsavel);
QString CaixaResponsavel(const QString &reciboParaResponsavel);
// The day and month of the protocol, in the base year.
QString DataRecepcao(const QString &dia, const QString &mes);
} // namespace FormatoProtocolo99
