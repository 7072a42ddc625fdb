#pragma once

#include <QString>
#include <QTabWidget>

class QFontMetrics;

// The pages of a form with their tabs as the old page control showed them: every tab in
// sight, none behind scroll arrows, each caption whole. A caption of several words takes
// two lines, so that the long captions of a form designed for 640 x 480 fit its width.
// Set the pages' captions as they are; the tabs break them when they paint.
class TPaginas : public QTabWidget {
    Q_OBJECT
public:
    explicit TPaginas(QWidget *pai = nullptr);
};

// The caption as its tab shows it: on two lines, broken at the blank that leaves the
// wider line narrowest; a caption of one word as it is.
QString LegendaEmDuasLinhas(const QString &legenda, const QFontMetrics &medida);
