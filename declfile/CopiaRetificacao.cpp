#include "declfile/CopiaRetificacao.h"

#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"

namespace {

const QString PisZerado = QStringLiteral("00000000000");

void copiaLinha(const Tabela &origem, Tabela &destino)
{
    destino.append();
    for (const DefinicaoCampo &campo : origem.estrutura().campos)
        destino.setString(campo.nome, origem.asString(campo.nome));
    destino.post();
}

// A failure that ends the copy: its message was shown.
struct CopiaRecusada { };

[[noreturn]] void recusa(const QString &mensagem)
{
    MostraMensagem(mensagem);
    throw CopiaRecusada();
}

} // namespace

bool CriaTabelasRetificacao()
{
    for (const auto &[origem, destino] :
         {std::pair{"BD8RESP", "Te8Resp"}, std::pair{"BD8EMP", "Te8Emp"}, std::pair{"BD8VINC", "Te8Vinc"}})
        if (!ClonaEstruturaTabela(QLatin1String(origem), QLatin1String(destino), QStringLiteral("Orvi2003"), true)) {
            Dialogos::erro(QStringLiteral("Erro na inicialização dos arquivos para gravação de declaração.\n"
                                          "Processo será interrompido"));
            return false;
        }
    return true;
}

bool CopiaSelecaoRetificacao(const QList<EstabelecimentoRetificacao> &escolha)
{
    try {
        Transacao transacao;
        Tabela ta8Resp(QStringLiteral("BD8RESP")), ta8Emp(QStringLiteral("BD8EMP")), ta8Vinc(QStringLiteral("BD8VINC"));
        Tabela te8Resp(QStringLiteral("Te8Resp")), te8Emp(QStringLiteral("Te8Emp")), te8Vinc(QStringLiteral("Te8Vinc"));
        for (const char *trabalho : {"Te8Resp", "Te8Emp", "Te8Vinc"}) {
            Consulta esvazia;
            esvazia.setSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(trabalho)));
            esvazia.execSql();
        }
        for (Tabela *t : {&ta8Resp, &ta8Emp, &ta8Vinc, &te8Resp, &te8Emp, &te8Vinc})
            t->open();
        if (!ta8Resp.eof())
            copiaLinha(ta8Resp, te8Resp);
        for (const EstabelecimentoRetificacao &e : escolha) {
            if (!e.escolhido)
                continue;
            if (!ta8Emp.findKey({e.AnBase, e.CoCgcCeiEstabelecimento, e.NuPrefixoEstabelecimento}))
                recusa(QStringLiteral("1925"));
            copiaLinha(ta8Emp, te8Emp);
            for (const VinculoRetificacao &v : e.vinculos) {
                QStringList campos{QStringLiteral("AnBase"), QStringLiteral("CoCgcCeiEstabelecimento"),
                                   QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("CoPisPasepEmpregado"),
                                   QStringLiteral("DaAdmissaoEmpregado")};
                QStringList valores{e.AnBase, e.CoCgcCeiEstabelecimento, e.NuPrefixoEstabelecimento,
                                    v.CoPisPasepEmpregado, v.DaAdmissaoEmpregado};
                if (!v.NoEmpregado.isEmpty()) {
                    campos << QStringLiteral("NoEmpregado");
                    valores << v.NoEmpregado;
                }
                if (!ta8Vinc.locate(campos, valores))
                    recusa(QStringLiteral("1925"));
                try {
                    copiaLinha(ta8Vinc, te8Vinc);
                } catch (const ErroMotor &erro) {
                    if (erro.codigo() != ErroMotor::ChaveDuplicada)
                        throw;
                    recusa(QStringLiteral("1926"));
                }
            }
        }
        transacao.commit();
        return true;
    } catch (const CopiaRecusada &) {
        return false;
    } catch (const ErroMotor &erro) {
        // Never a rectification that silently lacks a link.
        Dialogos::erro(QStringLiteral("Não foi possível copiar a seleção da retificação; nada foi gravado.\n")
                       + erro.mensagem());
        return false;
    }
}
