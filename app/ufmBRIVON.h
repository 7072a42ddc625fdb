#pragma once

#include <QMainWindow>

// The main window: owns the base year and the version that the rest of the program reads.
class TfmBRIVON : public QMainWindow {
    Q_OBJECT
public:
    TfmBRIVON();
    ~TfmBRIVON() override;

    int AnoBase = 2003;
    QString Versao;

protected:
    void showEvent(QShowEvent *evento) override;
};

extern TfmBRIVON *fmBRIVON;
