/*
 * Composes a report over te8ProID joined with te8ProES and, on top of it, the bands of the proof
 * of delivery. The base class owns query and report and turns them into pages; the derived class
 * adds its bands in the constructor, before the first compoe. During composition the handlers
 * steer each page through two shared members: the diskette of the latest detail decides whether a
 * page opens with the continuation block, and a flag raised by the group header decides whether
 * the footer shows the reception box. The formatting functions here also serve other reports of
 * the recording.
 */
#include "declfile/gui/urpProtocolo.h"

#include "common/ugFuncoes.h"
#include "declfile/TabelasProtocolo.h"
#include "platform/Estrutura.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "reports/TextosRelatorio.h"

namespace {

// Letter is 215.9 mm wide: 215.9 - 2 x 10 = 195.9. The columns placed by hand below end at 195,
// just inside it.
constexpr double Largura = 195.9; // Letter, 10 mm margins

const Fonte Normal{QStringLiteral("Arial"), 8, false, false};
const Fonte Negrito{QStringLiteral("Arial"), 8, true, false};
const Fonte Titulo{QStringLiteral("Arial"), 11, true, false};

QString v(const Registro &r, const char *campo)
{
    return r.valor(QLatin1String(campo));
}

// The establishment columns of te8ProES, told apart from te8ProID's by a prefix.
const QStringList ColunasEstabelecimento{
    QStringLiteral("CoCgcCeiEstabelecimento"), QStringLiteral("NuPrefixoEstabelecimento"),
    QStringLiteral("CoCgcVinculado"),          QStringLiteral("InInscrEstabelecimento"),
    QStringLiteral("NoRazaoEstabelecimento"),  QStringLiteral("NuVinculosEstabelecimento"),
    QStringLiteral("DaEncerramentoAtividade")};

// The same prefix is written out in the detail band's literals, such as
// "EsNuPrefixoEstabelecimento", so changing it here means changing those too.
QString es(const QString &coluna)
{
    return QStringLiteral("Es") + coluna;
}

} // namespace

namespace FormatoProtocolo {

// Other types, a blank one included, return the number as stored. The type is compared without
// trimming.
QString Inscricao(const QString &inscricao, const QString &tipo)
{
    return tipo == QLatin1String("1") || tipo == QLatin1String("3") || tipo == QLatin1String("4")
               ? FormataInscricaoCPF(inscricao, tipo)
               : inscricao;
}

// "01234567" becomes "01234-567". A blank value gives an empty string, so that no lone hyphen is
// printed.
QString Cep(const QString &cep)
{
    return AllTrim(cep).isEmpty() ? QString() : cep.left(5) + QLatin1Char('-') + cep.mid(5, 3);
}

// Going through an integer drops padding and leading zeros: " 0012" prints as "12".
QString Contagem(const QString &valor)
{
    return QString::number(StrToIntSeguro(AllTrim(valor)));
}

// Blank and "00000000" both stand for no date and print nothing; other values go to FormataData
// trimmed.
QString Data(const QString &data)
{
    const QString d = AllTrim(data);
    return d.isEmpty() || d == QLatin1String("00000000") ? QString() : FormataData(d);
}

// With "11", "5551234" and a blank separator the result is "( 11 ) 5551234". The separator belongs
// to the number: without an area code it still comes first, and without a number it is left out.
QString Telefone(const QString &ddd, const QString &numero, const QString &separador)
{
    QString texto;
    if (!AllTrim(ddd).isEmpty())
        texto = QStringLiteral("( ") + AllTrim(ddd) + QStringLiteral(" )");
    if (!AllTrim(numero).isEmpty())
        texto += separador + AllTrim(numero);
    return texto;
}

// An exact match: "true" in lower case or a padded "1 " counts as false.
bool Verdadeiro(const QString &logico)
{
    return logico == QLatin1String("1") || logico == QLatin1String("True");
}

// As text "10" would sort before "9"; the cast compares 10 with 9. The argument goes into the SQL
// unquoted, so it must be a column name, with its table alias where the query has one.
QString OrdemDiscos(const QString &coluna)
{
    return QStringLiteral("CAST(%1 AS INTEGER)").arg(coluna);
}

} // namespace FormatoProtocolo

using namespace FormatoProtocolo;

