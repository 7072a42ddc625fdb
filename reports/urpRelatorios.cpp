/*
 * Prints the chosen establishments with their employment links, in a short or a complete form.
 * ConsultaRelatorio() stores the choice in a temporary table and prepares two statements over one
 * join, one for the rows and one for their count; FonteRelatorio hands them to the report.
 * TrpRelatorios builds its bands once, antesDoRelatorio() fits them to the form before a layout,
 * and callbacks adapt them record by record. The bands share two pieces of state: the height used
 * on the page, which leads to page breaks, and the key of the last establishment printed, which
 * selects the continuation header.
 */
#include "reports/urpRelatorios.h"

#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "declfile/FormatosDeclaracao.h"
#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/Instrucao.h"
#include "reports/RodapeRelatorio.h"
#include "reports/TextosRelatorio.h"

#include <QFontMetricsF>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace F = FormatosDeclaracao;

namespace {

// The old designer's units (pixels at 96 dpi) in millimetres.
constexpr double px(double unidades)
{
    // 96 units make 25.4 mm, so px(280) is about 74.1 mm.
    return unidades * 25.4 / 96;
}

constexpr double Largura = 190; // A4 with margins of 10 mm

const Fonte Titulo{QStringLiteral("Arial"), 12, true, false};
const Fonte Normal{QStringLiteral("Arial"), 8, false, false};
const Fonte Negrito{QStringLiteral("Arial"), 8, true, false};
const Fonte Rotulo{QStringLiteral("Arial"), 6.5, false, false};
const Fonte Valor{QStringLiteral("Arial"), 8, false, false};
// The complete data of a link is a dense block of fixed columns.
const Fonte Bloco{QStringLiteral("Monospace"), 7, false, false};
const Fonte BlocoRotulo{QStringLiteral("Monospace"), 7, true, false};

// The SELECT is made from this list and the link lists, so a field that a band callback reads has
// to be in one of them. The names serve both as columns and as keys of the record.
const QStringList CamposEmpresa{QStringLiteral("AnBase"),
                                QStringLiteral("CoCgcCeiEstabelecimento"),
                                QStringLiteral("NuPrefixoEstabelecimento"),
                                QStringLiteral("InInscrEstabelecimento"),
                                QStringLiteral("InEncerramentoAtividade"),
                                QStringLiteral("DaEncerramentoAtividade"),
                                QStringLiteral("CoCgcVinculado"),
                                QStringLiteral("TxUsoEstabelecimento"),
                                QStringLiteral("NoRazaoEstabelecimento"),
                                QStringLiteral("EdEstabelecimento"),
                                QStringLiteral("NuEnderecoEstabelecimento"),
                                QStringLiteral("TxComplemEstabelecimento"),
                                QStringLiteral("NoBairroEstabelecimento"),
                                QStringLiteral("CoCepEstabelecimento"),
                                QStringLiteral("CoMunicipio"),
                                QStringLiteral("NoMunicEstabelecimento"),
                                QStringLiteral("SgUf"),
                                QStringLiteral("NuDDD"),
                                QStringLiteral("NuTelefone"),
                                QStringLiteral("CoCnae"),
                                QStringLiteral("CoNaturezaJuridica"),
                                QStringLiteral("MeDataBase"),
                                QStringLiteral("InPorte"),
                                QStringLiteral("InOptanteSimples"),
                                QStringLiteral("InParticipaPAT"),
                                QStringLiteral("NuVinculoPatMaior5"),
                                QStringLiteral("NuVinculoPatMenor5"),
                                QStringLiteral("PoServicoProprio"),
                                QStringLiteral("PoAdmCozinha"),
                                QStringLiteral("PoRefeicaoConvenio"),
                                QStringLiteral("PoRefeicaoTransportadora"),
                                QStringLiteral("PoCestaAlimento"),
                                QStringLiteral("PoAlimentacaoConvenio"),
                                QStringLiteral("NuVinculosEstabelecimento")};

// The link fields of the short form; the complete form starts with the same four.
const QStringList CamposVinculoResumo{QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("NoEmpregado"),
                                      QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("TxUsoEmpregado")};

// These are parts of column names, "VaMarcoEmpregado" for instance, hence "Marco" without the
// cedilla. The printed month names stand in linhasBloco().
const QStringList Meses{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Marco"),
                        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};

// The short list comes first, then the fields of the block, then one amount per month, built as
// "Va" + month + "Empregado".
QStringList camposVinculoCompleto()
{
    QStringList campos = CamposVinculoResumo;
    campos << QStringLiteral("DaNascimentoEmpregado") << QStringLiteral("CoTipoRaca")
           << QStringLiteral("InDeficienteFisico") << QStringLiteral("InSexo") << QStringLiteral("CoNacionalidade")
           << QStringLiteral("AnChegadaEmpregado") << QStringLiteral("CoInstrucao") << QStringLiteral("CoCpfEmpregado")
           << QStringLiteral("NuCartTrabEmpregado") << QStringLiteral("CoTipoAdmissao")
           << QStringLiteral("VaSalContratualEmpregado") << QStringLiteral("CoTipoSalarioContratual")
           << QStringLiteral("HoSemanaisEmpregado") << QStringLiteral("CoCbo") << QStringLiteral("CoVinculo")
           << QStringLiteral("InAlvaraEmpregado") << QStringLiteral("CoCausaDesligamento")
           << QStringLiteral("DaDesligamentoEmpregado") << QStringLiteral("VaAvisoPrevioEmpregado")
           << QStringLiteral("Va13AdiantamentoEmpregado") << QStringLiteral("Me13AdiantamentoEmpregado")
           << QStringLiteral("Va13ParcelaFinalEmpregado") << QStringLiteral("Me13ParcelaFinalEmpregado")
           << QStringLiteral("CoMotivoPrimAfas") << QStringLiteral("DaInicioPrimeiroAfas")
           << QStringLiteral("DaFinalPrimeiroAfas") << QStringLiteral("CoMotivoSeguAfas")
           << QStringLiteral("DaInicioSegundoAfas") << QStringLiteral("DaFinalSegundoAfas")
           << QStringLiteral("CoMotivoTercAfas") << QStringLiteral("DaInicioTerceiroAfas")
           << QStringLiteral("DaFinalTerceiroAfas") << QStringLiteral("QtDiasAfas");
    for (const QString &mes : Meses)
        campos << QStringLiteral("Va") + mes + QStringLiteral("Empregado");
    return campos;
}

// Turns the order shown to the user into a column. The match is exact, and any other text falls
// back to the PIS/PASEP number. The result is placed in the SQL text as it is, so it must remain
// one of these fixed names.
QString colunaOrdem(const QString &ordem)
{
    if (ordem == QLatin1String("Nome do empregado"))
        return QStringLiteral("NoEmpregado");
    if (ordem == QLatin1String("Para uso da empresa"))
        return QStringLiteral("TxUsoEmpregado");
    return QStringLiteral("CoPisPasepEmpregado");
}

// The rows of the report's statement, each field read by its column; the count of
// the rows, for a progress bar, from a statement of its own.
class FonteRelatorio : public FonteDados {
public:
    // `campos` must name the columns of `linhas` in the order of its SELECT, because values are
    // read by index. The list is shared with the records instead of being copied into each.
    FonteRelatorio(Instrucao linhas, Instrucao contagem, const QStringList &campos)
        : m_linhas(std::move(linhas))
        , m_contagem(std::move(contagem))
        , m_campos(std::make_shared<CamposRegistro>(campos))
    {
    }
    // Restarts the statement and fetches the first row at once, so fim() is already right on
    // return, also for an empty result. The report can walk the source again by calling this
    // again.
    void primeiro() override
    {
        m_linhas.reinicia();
        m_fim = !m_linhas.proxima();
    }
    bool fim() const override { return m_fim; }
    void proximo() override { m_fim = !m_linhas.proxima(); }
    Registro atual() const override
    {
        // Past the end an empty record is returned; m_valores still holds the texts of the last
        // row and must not be taken for a current one.
        if (m_fim)
            return {};
        // Read over the last row's values: the texts a row repeats (its establishment's,
        // the empty and zero fields) are kept instead of made again.
        m_valores.resize(m_campos->size());
        for (int i = 0; i < m_campos->size(); ++i)
            m_linhas.leTexto(i, m_valores[i]);
        return Registro(m_campos, m_valores);
    }
    // Counts on the first request and keeps the result, so later calls do not run the statement
    // again. The count covers rows of the join, not establishments.
    int tamanho() override
    {
        if (m_tamanho < 0) {
            m_contagem.reinicia();
            m_tamanho = m_contagem.proxima() ? int(m_contagem.inteiro(0)) : 0;
        }
        return m_tamanho;
    }

private:
    Instrucao m_linhas;
    Instrucao m_contagem;
    std::shared_ptr<const CamposRegistro> m_campos;
    // Mutable because atual() is const yet reuses this buffer from row to row.
    mutable QList<QString> m_valores;
    // True until primeiro() has run, so atual() gives an empty record before that.
    bool m_fim = true;
    // -1 means not counted yet; 0 would not do, as it is a valid count.
    int m_tamanho = -1;
};

QString v(const Registro &r, const char *campo)
{
    return r.valor(QLatin1String(campo));
}

// "1", "X" and "x" mean yes, with or without blanks around them. Anything else, empty text
// included, means no.
bool marcaSim(const QString &valor)
{
    const QString t = AllTrim(valor);
    return t == QLatin1String("1") || t.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

// Types "1" and "3" get their mask; with another type the digits print as stored.
QString inscricaoEstabelecimento(const Registro &r)
{
    const QString tipo = v(r, "InInscrEstabelecimento");
    const QString inscricao = v(r, "CoCgcCeiEstabelecimento");
    return tipo == QLatin1String("1") || tipo == QLatin1String("3") ? FormataInscricao(inscricao, tipo) : inscricao;
}

// An empty value or exactly fourteen zeros means there is no linked CEI.
QString ceiVinculado(const Registro &r)
{
    const QString cei = v(r, "CoCgcVinculado");
    return cei.isEmpty() || cei == QLatin1String("00000000000000") ? QString()
                                                                   : FormataInscricao(cei, QStringLiteral("3"));
}

// The year stands in characters 5 to 8 of the date: "15032004" with the closing indicator "1"
// gives "2004". Without that indicator the date is not considered and the year is "2003".
QString anoInformacoes(const Registro &r)
{
    return v(r, "InEncerramentoAtividade") == QLatin1String("1")
                   && v(r, "DaEncerramentoAtividade").mid(4, 4) == QLatin1String("2004")
               ? QStringLiteral("2004")
               : QStringLiteral("2003");
}

// The date is formatted just when the indicator says the establishment closed; otherwise the text
// prints as stored.
QString dataEncerramento(const Registro &r)
{
    const QString data = v(r, "DaEncerramentoAtividade");
    return v(r, "InEncerramentoAtividade") == QLatin1String("1") ? FormataData(data) : data;
}

QString rotuloEncerramento(const Registro &r)
{
    return v(r, "InEncerramentoAtividade") == QLatin1String("2") ? QString() : QStringLiteral("Encerrou Atividades");
}

// Blanks a field that holds its filler. The whole text must match: with "00" as filler, "00"
// becomes empty and "0" stays.
QString vazioSe(const QString &valor, const char *vazio)
{
    return valor == QLatin1String(vazio) ? QString() : valor;
}

// "- " and the amount, for the 13th-salary values; empty for zeros.
QString parcela13(const QString &valor)
{
    const QString texto = F::DinheiroSemMilhar(valor);
    return texto.isEmpty() ? QString() : QStringLiteral("- ") + texto;
}

// One line of the complete block: each cell in its columns, a blank between cells.
struct Celula {
    QString rotulo;
    // The width is in characters. The block is set in a fixed-pitch font, so padding with blanks
    // is enough to line the columns up.
    int largura;
    bool direita = false;
};

// Appends a line of the block to `texto`: each cell in its columns, two blanks
// between cells; nothing when every cell is blank.
void acrescentaLinha(QString &texto, const QList<Celula> &linha, const QStringList &valores)
{
    // Remembered so that a blank line can be cut off again at the end.
    const qsizetype inicio = texto.size();
    bool branco = true;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const Celula &c = linha.at(i);
        // A value longer than its cell loses its right end, so it cannot push the next columns
        // along. Cells beyond the end of `valores` count as empty. The view points into `valores`
        // and copies nothing.
        const QStringView valor = i < valores.size() ? QStringView(valores.at(i)).left(c.largura) : QStringView();
        if (i > 0)
            texto.append(QLatin1String("  "));
        // Right-aligned cells are padded before the value, the others after it: eight characters
        // in a right-aligned cell of 12 get four blanks in front.
        if (c.direita)
            texto.resize(texto.size() + c.largura - valor.size(), QLatin1Char(' '));
        texto.append(valor);
        if (!c.direita)
            texto.resize(texto.size() + c.largura - valor.size(), QLatin1Char(' '));
        // An empty value counts as blank too, since all_of is true for an empty range.
        branco = branco && std::all_of(valor.begin(), valor.end(), [](QChar ch) { return ch.isSpace(); });
    }
    // Takes back the padding and the gaps of a blank line. Line breaks belong to the callers, so
    // the number of lines in the block does not change.
    if (branco)
        texto.truncate(inicio);
}

// One table gives the widths for both labels and values, which keeps them in step. The order of
// the cells here must match the order in which valoresBloco() lists its values. The first line is
// the widest: cells of 107 characters and eight gaps of two make 123.
const QList<QList<Celula>> &linhasBloco()
{
    static const QList<QList<Celula>> linhas{
        {{QStringLiteral("Data Nascimento"), 15},
         {QStringLiteral("Raça/Cor"), 8},
         {QStringLiteral("Deficiente"), 10},
         {QStringLiteral("Sexo"), 4},
         {QStringLiteral("Nacionalidade"), 13},
         {QStringLiteral("Ano de Chegada"), 14},
         {QStringLiteral("Instrução"), 9},
         {QStringLiteral("CPF"), 14},
         {QStringLiteral("Carteira de Trabalho"), 20}},
        {{QStringLiteral("Data Admissão"), 13},
         {QStringLiteral("T. Adm"), 6},
         {QStringLiteral("Sal. Contratual"), 15, true},
         {QStringLiteral("T.S.Contr."), 10},
         {QStringLiteral("Horas"), 5},
         {QStringLiteral("CBO"), 6},
         {QStringLiteral("Vínculo"), 7},
         {QStringLiteral("Alvará"), 6},
         {QStringLiteral("Desligamento"), 12},
         {QStringLiteral("Aviso Prévio"), 12, true}},
        {{QStringLiteral("Janeiro"), 12, true},
         {QStringLiteral("Fevereiro"), 12, true},
         {QStringLiteral("Março"), 12, true},
         {QStringLiteral("Abril"), 12, true},
         {QStringLiteral("Maio"), 12, true},
         {QStringLiteral("Junho"), 12, true},
         {QStringLiteral("13.Salário Adiantamento"), 24}},
        {{QStringLiteral("Julho"), 12, true},
         {QStringLiteral("Agosto"), 12, true},
         {QStringLiteral("Setembro"), 12, true},
         {QStringLiteral("Outubro"), 12, true},
         {QStringLiteral("Novembro"), 12, true},
         {QStringLiteral("Dezembro"), 12, true},
         {QStringLiteral("13.Salário Parcela Final"), 24}},
        {{QStringLiteral("Cód Prim Afas"), 13},
         {QStringLiteral("Início Prim afas"), 16},
         {QStringLiteral("Final Prim Afas"), 15},
         {QStringLiteral("Cód Segu Afas"), 13},
         {QStringLiteral("Início Segu afas"), 16},
         {QStringLiteral("Final Segu Afas"), 15}},
        {{QStringLiteral("Cód Terc Afas"), 13},
         {QStringLiteral("Início Terc afas"), 16},
         {QStringLiteral("Final Terc Afas"), 15},
         {QStringLiteral("Qtde Dias Afas"), 14}},
    };
    return linhas;
}

// The labels of the block, each line followed by an empty one for the values.
QString rotulosBloco()
{
    QString texto;
    for (const QList<Celula> &linha : linhasBloco()) {
        QStringList rotulos;
        for (const Celula &c : linha)
            rotulos << c.rotulo;
        // The break after each label line starts the line for the values; this one closes it
        // before the next labels.
        if (!texto.isEmpty())
            texto += QLatin1Char('\n');
        acrescentaLinha(texto, linha, rotulos);
        texto += QLatin1Char('\n');
    }
    return texto;
}

// Joins month and amount for the last cell of a month line: "11" and "- 500,00" give "11 -
// 500,00". With month "00" and no amount just the joining blank is left, and AllTrim removes it.
QString mes13(const Registro &r, const char *mes, const char *valor)
{
    const QString m = vazioSe(v(r, mes), "00");
    const QString p = parcela13(v(r, valor));
    return AllTrim(m + QLatin1Char(' ') + p);
}

// The values of the block, each under its labels' line.
QString valoresBloco(const Registro &r)
{
    // Built once and reused for each employee. The names are made in the same way as in
    // camposVinculoCompleto(), which puts these columns into the record.
    static const QStringList CamposMeses = [] {
        QStringList campos;
        for (const QString &mes : Meses)
            campos << QStringLiteral("Va") + mes + QStringLiteral("Empregado");
        return campos;
    }();
    QString texto;
    // Enough to avoid growing the text: the six lines hold at most 123 + 110 + 108 + 108 + 98 + 64
    // = 611 characters, plus eleven line breaks.
    texto.reserve(1024);
    // Appends an empty line for the labels, then the values of line `n`. The text just grows, so
    // the calls must run from 0 to 5 without a gap, or the values would print under the wrong
    // labels. The last line gets no break after it.
    const auto linha = [&texto](qsizetype n, const QStringList &valores) {
        texto += QLatin1Char('\n');
        acrescentaLinha(texto, linhasBloco().at(n), valores);
        if (n + 1 < linhasBloco().size())
            texto += QLatin1Char('\n');
    };
    const QString cpf = v(r, "CoCpfEmpregado");
    const QString sexo = v(r, "InSexo");
    // The values follow the cells of the first line one by one. A blank CPF or one of eleven zeros
    // is left out instead of being formatted, and an arrival year of "0000" is blanked.
    linha(0, {FormataData(v(r, "DaNascimentoEmpregado")), v(r, "CoTipoRaca"),
              marcaSim(v(r, "InDeficienteFisico")) ? QStringLiteral("Sim") : QStringLiteral("Não"),
              sexo == QLatin1String("1")   ? QStringLiteral("M")
              : sexo == QLatin1String("2") ? QStringLiteral("F")
                                           : QString(),
              v(r, "CoNacionalidade"), vazioSe(v(r, "AnChegadaEmpregado"), "0000"), v(r, "CoInstrucao"),
              AllTrim(cpf).isEmpty() || cpf == QLatin1String("00000000000") ? QString() : F::Cpf(cpf),
              vazioSe(v(r, "NuCartTrabEmpregado"), "00000000000")});
    // Cause and date are blanked separately, because the cell below joins whichever of them is
    // present.
    const QString causa = vazioSe(v(r, "CoCausaDesligamento"), "00");
    const QString desligamento = vazioSe(v(r, "DaDesligamentoEmpregado"), "0000");
    // The dismissal cell shows the cause, then " - " and the day and month if there is a date.
    // With a date alone, AllTrim removes the blank in front of the dash.
    linha(1, {FormataData(v(r, "DaAdmissaoEmpregado")), v(r, "CoTipoAdmissao"),
              F::DinheiroSemMilhar(v(r, "VaSalContratualEmpregado")), v(r, "CoTipoSalarioContratual"),
              v(r, "HoSemanaisEmpregado"), v(r, "CoCbo"), v(r, "CoVinculo"),
              marcaSim(v(r, "InAlvaraEmpregado")) ? QStringLiteral("Sim") : QStringLiteral("Não"),
              AllTrim(causa + (desligamento.isEmpty() ? QString() : QStringLiteral(" - ") + F::DiaMes(desligamento))),
              F::Dinheiro(v(r, "VaAvisoPrevioEmpregado"))});
    QStringList primeiros, segundos;
    // Months 0 to 5 go to the first line and 6 to 11 to the second. The 13th-salary text is added
    // after them because it belongs in the seventh cell of each line.
    for (int m = 0; m < 12; ++m)
        (m < 6 ? primeiros : segundos) << F::Dinheiro(r.valor(CamposMeses.at(m)));
    primeiros << mes13(r, "Me13AdiantamentoEmpregado", "Va13AdiantamentoEmpregado");
    segundos << mes13(r, "Me13ParcelaFinalEmpregado", "Va13ParcelaFinalEmpregado");
    linha(2, primeiros);
    linha(3, segundos);
    // One leave fills three cells: reason, start and end. The fifth line takes two leaves, the
    // sixth takes the third one and the number of days.
    const auto afastamento = [&](const char *causa, const char *inicio, const char *fim) {
        return QStringList{v(r, causa), F::DiaMes(v(r, inicio)), F::DiaMes(v(r, fim))};
    };
    linha(4, afastamento("CoMotivoPrimAfas", "DaInicioPrimeiroAfas", "DaFinalPrimeiroAfas")
                 + afastamento("CoMotivoSeguAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas"));
    linha(5, afastamento("CoMotivoTercAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas") << v(r, "QtDiasAfas"));
    return texto;
}

// Measured from the font, so the height of the block follows whatever face "Monospace" resolves to
// on the machine. The bold labels are laid over the normal text and need the same line spacing to
// stay above their values.
double alturaLinhaBloco()
{
    return QFontMetricsF(Bloco.qfontMedida()).lineSpacing() / Fonte::pixelsPorMm();
}

// A label over its value.
void rotulado(Banda &b, const QString &nome, double x, double y, double largura, const QString &rotulo,
              std::function<QString(const Registro &)> valor)
{
    // The label is named after its value with "Rotulo" added, and montaCabecalho() relies on this
    // to show and hide the pair. Label and value together take 7 mm of height.
    b.texto(nome + QStringLiteral("Rotulo"), {x, y, largura, 3}, rotulo, Rotulo);
    b.campo(nome, {x, y + 3, largura, 4}, std::move(valor), Valor);
}

// The separator keeps different pairs apart: without it "12" + "3" and "1" + "23" would give the
// same key. It also means that a key is not empty, so an empty m_estabelecimentoImpresso can stand
// for none printed yet.
QString chave(const Registro &r)
{
    return v(r, "CoCgcCeiEstabelecimento") + QChar(0x1f) + v(r, "NuPrefixoEstabelecimento");
}

// The returned function keeps the pointer and not the text, so `nome` has to outlive it; the calls
// here pass string literals.
std::function<QString(const Registro &)> campo(const char *nome)
{
    return [nome](const Registro &r) { return v(r, nome); };
}

} // namespace

