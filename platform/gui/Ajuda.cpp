#include "platform/gui/Ajuda.h"

#include "platform/gui/AbreURL.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace Ajuda {

namespace {

constexpr const char *PropriedadeContexto = "brivonContextoAjuda";
constexpr int PapelAncora = Qt::UserRole;

struct Estado {
    QString arquivo;
    QPointer<QWidget> principal;
    QPointer<QWidget> janela;
    QPointer<QTextBrowser> texto;
    QPointer<QListWidget> indice;
};

Estado &estado()
{
    static Estado e;
    return e;
}

// The topics of the file: every heading that carries an anchor, in file order,
// indented by its level.
QList<QPair<QString, QString>> topicosDoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression titulo(QStringLiteral(R"re(<h([1-3])>\s*<a name="([^"]+)">\s*</a>(.*?)</h\1>)re"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
    QList<QPair<QString, QString>> topicos;
    for (auto it = titulo.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString texto = m.captured(3);
        texto.remove(marcas);
        const QString recuo(2 * (m.captured(1).toInt() - 1), QLatin1Char(' '));
        topicos.append({m.captured(2), recuo + texto.simplified()});
    }
    return topicos;
}

// Follows the page shown: the topic in the index is the one last passed.
void marcaTopico()
{
    Estado &e = estado();
    const QString atual = e.texto->source().fragment();
    for (int i = 0; i < e.indice->count(); ++i)
        if (e.indice->item(i)->data(PapelAncora).toString() == atual) {
            const QSignalBlocker bloqueio(e.indice);
            e.indice->setCurrentRow(i);
            return;
        }
}

void mostraAncora(const QString &ancoraDestino)
{
    Estado &e = estado();
    QUrl url = QUrl::fromLocalFile(e.arquivo);
    url.setFragment(ancoraDestino);
    e.texto->setSource(url);
    e.texto->scrollToAnchor(ancoraDestino);
    marcaTopico();
}

QToolButton *botao(QWidget *pai, QLayout *layout, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(b);
    return b;
}

// Esc closes the window from any of its controls, whichever window the system
// deems active at that moment.
class JanelaAjuda : public QWidget {
public:
    // A dialog of its owner, so that the window manager keeps it in front of it.
    explicit JanelaAjuda(QWidget *dono)
        : QWidget(dono, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *evento) override
    {
        if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier)
            close();
        else
            QWidget::keyPressEvent(evento);
    }
};

QWidget *criaJanela(QWidget *dono)
{
    Estado &e = estado();
    auto *janela = new JanelaAjuda(dono);
    janela->setObjectName(QStringLiteral("JanelaAjuda"));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setWindowTitle(QStringLiteral("Ajuda do BRIVON"));

    auto *layout = new QVBoxLayout(janela);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *barra = new QHBoxLayout;
    layout->addLayout(barra);
    QToolButton *voltar = botao(janela, barra, QStringLiteral("< &Voltar"), QStringLiteral("Tópico anterior"));
    QToolButton *avancar = botao(janela, barra, QStringLiteral("&Avançar >"), QStringLiteral("Tópico seguinte"));
    QToolButton *topicos = botao(janela, barra, QStringLiteral("&Tópicos"), QStringLiteral("Lista dos tópicos"));
    barra->addStretch(1);
    QToolButton *fechar = botao(janela, barra, QStringLiteral("&Fechar"), QStringLiteral("Fecha a ajuda (Esc)"));

    auto *divisao = new QSplitter(janela);
    e.indice = new QListWidget(divisao);
    e.texto = new QTextBrowser(divisao);
    // Web and mail links go to the desktop's programs, the rest stays in the window.
    e.texto->setOpenLinks(false);
    QObject::connect(e.texto, &QTextBrowser::anchorClicked, janela, [](const QUrl &url) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
            || url.scheme() == QLatin1String("mailto"))
            AbreURL(url.toString());
        else
            estado().texto->setSource(estado().texto->source().resolved(url));
    });
    divisao->setStretchFactor(1, 1);
    layout->addWidget(divisao, 1);
    for (const auto &[ancora, titulo] : topicosDoArquivo(e.arquivo)) {
        auto *item = new QListWidgetItem(titulo, e.indice);
        item->setData(PapelAncora, ancora);
    }
    e.indice->setMinimumWidth(140);
    divisao->setSizes({170, 430});

