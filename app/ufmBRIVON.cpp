#include "app/ufmBRIVON.h"

#include "app/ufmInicioRegras.h"
#include "app/ufmPesq.h"
#include "app/ufmRetifRegras.h"
#include "app/ufmSobre.h"
#include "backup/ufmBackup00.h"
#include "backup/ufmGeraIndice.h"
#include "backup/ufmRestore00.h"
#include "common/ugPrograma.h"
#include "db/BancoOrvi.h"
#include "db/udmBrivon.h"
#include "declfile/gui/ImportaArquivo.h"
#include "declfile/gui/ufmConsultaDisquete.h"
#include "declfile/gui/ufmGravaDecl00.h"
#include "declfile/gui/ufmRelatorio04.h"
#include "declfile/gui/ufmRetifDecl01.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmDadosResp.h"
#include "entry/ufmNovaDecl.h"
#include "platform/Dialogos.h"
#include "platform/gui/AbreURL.h"
#include "platform/gui/Ajuda.h"
#include "platform/gui/ErroAplicacao.h"
#include "platform/gui/Escala.h"
#include "platform/gui/Formulario.h"
#include "reports/AssistenteImpressao.h"
#include "reports/urpCartela.h"
#include "rules/gui/VerificaInconsistencias.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TfmBRIVON *fmBRIVON = nullptr;

const QString TfmBRIVON::EnderecoInternet = Programa::EnderecoInternet();