// The layout is kept by reference, so the structure passed in must outlive the report. The title
// is moved into the object.
RelatorioProtocolo::RelatorioProtocolo(const EstruturaTabela &proId, QString titulo)
    : qrProtocolo(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                              QPageLayout::Millimeter))
    , m_proId(proId)
    , m_titulo(std::move(titulo))
{
    // The establishment's own columns of te8ProES take the prefix "Es"; diskettes in
    // numeric order ("10" after "9"), establishments in the order written.
    QStringList colunas{QStringLiteral("p.*")};
    // Both tables have columns such as CoCgcCeiEstabelecimento: in te8ProID it describes the first
    // establishment of the file, in te8ProES the establishment of the row. The alias lets a band
    // ask for either.
    for (const QString &c : ColunasEstabelecimento)
        colunas << QStringLiteral("e.%1 AS %2").arg(c, es(c));
    // The inner join yields one row per establishment and repeats the diskette's columns on each.
    // A diskette without establishments gives no row and so no section.
    quProtocolo.setSql(QStringLiteral("SELECT %1 FROM te8ProID p JOIN te8ProES e ON e.NuDisquete = p.NuDisquete "
                                      "ORDER BY %2, e.rowid")
                           .arg(colunas.join(QStringLiteral(", ")), OrdemDiscos(QStringLiteral("p.NuDisquete"))));
}

Documento RelatorioProtocolo::compoe(int limitePaginas)
{
    // Checked before the query runs, because the join needs the tables. The caller gets the page
    // layout with an empty page list.
    if (!TabelasProtocolo::existem())
        return {qrProtocolo.pagina, {}};
    QStringList campos;
    // The names follow the SELECT: the columns of the te8ProID layout given to the constructor,
    // then the prefixed ones of te8ProES. A field read by a band has to be in this list.
    for (const DefinicaoCampo &c : m_proId.campos)
        campos << c.nome;
    for (const QString &c : ColunasEstabelecimento)
        campos << es(c);
    FonteConsulta fonte(quProtocolo, campos);
    Documento documento = qrProtocolo.compoe(fonte, limitePaginas);
    // The pages are already in documento, so the query can be closed before it is returned; the
    // next compoe uses the same query again.
    quProtocolo.close();
    return documento;
}

void RelatorioProtocolo::visualiza()
{
    // Pages are composed on request with the limit the preview passes, so the report must exist
    // while the preview can still call back.
    Visualizacao::visualiza([this](int limite) { return compoe(limite); }, m_titulo);
}

bool RelatorioProtocolo::imprime()
{
    const Documento documento = compoe();
    // An empty document returns true without reaching the print step, so false comes only from
    // Visualizacao::imprime.
    return documento.paginas.isEmpty() || Visualizacao::imprime(documento, m_titulo);
}

// The base constructor has already built the report and its query, so the bands can be added here;
// the layout is built once and reused by each compoe.
TrpProtocolo::TrpProtocolo()
    : RelatorioProtocolo(TabelasProtocolo::estruturaProID(), QStringLiteral("Comprovante de entrega"))
{
    montaBandas();
}

