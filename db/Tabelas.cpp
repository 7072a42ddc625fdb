/*
 * Holds the structure of the data folder's tables as fixed lists. definicoes builds the 21
 * definitions with small helpers, todas keeps the one copy, and estrutura searches it by name.
 * bancoDe and indicesReparo both go through estrutura, so the fields and type of an index are
 * written in one place. The names in obrigatorias and the index file names in indicesReparo are
 * listed by hand, so a table or index that start-up must check has to be added there as well as in
 * definicoes.
 */
#include "db/Tabelas.h"

#include "platform/ErroMotor.h"

namespace Tabelas {

namespace {

using Tipo = DefinicaoIndice::Tipo;

// Makes a text field `largura` characters wide; the final false sets it apart from the fields made
// by logico.
DefinicaoCampo c(const char *nome, int largura)
{
    return {QString::fromLatin1(nome), largura, false};
}

// The flag alone carries the type of a logical field, so its width stays 0.
DefinicaoCampo logico(const char *nome)
{
    return {QString::fromLatin1(nome), 0, true};
}

// Makes a table's primary index. `campos` lists the key fields separated by semicolons, and their
// order is the key order. The index is named "Main" whatever the table.
DefinicaoIndice principal(const char *arquivo, const char *campos)
{
    return {QString::fromLatin1(arquivo), QStringLiteral("Main"), QString::fromLatin1(campos), Tipo::Primario};
}

// The fields of BD8VINC, 54 in all. The first seven are the fields of its primary key, in key
// order, and the first three of those have the same names and widths as the key of BD8EMP, which
// is how a link is matched to its establishment.
QList<DefinicaoCampo> camposVinculo()
{
    QList<DefinicaoCampo> campos{
        c("AnBase", 4),
        c("CoCgcCeiEstabelecimento", 14),
        c("NuPrefixoEstabelecimento", 2),
        c("CoPisPasepEmpregado", 11),
        c("DaAdmissaoEmpregado", 8),
        c("NoEmpregado", 30),
        c("NuSequencialRegistro", 6),
        c("DaNascimentoEmpregado", 8),
        c("CoNacionalidade", 2),
        c("AnChegadaEmpregado", 4),
        c("CoInstrucao", 1),
        c("NuCartTrabEmpregado", 11),
        c("CoCpfEmpregado", 11),
        c("CoTipoAdmissao", 1),
        c("VaSalContratualEmpregado", 9),
        c("CoTipoSalarioContratual", 1),
        c("HoSemanaisEmpregado", 2),
        c("CoCbo", 6),
        c("CoVinculo", 2),
        c("CoCausaDesligamento", 2),
        c("DaDesligamentoEmpregado", 4),
    };
    // Adds twelve nine-character fields in calendar order: "Janeiro" gives VaJaneiroEmpregado. The
    // month names are part of the column names, so "Marco" must stay without its cedilla.
    for (const char *mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                            "Outubro", "Novembro", "Dezembro"})
        campos << DefinicaoCampo{QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), 9, false};
    // The fields after the months include three groups of a two-character reason with a start and
    // an end date. Those dates are four characters wide, day and month without a year, unlike the
    // eight of DaAdmissaoEmpregado. The odd capitals of DaInicioprimeiroAfas are part of the name
    // as stored here.
    campos << c("Me13AdiantamentoEmpregado", 2) << c("Va13AdiantamentoEmpregado", 9)
           << c("Me13ParcelaFinalEmpregado", 2) << c("Va13ParcelaFinalEmpregado", 9) << c("TxUsoEmpregado", 12)
           << c("CoTipoRaca", 1) << c("InDeficienteFisico", 1) << c("VaAvisoPrevioEmpregado", 9)
           << c("InAlvaraEmpregado", 1) << c("InSexo", 1) << c("CoMotivoPrimAfas", 2) << c("DaInicioprimeiroAfas", 4)
           << c("DaFinalPrimeiroAfas", 4) << c("CoMotivoSeguAfas", 2) << c("DaInicioSegundoAfas", 4)
           << c("DaFinalSegundoAfas", 4) << c("CoMotivoTercAfas", 2) << c("DaInicioTerceiroAfas", 4)
           << c("DaFinalTerceiroAfas", 4) << c("QtDiasAfas", 3) << c("CoMotivoAfastamento", 2);
    return campos;
}

