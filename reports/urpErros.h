#pragma once

#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "platform/relatorio/Relatorio.h"

#include <QHash>
#include <QString>

// The findings report over Te8ErrWa, the table of the last consistency run: the
// errors under "Relatório de Erros", then the warnings on new pages under
// "Relatório de Avisos", each finding as its catalogue message followed by the
// field and the value concerned, grouped by the record they belong to.
class TrpErros {
public:
    // `versao` is the program's version for the heading. The rows are those the
    // table holds when the report is laid out; no table, or no row, prints nothing.
    explicit TrpErros(const QString &versao);
    TrpErros(const TrpErros &) = delete;
    TrpErros &operator=(const TrpErros &) = delete;

    Documento compoe(int limitePaginas = 0);
    // Preview within the page limit; printing after the print dialog.
    void visualiza();
    bool imprime();

    Relatorio qrErros;

private:
    void montaBandas(const QString &versao);
    void iniciaRelatorio(const Registro &r);
    void iniciaPagina(const Registro &r);
    void grupoRegistro(Banda &b, const Registro &r);
    void linhaEstabelecimento(Banda &b, const Registro &r);
    void linhaEmpregado(Banda &b, const Registro &r);
    QString mensagem(const Registro &r);
    QString linhaCampo(const Registro &r);
    QString textoCatalogo(const QString &numero, bool *existe);
    void esqueceRegistro();
    void defineTitulo(bool avisos);

    Consulta quErros;
    Tabela ta8Msg{QStringLiteral("TB8MSG")};
    QHash<QString, QString> m_catalogo; // texts already looked up; a null text: not in the catalogue

    Banda *m_cabecalho = nullptr;
    Banda *m_nota = nullptr;
    Banda *m_empregado = nullptr;

    // What the bands remember between them.
    QString m_inscricao, m_prefixo, m_pis, m_nome, m_admissao; // the record whose message printed last
    QString m_mensagem;                                        // the message number printed last
    bool m_estabelecimentoImpresso = false;                    // in the current section
    bool m_secaoErros = true;
};
