#pragma once

#include <QApplication>

// The program's QApplication: every event is delivered through ProtegeEvento,
// so a failure that escapes a handler reaches the application's error handler
// instead of unwinding through Qt's event loop.
class TAplicacaoBrivon : public QApplication {
    Q_OBJECT
public:
    TAplicacaoBrivon(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};
