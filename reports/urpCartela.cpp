/*
 * Composes the printed description of the declaration file's record layout and shows or prints it.
 * linhasCartela builds plain records: the general rules, then for each record type the rows that
 * paginaRegistro makes from the columns camposCartela derives from LayoutRegistro. The constructor
 * lays out the bands once; their callbacks find the texts in those records by key, so the keys set
 * by linha and compoe must match the ones read there. compoe repeats the finished rows for the
 * copies wanted and hands them to the report engine, and visualiza and imprime both go through it.
 */
#include "reports/urpCartela.h"

#include "common/ugFuncoes.h"
#include "declfile/LayoutRegistros.h"
#include "platform/Consulta.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "reports/RodapeRelatorio.h"
#include "reports/TextosRelatorio.h"

#include <QHash>

#include <algorithm>

namespace {

// The title of the preview window, of a PDF and of the file a printout into a file proposes.
const QString Titulo = QStringLiteral("Cartela");

// The header lines, the rules and the description column take their width from this value: the
// description starts at 48 and is 190 - 48 = 142 wide, so its right edge meets that of the header.
constexpr double Largura = 190;
const Fonte Normal{QStringLiteral("Arial"), 9, false, false};
const Fonte Negrito{QStringLiteral("Arial"), 9, true, false};

const QString MensagemSemCartela = QStringLiteral("A tabela Cartela não foi encontrada. Instale novamente o BRIVON.");

// What each value of the records holds, by the name the writer reads it by.
const QHash<QString, QString> &descricoes()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The keys must equal the layout's field names letter for letter, capitals
    // included (DaInicioprimeiroAfas has a small p): a name without an entry is printed as it
    // stands by paginaRegistro.
    static const QHash<QString, QString> d{
        {"NuSequencialRegistro", "Sequencial do registro no arquivo"},
        {"CoCgcCeiEstabelecimento", "Inscrição CNPJ/CEI do estabelecimento"},
        {"NuPrefixoEstabelecimento", "Prefixo do estabelecimento"},
        {"InReciboParaRespArquivo", "Recibo para o endereço: 1 - do responsável, 2 - do estabelecimento"},
        {"CoCgcCeiResponsavel", "Inscrição CNPJ/CEI/CPF do responsável"},
        {"InInscrResponsavel", "Tipo de inscrição do responsável: 1 - CNPJ, 3 - CEI, 4 - CPF"},
        {"NoResponsavelArquivo", "Nome/firma/razão social do responsável"},
        {"EdLogradouroRespArquivo", "Logradouro do responsável"},
        {"NuLogradouroRespArquivo", "Número do logradouro do responsável"},
        {"TxComplementoRespArquivo", "Complemento do endereço do responsável"},
        {"NoBairroRespArquivo", "Bairro do responsável"},
        {"CoCepRespArquivo", "CEP do responsável"},
        {"CoMunicipioRespArquivo", "Código do município do responsável"},
        {"NoMunicipioRespArquivo", "Nome do município do responsável"},
        {"SgUfRespArquivo", "Sigla da UF do responsável"},
        {"NuFoneDDD", "DDD do telefone do responsável"},
        {"NuFoneAssinante", "Telefone do responsável"},
        {"InRetificacao", "Indicador de retificação: 1 - retificação, 2 - declaração"},
        {"DaRetificacao", "Data da retificação (ddmmaaaa)"},
        {"DaGeracao", "Data de geração do arquivo (ddmmaaaa)"},
        {"TxEMailRespArquivo", "E-mail do responsável"},
        {"HoGravacao", "Hora da gravação (hhmmss)"},
        {"NoRazaoEstabelecimento", "Nome/firma/razão social do estabelecimento"},
        {"EdEstabelecimento", "Logradouro do estabelecimento"},
        {"NuEnderecoEstabelecimento", "Número do logradouro"},
        {"TxComplemEstabelecimento", "Complemento do endereço"},
        {"NoBairroEstabelecimento", "Bairro"},
        {"CoCepEstabelecimento", "CEP"},
        {"CoMunicipio", "Código do município"},
        {"NoMunicEstabelecimento", "Nome do município"},
        {"SgUf", "Sigla da UF"},
        {"NuDDD", "DDD do telefone"},
        {"NuTelefone", "Telefone"},
        {"TxEmailEstabelecimento", "E-mail do estabelecimento"},
        {"CoCnae", "Atividade econômica (CNAE)"},
        {"CoNaturezaJuridica", "Natureza jurídica"},
        {"NuProprietEstabelecimento", "Número de proprietários"},
        {"MeDataBase", "Mês da data-base"},
        {"InInscrEstabelecimento", "Tipo de inscrição: 1 - CNPJ, 3 - CEI"},
        {"InOrviNegEstabelecimento", "Indicador: 0 - com empregados, 1 - sem empregados"},
        {"CoCgcVinculado", "CEI vinculado ao CNPJ"},
        {"AnBase", "Ano-base"},
        {"InPorte", "Porte: 1 - microempresa, 2 - pequeno porte, 3 - outros"},
        {"InOptanteSimples", "Optante pelo Simples: 1 - sim, 2 - não"},
        {"InParticipaPAT", "Participa do PAT: 1 - sim, 2 - não"},
        {"NuVinculoPatMenor5", "PAT: vínculos com até 5 salários mínimos"},
        {"NuVinculoPatMaior5", "PAT: vínculos com mais de 5 salários mínimos"},
        {"PoServicoProprio", "PAT: % serviço próprio"},
        {"PoAdmCozinha", "PAT: % administração de cozinha"},
        {"PoRefeicaoConvenio", "PAT: % refeição-convênio"},
        {"PoRefeicaoTransportadora", "PAT: % refeição transportada"},
        {"PoCestaAlimento", "PAT: % cesta de alimento"},
        {"PoAlimentacaoConvenio", "PAT: % alimentação-convênio"},
        {"InEncerramentoAtividade", "Encerrou as atividades: 1 - sim, 2 - não"},
        {"DaEncerramentoAtividade", "Data de encerramento (ddmmaaaa)"},
        {"TxUsoEstabelecimento", "Para uso da empresa"},
        {"CoPisPasepEmpregado", "Código PIS/PASEP"},
        {"NoEmpregado", "Nome do empregado"},
        {"DaNascimentoEmpregado", "Data de nascimento (ddmmaaaa)"},
        {"CoNacionalidade", "Nacionalidade"},
        {"AnChegadaEmpregado", "Ano de chegada ao Brasil"},
        {"CoInstrucao", "Grau de instrução"},
        {"CoCpfEmpregado", "CPF"},
        {"NuCartTrabEmpregado", "Carteira de trabalho: número e série"},
        {"DaAdmissaoEmpregado", "Data de admissão (ddmmaaaa)"},
        {"CoTipoAdmissao", "Tipo de admissão"},
        {"VaSalContratualEmpregado", "Salário contratual (em centavos)"},
        {"CoTipoSalarioContratual", "Tipo de salário contratual"},
        {"HoSemanaisEmpregado", "Horas semanais"},
        {"CoCbo", "Ocupação (CBO)"},
        {"CoVinculo", "Tipo de vínculo"},
        {"CoCausaDesligamento", "Causa do desligamento"},
        {"DaDesligamentoEmpregado", "Dia e mês do desligamento (ddmm)"},
        {"VaJaneiroEmpregado", "Remuneração de janeiro (em centavos)"},
        {"VaFevereiroEmpregado", "Remuneração de fevereiro"},
        {"VaMarcoEmpregado", "Remuneração de março"},
        {"VaAbrilEmpregado", "Remuneração de abril"},
        {"VaMaioEmpregado", "Remuneração de maio"},
        {"VaJunhoEmpregado", "Remuneração de junho"},
        {"VaJulhoEmpregado", "Remuneração de julho"},
        {"VaAgostoEmpregado", "Remuneração de agosto"},
        {"VaSetembroEmpregado", "Remuneração de setembro"},
        {"VaOutubroEmpregado", "Remuneração de outubro"},
        {"VaNovembroEmpregado", "Remuneração de novembro"},
        {"VaDezembroEmpregado", "Remuneração de dezembro"},
        {"Va13AdiantamentoEmpregado", "13º salário: adiantamento"},
        {"Me13AdiantamentoEmpregado", "13º salário: mês do adiantamento"},
        {"Va13ParcelaFinalEmpregado", "13º salário: parcela final"},
        {"Me13ParcelaFinalEmpregado", "13º salário: mês da parcela final"},
        {"CoTipoRaca", "Raça/cor"},
        {"InDeficienteFisico", "Portador de deficiência: 1 - sim, 2 - não"},
        {"InAlvaraEmpregado", "Alvará judicial: 1 - sim, 2 - não"},
        {"VaAvisoPrevioEmpregado", "Aviso prévio indenizado"},
        {"InSexo", "Sexo: 1 - masculino, 2 - feminino"},
        {"CoMotivoPrimAfas", "Motivo do primeiro afastamento"},
        {"DaInicioprimeiroAfas", "Início do primeiro afastamento (ddmm)"},
        {"DaFinalPrimeiroAfas", "Fim do primeiro afastamento (ddmm)"},
        {"CoMotivoSeguAfas", "Motivo do segundo afastamento"},
        {"DaInicioSegundoAfas", "Início do segundo afastamento (ddmm)"},
        {"DaFinalSegundoAfas", "Fim do segundo afastamento (ddmm)"},
        {"CoMotivoTercAfas", "Motivo do terceiro afastamento"},
        {"DaInicioTerceiroAfas", "Início do terceiro afastamento (ddmm)"},
        {"DaFinalTerceiroAfas", "Fim do terceiro afastamento (ddmm)"},
        {"QtDiasAfas", "Quantidade de dias de afastamento"},
        {"TxUsoEmpregado", "Para uso da empresa"},
        {"QtdEstabelecimentos", "Total de registros tipo 1"},
        {"QtdVinculos", "Total de registros tipo 2"},
        {"QtdPrefixos", "Total de registros tipo 1 com prefixo diferente de 00"},
        {"Versao", "Versão do programa gerador"},
        {"Trabalho", "Origem: 1 - declaração, 2 - arquivo regravado"},
        {"NuRespostaPesquisa", "Respostas da pesquisa de satisfação"},
        {"Selo", "Selo do arquivo (gerado pelo programa)"},
    };
    return d;
}