// Accepts four table names in any letter case and returns the spelling of the list. Other names
// raise an exception, so no further table can get into the statements of ConsultaRelatorio().
QString TabelaRelatorio(const QString &nome)
{
    for (const QString &t :
         {QStringLiteral("BD8Emp"), QStringLiteral("BD8Vinc"), QStringLiteral("Te8Emp"), QStringLiteral("Te8Vinc")})
        if (t.compare(nome, Qt::CaseInsensitive) == 0)
            return t;
    throw std::invalid_argument("unknown report table " + nome.toStdString());
}

std::unique_ptr<FonteDados> ConsultaRelatorio(const ParametrosRelatorio &p)
{
    // Both names are checked first, so a wrong one throws before the stored selection is touched.
    const QString empresa = TabelaRelatorio(p.tabelaEmpresa);
    const QString vinculo = TabelaRelatorio(p.tabelaVinculo);
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);

    // The chosen establishments go into a table of the connection, so that any number
    // of them is one join and no value becomes SQL text.
    ComandoSql::executa(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS SelecaoRelatorio "
                                           "(CoCgcCeiEstabelecimento TEXT, NuPrefixoEstabelecimento TEXT)"));
    // The temporary table lives as long as the connection and may still hold the last selection. A
    // source returned earlier reads this same table, so it has to be finished with before the next
    // call.
    ComandoSql::executa(db, QStringLiteral("DELETE FROM temp.SelecaoRelatorio"));
    QSqlQuery insere = ComandoSql::prepara(db, QStringLiteral("INSERT INTO temp.SelecaoRelatorio VALUES (?, ?)"));
    // An establishment should appear once in the list: the join returns its rows once for each
    // matching row of the selection. An empty list leads to a report without rows.
    for (const EstabelecimentoRelatorio &e : p.estabelecimentos) {
        insere.bindValue(0, e.inscricao);
        // An empty prefix is bound as empty text and not as a null string, which would be stored
        // as NULL; in SQL, NULL equals nothing, so the join would miss the establishment.
        insere.bindValue(1, AllTrim(e.prefixo).isEmpty() ? QString(QLatin1String("")) : e.prefixo.trimmed());
        ComandoSql::executa(insere);
    }

    // The two lists grow together: colunas[i] is the SQL expression whose value the record knows
    // as campos[i].
    QStringList campos;
    QStringList colunas;
    // The inscription, the prefix and AnBase exist in both tables, so the SQL name needs its
    // alias, while the record uses the bare name.
    for (const QString &c : CamposEmpresa) {
        campos << c;
        colunas << QStringLiteral("Empresa.") + c;
    }
    for (const QString &c : p.completo ? camposVinculoCompleto() : CamposVinculoResumo) {
        campos << c;
        colunas << QStringLiteral("Vinculo.") + c;
    }
    // The LEFT JOIN keeps an establishment that has no links, as one row with null link fields;
    // the establishment header recognises it by the empty PIS/PASEP number. The year is a
    // parameter, so it has to be bound in each statement made from this text.
    const QString origem =
        QStringLiteral("FROM %1 AS Empresa "
                       "JOIN temp.SelecaoRelatorio AS S ON S.CoCgcCeiEstabelecimento = Empresa.CoCgcCeiEstabelecimento "
                       "AND S.NuPrefixoEstabelecimento = Empresa.NuPrefixoEstabelecimento "
                       "LEFT JOIN %2 AS Vinculo ON Vinculo.AnBase = Empresa.AnBase "
                       "AND Vinculo.CoCgcCeiEstabelecimento = Empresa.CoCgcCeiEstabelecimento "
                       "AND Vinculo.NuPrefixoEstabelecimento = Empresa.NuPrefixoEstabelecimento "
                       "WHERE Empresa.AnBase = ?")
            .arg(Esquema::identificador(empresa), Esquema::identificador(vinculo));
    // Inscription and prefix come first so that the rows of an establishment stand together and
    // its group opens once. The chosen order works within that, then the admission date as stored,
    // and rowid settles what is still equal.
    Instrucao linhas(db, QStringLiteral("SELECT %1 %2 ORDER BY Empresa.CoCgcCeiEstabelecimento, "
                                        "Empresa.NuPrefixoEstabelecimento, Vinculo.%3, Vinculo.DaAdmissaoEmpregado, "
                                        "Vinculo.rowid")
                             .arg(colunas.join(QStringLiteral(", ")), origem, colunaOrdem(p.ordemEmpregados)));
    linhas.liga(0, p.anoBase);
    // Uses the same origin as the rows, so the count agrees with them, including the single row of
    // an establishment without links.
    Instrucao contagem(db, QStringLiteral("SELECT COUNT(*) ") + origem);
    contagem.liga(0, p.anoBase);
    return std::make_unique<FonteRelatorio>(std::move(linhas), std::move(contagem), campos);
}

