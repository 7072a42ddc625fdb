// The consistency run: the checks of the responsible person (record type 0) and of
// the establishment (record type 1), in their fixed order.

#include "common/ugFuncoes.h"
#include "rules/ConsultaApoio.h"
#include "rules/ugCriticaDeclaracaoExecucao.h"
#include "rules/ugCriticaEconomica.h"
#include "rules/ugCriticaEstabelecimento.h"
#include "rules/ugCriticaOrvi.h"
#include "rules/ugNotacaoCritica.h"

namespace CriticaDeclaracaoInterna {

namespace {

using NotacaoCritica::Aceito;

// Just "1" and "True" in any letter case count as marked; an empty or unknown value is false.
bool logico(const QString &valor)
{
    return valor == QLatin1String("1") || valor.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

bool umDe(const QString &codigo, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// A type outside 1, 3 and 4 is shown as it came, so the finding's row still tells what was
// declared.
QString rotuloTipoResponsavel(const QString &tipo)
{
    if (tipo == QLatin1String("1"))
        return QStringLiteral("1 (CNPJ)");
    if (tipo == QLatin1String("3"))
        return QStringLiteral("3 (CEI)");
    if (tipo == QLatin1String("4"))
        return QStringLiteral("4 (CPF)");
    return tipo;
}

} // namespace

// Not interchangeable with rotuloTipoResponsavel: type 1 reads CGC here and CNPJ there, and type 4
// has no wording here.
QString Execucao::rotuloTipoEstabelecimento() const
{
    const QString &tipo = e(eInInscrEstabelecimento);
    if (tipo == QLatin1String("1"))
        return QStringLiteral("1 (CGC)");
    if (tipo == QLatin1String("3"))
        return QStringLiteral("3 (CEI)");
    return tipo;
}

// The state code of an abbreviation; a state that does not exist gives none, so the
// area-code and CEP rules that need it let the value pass (the state has its own row).
QString Execucao::codigoUf(const QString &sgUf) const
{
    const auto uf = ConsultaApoio::atual().ufPorSigla(sgUf);
    return uf ? uf->coUf : QString();
}

// The rows come out in the order of the checks below. erro answers whether the value was accepted,
// and most checks that compare two fields hang on that answer, so a value refused there does not
// bring a further finding through the check it guards.
void Execucao::criticaResponsavel()
{
    leResponsavel();
    // erro and aviso take the record type of their rows from this member, so it is set before the
    // first check.
    m_tipoRegistro = 0;

    criticaInscricaoResponsavel();

    QString nome = AllTrim(r(rNoResponsavelArquivo));
    QString codigo = CriticaRazaoSocial(nome, QString());
    erro(codigo, {{"1604", nome}});

    QString logradouro = AllTrim(r(rEdLogradouroRespArquivo));
    codigo = CriticaLogradouro(logradouro);
    erro(codigo, {{"1605", logradouro}});

    const QString &numero = r(rNuLogradouroRespArquivo);
    erro(CriticaNumeroEndereco(numero), {{"1606", numero}});

    QString complemento = AllTrim(r(rTxComplementoRespArquivo));
    codigo = CriticaComplemento(complemento);
    // Depends on the complement alone: a refused number still enters the pair check and can bring
    // a second finding.
    if (erro(codigo, {{"1607", complemento}}))
        erro(CriticaNumeroOuComplemento(numero, complemento), {{"1606", numero}, {"1607", complemento}});

    QString bairro = AllTrim(r(rNoBairroRespArquivo));
    codigo = CriticaBairro(bairro);
    erro(codigo, {{"1608", bairro}});

    const QString &cep = r(rCoCepRespArquivo);
    erro(CriticaCEP(cep), {{"1609", cep}});

    const QString &municipio = r(rCoMunicipioRespArquivo);
    // A CEP outside the municipality's range is a warning, while the CEP against the state below
    // is an error. The range is looked at just when the municipality was accepted.
    if (erro(CriticaMunicipio(municipio), {{"1610", municipio}}))
        aviso(CriticaFaixaCEP(cep, municipio, 1), {{"1609", cep}, {"1610", municipio}});

    QString nomeMunicipio = AllTrim(r(rNoMunicipioRespArquivo));
    codigo = CriticaNomeObrigatorio(nomeMunicipio);
    erro(codigo, {{"1611", nomeMunicipio}});

    const QString uf = AllTrim(r(rSgUfRespArquivo));
    if (erro(CriticaUF(uf), {{"1612", uf}})) {
        const QString municipioAparado = AllTrim(municipio);
        erro(CriticaUFMunicipio(municipioAparado, uf), {{"1610", municipioAparado}, {"1612", uf}});
        erro(CriticaFaixaCEPUF(cep, codigoUf(uf)), {{"1609", cep}, {"1612", uf}});
    }

    const QString ddd = AllTrim(r(rNuFoneDDD));
    if (erro(CriticaDDD(ddd), {{"1613", ddd}}))
        aviso(CriticaDDDUF(ddd, codigoUf(uf)), {{"1612", uf}, {"1613", ddd}});

    const QString fone = AllTrim(r(rNuFoneAssinante));
    if (erro(CriticaTelefone(fone), {{"1614", fone}}))
        erro(CriticaDDDTelefone(ddd, fone), {{"1613", ddd}, {"1614", fone}});

    const bool retificacao = logico(r(rInRetificacao));
    codigo = CriticaData2004B(retificacao, r(rDaRetificacao));
    if (!codigo.isEmpty())
        erro(codigo, {{"1615", r(rDaRetificacao)},
                      {"1660", retificacao ? QStringLiteral("Assinalado para retificação")
                                           : QStringLiteral("Não assinalado")}});

    // Kept in the shared state because criticaAnoBase needs it later, when the establishments are
    // checked.
    estado().InAntecipacao = logico(r(rInAntecipacao));

    erro(CriticaData2004A(r(rDaGeracao)), {{"1616", r(rDaGeracao)}});

    QString email = r(rTxEMailRespArquivo);
    codigo = CriticaEmail(email);
    erro(codigo, {{"1617", email}});
}

// The number is accepted by either test: as a CPF or as a CNPJ/CEI, the one its
// type names first.
void Execucao::criticaInscricaoResponsavel()
{
    const QString &numero = r(rCoCgcCeiResponsavel);
    const QString tipo = r(rInInscrResponsavel).left(1);
    // Both tests answer their code together with whether the number passed. The passing code
    // differs: 0056 for a CPF, and 0050, 0051 or 0052 for the other kind.
    auto comoCpf = [&numero] {
        const QString c = CriticaInscricaoResponsavel(numero, 11);
        return std::make_pair(c, c == QLatin1String("0056"));
    };
    auto comoInscricao = [&numero] {
        const QString c = CriticaInscricao(numero);
        return std::make_pair(c, umDe(c, {"0050", "0051", "0052"}));
    };
    const bool cpf = tipo == QLatin1String("4");
    // Type 4 tries the CPF first and anything else the CNPJ/CEI first, so the code kept is the one
    // that fits the declared type.
    const auto primeiro = cpf ? comoCpf() : comoInscricao();
    // The second test runs just when the first fails. With type 4 and a number that is classed as
    // 0050, the first test fails and the second passes, so no row is written here and the mismatch
    // is left to CriticaInscricaoTipo.
    if (!primeiro.second && !(cpf ? comoInscricao() : comoCpf()).second) {
        achado(Severidade::Erro, 0, primeiro.first, {{"1599", numero}});
        return;
    }
    if (erro(CriticaTipoInscricaoResponsavel(tipo), {{"1601", rotuloTipoResponsavel(tipo)}}))
        erro(CriticaInscricaoTipo(numero, tipo), {{"1601", rotuloTipoResponsavel(tipo)}, {"1599", numero}});
}

// Works on the row leEstabelecimento put into m_emp and must run before criticaVinculos, which
// uses the base year set here as part of its key. Refused values do not end the method: the
// remaining fields are still checked.
void Execucao::criticaEstabelecimento()
{
    m_tipoRegistro = 1;

    const QString &opcao = e(eInOpcaoAberta);
    // Any value in this field is an error in itself; its content just picks the wording. 1, 2 and
    // 3 give one text, 4 another, and the rest, such as 5, keep the default.
    if (!opcao.isEmpty()) {
        QString conteudo = QStringLiteral("Atualização de estabelecimento");
        if (opcao == QLatin1String("1") || opcao == QLatin1String("2") || opcao == QLatin1String("3"))
            conteudo = QStringLiteral("Outras opções");
        else if (opcao == QLatin1String("4"))
            conteudo = QStringLiteral("Exclusão de estabelecimento");
        achado(Severidade::Erro, 1, QStringLiteral("1677"), {{"1666", conteudo}});
    }

    // Cut to four characters and kept in a member, since criticaAnoBase, the closing date check
    // and the link queries all read it.
    m_anoBaseEstab = e(eAnBase).left(4);
    criticaAnoBase();

    const QString &inscricao = e(eCoCgcCeiEstabelecimento);
    const QString &tipo = e(eInInscrEstabelecimento);
    const QString classe = CriticaInscricao(inscricao);
    // The class doubles as the finding's code when it is not one of the three accepted. Unlike
    // with the responsible person, the type checks below run even then.
    if (!umDe(classe, {"0050", "0051", "0052"}))
        achado(Severidade::Erro, 1, classe, {{"1600", inscricao}});
    if (erro(CriticaTipoInscricaoEstab(tipo), {{"1601", rotuloTipoEstabelecimento()}}))
        erro(CriticaInscricaoTipo(inscricao, tipo), {{"1601", rotuloTipoEstabelecimento()}, {"1600", inscricao}});

    const QString &prefixo = e(eNuPrefixoEstabelecimento);
    erro(CriticaPrefixo(prefixo), {{"1602", prefixo}});

    QString nome = AllTrim(e(eNoRazaoEstabelecimento));
    QString codigo = CriticaRazaoSocial(nome, AllTrim(inscricao));
    erro(codigo, {{"1604", nome}});

    QString logradouro = AllTrim(e(eEdEstabelecimento));
    codigo = CriticaLogradouro(logradouro);
    erro(codigo, {{"1605", logradouro}});

    const QString &numero = e(eNuEnderecoEstabelecimento);
    erro(CriticaNumeroEndereco(numero), {{"1606", numero}});

    QString complemento = AllTrim(e(eTxComplemEstabelecimento));
    codigo = CriticaComplemento(complemento);
    if (erro(codigo, {{"1607", complemento}}))
        erro(CriticaNumeroOuComplemento(numero, complemento), {{"1606", numero}, {"1607", complemento}});

    QString bairro = AllTrim(e(eNoBairroEstabelecimento));
    codigo = CriticaBairro(bairro);
    erro(codigo, {{"1608", bairro}});

    const QString &cep = e(eCoCepEstabelecimento);
    erro(CriticaCEP(cep), {{"1609", cep}});

    const QString &municipio = e(eCoMunicipio);
    if (erro(CriticaMunicipio(municipio), {{"1610", municipio}}))
        aviso(CriticaFaixaCEP(cep, municipio, 1), {{"1609", cep}, {"1610", municipio}});

    QString nomeMunicipio = AllTrim(e(eNoMunicEstabelecimento));
    codigo = CriticaNomeObrigatorio(nomeMunicipio);
    erro(codigo, {{"1611", nomeMunicipio}});

    const QString uf = AllTrim(e(eSgUf));
    if (erro(CriticaUF(uf), {{"1612", uf}})) {
        const QString municipioAparado = AllTrim(municipio);
        erro(CriticaUFMunicipio(municipioAparado, uf), {{"1610", municipioAparado}, {"1612", uf}});
        const QString cepAparado = AllTrim(cep);
        erro(CriticaFaixaCEPUF(cepAparado, codigoUf(uf)), {{"1609", cepAparado}, {"1612", uf}});
    }

    const QString ddd = AllTrim(e(eNuDDD));
    if (erro(CriticaDDD(ddd), {{"1613", ddd}}))
        aviso(CriticaDDDUF(ddd, codigoUf(uf)), {{"1612", uf}, {"1613", ddd}});

    const QString fone = AllTrim(e(eNuTelefone));
    if (erro(CriticaTelefone(fone), {{"1614", fone}})) {
        codigo = CriticaDDDTelefone(ddd, fone);
        // Of the codes this pair can give, 3102 is the one written as a warning; for the
        // responsible person it goes out as an error like the rest.
        confere(1, codigo == QLatin1String("3102") ? Severidade::Aviso : Severidade::Erro, codigo,
                {{"1613", ddd}, {"1614", fone}});
    }

    QString email = e(eTxEmailEstabelecimento);
    codigo = CriticaEmail(email);
    erro(codigo, {{"1617", email}});

    const QString porte = AllTrim(e(eInPorte));
    erro(CriticaPorte(porte), {{"3520", porte}});

    const QString optante = AllTrim(e(eInOptanteSimples));
    if (erro(CriticaOptanteSimples(optante), {{"3123", optante}}))
        erro(CriticaOptanteSimplesPorte(optante, porte), {{"3520", porte}, {"3123", optante}});

    const QString &razao = e(eNoRazaoEstabelecimento);
    const QString &cnae = e(eCoCnae);
    if (erro(CriticaCNAE(cnae), {{"1618", cnae}})) {
        // 0363 is written as a warning, other refusals as errors. The company name goes in
        // untrimmed here, unlike nome above.
        codigo = CriticaCNAECondominio(cnae, razao);
        confere(1, codigo == QLatin1String("0363") ? Severidade::Aviso : Severidade::Erro, codigo,
                {{"1618", cnae}, {"1604", razao}});
    }

    const QString &natureza = e(eCoNaturezaJuridica);
    if (erro(CriticaNaturezaJuridica(natureza), {{"1619", natureza}}))
        aviso(CriticaNatJuPrefeitura(natureza, razao), {{"1619", natureza}, {"1604", razao}});

    const QString &proprietarios = e(eNuProprietEstabelecimento);
    erro(CriticaNumerico(proprietarios, QStringLiteral("2")), {{"1621", proprietarios}});

    const QString &mes = e(eMeDataBase);
    const QString &negativa = e(eInOrviNegEstabelecimento);
    if (erro(CriticaMesDataBase(mes), {{"1620", mes}}))
        erro(CriticaMesDataBaseObrigatorio(mes, negativa), {{"1620", mes}, {"1622", negativa}});

    // The field holds two leading characters and then the number: 00123456789012 gives
    // 123456789012. A shorter field gives what is left, down to an empty text.
    const QString ceiVinculado = e(eCoCgcVinculado).mid(2, 12);
    if (erro(CriticaIndicadorOrviNegativa(negativa), {{"1622", negativa}}))
        erro(CriticaOrviNegativaCEI(negativa, tipo, ceiVinculado),
             {{"1622", negativa}, {"1601", tipo}, {"1603", ceiVinculado}});

    criticaCEIVinculado();

    const QString &encerramento = e(eInEncerramentoAtividade);
    const QString &dataEncerramento = e(eDaEncerramentoAtividade);
    codigo = CriticaDataEncerramento(encerramento, dataEncerramento, m_anoBaseEstab, m_modoAnalise);
    // 3516 shows the closing date beside the base year; the other codes show it beside the mark,
    // put into words.
    if (codigo == QLatin1String("3516"))
        erro(codigo, {{"1669", dataEncerramento}, {"1658", m_anoBaseEstab}});
    else if (!codigo.isEmpty())
        erro(codigo, {{"1669", dataEncerramento},
                      {"1668", encerramento == QLatin1String("1")
                                   ? QStringLiteral("Assinalado para encerramento das atividades")
                                   : QStringLiteral("Não assinalado")}});

    const QString &participa = e(eInParticipaPAT);
    erro(CriticaParticipaPAT(participa), {{"3122", participa}});

    criticaVinculosPAT();
    criticaPercentuaisPAT();

    const QString uso = AllTrim(e(eTxUsoEstabelecimento));
    erro(CriticaUsoEmpresa(uso), {{"1623", uso}});
}

// Base years "2003", and "2004" for an advance declaration (marked so by the
// responsible person, or an establishment that closes in 2004); any other year is
// refused.
void Execucao::criticaAnoBase()
{
    if (m_anoBaseEstab == QLatin1String("2003"))
        return;
    // The year sits in characters five to eight: 31032004 gives 2004. The closing mark without a
    // date in 2004 is not enough.
    const bool encerraEm2004 = e(eInEncerramentoAtividade) == QLatin1String("1")
                               && e(eDaEncerramentoAtividade).mid(4, 4) == QLatin1String("2004");
    if (m_anoBaseEstab == QLatin1String("2004") && (estado().InAntecipacao || encerraEm2004))
        return;
    achado(Severidade::Erro, 1, QStringLiteral("1911"), {{"1658", m_anoBaseEstab}});
}

void Execucao::criticaCEIVinculado()
{
    const QString &vinculado = e(eCoCgcVinculado);
    if (AllTrim(vinculado.left(2)) != QLatin1String("00"))
        achado(Severidade::Erro, 1, QStringLiteral("0040"), {{"1678", vinculado.left(2)}});
    const QString digitos = vinculado.mid(2, 12);
    // A fixed 00 takes the place of the declared prefix, so a wrong prefix reported above does not
    // spoil the check of the digits: 05123456789012 brings a row with 05 and is then tested as
    // 00123456789012.
    const QString valor = QStringLiteral("00") + digitos;
    if (erro(CriticaCEIVinculado(valor), {{"1603", digitos}}))
        erro(CriticaCEIVinculadoTipo(e(eInInscrEstabelecimento), valor),
             {{"1601", rotuloTipoEstabelecimento()}, {"1603", digitos}});
}

void Execucao::criticaVinculosPAT()
{
    const QString &maior5 = e(eNuVinculoPatMaior5);
    const QString &menor5 = e(eNuVinculoPatMenor5);
    const QString &participa = e(eInParticipaPAT);
    // Stored first so that both counts are checked and both can bring a row; joining the two calls
    // with a short-circuit operator would skip the second after a refusal of the first.
    const bool maiorAceito = erro(CriticaQtdVinculosPAT(maior5), {{"3610", maior5}});
    if (!erro(CriticaQtdVinculosPAT(menor5), {{"3611", menor5}}) || !maiorAceito)
        return;
    // Taking part with zero in both counts has its own code, given here without asking
    // CriticaVinculosPAT. With participation 1 and 000000 twice the result is 3626; with 000010 in
    // one of them CriticaVinculosPAT decides. The comparison is with six zeros exactly, so a plain
    // 0 would not match.
    const QString codigo = maior5 == QLatin1String("000000") && menor5 == QLatin1String("000000")
                                   && participa == QLatin1String("1")
                               ? QStringLiteral("3626")
                               : CriticaVinculosPAT(participa, menor5, maior5);
    erro(codigo, {{"3122", participa}, {"3610", maior5}, {"3611", menor5}});
}

void Execucao::criticaPercentuaisPAT()
{
    struct Percentual {
        CampoEmp campo;
        const char *rotulo;
    };
    // Pairs a column with the label of its row. A new percentage needs an entry here and also a
    // place in the joint check below, which lists the six by hand.
    static constexpr Percentual percentuais[] = {
        {ePoServicoProprio, "3612"},         {ePoAdmCozinha, "3613"},    {ePoRefeicaoConvenio, "3614"},
        {ePoRefeicaoTransportadora, "3615"}, {ePoCestaAlimento, "3616"}, {ePoAlimentacaoConvenio, "3617"},
    };
    bool somaPossivel = true;
    for (const Percentual &p : percentuais) {
        const QString &valor = e(p.campo);
        const QString codigo = CriticaPercentualPAT(valor);
        // 3521 is a warning and leaves the value usable: five accepted percentages and one 3521
        // still reach the joint check, while one other refusal stops it, after the remaining
        // values have had their turn.
        if (codigo == QLatin1String("3521")) {
            aviso(codigo, {{p.rotulo, valor}});
        } else if (codigo != Aceito) {
            erro(codigo, {{p.rotulo, valor}});
            somaPossivel = false;
        }
    }
    if (!somaPossivel)
        return;
    const QString &participa = e(eInParticipaPAT);
    // A mismatch here is a warning and writes seven rows, one for the participation and one for
    // each percentage, since it may lie in any of them.
    aviso(CriticaPercentuaisPAT(participa, e(ePoServicoProprio), e(ePoAdmCozinha), e(ePoRefeicaoConvenio),
                                e(ePoRefeicaoTransportadora), e(ePoCestaAlimento), e(ePoAlimentacaoConvenio)),
          {{"3122", participa},
           {"3612", e(ePoServicoProprio)},
           {"3613", e(ePoAdmCozinha)},
           {"3614", e(ePoRefeicaoConvenio)},
           {"3615", e(ePoRefeicaoTransportadora)},
           {"3616", e(ePoCestaAlimento)},
           {"3617", e(ePoAlimentacaoConvenio)}});
}

} // namespace CriticaDeclaracaoInterna
