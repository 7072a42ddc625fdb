#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;
class TEditMascarado;

// The checks of the responsible person's fields, shared by the responsible-person
// form and the recording assistant's responsible-person page. Each judges the
// current row of dmDadosResp->ta8Resp (the edits write their text into it as the
// user types); a refusal shows its message, sends the focus to the edit named
// for it and answers false, so the caller stops there.

// Where the focus is going, by the control's name: the recording assistant's Next
// button, and the municipality pick buttons of the page and of the form.
bool FocoEmAvancar(const QWidget *destino);
bool FocoEmMunicipios(const QWidget *destino);
bool FocoEmCodMunicipio(const QWidget *destino);

// The stored inscription in the edit with its kind's mask, the kind in `tipo`.
// Nothing happens when no inscription is stored.
void MascaraInscricaoResp(TEditMascarado *inscricao, QLineEdit *tipo);
// The mask while the inscription is typed: fourteen digits, no separators.
void MascaraEntradaInscricaoResp(TEditMascarado *inscricao);
// The inscription as each of these masks shows it with every digit typed: the
// texts its edit must show whole.
QStringList InscricoesRespCheias();

bool ValidaInscricaoResp(TEditMascarado *inscricao, QLineEdit *tipo);
bool ValidaNomeResp(QWidget *edit);
// `avisaUF`: the notice of an area code of another state (AvisaDDDUFResp) follows.
bool ValidaDDDResp(QWidget *edit, bool avisaUF);
void AvisaDDDUFResp();
bool ValidaTelefoneResp(QWidget *telefone, QWidget *ddd);
bool ValidaLogradouroResp(QWidget *edit);
bool ValidaNumeroResp(QWidget *edit);
bool ValidaComplementoResp(QWidget *edit);
bool ValidaBairroResp(QWidget *edit);
bool ValidaCepResp(QWidget *edit);
// Stores the municipality's name and state whatever the outcome.
bool ValidaMunicipioResp(QWidget *cep, QWidget *municipio);
bool ValidaEmailResp(QWidget *edit);

// The code of the last check: a message number, or the municipality check's result.
const QString &UltimoCodigoResp();
