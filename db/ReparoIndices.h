#pragma once

#include "platform/Estrutura.h"

#include <QString>

// The check of the data folder at start-up and the repair of missing indexes,
// also used by the index rebuild.

// True when the twenty tables exist; each missing index has then been rebuilt.
// False at the first missing table, with no index touched.
bool VerificaArquivos();

// Rebuilds one index: `TabelaIndice` is the index file name ("TB8MSG.PX"), whose
// part before the dot names the table. Shows its own warnings and answers False
// when the table is in use; an engine failure while adding the index propagates.
bool CriaIndiceDados(const QString &TabelaIndice, const QString &NomeIndice, const QString &Campos,
                     DefinicaoIndice::Tipo Opcoes);
// The same through the database name; `Banco` is accepted and not used.
bool CriaIndice(const QString &Banco, const QString &TabelaIndice, const QString &NomeIndice, const QString &Campos,
                DefinicaoIndice::Tipo Opcoes);