// Fills both the group header and the continuation block, so the two look alike. It reads the
// te8ProID columns, not the "Es" ones, and takes from y to y + 31.5, which is why the next block
// in both bands starts at 36 when y is 1.
void TrpProtocolo::primeiroEstabelecimento(Banda &b, double y)
{
    b.texto(QStringLiteral("tituloPrimeiro") + QString::number(y), {0, y, Largura, 5},
            QStringLiteral("Identificação do primeiro estabelecimento do arquivo"), Negrito);
    // The height in `area` is ignored, hence the zeros passed below: the caption takes 4 mm and
    // the value the next 4.5, so the lines are spaced 9 apart.
    const auto linha = [&](const QString &rotulo, const QRectF &area, std::function<QString(const Registro &)> valor) {
        b.texto(QStringLiteral("r") + rotulo + QString::number(y), {area.x(), area.y(), area.width(), 4}, rotulo,
                Normal);
        b.campo(QStringLiteral("c") + rotulo + QString::number(y), {area.x(), area.y() + 4, area.width(), 4.5},
                std::move(valor), Negrito);
    };
    linha(QStringLiteral("Nome/Firma/Razão Social"), {0, y + 5, 130, 0},
          [](const Registro &r) { return v(r, "NoRazaoEstabelecimento"); });
    linha(QStringLiteral("CNPJ/CEI"), {132, y + 5, 40, 0},
          [](const Registro &r) { return Inscricao(v(r, "CoCgcCeiEstabelecimento"), v(r, "InInscrEstabelecimento")); });
    linha(QStringLiteral("Logradouro(rua,avenida,praça,...)"), {0, y + 14, 90, 0},
          [](const Registro &r) { return v(r, "EdEstabelecimento"); });
    linha(QStringLiteral("Número"), {92, y + 14, 18, 0},
          [](const Registro &r) { return v(r, "NuEnderecoEstabelecimento"); });
    linha(QStringLiteral("Complemento"), {112, y + 14, 40, 0},
          [](const Registro &r) { return v(r, "TxComplemEstabelecimento"); });
    linha(QStringLiteral("Bairro"), {154, y + 14, 41, 0},
          [](const Registro &r) { return v(r, "NoBairroEstabelecimento"); });
    linha(QStringLiteral("CEP"), {0, y + 23, 20, 0},
          [](const Registro &r) { return Cep(v(r, "CoCepEstabelecimento")); });
    linha(QStringLiteral("Nome do Município"), {22, y + 23, 70, 0},
          [](const Registro &r) { return v(r, "NoMunicEstabelecimento"); });
    linha(QStringLiteral("UF"), {94, y + 23, 10, 0}, [](const Registro &r) { return v(r, "SgUf"); });
    linha(QStringLiteral("Telefone"), {106, y + 23, 40, 0},
          [](const Registro &r) { return Telefone(v(r, "NuDDD"), v(r, "NuTelefone"), QStringLiteral(" ")); });
    // Caption and value test the same flag, so an establishment that is still active shows neither
    // of them.
    b.campo(
        QStringLiteral("rEncerramento") + QString::number(y), {150, y + 23, 40, 4},
        [](const Registro &r) {
            return AllTrim(v(r, "InEncerramentoAtividade")) == QLatin1String("1") ? QStringLiteral("Data Encerr.")
                                                                                  : QString();
        },
        Normal);
    b.campo(
        QStringLiteral("cEncerramento") + QString::number(y), {150, y + 27, 40, 4.5},
        [](const Registro &r) {
            return AllTrim(v(r, "InEncerramentoAtividade")) == QLatin1String("1")
                       ? Data(v(r, "DaEncerramentoAtividade"))
                       : QString();
        },
        Negrito);
}

// The x positions and widths repeat those of the detail fields (0, 37, 47, 118, 151, 170); moving
// a column means changing both. The block ends with the rule at y + 10.
void TrpProtocolo::cabecalhoLista(Banda &b, double y)
{
    b.texto(QStringLiteral("tituloLista") + QString::number(y), {0, y, Largura, 5},
            QStringLiteral("Relação dos Estabelecimentos contidos no arquivo"), Negrito);
    const QList<std::pair<QString, QRectF>> colunas{{QStringLiteral("CNPJ/CEI"), {0, y + 5, 36, 4.5}},
                                                    {QStringLiteral("Pref."), {37, y + 5, 9, 4.5}},
                                                    {QStringLiteral("Nome/Firma/Razão Social"), {47, y + 5, 70, 4.5}},
                                                    {QStringLiteral("CEI Vinculado"), {118, y + 5, 32, 4.5}},
                                                    {QStringLiteral("Vínculos"), {151, y + 5, 18, 4.5}},
                                                    {QStringLiteral("Data Encerr."), {170, y + 5, 25, 4.5}}};
    for (const auto &[rotulo, area] : colunas)
        b.texto(QStringLiteral("col") + rotulo + QString::number(y), area, rotulo, Negrito);
    b.linha(QStringLiteral("regraLista") + QString::number(y), {0, y + 10}, {Largura, y + 10});
}

