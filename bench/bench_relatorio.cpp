// The complete declaration report of one establishment of N links (default 100,000,
// every field of every link filled): laid out whole, written as a PDF file, and
// printed on a printer that writes PDF (the assistant's path), each beside its
// baseline.
//
//     bench_relatorio [links [composicao]]
//
// With "composicao", only the layout and its baseline.
#include "bench/Medida.h"
#include "db/BancoOrvi.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"
#include "platform/relatorio/Pintura.h"
#include "platform/relatorio/gui/Visualizacao.h"
#include "reports/urpRelatorios.h"

#include <QApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString Inscricao = QStringLiteral("11222333000181");

void preenche(int vinculos)
{
    Transacao t;
    Consulta q;
    q.setSql(QStringLiteral(
        "INSERT INTO BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoCgcVinculado, "
        "NoRazaoEstabelecimento, EdEstabelecimento, NuEnderecoEstabelecimento, TxComplemEstabelecimento, "
        "NoBairroEstabelecimento, CoCepEstabelecimento, CoMunicipio, NoMunicEstabelecimento, SgUf, NuDDD, "
        "NuTelefone, CoCnae, CoNaturezaJuridica, MeDataBase, InInscrEstabelecimento, InOrviNegEstabelecimento, "
        "TxUsoEstabelecimento, NuVinculosEstabelecimento, InPorte, InOptanteSimples, InEncerramentoAtividade, "
        "DaEncerramentoAtividade, InParticipaPAT, NuVinculoPatMaior5, NuVinculoPatMenor5, PoServicoProprio, "
        "PoAdmCozinha, PoRefeicaoConvenio, PoRefeicaoTransportadora, PoCestaAlimento, PoAlimentacaoConvenio) "
        "VALUES ('2003', :i, '00', '00000000000000', 'COMERCIO E INDUSTRIA DE ALIMENTOS ALFA LTDA', "
        "'AVENIDA DAS NACOES UNIDAS', '001234', 'SALA 1201 BLOCO B', 'CENTRO', '70040020', '5300108', "
        "'BRASILIA', 'DF', '61', '32251234', '15113', '2062', '05', '1', '0', 'MATRIZ', :n, '3', '2', '2', "
        "'00000000', '1', '000120', '000080', '010', '020', '030', '010', '020', '010')"));
    q.setParam(QStringLiteral("i"), Inscricao);
    q.setParam(QStringLiteral("n"), QStringLiteral("%1").arg(vinculos, 6, 10, QLatin1Char('0')));
    q.execSql();

    static const char *const nomes[] = {"MARIA APARECIDA", "JOSE CARLOS",    "ANA PAULA",      "JOAO BATISTA",
                                        "ANTONIO MARCOS",  "FRANCISCA LIMA", "CARLOS EDUARDO", "PAULO ROBERTO"};
    q.setSql(QStringLiteral(
        "INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoPisPasepEmpregado, "
        "DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, DaNascimentoEmpregado, CoNacionalidade, "
        "AnChegadaEmpregado, CoInstrucao, NuCartTrabEmpregado, CoCpfEmpregado, CoTipoAdmissao, "
        "VaSalContratualEmpregado, CoTipoSalarioContratual, HoSemanaisEmpregado, CoCbo, CoVinculo, "
        "CoCausaDesligamento, DaDesligamentoEmpregado, VaJaneiroEmpregado, VaFevereiroEmpregado, VaMarcoEmpregado, "
        "VaAbrilEmpregado, VaMaioEmpregado, VaJunhoEmpregado, VaJulhoEmpregado, VaAgostoEmpregado, "
        "VaSetembroEmpregado, VaOutubroEmpregado, VaNovembroEmpregado, VaDezembroEmpregado, "
        "Me13AdiantamentoEmpregado, Va13AdiantamentoEmpregado, Me13ParcelaFinalEmpregado, "
        "Va13ParcelaFinalEmpregado, TxUsoEmpregado, CoTipoRaca, InDeficienteFisico, VaAvisoPrevioEmpregado, "
        "InAlvaraEmpregado, InSexo, CoMotivoPrimAfas, DaInicioprimeiroAfas, DaFinalPrimeiroAfas, CoMotivoSeguAfas, "
        "DaInicioSegundoAfas, DaFinalSegundoAfas, CoMotivoTercAfas, DaInicioTerceiroAfas, DaFinalTerceiroAfas, "
        "QtDiasAfas) VALUES ('2003', :i, '00', :pis, '01032001', :nome, :seq, '02031970', '10', '0000', '7', "
        ":ctps, :cpf, '2', '000152050', '1', '44', '411005', '10', :causa, :deslig, :m1, :m2, :m1, :m2, :m1, :m2, "
        ":m1, :m2, :m1, :m2, :m1, :m2, '11', '000076025', '12', '000076025', :uso, '2', '2', :aviso, '2', :sexo, "
        "'10', '0105', '3105', '20', '0109', '3009', '30', '0111', '1511', '076')"));
    for (int k = 0; k < vinculos; ++k) {
        q.setParam(QStringLiteral("i"), Inscricao);
        q.setParam(QStringLiteral("pis"), QStringLiteral("1%1").arg(k, 10, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("nome"), QString::fromLatin1(nomes[k % 8]) + QStringLiteral(" DA SILVA %1").arg(k));
        q.setParam(QStringLiteral("seq"), QStringLiteral("%1").arg(k % 1000000, 6, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("ctps"), QStringLiteral("%1").arg(k + 12345, 11, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("cpf"),
                   QStringLiteral("%1").arg(qint64(k) * 97 + 10000000000LL, 11, 10, QLatin1Char('0')));
        const bool desligado = k % 10 == 0;
        q.setParam(QStringLiteral("causa"), desligado ? QStringLiteral("11") : QStringLiteral("00"));
        q.setParam(QStringLiteral("deslig"), desligado ? QStringLiteral("1512") : QStringLiteral("0000"));
        q.setParam(QStringLiteral("aviso"), desligado ? QStringLiteral("000152050") : QStringLiteral("000000000"));
        q.setParam(QStringLiteral("m1"), QStringLiteral("%1").arg(150000 + k % 9000, 9, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("m2"), QStringLiteral("%1").arg(162345 + k % 7000, 9, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("uso"), QStringLiteral("SETOR %1").arg(k % 97));
        q.setParam(QStringLiteral("sexo"), k % 2 ? QStringLiteral("1") : QStringLiteral("2"));
        q.execSql();
    }
    t.commit();
}

ParametrosRelatorio parametros()
{
    ParametrosRelatorio p;
    p.completo = true;
    p.estabelecimentos = {{Inscricao, QStringLiteral("00")}};
    return p;
}

// The floor of the layout: the report's rows read through its query, nothing laid out.
Medida::Tempo leLinhas(int &linhas)
{
    const Medida::Cronometro antes;
    const std::unique_ptr<FonteDados> fonte = ConsultaRelatorio(parametros());
    linhas = 0;
    for (fonte->primeiro(); !fonte->fim(); fonte->proximo()) {
        fonte->atual();
        ++linhas;
    }
    return antes.decorrido();
}

// The baseline of the PDF: the same pages painted through Qt's PDF engine, as the
// preview paints them, with the texts as the same glyphs.
Medida::Tempo pintaComQt(const Documento &documento, const QString &arquivo)
{
    const Medida::Cronometro antes;
    QPdfWriter pdf(arquivo);
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(documento.layout.pageSize(), documento.layout.orientation(), QMarginsF()));
    Pintura::pintaDocumento(pdf, documento, Pintura::paginasDaFaixa(documento.totalPaginas()));
    return antes.decorrido();
}

QString megabytes(const QString &arquivo)
{
    return QString::number(double(QFileInfo(arquivo).size()) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int vinculos = Medida::vinculos(argc, argv);
    QTemporaryDir dados;
    BancoOrvi::preparaPasta(dados.path());
    BancoOrvi::abre(dados.path());
    preenche(vinculos);

    int linhas = 0;
    const Medida::Tempo leitura = leLinhas(linhas);
    std::printf("%d rows of the report's query read\n", linhas);
    Documento documento;
    {
        TrpRelatorios relatorio(QStringLiteral("2003.1"), parametros());
        const Medida::Cronometro antes;
        documento = relatorio.compoe();
        Medida::relata(QStringLiteral("layout of %1 links, %2 pages").arg(vinculos).arg(documento.totalPaginas()),
                       antes.decorrido(), leitura);
    }
    if (argc > 2 && qstrcmp(argv[2], "composicao") == 0)
        return 0;

    const QString base = dados.filePath(QStringLiteral("base.pdf"));
    const Medida::Tempo pinturaQt = pintaComQt(documento, base);
    std::printf("baseline, the same pages through Qt's PDF engine: %lld ms (CPU %lld ms), %s\n",
                static_cast<long long>(pinturaQt.parede), static_cast<long long>(pinturaQt.cpu),
                qPrintable(megabytes(base)));
    QFile::remove(base);

    const QString pdf = dados.filePath(QStringLiteral("relatorio.pdf"));
    {
        const Medida::Cronometro antes;
        Pintura::exportaPdf(documento, pdf, QStringLiteral("Declaração"));
        Medida::relata(QStringLiteral("PDF of %1 pages, %2").arg(documento.totalPaginas()).arg(megabytes(pdf)),
                       antes.decorrido(), pinturaQt);
    }
    QFile::remove(pdf);

    const QString impresso = dados.filePath(QStringLiteral("impresso.pdf"));
    {
        const Medida::Cronometro antes;
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impresso);
        Visualizacao::imprime(documento, impressora, Pintura::paginasDaFaixa(documento.totalPaginas()));
        Medida::relata(QStringLiteral("printing %1 pages on a PDF printer, %2")
                           .arg(documento.totalPaginas())
                           .arg(megabytes(impresso)),
                       antes.decorrido(), pinturaQt);
    }
    BancoOrvi::fecha();
    return 0;
}
