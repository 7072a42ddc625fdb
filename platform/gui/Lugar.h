#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes on the screen, and why: the rectangle of the whole window, frame
// and title bar included, as the forms were designed, and the rule that gave it.
struct LugarJanela {
    enum class Regra {
        Livre,   // the window manager places it: only its size is asked
        Entrada, // entry forms and lists: Left 1, Top 76, 88 or 102 by the screen's width, below the toolbar
        Canto,   // the frame's corner at a given point
        Centro,  // centred in the screen's free area
    };
    Regra regra = Regra::Livre;
    QRect moldura;

    bool operator==(const LugarJanela &) const = default;
};

// What the rule sees of the screen.
struct TelaJanela {
    QSize tamanho;     // the whole screen
    QRect areaLivre;   // the screen without the desktop's panels
    int baseBarra = 0; // the bottom of the main window's toolbar, which entry forms leave in sight; 0: none
};

// The rule, with no window and no display. A whole window of size `inteira` (kept between
// `minima` and `maxima`) is never larger than the free area, as far as `minima` allows.
// `canto` is the frame's corner for Canto, the designed corner for Entrada (whose top
// stands on screens of other widths than 640, 800 and 1024) and where the window is now
// for Livre. Unless Livre, the window lies inside the free area.
LugarJanela lugarNaTela(LugarJanela::Regra regra, QPoint canto, QSize inteira, QSize minima, QSize maxima,
                        const TelaJanela &tela);
