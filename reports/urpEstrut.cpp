/*
 * Lays out the rows of Te8Stru as a report of structure errors and passes it to a preview or a
 * printer. The constructor loads the file layout for one column number, sets the statement, opens
 * the message table and builds the bands once. The bands keep callbacks that read the current row
 * while the report is composed. compoe() checks that the table is there before the query is used,
 * and both visualiza() and imprime() go through it. The header of a record's group also sets the
 * height of the detail band that follows it.
 */
#include "reports/urpEstrut.h"

#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "db/TabelasTrabalho.h"
#include "declfile/LayoutsDeclaracao.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "reports/AtendimentoRelatorio.h"
#include "reports/RodapeRelatorio.h"
#include "reports/TextosRelatorio.h"

namespace {

// The title of the preview window, of a PDF and of the file a printout into a file proposes.
const QString Titulo = QStringLiteral("Relatório de erro de estrutura");

// Letter paper, portrait; the body is 195.9 mm wide.
constexpr double Largura = 195.9;
// Heights of the detail band: 20 and 70 units of the old report designer (pixels at 96 dpi).
constexpr double DetalheComInscricao = 20 * 25.4 / 96;
// 70 units give about 18.5 mm, against about 5.3 mm for the 20 units above.
constexpr double DetalheSemInscricao = 70 * 25.4 / 96;

const Fonte Normal{QStringLiteral("Arial"), 10, false, false};
const Fonte Negrito{QStringLiteral("Arial"), 10, true, false};

QString campo(const Registro &r, const char *nome)
{
    return r.valor(QString::fromLatin1(nome));
}

} // namespace

TrpEstrut::TrpEstrut(const QString &versao, bool layoutAnterior)
    : QREstrut(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                           QPageLayout::Millimeter))
{
    // The structure is needed just for the position of field 21, kept as text because posicao()
    // joins it into a line.
    EstruturaArquivo estrutura;
    if (layoutAnterior)
        estrutura.CarregaEstrutura2002();
    else
        estrutura.CarregaEstrutura2003();
    m_colunaIndicador = QString::number(estrutura.Um.Campos(21).Posicao);
    // rowid settles the order of rows with the same Sequencia, so the lines of one record come out
    // the same way in each layout.
    quErroStru.setSql(QStringLiteral("SELECT * FROM Te8Stru ORDER BY Sequencia, rowid"));
    // mensagem() searches this table while the bands print, so it has to be open before the first
    // layout.
    ta8Mensagem.open();
    montaBandas(versao);
}

// The order of the calls matters: each child band hangs from the band made just before it.
// m_detalhe is set here and used later by grupoRegistro(), when the report is composed.
void TrpEstrut::montaBandas(const QString &versao)
{
    Banda *titulo = QREstrut.adicionaBanda(Banda::Tipo::Titulo, QStringLiteral("qrTitulo"), 20);
    titulo->texto(QStringLiteral("QRLabel1"), {0, 1, Largura, 7},
                  TextosRelatorio::NomeDeclaracao + QStringLiteral(" - ") + TextosRelatorio::AnoBase,
                  {QStringLiteral("Arial"), 14, true, false}, Qt::AlignCenter);
    titulo->texto(QStringLiteral("qrVersao"), {0, 8.5, Largura, 5}, TextosRelatorio::LinhaVersao(versao), Normal,
                  Qt::AlignCenter);
    titulo->texto(QStringLiteral("QRLabel2"), {0, 14, Largura, 5}, QStringLiteral("Relatório de erro de estrutura"),
                  Negrito, Qt::AlignCenter);
    // The version is the program's at the start of every page.
    QREstrut.aoIniciarPagina = [titulo, versao](int, const Registro &) {
        titulo->elemento(QStringLiteral("qrVersao")).texto = TextosRelatorio::LinhaVersao(versao);
    };

    Banda *atendimento = QREstrut.adicionaFilha(titulo, QStringLiteral("qrChild"), 18);
    AtendimentoRelatorio(*atendimento, 1, Largura);

    Banda *nota = QREstrut.adicionaFilha(atendimento, QStringLiteral("qrChild2"), 14);
    const Fonte italico{QStringLiteral("Arial"), 9, false, true};
    nota->texto(QStringLiteral("QRLabel3"), {0, 1, Largura, 5},
                QStringLiteral("Para utilizar este relatório tenha em mãos a cartela com a especificação dos "
                               "registros do arquivo ORVI."),
                italico);
    nota->texto(QStringLiteral("QRLabel4"), {0, 6.5, Largura, 5},
                QStringLiteral("Será listada apenas a primeira ocorrência. Verifique a estrutura do arquivo conforme "
                               "especificado na cartela."),
                italico);

    Grupo &erros = QREstrut.adicionaGrupo(QStringLiteral("qrErros"), {QStringLiteral("CoMsg")}, 12);
    erros.cabecalho->texto(QStringLiteral("QRLabel5"), {0, 2, 12, 5}, QStringLiteral("Erro:"), Negrito);
    erros.cabecalho
        ->campo(
            QStringLiteral("qrMensagem"), {13, 2, Largura - 13, 10}, [this](const Registro &r) { return mensagem(r); },
            Normal, Qt::AlignLeft | Qt::AlignTop)
        .estica = true;

    Grupo &registro = QREstrut.adicionaGrupo(QStringLiteral("QRGroup1"), {QStringLiteral("Sequencia")}, 12);
    registro.cabecalho->campo(
        QStringLiteral("qrSequencia"), {4, 1.5, 60, 5},
        [](const Registro &r) { return QStringLiteral("Sequência = ") + campo(r, "Sequencia"); }, Negrito);
    // Left empty here; grupoRegistro() fills or hides it before the header prints.
    registro.cabecalho->texto(QStringLiteral("lInscricaoPrefixo"), {4, 6.5, Largura - 4, 5}, {}, Normal);
    registro.cabecalho->antesDeImprimir = [this](Banda &b, const Registro &r) { grupoRegistro(b, r); };

    m_detalhe = QREstrut.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("qrDetalhe"), DetalheComInscricao);
    m_detalhe->campo(
        QStringLiteral("lposicao"), {8, 0.5, Largura - 8, 4.5}, [this](const Registro &r) { return posicao(r); },
        Normal, Qt::AlignLeft | Qt::AlignTop);

    RodapeRelatorioLargo(QREstrut, Largura);
}

