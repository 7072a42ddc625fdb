/*
 * Prints a framed label for each row of the diskette table te8ProID, as a preview, on paper or as
 * a composed document. The constructor fixes the query and a single detail band, whose fields are
 * functions that read the current record while the report is composed. Preview and printout both
 * take their pages from compoe, which runs the query through a FonteConsulta and closes it again,
 * so they share one layout.
 */
#include "declfile/gui/urpEtiquetas.h"

#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "declfile/TabelasProtocolo.h"
#include "declfile/gui/urpProtocolo.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "reports/TextosRelatorio.h"

using namespace FormatoProtocolo;

namespace {

// The title of the preview window, of a PDF and of the file a printout into a file proposes.
const QString Titulo = QStringLiteral("Etiquetas dos disquetes");

constexpr double LarguraEtiqueta = 150;
constexpr double AlturaEtiqueta = 62;

const Fonte Normal{QStringLiteral("Arial"), 8, false, false};
const Fonte Negrito{QStringLiteral("Arial"), 8, true, false};

QString v(const Registro &r, const char *campo)
{
    return r.valor(QLatin1String(campo));
}

} // namespace

TrpEtiquetas::TrpEtiquetas()
    : qrEtiquetas(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                              QPageLayout::Millimeter))
{
    // The numeric order puts diskette "10" after "9"; rowid settles the order of rows with the
    // same number.
    quEtiquetas.setSql(
        QStringLiteral("SELECT * FROM te8ProID ORDER BY %1, rowid").arg(OrdemDiscos(QStringLiteral("NuDisquete"))));

    // The 6 mm beyond the frame are the gap before the next label: 62 + 6 = 68.
    Banda *b = qrEtiquetas.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("Etiqueta"), AlturaEtiqueta + 6);
    b->caixa(QStringLiteral("moldura"), {0, 0, LarguraEtiqueta, AlturaEtiqueta}, 0.4);
    b->texto(QStringLiteral("lblDeclaracao"), {2, 2, LarguraEtiqueta - 4, 5}, TextosRelatorio::NomeDeclaracao, Negrito,
             Qt::AlignCenter);
    b->campo(
        QStringLiteral("lblAnoBase"), {2, 7, LarguraEtiqueta - 4, 5},
        [](const Registro &r) {
            return Verdadeiro(v(r, "InRetificacao")) ? QStringLiteral("Ano-Base 2003 (Retif.)")
                                                     : QStringLiteral("Ano-Base 2003,V.1.");
        },
        Negrito, Qt::AlignCenter);
    const QList<std::tuple<QString, std::function<QString(const Registro &)>>> linhas{
        {QStringLiteral("Disco:"), [](const Registro &r) { return Contagem(v(r, "NuDisquete")); }},
        {QStringLiteral("Inscrição do 1o. estabelecimento do arquivo:"),
         [](const Registro &r) {
             // Types other than "1" and "3" print the number as stored. The type is compared
             // untrimmed, so a padded "1 " also takes that path.
             const QString tipo = v(r, "InInscrEstabelecimento");
             return tipo == QLatin1String("1") || tipo == QLatin1String("3")
                        ? FormataInscricao(v(r, "CoCgcCeiEstabelecimento"), tipo)
                        : v(r, "CoCgcCeiEstabelecimento");
         }},
        {QStringLiteral("Razão Social do 1o. estabelecimento do arquivo:"),
         [](const Registro &r) { return v(r, "NoRazaoEstabelecimento").left(30); }},
        {QStringLiteral("Quant.Estabelecimentos do arquivo:"),
         [](const Registro &r) { return Contagem(v(r, "NuEstabelecimentos")); }},
        {QStringLiteral("Quant.Vínculos do arquivo:"), [](const Registro &r) { return Contagem(v(r, "NuVinculos")); }},
        {QStringLiteral("Nome p/Contato:"), [](const Registro &r) { return v(r, "NoResponsavelArquivo").left(20); }},
        {QStringLiteral("E - Mail :"), [](const Registro &r) { return v(r, "TxEMailRespArquivo").left(39); }},
        {QStringLiteral("Telefone p/Contato:"),
         [](const Registro &r) { return Telefone(v(r, "NuFoneDDD"), v(r, "NuFoneAssinante"), QString()); }},
    };
    // Eight lines fit the frame: the last starts at 14 + 7 x 5.8 = 54.6 and ends at 59.6, below
    // 62. A ninth would start at 60.4 and run over the border.
    double y = 14;
    for (const auto &[rotulo, valor] : linhas) {
        b->texto(QStringLiteral("r") + rotulo, {3, y, 70, 5}, rotulo, Normal);
        b->campo(QStringLiteral("c") + rotulo, {74, y, LarguraEtiqueta - 76, 5}, valor, Negrito);
        y += 5.8;
    }
}

Documento TrpEtiquetas::compoe(int limitePaginas)
{
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    // The query needs the table, so its absence is handled first: the result keeps the page layout
    // but has no pages.
    if (!Esquema::existeTabela(db, TabelasProtocolo::ProID))
        return {qrEtiquetas.pagina, {}};
    QStringList campos;
    for (const DefinicaoCampo &c : TabelasProtocolo::estruturaProID().campos)
        campos << c.nome;
    FonteConsulta fonte(quEtiquetas, campos);
    Documento documento = qrEtiquetas.compoe(fonte, limitePaginas);
    quEtiquetas.close();
    return documento;
}

void TrpEtiquetas::visualiza()
{
    // The lambda holds this object, so the object must live for as long as the preview may ask for
    // pages.
    Visualizacao::visualiza([this](int limite) { return compoe(limite); }, Titulo);
}

bool TrpEtiquetas::imprime()
{
    const Documento documento = compoe();
    // Nothing to print counts as success, and the print step is not reached.
    return documento.paginas.isEmpty() || Visualizacao::imprime(documento, Titulo);
}
