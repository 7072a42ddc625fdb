#include "platform/Dialogos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <stdexcept>

namespace Dialogos {

namespace {
Apresentador *&instalado()
{
    static Apresentador *a = nullptr;
    return a;
}

QString &tituloAplicacao()
{
    static QString t;
    return t;
}
} // namespace

Apresentador *instala(Apresentador *apresentador)
{
    Apresentador *anterior = instalado();
    instalado() = apresentador;
    return anterior;
}

Apresentador &atual()
{
    if (!instalado())
        throw std::logic_error("Dialogos: no presenter installed");
    return *instalado();
}

Resposta mostra(const Caixa &caixa)
{
    return atual().mostra(caixa);
}

QString tituloPadrao(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Aviso: return QStringLiteral("Atenção");
    case Tipo::Erro: return QStringLiteral("Erro");
    case Tipo::Informacao: return QStringLiteral("Informação");
    case Tipo::Confirmacao: return QStringLiteral("Confirme");
    case Tipo::Simples: break;
    }
    return {};
}

void defineTituloAplicacao(const QString &titulo)
{
    tituloAplicacao() = titulo;
}

QString titulo(const Caixa &caixa)
{
    if (caixa.tipo != Tipo::Simples)
        return tituloPadrao(caixa.tipo);
    return caixa.titulo.isEmpty() ? tituloAplicacao() : caixa.titulo;
}

Resposta botaoPadrao(const Caixa &caixa)
{
    if (caixa.botoes & caixa.padrao)
        return caixa.padrao;
    for (const Resposta r : OrdemBotoes)
        if (caixa.botoes & r)
            return r;
    return Nenhuma;
}

Resposta respostaEsc(const Caixa &caixa)
{
    for (const Resposta r : {Cancela, Nao})
        if (caixa.botoes & r)
            return r;
    return Ok;
}

void aviso(const QString &texto)
{
    mostra({Tipo::Aviso, {}, texto, Ok, Icone::Nenhum});
}

void erro(const QString &texto)
{
    mostra({Tipo::Erro, {}, texto, Ok, Icone::Nenhum});
}

void informacao(const QString &texto)
{
    mostra({Tipo::Informacao, {}, texto, Ok, Icone::Nenhum});
}

bool confirma(const QString &texto)
{
    return mostra({Tipo::Confirmacao, {}, texto, Sim | Nao, Icone::Nenhum}) == Sim;
}

bool confirmaPerda(const QString &texto)
{
    Caixa caixa{Tipo::Simples, QStringLiteral("Confirmação"), texto, Sim | Nao, Icone::Pergunta};
    caixa.padrao = Nao;
    return mostra(caixa) == Sim;
}

void mensagem(const QString &texto)
{
    mostra({Tipo::Simples, {}, texto, Ok, Icone::Nenhum});
}

QString pastaDocumentos()
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

QString nomeArquivoPdf(const QString &titulo)
{
    static const QRegularExpression proibidos(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f]+)"));
    static const QRegularExpression pontosIniciais(QStringLiteral(R"(^[.\s]+)"));
    QString nome = QString(titulo).replace(proibidos, QStringLiteral(" ")).remove(pontosIniciais).simplified();
    return (nome.isEmpty() ? QStringLiteral("Relatório") : nome) + QStringLiteral(".pdf");
}

QString arquivoPdfProposto(const QString &titulo)
{
    return QDir(pastaDocumentos()).filePath(nomeArquivoPdf(titulo));
}

QString escolheArquivo(const EscolhaArquivo &escolha)
{
    EscolhaArquivo pedido = escolha;
    for (;;) {
        const QString arquivo = atual().escolheArquivo(pedido);
        if (pedido.modo != EscolhaArquivo::Modo::Salvar || arquivo.isEmpty())
            return arquivo;
        // A typed name may point into a folder that does not exist: nothing could be written there.
        const QString pasta = QFileInfo(arquivo).absolutePath();
        if (QFileInfo(pasta).isDir())
            return arquivo;
        aviso(QStringLiteral("A pasta %1 não existe.\nEscolha uma pasta existente para gravar o arquivo.")
                  .arg(QDir::toNativeSeparators(pasta)));
        pedido.pasta = arquivo;
    }
}

bool configuraImpressao(QPrinter &impressora)
{
    return atual().configuraImpressao(impressora);
}

bool escolheImpressora(QPrinter &impressora)
{
    return atual().escolheImpressora(impressora);
}

void bipe()
{
    atual().bipe();
}

} // namespace Dialogos
