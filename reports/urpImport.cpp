/*
 * Prints the result of an import from a list of records held in memory. linhas() reads the import
 * table in row order and adds a legend record for each distinct pair of Seq and CoImp; compoe()
 * feeds that list to the bands. The detail band and its child share the list: a record without the
 * legend mark prints as an establishment's line, one with the mark prints in the child. The free
 * functions format the inscriptions of a line, and mensagem() finds the legend texts in the
 * message table, which the constructor opens.
 */
#include "reports/urpImport.h"

#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "declfile/ImportaDeclaracao.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "reports/AtendimentoRelatorio.h"
#include "reports/RodapeRelatorio.h"
#include "reports/TextosRelatorio.h"
#include "rules/ugCriticaEstabelecimento.h"

namespace {

// The title of the preview window, of a PDF and of the file a printout into a file proposes.
const QString Titulo = QStringLiteral("Relatório de Importação de Dados");

// Letter paper is 215.9 mm wide; less two margins of 10 mm that leaves 195.9.
constexpr double Largura = 195.9;
const Fonte Normal{QStringLiteral("Arial"), 9, false, false};
const Fonte Negrito{QStringLiteral("Arial"), 9, true, false};

// A row of the report's source is a line or a legend entry.
const QString Legenda = QStringLiteral("legenda");

// Takes 14 characters and leaves out the first two: "00123456789012" becomes "12-345-67.890-1/2".
// The positions are fixed, so a shorter value would lose digits but keep the separators.
QString formaCei(const QString &v)
{
    return v.mid(2, 2) + QLatin1Char('-') + v.mid(4, 3) + QLatin1Char('-') + v.mid(7, 2) + QLatin1Char('.')
           + v.mid(9, 3) + QLatin1Char('-') + v.mid(12, 1) + QLatin1Char('/') + v.mid(13, 1);
}

// A blank count prints as "0"; any other text is printed as stored, leading zeros included.
QString contagem(const QString &v)
{
    return v.trimmed().isEmpty() ? QStringLiteral("0") : v;
}

QString campo(const Registro &r, const char *nome)
{
    return r.valor(QString::fromLatin1(nome));
}

} // namespace

// The code from CriticaInscricao() picks the mask: "0051" the CNPJ form, "0052" the CEI form.
// "0050" admits both, and then `tipo` decides. With "0051", "12345678000199" prints as
// "12.345.678/0001-99". Whatever fits neither case is returned unchanged.
QString InscricaoImportacao(const QString &inscricao, const QString &tipo)
{
    const QString codigo = CriticaInscricao(inscricao);
    const bool ambos = codigo == QLatin1String("0050");
    if (codigo == QLatin1String("0051") || (ambos && tipo == QLatin1String("1")))
        return inscricao.mid(0, 2) + QLatin1Char('.') + inscricao.mid(2, 3) + QLatin1Char('.') + inscricao.mid(5, 3)
               + QLatin1Char('/') + inscricao.mid(8, 4) + QLatin1Char('-') + inscricao.mid(12, 2);
    if (codigo == QLatin1String("0052") || (ambos && tipo == QLatin1String("3")))
        return formaCei(inscricao);
    return inscricao;
}

// Blank or all zeros means no linked CEI and gives an empty cell. Code "0050" needs no type here,
// unlike in InscricaoImportacao(), because this column holds a CEI by definition.
QString CeiVinculadoImportacao(const QString &cei)
{
    const QString t = cei.trimmed();
    if (t.isEmpty() || TodosZeros(t))
        return {};
    // The untrimmed value goes to the check and to the mask, since formaCei() counts its positions
    // from the first character.
    const QString codigo = CriticaInscricao(cei);
    if (codigo == QLatin1String("0052") || codigo == QLatin1String("0050"))
        return formaCei(cei);
    return cei;
}

TrpImport::TrpImport(const QString &versao, int AnoImportacao)
    : qrImport(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                           QPageLayout::Millimeter))
{
    ta8Mensagem.open();
    montaBandas(versao, AnoImportacao);
}

