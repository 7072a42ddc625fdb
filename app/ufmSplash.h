#pragma once

#include <QWidget>

// The window shown while the program checks its tables and creates its modules.
class TfmSplash : public QWidget {
    Q_OBJECT
public:
    TfmSplash();

protected:
    void paintEvent(QPaintEvent *evento) override;
};
