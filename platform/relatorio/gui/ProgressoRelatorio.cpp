#include "platform/relatorio/gui/ProgressoRelatorio.h"

#include <QApplication>
#include <QProgressDialog>

#include <limits>

namespace {

// A run shorter than this shows no window.
constexpr qint64 EsperaMs = 400;
// How often the windows are served while the run goes on.
constexpr qint64 ServicoMs = 40;

} // namespace

ProgressoRelatorio::ProgressoRelatorio(const QString &titulo)
    : m_janela(std::make_unique<QProgressDialog>(QApplication::activeWindow()))
{
    m_janela->setWindowTitle(titulo);
    m_janela->setCancelButtonText(QStringLiteral("Cancelar"));
    m_janela->setWindowModality(Qt::ApplicationModal);
    m_janela->setAutoClose(false);
    m_janela->setAutoReset(false);
    // It shows itself when this class says so, not by its own estimate.
    m_janela->setMinimumDuration(std::numeric_limits<int>::max());
    m_janela->setRange(0, 100);
    m_janela->setMinimumWidth(460); // room for a report's title
    m_inicio.start();
}

ProgressoRelatorio::~ProgressoRelatorio() = default;

Acompanhamento ProgressoRelatorio::etapa(const QString &texto)
{
    m_janela->setLabelText(texto);
    m_janela->setValue(0);
    return [this](int feitos, int total) { return avanca(feitos, total); };
}

bool ProgressoRelatorio::interrompido() const
{
    return m_janela->wasCanceled();
}

bool ProgressoRelatorio::avanca(int feitos, int total)
{
    // The first call serves the windows at once; then a few times a second.
    if (m_servida.isValid() && m_servida.elapsed() < ServicoMs)
        return !interrompido();
    m_servida.start();
    if (!m_janela->isVisible() && m_inicio.elapsed() >= EsperaMs)
        m_janela->show();
    m_janela->setRange(0, total > 0 ? 100 : 0); // a count not known: a busy bar
    if (total > 0)
        m_janela->setValue(int(qint64(feitos) * 100 / total));
    QCoreApplication::processEvents();
    return !interrompido();
}
