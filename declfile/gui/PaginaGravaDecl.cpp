#include "declfile/gui/PaginaGravaDecl.h"

#include "db/udmDadosResp.h"

#include <QPushButton>

QStringList SelecaoGravacao::chavesMarcadas() const
{
    QStringList marcadas;
    for (qsizetype i = 0; i < chaves.size() && i < marcados.size(); ++i)
        if (marcados[i])
            marcadas << chaves[i];
    return marcadas;
}

QPixmap FiguraGravacao()
{
    return dmDadosResp && !dmDadosResp->FiguraAssistente.isNull() ? QPixmap::fromImage(dmDadosResp->FiguraAssistente)
                                                                  : QPixmap(QStringLiteral(":/imagens/DEF.png"));
}

namespace {

// The first page's caption is every later page's.
QString tituloAssistente(const QString &titulo)
{
    return dmDadosResp && dmDadosResp->PosicaoAssistente.definida ? dmDadosResp->PosicaoAssistente.titulo : titulo;
}

} // namespace

TfmGravaDeclPagina::TfmGravaDeclPagina(const QString &titulo, QWidget *pai)
    : TPaginaAssistente(tituloAssistente(titulo), FiguraGravacao(), QSize(600, 360), std::nullopt, pai)
{
}

void TfmGravaDeclPagina::criaBotoes(const QString &avancar, const QString &cancelar)
{
    bbVoltar = criaBotao(QStringLiteral("< &Voltar"));
    bbVoltar->setObjectName(QStringLiteral("bbVoltar"));
    bbAvancar = criaBotao(avancar);
    bbAvancar->setObjectName(QStringLiteral("bbAvancar"));
    bbCancelar = criaBotao(cancelar, true);
    bbCancelar->setObjectName(QStringLiteral("bbCancelar"));
    defineBotaoCancela(bbCancelar);
    defineSemChecagem(bbCancelar);
    defineSemChecagem(bbVoltar);
}

void TfmGravaDeclPagina::terminaAssistente()
{
    if (dmDadosResp)
        dmDadosResp->FimAssistente = true;
    // Every page of the chain closes; none shows itself again on the way.
    for (QWidget *w = this; w; w = w->parentWidget())
        if (auto *pagina = qobject_cast<TFormulario *>(w))
            pagina->setResultadoModal(Cancela);
}

void TfmGravaDeclPagina::abreProxima(TFormulario &proxima)
{
    mostraProximo(proxima);
    if (dmDadosResp && dmDadosResp->FimAssistente)
        setResultadoModal(Cancela);
}