// Derives the printed type from the first two letters of the field name, so a new layout field
// gets its type from how it is named. SgUf gives Alfabético, NoBairroEstabelecimento gives Alfanum
// and NuDDD falls through to Número.
QString tipoCampo(const QString &nome)
{
    if (nome.startsWith(QLatin1String("Sg")))
        return QStringLiteral("Alfabético");
    // NuPrefixoEstabelecimento is listed by its full name because its Nu would otherwise make it a
    // number, while rule 9 of the sheet lets the prefix hold capital letters too.
    if (nome.startsWith(QLatin1String("No")) || nome.startsWith(QLatin1String("Ed"))
        || nome.startsWith(QLatin1String("Tx")) || nome == QLatin1String("NuPrefixoEstabelecimento"))
        return QStringLiteral("Alfanum");
    return QStringLiteral("Número");
}

QString posicao(int de, int ate)
{
    // Pads both ends to three digits so that the positions line up: columns 1 to 8 become "001 a
    // 008".
    return QStringLiteral("%1 a %2").arg(de, 3, 10, QLatin1Char('0')).arg(ate, 3, 10, QLatin1Char('0'));
}

// An empty position marks a row as running text: the constructor's callbacks test Posicao to drop
// the column names and to widen the description. compoe adds the sixth key, Copia, later.
Registro linha(const QString &pagina, const QString &titulo, const QString &pos, const QString &tipo,
               const QString &descricao)
{
    return {{QStringLiteral("Pagina"), pagina},
            {QStringLiteral("Titulo"), titulo},
            {QStringLiteral("Posicao"), pos},
            {QStringLiteral("Tipo"), tipo},
            {QStringLiteral("Descricao"), descricao}};
}

