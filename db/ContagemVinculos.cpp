/*
 * Counts an establishment's links in BD8VINC and copies the totals into its BD8EMP row.
 * GravaContagemVinculos relies on ContaVinculos for the numbers, and both use the same three-part
 * key.
 */
#include "db/ContagemVinculos.h"

#include "db/BancoOrvi.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"

namespace {

QString comZeros(int numero, int largura)
{
    // 37 at width 6 becomes "000037"; a number longer than the width is not cut.
    return QString::number(numero).rightJustified(largura, QLatin1Char('0'));
}

} // namespace

ContagemVinculos ContaVinculos(const ChaveEstabelecimento &Chave)
{
    // A blank nationality is no nationality, as the old engine's null was.
    QSqlQuery q = ComandoSql::executa(
        Conexao::conexao(BancoOrvi::NomeConexao),
        QStringLiteral("SELECT count(*), count(CASE WHEN CoNacionalidade NOT IN ('10', '') THEN 1 END) FROM BD8VINC "
                       "WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
        {Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo});
    // An aggregate without GROUP BY yields one row even when no link matches, so an establishment
    // without links gives 0 and 0.
    q.next();
    return {q.value(0).toInt(), q.value(1).toInt()};
}

ContagemVinculos GravaContagemVinculos(const ChaveEstabelecimento &Chave)
{
    // Widths 6 and 5 below are those of the two count fields in BD8EMP.
    const ContagemVinculos contagem = ContaVinculos(Chave);
    ComandoSql::executa(Conexao::conexao(BancoOrvi::NomeConexao),
                        QStringLiteral("UPDATE BD8EMP SET NuVinculosEstabelecimento = ?, NuEstrangeirosEstabelec = ? "
                                       "WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? "
                                       "AND NuPrefixoEstabelecimento = ?"),
                        {comZeros(contagem.QtdVinculos, 6), comZeros(contagem.QtdEstrangeiros, 5), Chave.sAnoBase,
                         Chave.sInscricao, Chave.sPrefixo});
    return contagem;
}
