/*
 * Lays out the delivery protocol over the same joined tables as the proof of delivery, but with
 * the te8ProID layout that estruturaProIDProtocolo describes. Small factories turn column names
 * into functions that format a field, and block methods place them in a band under names prefixed
 * by that band. The inherited compoe then runs the handlers: the diskette number of the latest
 * detail decides at each page start between the continuation header and the full identification,
 * and whichever of the two is visible sets the flag that shows or hides the notes in the footer.
 */
#include "declfile/gui/urpProtocolo99.h"

#include "common/ugFuncoes.h"
#include "declfile/TabelasProtocolo.h"
#include "reports/TextosRelatorio.h"

namespace {

constexpr double Largura = 195.9; // Letter, 10 mm margins

const Fonte Normal{QStringLiteral("Arial"), 8, false, false};
const Fonte Negrito{QStringLiteral("Arial"), 8, true, false};
const Fonte Titulo{QStringLiteral("Arial"), 11, true, false};

const QString TituloDeclaracao = QStringLiteral("Declaração do Ano-Base 2003");
const QString TituloRetificacao = QStringLiteral("Declaração Retificação do Ano-Base 2003");

using Valor = std::function<QString(const Registro &)>;

QString v(const Registro &r, const char *campo)
{
    return r.valor(QLatin1String(campo));
}

// The returned function keeps the pointer and not a copy of the text, so the column name must
// outlive the report; string literals do. The same holds for the three factories that follow.
Valor de(const char *campo)
{
    return [campo](const Registro &r) { return v(r, campo); };
}

// For padded house numbers: " 000123" prints as "123".
Valor numero(const char *campo)
{
    return [campo](const Registro &r) { return RetiraZerosEsquerda(AllTrim(v(r, campo))); };
}

Valor cep(const char *campo)
{
    return [campo](const Registro &r) { return FormatoProtocolo::Cep(v(r, campo)); };
}

// Differs from the proof of delivery in that the number passes through FormataTelefone before it
// is joined to the area code.
Valor telefone(const char *ddd, const char *fone)
{
    return [ddd, fone](const Registro &r) {
        return FormatoProtocolo::Telefone(v(r, ddd), FormataTelefone(v(r, fone)), QStringLiteral(" "));
    };
}

// Trimmed before comparing, so a padded "1 " also counts as closed.
bool encerrado(const Registro &r)
{
    return AllTrim(v(r, "InEncerramentoAtividade")) == QLatin1String("1");
}

// A caption with its value below it; `prefixo` tells apart the copies of a block.
void rotuloEValor(Banda &b, const QString &prefixo, const QString &rotulo, const QRectF &area, Valor valor)
{
    const QString nome = prefixo + rotulo;
    b.texto(QStringLiteral("r") + nome, {area.x(), area.y(), area.width(), 4}, rotulo, Normal);
    b.campo(QStringLiteral("c") + nome, {area.x(), area.y() + 4, area.width(), 4.5}, std::move(valor), Negrito);
}

} // namespace

