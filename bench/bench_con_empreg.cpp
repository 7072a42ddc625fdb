// The employee list over one establishment of 100,000 links: opening, the PIS/PASEP
// and name searches and the return to the row opened last, each painted once.
#include "db/BancoOrvi.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "entry/CampoTabela.h"
#include "entry/ModeloVinculos.h"
#include "entry/ufmConEmpreg.h"
#include "entry/ufmDadosEmpreg.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The key written into the establishment and its links by preenche() and given again to
// preparaLista(); were the two to differ, the list would not find the links.
const EstabelecimentoEmpreg Estab{QStringLiteral("2003"), QStringLiteral("11222333000181"),
                                  QStringLiteral("01"),   QStringLiteral("ALFA LTDA"),
                                  QStringLiteral("1"),    false};

void preenche(int links)
{
    static const char *const nomes[] = {"MARIA", "JOSE",  "ANA",    "JOAO", "ANTONIO", "FRANCISCA", "CARLOS", "PAULO",
                                        "LUCIA", "PEDRO", "XAVIER", "YARA", "ZILDA",   "BRUNO",     "CARLA",  "DIEGO"};
    static const char *const sobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "LIMA", "PEREIRA", "COSTA"};
    // One transaction around the whole fill; otherwise SQLite would commit each inserted row by
    // itself, which is far slower.
    Transacao t;
    Tabela emp(QStringLiteral("BD8EMP"));
    emp.open();
    emp.append();
    emp.setString(QStringLiteral("AnBase"), Estab.sAnoBase);
    emp.setString(QStringLiteral("CoCgcCeiEstabelecimento"), Estab.sInscricao);
    emp.setString(QStringLiteral("NuPrefixoEstabelecimento"), Estab.sPrefixo);
    emp.setString(QStringLiteral("NoRazaoEstabelecimento"), Estab.sRazaoSocial);
    emp.setString(QStringLiteral("InInscrEstabelecimento"), Estab.sTipoInscricao);
    emp.post();
    Tabela vinc(QStringLiteral("BD8VINC"));
    vinc.open();
    // The PIS/PASEP puts i * 7919 % 100000 in its first five digits and i in the last six: i = 1
    // gives 07919000001. As 7919 shares no factor with 100000, the first five digits repeat only
    // after 100,000 links. The qint64 is needed because the product goes far beyond 32 bits.
    for (int i = 0; i < links; ++i) {
        vinc.append();
        vinc.setString(QStringLiteral("AnBase"), Estab.sAnoBase);
        vinc.setString(QStringLiteral("CoCgcCeiEstabelecimento"), Estab.sInscricao);
        vinc.setString(QStringLiteral("NuPrefixoEstabelecimento"), Estab.sPrefixo);
        // Spread over the whole range of numbers, as real PIS/PASEP are.
        vinc.setString(
            QStringLiteral("CoPisPasepEmpregado"),
            QStringLiteral("%1").arg((qint64(i) * 7919 % 100000) * 1000000 + i % 1000000, 11, 10, QLatin1Char('0')));
        // First names change with each link and surnames every 16, so a pair returns after 112
        // links and the number tells its holders apart: i = 17 gives "JOSE SANTOS 17". "MARIA S"
        // thus fits three of the seven surnames, SILVA, SANTOS and SOUZA, while "ZILDA COSTA 9"
        // fits only a few rows.
        vinc.setString(QStringLiteral("NoEmpregado"), QString::fromLatin1(nomes[i % 16]) + QLatin1Char(' ')
                                                          + QString::fromLatin1(sobrenomes[(i / 16) % 7])
                                                          + QStringLiteral(" %1").arg(i));
        vinc.setString(QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01021999"));
        vinc.post();
    }
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, which picks the platform plugin then. With
    // "offscreen" the windows are painted in memory and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int links = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    QTemporaryDir dados;
    BancoOrvi::DefinePastaDados(dados.path());
    BancoOrvi::preparaPasta(dados.path(), QStringLiteral(BRIVON_TABELAS_GERADAS));
    {
        // The modules and forms live in an inner block so that they are destroyed before
        // BancoOrvi::fecha() closes the database.
        TdmBrivon apoio;
        TdmEntradaDados entrada;
        preenche(links);
        TfmDadosEmpreg form;
        TfmConEmpreg lista;
        lista.preparaLista(Estab);
        QElapsedTimer relogio;
        // Times one action together with its painting. grab() renders the widget at once, within
        // the timing; without it the painting would wait for an event loop that this program does
        // not run.
        auto mede = [&](const char *passo, auto acao) {
            relogio.start();
            acao();
            lista.grab(); // the grid painted with its rows
            out << passo << ": " << relogio.elapsed() << " ms, " << lista.modelo->rowCount() << " rows\n";
            out.flush();
        };
        mede("open", [&] { lista.show(); });
        mede("search by PIS/PASEP \"5\"", [&] { lista.edPisPasep->setValor(QStringLiteral("5")); });
        mede("search by PIS/PASEP \"5123\"", [&] { lista.edPisPasep->setValor(QStringLiteral("5123")); });
        // Done outside mede(), so that whatever the clearing sets off is not counted in the name
        // search that follows.
        lista.edPisPasep->clear();
        mede("search by name start \"MARIA S\"", [&] { lista.edNome->setText(QStringLiteral("MARIA S")); });
        mede("search by name start \"ZILDA COSTA 9\"", [&] { lista.edNome->setText(QStringLiteral("ZILDA COSTA 9")); });
        // show() does nothing on a visible window. The list must be hidden first for the last
        // measure to go through a real opening again.
        lista.hide();
        // With the default 100,000 links this is position 99990, so the return has to reach almost
        // the end of the list.
        lista.PosicaoSelecionada = links - 10;
        mede("return to the row opened last (near the end)", [&] { lista.show(); });
        lista.hide();
    }
    BancoOrvi::fecha();
    return 0;
}
