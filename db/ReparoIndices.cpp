/*
 * Checks that the required tables exist and rebuilds the indexes that are missing.
 * VerificaArquivos opens the connection, tests the tables first and only then goes through the
 * indexes, handing each missing one to CriaIndiceDados. Both public index functions end in repara,
 * which drops any index of that name before creating it anew.
 */
#include "db/ReparoIndices.h"

#include "db/BancoOrvi.h"
#include "db/Tabelas.h"
#include "platform/Conexao.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/Tabela.h"

namespace {

bool repara(const QString &tabelaIndice, const QString &nomeIndice, const QString &campos, DefinicaoIndice::Tipo opcoes)
{
    // Without the dot there would be no table name to take from the parameter: "TBUF.XG0" gives
    // TBUF, the part before it.
    if (!tabelaIndice.contains(QLatin1Char('.'))) {
        Dialogos::aviso(QStringLiteral("Parâmetro TabelaIndice deve conter nome da Tabela.indice"));
        return false;
    }
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    const QString nomeTabela = tabelaIndice.section(QLatin1Char('.'), 0, 0);
    Tabela tabela(nomeTabela, BancoOrvi::NomeConexao);
    try {
        tabela.open(true);
    } catch (const ErroMotor &e) {
        // A busy table ends the repair with its index untouched. Other open failures do not end
        // it, since a damaged index may be their cause.
        if (e.mensagem().contains(QLatin1String("Table is busy"))) {
            Dialogos::aviso(QStringLiteral("Nenhum usuário pode estar usando o sistema: \"%1\"").arg(e.mensagem()));
            return false;
        }
        // Here the open failed for another reason, so the old index goes first; if even that
        // fails, the repair stops with a warning.
        if (Esquema::existeIndice(db, tabelaIndice)) {
            try {
                Esquema::apagaIndice(db, tabelaIndice);
            } catch (const ErroMotor &) {
                Dialogos::aviso(QStringLiteral("Nenhum usuário pode estar usando o sistema!"));
                return false;
            }
        }
    }
    // Covers the table that opened normally. After a drop in the handler above, this test finds
    // nothing left to remove.
    if (Esquema::existeIndice(db, tabelaIndice)) {
        try {
            Esquema::apagaIndice(db, tabelaIndice);
        } catch (const ErroMotor &) {
            // Not reported here: adding the index reports the failure.
        }
    }
    Esquema::criaIndice(db, nomeTabela, {tabelaIndice, nomeIndice, campos, opcoes});
    return true;
}

} // namespace

bool VerificaArquivos()
{
    // The connection must be open before repara runs, because repara looks it up by name and does
    // not open it.
    const QSqlDatabase db = BancoOrvi::abre();
    for (const QString &tabela : Tabelas::obrigatorias())
        if (!Esquema::existeTabela(db, tabela))
            return false;
    for (const DefinicaoIndice &indice : Tabelas::indicesReparo())
        if (!Esquema::existeIndice(db, indice.arquivo))
            CriaIndiceDados(indice.arquivo, indice.nome, indice.campos, indice.tipo);
    return true;
}

bool CriaIndiceDados(const QString &TabelaIndice, const QString &NomeIndice, const QString &Campos,
                     DefinicaoIndice::Tipo Opcoes)
{
    return repara(TabelaIndice, NomeIndice, Campos, Opcoes);
}

bool CriaIndice(const QString &Banco, const QString &TabelaIndice, const QString &NomeIndice, const QString &Campos,
                DefinicaoIndice::Tipo Opcoes)
{
    Q_UNUSED(Banco);
    return repara(TabelaIndice, NomeIndice, Campos, Opcoes);
}