namespace {

const QColor Verde(0, 128, 128);

// The window's teal background with the program's picture in its lower right part.
class Fundo : public QWidget {
public:
    explicit Fundo(QWidget *pai)
        : QWidget(pai)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Verde);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int lado = qMax(120, qMin(width(), height()) / 3);
        const QRect area(width() - lado * 5 / 2 - 24, height() - lado - 40, lado * 5 / 2, lado);
        // A sheet of the declaration with a check mark, and the program's name beside it.
        const QRect folha(area.left(), area.top(), lado * 3 / 4, lado);
        p.setPen(QPen(QColor(0, 80, 80), 2));
        p.setBrush(QColor(232, 244, 244));
        p.drawRoundedRect(folha, 6, 6);
        p.setPen(QPen(QColor(0, 128, 128), 3));
        for (int i = 1; i <= 5; ++i) {
            const int y = folha.top() + folha.height() * i / 8;
            p.drawLine(folha.left() + 12, y, folha.right() - 12 - (i % 2) * 18, y);
        }
        QPainterPath marca;
        marca.moveTo(folha.left() + folha.width() * 0.30, folha.top() + folha.height() * 0.80);
        marca.lineTo(folha.left() + folha.width() * 0.45, folha.top() + folha.height() * 0.92);
        marca.lineTo(folha.left() + folha.width() * 0.80, folha.top() + folha.height() * 0.68);
        p.setPen(QPen(QColor(200, 120, 0), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(marca);

        const QRect texto(folha.right() + 16, area.top(), area.right() - folha.right() - 16, lado);
        QFont titulo = font();
        titulo.setPointSizeF(font().pointSizeF() * 2.6);
        titulo.setBold(true);
        p.setFont(titulo);
        p.setPen(QColor(255, 255, 255));
        p.drawText(texto.adjusted(0, 0, 0, -lado / 2), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("BRIVON"));
        QFont sub = font();
        sub.setPointSizeF(font().pointSizeF() * 1.3);
        p.setFont(sub);
        p.setPen(QColor(210, 236, 236));
        p.drawText(texto.adjusted(0, lado / 2 + 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Gerador de Declaração ORVI\nAno-base 2003"));
    }
};

// The pictures drawn for the program, in its resources.
QIcon icone(const char *nome)
{
    return QIcon(QStringLiteral(":/icones/%1.png").arg(QLatin1String(nome)));
}

} // namespace

TfmBRIVON::TfmBRIVON()
{
    fmBRIVON = this;
    InstalaTratadorExcecao([this](const std::exception &erro) { BRIVONExcecaoGeral(erro); });
    Ajuda::defineArquivo(BancoOrvi::ArquivoDoPrograma(QStringLiteral("Ajuda.html")));
    Ajuda::defineJanelaPrincipal(this);
    AnoBase = 2003;
    Programa::DefineAnoBase(AnoBase);
    PrimeiraAtivacao = QStringLiteral("S");

    setWindowIcon(icone("brivon2003"));
    auto *fundo = new Fundo(this);
    setCentralWidget(fundo);
    auto *layout = new QVBoxLayout(fundo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    criaMenus();
    criaBarra();
    layout->addWidget(Panel1);
    layout->addStretch(1);
    TFormulario::defineBarraPrincipal(Panel1);

    URLLabel = new QLabel(EnderecoInternet, fundo);
    URLLabel->setObjectName(QStringLiteral("URLLabel"));
    URLLabel->setCursor(Qt::PointingHandCursor);
    URLLabel->setToolTip(QStringLiteral("Página da declaração ORVI na internet"));
    URLLabel->setStyleSheet(QStringLiteral("color: #ffff80; text-decoration: underline;"));
    URLLabel->installEventFilter(this);
    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(12, 0, 12, 12);
    rodape->addWidget(URLLabel);
    rodape->addStretch(1);
    layout->addLayout(rodape);

    move(0, 0);
    resize(640, 480);
    Escala::aplica(this, Escala::telaDe(this));
}

TfmBRIVON::~TfmBRIVON()
{
    InstalaTratadorExcecao({});
    if (fmBRIVON == this)
        fmBRIVON = nullptr;
}

void TfmBRIVON::criaMenus()
{
    QMenuBar *barra = menuBar();
    auto comando = [this](QMenu *menu, const QString &texto, int contexto, void (TfmBRIVON::*acao)()) {
        QAction *a = menu->addAction(texto, this, acao);
        if (contexto)
            a->setProperty("contextoAjuda", contexto);
        return a;
    };

    MenuItem1 = barra->addMenu(QStringLiteral("&Declaração"));
    Nova1 = comando(MenuItem1, QStringLiteral("&Nova..."), 831, &TfmBRIVON::NovaClick);
    Abrir1 = comando(MenuItem1, QStringLiteral("&Abrir..."), 903, &TfmBRIVON::AbrirClick);
    Excluir1 = comando(MenuItem1, QStringLiteral("&Excluir..."), 886, &TfmBRIVON::ExcluirClick);
    MenuItem1->addSeparator();
    Verificar1 = comando(MenuItem1, QStringLiteral("&Verificar Inconsistências da Declaração ..."), 908,
                         &TfmBRIVON::VerificarClick);
    MenuItem1->addSeparator();
    DadosResponsvel1 = comando(MenuItem1, QStringLiteral("&Dados Responsável ..."), 905, &TfmBRIVON::ResponsavelClick);
    Gravardeclarao1 = comando(MenuItem1, QStringLiteral("&Gravar Declaração..."), 890, &TfmBRIVON::GravarClick);
    MenuItem1->addSeparator();
    Gravarretificaodadeclarao1 = comando(MenuItem1, QStringLiteral("Gravar &Retificação da Declaração..."), 904,
                                         &TfmBRIVON::RetificacaoClick);
    MenuItem1->addSeparator();
    Imprimir1 = comando(MenuItem1, QStringLiteral("&Imprimir..."), 895, &TfmBRIVON::ImprimirClick);
    MenuItem1->addSeparator();
    Importar1 = MenuItem1->addMenu(QStringLiteral("Im&portar..."));
    Importar1->menuAction()->setProperty("contextoAjuda", 898);
    AnoAnterior = comando(Importar1, QStringLiteral("Ano Anterior  200&2"), 899, &TfmBRIVON::ImportarAnteriorClick);
    AnoAtual = comando(Importar1, QStringLiteral("Ano Atual       200&3"), 900, &TfmBRIVON::ImportarAtualClick);
    MenuItem1->addSeparator();
    Sair1 = comando(MenuItem1, QStringLiteral("&Sair"), 902, &TfmBRIVON::SairClick);

    Analisador2 = barra->addAction(QStringLiteral("&Analisador"), this, &TfmBRIVON::AnalisadorClick);
    Analisador2->setProperty("contextoAjuda", 906);

    MenuItem2 = barra->addMenu(QStringLiteral("&Utilitários"));
    Consultardisquetedoano1 = comando(MenuItem2, QStringLiteral("&Consulta Arquivo do Ano"), 933,
                                      &TfmBRIVON::ConsultaDisqueteClick);
    CpiadeSegurana1 = MenuItem2->addMenu(QStringLiteral("Cópia de &Segurança"));
    Gerarcpia1 = comando(CpiadeSegurana1, QStringLiteral("&Gravar"), 896, &TfmBRIVON::GravarCopiaClick);
    Restaurarcpia1 = comando(CpiadeSegurana1, QStringLiteral("&Restaurar"), 897, &TfmBRIVON::RestaurarCopiaClick);
    IndexarArquivos1 = comando(MenuItem2, QStringLiteral("&Indexar Arquivos"), 907, &TfmBRIVON::IndexarClick);

    MenuItem3 = barra->addAction(QStringLiteral("&Pesquisa"), this, &TfmBRIVON::PesquisaClick);
    MenuItem3->setProperty("contextoAjuda", 909);

    MenuItem4 = barra->addMenu(QStringLiteral("A&juda"));
    AjudadoBrivon1 = comando(MenuItem4, QStringLiteral("&Ajuda do BRIVON"), 0, &TfmBRIVON::AjudaClick);
    AjudadoBrivon1->setShortcut(Qt::Key_F1);
    Informaesteis1 = comando(MenuItem4, QStringLiteral("&Informações Úteis"), 0, &TfmBRIVON::InformacoesUteisClick);
    DicasdeOperao1 = comando(MenuItem4, QStringLiteral("&Como Fazer Para ..."), 0, &TfmBRIVON::ComoFazerClick);
    Emissodacartela1 = MenuItem4->addMenu(QStringLiteral("&Layout Arquivo ORVI"));
    Emissodacartela1->menuAction()->setToolTip(QStringLiteral("Emite a especificação do arquivo Orvi98"));
    Emissodacartela1->menuAction()->setStatusTip(QStringLiteral("Emite a especificação do arquivo Orvi98"));
    MenuItem4->setToolTipsVisible(true);
    VisualizarCartela1 = comando(Emissodacartela1, QStringLiteral("&Visualizar Cartela"), 0,
                                 &TfmBRIVON::VisualizarCartelaClick);
    EmitirCartela1 = comando(Emissodacartela1, QStringLiteral("&Emitir Cartela"), 0, &TfmBRIVON::EmitirCartelaClick);
    MenuItem4->addSeparator();
    SobreoBRIVON1 = comando(MenuItem4, QStringLiteral("&Sobre o BRIVON"), 0, &TfmBRIVON::SobreClick);

    // F1 on a highlighted menu item opens its topic.
    for (QMenu *m : {MenuItem1, Importar1, MenuItem2, CpiadeSegurana1, MenuItem4, Emissodacartela1})
        m->installEventFilter(this);
}

void TfmBRIVON::criaBarra()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, QColor(212, 208, 200));
    Panel1->setPalette(p);
    auto *layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->setSpacing(1);

    auto botao = [&](const QString &dica, const QIcon &figura, void (TfmBRIVON::*acao)(), const QString &texto = {}) {
        auto *b = new QToolButton(Panel1);
        b->setAutoRaise(true);
        b->setFixedSize(34, 34);
        b->setToolTip(dica);
        b->setStatusTip(dica);
        b->setFocusPolicy(Qt::NoFocus);
        if (texto.isEmpty()) {
            b->setIcon(figura);
            b->setIconSize(QSize(26, 26));
        } else {
            b->setText(texto);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
            // A year is wider than a picture: the button takes the width its text needs.
            b->setFixedWidth(qMax(34, b->minimumSizeHint().width() + 4));
        }
        connect(b, &QToolButton::clicked, this, acao);
        layout->addWidget(b);
        return b;
    };
    auto separador = [&] { layout->addSpacing(8); };

    sbNova = botao(QStringLiteral("Nova Declaração"), icone("nova"), &TfmBRIVON::NovaClick);
    sbAbrir = botao(QStringLiteral("Abrir Declaração"), icone("abrir"), &TfmBRIVON::AbrirClick);
    sbExcluir = botao(QStringLiteral("Excluir Declaração"), icone("excluir"), &TfmBRIVON::ExcluirClick);
    separador();
    sbVerInco = botao(QStringLiteral("Verificar Inconsistências da Declaração"), icone("verificar"),
                      &TfmBRIVON::VerificarClick);
    sbGravar = botao(QStringLiteral("Gravar Declaração"), icone("gravar"), &TfmBRIVON::GravarClick);
    sbRetif = botao(QStringLiteral("Gravar Declaração Retificação"), icone("retificacao"),
                    &TfmBRIVON::RetificacaoClick);
    sbResp = botao(QStringLiteral("Dados do Responsável pela Declaração Orvi"), icone("responsavel"),
                   &TfmBRIVON::ResponsavelClick);
    sbRelatorio = botao(QStringLiteral("Imprimir Relatório"), icone("imprimir"), &TfmBRIVON::ImprimirClick);
    separador();
    sbImpAnoAnterior = botao(QStringLiteral("Importar Arquivo Ano-Base 2002"), QIcon(),
                             &TfmBRIVON::ImportarAnteriorClick, QStringLiteral("200&2"));
    sbImpAnoAtual = botao(QStringLiteral("Importar Arquivo Ano-Base 2003"), QIcon(), &TfmBRIVON::ImportarAtualClick,
                          QStringLiteral("200&3"));
    sbAnalisador = botao(QStringLiteral("Analisador"), icone("analisador"), &TfmBRIVON::AnalisadorClick);
    sbConsDisq = botao(QStringLiteral("Consultar Disquete Arquivo do Ano"), icone("consultadisquete"),
                       &TfmBRIVON::ConsultaDisqueteClick);
    separador();
    sbPesquisa = botao(QStringLiteral("Pesquisa de Satisfação"), icone("pesquisa"), &TfmBRIVON::PesquisaClick);
    spHelp = botao(QStringLiteral("Ajuda do Brivon"), icone("ajuda"), &TfmBRIVON::AjudaClick);
    layout->addStretch(1);
}

void TfmBRIVON::showEvent(QShowEvent *evento)
{
    Versao = QString::number(AnoBase) + QStringLiteral(".1");
    Programa::DefineVersao(Versao);
    // Money and numbers on screen use "," and "."; the routines format them without the locale.
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    setWindowTitle(QStringLiteral("Brivon") + QString::number(AnoBase)
                   + QStringLiteral(" - Gerador de Declaração Orvi [Versão: ") + Versao + QStringLiteral("]"));
    if (dmBrivon && !dmBrivon->taMensagem.isOpen())
        dmBrivon->taMensagem.open();
    ControlaBotoes();
    QMainWindow::showEvent(evento);
}

void TfmBRIVON::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && PrimeiraAtivacao == QLatin1String("S")) {
        PrimeiraAtivacao = QStringLiteral("N");
        // Out of the activation itself: the tips run their own modal loop.
        QMetaObject::invokeMethod(this, &TfmBRIVON::primeiraAtivacao, Qt::QueuedConnection);
    }
}

