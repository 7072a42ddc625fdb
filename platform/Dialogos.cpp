#include "Dialogos.h"

#include <stdexcept>

namespace Dialogos {

namespace {
Apresentador *&instalado()
{
    static Apresentador *a = nullptr;
    return a;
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

QString escolheArquivo(const EscolhaArquivo &escolha)
{
    return atual().escolheArquivo(escolha);
}

bool configuraImpressao(QPrinter &impressora)
{
    return atual().configuraImpressao(impressora);
}

void bipe()
{
    atual().bipe();
}

} // namespace Dialogos
