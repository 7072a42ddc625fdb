#pragma once

#include "platform/relatorio/Relatorio.h"
#include "reports/TextosRelatorio.h"

// The help desk between two rules, as the structure and import reports show it
// under their heading: name, telephone and e-mail centred, 15 mm from rule to rule.
inline void AtendimentoRelatorio(Banda &banda, double topo, double largura)
{
    const Fonte pequena{QStringLiteral("Arial"), 8, false, false};
    banda.linha(QStringLiteral("regraSuperior"), {0, topo}, {largura, topo}, 0.4);
    banda.texto(QStringLiteral("qrAtendimento"), {0, topo + 1, largura, 4.5}, TextosRelatorio::CentralAtendimento,
                {QStringLiteral("Arial"), 8, true, false}, Qt::AlignCenter);
    banda.texto(QStringLiteral("qrTelefone"), {0, topo + 5.5, largura, 4},
                QStringLiteral("Telefone: ") + TextosRelatorio::TelefoneAtendimento, pequena, Qt::AlignCenter);
    banda.texto(QStringLiteral("qrEmail"), {0, topo + 9.5, largura, 4},
                QStringLiteral("E-mail: ") + TextosRelatorio::EmailAtendimento, pequena, Qt::AlignCenter);
    banda.linha(QStringLiteral("regraInferior"), {0, topo + 15}, {largura, topo + 15}, 0.4);
}
