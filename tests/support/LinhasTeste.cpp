#include "tests/support/LinhasTeste.h"

#include "db/BancoOrvi.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Tabela.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace LinhasTeste {

Campos com(Campos base, const Campos &mudancas)
{
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

Campos estabelecimentoNegativo(const QString &inscricao, const QString &prefixo, const QString &nome,
                               const Campos &mudancas)
{
    Campos c{
        {"AnBase", "2003"},
        {"CoCgcCeiEstabelecimento", inscricao},
        {"NuPrefixoEstabelecimento", prefixo},
        {"CoCgcVinculado", "00000000000000"},
        {"NoRazaoEstabelecimento", nome},
        {"EdEstabelecimento", "RUA DAS FLORES"},
        {"NuEnderecoEstabelecimento", "000100"},
        {"NoBairroEstabelecimento", "CENTRO"},
        {"CoCepEstabelecimento", "70040010"},
        {"CoMunicipio", "5300108"},
        {"NoMunicEstabelecimento", "BRASILIA"},
        {"SgUf", "DF"},
        {"NuDDD", "61"},
        {"NuTelefone", "32251234"},
        {"CoCnae", "01112"},
        {"CoNaturezaJuridica", "2062"},
        {"NuProprietEstabelecimento", "01"},
        {"MeDataBase", "00"},
        {"InInscrEstabelecimento", "1"},
        {"InOrviNegEstabelecimento", "1"},
        {"NuVinculosEstabelecimento", "000000"},
        {"NuEstrangeirosEstabelec", "00000"},
        {"InPorte", "1"},
        {"InOptanteSimples", "2"},
        {"InEncerramentoAtividade", "2"},
        {"DaEncerramentoAtividade", "00000000"},
        {"InParticipaPAT", "2"},
        {"NuVinculoPatMaior5", "000000"},
        {"NuVinculoPatMenor5", "000000"},
        {"PoServicoProprio", "000"},
        {"PoAdmCozinha", "000"},
        {"PoRefeicaoConvenio", "000"},
        {"PoRefeicaoTransportadora", "000"},
        {"PoCestaAlimento", "000"},
        {"PoAlimentacaoConvenio", "000"},
    };
    return com(c, mudancas);
}

Campos responsavelValido()
{
    return {
        {"CoCgcCeiResponsavel", "11222333000181"},
        {"InInscrResponsavel", "1"},
        {"NoResponsavelArquivo", "CONTABIL MODELO LTDA"},
        {"EdLogradouroRespArquivo", "RUA DAS FLORES"},
        {"NuLogradouroRespArquivo", "000100"},
        {"DaRetificacao", "00000000"},
        {"NoBairroRespArquivo", "CENTRO"},
        {"CoCepRespArquivo", "70040010"},
        {"CoMunicipioRespArquivo", "5300108"},
        {"NoMunicipioRespArquivo", "BRASILIA"},
        {"SgUfRespArquivo", "DF"},
        {"NuFoneDDD", "61"},
        {"NuFoneAssinante", "32251234"},
        {"InRetificacao", "0"},
        {"InAntecipacao", "0"},
        {"DaGeracao", "15012004"},
    };
}

Campos estabelecimentoValido(const QString &inscricao, const QString &prefixo)
{
    return {
        {"AnBase", "2003"},
        {"CoCgcCeiEstabelecimento", inscricao},
        {"NuPrefixoEstabelecimento", prefixo},
        {"CoCgcVinculado", "00000000000000"},
        {"NoRazaoEstabelecimento", "EMPRESA MODELO LTDA"},
        {"EdEstabelecimento", "RUA DAS FLORES"},
        {"NuEnderecoEstabelecimento", "000100"},
        {"NoBairroEstabelecimento", "CENTRO"},
        {"CoCepEstabelecimento", "70040010"},
        {"CoMunicipio", "5300108"},
        {"NoMunicEstabelecimento", "BRASILIA"},
        {"SgUf", "DF"},
        {"NuDDD", "61"},
        {"NuTelefone", "32251234"},
        {"CoCnae", "01112"},
        {"CoNaturezaJuridica", "2062"},
        {"NuProprietEstabelecimento", "01"},
        {"MeDataBase", "05"},
        {"InInscrEstabelecimento", "1"},
        {"InOrviNegEstabelecimento", "0"},
        {"NuVinculosEstabelecimento", "000001"},
        {"NuEstrangeirosEstabelec", "00000"},
        {"InPorte", "1"},
        {"InOptanteSimples", "2"},
        {"InEncerramentoAtividade", "2"},
        {"DaEncerramentoAtividade", "00000000"},
        {"InParticipaPAT", "2"},
        {"NuVinculoPatMaior5", "000000"},
        {"NuVinculoPatMenor5", "000000"},
        {"PoServicoProprio", "000"},
        {"PoAdmCozinha", "000"},
        {"PoRefeicaoConvenio", "000"},
        {"PoRefeicaoTransportadora", "000"},
        {"PoCestaAlimento", "000"},
        {"PoAlimentacaoConvenio", "000"},
    };
}

Campos vinculoValido(const QString &inscricao, const QString &pis, const QString &prefixo)
{
    Campos c{
        {"AnBase", "2003"},
        {"CoCgcCeiEstabelecimento", inscricao},
        {"NuPrefixoEstabelecimento", prefixo},
        {"CoPisPasepEmpregado", pis},
        {"DaAdmissaoEmpregado", "01022000"},
        {"NoEmpregado", "JOSE DA SILVA"},
        {"NuSequencialRegistro", "000001"},
        {"DaNascimentoEmpregado", "15031970"},
        {"CoNacionalidade", "10"},
        {"AnChegadaEmpregado", "0000"},
        {"CoInstrucao", "7"},
        {"NuCartTrabEmpregado", "00012345678"},
        {"CoCpfEmpregado", "12345678909"},
        {"CoTipoAdmissao", "2"},
        {"VaSalContratualEmpregado", "000100000"},
        {"CoTipoSalarioContratual", "1"},
        {"HoSemanaisEmpregado", "44"},
        {"CoCbo", "512105"},
        {"CoVinculo", "10"},
        {"CoCausaDesligamento", "00"},
        {"DaDesligamentoEmpregado", "0000"},
        {"Me13AdiantamentoEmpregado", "11"},
        {"Va13AdiantamentoEmpregado", "000050000"},
        {"Me13ParcelaFinalEmpregado", "12"},
        {"Va13ParcelaFinalEmpregado", "000050000"},
        {"CoTipoRaca", "2"},
        {"InDeficienteFisico", "2"},
        {"VaAvisoPrevioEmpregado", "000000000"},
        {"InAlvaraEmpregado", "2"},
        {"InSexo", "1"},
        {"CoMotivoPrimAfas", "00"},
        {"DaInicioprimeiroAfas", "0000"},
        {"DaFinalPrimeiroAfas", "0000"},
        {"CoMotivoSeguAfas", "00"},
        {"DaInicioSegundoAfas", "0000"},
        {"DaFinalSegundoAfas", "0000"},
        {"CoMotivoTercAfas", "00"},
        {"DaInicioTerceiroAfas", "0000"},
        {"DaFinalTerceiroAfas", "0000"},
    };
    for (const char *mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                            "Outubro", "Novembro", "Dezembro"})
        c.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), QStringLiteral("000100000"));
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

QStringList linhas(const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = ComandoSql::executa(Conexao::conexao(BancoOrvi::NomeConexao), sql, valores);
    QStringList l;
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << q.value(i).toString();
        l << v.join(QLatin1Char('|'));
    }
    return l;
}

} // namespace LinhasTeste
