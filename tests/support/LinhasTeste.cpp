#include "LinhasTeste.h"

#include "Tabela.h"

namespace LinhasTeste {

Campos estabelecimentoNegativo(const QString &inscricao, const QString &prefixo, const QString &nome,
                               const Campos &mudancas)
{
    Campos c{
        {"AnBase", "2003"}, {"CoCgcCeiEstabelecimento", inscricao}, {"NuPrefixoEstabelecimento", prefixo},
        {"CoCgcVinculado", "00000000000000"}, {"NoRazaoEstabelecimento", nome},
        {"EdEstabelecimento", "RUA DAS FLORES"}, {"NuEnderecoEstabelecimento", "000100"},
        {"NoBairroEstabelecimento", "CENTRO"}, {"CoCepEstabelecimento", "70040010"}, {"CoMunicipio", "5300108"},
        {"NoMunicEstabelecimento", "BRASILIA"}, {"SgUf", "DF"}, {"NuDDD", "61"}, {"NuTelefone", "32251234"},
        {"CoCnae", "01112"}, {"CoNaturezaJuridica", "2062"}, {"NuProprietEstabelecimento", "01"},
        {"MeDataBase", "00"}, {"InInscrEstabelecimento", "1"}, {"InOrviNegEstabelecimento", "1"},
        {"NuVinculosEstabelecimento", "000000"}, {"NuEstrangeirosEstabelec", "00000"}, {"InPorte", "1"},
        {"InOptanteSimples", "2"}, {"InEncerramentoAtividade", "2"}, {"DaEncerramentoAtividade", "00000000"},
        {"InParticipaPAT", "2"}, {"NuVinculoPatMaior5", "000000"}, {"NuVinculoPatMenor5", "000000"},
        {"PoServicoProprio", "000"}, {"PoAdmCozinha", "000"}, {"PoRefeicaoConvenio", "000"},
        {"PoRefeicaoTransportadora", "000"}, {"PoCestaAlimento", "000"}, {"PoAlimentacaoConvenio", "000"},
    };
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

void insere(const QString &tabela, const Campos &campos)
{
    Tabela t(tabela);
    t.open();
    t.append();
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        t.setString(it.key(), it.value());
    t.post();
}

} // namespace LinhasTeste
