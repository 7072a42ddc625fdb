/*
 * Composes the report of the errors and warnings held in Te8ErrWa: a heading for the record, its
 * messages, and the fields concerned. montaBandas ties the bands to methods of the object, which
 * the engine calls with the current row while compoe runs. These methods share a memory of the
 * last message and its record: the record heading compares with it before mensagem, run for the
 * inner group, updates it, so that order has to stay. Errors come first, and the first warning
 * after them begins a new page with another title and an emptied memory.
 */
#include "reports/urpErros.h"

#include "common/ugFuncoes.h"
#include "db/BancoOrvi.h"
#include "db/TabelasTrabalho.h"
#include "platform/Conexao.h"
#include "platform/Estrutura.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "reports/TextosRelatorio.h"

namespace {

// The title of the preview window, of a PDF and of the file a printout into a file proposes.
const QString Titulo = QStringLiteral("Relatório de Erros e Avisos");

// Values of the column errwar. The query sorts on it and "err" comes before "war", which puts the
// errors first; grupoRegistro relies on this to change section only once.
const QString Erro = QStringLiteral("err");
const QString Aviso = QStringLiteral("war");

// Letter paper, portrait; the body is 195.9 mm wide.
constexpr double Largura = 195.9;

const Fonte Normal{QStringLiteral("Arial"), 9, false, false};
const Fonte Negrito{QStringLiteral("Arial"), 9, true, false};

// The name should be one of the columns compoe lists from the table's definition, since those are
// the ones the row source is given.
QString campo(const Registro &r, const char *nome)
{
    return r.valor(QString::fromLatin1(nome));
}

} // namespace

// Letter paper is 215.9 mm wide, and two margins of 10 mm leave the 195.9 of Largura; a change of
// paper or margins has to change that constant too.
TrpErros::TrpErros(const QString &versao)
    : qrErros(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                          QPageLayout::Millimeter))
{
    // Rows in the order the run wrote them (insertion order): the six-digit running
    // number is not reset between runs and would misorder past 999999.
    quErros.setSql(QStringLiteral("SELECT * FROM Te8ErrWa ORDER BY errwar, rowid"));
    // Opened before the first composition, because textoCatalogo searches it while the bands are
    // printed.
    ta8Msg.open();
    montaBandas(versao);
}

