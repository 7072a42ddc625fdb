#pragma once

#include "platform/Estrutura.h"

// The protocol work tables that the writer fills while it records a declaration:
// te8ProID, one row per volume (the writer's layout), and te8ProES, one row per
// establishment per volume. The proof of delivery and the diskette labels read them.
// The builder of the delivery protocol fills tables of the same names: its own
// te8ProID (the protocol's layout, one row for the whole file) and the same te8ProES.
namespace TabelasProtocolo {

inline const QString ProID = QStringLiteral("te8ProID");
inline const QString ProES = QStringLiteral("te8ProES");

const EstruturaTabela &estruturaProID();
const EstruturaTabela &estruturaProES();
// te8ProID of the delivery protocol: the file's first establishment, the responsible
// person, the totals and the protocol's creation code, hash and reception day and month.
const EstruturaTabela &estruturaProIDProtocolo();

// Creates both in the work database of the connection "Orvi2003", replacing earlier copies.
void cria();
// The same with the protocol's te8ProID.
void criaProtocolo();
// Drops both when they exist.
void apaga();
// True when both exist.
bool existem();

} // namespace TabelasProtocolo
