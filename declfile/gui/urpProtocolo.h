#pragma once

#include "platform/Consulta.h"
#include "platform/Estrutura.h"
#include "platform/relatorio/Relatorio.h"

// A report over the protocol tables (te8ProID of the given layout joined with
// te8ProES) on Letter paper, with 10 mm margins.
class RelatorioProtocolo {
public:
    RelatorioProtocolo(const EstruturaTabela &proId, QString titulo);
    virtual ~RelatorioProtocolo() = default;
    RelatorioProtocolo(const RelatorioProtocolo &) = delete;
    RelatorioProtocolo &operator=(const RelatorioProtocolo &) = delete;

    // No protocol tables, or no rows: no page.
    Documento compoe(int limitePaginas = 0);
    void visualiza();
    bool imprime();

    Relatorio qrProtocolo;

private:
    const EstruturaTabela &m_proId;
    QString m_titulo;
    Consulta quProtocolo;
};

// The proof of delivery of a recording, from the protocol tables the writer
// filled: one section per diskette (in numeric order), with its first
// establishment, the responsible person, the totals and the establishments it
// holds, and the reception box on the pages where a section begins.
class TrpProtocolo : public RelatorioProtocolo {
public:
    TrpProtocolo();

private:
    void montaBandas();
    void primeiroEstabelecimento(Banda &b, double y);
    void cabecalhoLista(Banda &b, double y);

    QString m_ultimoDisco; // of the last detail printed
    bool m_caixaRecepcao = false;
    Banda *m_grupo = nullptr;
    Banda *m_continuacao = nullptr;
};

// Formatting shared by the proof and the labels.
namespace FormatoProtocolo {
QString Inscricao(const QString &inscricao, const QString &tipo);
QString Cep(const QString &cep);
QString Contagem(const QString &valor);
QString Data(const QString &data);
// "( dd )" when there is an area code, then `separador` and the number when there is one.
QString Telefone(const QString &ddd, const QString &numero, const QString &separador);
bool Verdadeiro(const QString &logico);
// The protocol rows in numeric order of the diskettes.
QString OrdemDiscos(const QString &coluna);
} // namespace FormatoProtocolo