// The columns as the sheet gives them to other software: from column 285 of the
// header and 36 of the trailer on, blanks; the linked CEI in columns 281-292 behind
// two zeros. This program's own files carry more there (version, time, survey,
// seal), which the reader does not take.
QList<CampoRegistro> camposCartela(char tipo)
{
    // The code relies on the fields being in column order: last() is taken as the end of the
    // record, and the loop stops at the first field past the limit.
    const QList<CampoRegistro> gravador = LayoutRegistro(tipo);
    const int ultima = gravador.last().ate;
    // First column to show as blanks. For types other than '0' and '9' it lies one past the end of
    // the record, so the loop neither stops early nor clips, and no filler is added.
    const int brancosDesde = tipo == '0' ? 285 : tipo == '9' ? 36 : ultima + 1;
    QList<CampoRegistro> campos;
    for (CampoRegistro c : gravador) {
        if (c.de >= brancosDesde)
            break;
        // The linked CEI is given out as two fields. With the columns 279 to 292 of the sheet's
        // own note, the fixed "00" takes 279 and 280, and moving c.de by 2 leaves 281 to 292 for
        // the number. c is a copy, so the list in gravador is not changed.
        if (c.nome == QLatin1String("CoCgcVinculado")) {
            campos << CampoRegistro{c.de, c.de + 1, {}, QStringLiteral("00")};
            c.de += 2;
        }
        // A field that starts before the blank area but reaches into it is cut short, or it would
        // overlap the filler added below: in the header, a field from 280 to 290 would end at 284.
        c.ate = std::min(c.ate, brancosDesde - 1);
        campos << c;
    }
    // One nameless field covers the rest of the record, and paginaRegistro prints it as Brancos.
    // With records of 350 columns it holds 350 - 285 + 1 = 66 blanks in the header and 350 - 36 +
    // 1 = 315 in the trailer.
    if (brancosDesde <= ultima)
        campos << CampoRegistro{brancosDesde, ultima, {}, QString(ultima - brancosDesde + 1, QLatin1Char(' '))};
    return campos;
}