namespace FormatoProtocolo99 {

// Unlike FormatoProtocolo::Inscricao it trims the type first and leaves type "4" unformatted,
// which fits establishments; the responsible person's number goes through the other function.
QString InscricaoEstabelecimento(const QString &inscricao, const QString &tipo)
{
    const QString t = AllTrim(tipo);
    return t == QLatin1String("1") || t == QLatin1String("3") ? FormataInscricao(inscricao, t) : inscricao;
}

QString CeiVinculado(const QString &cei)
{
    // Fourteen zeros give an empty text. Zeros of another length, such as "0000", and blanks come
    // back as stored, and other values are formatted as type "3".
    if (cei == QLatin1String("00000000000000"))
        return QString();
    const QString limpo = AllTrim(cei);
    return !limpo.isEmpty() && !TodosZeros(limpo) ? FormataInscricao(cei, QStringLiteral("3")) : cei;
}

namespace {

// 1 the receipt goes to the responsible person, 0 to the establishment, -1 unknown.
int destinoRecibo(const QString &valor)
{
    // Accepts the digit, the English word and the Portuguese word without regard to case, so "
    // true" and "VERDADEIRO" both give 1. A blank or unlisted text falls through to -1.
    const QString t = AllTrim(valor);
    for (const char *sim : {"1", "True", "Verdadeiro"})
        if (t.compare(QLatin1String(sim), Qt::CaseInsensitive) == 0)
            return 1;
    for (const char *nao : {"0", "False", "Falso"})
        if (t.compare(QLatin1String(nao), Qt::CaseInsensitive) == 0)
            return 0;
    return -1;
}

QString caixa(bool marcada)
{
    return marcada ? QStringLiteral("(X)") : QStringLiteral("(  )");
}

} // namespace

// Compared with 0 and not negated from the other box, because an unknown destination must leave
// both boxes empty: "0" gives "(X)" here and "(  )" for the responsible person, a blank gives "(
// )" in both.
QString CaixaEstabelecimento(const QString &reciboParaResponsavel)
{
    return caixa(destinoRecibo(reciboParaResponsavel) == 0);
}

QString CaixaResponsavel(const QString &reciboParaResponsavel)
{
    return caixa(destinoRecibo(reciboParaResponsavel) == 1);
}

// "05" and "03" give "05/03/2003". The year is fixed in the text, and day and month are joined as
// they come, without padding.
QString DataRecepcao(const QString &dia, const QString &mes)
{
    return dia + QLatin1Char('/') + mes + QStringLiteral("/2003");
}

} // namespace FormatoProtocolo99

using namespace FormatoProtocolo99;

// The layout chosen here decides which te8ProID fields compoe offers to the bands; this report
// also reads CreaProtocolo, HashProtocolo, ddProtocolo and mmProtocolo.
TrpProtocolo99::TrpProtocolo99()
    : RelatorioProtocolo(TabelasProtocolo::estruturaProIDProtocolo(), QStringLiteral("Protocolo de Entrega"))
{
    montaBandas();
}

// The two lines of an address block: street, number, complement and district; the
// municipality, state, CEP and telephone.
struct TrpProtocolo99::Endereco {
    // These nine members hold column names, not values. They end up inside the field functions, so
    // they must be string literals or live as long.
    const char *logradouro;
    const char *numero;
    const char *complemento;
    const char *bairro;
    const char *municipio;
    const char *uf;
    const char *cep;
    const char *ddd;
    const char *telefone;
    // The printed caption itself, not a column name, since the two blocks word it differently.
    QString rotuloTelefone;
};

// `p` goes in front of the element names and must differ for two address blocks in one band. The
// lines start at y and y + 9, and the block ends at y + 17.5.
void TrpProtocolo99::endereco(Banda &b, const QString &p, double y, const Endereco &c)
{
    rotuloEValor(b, p, QStringLiteral("Logradouro(rua,avenida,praça,...)"), {0, y, 90, 0}, de(c.logradouro));
    rotuloEValor(b, p, QStringLiteral("Número"), {92, y, 18, 0}, numero(c.numero));
    rotuloEValor(b, p, QStringLiteral("Complemento"), {112, y, 40, 0}, de(c.complemento));
    rotuloEValor(b, p, QStringLiteral("Bairro"), {154, y, 41, 0}, de(c.bairro));
    rotuloEValor(b, p, QStringLiteral("Nome do Município"), {0, y + 9, 70, 0}, de(c.municipio));
    rotuloEValor(b, p, QStringLiteral("UF"), {72, y + 9, 10, 0}, de(c.uf));
    rotuloEValor(b, p, QStringLiteral("CEP"), {84, y + 9, 20, 0}, cep(c.cep));
    rotuloEValor(b, p, c.rotuloTelefone, {106, y + 9, 50, 0}, telefone(c.ddd, c.telefone));
}

