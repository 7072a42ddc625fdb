#pragma once

#include <QString>

// Shows the catalogue message (TB8MSG) in the dialog of its kind and answers the
// button that closed it: "mrYes" or "mrNo" for a question ("CNF"), "mrOk" for the
// others. A kind that is none of "CNF", "WAR", "INF", "ERR" (compared exactly)
// shows nothing; a number the catalogue lacks shows an error box naming it. Both
// answer "mrNo", so a question that could not be asked never counts as Yes.
QString MostraMensagem(const QString &NuMensagem);

// The catalogue text under a line naming the establishment (inscription formatted
// for TipoInscricao "1" or "3", prefix, name), in an information box.
void MostraMensagemDetalhe(const QString &NuMensagem, const QString &Inscricao, const QString &Nome,
                           const QString &TipoInscricao, const QString &Prefixo);