void paginaRegistro(QList<Registro> &linhas, const QString &pagina, const QString &titulo, char tipo, int de, int ate,
                    const QStringList &notas = {})
{
    for (const CampoRegistro &c : camposCartela(tipo)) {
        // Keeps a field that overlaps the range at all, so one crossing the border of two pages
        // would appear on both: with the ranges 1 to 279 and 280 to 350, a field from 278 to 281
        // passes both times.
        if (c.ate < de || c.de > ate)
            continue;
        QString descricao;
        QString tipoTexto = QStringLiteral("Alfanum");
        // A named field holds data and looks up its description; a nameless one is fixed text,
        // which the next branches tell apart by content and column.
        if (!c.nome.isEmpty()) {
            descricao = descricoes().value(c.nome, c.nome);
            tipoTexto = tipoCampo(c.nome);
        } else if (c.fixo.trimmed().isEmpty()) {
            descricao = QStringLiteral("Brancos");
        } else if (c.de == 23) {
            descricao = QStringLiteral("Tipo do registro = \"%1\"").arg(c.fixo);
        } else {
            descricao = QStringLiteral("Preencher com \"%1\"").arg(c.fixo);
            // A fill of zeros counts as a number, like the "00" in front of the linked CEI; other
            // fixed text keeps Alfanum.
            if (TodosZeros(c.fixo))
                tipoTexto = QStringLiteral("Número");
        }
        linhas << linha(pagina, titulo, posicao(c.de, c.ate), tipoTexto, descricao);
    }
    // The notes follow the fields and have no position, so they print as running text. An empty
    // note gives an empty row, which sets the notes apart from the fields.
    for (const QString &nota : notas)
        linhas << linha(pagina, titulo, {}, {}, nota);
}

