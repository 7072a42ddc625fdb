/*
 * Keeps the fixed definitions of two work tables and finds them by name, apart from the list in
 * Tabelas, whose lookup does not know them.
 */
#include "db/TabelasTrabalho.h"

#include "platform/ErroMotor.h"

namespace TabelasTrabalho {

namespace {

DefinicaoCampo c(const char *nome, int largura)
{
    return {QString::fromLatin1(nome), largura, false};
}

} // namespace

const QList<EstruturaTabela> &todas()
{
    // Widths follow the declaration fields: inscricao 14 and prefixo 2 as in the BD8EMP key, and
    // InscricaoPrefixo 16 for the two together.
    static const QList<EstruturaTabela> tabelas{
        {QStringLiteral("Te8ErrWa"),
         {c("errwar", 3), c("inscricao", 14), c("tipoinscricao", 1), c("prefixo", 2), c("tiporegistro", 1),
          c("retorno", 4), c("razaosocial", 52), c("copispasep", 11), c("noempregado", 30), c("DaAdmissao", 8),
          c("usoempresa", 12), c("lbl", 4), c("Conteudo", 52), c("Sequencial", 6)},
         {}},
        {QStringLiteral("Te8Stru"),
         {c("AnBase", 4), c("CoMsg", 4), c("Sequencia", 6), c("InscricaoPrefixo", 16), c("TipoCampo", 1),
          c("PosicaoInicial", 3), c("Conteudo", 20)},
         {}},
    };
    return tabelas;
}

const EstruturaTabela &estrutura(const QString &nome)
{
    // Ignores case, so "te8stru" finds Te8Stru; the returned reference points into the static
    // list.
    for (const EstruturaTabela &t : todas())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return t;
    throw ErroMotor(ErroMotor::TabelaInexistente, QStringLiteral("Unknown work table: %1").arg(nome));
}

} // namespace TabelasTrabalho
