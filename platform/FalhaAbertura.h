#pragma once

#include <QString>

// Why a file could not be opened, read from the disk rather than from the engine's
// words: a folder on its way that is missing or does not let the user in, the file's
// folder that the user may not write when the file is still to be made, or the file
// the user may not read, with whose it is when it is not the user's ("não há permissão
// para lê-lo (o arquivo pertence ao usuário root)"). Empty when the disk shows none.
QString CausaFalhaAbertura(const QString &arquivo);

// What the user is told: "Não foi possível abrir o arquivo <arquivo>: <causa>.", the
// sentence without a cause when none was found.
QString TextoFalhaAbertura(const QString &arquivo);