// Puts the sheet together in page order. Rows of one page have to stay together, since the report
// groups on the Pagina value and a change of it begins the next group.
QList<Registro> linhasCartela()
{
    QList<Registro> linhas;
    const QString geral = QStringLiteral("Informações gerais sobre o arquivo - Estrutura lógica do arquivo");
    const QStringList regras{
        QStringLiteral("1. O arquivo é do tipo texto, com registros de 350 posições."),
        QStringLiteral("2. Os caracteres válidos estão entre os hexadecimais 20 e 7E, exceto as aspas (\")."),
        QStringLiteral("3. Os registros são separados por CR LF, CR, LF ou nenhum separador."),
        QStringLiteral("4. O arquivo não pode ser gravado em vários volumes nem compactado."),
        QStringLiteral("5. Campos numéricos: zeros à esquerda; todos zeros quando não informados. Exemplos: janeiro "
                       "sem remuneração \"000000000\"; fevereiro com 100,00 \"000010000\"."),
        QStringLiteral("6. Campos alfanuméricos e alfabéticos: brancos à direita; todos brancos quando não "
                       "informados."),
        QStringLiteral("7. Um subarquivo é uma inscrição do empregador com um prefixo e todos os seus vínculos do "
                       "ano-base. Um vínculo é identificado pelo PIS/PASEP e pela data de admissão; dois vínculos de "
                       "um empregado com o mesmo empregador e a mesma admissão vão em prefixos diferentes."),
        QStringLiteral("8. Registros ordenados por inscrição, prefixo, PIS/PASEP e data de admissão. O nome e o "
                       "endereço completo do responsável são obrigatórios."),
        QStringLiteral("9. O prefixo combina os dígitos 0 a 9 e as letras maiúsculas A a Z; não utilizado, é "
                       "preenchido com zeros."),
        QString(),
        QStringLiteral("Estrutura lógica: um registro tipo 0 abre o arquivo; cada estabelecimento é um registro "
                       "tipo 1 seguido dos registros tipo 2 de seus vínculos (um estabelecimento sem empregados não "
                       "tem nenhum); um registro tipo 9 fecha o arquivo."),
        QString(),
        TextosRelatorio::LinhaAtendimento(),
    };
    // Page 1 is text only: thirteen rows without position or type, two of them empty as spacers.
    for (const QString &r : regras)
        linhas << linha(QStringLiteral("1"), geral, {}, {}, r);
    paginaRegistro(linhas, QStringLiteral("2"), QStringLiteral("Registro tipo zero"), '0', 1, 350,
                   {QString(), QStringLiteral("Nota: os campos numéricos de telefone são preenchidos a partir da "
                                              "esquerda e completados com brancos à direita.")});
    paginaRegistro(linhas, QStringLiteral("3"), QStringLiteral("Registro tipo Um"), '1', 1, 350,
                   {QString(),
                    QStringLiteral("Nota 1: campos numéricos são preenchidos com zeros à esquerda; todos zeros quando "
                                   "não informados."),
                    QStringLiteral("Nota 2: a matrícula CEI vinculada a um estabelecimento inscrito no CNPJ ocupa as "
                                   "posições 281 a 292, depois de dois zeros nas posições 279 e 280; sem CEI "
                                   "vinculado, as posições 279 a 292 são todas zeros.")});
    // Type 2 takes two pages with the same title but different Pagina values. The two ranges have
    // to meet without a gap, or the fields between them would be left out.
    paginaRegistro(linhas, QStringLiteral("4"), QStringLiteral("Registro tipo Dois"), '2', 1, 279);
    paginaRegistro(linhas, QStringLiteral("5"), QStringLiteral("Registro tipo Dois"), '2', 280, 350);
    paginaRegistro(linhas, QStringLiteral("6"), QStringLiteral("Registro tipo Nove"), '9', 1, 350);
    return linhas;
}

} // namespace

