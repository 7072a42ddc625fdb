#include "tests/reports/DeclaracaoTeste.h"

#include "platform/Tabela.h"

namespace DeclaracaoTeste {

void insere(const QString &tabela, const Campos &campos)
{
    Tabela t(tabela);
    t.open();
    t.append();
    for (const auto &[campo, valor] : campos)
        t.setString(campo, valor);
    t.post();
    t.close();
}

Campos estabelecimento(const QString &inscricao, const QString &prefixo, const QString &nome, bool comVinculos)
{
    return {{QStringLiteral("AnBase"), QStringLiteral("2003")},
            {QStringLiteral("CoCgcCeiEstabelecimento"), inscricao},
            {QStringLiteral("NuPrefixoEstabelecimento"), prefixo},
            {QStringLiteral("NoRazaoEstabelecimento"), nome},
            {QStringLiteral("InInscrEstabelecimento"), QStringLiteral("1")},
            {QStringLiteral("InOrviNegEstabelecimento"), comVinculos ? QStringLiteral("0") : QStringLiteral("1")},
            {QStringLiteral("InEncerramentoAtividade"), QStringLiteral("2")},
            {QStringLiteral("CoCepEstabelecimento"), QStringLiteral("70000123")},
            {QStringLiteral("CoMunicipio"), QStringLiteral("5300108")}};
}

Campos vinculo(const QString &inscricao, const QString &prefixo, const QString &pis, const QString &nome)
{
    return {{QStringLiteral("AnBase"), QStringLiteral("2003")},
            {QStringLiteral("CoCgcCeiEstabelecimento"), inscricao},
            {QStringLiteral("NuPrefixoEstabelecimento"), prefixo},
            {QStringLiteral("CoPisPasepEmpregado"), pis},
            {QStringLiteral("NoEmpregado"), nome},
            {QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01031999")},
            {QStringLiteral("DaNascimentoEmpregado"), QStringLiteral("02041970")},
            {QStringLiteral("VaSalContratualEmpregado"), QStringLiteral("000000050")},
            {QStringLiteral("VaJaneiroEmpregado"), QStringLiteral("000000005")},
            {QStringLiteral("VaFevereiroEmpregado"), QStringLiteral("000150001")},
            {QStringLiteral("VaMarcoEmpregado"), QStringLiteral("000000000")},
            {QStringLiteral("Va13AdiantamentoEmpregado"), QStringLiteral("000000005")},
            {QStringLiteral("Me13AdiantamentoEmpregado"), QStringLiteral("11")},
            {QStringLiteral("CoCausaDesligamento"), QStringLiteral("00")},
            {QStringLiteral("DaDesligamentoEmpregado"), QStringLiteral("0000")},
            {QStringLiteral("InSexo"), QStringLiteral("2")}};
}

} // namespace DeclaracaoTeste
