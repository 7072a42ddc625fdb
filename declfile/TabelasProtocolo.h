#pragma once

#include "Estrutura.h"

// The protocol work tables that the writer fills while it records a declaration:
// te8ProID, one row per volume (the writer's layout), and te8ProES, one row per
// establishment per volume. The proof of delivery and the diskette labels read them.
namespace TabelasProtocolo {

inline const QString ProID = QStringLiteral("te8ProID");
inline const QString ProES = QStringLiteral("te8ProES");

const EstruturaTabela &estruturaProID();
const EstruturaTabela &estruturaProES();

// Creates both in the work database of the connection "Orvi2003", replacing earlier copies.
void cria();
// Drops both when they exist.
void apaga();

} // namespace TabelasProtocolo
