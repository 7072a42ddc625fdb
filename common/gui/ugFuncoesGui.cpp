#include "common/gui/ugFuncoesGui.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

void LimpaEdits(QWidget *Container)
{
    if (!Container)
        return;
    for (QWidget *w : Container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->clear();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->clear();
        // The line edits inside spin and combo boxes are theirs, not the form's.
        else if (!qobject_cast<QAbstractSpinBox *>(w) && !qobject_cast<QComboBox *>(w))
            LimpaEdits(w);
    }
}
