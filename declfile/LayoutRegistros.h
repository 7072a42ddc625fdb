#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The layout of each record type as the writer writes it, found by asking the
// writer itself: each value it reads is given in turn and the columns that change
// are that value's. Columns no value reaches hold what the writer always writes
// there (blanks or fixed text); the trailer's last columns hold the seal ("Selo").
struct CampoRegistro {
    int de = 0; // 1-based
    int ate = 0;
    QString nome; // the table field or the writer's own value; empty for fixed columns
    QString fixo; // what fixed columns hold
};

QList<CampoRegistro> LayoutRegistro(char tipo); // '0', '1', '2' or '9'
