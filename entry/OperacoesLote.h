#pragma once

#include "entry/GravacaoVinculo.h"

#include <QString>
#include <QStringList>

#include <functional>

// The operations that change many rows of one establishment at once: its deletion,
// the exclusion of chosen links, their transfer to a new establishment and the
// change of the link type of all its links. Each runs in one transaction, so a
// failure or an interruption leaves the declaration as it was; the pending-operation
// marker (InOpcaoAberta) is written at its start and cleared at its end inside it.
// The link counts written are counted from the rows.

// Progress of an operation: steps done of the total. Throwing from it interrupts
// the operation, which then leaves nothing changed.
using ProgressoLote = std::function<void(int Passo, int Total)>;

// The key fields of a link cut back out of a selection item (ugListas.h).
struct ItemVinculo {
    QString Pis;      // digits only
    QString Admissao; // ddmmyyyy
    QString Nome;
};
enum class OrdemItens { PisPasep, Nome };
ItemVinculo CamposItemVinculo(const QString &Item, OrdemItens Ordem);

// The inscription of an establishment item (columns 1 to 18), unmasked and padded
// with zeros on the left to its stored 14 characters, and its prefix (21 and 22).
QString InscricaoItemEstabelecimento(const QString &Item);
QString PrefixoItemEstabelecimento(const QString &Item);

// Sets InOpcaoAberta of the establishment's row, when it exists.
void MarcaOpcaoAberta(const ChaveEstabelecimento &Chave, const QString &Codigo);

// Deletes the links of the establishment and then its row (marker "1" meanwhile).
// Progress goes from 1 (the row) to links + 1. Answers the links deleted.
int ExcluiEstabelecimento(const ChaveEstabelecimento &Chave, const ProgressoLote &Progresso = {});

// Deletes one link per item (the first in key order with that PIS/PASEP and
// admission, and the name too when the PIS/PASEP is all zeros or empty), then
// writes the counts (marker "4" meanwhile). An item that matches no link is
// skipped. Answers the links deleted.
int ExcluiVinculosMarcados(const ChaveEstabelecimento &Chave, const QStringList &Itens, OrdemItens Ordem,
                           const ProgressoLote &Progresso = {});

// The destination of a transfer as the user gave it.
struct DestinoTransferencia {
    QString Inscricao; // 14 characters
    QString Prefixo;
    QString TipoInscricao; // "1" CNPJ, "3" CEI
};
// "0000" when the destination can take the links: a valid inscription of its type
// (otherwise the rule's code, or "1002" for a type that does not fit), a valid
// prefix (its code), and no establishment of the year with that key yet ("1308").
QString CriticaDestinoTransferencia(const QString &AnoBase, const DestinoTransferencia &Destino);

struct ResultadoTransferencia {
    QString Codigo = QStringLiteral("0000"); // as CriticaDestinoTransferencia
    int Transferidos = 0;
};
// Checks the destination again, creates its row (key and zero placeholders, marker
// "3" meanwhile), moves the links of the items (in the PIS/PASEP layout) to it and
// writes the counts of both establishments. Nothing is written when the check fails.
ResultadoTransferencia TransfereVinculos(TdmEntradaDados &Dados, const ChaveEstabelecimento &Origem,
                                         const DestinoTransferencia &Destino, const QStringList &Itens,
                                         const ProgressoLote &Progresso = {});

// The inscription type against which a new link type is checked: "1" for the code
// "0051", "3" for "0052", the stored type for "0050".
QString TipoInscricaoAltVinc(const QString &CodigoInscricao, const ChaveEstabelecimento &Chave);
// Gives every link of the establishment the link type (marker "5" meanwhile):
// "1306" without a code, "1307" when the rule refuses it for the type, "1304" when
// the establishment has no links, otherwise "1305" once done.
QString AlteraVinculoTodos(const ChaveEstabelecimento &Chave, const QString &CoVinculo, const QString &TipoInscricao);