void TrpErros::montaBandas(const QString &versao)
{
    // The callbacks capture this, so the object must stay at its address for as long as qrErros
    // can call them.
    qrErros.aoIniciar = [this](const Registro &r) { iniciaRelatorio(r); };
    qrErros.aoIniciarPagina = [this](int, const Registro &r) { iniciaPagina(r); };

    m_cabecalho = qrErros.adicionaBanda(Banda::Tipo::CabecalhoPagina, QStringLiteral("QRBand1"), 27);
    m_cabecalho->linha(QStringLiteral("regraSuperior"), {0, 0.5}, {Largura, 0.5}, 0.4);
    m_cabecalho->texto(QStringLiteral("QRLabel1"), {0, 1.5, Largura, 6},
                       TextosRelatorio::NomeDeclaracao + QStringLiteral(" - ") + TextosRelatorio::AnoBase,
                       {QStringLiteral("Arial"), 11, true, false}, Qt::AlignCenter);
    m_cabecalho->texto(QStringLiteral("QRLabel2"), {0, 7.5, Largura, 5}, TextosRelatorio::LinhaVersao(versao), Normal,
                       Qt::AlignCenter);
    m_cabecalho->texto(QStringLiteral("TipoRelQRLabel"), {0, 12.5, Largura, 7}, QStringLiteral("Relatório de Erros"),
                       {QStringLiteral("Arial"), 13, true, false}, Qt::AlignCenter);
    m_cabecalho->texto(QStringLiteral("QRLabel3"), {0, 19.5, Largura, 4.5}, TextosRelatorio::LinhaAtendimento(),
                       {QStringLiteral("Arial"), 8, false, false}, Qt::AlignCenter);
    m_cabecalho->linha(QStringLiteral("regraInferior"), {0, 25}, {Largura, 25}, 0.4);

    m_nota = qrErros.adicionaFilha(m_cabecalho, QStringLiteral("child"), 11);
    const Fonte nota{QStringLiteral("Arial"), 9, false, true};
    m_nota->texto(QStringLiteral("QRLabel4"), {0, 0.5, Largura, 4.5},
                  QStringLiteral("\"Os avisos alertam para informações não esperadas."), nota, Qt::AlignCenter);
    m_nota->texto(QStringLiteral("QRLabel5"), {0, 5, Largura, 4.5},
                  QStringLiteral("Não impedem a entrega do disquete com a declaração da ORVI.\""), nota,
                  Qt::AlignCenter);

    Grupo &registro = qrErros.adicionaGrupo(QStringLiteral("ErrosQRGroup"),
                                            {QStringLiteral("errwar"), QStringLiteral("tiporegistro"),
                                             QStringLiteral("inscricao"), QStringLiteral("prefixo"),
                                             QStringLiteral("copispasep"), QStringLiteral("DaAdmissao"),
                                             QStringLiteral("noempregado")},
                                            7);
    Banda *b = registro.cabecalho;
    // The label reaches over the inscription at 36 because the text for the opening record is
    // longer than "Estabelecimento :"; linhaEstabelecimento leaves the inscription empty for that
    // record.
    b->texto(QStringLiteral("qrlbEstabelecimento"), {0, 2, 80, 5}, {}, Negrito);
    b->texto(QStringLiteral("qdInscricao"), {36, 2, 40, 5}, {}, Negrito);
    b->texto(QStringLiteral("qrlbPrefixo"), {77, 2, 10, 5}, {}, Negrito);
    b->texto(QStringLiteral("qrlbRazao"), {88, 2, Largura - 88, 5}, {}, Negrito);
    b->antesDeImprimir = [this](Banda &banda, const Registro &r) {
        // grupoRegistro goes first: at the change to warnings it clears the remembered
        // establishment that linhaEstabelecimento then compares with. The other way round, the
        // first warning could lose its heading.
        grupoRegistro(banda, r);
        linhaEstabelecimento(banda, r);
    };

    m_empregado = qrErros.adicionaFilha(b, QStringLiteral("qrChildEstab"), 6.5);
    m_empregado->texto(QStringLiteral("qrlbEmpregado"), {4, 1.5, 24, 5}, QStringLiteral("Empregado :"), Negrito);
    m_empregado->texto(QStringLiteral("qdPisPasep"), {29, 1.5, 27, 5}, {}, Normal);
    m_empregado->texto(QStringLiteral("qrlbNomeEmpregado"), {57, 1.5, 66, 5}, {}, Normal);
    m_empregado->texto(QStringLiteral("qrlbDataAdmissao"), {124, 1.5, 22, 5}, {}, Normal);
    m_empregado->texto(QStringLiteral("qrlbUsoempregado"), {147, 1.5, Largura - 147, 5}, {}, Normal);
    m_empregado->antesDeImprimir = [this](Banda &banda, const Registro &r) { linhaEmpregado(banda, r); };

    Grupo &retorno = qrErros.adicionaGrupo(QStringLiteral("qgRetorno"), {QStringLiteral("retorno")}, 5);
    retorno.cabecalho
        ->campo(
            QStringLiteral("Retorno"), {4, 0.5, Largura - 4, 4.5}, [this](const Registro &r) { return mensagem(r); },
            Normal)
        .estica = true;

    Banda *detalhe = qrErros.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("Princ"), 4.5);
    detalhe
        ->campo(QStringLiteral("lbl"), {10, 0, Largura - 10, 4.5}, [this](const Registro &r) { return linhaCampo(r); },
                {QStringLiteral("Arial"), 8.5, false, false})
        .estica = true;

    Banda *rodape = qrErros.adicionaBanda(Banda::Tipo::RodapePagina, QStringLiteral("QRBand2"), 8);
    const Fonte pequena{QStringLiteral("Arial"), 8, false, false};
    rodape->linha(QStringLiteral("regraRodape"), {0, 2}, {Largura, 2}, 0.3);
    rodape->dataHora(QStringLiteral("qrDataHora"), {0, 3, 60, 4.5}, QStringLiteral("dd/MM/yyyy hh:mm:ss"), pequena);
    // Centred on the body: 195.9 / 2 - 20 = 77.95, and with a width of 40 it ends at 117.95, clear
    // of the texts on both sides.
    rodape->paginacao(QStringLiteral("qrPagina"), {Largura / 2 - 20, 3, 40, 4.5}, QStringLiteral("Página %p"), pequena,
                      Qt::AlignCenter);
    rodape->texto(QStringLiteral("qrFabricante"), {Largura - 60, 3, 60, 4.5}, TextosRelatorio::Fabricante, pequena,
                  Qt::AlignRight | Qt::AlignVCenter);
}