// Splits the joined inscription and prefix: the first 14 characters, a slash, then the next two.
// "1234567800019901" prints as "12345678000199/01".
void TrpEstrut::grupoRegistro(Banda &b, const Registro &r)
{
    ElementoBanda &rotulo = b.elemento(QStringLiteral("lInscricaoPrefixo"));
    const QString inscricao = campo(r, "InscricaoPrefixo");
    rotulo.visivel = !inscricao.isEmpty();
    rotulo.texto = inscricao.isEmpty() ? QString()
                                       : QStringLiteral("Inscrição/prefixo do estabelecimento = ") + inscricao.left(14)
                                             + QLatin1Char('/') + inscricao.mid(14, 2);
    // Assigned in both cases, because the band keeps its height: otherwise a record with an
    // inscription would inherit the tall detail of one without.
    m_detalhe->altura = inscricao.isEmpty() ? DetalheSemInscricao : DetalheComInscricao;
}

// Looks a message up once per number. A number missing from the table is stored with a null text,
// so it is not searched for again and prints as nothing.
QString TrpEstrut::mensagem(const Registro &r)
{
    const QString numero = AllTrim(campo(r, "CoMsg"));
    auto it = m_catalogo.constFind(numero);
    if (it == m_catalogo.cend())
        it = m_catalogo.insert(
            numero, ta8Mensagem.findKey({numero}) ? ta8Mensagem.asString(QStringLiteral("TxMensagem")) : QString());
    return *it;
}

// TipoCampo chooses the label and Conteudo follows it, so type "1" with content "7" gives "Posição
// 23 = 7". A type not listed gives an empty line.
QString TrpEstrut::posicao(const Registro &r) const
{
    const QString tipo = campo(r, "TipoCampo");
    const QString conteudo = campo(r, "Conteudo");
    // The labels hold accented letters in UTF-8; reading them as Latin-1 would garble them.
    const auto rotulo = [&](const char *texto) { return QString::fromUtf8(texto) + conteudo; };
    if (tipo == QLatin1String("0"))
        return rotulo("Posição 1 a 6 = ");
    if (tipo == QLatin1String("1"))
        return rotulo("Posição 23 = ");
    // The row's own PosicaoInicial comes first; the column taken from the layout in the
    // constructor stands in when the row has none.
    if (tipo == QLatin1String("2")) {
        // The indicator's column in the layout the file was read in.
        const QString coluna = campo(r, "PosicaoInicial").isEmpty() ? m_colunaIndicador : campo(r, "PosicaoInicial");
        return QStringLiteral("Posição ") + coluna + QStringLiteral(" = ") + conteudo;
    }
    if (tipo == QLatin1String("3"))
        return rotulo("Posição 24 a 29 = ");
    if (tipo == QLatin1String("4"))
        return rotulo("Posição 30 a 35 = ");
    if (tipo == QLatin1String("5"))
        return QStringLiteral("Posição ") + campo(r, "PosicaoInicial") + QStringLiteral(" = ") + conteudo;
    if (tipo == QLatin1String("6"))
        return rotulo("Total registro tipo 1 encontrado = ");
    if (tipo == QLatin1String("7"))
        return rotulo("Total registro tipo 2 encontrado = ");
    if (tipo == QLatin1String("8"))
        return rotulo("Posição 07 a 20 = ");
    if (tipo == QLatin1String("9"))
        return rotulo("Tamanho esperado: ");
    if (tipo == QLatin1String("A"))
        return rotulo("Tamanho encontrado: ");
    return {};
}

Documento TrpEstrut::compoe(int limitePaginas)
{
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    // Without the table the SELECT would fail, so a document with the page layout and no pages is
    // returned before the query is used.
    if (!Esquema::existeTabela(db, QStringLiteral("Te8Stru")))
        return {QREstrut.pagina, {}};
    QStringList campos;
    for (const DefinicaoCampo &c : TabelasTrabalho::estrutura(QStringLiteral("Te8Stru")).campos)
        campos << c.nome;
    FonteConsulta fonte(quErroStru, campos);
    Documento documento = QREstrut.compoe(fonte, limitePaginas);
    // The document is complete by now; closing the query ends its read of Te8Stru.
    quErroStru.close();
    return documento;
}

// The preview supplies the page limit through the callback, while imprime() composes with the
// default of 0.
void TrpEstrut::visualiza()
{
    Visualizacao::visualiza([this](int limite) { return compoe(limite); }, Titulo);
}

bool TrpEstrut::imprime()
{
    return Visualizacao::imprime(compoe(), Titulo);
}