// The parameters are copied before the bands are built, because titulo() and the heading texts
// read them. The callbacks hold `this`, so the object must stay in place for as long as the report
// can be composed.
TrpRelatorios::TrpRelatorios(const QString &versao, const ParametrosRelatorio &parametros)
    : m_parametros(parametros)
{
    qrRelatorio.cabecalhoNaPrimeira = true;
    qrRelatorio.rodapeNaUltima = true;
    montaCabecalho(versao);
    montaEstabelecimento();
    montaEmpregado();
    montaRodape();
    // Runs once per layout, so the same object can be composed repeatedly, for instance for a
    // preview and then for printing.
    qrRelatorio.aoIniciar = [this](const Registro &) { antesDoRelatorio(); };
}

// Makes a fresh source for each layout; it is released after the document is complete, and its
// statements with it.
Documento TrpRelatorios::compoe(int limitePaginas, const Acompanhamento &acompanha)
{
    const std::unique_ptr<FonteDados> fonte = ConsultaRelatorio(m_parametros);
    return compoe(*fonte, limitePaginas, acompanha);
}

// Takes a source from the caller, which must supply the fields that the bands read, ordered by
// establishment.
Documento TrpRelatorios::compoe(FonteDados &fonte, int limitePaginas, const Acompanhamento &acompanha)
{
    return qrRelatorio.compoe(fonte, limitePaginas, acompanha);
}