// The year enters the heading once, here, while the version is captured by value for use at the
// start of a page. The callbacks run later, during compoe(), and keep pointers to the bands, so
// the bands must stay where adicionaBanda() put them.
void TrpImport::montaBandas(const QString &versao, int AnoImportacao)
{
    Banda *cabecalho = qrImport.adicionaBanda(Banda::Tipo::CabecalhoPagina, QStringLiteral("qrCabecalho"), 38);
    cabecalho->texto(QStringLiteral("qrTitulo"), {0, 1, Largura, 7},
                     TextosRelatorio::NomeDeclaracao + QStringLiteral(" - ") + TextosRelatorio::AnoBase,
                     {QStringLiteral("Arial"), 13, true, false}, Qt::AlignCenter);
    cabecalho->texto(QStringLiteral("qrVersao"), {0, 8.5, Largura, 5}, TextosRelatorio::LinhaVersao(versao), Normal,
                     Qt::AlignCenter);
    cabecalho->texto(QStringLiteral("qrRelatorio"), {0, 14, Largura, 5},
                     QStringLiteral("Relatório de Importação de Dados  ") + QString::number(AnoImportacao), Negrito,
                     Qt::AlignCenter);
    AtendimentoRelatorio(*cabecalho, 20.5, Largura);
    qrImport.aoIniciarPagina = [cabecalho, versao](int, const Registro &) {
        cabecalho->elemento(QStringLiteral("qrVersao")).texto = TextosRelatorio::LinhaVersao(versao);
    };

    // Columns: inscription, prefix, linked CEI, reference, read, terminated, found, imported.
    Banda *colunas = qrImport.adicionaFilha(cabecalho, QStringLiteral("qrColunas"), 13);
    colunas->texto(QStringLiteral("QRLabel1"), {0, 0.5, 80, 4.5}, QStringLiteral("Identificação do Estabelecimento"),
                   Negrito);
    colunas->texto(QStringLiteral("QRLabel2"), {0, 5.5, 80, 4.5},
                   QStringLiteral("Inscrição CNPJ/CEI              Prefixo"), Negrito);
    colunas->texto(QStringLiteral("QRLabel3"), {80, 5.5, 40, 4.5}, QStringLiteral("CEI Vinculado"), Negrito);
    // The titles of the counts have the same left edge and width as the fields of qrLinha below,
    // for instance 130 and 17 here, so a column has to be moved in both places. The last one ends
    // at 181.9 + 14 = 195.9, the full width.
    colunas->texto(QStringLiteral("QRLabel4"), {130, 5.5, 17, 4.5}, QStringLiteral("Total lido"), Negrito,
                   Qt::AlignRight | Qt::AlignVCenter);
    colunas->texto(QStringLiteral("QRLabel5"), {148, 0.5, Largura - 148, 4.5},
                   QStringLiteral("Contabilização dos Empregados/Servidores"), Negrito,
                   Qt::AlignRight | Qt::AlignVCenter);
    colunas->texto(QStringLiteral("QRLabel6"), {150, 5.5, 14, 4.5}, QStringLiteral("Deslig."), Negrito,
                   Qt::AlignRight | Qt::AlignVCenter);
    colunas->texto(QStringLiteral("QRLabel7"), {166, 5.5, 14, 4.5}, QStringLiteral("Duplic."), Negrito,
                   Qt::AlignRight | Qt::AlignVCenter);
    colunas->texto(QStringLiteral("QRLabel8"), {181.9, 5.5, 14, 4.5}, QStringLiteral("Import."), Negrito,
                   Qt::AlignRight | Qt::AlignVCenter);
    colunas->linha(QStringLiteral("regraColunas"), {0, 11.5}, {Largura, 11.5}, 0.2);

    Banda *linha = qrImport.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("qrLinha"), 5);
    linha->campo(
        QStringLiteral("qrInscricao"), {0, 0, 44, 5},
        [](const Registro &r) {
            return InscricaoImportacao(campo(r, "CoCgcCeiEstabelecimento"), campo(r, "InInscrEstabelecimento"));
        },
        Normal);
    linha->campo(
        QStringLiteral("qrPrefixo"), {52, 0, 10, 5},
        [](const Registro &r) { return campo(r, "NuPrefixoEstabelecimento"); }, Normal);
    linha->campo(
        QStringLiteral("qrCeiVinculado"), {80, 0, 36, 5},
        [](const Registro &r) { return CeiVinculadoImportacao(campo(r, "CoCgcVinculado")); }, Normal);
    // The reference leads the reader to the legend: Seq "2" prints as "(2)". Without a message
    // code, or with an empty or zero Seq, the cell stays empty.
    linha->campo(
        QStringLiteral("qrReferencia"), {117, 0, 12, 5},
        [](const Registro &r) {
            const QString seq = campo(r, "Seq");
            if (campo(r, "CoImp").isEmpty() || seq.isEmpty() || seq == QLatin1String("0"))
                return QString();
            return QLatin1Char('(') + seq + QLatin1Char(')');
        },
        Normal);
    // Going through an integer drops leading zeros, so "000012" prints as "12".
    linha->campo(
        QStringLiteral("qrLidos"), {130, 0, 17, 5},
        [](const Registro &r) { return QString::number(StrToIntSeguro(campo(r, "NuVinculosEstabelecimento"))); },
        Normal, Qt::AlignRight | Qt::AlignVCenter);
    linha->campo(
        QStringLiteral("qrDesligados"), {150, 0, 14, 5},
        [](const Registro &r) { return contagem(campo(r, "NuTotalDesligados")); }, Normal,
        Qt::AlignRight | Qt::AlignVCenter);
    linha->campo(
        QStringLiteral("qrDuplicados"), {166, 0, 14, 5},
        [](const Registro &r) { return contagem(campo(r, "NuTotalDuplicados")); }, Normal,
        Qt::AlignRight | Qt::AlignVCenter);
    linha->campo(
        QStringLiteral("qrImportados"), {181.9, 0, 14, 5},
        [](const Registro &r) { return contagem(campo(r, "NuTotalImportados")); }, Normal,
        Qt::AlignRight | Qt::AlignVCenter);

    // The legend prints in the line's child band while the line itself is hidden.
    Banda *legenda = qrImport.adicionaFilha(linha, QStringLiteral("qrLegenda"), 5);
    legenda->campo(
        QStringLiteral("qrSeqLegenda"), {0, 0, 14, 5},
        [](const Registro &r) { return QLatin1Char('(') + campo(r, "Seq") + QLatin1Char(')'); }, Normal);
    legenda
        ->campo(
            QStringLiteral("qrMensagem"), {15, 0, Largura - 15, 5},
            [this](const Registro &r) { return mensagem(campo(r, "CoImp")); }, Normal, Qt::AlignLeft | Qt::AlignTop)
        .estica = true;
    // This test and the one for the legend band are opposites, so a record shows in exactly one of
    // the two bands.
    linha->antesDeImprimir = [](Banda &b, const Registro &r) { b.visivel = r.valor(Legenda).isEmpty(); };
    legenda->antesDeImprimir = [](Banda &b, const Registro &r) {
        // The first legend record is set 4 mm lower to part it from the lines, which makes its
        // band 4 + 5 = 9 mm high. Both cases assign position and height, because the band keeps
        // them from one record to the next.
        const bool primeira = r.valor(Legenda) == QLatin1String("primeira");
        b.visivel = !r.valor(Legenda).isEmpty();
        b.elemento(QStringLiteral("qrSeqLegenda")).area.moveTop(primeira ? 4 : 0);
        b.elemento(QStringLiteral("qrMensagem")).area.moveTop(primeira ? 4 : 0);
        b.altura = primeira ? 9 : 5;
    };

    RodapeRelatorioLargo(qrImport, Largura);
}

