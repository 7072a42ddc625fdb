#pragma once

#include <QString>

// Texts the heading and footer of every printed report share.
namespace TextosRelatorio {

inline const QString NomeDeclaracao = QStringLiteral("ORVI - Declaração Anual de Vínculos de Emprego");
inline const QString AnoBase = QStringLiteral("Ano-Base : 2003");
inline const QString CentralAtendimento = QStringLiteral("Central de Atendimento ORVI");
inline const QString TelefoneAtendimento = QStringLiteral("0800 000 0000");
inline const QString EmailAtendimento = QStringLiteral("atendimento@orvi.gov.br");
inline const QString Fabricante = QStringLiteral("VELDORA");

// "BRIVON - Gerador de Declaração ORVI - Versão: " and the program's version.
inline QString LinhaVersao(const QString &versao)
{
    return QStringLiteral("BRIVON - Gerador de Declaração ORVI - Versão: ") + versao;
}

// The help-desk line: its name, telephone and e-mail address.
inline QString LinhaAtendimento()
{
    return CentralAtendimento + QStringLiteral(" - Telefone: ") + TelefoneAtendimento + QStringLiteral(" - E-mail: ")
           + EmailAtendimento;
}

} // namespace TextosRelatorio