// Resets the shared state and fits the bands to the form. Both forms assign each property, since
// the bands keep what an earlier layout left in them.
void TrpRelatorios::antesDoRelatorio()
{
    m_totalPagina = 0;
    // Otherwise a second layout that starts with the establishment printed last would open with a
    // continuation header.
    m_estabelecimentoImpresso.clear();
    const bool completo = m_parametros.completo;
    // The complete form shows the admission date in its block, so the employee's line leaves it
    // out and carries its own small titles instead.
    qbEmpregDetailresumido->elemento(QStringLiteral("DaAdmissaoEmpregado")).visivel = !completo;
    for (const char *titulo : {"tituloPis", "tituloNome", "tituloUso"})
        qbEmpregDetailresumido->elemento(QLatin1String(titulo)).visivel = completo;
    // 14 units are about 3.7 mm, which puts the values just below the titles of 3.5 mm; without
    // titles 2 units are enough.
    const double deslocamento = px(completo ? 14 : 2);
    for (const char *valor : {"CoPisPasepEmpregado", "NoEmpregado", "DaAdmissaoEmpregado", "TxUsoEmpregado"})
        qbEmpregDetailresumido->elemento(QLatin1String(valor)).area.moveTop(deslocamento);
    // The heights 33 and 22, and 260 and 280 for the group, are repeated as plain numbers in the
    // antesDeImprimir callbacks that add up m_totalPagina. A change here has to be made there too.
    qbEmpregDetailresumido->altura = px(completo ? 33 : 22);
    QRGroup1->altura = px(completo ? 260 : 280);
    // In the complete form the column titles fall outside the establishment header.
    for (const char *titulo : {"colunaPis", "colunaNome", "colunaAdmissao", "colunaUso"})
        QRGroup1->elemento(QLatin1String(titulo)).visivel = !completo;
}