void TrpProtocolo::montaBandas()
{
    // A report object may be composed more than once, for instance by a preview that asks again.
    // Without this reset the first page would compare itself with the last diskette of the
    // previous run.
    qrProtocolo.aoIniciar = [this](const Registro &) {
        m_ultimoDisco.clear();
        m_caixaRecepcao = false;
    };
    // Runs during compoe, so it may use m_continuacao, which is set further down. If the last
    // detail was of diskette "1" and the page's record is also of "1", the page continues that
    // section; with "2", or with no detail printed yet, the block stays hidden.
    qrProtocolo.aoIniciarPagina = [this](int, const Registro &r) {
        const bool continua = !m_ultimoDisco.isEmpty() && v(r, "NuDisquete") == m_ultimoDisco;
        m_continuacao->visivel = continua;
        // The element is found by the names given to band and text below, so they must stay equal.
        // Both cases set the text, which clears what an earlier page left.
        qrProtocolo.banda(QStringLiteral("CabecalhoPagina"))->elemento(QStringLiteral("lblRetificacao")).texto =
            Verdadeiro(v(r, "InRetificacao")) ? QStringLiteral("Retificação") : QString();
    };

    Banda *cabecalho = qrProtocolo.adicionaBanda(Banda::Tipo::CabecalhoPagina, QStringLiteral("CabecalhoPagina"), 44);
    const QStringList orgaos{QStringLiteral("ADMINISTRAÇÃO DO TRABALHO"), QStringLiteral("SECRETARIA DE EMPREGO"),
                             QStringLiteral("DEPARTAMENTO DE EMPREGO"), QStringLiteral("COORDENAÇÃO DE ESTATÍSTICAS"),
                             TextosRelatorio::NomeDeclaracao};
    // Five lines of 4.2 from 1 end at 22, just above the title at 23.
    for (int i = 0; i < orgaos.size(); ++i)
        cabecalho->texto(QStringLiteral("orgao%1").arg(i), {0, 1.0 + i * 4.2, Largura, 4.2}, orgaos[i], Negrito,
                         Qt::AlignCenter);
    cabecalho->texto(QStringLiteral("lblComprovante"), {0, 23, Largura, 6},
                     QStringLiteral("Comprovante de entrega do disquete da Orvi"), Titulo, Qt::AlignCenter);
    cabecalho->texto(QStringLiteral("lblAnoBase"), {0, 29, Largura, 5}, QStringLiteral("Declaração do Ano-Base 2003"),
                     Negrito, Qt::AlignCenter);
    cabecalho->texto(QStringLiteral("lblRetificacao"), {0, 34, Largura, 6}, QString(), Titulo, Qt::AlignCenter);
    cabecalho->linha(QStringLiteral("regraCabecalho"), {0, 42}, {Largura, 42}, 0.4);

    // A child of the page header, 48 high: its first block ends at 32.5 and the rule of the list
    // heading lies at 46.
    m_continuacao = qrProtocolo.adicionaFilha(cabecalho, QStringLiteral("Continuacao"), 48);
    primeiroEstabelecimento(*m_continuacao, 1);
    cabecalhoLista(*m_continuacao, 36);
    // A continued page begins without the reception box. If a new section starts lower on the same
    // page, the group header raises the flag again before the footer reads it.
    m_continuacao->antesDeImprimir = [this](Banda &b, const Registro &) {
        if (b.visivel)
            m_caixaRecepcao = false;
    };

    // The group breaks when NuDisquete changes, which relies on the query delivering the rows of a
    // diskette together.
    Grupo &disco = qrProtocolo.adicionaGrupo(QStringLiteral("Disco"), {QStringLiteral("NuDisquete")}, 96, true);
    m_grupo = disco.cabecalho;
    primeiroEstabelecimento(*m_grupo, 1);
    m_grupo->texto(QStringLiteral("tituloResponsavel"), {0, 36, Largura, 5},
                   QStringLiteral("Identificação do responsável para contato"), Negrito);
    // Writes into m_grupo, which must be set by now. The element names carry no y suffix, which
    // keeps "rBairro " apart from the "rBairro1" that primeiroEstabelecimento put in the same
    // band.
    const auto resp = [this](const QString &rotulo, const QRectF &area,
                             std::function<QString(const Registro &)> valor) {
        m_grupo->texto(QStringLiteral("r") + rotulo, {area.x(), area.y(), area.width(), 4}, rotulo, Normal);
        m_grupo->campo(QStringLiteral("c") + rotulo, {area.x(), area.y() + 4, area.width(), 4.5}, std::move(valor),
                       Negrito);
    };
    resp(QStringLiteral("Nome/Firma/Razão Social do Responsável"), {0, 41, 130, 0},
         [](const Registro &r) { return v(r, "NoResponsavelArquivo"); });
    resp(QStringLiteral("CNPJ/CEI/CPF"), {132, 41, 45, 0},
         [](const Registro &r) { return Inscricao(v(r, "CoCgcCeiResponsavel"), v(r, "InInscrResponsavel")); });
    resp(QStringLiteral("Logradouro (rua, avenida, praça,...)"), {0, 50, 90, 0},
         [](const Registro &r) { return v(r, "EdLogradouroRespArquivo"); });
    resp(QStringLiteral("Número "), {92, 50, 18, 0}, [](const Registro &r) { return v(r, "NuLogradouroRespArquivo"); });
    resp(QStringLiteral("Complemento "), {112, 50, 40, 0},
         [](const Registro &r) { return v(r, "TxComplementoRespArquivo"); });
    resp(QStringLiteral("Bairro "), {154, 50, 41, 0}, [](const Registro &r) { return v(r, "NoBairroRespArquivo"); });
    resp(QStringLiteral("CEP "), {0, 59, 20, 0}, [](const Registro &r) { return Cep(v(r, "CoCepRespArquivo")); });
    resp(QStringLiteral("Município"), {22, 59, 70, 0},
         [](const Registro &r) { return v(r, "NoMunicipioRespArquivo"); });
    resp(QStringLiteral("UF "), {94, 59, 10, 0}, [](const Registro &r) { return v(r, "SgUfRespArquivo"); });
    resp(QStringLiteral("Telefone/FAX"), {106, 59, 45, 0},
         [](const Registro &r) { return Telefone(v(r, "NuFoneDDD"), v(r, "NuFoneAssinante"), QStringLiteral(" ")); });
    m_grupo->texto(QStringLiteral("tituloTotais"), {0, 69, Largura, 5}, QStringLiteral("Totalização do arquivo"),
                   Negrito);
    m_grupo->texto(QStringLiteral("rTotalEstab"), {0, 74, 40, 4.5}, QStringLiteral("Total de estabelecimentos"),
                   Normal);
    m_grupo->campo(
        QStringLiteral("NuEstabelecimentos"), {40, 74, 20, 4.5},
        [](const Registro &r) { return Contagem(v(r, "NuEstabelecimentos")); }, Negrito);
    m_grupo->texto(QStringLiteral("rTotalVinc"), {70, 74, 30, 4.5}, QStringLiteral("Total de vínculos"), Normal);
    m_grupo->campo(
        QStringLiteral("NuVinculos"), {100, 74, 25, 4.5},
        [](const Registro &r) { return Contagem(v(r, "NuVinculos")); }, Negrito);
    cabecalhoLista(*m_grupo, 82);
    // Printing a group header marks the current page as one where a section begins; the footer,
    // printed later, reads the mark.
    m_grupo->antesDeImprimir = [this](Banda &, const Registro &) { m_caixaRecepcao = true; };

    Banda *detalhe = qrProtocolo.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("Detalhe"), 4.5);
    detalhe->campo(
        QStringLiteral("dInscricao"), {0, 0, 36, 4.5},
        [](const Registro &r) {
            // The prefixed columns belong to the establishment of this row. The plain ones would
            // repeat the diskette's first establishment on each line.
            return Inscricao(v(r, "EsCoCgcCeiEstabelecimento"), v(r, "EsInInscrEstabelecimento"));
        },
        Normal);
    detalhe->campo(
        QStringLiteral("dPrefixo"), {37, 0, 9, 4.5},
        [](const Registro &r) { return v(r, "EsNuPrefixoEstabelecimento"); }, Normal);
    detalhe->campo(
        QStringLiteral("dRazao"), {47, 0, 70, 4.5},
        [](const Registro &r) {
            // The result has at most 31 characters: a name of 45 is cut to 31, one of 31 or fewer
            // stays whole.
            const QString nome = v(r, "EsNoRazaoEstabelecimento");
            return nome.size() > 30 ? nome.left(31) : nome;
        },
        Normal);
    detalhe->campo(
        QStringLiteral("dCeiVinculado"), {118, 0, 32, 4.5},
        [](const Registro &r) {
            // Fourteen zeros mean no linked number and leave the column empty. Blank values and
            // zeros of another length print as stored, and the rest is formatted as type "3".
            const QString cei = v(r, "EsCoCgcVinculado");
            if (cei == QLatin1String("00000000000000"))
                return QString();
            return !AllTrim(cei).isEmpty() && !TodosZeros(AllTrim(cei)) ? FormataInscricao(cei, QStringLiteral("3"))
                                                                        : cei;
        },
        Normal);
    detalhe->campo(
        QStringLiteral("dVinculos"), {151, 0, 18, 4.5},
        [](const Registro &r) { return Contagem(v(r, "EsNuVinculosEstabelecimento")); }, Normal);
    detalhe->campo(
        QStringLiteral("dEncerramento"), {170, 0, 25, 4.5},
        [](const Registro &r) { return Data(v(r, "EsDaEncerramentoAtividade")); }, Normal);
    // The page-start handler compares the next page's record with this value, and the footer
    // prints it, so both depend on it being updated for each detail.
    detalhe->antesDeImprimir = [this](Banda &, const Registro &r) { m_ultimoDisco = v(r, "NuDisquete"); };

    Banda *rodape = qrProtocolo.adicionaBanda(Banda::Tipo::RodapePagina, QStringLiteral("Rodape"), 40);
    rodape->texto(
        QStringLiteral("lblNota"), {0, 1, Largura, 4.5},
        QStringLiteral(
            "As Informações da ORVI somente serão consideradas ENTREGUES após a sua validação no processamento."),
        Negrito, Qt::AlignCenter);
    // The frame spans x 40 to 155 and y 7 to 31. The rule at 12 closes its title, and the dividers
    // at 75 and 115 cut the rest into widths of 35, 40 and 40, which the three captions repeat.
    rodape->caixa(QStringLiteral("caixaRecepcao"), {40, 7, 115, 24}, 0.3);
    rodape->texto(QStringLiteral("lblRecepcao"), {40, 7, 115, 5}, QStringLiteral("Recepção do arquivo"), Negrito,
                  Qt::AlignCenter);
    rodape->linha(QStringLiteral("regraRecepcao"), {40, 12}, {155, 12});
    rodape->linha(QStringLiteral("divisaoData"), {75, 12}, {75, 31});
    rodape->linha(QStringLiteral("divisaoResp"), {115, 12}, {115, 31});
    rodape->texto(QStringLiteral("lblData"), {40, 12, 35, 5}, QStringLiteral("Data"), Normal, Qt::AlignCenter);
    rodape->texto(QStringLiteral("lblResponsavel"), {75, 12, 40, 5}, QStringLiteral("Responsável"), Normal,
                  Qt::AlignCenter);
    rodape->texto(QStringLiteral("lblCarimbo"), {115, 12, 40, 5}, QStringLiteral("-------Carimbo-------"), Normal,
                  Qt::AlignCenter);
    rodape->paginacao(QStringLiteral("qrPagina"), {0, 34, 40, 4.5}, QStringLiteral("Página %p"), Normal,
                      Qt::AlignLeft | Qt::AlignVCenter);
    rodape->texto(QStringLiteral("lblDisco"), {Largura / 2 - 20, 34, 40, 4.5}, QString(), Negrito, Qt::AlignCenter);
    rodape->texto(QStringLiteral("lblFabricante"), {Largura - 40, 34, 40, 4.5}, QStringLiteral("KELTAN"), Normal,
                  Qt::AlignRight | Qt::AlignVCenter);
    // The names must match the elements created above; a new part of the box has to be added here
    // to be hidden with the others. Visibility is set both ways, since the same band serves all
    // pages.
    rodape->antesDeImprimir = [this](Banda &b, const Registro &) {
        for (const char *nome : {"lblNota", "caixaRecepcao", "lblRecepcao", "regraRecepcao", "divisaoData",
                                 "divisaoResp", "lblData", "lblResponsavel", "lblCarimbo"})
            b.elemento(QLatin1String(nome)).visivel = m_caixaRecepcao;
        // The footer comes after the details, so this is the diskette of the latest row printed so
        // far.
        b.elemento(QStringLiteral("lblDisco")).texto = QStringLiteral("Disco ") + m_ultimoDisco;
    };
}
