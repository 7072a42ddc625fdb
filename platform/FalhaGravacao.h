#pragma once

#include <QString>

// Why a file or a table could not be written, in the user's words: the cause from the
// system's error number, with the folder it concerns ("não há espaço livre no disco da
// pasta /home/ana/DADOS"); empty for 0.
QString CausaFalhaGravacao(int erroSistema, const QString &pasta);

// What an operation that found the disk full tells the user: "Não foi possível
// concluir <operação>: não há espaço livre no disco da pasta <pasta>." Without an
// operation the data are named; without a folder, the disk alone.
QString TextoSemEspaco(const QString &operacao, const QString &pasta);