QString TrpRelatorios::titulo() const
{
    return m_parametros.completo ? QStringLiteral("Relatório completo do estabelecimento")
                                 : QStringLiteral("Relatório resumido do estabelecimento");
}

// The band holds two headers in one: the elements down to 33 mm stay visible, those below belong
// to the continuation header and are switched together by name.
void TrpRelatorios::montaCabecalho(const QString &versao)
{
    QRBand1 = qrRelatorio.adicionaBanda(Banda::Tipo::CabecalhoPagina, QStringLiteral("QRBand1"), px(CabecalhoPagina));
    Banda &b = *QRBand1;
    b.texto(QStringLiteral("qrTitulo"), {0, 0, Largura, 6},
            TextosRelatorio::NomeDeclaracao + QStringLiteral(" - ") + TextosRelatorio::AnoBase, Titulo,
            Qt::AlignCenter);
    b.texto(QStringLiteral("qrVersao"), {0, 6.5, Largura, 4}, TextosRelatorio::LinhaVersao(versao), Normal,
            Qt::AlignCenter);
    b.texto(QStringLiteral("qrTipo"), {0, 11.5, Largura, 5}, titulo(), {QStringLiteral("Arial"), 10, true, false},
            Qt::AlignCenter);
    b.texto(QStringLiteral("qrClassificacao"), {0, 17.5, Largura, 4},
            QStringLiteral("Classificação : ") + m_parametros.ordemEmpregados, Normal);
    b.linha(QStringLiteral("regraAtendimento"), {0, 23}, {Largura, 23}, 0.3);
    b.texto(QStringLiteral("qrAtendimento"), {0, 24, Largura, 4}, TextosRelatorio::CentralAtendimento, Negrito,
            Qt::AlignCenter);
    b.texto(QStringLiteral("qrContato"), {0, 28, Largura, 4},
            QStringLiteral("Telefone: ") + TextosRelatorio::TelefoneAtendimento + QStringLiteral("   E-mail: ")
                + TextosRelatorio::EmailAtendimento,
            Normal, Qt::AlignCenter);
    b.linha(QStringLiteral("regraCabecalho"), {0, 33}, {Largura, 33}, 0.3);

    // The identification block of the establishment, shown on continuation pages.
    QStringList bloco;
    // Adds an identification field and records the names of both its elements. One missing from
    // `bloco` would not be switched and would stay visible in the short header as well.
    const auto identifica = [&](const QString &nome, double x, double y, double largura, const QString &rotulo,
                                std::function<QString(const Registro &)> valor) {
        rotulado(b, nome, x, y, largura, rotulo, std::move(valor));
        bloco << nome << nome + QStringLiteral("Rotulo");
    };
    b.texto(QStringLiteral("idEstabelecimento"), {0, 35.5, 60, 4}, QStringLiteral("ESTABELECIMENTO"), Negrito);
    bloco << QStringLiteral("idEstabelecimento");
    identifica(QStringLiteral("idInscricao"), 0, 40, 40, QStringLiteral("Inscrição CNPJ/CEI:"),
               inscricaoEstabelecimento);
    identifica(QStringLiteral("idPrefixo"), 42, 40, 14, QStringLiteral("Prefixo"), campo("NuPrefixoEstabelecimento"));
    identifica(QStringLiteral("idCeiVinculado"), 58, 40, 34, QStringLiteral("CEI Vinculado"), ceiVinculado);
    identifica(QStringLiteral("idUso"), 94, 40, 32, QStringLiteral("Para uso da empresa"),
               campo("TxUsoEstabelecimento"));
    identifica(QStringLiteral("idAno"), 128, 40, 26, QStringLiteral("Ano das informações"), anoInformacoes);
    // The label depends on the record here, so both elements are fields, and their names are added
    // to `bloco` by hand.
    b.campo(QStringLiteral("idEncerrouRotulo"), {156, 40, 34, 3}, rotuloEncerramento, Rotulo);
    b.campo(QStringLiteral("idEncerrou"), {156, 43, 34, 4}, dataEncerramento, Valor);
    bloco << QStringLiteral("idEncerrouRotulo") << QStringLiteral("idEncerrou");
    b.linha(QStringLiteral("regraBloco"), {0, 56}, {Largura, 56}, 0.3);
    bloco << QStringLiteral("regraBloco");

    // Each page starts with the version and the order; an establishment's first page
    // carries the short header, its continuation pages the identification block.
    qrRelatorio.aoIniciarPagina = [this, versao](int, const Registro &) {
        QRBand1->elemento(QStringLiteral("qrVersao")).texto = TextosRelatorio::LinhaVersao(versao);
        QRBand1->elemento(QStringLiteral("qrClassificacao")).texto = QStringLiteral("Classificação : ")
                                                                     + m_parametros.ordemEmpregados;
        // The count starts again with the page; the header callback below then adds the first
        // height.
        m_totalPagina = 0;
    };
    // `bloco` is captured by value because the local list is gone by the time pages print.
    b.antesDeImprimir = [this, bloco](Banda &banda, const Registro &r) {
        // A page continues an establishment if its first record has the key stored by the
        // establishment header. On the first page the key is still empty, and when another
        // establishment starts it differs; both give the short header.
        const bool continuacao = !m_estabelecimentoImpresso.isEmpty() && m_estabelecimentoImpresso == chave(r);
        banda.altura = px(continuacao ? CabecalhoContinuacao : CabecalhoPagina);
        for (const QString &nome : bloco)
            banda.elemento(nome).visivel = continuacao;
        // Counted in designer units with the same constants as the height above, so the sum can be
        // compared with OrcamentoPagina.
        m_totalPagina += continuacao ? CabecalhoContinuacao : CabecalhoPagina;
    };
}

