/*
 * Changes many rows of BD8VINC and BD8EMP at once, straight in SQL on a single named connection.
 * The two deletions and the transfer open a Transacao first, change the rows and commit as their
 * last step, so an exception or an early return on the way leaves without the commit. The link
 * exclusion and the transfer finish through gravaContagem, which must run after the rows have
 * changed, because it counts what is there, and which also clears the marker. Selection items
 * reach the SQL only after CamposItemVinculo has cut them back into key values.
 */
#include "entry/OperacoesLote.h"

#include "common/ugFuncoes.h"
#include "common/ugListas.h"
#include "db/Tabelas.h"
#include "db/udmEntradaDados.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "rules/ugCriticaContrato.h"
#include "rules/ugCriticaEstabelecimento.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// CriticaPrefixo and CriticaVinculoTipoInscricao answer this code on acceptance. CriticaInscricao
// does not: its passing codes are "0050", "0051" and "0052", so its answer must not be compared
// with this one.
const QString Aceito = QStringLiteral("0000");
// Rows deleted between two reports of progress.
constexpr int PassosPorAviso = 2000;

// A temp table exists only on the connection that created it, so the statements that create, fill
// and read temp.ItensTransferencia must all take their connection from here.
QSqlDatabase orvi()
{
    return Conexao::conexao(QStringLiteral("Orvi2003"));
}

// Columns count from 1 and both ends are included, while QString::mid counts from 0: columns 17 to
// 26 become mid(16, 10). An item shorter than the range gives what it has, or an empty text.
QString colunas(const QString &Item, int de, int ate)
{
    return AllTrim(Item.mid(de - 1, ate - de + 1));
}

// The callback defaults to an empty std::function, and calling an empty one throws, hence the
// test. An exception from a real callback passes through to the operation and ends it before its
// commit.
void avisa(const ProgressoLote &progresso, int passo, int total)
{
    if (progresso)
        progresso(passo, total);
}

// Writes the counts of the establishment, counted from its links, and clears its marker.
void gravaContagem(const ChaveEstabelecimento &chave)
{
    GravaContagemVinculos(chave);
    MarcaOpcaoAberta(chave, QString());
}

bool existeEstabelecimento(const QString &anoBase, const QString &inscricao, const QString &prefixo)
{
    QSqlQuery q = ComandoSql::executa(orvi(),
                                      QStringLiteral("SELECT 1 FROM BD8EMP WHERE AnBase = ? AND "
                                                     "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
                                      {anoBase, inscricao, prefixo});
    return q.next();
}

// The row of a transfer's destination: its key and the zero placeholders.
void criaDestino(TdmEntradaDados &dados, const QString &anoBase, const DestinoTransferencia &destino)
{
    Tabela &empresa = dados.ta8Empresa;
    // The table may already be open for the caller, so it is opened and closed here only when it
    // was found closed.
    const bool estavaAberta = empresa.isOpen();
    if (!estavaAberta)
        empresa.open();
    empresa.append();
    const auto poe = [&empresa](const char *campo, const QString &valor) {
        empresa.setString(QLatin1String(campo), valor);
    };
    poe("AnBase", anoBase);
    poe("CoCgcCeiEstabelecimento", destino.Inscricao);
    poe("NuPrefixoEstabelecimento", destino.Prefixo);
    poe("InInscrEstabelecimento", destino.TipoInscricao);
    poe("InOrviNegEstabelecimento", QStringLiteral("0"));
    poe("CoCgcVinculado", Tabelas::SemCeiVinculado);
    poe("NuEnderecoEstabelecimento", QStringLiteral("000000"));
    poe("CoCepEstabelecimento", QStringLiteral("00000000"));
    poe("CoMunicipio", QStringLiteral("0000000"));
    poe("CoCnae", QStringLiteral("00000"));
    poe("CoNaturezaJuridica", QStringLiteral("0000"));
    poe("NuProprietEstabelecimento", QStringLiteral("00"));
    // TransfereVinculos has the counts of this row written through gravaContagem once the links
    // have moved.
    poe("NuVinculosEstabelecimento", QStringLiteral("000000"));
    poe("NuEstrangeirosEstabelec", QStringLiteral("00000"));
    poe("NuVinculoPatMaior5", QStringLiteral("000000"));
    poe("NuVinculoPatMenor5", QStringLiteral("000000"));
    for (const char *campo : {"PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio", "PoRefeicaoTransportadora",
                              "PoCestaAlimento", "PoAlimentacaoConvenio"})
        poe(campo, QStringLiteral("000"));
    for (const char *campo : {"InPorte", "InOptanteSimples", "InParticipaPAT"})
        poe(campo, QStringLiteral(" "));
    // The marker goes in with the new row, since MarcaOpcaoAberta can only update a row that
    // exists. The closing gravaContagem on the destination clears it.
    poe("InOpcaoAberta", QStringLiteral("3"));
    empresa.post();
    if (!estavaAberta)
        empresa.close();
}

} // namespace

