#include "common/ugListas.h"

#include "common/ugFuncoes.h"
#include "common/ugMensagens.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"

#include <algorithm>

namespace {

const QString DoisBrancos = QStringLiteral("  ");

// Fills the shared query and answers one item per row.
template <typename MontaItem> QStringList itens(Consulta &consulta, MontaItem monta)
{
    consulta.open();
    QStringList lista;
    for (; !consulta.eof(); consulta.next())
        lista << monta(consulta);
    return lista;
}

} // namespace

QString ItemListaEstabelecimento(const QString &CoCgcCeiEstabelecimento, const QString &InInscrEstabelecimento,
                                 const QString &NuPrefixoEstabelecimento, const QString &NoRazaoEstabelecimento)
{
    return AlinhaEsquerda(FormataInscricao(CoCgcCeiEstabelecimento, InInscrEstabelecimento), 18) + DoisBrancos
           + AlinhaEsquerda(NuPrefixoEstabelecimento, 2) + DoisBrancos + NoRazaoEstabelecimento;
}

QString ItemListaVinculo(const QString &CoPisPasepEmpregado, const QString &DaAdmissaoEmpregado,
                         const QString &NoEmpregado, const QString &Ordem)
{
    const QString pis = AlinhaEsquerda(FormataPISPASEP(CoPisPasepEmpregado), 14);
    const QString admissao = AlinhaEsquerda(FormataData(DaAdmissaoEmpregado), 10);
    if (Ordem == QLatin1String("0"))
        return pis + DoisBrancos + admissao + DoisBrancos + NoEmpregado;
    return AlinhaEsquerda(NoEmpregado, 30) + DoisBrancos + pis + DoisBrancos + admissao;
}

QStringList ColunasOrdemEmpregados(const QString &Ordem)
{
    if (Ordem == QLatin1String("0"))
        return {QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("DaAdmissaoEmpregado"),
                QStringLiteral("NoEmpregado"), QStringLiteral("NuSequencialRegistro")};
    return {QStringLiteral("NoEmpregado"), QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("DaAdmissaoEmpregado"),
            QStringLiteral("NuSequencialRegistro")};
}

QStringList ItensEstabelecimentos(const QString &AnoBase, const QString &Opcao, const QString &Ordem)
{
    const bool comEmpregados = Opcao == QLatin1String("N");
    Consulta &consulta = dmBrivon->quBd8Emp;
    consulta.close();
    consulta.setSql(QStringLiteral("SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
                                   "InInscrEstabelecimento FROM BD8EMP WHERE AnBase = :AnBase")
                    + (comEmpregados ? QStringLiteral(" AND InOrviNegEstabelecimento = :Negativa") : QString())
                    + (Ordem == QLatin1String("0")
                           ? QStringLiteral(" ORDER BY CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento")
                           : QStringLiteral(" ORDER BY NoRazaoEstabelecimento")));
    consulta.setParam(QStringLiteral("AnBase"), AnoBase);
    if (comEmpregados)
        consulta.setParam(QStringLiteral("Negativa"), QStringLiteral("0"));
    return itens(consulta, [](const Consulta &c) {
        return ItemListaEstabelecimento(c.asString(QStringLiteral("CoCgcCeiEstabelecimento")),
                                        c.asString(QStringLiteral("InInscrEstabelecimento")),
                                        c.asString(QStringLiteral("NuPrefixoEstabelecimento")),
                                        c.asString(QStringLiteral("NoRazaoEstabelecimento")));
    });
}

QStringList ItensEmpregados(const QString &AnoBase, const QString &CoCgcCei, const QString &Prefixo,
                            const QString &Ordem)
{
    Consulta &consulta = dmBrivon->quBd8Emp;
    consulta.close();
    consulta.setSql(QStringLiteral("SELECT CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado FROM BD8VINC "
                                   "WHERE AnBase = :AnBase AND CoCgcCeiEstabelecimento = :CoCgcCei "
                                   "AND NuPrefixoEstabelecimento = :Prefixo ORDER BY ")
                    + ColunasOrdemEmpregados(Ordem).join(QStringLiteral(", ")));
    consulta.setParam(QStringLiteral("AnBase"), AnoBase);
    consulta.setParam(QStringLiteral("CoCgcCei"), CoCgcCei);
    consulta.setParam(QStringLiteral("Prefixo"), Prefixo);
    return itens(consulta, [&Ordem](const Consulta &c) {
        return ItemListaVinculo(c.asString(QStringLiteral("CoPisPasepEmpregado")),
                                c.asString(QStringLiteral("DaAdmissaoEmpregado")),
                                c.asString(QStringLiteral("NoEmpregado")), Ordem);
    });
}

QString RetiraMascara(const QString &S)
{
    QString r = S;
    r.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return r;
}

void AvisaOpcaoAberta(const QString &AnBase, const QString &Inscricao, const QString &Prefixo)
{
    Tabela &empresa = dmEntradaDados->ta8Empresa;
    const bool estavaAberta = empresa.isOpen();
    if (!estavaAberta)
        empresa.open();
    if (empresa.findKey({AnBase, Inscricao, Prefixo})) {
        const QString codigo = empresa.asString(QStringLiteral("InOpcaoAberta"));
        if (!codigo.isEmpty()) {
            // "2", codes above "5" and a character that is not a digit show nothing.
            QString aviso;
            switch (codigo[0].unicode()) {
            case u'0': aviso = QStringLiteral("0500"); break;
            case u'1': aviso = QStringLiteral("0501"); break;
            case u'3': aviso = QStringLiteral("0502"); break;
            case u'4': aviso = QStringLiteral("0503"); break;
            case u'5': aviso = QStringLiteral("0504"); break;
            default: break;
            }
            if (!aviso.isEmpty())
                MostraMensagemDetalhe(aviso, empresa.asString(QStringLiteral("CoCgcCeiEstabelecimento")),
                                      empresa.asString(QStringLiteral("NoRazaoEstabelecimento")),
                                      empresa.asString(QStringLiteral("InInscrEstabelecimento")),
                                      empresa.asString(QStringLiteral("NuPrefixoEstabelecimento")));
            empresa.edit();
            empresa.setString(QStringLiteral("InOpcaoAberta"), QString());
            empresa.post();
        }
    }
    if (!estavaAberta)
        empresa.close();
}