// Leaves out m_estabelecimentoImpresso, which the callers reset themselves, and the catalogue
// cache, which does not depend on the record.
void TrpErros::esqueceRegistro()
{
    m_inscricao.clear();
    m_prefixo.clear();
    m_pis.clear();
    m_nome.clear();
    m_admissao.clear();
    m_mensagem.clear();
}

void TrpErros::defineTitulo(bool avisos)
{
    m_cabecalho->elemento(QStringLiteral("TipoRelQRLabel")).texto = avisos ? QStringLiteral("Relatório de Avisos")
                                                                           : QStringLiteral("Relatório de Erros");
    m_nota->visivel = avisos;
}

void TrpErros::iniciaRelatorio(const Registro &r)
{
    // The same object can compose several times, for a preview and then for printing, so what the
    // last run remembered has to go first.
    esqueceRegistro();
    m_estabelecimentoImpresso = false;
    // A report with nothing but warnings begins with m_secaoErros false, so grupoRegistro puts no
    // page break before its first heading.
    m_secaoErros = campo(r, "errwar") != Aviso;
    defineTitulo(!m_secaoErros);
}

void TrpErros::iniciaPagina(const Registro &r)
{
    const QString tipo = campo(r, "errwar");
    // A row with another value, or none, leaves the title as it was.
    if (tipo == Aviso || tipo == Erro)
        defineTitulo(tipo == Aviso);
}

void TrpErros::grupoRegistro(Banda &b, const Registro &r)
{
    if (campo(r, "errwar") == Aviso && m_secaoErros) {
        m_secaoErros = false;
        b.quebraPagina = true;
        defineTitulo(true);
        m_estabelecimentoImpresso = false;
        // Without this, a first warning with the same record and number as the last error would
        // print no message.
        esqueceRegistro();
    }
    m_empregado->visivel = campo(r, "tiporegistro") == QLatin1String("2");
}

void TrpErros::linhaEstabelecimento(Banda &b, const Registro &r)
{
    ElementoBanda &rotulo = b.elemento(QStringLiteral("qrlbEstabelecimento"));
    ElementoBanda &inscricao = b.elemento(QStringLiteral("qdInscricao"));
    ElementoBanda &prefixo = b.elemento(QStringLiteral("qrlbPrefixo"));
    ElementoBanda &razao = b.elemento(QStringLiteral("qrlbRazao"));
    // The elements keep the texts of the row before, so they are emptied first; the visibility is
    // set back below for the same reason.
    rotulo.texto.clear();
    inscricao.texto.clear();
    prefixo.texto.clear();
    razao.texto.clear();

    b.visivel = true;
    const QString tipo = campo(r, "tiporegistro");
    if (tipo == QLatin1String("0")) {
        rotulo.texto = QStringLiteral("Registro tipo zero(abertura do arquivo):");
        m_estabelecimentoImpresso = false;
        return;
    }
    // Compares with what mensagem stored. After a type 1 row of inscription X and prefix 00, a
    // type 2 row of X and 00 hides the heading, while one of X and 01 prints it again.
    const bool mesmoUltimo = campo(r, "inscricao") == m_inscricao && campo(r, "prefixo") == m_prefixo;
    // The links of one establishment show it once: a blank line takes no room.
    if (tipo == QLatin1String("2") && mesmoUltimo && m_estabelecimentoImpresso) {
        b.visivel = false;
        return;
    }
    rotulo.texto = QStringLiteral("Estabelecimento :");
    if (!mesmoUltimo)
        inscricao.texto = FormataInscricao(campo(r, "inscricao"), campo(r, "tipoinscricao"));
    prefixo.texto = QStringLiteral("(") + campo(r, "prefixo") + QStringLiteral(")");
    razao.texto = campo(r, "razaosocial");
    m_estabelecimentoImpresso = true;
}

void TrpErros::linhaEmpregado(Banda &b, const Registro &r)
{
    b.elemento(QStringLiteral("qdPisPasep")).texto = FormataPISPASEP(campo(r, "copispasep"));
    b.elemento(QStringLiteral("qrlbNomeEmpregado")).texto = campo(r, "noempregado");
    b.elemento(QStringLiteral("qrlbDataAdmissao")).texto = FormataData(campo(r, "DaAdmissao"));
    const QString uso = AllTrim(campo(r, "usoempresa"));
    b.elemento(QStringLiteral("qrlbUsoempregado")).texto = uso.isEmpty()
                                                               ? QString()
                                                               : QStringLiteral("(") + uso + QStringLiteral(")");
}

