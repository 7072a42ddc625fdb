#include "Ajuda.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace Ajuda {

namespace {

constexpr const char *PropriedadeContexto = "brivonContextoAjuda";

struct Estado {
    QString arquivo;
    QPointer<QWidget> janela;
    QPointer<QTextBrowser> texto;
    QString ancora;
};

Estado &estado()
{
    static Estado e;
    return e;
}

void abre(const QString &ancoraDestino)
{
    Estado &e = estado();
    // A window that belongs to the active modal form takes input while that form runs.
    QWidget *dono = QApplication::activeModalWidget();
    if (e.janela && e.janela->parentWidget() != dono) {
        delete e.janela;
    }
    if (!e.janela) {
        e.janela = new QWidget(dono, Qt::Window);
        e.janela->setAttribute(Qt::WA_DeleteOnClose);
        e.janela->setWindowTitle(QStringLiteral("Ajuda do BRIVON"));
        e.janela->resize(620, 520);
        auto *layout = new QVBoxLayout(e.janela);
        layout->setContentsMargins(0, 0, 0, 0);
        e.texto = new QTextBrowser(e.janela);
        e.texto->setOpenExternalLinks(true);
        layout->addWidget(e.texto);
    }
    if (!QFileInfo::exists(e.arquivo))
        e.texto->setHtml(QStringLiteral("<p>O arquivo de ajuda não foi encontrado:</p><p>%1</p>")
                             .arg(e.arquivo.toHtmlEscaped()));
    else {
        QUrl url = QUrl::fromLocalFile(e.arquivo);
        url.setFragment(ancoraDestino);
        e.texto->setSource(url);
        e.texto->scrollToAnchor(ancoraDestino);
    }
    e.ancora = ancoraDestino;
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
    return estado().janela ? estado().ancora : QString();
}

} // namespace Ajuda