void TrpRelatorios::montaEstabelecimento()
{
    // Inscription and prefix together identify an establishment, as they do in chave() and in the
    // join; a new prefix under the same inscription opens a new group.
    Grupo &g = qrRelatorio.adicionaGrupo(
        QStringLiteral("QRGroup1"),
        {QStringLiteral("CoCgcCeiEstabelecimento"), QStringLiteral("NuPrefixoEstabelecimento")}, px(280), true);
    QRGroup1 = g.cabecalho;
    Banda &b = *QRGroup1;
    b.texto(QStringLiteral("qlEstabelecimento"), {0, 0, 60, 5}, QStringLiteral("ESTABELECIMENTO"), Negrito);
    rotulado(b, QStringLiteral("CoCgcCeiEstabelecimento"), 0, 5.5, 40, QStringLiteral("Inscrição no CNPJ/CEI"),
             inscricaoEstabelecimento);
    rotulado(b, QStringLiteral("NuPrefixoEstabelecimento"), 42, 5.5, 14, QStringLiteral("Prefixo"),
             campo("NuPrefixoEstabelecimento"));
    b.campo(QStringLiteral("qlEncerrou"), {58, 5.5, 34, 3}, rotuloEncerramento, Rotulo);
    b.campo(QStringLiteral("DaEncerramentoAtividade"), {58, 8.5, 34, 4}, dataEncerramento, Valor);
    rotulado(b, QStringLiteral("CoCgcVinculado"), 94, 5.5, 34, QStringLiteral("CEI Vinculado"), ceiVinculado);
    rotulado(b, QStringLiteral("TxUsoEstabelecimento"), 130, 5.5, 30, QStringLiteral("Para uso da empresa"),
             campo("TxUsoEstabelecimento"));
    rotulado(b, QStringLiteral("AnBase"), 162, 5.5, 28, QStringLiteral("Ano das Informações"), anoInformacoes);

    rotulado(b, QStringLiteral("NoRazaoEstabelecimento"), 0, 14.5, Largura, QStringLiteral("Nome/Firma/Razão Social"),
             campo("NoRazaoEstabelecimento"));

    rotulado(b, QStringLiteral("EdEstabelecimento"), 0, 23.5, 98, QStringLiteral("Logradouro(rua,avenida,praça...) "),
             campo("EdEstabelecimento"));
    rotulado(b, QStringLiteral("NuEnderecoEstabelecimento"), 100, 23.5, 20, QStringLiteral("Número"),
             [](const Registro &r) { return RetiraZerosEsquerda(v(r, "NuEnderecoEstabelecimento")); });
    rotulado(b, QStringLiteral("TxComplemEstabelecimento"), 122, 23.5, 68, QStringLiteral("Complemento"),
             campo("TxComplemEstabelecimento"));

    rotulado(b, QStringLiteral("NoBairroEstabelecimento"), 0, 32.5, 44, QStringLiteral("Bairro"),
             campo("NoBairroEstabelecimento"));
    rotulado(b, QStringLiteral("CoCepEstabelecimento"), 46, 32.5, 18, QStringLiteral("CEP"),
             [](const Registro &r) { return F::Cep(v(r, "CoCepEstabelecimento")); });
    rotulado(b, QStringLiteral("CoMunicipio"), 66, 32.5, 18, QStringLiteral("Município"),
             [](const Registro &r) { return F::Municipio(v(r, "CoMunicipio")); });
    rotulado(b, QStringLiteral("NoMunicEstabelecimento"), 86, 32.5, 62, QStringLiteral("Nome do Município"),
             campo("NoMunicEstabelecimento"));
    rotulado(b, QStringLiteral("SgUf"), 150, 32.5, 8, QStringLiteral("UF"), campo("SgUf"));
    // The area code is put in brackets before the number, as "(11) ", and left out when it is
    // empty or zeros.
    rotulado(b, QStringLiteral("NuTelefone"), 160, 32.5, 30, QStringLiteral("Telefone"), [](const Registro &r) {
        const QString ddd = v(r, "NuDDD");
        const QString area = F::VazioOuZeros(ddd) ? QString() : QLatin1Char('(') + ddd + QStringLiteral(") ");
        return area + FormataTelefone(v(r, "NuTelefone"));
    });

    rotulado(b, QStringLiteral("CoCnae"), 0, 41.5, 30, QStringLiteral("Atividade Econômica"),
             [](const Registro &r) { return F::Cnae(v(r, "CoCnae")); });
    rotulado(b, QStringLiteral("CoNaturezaJuridica"), 32, 41.5, 28, QStringLiteral("Natureza Jurídica"),
             [](const Registro &r) { return F::NaturezaJuridica(v(r, "CoNaturezaJuridica")); });
    rotulado(b, QStringLiteral("MeDataBase"), 62, 41.5, 20, QStringLiteral("Data Base"), campo("MeDataBase"));
    rotulado(b, QStringLiteral("InPorte"), 84, 41.5, 22, QStringLiteral("Porte"), [](const Registro &r) {
        const QString porte = v(r, "InPorte");
        return porte == QLatin1String("1")   ? QStringLiteral("Micro")
               : porte == QLatin1String("2") ? QStringLiteral("Pequeno")
               : porte == QLatin1String("3") ? QStringLiteral("Outros")
                                             : QStringLiteral(" ");
    });
    rotulado(b, QStringLiteral("InOptanteSimples"), 108, 41.5, 24, QStringLiteral("Optante Simples"),
             [](const Registro &r) {
                 return v(r, "InOptanteSimples") == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não");
             });
    rotulado(b, QStringLiteral("NuVinculosEstabelecimento"), 134, 41.5, 30, QStringLiteral("Total de Vínculos"),
             [](const Registro &r) { return RetiraZerosEsquerda(v(r, "NuVinculosEstabelecimento")); });

    // "1" and "2" give an answer and other values print as a blank, unlike InOptanteSimples above,
    // where whatever is not "1" prints as "Não".
    rotulado(b, QStringLiteral("InParticipaPAT"), 0, 50.5, 12, QStringLiteral("PAT"), [](const Registro &r) {
        const QString pat = v(r, "InParticipaPAT");
        return pat == QLatin1String("1")   ? QStringLiteral("Sim")
               : pat == QLatin1String("2") ? QStringLiteral("Não")
                                           : QStringLiteral(" ");
    });
    rotulado(b, QStringLiteral("NuVinculoPatMaior5"), 14, 50.5, 20, QStringLiteral("Vinc > 5 SM"),
             [](const Registro &r) { return RetiraZerosEsquerda(v(r, "NuVinculoPatMaior5")); });
    rotulado(b, QStringLiteral("NuVinculoPatMenor5"), 36, 50.5, 20, QStringLiteral("Vinc <=5 SM"),
             [](const Registro &r) { return RetiraZerosEsquerda(v(r, "NuVinculoPatMenor5")); });
    const std::array<std::pair<const char *, const char *>, 6> percentuais{{{"PoServicoProprio", "Serv.Proprio"},
                                                                            {"PoAdmCozinha", "Adm Cozinha"},
                                                                            {"PoRefeicaoConvenio", "Ref Convênio"},
                                                                            {"PoRefeicaoTransportadora", "Ref Transp"},
                                                                            {"PoCestaAlimento", "Cesta Alim"},
                                                                            {"PoAlimentacaoConvenio", "Alim Conv"}}};
    // The six cells stand 22 mm apart: the last starts at 58 + 5 * 22 = 168 and ends at 188,
    // inside the width of 190.
    double x = 58;
    for (const auto &[nome, rotulo] : percentuais) {
        // The captured pointer refers to a string literal, so it stays valid after the local array
        // is gone. An empty percentage prints nothing instead of a lone "%".
        rotulado(b, QLatin1String(nome), x, 50.5, 20, QString::fromUtf8(rotulo), [campo = nome](const Registro &r) {
            const QString valor = v(r, campo);
            return valor.isEmpty() ? QString() : valor + QLatin1Char('%');
        });
        x += 22;
    }

    b.linha(QStringLiteral("regraVinculos"), {0, 60}, {Largura, 60}, 0.3);
    b.texto(QStringLiteral("qlVinculos"), {0, 61, 60, 5}, QStringLiteral("VÍNCULOS"), Negrito);
    b.texto(QStringLiteral("colunaPis"), {0, 68.5, 30, 4}, QStringLiteral("Cód. PIS/PASEP"), Negrito);
    b.texto(QStringLiteral("colunaNome"), {32, 68.5, 80, 4}, QStringLiteral("Nome do empregado/servidor"), Negrito);
    b.texto(QStringLiteral("colunaAdmissao"), {114, 68.5, 28, 4}, QStringLiteral("Data de Admissão"), Negrito);
    b.texto(QStringLiteral("colunaUso"), {144, 68.5, 46, 4}, QStringLiteral("Para uso da empresa"), Negrito);

    // An establishment without links prints its header alone.
    b.antesDeImprimir = [this](Banda &banda, const Registro &r) {
        // The row that the LEFT JOIN makes for an establishment without links has no PIS/PASEP
        // number.
        const bool comVinculos = !v(r, "CoPisPasepEmpregado").isEmpty();
        // The header prints before the employees, so it can decide here whether their bands show.
        // The flags are set for each establishment, because one without links would otherwise hide
        // the employees of the next.
        qbEmpregDetailresumido->visivel = comVinculos;
        qbEmpregDetailcompleto->visivel = comVinculos && m_parametros.completo;
        banda.elemento(QStringLiteral("qlVinculos")).visivel = comVinculos;
        banda.elemento(QStringLiteral("regraVinculos")).visivel = comVinculos;
        for (const char *titulo : {"colunaPis", "colunaNome", "colunaAdmissao", "colunaUso"})
            banda.elemento(QLatin1String(titulo)).visivel = comVinculos && !m_parametros.completo;
        // The same heights that antesDoRelatorio() gives the band, in designer units.
        m_totalPagina += m_parametros.completo ? 260 : 280;
        // From here on the pages of this establishment are continuation pages.
        m_estabelecimentoImpresso = chave(r);
    };
}

