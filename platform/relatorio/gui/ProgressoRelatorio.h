#pragma once

#include "platform/relatorio/Acompanhamento.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;

// The progress of a long run of a report (composing, painting, printing): a window
// with a bar and "Cancelar" that blocks the rest of the program while the run goes on.
// It appears only once the run has taken a moment; the bar moves by whole percents and
// the program's windows are served a few times a second, so Cancel answers at once.
class ProgressoRelatorio {
public:
    explicit ProgressoRelatorio(const QString &titulo);
    ~ProgressoRelatorio();
    ProgressoRelatorio(const ProgressoRelatorio &) = delete;
    ProgressoRelatorio &operator=(const ProgressoRelatorio &) = delete;

    // The follower of one step of the run, shown with its text; it answers false once
    // the user pressed Cancel.
    Acompanhamento etapa(const QString &texto);
    bool interrompido() const;

private:
    bool avanca(int feitos, int total);

    std::unique_ptr<QProgressDialog> m_janela;
    QElapsedTimer m_inicio;
    QElapsedTimer m_servida;
};
