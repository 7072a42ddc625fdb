// Build tool: generates tabelas.db from the sources of data/ and lays out a data folder.
//   gera_dados tabelas <pasta-fontes> <arquivo-destino>
//   gera_dados pasta <pasta-dados> <tabelas.db gerado>
#include "db/BancoOrvi.h"
#include "platform/ErroMotor.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream erro(stderr);
    try {
        if (args.size() == 4 && args[1] == QLatin1String("tabelas")) {
            BancoOrvi::geraTabelasApoio(args[2], args[3]);
            return 0;
        }
        if (args.size() == 4 && args[1] == QLatin1String("pasta")) {
            BancoOrvi::preparaPasta(args[2], args[3]);
            return 0;
        }
        erro << "uso: gera_dados tabelas <fontes> <destino> | pasta <pasta-dados> <tabelas.db>\n";
    } catch (const ErroMotor &e) {
        erro << e.mensagem() << '\n';
    }
    return 1;
}
