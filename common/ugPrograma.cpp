#include "common/ugPrograma.h"

namespace Programa {

namespace {
struct Valores {
    int anoBase = 2003;
    QString versao;
};

Valores &valores()
{
    static Valores v;
    return v;
}
} // namespace

int AnoBase()
{
    return valores().anoBase;
}

QString Versao()
{
    return valores().versao;
}

void DefineAnoBase(int ano)
{
    valores().anoBase = ano;
}

void DefineVersao(const QString &versao)
{
    valores().versao = versao;
}

QString EnderecoInternet()
{
    return QStringLiteral("http://www.orvi.gov.br");
}

} // namespace Programa