// Looks a number up once and keeps the outcome, missing numbers included. existe must point to a
// bool, as it is written in each case. The cache outlives a composition, so a catalogue text
// changed later is not picked up for a number already looked up.
QString TrpErros::textoCatalogo(const QString &numero, bool *existe)
{
    auto it = m_catalogo.constFind(numero);
    if (it == m_catalogo.cend()) {
        QString texto; // null: not in the catalogue
        // Null stands for a missing number, so the appended string keeps the text of a found row
        // from being null even when the column gives none.
        if (ta8Msg.findKey({numero}))
            texto = ta8Msg.asString(QStringLiteral("TxMensagem")) + QString(QLatin1String(""));
        it = m_catalogo.insert(numero, texto);
    }
    *existe = !it->isNull();
    return *it;
}

// Returns the message, or nothing if the same record has just shown it. The call changes the
// memory it compares with, so a second call with the same row returns an empty text.
QString TrpErros::mensagem(const Registro &r)
{
    const QString numero = AllTrim(campo(r, "retorno"));
    const QString tipo = campo(r, "tiporegistro");
    bool repete = numero == AllTrim(m_mensagem);
    // A link is also told apart by its establishment: the same employee declared by two
    // establishments is two records, and each shows its message.
    if (tipo == QLatin1String("2"))
        repete = repete && campo(r, "copispasep") == m_pis && campo(r, "noempregado") == m_nome
                 && campo(r, "DaAdmissao") == m_admissao && campo(r, "inscricao") == m_inscricao
                 && campo(r, "prefixo") == m_prefixo;
    else if (tipo == QLatin1String("1"))
        repete = repete && campo(r, "inscricao") == m_inscricao && campo(r, "prefixo") == m_prefixo;
    if (repete)
        return {};

    m_mensagem = numero;
    if (tipo == QLatin1String("2")) {
        m_pis = campo(r, "copispasep");
        m_nome = campo(r, "noempregado");
        m_admissao = campo(r, "DaAdmissao");
    }
    // These two values also decide whether linhaEstabelecimento shows the next heading. Rows of
    // other types leave them alone.
    if (tipo == QLatin1String("1") || tipo == QLatin1String("2")) {
        m_inscricao = campo(r, "inscricao");
        m_prefixo = campo(r, "prefixo");
    }
    bool existe = false;
    const QString texto = textoCatalogo(numero, &existe);
    return existe ? texto : numero;
}

// The row type decides the form. With the label CEP and the content 123, type 2 gives "CEP= 123"
// and the others "CEP =123"; for a number 45 without a label, type 2 gives "45= 123" and the
// others just "45".
QString TrpErros::linhaCampo(const Registro &r)
{
    const QString numero = AllTrim(campo(r, "lbl"));
    bool existe = false;
    const QString rotulo = textoCatalogo(numero, &existe);
    const QString conteudo = campo(r, "Conteudo");
    if (campo(r, "tiporegistro") == QLatin1String("2"))
        return (existe ? rotulo : numero) + QStringLiteral("= ") + conteudo;
    return existe ? rotulo + QStringLiteral(" =") + conteudo : numero;
}

Documento TrpErros::compoe(int limitePaginas)
{
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    // Without the table the result is a document with the report's page setup and no pages, and
    // the query is not run.
    if (!Esquema::existeTabela(db, QStringLiteral("Te8ErrWa")))
        return {qrErros.pagina, {}};
    QStringList campos;
    for (const DefinicaoCampo &c : TabelasTrabalho::estrutura(QStringLiteral("Te8ErrWa")).campos)
        campos << c.nome;
    FonteConsulta fonte(quErros, campos);
    Documento documento = qrErros.compoe(fonte, limitePaginas);
    // Closed after each run so that the next composition reads the table again.
    quErros.close();
    return documento;
}

void TrpErros::visualiza()
{
    Visualizacao::visualiza([this](int limite) { return compoe(limite); }, Titulo);
}

bool TrpErros::imprime()
{
    // Composes the whole report before printing, with the default limit of 0, and passes on the
    // result of the printing.
    return Visualizacao::imprime(compoe(), Titulo);
}
