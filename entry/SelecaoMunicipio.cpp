#include "SelecaoMunicipio.h"

#include "Dialogos.h"

// Until the lookup pick forms are part of the program the code is typed.
bool EscolheMunicipio(Tabela &, const QString &)
{
    Dialogos::informacao(QStringLiteral("Digite o código do município."));
    return false;
}
