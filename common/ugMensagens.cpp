#include "common/ugMensagens.h"

#include "common/ugFuncoes.h"
#include "db/udmBrivon.h"
#include "platform/Dialogos.h"

namespace {

const QString RespostaNao = QStringLiteral("mrNo");

QString nomeBotao(Dialogos::Resposta resposta)
{
    switch (resposta) {
    case Dialogos::Nenhuma: return QStringLiteral("Erro de Memoria");
    case Dialogos::Ok: return QStringLiteral("mrOk");
    case Dialogos::Cancela: return QStringLiteral("mrCancel");
    case Dialogos::Abortar: return QStringLiteral("mrAbort");
    case Dialogos::Repetir: return QStringLiteral("mrRetry");
    case Dialogos::Ignorar: return QStringLiteral("mrIgnore");
    case Dialogos::Sim: return QStringLiteral("mrYes");
    case Dialogos::Nao: return RespostaNao;
    }
    return QStringLiteral("Erro de Memoria");
}

// Positions the catalogue on the number; a number it lacks gets an error box naming it,
// never the text of whatever row the catalogue stood on.
bool localiza(const QString &NuMensagem)
{
    if (dmBrivon && dmBrivon->taMensagem.isOpen() && dmBrivon->taMensagem.findKey({NuMensagem}))
        return true;
    Dialogos::erro(QStringLiteral("Mensagem %1 não encontrada no catálogo de mensagens.").arg(NuMensagem));
    return false;
}

} // namespace

QString MostraMensagem(const QString &NuMensagem)
{
    if (!localiza(NuMensagem))
        return RespostaNao;
    const Tabela &catalogo = dmBrivon->taMensagem;
    const QString texto = catalogo.asString(QStringLiteral("TxMensagem"));
    const QString tipo = catalogo.asString(QStringLiteral("TpMensagem"));

    Dialogos::Caixa caixa;
    caixa.texto = texto;
    if (tipo == QLatin1String("CNF")) {
        caixa.tipo = Dialogos::Tipo::Confirmacao;
        caixa.botoes = Dialogos::Sim | Dialogos::Nao;
        // A question closed without an answer is not a Yes.
        return Dialogos::mostra(caixa) == Dialogos::Sim ? QStringLiteral("mrYes") : RespostaNao;
    }
    if (tipo == QLatin1String("WAR"))
        caixa.tipo = Dialogos::Tipo::Aviso;
    else if (tipo == QLatin1String("INF"))
        caixa.tipo = Dialogos::Tipo::Informacao;
    else if (tipo == QLatin1String("ERR"))
        caixa.tipo = Dialogos::Tipo::Erro;
    else
        return RespostaNao;
    caixa.botoes = Dialogos::Ok;
    return nomeBotao(Dialogos::mostra(caixa));
}

void MostraMensagemDetalhe(const QString &NuMensagem, const QString &Inscricao, const QString &Nome,
                           const QString &TipoInscricao, const QString &Prefixo)
{
    if (!localiza(NuMensagem))
        return;
    const QString separador = QStringLiteral("  - ");
    Dialogos::informacao(FormataInscricao(Inscricao, TipoInscricao) + separador + Prefixo + separador + Nome
                         + QStringLiteral("   \r") + dmBrivon->taMensagem.asString(QStringLiteral("TxMensagem")));
}