QList<EstruturaTabela> definicoes()
{
    // Some index field lists use other capitals than the fields they name, such as CoUF for CoUf,
    // so names have to be compared without regard to case. BD8RESP, TBUFCEP and Cartela have no
    // index at all, and TBUF is the one table with two. A code shared by two tables keeps one
    // width: CoMunicipio is 7 characters in BD8EMP, TB8MUNIC and TB8FXCEP.
    return {
        {QStringLiteral("BD8EMP"),
         {c("AnBase", 4),
          c("CoCgcCeiEstabelecimento", 14),
          c("NuPrefixoEstabelecimento", 2),
          c("CoCgcVinculado", 14),
          c("NoRazaoEstabelecimento", 52),
          c("EdEstabelecimento", 40),
          c("NuEnderecoEstabelecimento", 6),
          c("TxComplemEstabelecimento", 21),
          c("NoBairroEstabelecimento", 19),
          c("CoCepEstabelecimento", 8),
          c("CoMunicipio", 7),
          c("NoMunicEstabelecimento", 30),
          c("SgUf", 2),
          c("NuDDD", 2),
          c("NuTelefone", 8),
          c("CoCnae", 5),
          c("CoNaturezaJuridica", 4),
          c("NuProprietEstabelecimento", 2),
          c("MeDataBase", 2),
          c("InInscrEstabelecimento", 1),
          c("InOrviNegEstabelecimento", 1),
          c("TxUsoEstabelecimento", 12),
          c("NuVinculosEstabelecimento", 6),
          c("NuEstrangeirosEstabelec", 5),
          c("InOpcaoAberta", 1),
          c("NuSequencialRegistro", 6),
          c("InPorte", 1),
          c("InOptanteSimples", 1),
          c("InEncerramentoAtividade", 1),
          c("DaEncerramentoAtividade", 8),
          logico("InAvisoCnae"),
          c("InParticipaPAT", 1),
          c("NuVinculoPatMaior5", 6),
          c("NuVinculoPatMenor5", 6),
          c("PoAdmCozinha", 3),
          c("PoServicoProprio", 3),
          c("PoRefeicaoConvenio", 3),
          c("PoRefeicaoTransportadora", 3),
          c("PoCestaAlimento", 3),
          c("PoAlimentacaoConvenio", 3),
          c("TxEmailEstabelecimento", 45)},
         {principal("BD8EMP.PX", "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento")}},
        {QStringLiteral("BD8VINC"),
         camposVinculo(),
         {principal("BD8VINC.PX", "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento;CoPisPasepEmpregado;"
                                  "DaAdmissaoEmpregado;NoEmpregado;NuSequencialRegistro")}},
        {QStringLiteral("BD8RESP"),
         {c("CoCgcCeiResponsavel", 14),
          c("InInscrResponsavel", 1),
          c("NoResponsavelArquivo", 40),
          c("EdLogradouroRespArquivo", 40),
          c("NuLogradouroRespArquivo", 6),
          c("TxComplementoRespArquivo", 21),
          c("NoBairroRespArquivo", 19),
          c("CoCepRespArquivo", 8),
          c("CoMunicipioRespArquivo", 7),
          c("NoMunicipioRespArquivo", 30),
          c("SgUfRespArquivo", 2),
          c("NuFoneDDD", 2),
          c("NuFoneAssinante", 8),
          c("TxEMailRespArquivo", 45),
          logico("InReciboParaRespArquivo"),
          logico("InRetificacao"),
          c("DaRetificacao", 8),
          logico("InAntecipacao"),
          c("DaGeracao", 8),
          logico("InDicasSemEmpregados"),
          logico("InDicas"),
          c("NuRespostaPesquisa", 48),
          c("HoSenha", 6)},
         {}},
        {QStringLiteral("TB8MUNIC"),
         {c("CoMunicipio", 7), c("NoMunicipio", 40), c("CoCep", 5), c("InFaixa", 1)},
         {principal("TB8MUNIC.PX", "CoMunicipio")}},
        {QStringLiteral("TB8FXCEP"),
         {c("CoMunicipio", 7), c("CoCep1Inicial", 5), c("CoCep1Final", 5), c("CoCep2Inicial", 5), c("CoCep2Final", 5)},
         {principal("TB8FXCEP.PX", "CoMunicipio")}},
        {QStringLiteral("TBUF"),
         {c("CoUf", 2), c("SgUf", 2), c("NoUf", 19)},
         {principal("TBUF.PX", "CoUF;SgUF"),
          {QStringLiteral("TBUF.XG0"), QStringLiteral("ISgUf"), QStringLiteral("SgUF"), Tipo::SemCaixa}}},
        {QStringLiteral("TBUFCEP"), {c("CoUf", 2), c("IdUf", 1), c("CoCepInicial", 5), c("CoCepFinal", 5)}, {}},
        {QStringLiteral("TB8CNAE"), {c("CoCnae", 5), c("NoCnae", 200)}, {principal("TB8CNAE.PX", "CoCNAE")}},
        {QStringLiteral("TB8NATJU"),
         {c("CoNaturezaJuridica", 4), c("NoNaturezaJuridica", 100)},
         {principal("TB8NATJU.PX", "CoNaturezaJuridica")}},
        {QStringLiteral("TB8NACIO"),
         {c("CoNacionalidade", 2), c("NoNacionalidade", 30)},
         {principal("TB8NACIO.PX", "CoNacionalidade")}},
        {QStringLiteral("TB8INSTR"),
         {c("CoInstrucao", 1), c("NoInstrucao", 150)},
         {principal("TB8INSTR.PX", "CoInstrucao")}},
        {QStringLiteral("TB8TPADM"),
         {c("CoTipoAdmissao", 1), c("NoTipoAdmissao", 190)},
         {principal("TB8TPADM.PX", "CoTipoAdmissao")}},
        {QStringLiteral("TB8CBO"),
         {c("CoCbo", 6), c("NoCbo", 200), logico("InCriticaAna"), logico("InCriticaCbo")},
         {principal("TB8CBO.PX", "CoCbo")}},
        {QStringLiteral("TB8VINC"), {c("CoVinculo", 2), c("NoVinculo", 150)}, {principal("TB8VINC.PX", "CoVinculo")}},
        {QStringLiteral("TB8DESL"),
         {c("CoCausaDesligamento", 2), c("NoCausaDesligamento", 190)},
         {principal("TB8DESL.PX", "CoCausaDesligamento")}},
        {QStringLiteral("TB8TPSAL"),
         {c("CoTipoSalarioContratual", 1), c("NoTipoSalarioContratual", 10)},
         {principal("TB8TPSAL.PX", "CoTipoSalarioContratual")}},
        {QStringLiteral("TB8RACA"), {c("CoRaca", 1), c("NoRaca", 30)}, {principal("TB8RACA.PX", "CoRaca")}},
        {QStringLiteral("TB8AFAST"),
         {c("CoAfastamento", 2), c("NoAfastamento", 50)},
         {principal("TB8AFAST.PX", "CoAfastamento")}},
        {QStringLiteral("TB8BASE"), {c("MeDataBase", 2)}, {principal("TB8BASE.PX", "MeDataBase")}},
        {QStringLiteral("TB8MSG"),
         {c("NuMensagem", 4), c("TpMensagem", 5), c("TxMensagem", 200)},
         {principal("TB8MSG.PX", "NuMensagem")}},
        {QStringLiteral("Cartela"), {c("Relatorio", 1)}, {}},
    };
}

} // namespace