// Returns the lines in row order, then the legend. A missing or empty table gives an empty list.
QList<Registro> TrpImport::linhas()
{
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    if (!Esquema::existeTabela(db, TabelaImportacao::Nome))
        return {};
    QList<Registro> registros;
    // The same list makes the SELECT and names the values, so column i of the result belongs to
    // campos.at(i).
    QStringList campos;
    for (const DefinicaoCampo &c : TabelaImportacao::estrutura().campos)
        campos << c.nome;
    QSqlQuery q = ComandoSql::executa(
        db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                .arg(campos.join(QStringLiteral(", ")), Esquema::identificador(TabelaImportacao::Nome)));
    while (q.next()) {
        Registro r;
        for (int i = 0; i < campos.size(); ++i)
            r.define(campos.at(i), q.value(i).toString());
        registros << r;
    }
    if (registros.isEmpty())
        return {};
    // The legend: each message once, by its number as text.
    q = ComandoSql::executa(db, QStringLiteral("SELECT DISTINCT Seq, CoImp FROM %1 WHERE CoImp <> '' AND "
                                               "CoImp <> '0000' ORDER BY Seq")
                                    .arg(Esquema::identificador(TabelaImportacao::Nome)));
    bool primeira = true;
    // DISTINCT works on the pair, so a message shared by ten lines under one Seq gives one legend
    // record. The lines above get no Legenda field, and the bands rely on valor() giving empty
    // text for it.
    while (q.next()) {
        registros << Registro{{QStringLiteral("Seq"), q.value(0).toString()},
                              {QStringLiteral("CoImp"), q.value(1).toString()},
                              {Legenda, primeira ? QStringLiteral("primeira") : QStringLiteral("seguinte")}};
        primeira = false;
    }
    return registros;
}

// Each number is searched for once; one that is not found is kept with a null text and prints as
// an empty message.
QString TrpImport::mensagem(const QString &numero)
{
    auto it = m_catalogo.constFind(numero);
    if (it == m_catalogo.cend())
        it = m_catalogo.insert(
            numero, ta8Mensagem.findKey({numero}) ? ta8Mensagem.asString(QStringLiteral("TxMensagem")) : QString());
    return *it;
}

// The table is read again at each call, so a preview and a later printout show the rows present at
// their own time.
Documento TrpImport::compoe(int limitePaginas)
{
    FonteLista fonte(linhas());
    return qrImport.compoe(fonte, limitePaginas);
}

void TrpImport::visualiza()
{
    Visualizacao::visualiza([this](int limite) { return compoe(limite); }, Titulo);
}

bool TrpImport::imprime()
{
    return Visualizacao::imprime(compoe(), Titulo);
}