void TfmBRIVON::primeiraAtivacao()
{
    if (fmInicioRegras) {
        if (!fmInicioRegras->abreTabela())
            fmInicioRegras->executaModal();
        fmInicioRegras->fechaTabela();
    }
    activateWindow();
}

bool TfmBRIVON::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == URLLabel && evento->type() == QEvent::MouseButtonRelease) {
        AbreURL(URLLabel->text());
        return true;
    }
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F1) {
        if (auto *menu = qobject_cast<QMenu *>(objeto)) {
            const QAction *a = menu->activeAction();
            Ajuda::mostraContexto(a ? a->property("contextoAjuda").toInt() : 0);
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TfmBRIVON::ControlaBotoes()
{
    Consulta &q = dmBrivon->quBd8Emp;
    q.close();
    q.setSql(QStringLiteral("Select CoCgcCeiEstabelecimento from BD8EMP where AnBase = :ano or AnBase = :seguinte"));
    q.setParam(QStringLiteral("ano"), QStringLiteral("2003"));
    q.setParam(QStringLiteral("seguinte"), QStringLiteral("2004"));
    q.open();
    const bool existe = !q.eof();
    q.close();
    for (QWidget *b :
         {static_cast<QWidget *>(sbAbrir), static_cast<QWidget *>(sbExcluir), static_cast<QWidget *>(sbVerInco),
          static_cast<QWidget *>(sbRetif), static_cast<QWidget *>(sbGravar)})
        b->setEnabled(existe);
    for (QAction *a : {Abrir1, Excluir1, Verificar1, Gravardeclarao1, Gravarretificaodadeclarao1, Gerarcpia1})
        a->setEnabled(existe);
}

void TfmBRIVON::BRIVONExcecaoGeral(const std::exception &erro)
{
    TrataExcecao(erro);
}

void TfmBRIVON::AbreURL(const QString &endereco)
{
    ::AbreURL(endereco);
}

void TfmBRIVON::NovaClick()
{
    bool lista = false;
    {
        UsoFormularioEstab estab(this);
        TfmNovaDecl nova(this);
        nova.executa();
        lista = nova.MostrarLista;
    }
    if (lista)
        AbreLista(false);
    ControlaBotoes();
    raise();
    activateWindow();
}

void TfmBRIVON::AbreLista(bool exclusao)
{
    UsoFormularioEstab estab(this);
    std::unique_ptr<TfmConEstab> propria;
    if (!fmConEstab) {
        propria = std::make_unique<TfmConEstab>(this);
        fmConEstab = propria.get();
    }
    fmConEstab->executa(exclusao);
    if (propria)
        fmConEstab = nullptr;
}

void TfmBRIVON::AbrirClick()
{
    AbreLista(false);
    ControlaBotoes();
}

void TfmBRIVON::ExcluirClick()
{
    AbreLista(true);
    ControlaBotoes();
}

void TfmBRIVON::VerificarClick()
{
    VerificaInconsistencias();
}

void TfmBRIVON::GravarClick()
{
    GravaDeclaracaoAssistente();
}

void TfmBRIVON::RetificacaoClick()
{
    {
        TfmRetifRegras regras(this);
        regras.executaModal();
    }
    GravaRetificacaoAssistente();
}

void TfmBRIVON::ResponsavelClick()
{
    TfmDadosResp fmDadosResp(this);
    fmDadosResp.executaModal();
}

void TfmBRIVON::ImprimirClick()
{
    AssistenteImpressao assistente;
    TfmRelatorio04 protocolo(assistente.fmRelatorio03->Image1->pixmap());
    assistente.fmRelatorio03->ligaProtocolo(&protocolo);
    assistente.ImprimeDeclaracao();
}

void TfmBRIVON::ImportarAnteriorClick()
{
    ImportaArquivo(true);
    ControlaBotoes();
}

void TfmBRIVON::ImportarAtualClick()
{
    ImportaArquivo(false);
    ControlaBotoes();
}

void TfmBRIVON::AnalisadorClick()
{
    AnalisaArquivo();
    ControlaBotoes();
}

void TfmBRIVON::ConsultaDisqueteClick()
{
    TfmConsultaDisquete consulta;
    consulta.executaModal();
}

void TfmBRIVON::PesquisaClick()
{
    TfmPesq pesquisa(this);
    pesquisa.executaModal();
}

void TfmBRIVON::AjudaClick()
{
    Ajuda::mostraTopicos();
}

void TfmBRIVON::GravarCopiaClick()
{
    TfmBackup00 copia(this);
    copia.executaModal();
}

void TfmBRIVON::RestaurarCopiaClick()
{
    {
        TfmRestore00 restauracao(this);
        restauracao.executaModal();
    }
    ControlaBotoes();
}

void TfmBRIVON::IndexarClick()
{
    TfmGeraIndice indexacao(this);
    indexacao.executaModal();
}

void TfmBRIVON::InformacoesUteisClick()
{
    if (!fmInicioRegras)
        return;
    fmInicioRegras->abreTabela();
    fmInicioRegras->executaModal();
    fmInicioRegras->fechaTabela();
}

void TfmBRIVON::ComoFazerClick()
{
    Ajuda::mostraContexto(11);
}

void TfmBRIVON::VisualizarCartelaClick()
{
    TrpCartela(Programa::Versao()).visualiza();
}

void TfmBRIVON::EmitirCartelaClick()
{
    TrpCartela(Programa::Versao()).imprime();
}

void TfmBRIVON::SobreClick()
{
    TfmSobre sobre(this);
    sobre.executaModal();
}

void TfmBRIVON::SairClick()
{
    QCoreApplication::quit();
}
