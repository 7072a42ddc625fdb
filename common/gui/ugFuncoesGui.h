#pragma once

class QWidget;

// Empties every edit (single-line, masked, memo) inside the container, at any depth.
void LimpaEdits(QWidget *Container);