const QList<EstruturaTabela> &todas()
{
    // Built at the first call and kept until the program ends, so the references that estrutura
    // returns into this list stay valid.
    static const QList<EstruturaTabela> lista = definicoes();
    return lista;
}

const EstruturaTabela &estrutura(const QString &nome)
{
    // A linear search is enough for 21 entries. "bd8emp" finds BD8EMP.
    for (const EstruturaTabela &e : todas())
        if (e.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return e;
    // Throwing lets the function return a reference without a null case for callers to test.
    throw ErroMotor(ErroMotor::TabelaInexistente, QStringLiteral("Unknown table: %1").arg(nome));
}

const QStringList &declaracao()
{
    static const QStringList nomes{QStringLiteral("BD8EMP"), QStringLiteral("BD8VINC"), QStringLiteral("BD8RESP")};
    return nomes;
}

// Finds the schema by elimination: a declaration table belongs to declaracao.db, and another known
// table to tabelas.db. "bd8vinc" gives "declaracao", TB8CBO gives "tabelas".
QString bancoDe(const QString &nome)
{
    for (const QString &d : declaracao())
        if (d.compare(nome, Qt::CaseInsensitive) == 0)
            return BancoDeclaracao;
    // Called only for its exception, with the result dropped: a misspelt name fails here instead
    // of passing for a lookup table.
    estrutura(nome);
    return BancoApoio;
}

const QStringList &obrigatorias()
{
    // Cartela is the one table of todas left out, so its absence does not make VerificaArquivos
    // fail.
    static const QStringList nomes{
        QStringLiteral("BD8EMP"),   QStringLiteral("BD8VINC"),  QStringLiteral("BD8RESP"),  QStringLiteral("TB8BASE"),
        QStringLiteral("TB8CBO"),   QStringLiteral("TB8CNAE"),  QStringLiteral("TB8DESL"),  QStringLiteral("TB8FXCEP"),
        QStringLiteral("TB8INSTR"), QStringLiteral("TB8MSG"),   QStringLiteral("TB8MUNIC"), QStringLiteral("TB8NACIO"),
        QStringLiteral("TB8RACA"),  QStringLiteral("TB8TPADM"), QStringLiteral("TB8TPSAL"), QStringLiteral("TBUF"),
        QStringLiteral("TBUFCEP"),  QStringLiteral("TB8VINC"),  QStringLiteral("TB8AFAST"), QStringLiteral("TB8NATJU"),
    };
    return nomes;
}

const QList<DefinicaoIndice> &indicesReparo()
{
    // The lambda runs once, at the first call. It uses estrutura, which in turn builds the list of
    // todas if nothing has asked for it yet.
    static const QList<DefinicaoIndice> lista = [] {
        QList<DefinicaoIndice> l;
        // This order is the order of repair. TBUF appears twice because each of its two indexes
        // has its own file name.
        for (const char *arquivo :
             {"BD8EMP.PX", "BD8VINC.PX", "TB8BASE.PX", "TB8CBO.PX", "TB8CNAE.PX", "TB8DESL.PX", "TB8FXCEP.PX",
              "TB8INSTR.PX", "TB8MSG.PX", "TB8MUNIC.PX", "TB8NACIO.PX", "TB8RACA.PX", "TB8TPADM.PX", "TB8TPSAL.PX",
              "TBUF.PX", "TBUF.XG0", "TB8VINC.PX", "TB8NATJU.PX", "TB8AFAST.PX"}) {
            const QString nome = QString::fromLatin1(arquivo);
            // The part before the dot finds the table, then the whole file name picks the index:
            // "TBUF.XG0" searches TBUF and skips TBUF.PX. An unknown table throws, but a file name
            // that matches none of the table's indexes adds nothing and gives no error. The
            // comparison is exact, capitals included.
            for (const DefinicaoIndice &i : estrutura(nome.section(QLatin1Char('.'), 0, 0)).indices)
                if (i.arquivo == nome)
                    l << i;
        }
        return l;
    }();
    return lista;
}

} // namespace Tabelas
