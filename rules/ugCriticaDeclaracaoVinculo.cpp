// The consistency run: the checks of one employment link (record type 2), in their
// fixed order.

#include "common/ugFuncoes.h"
#include "rules/ugCriticaContrato.h"
#include "rules/ugCriticaDeclaracaoExecucao.h"
#include "rules/ugCriticaEmpregado.h"
#include "rules/ugCriticaEstabelecimento.h"
#include "rules/ugCriticaRemuneracao.h"
#include "rules/ugNotacaoCritica.h"

namespace CriticaDeclaracaoInterna {

namespace {

using NotacaoCritica::Aceito;

// The label of month m is 1640 + m; 1640 itself (the termination date) stands
// before January.
const QString Meses[] = {
    QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
    QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
    QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
};

// Index 0 is really read: for January, criticaMes labels the previous value with RotulosMes[0], so
// the array needs 13 entries and not 12.
constexpr const char *RotulosMes[] = {
    "1640", "1641", "1642", "1643", "1644", "1645", "1646", "1647", "1648", "1649", "1650", "1651", "1652",
};

const QString SemRemuneracao = QStringLiteral("Não há remuneração informada.");
// MesAnterior holds only a view of this text, so it has to outlive the loop over the months.
const QString Zero = QStringLiteral("0"); // the month before January

} // namespace

// Works on the rows already read into m_emp and m_vinc, with m_empregados and m_anoBaseEstab
// belonging to the same establishment. Findings come out in the order of the calls, so moving a
// check changes the order in which they are written. Most checks stand alone; a check that
// combines two fields is usually nested under the one that validates a field it depends on, so
// that a bad value does not give a second finding.
void Execucao::criticaVinculo()
{
    // erro and aviso take their record type from here, so it has to be set before the first check.
    m_tipoRegistro = 2;
    // Goes back to 0 for each link, or this link's findings would start with the previous link's
    // record still set.
    m_registroVinculo = 0;
    m_pisGravado = v(vCoPisPasepEmpregado);
    m_admissaoGravada = v(vDaAdmissaoEmpregado);
    // The closing date is day, month, year: "31012004" gives "2004" at position 4, and with the
    // indicator "1" the link is judged against 2004. The test asks for a year different from 2003,
    // so an empty date with that indicator also selects 2004. With another indicator the year is
    // 2003.
    const bool encerraDepois = e(eInEncerramentoAtividade) == QLatin1String("1")
                               && e(eDaEncerramentoAtividade).mid(4, 4) != QLatin1String("2003");
    m_anoReferencia = encerraDepois ? QStringLiteral("2004") : QStringLiteral("2003");

    const QString &pis = v(vCoPisPasepEmpregado);
    erro(CriticaPISPASEP(pis), {{"1624", pis}});

    criticaAdmissao();
    criticaMesmoEmpregado();

    // The check gets a copy, so m_vinc keeps the name as read for the later findings that show it.
    // The code is taken in its own statement, before the row is built, so that the row shows the
    // copy as the check leaves it.
    QString nome = v(vNoEmpregado);
    const QString codigoNome = CriticaNomeEmpregado(nome);
    erro(codigoNome, {{"1625", nome}});

    const QString &nascimento = v(vDaNascimentoEmpregado);
    if (erro(CriticaDataNascimento(nascimento), {{"1626", nascimento}})) {
        const QString codigo = CriticaIdade(nascimento, m_anoReferencia);
        // Only "0176" is a warning. An accepted code also picks Erro here, to no effect: confere
        // returns before it uses the severity.
        confere(2, codigo == QLatin1String("0176") ? Severidade::Aviso : Severidade::Erro, codigo,
                {{"1626", nascimento}, {"1658", m_anoReferencia}});
    }

    erro(CriticaIndicador12A(v(vInDeficienteFisico)), {{"3620", v(vInDeficienteFisico)}});
    erro(CriticaRacaCor(v(vCoTipoRaca)), {{"1667", v(vCoTipoRaca)}});

    // Has to come after criticaMesmoEmpregado, which leaves the count that this call writes out.
    criticaNascimentoDiferente();

    erro(CriticaNacionalidade(v(vCoNacionalidade)), {{"1627", v(vCoNacionalidade)}});
    erro(CriticaSexo(v(vInSexo)), {{"3523", v(vInSexo)}});

    criticaAnoChegada();

    const QString &instrucao = v(vCoInstrucao);
    erro(CriticaGrauInstrucao(instrucao), {{"1629", instrucao}});

    const QString &carteira = v(vNuCartTrabEmpregado);
    const QString &cpf = v(vCoCpfEmpregado);
    if (erro(CriticaCarteiraTrabalho(carteira), {{"1630", carteira}}))
        erro(CriticaCarteiraOuCPF(carteira, cpf), {{"1630", carteira}, {"1631", cpf}});
    erro(CriticaCPF(cpf), {{"1631", cpf}});

    erro(CriticaTipoAdmissao(v(vCoTipoAdmissao)), {{"1633", v(vCoTipoAdmissao)}});

    const QString &salario = v(vVaSalContratualEmpregado);
    const QString &tipoSalario = v(vCoTipoSalarioContratual);
    erro(CriticaSalario(salario), {{"1634", salario}});
    // The limits depend on the wage type, so a rejected type skips them. A rejected salary does
    // not: its own result is not looked at here.
    if (erro(CriticaTipoSalario(tipoSalario), {{"1635", tipoSalario}}))
        aviso(CriticaLimitesSalario(salario, tipoSalario), {{"1634", salario}, {"1635", tipoSalario}});

    erro(CriticaHorasSemanais(v(vHoSemanaisEmpregado)), {{"1636", v(vHoSemanaisEmpregado)}});

    const QString &cbo = v(vCoCbo);
    if (erro(CriticaCBOExiste(cbo), {{"1637", cbo}}))
        erro(CriticaCBOInstrucao(instrucao, cbo), {{"1637", cbo}, {"1629", instrucao}});

    criticaTipoVinculo();

    const QString &alvara = v(vInAlvaraEmpregado);
    const QString &tipoVinculo = v(vCoVinculo);
    if (erro(CriticaIndicador12B(alvara), {{"3621", alvara}}))
        aviso(CriticaVinculo55(alvara, nascimento, tipoVinculo, 2003),
              {{"3621", alvara}, {"1638", tipoVinculo}, {"1626", nascimento}});

    // Only the first two characters are the cause here, while criticaDesligamento passes the field
    // whole. The shortened text is kept in a local because the rows only view it.
    const QString causa = v(vCoCausaDesligamento).left(2);
    const QString &encerramento = e(eInEncerramentoAtividade);
    if (erro(CriticaCausaDesligamento(causa), {{"1639", causa}}))
        erro(CriticaCausaDesligamentoEncerramento(encerramento, m_anoBaseEstab, causa, AnoBase),
             {{"1639", causa}, {"3618", encerramento}});

    criticaDesligamento();

    erro(CriticaValorAvisoPrevio(v(vVaAvisoPrevioEmpregado)), {{"3511", v(vVaAvisoPrevioEmpregado)}});

    // Built once for the link, since the wage type, the year and the two dates are the same for
    // all twelve months.
    const ReferenciaMensal referencia(v(vCoTipoSalarioContratual), m_anoReferencia, v(vDaAdmissaoEmpregado),
                                      v(vDaDesligamentoEmpregado));
    MesAnterior anterior{Zero, ValorMensal(Zero)};
    // The months must run in ascending order: each call leaves its own value in anterior for the
    // next one to compare with.
    for (int mes = 1; mes <= 12; ++mes)
        criticaMes(mes, referencia, anterior);

    criticaDecimoTerceiro();
    const RemuneracaoAno ano = remuneracaoAno();
    criticaSemRemuneracao(ano);
    criticaMediaDecimoTerceiro(ano);

    for (CampoVinc motivo : {vCoMotivoPrimAfas, vCoMotivoSeguAfas, vCoMotivoTercAfas})
        erro(CriticaCodigoAfastamento(v(motivo)), {{"3636", v(motivo)}});

    criticaDataAfastamento(vDaInicioprimeiroAfas, "1640", "3619");
    criticaDataAfastamento(vDaFinalPrimeiroAfas, "3637", "1640");
    criticaDataAfastamento(vDaInicioSegundoAfas, "1640", "3619");
    criticaDataAfastamento(vDaFinalSegundoAfas, "3637", "1640");
    criticaDataAfastamento(vDaInicioTerceiroAfas, "1640", "3619");
    criticaDataAfastamento(vDaFinalTerceiroAfas, "3637", "1640");

    const QString uso = AllTrim(v(vTxUsoEmpregado));
    erro(CriticaUsoEmpresa(uso), {{"1623", uso}});
}

// An invalid admission date ends the method, as the remaining checks all compare that date with
// another field. Those are independent of each other, so one link can get several of their
// findings.
void Execucao::criticaAdmissao()
{
    const QString &admissao = v(vDaAdmissaoEmpregado);
    if (!erro(CriticaDataAdmissao(admissao), {{"1632", admissao}}))
        return;
    erro(CriticaAdmissaoAnoBase(admissao, m_anoReferencia), {{"1632", admissao}, {"1658", m_anoReferencia}});
    const QString &encerramento = e(eDaEncerramentoAtividade);
    erro(CriticaAdmissaoAposEncerramento(encerramento, admissao), {{"1632", admissao}, {"1669", encerramento}});
    const QString &nascimento = v(vDaNascimentoEmpregado);
    const QString codigo = CriticaAdmissaoIdade(nascimento, admissao);
    confere(2, codigo == QLatin1String("0171") ? Severidade::Aviso : Severidade::Erro, codigo,
            {{"1632", admissao}, {"1626", nascimento}});
    const QString &chegada = v(vAnChegadaEmpregado);
    erro(CriticaAdmissaoAntesChegada(chegada, admissao, v(vCoNacionalidade)), {{"1632", admissao}, {"1628", chegada}});
}

// Check 3 counts the links of the employee admitted on the same day; check 8 (written
// in its turn) every link of the employee born on another day.
void Execucao::criticaMesmoEmpregado()
{
    const QString &pis = v(vCoPisPasepEmpregado);
    int mesmaAdmissao = 0;
    // Reset for each link, or criticaNascimentoDiferente would repeat the findings counted for the
    // link before.
    m_nascimentosDiferentes = 0;
    for (const auto &vinculo : m_empregados.doEmpregado(EmpregadosEstabelecimento::chave(pis, v(vNoEmpregado)))) {
        if (vinculo.nascimento != v(vDaNascimentoEmpregado))
            ++m_nascimentosDiferentes;
        if (vinculo.admissao == v(vDaAdmissaoEmpregado))
            ++mesmaAdmissao;
    }
    // The employee's list includes the link being checked, which matches itself, so one match is
    // normal. With two links admitted on "01032003" the count is 2, and each of them gets the
    // finding in its own turn.
    if (mesmaAdmissao > 1)
        achado(Severidade::Erro, 2, QStringLiteral("1671"),
               {{"1662", v(vNuSequencialRegistro)},
                {"1624", pis},
                {"1625", v(vNoEmpregado)},
                {"1632", v(vDaAdmissaoEmpregado)}});
}

// Writes one finding for each differing link, all with the same rows, which show this link's birth
// date and not the other one. With three links born on A, B and B, the first gets two findings and
// the others one each.
void Execucao::criticaNascimentoDiferente()
{
    for (int i = 0; i < m_nascimentosDiferentes; ++i)
        achado(Severidade::Erro, 2, QStringLiteral("1672"),
               {{"1662", v(vNuSequencialRegistro)},
                {"1624", v(vCoPisPasepEmpregado)},
                {"1625", v(vNoEmpregado)},
                {"1632", v(vDaAdmissaoEmpregado)},
                {"1626", v(vDaNascimentoEmpregado)}});
}

void Execucao::criticaAnoChegada()
{
    const QString &chegada = v(vAnChegadaEmpregado);
    const QString &nacionalidade = v(vCoNacionalidade);
    if (!erro(CriticaAnoChegadaNumerico(chegada), {{"1628", chegada}}))
        return;
    // Only this check takes the two-character nationality; the two further down get the field
    // whole.
    const QString nacionalidade2 = nacionalidade.left(2);
    if (!erro(CriticaAnoChegadaNacionalidade(chegada, nacionalidade2), {{"1628", chegada}, {"1627", nacionalidade2}}))
        return;
    erro(CriticaAnoChegadaAposAnoBase(chegada, m_anoReferencia, nacionalidade),
         {{"1628", chegada}, {"1658", m_anoReferencia}});
    const QString &nascimento = v(vDaNascimentoEmpregado);
    erro(CriticaAnoChegadaAntesNascimento(chegada, nascimento, nacionalidade),
         {{"1628", chegada}, {"1626", nascimento}});
}

void Execucao::criticaTipoVinculo()
{
    const QString &tipo = v(vCoVinculo);
    if (!erro(CriticaTipoVinculo(tipo), {{"1638", tipo}}))
        return;
    erro(CriticaVinculoPIS(tipo, v(vCoPisPasepEmpregado)), {{"1638", tipo}, {"1624", v(vCoPisPasepEmpregado)}});
    // A type that does not fit the registration type also ends the method, unlike a PIS/PASEP
    // mismatch. The label text is a temporary that the row only views; it lasts until the call
    // returns, which is enough because findings are written within the call.
    if (!erro(CriticaVinculoTipoInscricao(tipo, e(eInInscrEstabelecimento)),
              {{"1638", tipo}, {"1601", rotuloTipoEstabelecimento()}}))
        return;
    const QString &nascimento = v(vDaNascimentoEmpregado);
    const QString idade = CriticaVinculoIdade(tipo, nascimento, 2003);
    // "3510" is dropped without a finding; any other code that is not accepted is an error.
    if (idade != QLatin1String("3510"))
        erro(idade, {{"1638", tipo}, {"1626", nascimento}});
    aviso(CriticaVinculoCNAE75(tipo, e(eCoCnae)), {{"1638", tipo}, {"1618", e(eCoCnae)}});
    aviso(CriticaVinculoNatJu1(tipo, e(eCoNaturezaJuridica)), {{"1638", tipo}, {"1619", e(eCoNaturezaJuridica)}});
}

void Execucao::criticaDesligamento()
{
    const QString &data = v(vDaDesligamentoEmpregado);
    if (!erro(CriticaDataDesligamentoValida(data, AnoBase), {{"1640", data}}))
        return;
    erro(CriticaDataDesligamentoCausa(data, v(vCoCausaDesligamento)),
         {{"1640", data}, {"1639", v(vCoCausaDesligamento)}});
    // The reference year differs from 2003 only when the establishment closed in another year. Its
    // links then need a termination date, and "0000" means there is none.
    if (m_anoReferencia != QLatin1String("2003") && data == QLatin1String("0000"))
        achado(Severidade::Erro, 2, QStringLiteral("0294"), {{"1640", data}, {"1658", m_anoReferencia}});
    const QString &admissao = v(vDaAdmissaoEmpregado);
    erro(CriticaDesligamentoAntesAdmissao(data, admissao, m_anoReferencia), {{"1640", data}, {"1632", admissao}});
    const QString &encerramento = e(eDaEncerramentoAtividade);
    erroNaDataDoAno(CriticaDesligamentoAposEncerramento(data, encerramento, m_anoReferencia), "1640", data,
                    {"3619", encerramento});
}

void Execucao::criticaMes(int mes, const ReferenciaMensal &referencia, MesAnterior &anterior)
{
    // Relies on the twelve months being consecutive in CampoVinc: mes 1 is vVaJaneiroEmpregado and
    // mes 12 is vVaDezembroEmpregado.
    const QString &valor = v(CampoVinc(vVaJaneiroEmpregado + mes - 1));
    const ValorMensal lido(valor);
    const QString &mm = Meses[mes];
    const char *rotulo = RotulosMes[mes];
    const QString &admissao = v(vDaAdmissaoEmpregado);
    const QString &desligamento = v(vDaDesligamentoEmpregado);

    // A value below the minimum or at the limit is a warning, and the month's
    // other checks go on.
    const QString codigo = CriticaValorMensalLido(lido, mm, referencia);
    if (!NotacaoCritica::aceito(codigo)) {
        if (codigo == QLatin1String("0312") || codigo == QLatin1String("0313")) {
            aviso(codigo, {{rotulo, valor}});
        } else {
            erro(codigo, {{rotulo, valor}});
            // A rejected month is still handed on. Otherwise the next month would be compared with
            // the one two places back, under the wrong label.
            anterior = {valor, lido};
            return;
        }
    }
    const bool comValor = !TodosZeros(valor);
    // Only an admission within the reference year can fall after a month of it: "15052003" is
    // checked against 2003, "15052001" is not.
    if (QStringView(admissao).mid(4, 4) == m_anoReferencia && comValor)
        erro(CriticaRemuneracaoAntesAdmissao(mm, admissao, m_anoReferencia), {{rotulo, valor}, {"1632", admissao}});
    // The termination date is day and month only, so "3006" gives month "06", and "00" means no
    // termination.
    if (QStringView(desligamento).mid(2, 2) != QLatin1String("00") && comValor)
        aviso(CriticaRemuneracaoAposDesligamento(mm, desligamento), {{rotulo, valor}, {"1640", desligamento}});
    aviso(CriticaRemuneracaoMesAnteriorLido(lido, mes, anterior.lido),
          {{RotulosMes[mes - 1], anterior.valor}, {rotulo, valor}});
    if (comValor)
        erro(CriticaRemuneracaoVinculo55(mm, v(vCoVinculo), v(vDaNascimentoEmpregado), AnoBase),
             {{rotulo, valor}, {"1638", v(vCoVinculo)}, {"1626", v(vDaNascimentoEmpregado)}});
    anterior = {valor, lido};
}

// Checks 26 to 29: the months and the values of the two instalments.
void Execucao::criticaDecimoTerceiro()
{
    const QString &mesAdiantamento = v(vMe13AdiantamentoEmpregado);
    const QString &admissao = v(vDaAdmissaoEmpregado);
    const QString &desligamento = v(vDaDesligamentoEmpregado);
    if (erro(CriticaMesAdiantamentoValido(mesAdiantamento), {{"1653", mesAdiantamento}})) {
        erro(CriticaMesAdiantamentoAntesAdmissao(mesAdiantamento, admissao, m_anoReferencia),
             {{"1653", mesAdiantamento}, {"1632", admissao}});
        aviso(CriticaMesAdiantamentoAposDesligamento(mesAdiantamento, desligamento),
              {{"1653", mesAdiantamento}, {"1640", desligamento}});
    }

    const QString &valorAdiantamento = v(vVa13AdiantamentoEmpregado);
    if (erro(CriticaValorAdiantamentoNumerico(valorAdiantamento), {{"1654", valorAdiantamento}})) {
        // The month goes in as stored, even when its own check failed above.
        const QString codigo = CriticaValorAdiantamento(mesAdiantamento, valorAdiantamento);
        confere(2, codigo == QLatin1String("0332") ? Severidade::Aviso : Severidade::Erro, codigo,
                {{"1653", mesAdiantamento}, {"1654", valorAdiantamento}});
    }

    const QString &mesFinal = v(vMe13ParcelaFinalEmpregado);
    if (erro(CriticaMesParcelaFinalValido(mesFinal), {{"1655", mesFinal}})) {
        erro(CriticaMesParcelaFinalAdiantamento(mesAdiantamento, mesFinal),
             {{"1653", mesAdiantamento}, {"1655", mesFinal}});
        // The same check serves both instalments; only the label of the month differs.
        erro(CriticaMesAdiantamentoAntesAdmissao(mesFinal, admissao, m_anoReferencia),
             {{"1655", mesFinal}, {"1632", admissao}});
        aviso(CriticaMesParcelaFinalAposDesligamento(mesFinal, desligamento),
              {{"1655", mesFinal}, {"1640", desligamento}});
    }

    const QString &valorFinal = v(vVa13ParcelaFinalEmpregado);
    if (erro(CriticaValorParcelaFinalNumerico(valorFinal), {{"1656", valorFinal}})) {
        const QString codigo = CriticaValorParcelaFinal(mesFinal, valorFinal);
        confere(2, codigo == QLatin1String("0332") ? Severidade::Aviso : Severidade::Erro, codigo,
                {{"1655", mesFinal}, {"1656", valorFinal}});
    }
}

Execucao::RemuneracaoAno Execucao::remuneracaoAno() const
{
    RemuneracaoAno ano;
    // Indexes run from 0 here, January first, while criticaMes counts months from 1.
    for (int i = 0; i < 12; ++i)
        ano.meses[std::size_t(i)] = NotacaoCritica::numero(m_vinc[vVaJaneiroEmpregado + i]);
    for (CampoVinc campo : {vVa13AdiantamentoEmpregado, vVa13ParcelaFinalEmpregado})
        ano.decimo += NotacaoCritica::numero(v(campo)).value_or(0);
    return ano;
}

// Check 30: a value that is none counts as 0.
void Execucao::criticaSemRemuneracao(const RemuneracaoAno &ano)
{
    // The values read are digits only and so never negative: a sum of 0 means that every value is
    // zero or none.
    qint64 meses = 0;
    for (const auto &valor : ano.meses)
        meses += valor.value_or(0);
    const qint64 decimo = ano.decimo;
    if (meses == 0 && decimo == 0)
        achado(Severidade::Erro, 2, QStringLiteral("1674"), {{"1663", SemRemuneracao}});
    else if (meses == 0)
        achado(Severidade::Aviso, 2, QStringLiteral("1675"), {{"1664", SemRemuneracao}});
    else if (decimo == 0)
        achado(Severidade::Aviso, 2, QStringLiteral("1676"), {{"1665", SemRemuneracao}});
}

// Check 31: the 13th salary above one and a half times the monthly average. The sum
// of the months is kept in the general text form between months; with at most twelve
// nine-digit values it stays a whole number far below 15 digits, so that text is
// exactly the whole sum and is written once.
void Execucao::criticaMediaDecimoTerceiro(const RemuneracaoAno &ano)
{
    qint64 soma = 0;
    int meses = 0;
    for (const auto &valor : ano.meses) {
        // Months without pay stay out of the average: ten months of 100000 and two empty ones
        // average 100000, not 83333.
        if (valor && *valor != 0) {
            ++meses;
            soma += *valor;
        }
    }
    // Avoids dividing by zero; criticaSemRemuneracao has already reported a year without monthly
    // pay.
    if (meses == 0)
        return;
    const qint64 decimo = ano.decimo;
    const double media = double(soma) / meses;
    // The comparison is strict: with an average of 100000 the limit is 150000, so 150000 passes
    // and 150001 is a warning.
    if (media / 2 + media < double(decimo))
        achado(Severidade::Aviso, 2, QStringLiteral("3508"),
               {{"1664", TextoGeral(double(soma))}, {"1665", TextoGeral(double(decimo))}});
}

void Execucao::criticaDataAfastamento(CampoVinc campo, const char *rotuloData, const char *rotuloDesligamento)
{
    const QString &data = v(campo);
    // An invalid date is always written under 3637; rotuloData serves only the comparisons that
    // follow.
    if (!erro(CriticaDataAfastamento(data, AnoBase), {{"3637", data}}))
        return;
    const QString &admissao = v(vDaAdmissaoEmpregado);
    erro(CriticaAfastamentoAntesAdmissao(data, admissao, m_anoReferencia), {{rotuloData, data}, {"1632", admissao}});
    const QString &desligamento = v(vDaDesligamentoEmpregado);
    erroNaDataDoAno(CriticaAfastamentoAposDesligamento(data, desligamento), rotuloData, data,
                    {rotuloDesligamento, desligamento});
}

// The day and month is written with the reference year; the two are joined only for
// a finding.
void Execucao::erroNaDataDoAno(const QString &codigo, const char *rotulo, const QString &diaMes, LinhaAchado outra)
{
    // With the year 2004, "3006" is shown as "30062004". The joined text is a temporary that lasts
    // until erro returns, long enough for the row that views it.
    if (codigo != Aceito)
        erro(codigo, {{rotulo, diaMes + m_anoReferencia}, outra});
}

} // namespace CriticaDeclaracaoInterna
