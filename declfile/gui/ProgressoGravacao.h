#pragma once

#include "declfile/GravaDeclaracao.h"
#include "rules/ugCriticaDeclaracao.h"

class QProgressBar;

// How the recording pages follow the consistency run and the writer on their
// progress bars: the bar moves by whole percents and the window is served a few
// times a second, so Cancel, Esc and the close box answer at once while a record
// costs microseconds and a repaint far more.
ProgressoCritica ProgressoBarraCritica(QProgressBar &barra);
AcompanhamentoGravacao AcompanhamentoBarraGravacao(QProgressBar &barra);
