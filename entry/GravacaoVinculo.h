#pragma once

#include "db/ContagemVinculos.h"
#include "entry/DadosEmpreg.h"

#include <QString>
#include <QStringList>

class Tabela;
class TdmEntradaDados;

// Storing an employment link (BD8VINC) with the counts of its establishment
// (BD8EMP): the confirmation's conversions, the fixed-width fields and the post.

// The texts of the money edits at the confirmation.
struct TextosValores {
    QString AvisoPrevio;
    QString Salario;
    QStringList Meses; // twelve, January first
    QString Adiantamento;
    QString ParcelaFinal;
};

// The same values in stored form, nine digits of cents each.
struct ValoresArmazenados {
    QString AvisoPrevio;
    QString Salario;
    QStringList Meses;
    QString Adiantamento;
    QString ParcelaFinal;
};

// The confirmation's conversion. Every text is read again as an amount first, so
// a value whose exit check never ran is refused with its code on its control
// rather than stored wrong; digits without a comma read as whole units, as the
// edit would have shown them. `mediaExcedida` is the "3508" notice, `tudoZero`
// the "1056" stop (the months and the 13th salary add up to nothing).
struct ConversaoValores {
    QString codigo = QStringLiteral("0000");
    QString controle;
    ValoresArmazenados valores;
    bool mediaExcedida = false;
    bool tudoZero = false;
};
ConversaoValores ConverteValores(const TextosValores &Textos);

// Writes into the row being inserted or edited the establishment's key, the
// fields kept at fixed widths with zeros on the left, and the money values.
void EscreveCamposVinculo(Tabela &Vinculo, const ChaveEstabelecimento &Chave, const ValoresArmazenados &Valores);

// Posts the link, counts the establishment's links and writes the counts into its
// row, all in one transaction: "0000" stored; "1059" when another link of the
// establishment has the same key, and then nothing is stored and the link's insert
// or edit is cancelled. Any other failure rolls everything back and passes on.
QString GravaVinculo(TdmEntradaDados &Dados, const ChaveEstabelecimento &Chave, ContagemVinculos &Contagem);

// Deletes the current link and writes the establishment's counts, in one transaction.
ContagemVinculos ExcluiVinculo(TdmEntradaDados &Dados, const ChaveEstabelecimento &Chave);
