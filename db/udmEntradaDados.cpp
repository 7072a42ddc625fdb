/*
 * Supplies the data-entry forms with the link query, the columns of its grid and the edit masks of
 * the fields. The constructor gives the query its text without opening it and publishes the
 * instance through dmEntradaDados.
 */
#include "db/udmEntradaDados.h"

#include <QHash>

TdmEntradaDados *dmEntradaDados = nullptr;

TdmEntradaDados::TdmEntradaDados()
{
    quConVinculo.setSql(sqlConVinculo());
    dmEntradaDados = this;
}

TdmEntradaDados::~TdmEntradaDados()
{
    // Leaves the pointer alone when a later instance has replaced this one.
    if (dmEntradaDados == this)
        dmEntradaDados = nullptr;
}

QString TdmEntradaDados::sqlConVinculo()
{
    return QStringLiteral("SELECT CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado, DaNascimentoEmpregado "
                          "FROM BD8VINC");
}

const QList<TdmEntradaDados::ColunaVinculo> &TdmEntradaDados::colunasConVinculo()
{
    // DaNascimentoEmpregado is selected by the query but has no column here.
    static const QList<ColunaVinculo> colunas{
        {QStringLiteral("coPisPasepEmpregado"), QStringLiteral("PIS/PASEP"), 14,
         QStringLiteral("999\\.99999\\.99\\.9;0;_")},
        {QStringLiteral("NoEmpregado"), QStringLiteral("Nome Empregado"), 50, {}},
        {QStringLiteral("daAdmissaoEmpregado"), {}, 0, QStringLiteral("99/99/9999;0;_")},
    };
    return colunas;
}

// Looks the mask up by field name in any case. A field without an entry, such as NoEmpregado, gets
// an empty string.
QString TdmEntradaDados::mascara(const QString &campo)
{
    static const QHash<QString, QString> mascaras = [] {
        QHash<QString, QString> m;
        // Stores one mask under several names, upper-cased to match the lookup at the end.
        auto define = [&m](std::initializer_list<const char *> campos, const char *mascara) {
            for (const char *c : campos)
                m.insert(QString::fromLatin1(c).toUpper(), QString::fromLatin1(mascara));
        };
        // A mask has three parts split by semicolons: the pattern, 0 to leave the literals out of
        // the stored text, and the character shown for a blank.
        define({"NuEnderecoEstabelecimento", "NuVinculoPatMaior5", "NuVinculoPatMenor5"}, "999999;0;_");
        define({"CoCepEstabelecimento"}, "99999-999;0;_");
        define({"CoMunicipio"}, "99-99999;0;_");
        define({"CoCnae"}, "99.99-9;0;_");
        define({"CoNaturezaJuridica"}, "999-9;0;_");
        define({"NuProprietEstabelecimento", "MeDataBase", "NuDDD"}, "99;0;_");
        define({"NuTelefone"}, "99999999;0;_");
        define({"PoAdmCozinha", "PoServicoProprio", "PoRefeicaoConvenio", "PoRefeicaoTransportadora", "PoCestaAlimento",
                "PoAlimentacaoConvenio"},
               "999;0;_");
        define({"InPorte"}, "9;0;_");
        // Eight digits without the slashes, the width of these fields in Tabelas: 31/12/2003 is
        // kept as 31122003.
        define({"DaEncerramentoAtividade", "DaAdmissaoEmpregado", "DaNascimentoEmpregado"}, "99/99/9999;0;_");
        define({"CoPisPasepEmpregado"}, "999.99999.99.9;0;_");
        define({"CoNacionalidade", "HoSemanaisEmpregado", "CoVinculo", "CoCausaDesligamento",
                "Me13AdiantamentoEmpregado", "Me13ParcelaFinalEmpregado"},
               "99;0;_");
        define({"AnChegadaEmpregado"}, "9999;0;_");
        define({"CoInstrucao", "CoTipoAdmissao", "CoTipoSalarioContratual", "CoTipoRaca"}, "9;0;_");
        define({"CoCpfEmpregado"}, "999.999.999-99;0;_");
        // The first position takes a letter as well as a digit; without the hyphen the code fills
        // the six characters of CoCbo.
        define({"CoCbo"}, "a999-99;0;_");
        // Day and month only, four digits once the slash is dropped.
        define({"DaDesligamentoEmpregado", "DaInicioprimeiroAfas", "DaFinalPrimeiroAfas", "DaInicioSegundoAfas",
                "DaFinalSegundoAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"},
               "99/99;0;_");
        return m;
    }();
    return mascaras.value(campo.toUpper());
}
