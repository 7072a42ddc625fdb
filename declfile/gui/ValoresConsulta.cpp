#include "declfile/gui/ValoresConsulta.h"

#include "common/ugFuncoes.h"
#include "declfile/FormatosDeclaracao.h"
#include "rules/ConsultaApoio.h"

namespace F = FormatosDeclaracao;

namespace ValoresConsulta {

namespace {

QString v(const Linha &l, const char *campo)
{
    return l.value(QString::fromLatin1(campo).toLower());
}

bool logico(const QString &valor)
{
    return valor == QLatin1String("1") || valor.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// A date the file leaves blank shows blank, not a pair of separators.
QString dataOuBranco(const QString &data)
{
    return AllTrim(data).isEmpty() ? QString() : FormataData(data);
}

QString marca(bool marcado)
{
    return marcado ? QStringLiteral("1") : QString();
}

bool simX(const QString &valor)
{
    return valor == QLatin1String("1") || valor.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

// The code, and " - " and its name when the lookup table holds it.
QString comNome(const char *tabela, const char *campoNome, const QString &codigo)
{
    const auto nome = ConsultaApoio::atual().campo(QLatin1String(tabela), AllTrim(codigo), QLatin1String(campoNome));
    return nome ? codigo + QStringLiteral(" - ") + *nome : codigo;
}

QString nomeApenas(const char *tabela, const char *campoNome, const QString &codigo)
{
    return ConsultaApoio::atual()
        .campo(QLatin1String(tabela), AllTrim(codigo), QLatin1String(campoNome))
        .value_or(QString());
}

QString dataOuVazio(const QString &data, QString (*formata)(const QString &))
{
    return F::VazioOuZeros(data) ? QString() : formata(data);
}

QString dinheiro(const QString &valor)
{
    return F::fFormataValorConsulta(AllTrim(valor).isEmpty() ? QStringLiteral("000000000") : valor);
}

QString mes13(const QString &mes)
{
    return F::VazioOuZeros(mes) ? QString() : mes + QStringLiteral(" - ") + MesPorExtenso(mes);
}

} // namespace

Linha Responsavel(const Linha &r)
{
    Linha c;
    c[QStringLiteral("cbRecibo")] = marca(logico(v(r, "InReciboParaRespArquivo")));
    c[QStringLiteral("edEmail")] = v(r, "TxEMailRespArquivo");
    const QString tipo = v(r, "InInscrResponsavel");
    const QString inscricao = v(r, "CoCgcCeiResponsavel");
    c[QStringLiteral("edInscricao")] = tipo == QLatin1String("1") || tipo == QLatin1String("3")
                                               || tipo == QLatin1String("4")
                                           ? FormataInscricaoCPF(inscricao, tipo)
                                           : inscricao;
    c[QStringLiteral("edNome")] = v(r, "NoResponsavelArquivo");
    c[QStringLiteral("edTelefone")] = F::Telefone(v(r, "NuFoneDDD"), v(r, "NuFoneAssinante"));
    c[QStringLiteral("edLogradouro")] = v(r, "EdLogradouroRespArquivo");
    c[QStringLiteral("edComplemento")] = v(r, "TxComplementoRespArquivo");
    c[QStringLiteral("edBairro")] = v(r, "NoBairroRespArquivo");
    c[QStringLiteral("edNomeMunicipio")] = v(r, "NoMunicipioRespArquivo");
    c[QStringLiteral("edUf")] = v(r, "SgUfRespArquivo");
    c[QStringLiteral("edNumero")] = RetiraZerosEsquerda(v(r, "NuLogradouroRespArquivo"));
    c[QStringLiteral("edCep")] = F::Cep(v(r, "CoCepRespArquivo"));
    c[QStringLiteral("edMunicipio")] = F::Municipio(v(r, "CoMunicipioRespArquivo"));
    c[QStringLiteral("cbRetificacao")] = marca(logico(v(r, "InRetificacao")));
    const QString data = v(r, "DaRetificacao");
    c[QStringLiteral("edDataRetificacao")] = AllTrim(data) == QLatin1String("00000000") ? QString()
                                                                                        : dataOuBranco(data);
    return c;
}

Linha Estabelecimento(const Linha &e)
{
    Linha c;
    const bool semEmpregados = v(e, "InOrviNegEstabelecimento") != QLatin1String("0");
    c[QStringLiteral("paOrvi")] = semEmpregados ? QStringLiteral("ORVI sem Empregados")
                                                : QStringLiteral("ORVI com Empregados");
    c[QStringLiteral("bbEmpregados")] = marca(!semEmpregados);
    const QString porte = v(e, "InPorte");
    QString tipoEmpresa = porte == QLatin1String("1")   ? QStringLiteral("Microempresa")
                          : porte == QLatin1String("2") ? QStringLiteral("Pequeno Porte")
                          : porte == QLatin1String("3") ? QStringLiteral("Outros")
                                                        : QStringLiteral(" ");
    if (v(e, "InOptanteSimples") == QLatin1String("1"))
        tipoEmpresa += QStringLiteral(" e Opta pelo Simples");
    c[QStringLiteral("paTipoEmpresa")] = tipoEmpresa;
    const QString encerramento = v(e, "DaEncerramentoAtividade");
    c[QStringLiteral("paEncerrou")] = v(e, "InEncerramentoAtividade") == QLatin1String("1")
                                          ? QStringLiteral("Encerrou as Atividades: ") + FormataData(encerramento)
                                          : QStringLiteral(" ");
    c[QStringLiteral("paInfo")] = encerramento.mid(4, 4) == QLatin1String("2004")
                                      ? QStringLiteral("Antecipação Ano-Base 2004")
                                      : QStringLiteral("Declaração Ano-Base 2003");
    c[QStringLiteral("paPAT")] = v(e, "InParticipaPAT") == QLatin1String("1") ? QStringLiteral("Participa do PAT")
                                                                              : QStringLiteral("Não Participa do PAT");
    for (const char *pat :
         {"NuVinculoPatMaior5", "NuVinculoPatMenor5", "PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio",
          "PoRefeicaoTransportadora", "PoCestaAlimento", "PoAlimentacaoConvenio"})
        c[QLatin1String(pat)] = v(e, pat);
    const QString tipo = v(e, "InInscrEstabelecimento");
    const QString inscricao = v(e, "CoCgcCeiEstabelecimento");
    c[QStringLiteral("edInscricao")] = tipo == QLatin1String("1") || tipo == QLatin1String("2")
                                               || tipo == QLatin1String("3")
                                           ? FormataInscricao(inscricao, tipo)
                                           : inscricao;
    c[QStringLiteral("edPrefixo")] = v(e, "NuPrefixoEstabelecimento");
    const QString vinculado = v(e, "CoCgcVinculado");
    c[QStringLiteral("edCeiVinculado")] = F::VazioOuZeros(vinculado) ? QString()
                                                                     : FormataInscricao(vinculado, QStringLiteral("3"));
    c[QStringLiteral("edUso")] = v(e, "TxUsoEstabelecimento");
    c[QStringLiteral("edTotalEmpregados")] = semEmpregados ? QString()
                                                           : RetiraZerosEsquerda(v(e, "NuVinculosEstabelecimento"));
    c[QStringLiteral("edNome")] = v(e, "NoRazaoEstabelecimento");
    c[QStringLiteral("edTelefone")] = F::Telefone(v(e, "NuDDD"), v(e, "NuTelefone"));
    c[QStringLiteral("edLogradouro")] = v(e, "EdEstabelecimento");
    c[QStringLiteral("edComplemento")] = v(e, "TxComplemEstabelecimento");
    c[QStringLiteral("edBairro")] = v(e, "NoBairroEstabelecimento");
    c[QStringLiteral("edNomeMunicipio")] = v(e, "NoMunicEstabelecimento");
    c[QStringLiteral("edUf")] = v(e, "SgUf");
    const QString numero = v(e, "NuEnderecoEstabelecimento");
    c[QStringLiteral("edNumero")] = F::VazioOuZeros(numero) ? QString() : RetiraZerosEsquerda(numero);
    c[QStringLiteral("edCep")] = F::Cep(v(e, "CoCepEstabelecimento"));
    c[QStringLiteral("edMunicipio")] = F::Municipio(v(e, "CoMunicipio"));
    const QString cnae = v(e, "CoCnae");
    const QString nomeCnae = nomeApenas("TB8CNAE", "NoCnae", cnae);
    c[QStringLiteral("edCnae")] = nomeCnae.isEmpty() ? cnae : F::Cnae(cnae) + QStringLiteral("- ") + nomeCnae;
    const QString natureza = v(e, "CoNaturezaJuridica");
    const QString nomeNatureza = nomeApenas("TB8NATJU", "NoNaturezaJuridica", natureza);
    c[QStringLiteral("edNatureza")] = nomeNatureza.isEmpty()
                                          ? natureza
                                          : F::NaturezaJuridica(natureza) + QStringLiteral("- ") + nomeNatureza;
    c[QStringLiteral("edDataBase")] = v(e, "MeDataBase");
    c[QStringLiteral("edProprietarios")] = RetiraZerosEsquerda(v(e, "NuProprietEstabelecimento"));
    c[QStringLiteral("edEmail")] = v(e, "TxEmailEstabelecimento");
    return c;
}

Linha Empregado(const Linha &l)
{
    Linha c;
    c[QStringLiteral("edPis")] = FormataPISPASEP(v(l, "CoPisPasepEmpregado"));
    c[QStringLiteral("edNome")] = v(l, "NoEmpregado");
    c[QStringLiteral("edNascimento")] = dataOuBranco(v(l, "DaNascimentoEmpregado"));
    c[QStringLiteral("edNacionalidade")] = comNome("TB8NACIO", "NoNacionalidade", v(l, "CoNacionalidade"));
    const QString chegada = v(l, "AnChegadaEmpregado");
    c[QStringLiteral("edChegada")] = F::VazioOuZeros(chegada) ? QString() : chegada;
    c[QStringLiteral("edInstrucao")] = comNome("TB8INSTR", "NoInstrucao", v(l, "CoInstrucao"));
    c[QStringLiteral("edRaca")] = comNome("TB8RACA", "NoRaca", v(l, "CoTipoRaca"));
    const QString sexo = v(l, "InSexo");
    c[QStringLiteral("edSexo")] = sexo == QLatin1String("1")   ? QStringLiteral("M")
                                  : sexo == QLatin1String("2") ? QStringLiteral("F")
                                                               : QStringLiteral(" ");
    c[QStringLiteral("edDeficiente")] = simX(v(l, "InDeficienteFisico")) ? QStringLiteral("Sim")
                                                                         : QStringLiteral("Não");
    c[QStringLiteral("edCpf")] = dataOuVazio(v(l, "CoCpfEmpregado"), F::Cpf);
    c[QStringLiteral("edCarteira")] = v(l, "NuCartTrabEmpregado");
    c[QStringLiteral("edAdmissao")] = dataOuBranco(v(l, "DaAdmissaoEmpregado"));
    c[QStringLiteral("edTipoAdmissao")] = comNome("TB8TPADM", "NoTipoAdmissao", v(l, "CoTipoAdmissao"));
    c[QStringLiteral("edSalario")] = dinheiro(v(l, "VaSalContratualEmpregado"));
    c[QStringLiteral("edTipoSalario")] = comNome("TB8TPSAL", "NoTipoSalarioContratual",
                                                 v(l, "CoTipoSalarioContratual"));
    c[QStringLiteral("edHoras")] = v(l, "HoSemanaisEmpregado");
    const QString cbo = v(l, "CoCbo");
    const QString nomeCbo = nomeApenas("TB8CBO", "NoCbo", cbo);
    c[QStringLiteral("edCbo")] = nomeCbo.isEmpty()
                                     ? cbo
                                     : cbo.left(4) + QLatin1Char('-') + cbo.mid(4, 2) + QStringLiteral(" - ") + nomeCbo;
    c[QStringLiteral("edVinculo")] = comNome("TB8VINC", "NoVinculo", v(l, "CoVinculo"));
    c[QStringLiteral("edAlvara")] = simX(v(l, "InAlvaraEmpregado")) ? QStringLiteral("Sim") : QStringLiteral("Não");
    const QString causa = v(l, "CoCausaDesligamento");
    c[QStringLiteral("edCausa")] = causa == QLatin1String("00") ? QStringLiteral("   ")
                                                                : comNome("TB8DESL", "NoCausaDesligamento", causa);
    c[QStringLiteral("edDesligamento")] = dataOuVazio(v(l, "DaDesligamentoEmpregado"), F::DiaMes);
    static const char *const Meses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (const char *mes : Meses)
        c[QStringLiteral("ed") + QLatin1String(mes)] = dinheiro(
            l.value(QStringLiteral("va%1empregado").arg(QLatin1String(mes).toString().toLower())));
    c[QStringLiteral("edMes13Adiantamento")] = mes13(v(l, "Me13AdiantamentoEmpregado"));
    c[QStringLiteral("edValor13Adiantamento")] = dinheiro(v(l, "Va13AdiantamentoEmpregado"));
    c[QStringLiteral("edMes13Final")] = mes13(v(l, "Me13ParcelaFinalEmpregado"));
    c[QStringLiteral("edValor13Final")] = dinheiro(v(l, "Va13ParcelaFinalEmpregado"));
    c[QStringLiteral("edAvisoPrevio")] = dinheiro(v(l, "VaAvisoPrevioEmpregado"));
    const struct {
        const char *ordem, *causa, *inicio, *fim;
    } afastamentos[] = {{"1", "CoMotivoPrimAfas", "DaInicioPrimeiroAfas", "DaFinalPrimeiroAfas"},
                        {"2", "CoMotivoSeguAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas"},
                        {"3", "CoMotivoTercAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"}};
    for (const auto &a : afastamentos) {
        const QString n = QLatin1String(a.ordem);
        const QString motivo = v(l, a.causa);
        c[QStringLiteral("edCausaAfas") + n] = motivo == QLatin1String("00") ? QString() : motivo;
        c[QStringLiteral("edNomeAfas") + n] = nomeApenas("TB8AFAST", "NoAfastamento", motivo);
        c[QStringLiteral("edInicioAfas") + n] = dataOuVazio(v(l, a.inicio), F::DiaMes);
        c[QStringLiteral("edFimAfas") + n] = dataOuVazio(v(l, a.fim), F::DiaMes);
    }
    const QString dias = v(l, "QtDiasAfas");
    c[QStringLiteral("edDiasAfas")] = dias == QLatin1String("000") ? QString() : dias;
    return c;
}

} // namespace ValoresConsulta