void TrpProtocolo99::primeiroEstabelecimento(Banda &b, double y)
{
    // The band's own name is the prefix, so the copies in the continuation header and in the
    // identification get different element names.
    const QString p = b.nome();
    b.texto(p + QStringLiteral("Primeiro"), {0, y, Largura, 5},
            QStringLiteral("Identificação do primeiro estabelecimento do arquivo"), Negrito);
    rotuloEValor(b, p, QStringLiteral("Nome/Firma/Razão Social"), {0, y + 5, 130, 0}, de("NoRazaoEstabelecimento"));
    rotuloEValor(b, p, QStringLiteral("CGC/CNPJ/CEI"), {132, y + 5, 40, 0}, [](const Registro &r) {
        return InscricaoEstabelecimento(v(r, "CoCgcCeiEstabelecimento"), v(r, "InInscrEstabelecimento"));
    });
    b.campo(
        p + QStringLiteral("rEncerramento"), {174, y + 5, 22, 4},
        [](const Registro &r) { return encerrado(r) ? QStringLiteral("Data Encerr.") : QString(); }, Normal);
    b.campo(
        p + QStringLiteral("cEncerramento"), {174, y + 9, 22, 4.5},
        [](const Registro &r) { return FormatoProtocolo::Data(v(r, "DaEncerramentoAtividade")); }, Negrito);
    // Filled by position in the order Endereco declares its members. As nine of them have the same
    // type, two swapped names would still compile and print under the wrong captions.
    endereco(b, p, y + 14,
             {"EdEstabelecimento", "NuEnderecoEstabelecimento", "TxComplemEstabelecimento", "NoBairroEstabelecimento",
              "NoMunicEstabelecimento", "SgUf", "CoCepEstabelecimento", "NuDDD", "NuTelefone",
              QStringLiteral("Telefone")});
}

void TrpProtocolo99::identificacaoResponsavel(Banda &b, double y)
{
    // The extra "Resp" is needed because this band also holds the first establishment's block,
    // with captions such as "Bairro" and "CEP" in both.
    const QString p = b.nome() + QStringLiteral("Resp");
    b.texto(p, {0, y, Largura, 5},
            QStringLiteral("Identificação do responsável para contato e/ou recebimento do recibo"), Negrito);
    rotuloEValor(b, p, QStringLiteral("Nome/Firma/Razão Social do Responsável"), {0, y + 5, 130, 0},
                 de("NoResponsavelArquivo"));
    rotuloEValor(b, p, QStringLiteral("CNPJ/CEI/CPF"), {132, y + 5, 45, 0}, [](const Registro &r) {
        return FormatoProtocolo::Inscricao(v(r, "CoCgcCeiResponsavel"), v(r, "InInscrResponsavel"));
    });
    endereco(b, p, y + 14,
             {"EdLogradouroRespArquivo", "NuLogradouroRespArquivo", "TxComplementoRespArquivo", "NoBairroRespArquivo",
              "NoMunicipioRespArquivo", "SgUfRespArquivo", "CoCepRespArquivo", "NuFoneDDD", "NuFoneAssinante",
              QStringLiteral("Telefone/FAX")});
}

void TrpProtocolo99::cabecalhoLista(Banda &b, double y)
{
    const QString p = b.nome() + QStringLiteral("Lista");
    b.texto(p, {0, y, Largura, 5}, QStringLiteral("Relação dos Estabelecimentos contidos no arquivo"), Negrito);
    const QList<std::pair<QString, QRectF>> colunas{{QStringLiteral("CGC/CNPJ/CEI"), {0, y + 5, 36, 4.5}},
                                                    {QStringLiteral("Pref."), {37, y + 5, 9, 4.5}},
                                                    {QStringLiteral("Nome/Firma/Razão Social"), {47, y + 5, 70, 4.5}},
                                                    {QStringLiteral("CEI Vinculado"), {118, y + 5, 32, 4.5}},
                                                    {QStringLiteral("Data Encerr."), {151, y + 5, 22, 4.5}},
                                                    {QStringLiteral("Vínculos"), {174, y + 5, 21.9, 4.5}}};
    // The count column is aligned right like its values in the detail band, and both end at 174 +
    // 21.9 = 195.9, the right margin. The other columns also repeat the positions used there.
    for (const auto &[rotulo, area] : colunas)
        b.texto(p + rotulo, area, rotulo, Negrito,
                rotulo == QLatin1String("Vínculos") ? Qt::AlignRight | Qt::AlignVCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter);
    b.linha(p + QStringLiteral("Regra"), {0, y + 10}, {Largura, y + 10});
}

