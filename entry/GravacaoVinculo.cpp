/*
 * Converts the money texts of an employment link, fills its row, and stores or deletes it along
 * with the establishment's counts. The values from ConverteValores feed EscreveCamposVinculo,
 * which must run before GravaVinculo posts the row. Storing and deleting both recount after the
 * link has changed and before the commit, so the links and the counts change together or not at
 * all.
 */
#include "entry/GravacaoVinculo.h"

#include "common/ugFuncoes.h"
#include "db/udmEntradaDados.h"
#include "entry/DadosEmpregRemuneracao.h"
#include "platform/ErroMotor.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"

namespace {

// Counts the links and writes the counts into the establishment's row.
ContagemVinculos gravaContagem(TdmEntradaDados &dados, const ChaveEstabelecimento &chave)
{
    const ContagemVinculos contagem = ContaVinculos(chave);
    Tabela &empresa = dados.ta8Empresa;
    // A missing establishment throws instead of being skipped, so the caller never reaches its
    // commit and the link's change is not kept without its counts.
    if (!empresa.findKey({chave.sAnoBase, chave.sInscricao, chave.sPrefixo}))
        throw ErroMotor(
            ErroMotor::ErroGeral,
            QStringLiteral("Establishment not found: %1 %2 %3").arg(chave.sAnoBase, chave.sInscricao, chave.sPrefixo));
    empresa.edit();
    // Both counts are stored as zero-filled text: 12 links become "000012" and 3 foreigners
    // "00003".
    empresa.setString(QStringLiteral("NuVinculosEstabelecimento"),
                      ZerosEsquerda(QString::number(contagem.QtdVinculos), 6));
    empresa.setString(QStringLiteral("NuEstrangeirosEstabelec"),
                      ZerosEsquerda(QString::number(contagem.QtdEstrangeiros), 5));
    empresa.post();
    return contagem;
}

void preenche(Tabela &vinculo, const QString &campo, int largura)
{
    // Trimming comes first because blanks would use up the width: " 8" at width 2 must become
    // "08".
    vinculo.setString(campo, ZerosEsquerda(AllTrim(vinculo.asString(campo)), largura));
}

} // namespace

ConversaoValores ConverteValores(const TextosValores &Textos)
{
    ConversaoValores conversao;
    ValoresArmazenados &valores = conversao.valores;
    // Once a code is set, the remaining calls return at once, so the order of the calls below
    // decides which control is reported.
    auto converte = [&conversao](const QString &texto, const QString &controle, QString &destino) {
        if (conversao.codigo != QLatin1String("0000"))
            return;
        const ValorChecado leitura = ChecaValor(texto);
        if (leitura.codigo != QLatin1String("0000")) {
            conversao.codigo = leitura.codigo;
            conversao.controle = controle;
            return;
        }
        destino = leitura.centavos;
    };
    converte(Textos.AvisoPrevio, QStringLiteral("edAvisoPrevio"), valores.AvisoPrevio);
    // The list gets its size before the loop because `converte` writes through a reference to an
    // existing element.
    valores.Meses.resize(12);
    for (int i = 0; i < 12; ++i)
        converte(Textos.Meses.value(i), EditsMeses()[i], valores.Meses[i]);
    converte(Textos.Adiantamento, QStringLiteral("edAdiantamento"), valores.Adiantamento);
    converte(Textos.ParcelaFinal, QStringLiteral("edParcelaFinal"), valores.ParcelaFinal);
    converte(Textos.Salario, QStringLiteral("edSalario"), valores.Salario);
    // After a refusal the values not yet converted are empty and both flags are still false, so
    // they mean nothing unless `codigo` is "0000".
    if (conversao.codigo != QLatin1String("0000"))
        return conversao;

    conversao.mediaExcedida = !VerificaMediaDecimoTerceiro(valores.Meses, valores.Adiantamento, valores.ParcelaFinal);
    // The notice pay and the contractual salary are left out of the sum: a link with only those
    // filled still counts as all zero.
    conversao.tudoZero = SomaZero(valores.Meses + QStringList{valores.Adiantamento, valores.ParcelaFinal});
    return conversao;
}