// Builds the employee's line and, as its child, the complete block. Positions and height are those
// of the short form; antesDoRelatorio() adjusts them before a layout.
void TrpRelatorios::montaEmpregado()
{
    qbEmpregDetailresumido = qrRelatorio.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("qbEmpregDetailresumido"),
                                                       px(22));
    Banda &b = *qbEmpregDetailresumido;
    b.texto(QStringLiteral("tituloPis"), {0, 0, 30, 3.5}, QStringLiteral("Cód. PIS/PASEP"), Rotulo);
    b.texto(QStringLiteral("tituloNome"), {32, 0, 110, 3.5}, QStringLiteral("Nome do empregado/servidor"), Rotulo);
    b.texto(QStringLiteral("tituloUso"), {144, 0, 46, 3.5}, QStringLiteral("Para uso da empresa"), Rotulo);
    b.campo(
        QStringLiteral("CoPisPasepEmpregado"), {0, px(2), 30, 4.5},
        [](const Registro &r) { return FormataPISPASEP(v(r, "CoPisPasepEmpregado")); }, Valor);
    b.campo(QStringLiteral("NoEmpregado"), {32, px(2), 80, 4.5}, campo("NoEmpregado"), Valor);
    b.campo(
        QStringLiteral("DaAdmissaoEmpregado"), {114, px(2), 28, 4.5},
        [](const Registro &r) { return FormataData(v(r, "DaAdmissaoEmpregado")); }, Valor);
    b.campo(QStringLiteral("TxUsoEmpregado"), {144, px(2), 46, 4.5}, campo("TxUsoEmpregado"), Valor);
    // In the complete form an employee starts a new page once the page's bands reach the budget.
    b.antesDeImprimir = [this](Banda &banda, const Registro &) {
        m_totalPagina += m_parametros.completo ? 33 : 22;
        // The sum already includes the 33 units of this line but not its block, which adds its own
        // height when it prints. So OrcamentoPagina has to leave room for one block below the
        // line. The short form asks for no break here.
        if (m_parametros.completo && m_totalPagina >= OrcamentoPagina) {
            m_totalPagina = 0;
            banda.quebraPagina = true;
        }
    };

    // Two lines of text for each line of cells, labels and values: 2 * 6 = 12.
    const double linhas = 2.0 * linhasBloco().size();
    const double alturaBloco = linhas * alturaLinhaBloco();
    // The 2 mm beyond the text leave room for the rule that is drawn 1 mm below it.
    qbEmpregDetailcompleto = qrRelatorio.adicionaFilha(qbEmpregDetailresumido, QStringLiteral("qbEmpregDetailcompleto"),
                                                       alturaBloco + 2);
    Banda &c = *qbEmpregDetailcompleto;
    // Labels and values are two texts over the same area. Each leaves empty the lines that the
    // other fills, so their areas, font size and number of lines have to stay equal.
    c.texto(QStringLiteral("rotulosCompleto"), {0, 0, Largura, alturaBloco}, rotulosBloco(), BlocoRotulo,
            Qt::AlignLeft | Qt::AlignTop);
    c.campo(QStringLiteral("valoresCompleto"), {0, 0, Largura, alturaBloco}, valoresBloco, Bloco,
            Qt::AlignLeft | Qt::AlignTop);
    c.linha(QStringLiteral("regraEmpregado"), {0, alturaBloco + 1}, {Largura, alturaBloco + 1}, 0.1);
    // The height is in millimetres and the sum in designer units, hence the conversion: 25.4 mm
    // count as 96. The fraction is cut off.
    c.antesDeImprimir = [this](Banda &banda, const Registro &) { m_totalPagina += int(banda.altura * 96 / 25.4); };
    // A starting value; the establishment header sets it again for each establishment.
    c.visivel = m_parametros.completo;
}

// The footer is not part of m_totalPagina, which adds up the page header, the establishment
// header, the employee lines and their blocks.
void TrpRelatorios::montaRodape()
{
    RodapeRelatorio(qrRelatorio, QStringLiteral("QRBand2"), Normal);
}