// The two layouts hold the same fields in different columns. By PIS/PASEP: number in 1 to 14,
// admission in 17 to 26, name in 27 to 65. By name: name in 1 to 30, number in 33 to 46, admission
// in 49 to 58. Ordem must be the order the items were built in, or the fields are cut in the wrong
// places.
ItemVinculo CamposItemVinculo(const QString &Item, OrdemItens Ordem)
{
    if (Ordem == OrdemItens::PisPasep)
        return {RetiraMascara(colunas(Item, 1, 14)), RetiraMascara(colunas(Item, 17, 26)), colunas(Item, 27, 65)};
    return {RetiraMascara(colunas(Item, 33, 46)), RetiraMascara(colunas(Item, 49, 58)), colunas(Item, 1, 30)};
}

QString InscricaoItemEstabelecimento(const QString &Item)
{
    // A CEI of 12 digits gains two zeros on the left, while a CNPJ already fills the 14
    // characters.
    return ZerosEsquerda(RetiraMascara(colunas(Item, 1, 18)), 14);
}

QString PrefixoItemEstabelecimento(const QString &Item)
{
    return colunas(Item, 21, 22);
}

void MarcaOpcaoAberta(const ChaveEstabelecimento &Chave, const QString &Codigo)
{
    // A null Codigo is replaced before it is bound, so QString(), with which the callers here
    // clear the marker, is not written as an SQL NULL. When no row has the key, the UPDATE changes
    // nothing.
    ComandoSql::executa(
        orvi(),
        QStringLiteral("UPDATE BD8EMP SET InOpcaoAberta = ? WHERE AnBase = ? AND "
                       "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
        {Codigo.isNull() ? QStringLiteral("") : Codigo, Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo});
}

int ExcluiEstabelecimento(const ChaveEstabelecimento &Chave, const ProgressoLote &Progresso)
{
    Transacao transacao;
    MarcaOpcaoAberta(Chave, QStringLiteral("1"));
    // Counted before the first deletion, as the total must stay fixed while the links disappear.
    // The extra step stands for the establishment's own row and is reported at once as step 1.
    const int total = ContaVinculos(Chave).QtdVinculos + 1;
    avisa(Progresso, 1, total);

    // The links go first, in slices, so the progress moves while a large
    // establishment is deleted; its row goes last.
    QSqlQuery fatia = ComandoSql::prepara(
        orvi(), QStringLiteral("DELETE FROM BD8VINC WHERE rowid IN (SELECT rowid FROM BD8VINC WHERE AnBase = ? "
                               "AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ? LIMIT ?)"));
    int excluidos = 0;
    // With 4500 links the total is 4501 and the slices delete 2000, 2000 and 500 rows, reporting
    // 2001, 4001 and 4501. A fourth pass finds nothing and ends the loop. The rowid subquery
    // bounds each slice because SQLite accepts LIMIT directly in a DELETE only when built with
    // that option.
    for (;;) {
        fatia.bindValue(0, Chave.sAnoBase);
        fatia.bindValue(1, Chave.sInscricao);
        fatia.bindValue(2, Chave.sPrefixo);
        fatia.bindValue(3, PassosPorAviso);
        ComandoSql::executa(fatia);
        const int n = fatia.numRowsAffected();
        // Qt answers -1 when the number of rows is not known, so that ends the loop as well as 0
        // does.
        if (n <= 0)
            break;
        excluidos += n;
        avisa(Progresso, std::min(1 + excluidos, total), total);
    }
    // The marker disappears with this row, so nothing is left to count or clear afterwards.
    ComandoSql::executa(orvi(),
                        QStringLiteral("DELETE FROM BD8EMP WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? "
                                       "AND NuPrefixoEstabelecimento = ?"),
                        {Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo});
    transacao.commit();
    return excluidos;
}

// Each item is looked up and deleted before the next one is looked up. Two equal items therefore
// delete two links with the same key values, if there are two, and the answer can be lower than
// the number of items when some match nothing.
int ExcluiVinculosMarcados(const ChaveEstabelecimento &Chave, const QStringList &Itens, OrdemItens Ordem,
                           const ProgressoLote &Progresso)
{
    Transacao transacao;
    MarcaOpcaoAberta(Chave, QStringLiteral("4"));
    const QString condicao = QStringLiteral(
        "SELECT rowid FROM BD8VINC WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? "
        "AND NuPrefixoEstabelecimento = ? AND CoPisPasepEmpregado = ? "
        "AND DaAdmissaoEmpregado = ?");
    // One item deletes one link: the first in key order, as a keyed lookup finds it.
    QSqlQuery porPis = ComandoSql::prepara(orvi(), condicao
                                                       + QStringLiteral(" ORDER BY NoEmpregado, "
                                                                        "NuSequencialRegistro LIMIT 1"));
    QSqlQuery porNome = ComandoSql::prepara(orvi(), condicao
                                                        + QStringLiteral(" AND NoEmpregado = ? ORDER BY "
                                                                         "NuSequencialRegistro LIMIT 1"));
    QSqlQuery apaga = ComandoSql::prepara(orvi(), QStringLiteral("DELETE FROM BD8VINC WHERE rowid = ?"));

    int excluidos = 0;
    for (qsizetype i = 0; i < Itens.size(); ++i) {
        const ItemVinculo item = CamposItemVinculo(Itens[i], Ordem);
        // Links without a real PIS/PASEP are told apart by the name as well.
        const bool comNome = item.Pis.isEmpty() || TodosZeros(item.Pis);
        QSqlQuery &busca = comNome ? porNome : porPis;
        // The order of these values follows the five placeholders of condicao. The name is a sixth
        // one, at index 5, which only porNome has.
        const QVariantList valores{Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo, item.Pis, item.Admissao};
        for (int v = 0; v < valores.size(); ++v)
            busca.bindValue(v, valores[v]);
        if (comNome)
            busca.bindValue(int(valores.size()), item.Nome);
        ComandoSql::executa(busca);
        if (busca.next()) {
            // The rowid must be read before finish(), which discards the result. Finishing first
            // also leaves no SELECT open on the table while the row is deleted.
            apaga.bindValue(0, busca.value(0));
            busca.finish();
            ComandoSql::executa(apaga);
            ++excluidos;
        }
        // Steps count the items gone through, not the links deleted. With 4500 items the reports
        // are 2000, 4000 and, after the counts are written, 4500.
        if ((i + 1) % PassosPorAviso == 0)
            avisa(Progresso, int(i + 1), int(Itens.size()));
    }
    gravaContagem(Chave);
    avisa(Progresso, int(Itens.size()), int(Itens.size()));
    transacao.commit();
    return excluidos;
}

QString CriticaDestinoTransferencia(const QString &AnoBase, const DestinoTransferencia &Destino)
{
    const QString codigo = CriticaInscricao(Destino.Inscricao);
    const bool cnpj = Destino.TipoInscricao == QLatin1String("1");
    const bool cei = Destino.TipoInscricao == QLatin1String("3");
    // These three codes let the check go on; any other is the refusal itself and goes back
    // unchanged.
    if (codigo != QLatin1String("0050") && codigo != QLatin1String("0051") && codigo != QLatin1String("0052"))
        return codigo;
    // "0051" demands type "1" and "0052" demands type "3", while "0050" fits either. So "0051"
    // with type "3" gives "1002", and so does any code with a type that is neither.
    if ((codigo == QLatin1String("0051") && !cnpj) || (codigo == QLatin1String("0052") && !cei) || (!cnpj && !cei))
        return QStringLiteral("1002");
    const QString prefixo = CriticaPrefixo(Destino.Prefixo);
    if (prefixo != Aceito)
        return prefixo;
    if (existeEstabelecimento(AnoBase, Destino.Inscricao, Destino.Prefixo))
        return QStringLiteral("1308");
    return Aceito;
}

ResultadoTransferencia TransfereVinculos(TdmEntradaDados &Dados, const ChaveEstabelecimento &Origem,
                                         const DestinoTransferencia &Destino, const QStringList &Itens,
                                         const ProgressoLote &Progresso)
{
    ResultadoTransferencia resultado;
    Transacao transacao;
    // Checked inside the transaction that then creates the row. A refusal returns without a
    // commit, with Transferidos still 0.
    resultado.Codigo = CriticaDestinoTransferencia(Origem.sAnoBase, Destino);
    if (resultado.Codigo != Aceito)
        return resultado;
    criaDestino(Dados, Origem.sAnoBase, Destino);

    // The items go into a work table, and each slice of them moves in one statement.
    ComandoSql::executa(orvi(), QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ItensTransferencia (Seq INTEGER "
                                               "PRIMARY KEY, Pis TEXT, Admissao TEXT, Nome TEXT)"));
    // The table may be left over on this connection, and old rows would clash with the new Seq
    // values or move links nobody chose.
    ComandoSql::executa(orvi(), QStringLiteral("DELETE FROM temp.ItensTransferencia"));
    QSqlQuery guarda = ComandoSql::prepara(
        orvi(), QStringLiteral("INSERT INTO temp.ItensTransferencia (Seq, Pis, Admissao, Nome) VALUES (?, ?, ?, ?)"));
    for (qsizetype i = 0; i < Itens.size(); ++i) {
        // The layout is fixed here, so items listed by name must not be passed in.
        const ItemVinculo item = CamposItemVinculo(Itens[i], OrdemItens::PisPasep);
        guarda.bindValue(0, qlonglong(i));
        guarda.bindValue(1, item.Pis);
        guarda.bindValue(2, item.Admissao);
        guarda.bindValue(3, item.Nome);
        ComandoSql::executa(guarda);
    }
    // The match is on number, admission and name together, and every link of the origin with these
    // three values moves. Transferidos can thus differ from the number of items. The destination's
    // values are bound first, then the origin's, then the slice.
    QSqlQuery move = ComandoSql::prepara(
        orvi(), QStringLiteral("UPDATE BD8VINC SET CoCgcCeiEstabelecimento = ?, NuPrefixoEstabelecimento = ? "
                               "WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ? "
                               "AND (CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado) IN (SELECT Pis, "
                               "Admissao, Nome FROM temp.ItensTransferencia WHERE Seq >= ? AND Seq < ?)"));
    // Seq is the item's index, so 4500 items move as 0 to 1999, 2000 to 3999 and 4000 to 4499, the
    // upper bound being excluded.
    for (qsizetype inicio = 0; inicio < Itens.size(); inicio += PassosPorAviso) {
        const qsizetype fim = std::min<qsizetype>(inicio + PassosPorAviso, Itens.size());
        const QVariantList valores{Destino.Inscricao, Destino.Prefixo,   Origem.sAnoBase, Origem.sInscricao,
                                   Origem.sPrefixo,   qlonglong(inicio), qlonglong(fim)};
        for (int v = 0; v < valores.size(); ++v)
            move.bindValue(v, valores[v]);
        ComandoSql::executa(move);
        // An unknown row count comes as -1 and must not lower the sum.
        resultado.Transferidos += std::max(0, move.numRowsAffected());
        avisa(Progresso, int(fim), int(Itens.size()));
    }
    ComandoSql::executa(orvi(), QStringLiteral("DROP TABLE temp.ItensTransferencia"));
    const ChaveEstabelecimento destino{Origem.sAnoBase, Destino.Inscricao, Destino.Prefixo};
    gravaContagem(Origem);
    gravaContagem(destino);
    transacao.commit();
    return resultado;
}

QString TipoInscricaoAltVinc(const QString &CodigoInscricao, const ChaveEstabelecimento &Chave)
{
    if (CodigoInscricao == QLatin1String("0051"))
        return QStringLiteral("1");
    if (CodigoInscricao == QLatin1String("0052"))
        return QStringLiteral("3");
    // Any code besides the two above takes the stored type. Without such a row the answer is
    // empty, which AlteraVinculoTodos then refuses with "1307".
    QSqlQuery q = ComandoSql::executa(orvi(),
                                      QStringLiteral("SELECT InInscrEstabelecimento FROM BD8EMP WHERE AnBase = ? AND "
                                                     "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
                                      {Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo});
    return q.next() ? q.value(0).toString() : QString();
}

// All refusals come before the transaction, so they write nothing, not even the marker. Success is
// "1305" and not "0000", which callers must keep in mind when testing the answer.
QString AlteraVinculoTodos(const ChaveEstabelecimento &Chave, const QString &CoVinculo, const QString &TipoInscricao)
{
    const QString codigo = AllTrim(CoVinculo);
    if (codigo.isEmpty())
        return QStringLiteral("1306");
    // A type other than CNPJ or CEI admits no link type at all.
    if ((TipoInscricao != QLatin1String("1") && TipoInscricao != QLatin1String("3"))
        || CriticaVinculoTipoInscricao(codigo, TipoInscricao) != Aceito)
        return QStringLiteral("1307");
    if (ContaVinculos(Chave).QtdVinculos < 1)
        return QStringLiteral("1304");
    Transacao transacao;
    MarcaOpcaoAberta(Chave, QStringLiteral("5"));
    ComandoSql::executa(orvi(),
                        QStringLiteral("UPDATE BD8VINC SET CoVinculo = ? WHERE AnBase = ? AND "
                                       "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
                        {codigo, Chave.sAnoBase, Chave.sInscricao, Chave.sPrefixo});
    // No link is added or removed here, so the marker is cleared directly, without a recount.
    MarcaOpcaoAberta(Chave, QString());
    transacao.commit();
    return QStringLiteral("1305");
}