TrpCartela::TrpCartela(const QString &versao)
{
    Banda *cabecalho = qrCartela.adicionaBanda(Banda::Tipo::CabecalhoPagina, QStringLiteral("qbCabecalho"), 20);
    cabecalho->texto(QStringLiteral("QRLabel1"), {0, 0, Largura, 6},
                     TextosRelatorio::NomeDeclaracao + QStringLiteral(" - ") + TextosRelatorio::AnoBase,
                     {QStringLiteral("Arial"), 12, true, false}, Qt::AlignCenter);
    cabecalho->texto(QStringLiteral("QRLabel2"), {0, 6.5, Largura, 5}, TextosRelatorio::LinhaVersao(versao), Normal,
                     Qt::AlignCenter);
    cabecalho->texto(QStringLiteral("QRLabel3"), {0, 12, Largura, 5}, QStringLiteral("Descrição do arquivo ORVI2003"),
                     Negrito, Qt::AlignCenter);
    cabecalho->linha(QStringLiteral("regra"), {0, 18}, {Largura, 18}, 0.3);
    // The version line carries the running version at every page.
    qrCartela.aoIniciarPagina = [cabecalho, versao](int, const Registro &) {
        cabecalho->elemento(QStringLiteral("QRLabel2")).texto = TextosRelatorio::LinhaVersao(versao);
    };

    // The key joins copy and page, so the groups run from (0, 1) to (0, 6), then on from (1, 1),
    // each under its own title.
    Grupo &g = qrCartela.adicionaGrupo(QStringLiteral("qgPagina"), {QStringLiteral("Copia"), QStringLiteral("Pagina")},
                                       14, true);
    g.cabecalho->campo(QStringLiteral("Titulo"), {0, 1, Largura, 6},
                       [](const Registro &r) { return r.valor(QStringLiteral("Titulo")); },
                       {QStringLiteral("Arial"), 11, true, false});
    g.cabecalho->campo(
        QStringLiteral("Colunas"), {0, 8, Largura, 5},
        [](const Registro &r) {
            // The page of general rules has no positions, so no column names are shown there; the
            // pages of the record types begin with field rows, which have one.
            return r.valor(QStringLiteral("Posicao")).isEmpty()
                       ? QString()
                       : QStringLiteral("Posição      Tipo            Descrição");
        },
        Negrito);

    Banda *detalhe = qrCartela.adicionaBanda(Banda::Tipo::Detalhe, QStringLiteral("qbDetalhe"), 5);
    detalhe->campo(
        QStringLiteral("Posicao"), {0, 0, 22, 5}, [](const Registro &r) { return r.valor(QStringLiteral("Posicao")); },
        Normal);
    detalhe->campo(
        QStringLiteral("Tipo"), {24, 0, 22, 5}, [](const Registro &r) { return r.valor(QStringLiteral("Tipo")); },
        Normal);
    ElementoBanda &descricao = detalhe->campo(
        QStringLiteral("Descricao"), {48, 0, Largura - 48, 5},
        [](const Registro &r) { return r.valor(QStringLiteral("Descricao")); }, Normal);
    // Rules and notes run longer than one line, so the height of 5 is only a starting value for
    // this field.
    descricao.estica = true;
    // The general rules fill the whole width.
    detalhe->antesDeImprimir = [](Banda &b, const Registro &r) {
        // The band is reused from row to row, so both cases have to set the edge: after a rule or
        // note moved it to 0, the next field row must bring it back to 48. setLeft keeps the right
        // edge, so the width changes between 190 and 142.
        b.elemento(QStringLiteral("Descricao")).area.setLeft(r.valor(QStringLiteral("Posicao")).isEmpty() ? 0 : 48);
    };

    RodapeRelatorio(qrCartela, QStringLiteral("qbRodape"), Normal);
}

Documento TrpCartela::compoe(int limitePaginas)
{
    // The sheet prints once for every row of Cartela.
    Consulta taCartela;
    taCartela.setSql(QStringLiteral("SELECT COUNT(*) AS Copias FROM Cartela"));
    taCartela.open();
    // An empty table gives zero copies and so an empty row list, without an error; a missing table
    // ends the method before this point.
    const int copias = taCartela.asInteger(QStringLiteral("Copias"));
    taCartela.close();
    const QList<Registro> folha = linhasCartela();
    QList<Registro> linhas;
    for (int c = 0; c < copias; ++c)
        for (Registro r : folha) {
            // r is a copy, so each pass writes its own number and folha stays unchanged. With two
            // rows in the table the sheet is appended twice, first with Copia "0", then with "1".
            r.define(QStringLiteral("Copia"), QString::number(c));
            linhas << r;
        }
    FonteLista fonte(linhas);
    return qrCartela.compoe(fonte, limitePaginas);
}

void TrpCartela::visualiza()
{
    try {
        // The composing is handed over as a callback that takes the page limit. The query on
        // Cartela therefore runs inside this call, and the try has to enclose the whole preview to
        // catch its error.
        Visualizacao::visualiza([this](int limite) { return compoe(limite); }, Titulo);
    } catch (const ErroMotor &) {
        Dialogos::aviso(MensagemSemCartela);
    }
}

void TrpCartela::imprime()
{
    Documento documento;
    try {
        // Composes with the default limit of 0 before the printing starts. Only this step is
        // inside the try, so an ErroMotor raised while printing goes on to the caller and is not
        // reported as a missing table.
        documento = compoe();
    } catch (const ErroMotor &) {
        Dialogos::aviso(MensagemSemCartela);
        // Leaving here keeps the empty documento from being printed.
        return;
    }
    Visualizacao::imprime(documento, Titulo);
}
