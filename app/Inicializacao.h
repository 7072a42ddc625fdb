#pragma once

class QApplication;

// Before the application exists: Portuguese (Brazil) as the system locale of Qt, which
// its own dialogs speak; the C library keeps the user's.
void PreparaLocaleSistema();

// The application's name, Portuguese (Brazil) as the default locale, and Qt's own
// Portuguese texts. No display name: the window system shows each caption as it is. A
// pipe whose reader goes away fails the write instead of ending the program.
void PreparaAplicacao();

// The program's start-up and run: single copy, splash, the check of the data
// folder, the modules and forms of the whole run, the message loop, and the
// orderly end (forms first, then the data modules). Answers the exit code.
int ExecutaPrograma(QApplication &app);