void TrpProtocolo99::montaBandas()
{
    // Every generation (a preview, a print from it) starts at the first page's header.
    qrProtocolo.aoIniciar = [this](const Registro &) {
        // With 0 here a first record numbered 1 does not look like a continuation, so the first
        // page opens with the identification.
        UltimoDisquete = 0;
        GrupoImpresso = false;
    };
    qrProtocolo.aoIniciarPagina = [this](int, const Registro &r) {
        // Compared as integers, so "01" and "1" are the same diskette. The record's number is set
        // against that of the latest detail: after a row of diskette 2, a page whose record is
        // also of 2 continues it.
        const bool continua = StrToIntSeguro(AllTrim(v(r, "NuDisquete"))) == UltimoDisquete;
        qcCabecalho->visivel = continua;
        // The two bands exclude each other at the start of a page: a continued page repeats the
        // first establishment and the list heading, a new section shows the full identification.
        qgIdentificacao->visivel = !continua;
        qrProtocolo.banda(QStringLiteral("qbCabecalho"))->elemento(QStringLiteral("qlTitulo")).texto =
            FormatoProtocolo::Verdadeiro(v(r, "InRetificacao")) ? TituloRetificacao : TituloDeclaracao;
    };

    Banda *cabecalho = qrProtocolo.adicionaBanda(Banda::Tipo::CabecalhoPagina, QStringLiteral("qbCabecalho"), 38);
    const QStringList orgaos{QStringLiteral("ADMINISTRAÇÃO DO TRABALHO"), QStringLiteral("SECRETARIA DE EMPREGO"),
                             TextosRelatorio::NomeDeclaracao};
    for (int i = 0; i < orgaos.size(); ++i)
        cabecalho->texto(QStringLiteral("orgao%1").arg(i), {0, 1.0 + i * 4.2, Largura, 4.2}, orgaos[i], Negrito,
                         Qt::AlignCenter);
    cabecalho->texto(QStringLiteral("lblProtocolo"), {0, 15, Largura, 6},
                     QStringLiteral("Protocolo de Entrega em Meio Magnético"), Titulo, Qt::AlignCenter);
    cabecalho->campo(
        QStringLiteral("qlCrea"), {0, 22, Largura, 4.5},
        [](const Registro &r) { return QStringLiteral("Crea: ") + v(r, "CreaProtocolo"); }, Negrito, Qt::AlignCenter);
    // A starting text; the page-start handler replaces it according to InRetificacao, finding the
    // element by this name.
    cabecalho->texto(QStringLiteral("qlTitulo"), {0, 28, Largura, 6}, TituloDeclaracao, Titulo, Qt::AlignCenter);
    cabecalho->linha(QStringLiteral("regraCabecalho"), {0, 36}, {Largura, 36}, 0.4);

    // Tied to the page header, so it comes right after it. The list heading starts at 36 and its
    // rule lies at 46, within the 49 of the band.
    qcCabecalho = qrProtocolo.adicionaFilha(cabecalho, QStringLiteral("qcCabecalho"), 49);
    qcCabecalho->visivel = false;
    primeiroEstabelecimento(*qcCabecalho, 1);
    cabecalhoLista(*qcCabecalho, 36);
    // The test matters because the flag may change only for the band that is shown; a continued
    // page then ends without the notes.
    qcCabecalho->antesDeImprimir = [this](Banda &b, const Registro &) {
        if (b.visivel)
            GrupoImpresso = false;
    };

    // The rows arrive ordered by diskette, so a change of NuDisquete starts a section. The
    // contents reach 88 + 10 = 98 of the 100 in height.
    Grupo &disquete = qrProtocolo.adicionaGrupo(QStringLiteral("qgIdentificacao"), {QStringLiteral("NuDisquete")}, 100);
    qgIdentificacao = disquete.cabecalho;
    Banda &g = *qgIdentificacao;
    primeiroEstabelecimento(g, 1);
    // The first block ends at 32.5; this one runs from 36 to 36 + 14 + 17.5 = 67.5, and the
    // receipt line follows at 69.
    identificacaoResponsavel(g, 36);
    g.texto(QStringLiteral("lblRecibo"), {0, 69, 60, 4.5}, QStringLiteral("Recibo será enviado pela ECT"), Negrito);
    // This box and qlCaixaResponsavel read the same column and are marked for opposite values, so
    // at most one of them shows "(X)".
    g.campo(
        QStringLiteral("qlCaixaEstabelecimento"), {62, 69, 8, 4.5},
        [](const Registro &r) { return CaixaEstabelecimento(v(r, "InReciboParaRespArquivo")); }, Negrito);
    g.texto(QStringLiteral("lblEnderecoEstabelecimento"), {70, 69, 50, 4.5},
            QStringLiteral("Endereço do estabelecimento"), Normal);
    g.campo(
        QStringLiteral("qlCaixaResponsavel"), {122, 69, 8, 4.5},
        [](const Registro &r) { return CaixaResponsavel(v(r, "InReciboParaRespArquivo")); }, Negrito);
    g.texto(QStringLiteral("lblEnderecoResponsavel"), {130, 69, 50, 4.5}, QStringLiteral("Endereço do responsável"),
            Normal);
    g.texto(QStringLiteral("lblTotalizacao"), {0, 76, Largura, 5}, QStringLiteral("Totalização do arquivo"), Negrito);
    g.texto(QStringLiteral("lblTotalEstab"), {0, 81, 40, 4.5}, QStringLiteral("Total de estabelecimentos"), Normal);
    g.campo(
        QStringLiteral("NuEstabelecimentos"), {40, 81, 20, 4.5},
        [](const Registro &r) { return FormatoProtocolo::Contagem(v(r, "NuEstabelecimentos")); }, Negrito);
    g.texto(QStringLiteral("lblTotalVinc"), {70, 81, 30, 4.5}, QStringLiteral("Total de vínculos"), Normal);
    g.campo(
        QStringLiteral("NuVinculos"), {100, 81, 25, 4.5},
        [](const Registro &r) { return FormatoProtocolo::Contagem(v(r, "NuVinculos")); }, Negrito);
    cabecalhoLista(g, 88);
    // The counterpart of the continuation header's handler: the flag rises only if the
    // identification is visible on this page.
    g.antesDeImprimir = [this](Banda &b, const Registro &) {
        if (b.visivel)
            GrupoImpresso = true;
    };

    Banda *detalhe = qrProtocolo.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("qbDetalhe"), 4.5);
    detalhe->campo(
        QStringLiteral("dInscricao"), {0, 0, 36, 4.5},
        [](const Registro &r) {
            // The "Es" columns carry the row's own establishment; the unprefixed ones used in the
            // blocks above describe the first of the file.
            return InscricaoEstabelecimento(v(r, "EsCoCgcCeiEstabelecimento"), v(r, "EsInInscrEstabelecimento"));
        },
        Normal);
    detalhe->campo(QStringLiteral("dPrefixo"), {37, 0, 9, 4.5}, de("EsNuPrefixoEstabelecimento"), Normal);
    detalhe->campo(
        QStringLiteral("dRazao"), {47, 0, 70, 4.5},
        [](const Registro &r) {
            // Names of up to 31 characters stay whole, longer ones are cut there: 50 becomes 31.
            const QString nome = v(r, "EsNoRazaoEstabelecimento");
            return nome.size() > 30 ? nome.left(31) : nome;
        },
        Normal);
    detalhe->campo(
        QStringLiteral("dCeiVinculado"), {118, 0, 32, 4.5},
        [](const Registro &r) { return CeiVinculado(v(r, "EsCoCgcVinculado")); }, Normal);
    detalhe->campo(
        QStringLiteral("dEncerramento"), {151, 0, 22, 4.5},
        [](const Registro &r) { return FormatoProtocolo::Data(v(r, "EsDaEncerramentoAtividade")); }, Normal);
    detalhe->campo(
        QStringLiteral("dVinculos"), {174, 0, 21.9, 4.5},
        [](const Registro &r) { return FormatoProtocolo::Contagem(v(r, "EsNuVinculosEstabelecimento")); }, Normal,
        Qt::AlignRight | Qt::AlignVCenter);
    // Read again at the start of the following page, with the same conversion as there; the two
    // must stay alike for the comparison to hold.
    detalhe->antesDeImprimir = [this](Banda &, const Registro &r) {
        UltimoDisquete = StrToIntSeguro(AllTrim(v(r, "NuDisquete")));
    };

    Banda *rodape = qrProtocolo.adicionaBanda(Banda::Tipo::RodapePagina, QStringLiteral("qbRodape"), 30);
    rodape->caixa(QStringLiteral("caixaRecepcao"), {0, 1, Largura, 13}, 0.3);
    rodape->texto(QStringLiteral("lblRecepcao"), {2, 1.5, 80, 4.5}, QStringLiteral("Recepção do arquivo"), Negrito);
    rodape->campo(
        QStringLiteral("qlDataRecepcao"), {2, 6, 30, 4.5},
        [](const Registro &r) { return DataRecepcao(v(r, "ddProtocolo"), v(r, "mmProtocolo")); }, Negrito);
    // Printed as stored. It starts at 34 and is 195.9 - 36 = 159.9 wide, so it ends at 193.9, 2 mm
    // inside the frame.
    rodape->campo(QStringLiteral("qlHash"), {34, 6, Largura - 36, 4.5}, de("HashProtocolo"), Normal);
    // This sentence runs on in qlNota2, so the two texts have to be shown or hidden together.
    rodape->texto(QStringLiteral("qlNota1"), {0, 15, Largura, 4},
                  QStringLiteral("NOTA:1 - As informações da ORVI somente serão consideradas efetivamente ENTREGUES "
                                 "após a sua validação no "),
                  Normal);
    rodape->texto(QStringLiteral("qlNota2"), {0, 19, Largura, 4},
                  QStringLiteral("processamento,quando será emitido o RECIBO e enviado pela ECT para o endereço "
                                 "indicado nesse arquivo."),
                  Normal);
    rodape->linha(QStringLiteral("regraRodape"), {0, 24}, {Largura, 24}, 0.3);
    rodape->paginacao(QStringLiteral("qrPagina"), {0, 25, 40, 4.5}, QStringLiteral("Página %p"), Normal,
                      Qt::AlignLeft | Qt::AlignVCenter);
    rodape->texto(QStringLiteral("qlFabricante"), {Largura - 40, 25, 40, 4.5}, QStringLiteral("KELTAN"), Normal,
                  Qt::AlignRight | Qt::AlignVCenter);
    // The footer is printed after the page's other bands, when GrupoImpresso is settled for the
    // page. Only the notes depend on it; the reception frame, its date and the page number stay on
    // continued pages too.
    rodape->antesDeImprimir = [this](Banda &b, const Registro &) {
        b.elemento(QStringLiteral("qlNota1")).visivel = GrupoImpresso;
        b.elemento(QStringLiteral("qlNota2")).visivel = GrupoImpresso;
    };
}