void EscreveCamposVinculo(Tabela &Vinculo, const ChaveEstabelecimento &Chave, const ValoresArmazenados &Valores)
{
    Vinculo.setString(QStringLiteral("AnBase"), Chave.sAnoBase);
    Vinculo.setString(QStringLiteral("CoCgcCeiEstabelecimento"), Chave.sInscricao);
    Vinculo.setString(QStringLiteral("NuPrefixoEstabelecimento"), Chave.sPrefixo);

    static const QList<QPair<const char *, int>> larguras{
        {"HoSemanaisEmpregado", 2},  {"AnChegadaEmpregado", 4},        {"NuCartTrabEmpregado", 11},
        {"CoCpfEmpregado", 11},      {"CoCausaDesligamento", 2},       {"DaDesligamentoEmpregado", 4},
        {"CoMotivoPrimAfas", 2},     {"CoMotivoSeguAfas", 2},          {"CoMotivoTercAfas", 2},
        {"DaInicioprimeiroAfas", 4}, {"DaFinalPrimeiroAfas", 4},       {"DaInicioSegundoAfas", 4},
        {"DaFinalSegundoAfas", 4},   {"DaInicioTerceiroAfas", 4},      {"DaFinalTerceiroAfas", 4},
        {"QtDiasAfas", 3},           {"Me13AdiantamentoEmpregado", 2}, {"Me13ParcelaFinalEmpregado", 2}};
    // These fields are padded from what the row already holds, so the form's texts must be in the
    // row before this call.
    for (const auto &[campo, largura] : larguras)
        preenche(Vinculo, QLatin1String(campo), largura);

    Vinculo.setString(QStringLiteral("VaAvisoPrevioEmpregado"), Valores.AvisoPrevio);
    Vinculo.setString(QStringLiteral("VaSalContratualEmpregado"), Valores.Salario);
    static const char *const meses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // The names follow the order of `Meses`: index 0 gives "VaJaneiroEmpregado" and index 11
    // "VaDezembroEmpregado".
    for (int i = 0; i < 12; ++i)
        Vinculo.setString(QStringLiteral("Va%1Empregado").arg(QLatin1String(meses[i])), Valores.Meses.value(i));
    Vinculo.setString(QStringLiteral("Va13AdiantamentoEmpregado"), Valores.Adiantamento);
    Vinculo.setString(QStringLiteral("Va13ParcelaFinalEmpregado"), Valores.ParcelaFinal);
}

QString GravaVinculo(TdmEntradaDados &Dados, const ChaveEstabelecimento &Chave, ContagemVinculos &Contagem)
{
    try {
        // Being local to the try block, the transaction has ended before the handler runs, so the
        // cancel below happens outside it.
        Transacao transacao;
        // The post precedes the count so that a new link is included in the totals.
        Dados.ta8Empreg.post();
        Contagem = gravaContagem(Dados, Chave);
        transacao.commit();
    } catch (const ErroMotor &erro) {
        // Only a duplicate key becomes a code for the user; every other engine error goes on to
        // the caller unchanged.
        if (erro.codigo() != ErroMotor::ChaveDuplicada)
            throw;
        Dados.ta8Empreg.cancel();
        return QStringLiteral("1059");
    }
    return QStringLiteral("0000");
}

ContagemVinculos ExcluiVinculo(TdmEntradaDados &Dados, const ChaveEstabelecimento &Chave)
{
    Transacao transacao;
    // The keyed values are dropped with the row, never posted first.
    if (Dados.ta8Empreg.state() != Tabela::Estado::Navegacao)
        Dados.ta8Empreg.cancel();
    Dados.ta8Empreg.deleteRecord();
    // Counted after the delete; the other way round the establishment's row would still include
    // the deleted link.
    const ContagemVinculos contagem = gravaContagem(Dados, Chave);
    transacao.commit();
    return contagem;
}