    voltar->setEnabled(false);
    avancar->setEnabled(false);
    QObject::connect(e.texto, &QTextBrowser::backwardAvailable, voltar, &QWidget::setEnabled);
    QObject::connect(e.texto, &QTextBrowser::forwardAvailable, avancar, &QWidget::setEnabled);
    QObject::connect(voltar, &QToolButton::clicked, e.texto, &QTextBrowser::backward);
    QObject::connect(avancar, &QToolButton::clicked, e.texto, &QTextBrowser::forward);
    QObject::connect(topicos, &QToolButton::clicked, janela, [] { mostraAncora(QStringLiteral("topicos")); });
    QObject::connect(fechar, &QToolButton::clicked, janela, &QWidget::close);
    QObject::connect(e.texto, &QTextBrowser::sourceChanged, janela, [] { marcaTopico(); });
    QObject::connect(e.indice, &QListWidget::itemActivated, janela,
                     [](QListWidgetItem *item) { mostraAncora(item->data(PapelAncora).toString()); });
    QObject::connect(e.indice, &QListWidget::itemClicked, janela,
                     [](QListWidgetItem *item) { mostraAncora(item->data(PapelAncora).toString()); });

    // Whole on the screen with the window manager's frame and title bar, even at 640 x 480.
    const QScreen *tela = dono ? dono->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 640, 480);
    const QSize tamanho(qMin(620, area.width() - 20), qMin(520, area.height() - 60));
    janela->resize(tamanho);
    janela->move(area.left() + (area.width() - tamanho.width()) / 2,
                 area.top() + (area.height() - tamanho.height()) / 2);
    return janela;
}

void abre(const QString &ancoraDestino)
{
    Estado &e = estado();
    // The window belongs to the active modal form, so that it takes input while that
    // form runs, and otherwise to the main window, in front of which it stays.
    QWidget *dono = QApplication::activeModalWidget();
    if (!dono)
        dono = e.principal;
    if (e.janela && e.janela->parentWidget() != dono)
        delete e.janela;
    if (!e.janela)
        e.janela = criaJanela(dono);
    if (!QFileInfo::exists(e.arquivo))
        e.texto->setHtml(
            QStringLiteral("<p>O arquivo de ajuda não foi encontrado:</p><p>%1</p>").arg(e.arquivo.toHtmlEscaped()));
    else
        mostraAncora(ancoraDestino);
    e.janela->show();
    e.janela->raise();
    e.janela->activateWindow();
}

} // namespace

void defineArquivo(const QString &caminho)
{
    estado().arquivo = caminho;
}

QString arquivo()
{
    return estado().arquivo;
}

void defineJanelaPrincipal(QWidget *janela)
{
    estado().principal = janela;
}

void mostraTopicos()
{
    abre(QStringLiteral("topicos"));
}

void mostraContexto(int contexto)
{
    if (contexto == 0)
        mostraTopicos();
    else
        abre(ancora(contexto));
}

QString ancora(int contexto)
{
    return contexto == 0 ? QStringLiteral("topicos") : QStringLiteral("contexto-%1").arg(contexto);
}

void defineContexto(QWidget *controle, int contexto)
{
    controle->setProperty(PropriedadeContexto, contexto);
}

int contextoDe(const QWidget *controle)
{
    for (const QWidget *w = controle; w; w = w->parentWidget()) {
        const int c = w->property(PropriedadeContexto).toInt();
        if (c != 0)
            return c;
    }
    return 0;
}

QWidget *janela()
{
    return estado().janela;
}

QString ancoraAtual()
{
    const Estado &e = estado();
    return e.janela && e.texto ? e.texto->source().fragment() : QString();
}

} // namespace Ajuda
