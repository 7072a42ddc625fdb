#include "declfile/gui/PaginaArquivo.h"

#include "platform/Dialogos.h"
#include "platform/disco/Disquete.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfmPaginaArquivo::TfmPaginaArquivo(const QString &titulo, const QPixmap &figura, QSize tamanho, QWidget *pai)
    : TPaginaAssistente(titulo, figura, tamanho, QPoint(Esquerda, Topo), pai)
{
}

QPixmap TfmPaginaArquivo::FiguraPadrao()
{
    return QPixmap(QStringLiteral(":/imagens/DEF.png"));
}

QLabel *TfmPaginaArquivo::criaTexto(const QStringList &paragrafos, QWidget *pai)
{
    auto *texto = new QLabel(paragrafos.join(QLatin1Char('\n')), pai);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return texto;
}

QHBoxLayout *TfmPaginaArquivo::linhaBotoes(std::initializer_list<QPushButton *> botoes)
{
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    for (QPushButton *b : botoes) {
        b->setMinimumWidth(85);
        linha->addWidget(b);
    }
    linha->addStretch();
    return linha;
}

QHBoxLayout *TfmPaginaArquivo::criaEscolhaArquivo(QLineEdit *&arquivo, QPushButton *&localizar, QWidget *pai)
{
    arquivo = new QLineEdit(pai);
    localizar = new QPushButton(QStringLiteral("&Localizar"), pai);
    defineSemChecagem(localizar);
    auto *linha = new QHBoxLayout;
    linha->addWidget(arquivo, 1);
    linha->addWidget(localizar);
    return linha;
}

void TfmPaginaArquivo::terminaCom(TFormulario &proxima)
{
    hide();
    proxima.executaModal();
    setResultadoModal(Ok);
}

QFrame *criaPainelEstrutura(QWidget *pai, QLabel *&nomeArquivo, QProgressBar *&estrutura, QProgressBar *&consistencia)
{
    auto *painel = new QFrame(pai);
    nomeArquivo = new QLabel(painel);
    nomeArquivo->setWordWrap(true);
    estrutura = new QProgressBar(painel);
    consistencia = new QProgressBar(painel);
    for (QProgressBar *b : {estrutura, consistencia})
        b->setRange(0, 100);
    auto *layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nomeArquivo);
    layout->addStretch(1);
    layout->addWidget(new QLabel(QStringLiteral("Estrutura física do arquivo:"), painel));
    layout->addWidget(estrutura);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Verificação das informações declaradas "), painel));
    layout->addWidget(consistencia);
    layout->addStretch(1);
    return painel;
}

QString EscolheArquivoDeclaracao(const QString &filtro)
{
    Dialogos::EscolhaArquivo escolha;
    escolha.titulo = QStringLiteral("Abrir arquivo");
    escolha.pasta = TamanhoDisco(QLatin1Char('A')) > 0 ? PastaDrive(QLatin1Char('A')) : QDir::homePath();
    escolha.filtro = filtro;
    return Dialogos::escolheArquivo(escolha);
}

bool ArquivoDeclaracaoExiste(const QString &nome)
{
    return !nome.trimmed().isEmpty() && QFileInfo(nome).isFile();
}

void AvisaArquivoInexistente()
{
    Dialogos::aviso(QStringLiteral("O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo."));
}
