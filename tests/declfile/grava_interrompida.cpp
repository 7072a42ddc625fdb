// A recording killed at a step of its own choosing, for the tests of what a killed
// recording leaves on its diskettes (drive A: as the environment says):
//   grava_interrompida <data folder> <step> <establishment item>...
// step "selo": killed while its first volume is being sealed; "disquete": killed when
// it asks for the second diskette. It exits with 2 when it was not killed, 3 on a box
// it did not expect.
#include "db/BancoOrvi.h"
#include "declfile/GravaDeclaracao.h"
#include "platform/Dialogos.h"
#include "platform/disco/Orvi2003.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

QString passo;

void morre()
{
    std::raise(SIGKILL);
}

class Usuario : public Dialogos::Apresentador {
public:
    Dialogos::Resposta mostra(const Dialogos::Caixa &caixa) override
    {
        if (passo == QLatin1String("disquete") && caixa.texto.startsWith(QLatin1String("Insira o disquete")))
            morre();
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(caixa.texto));
        std::exit(3);
    }
    QString escolheArquivo(const Dialogos::EscolhaArquivo &) override { std::exit(3); }
    bool configuraImpressao(QPrinter &) override { std::exit(3); }
    void bipe() override { }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() < 4)
        return 3;
    passo = argumentos.at(2);
    Usuario usuario;
    Dialogos::instala(&usuario);
    BancoOrvi::DefinePastaDados(argumentos.at(1));
    BancoOrvi::abre(argumentos.at(1));

    TGravaDeclaracao gravador({{}, {}, [] {}});
    if (passo == QLatin1String("selo"))
        gravador.defineSelador([](const char *caminho, char *selo) {
            hashFileGenerate(caminho, selo);
            morre();
            return 1;
        });
    ParametrosGravacao parametros;
    parametros.lista = argumentos.mid(3);
    parametros.data = QStringLiteral("20012004");
    gravador.GravaDeclaracao(parametros);
    return 2;
}
