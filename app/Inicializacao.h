#pragma once

class QApplication;

// The program's start-up and run: single copy, splash, the check of the data
// folder, the modules and forms of the whole run, the message loop, and the
// orderly end (forms first, then the data modules). Answers the exit code.
int ExecutaPrograma(QApplication &app);
