// The check list of links in the bulk assistants over one establishment of 100,000
// links: opening the transfer's list page (by PIS/PASEP) and the exclusion's (by
// name), jumps through the list, and collecting the marks for the operation, each
// step painted once.
#include "bench/Medida.h"
#include "db/BancoOrvi.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "entry/ModeloVinculosMarcaveis.h"
#include "entry/ufmCopEstab.h"
#include "entry/ufmExclMult.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Key shared by the filling, the model and both pages. The inserts bind only the inscription and
// spell out 2003 and 00, so a change of year or prefix here must be made there too.
const ChaveEstabelecimento Origem{QStringLiteral("2003"), QStringLiteral("11222333000181"), QStringLiteral("00")};

void preenche(int vinculos)
{
    static const char *const nomes[] = {"MARIA", "JOSE",  "ANA",    "JOAO", "ANTONIO", "FRANCISCA", "CARLOS", "PAULO",
                                        "LUCIA", "PEDRO", "XAVIER", "YARA", "ZILDA",   "BRUNO",     "CARLA",  "DIEGO"};
    Transacao t;
    // The same query object serves both inserts; after the second setSql the parameters are set
    // anew for the new text.
    Consulta q;
    q.setSql(QStringLiteral("INSERT INTO BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                            "InInscrEstabelecimento, InOrviNegEstabelecimento, NoRazaoEstabelecimento) "
                            "VALUES ('2003', :i, '00', '1', '0', 'ALFA LTDA')"));
    q.setParam(QStringLiteral("i"), Origem.sInscricao);
    q.execSql();
    q.setSql(QStringLiteral("INSERT INTO BD8VINC (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                            "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro) "
                            "VALUES ('2003', :i, '00', :p, '01012000', :n, :s)"));
    for (int k = 0; k < vinculos; ++k) {
        q.setParam(QStringLiteral("i"), Origem.sInscricao);
        // Spread over the whole range of numbers, names in another order.
        q.setParam(QStringLiteral("p"), QStringLiteral("%1").arg((qint64(k) * 7919 % 100000) * 1000000 + k % 1000000,
                                                                 11, 10, QLatin1Char('0')));
        // The names take turns, so k = 17 is JOSE DA SILVA 17, and order by name mixes rows far
        // apart in the order by number.
        q.setParam(QStringLiteral("n"), QString::fromLatin1(nomes[k % 16]) + QStringLiteral(" DA SILVA %1").arg(k));
        q.setParam(QStringLiteral("s"), QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        q.execSql();
    }
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed; with offscreen
    // no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int vinculos = Medida::vinculos(argc, argv);
    QTemporaryDir dados;
    BancoOrvi::DefinePastaDados(dados.path());
    BancoOrvi::preparaPasta(dados.path(), QStringLiteral(BRIVON_TABELAS_GERADAS));
    {
        // The enclosing block ends before BancoOrvi::fecha, so modules, models and pages are
        // destroyed before the database is closed.
        TdmBrivon apoio;
        TdmEntradaDados entrada;
        preenche(vinculos);
        QTextStream out(stdout);
        QElapsedTimer relogio;
        // Times the action, the events it leaves queued and one painting into a pixmap, which
        // makes the view ask the model for its visible rows. The clock is captured by reference,
        // so an action can restart it to leave its own preparation out.
        auto mede = [&](const QString &passo, QWidget &pagina, auto acao) {
            relogio.start();
            acao();
            QApplication::processEvents();
            pagina.grab(); // painted with its rows
            out << passo << ": " << relogio.elapsed() << " ms\n";
            out.flush();
        };
        auto pula = [](QListView *lista, int decimo) {
            QScrollBar *barra = lista->verticalScrollBar();
            // Integer division first, then the product: a maximum of 99,987 has tenths of 9,998,
            // so 5 goes to 49,990. The value never passes the maximum for tenths up to 10.
            barra->setValue(barra->maximum() / 10 * decimo);
        };

        {
            // The model without a view, to tell the cost of loading from that of painting. Asking
            // for row 0 brings into the time whatever carrega may leave until a row is wanted.
            ModeloVinculosMarcaveis m;
            relogio.start();
            m.carrega(Origem, QStringLiteral("0"));
            m.data(m.index(0));
            out << "model alone, first row: " << relogio.elapsed() << " ms\n";
            relogio.start();
            m.carrega(Origem, QStringLiteral("1"));
            m.data(m.index(0));
            out << "model alone by name, first row: " << relogio.elapsed() << " ms\n";
        }
        // Declared before the page that is built on it, so it is destroyed after that page.
        TfmCopEstab03 destino;
        TfmCopEstab02 transferencia(destino);
        // Set before the page is shown: no separate load is called for this page, unlike the
        // exclusion's below.
        transferencia.Origem = Origem;
        mede(QStringLiteral("transfer: open the list page (by PIS/PASEP)"), transferencia,
             [&] { transferencia.show(); });
        mede(QStringLiteral("  jump to the middle"), transferencia, [&] { pula(transferencia.clVinculos, 5); });
        mede(QStringLiteral("  jump to the end"), transferencia, [&] { pula(transferencia.clVinculos, 10); });
        mede(QStringLiteral("  scroll one screen up"), transferencia,
             [&] { transferencia.clVinculos->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); });
        // Calling show on a visible widget does nothing, so the page is hidden first for the next
        // step to be a real opening.
        transferencia.hide();
        mede(QStringLiteral("  open again"), transferencia, [&] { transferencia.show(); });
        QStringList marcados;
        mede(QStringLiteral("  mark all and collect the items"), transferencia, [&] {
            // Clicks the button as the user would, so the page's own handling of the click is
            // timed along with the collection.
            transferencia.rbTodos->click();
            ColetaMarcados(*qobject_cast<ModeloVinculosMarcaveis *>(transferencia.clVinculos->model()), marcados);
        });
        out << "  (" << marcados.size() << " items)\n";
        transferencia.hide();

        TfmExclMult00 exclusao;
        TfmExclMult03 &lista = *exclusao.fmExclMult03();
        mede(QStringLiteral("exclusion: open the list page by name"), lista, [&] {
            // Loaded by an explicit call before it is shown, with both in the measured time; the 1
            // asks for order by name.
            lista.carregaVinculos(Origem, QStringLiteral("1"));
            lista.show();
        });
        // Mixed order, forwards and backwards (from 9 to 3), so that each jump lands far from the
        // rows just painted.
        for (int decimo : {1, 5, 9, 3, 10})
            mede(QStringLiteral("  jump to %1/10 of the list").arg(decimo), lista,
                 [&] { pula(lista.clVinculos, decimo); });
        mede(QStringLiteral("  scroll one screen down from the middle"), lista, [&] {
            pula(lista.clVinculos, 5);
            QApplication::processEvents();
            lista.grab();
            // Restarts the clock that mede started: the jump to the middle and its painting are
            // only preparation, and the time printed covers the scroll alone.
            relogio.start();
            lista.clVinculos->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        });
        // Relies on the list showing this model directly; behind a proxy model the cast would give
        // null.
        auto &modelo = *qobject_cast<ModeloVinculosMarcaveis *>(lista.clVinculos->model());
        mede(QStringLiteral("  mark three and collect the items"), lista, [&] {
            // Rows count from 0: with 100,000 links these are 3, 50,000 and 99,999, near the
            // start, in the middle and at the very end, so the collection has to cover the whole
            // list.
            for (int linha : {3, vinculos / 2, vinculos - 1})
                modelo.alterna(linha);
            ColetaMarcados(modelo, marcados);
        });
        out << "  (" << marcados.size() << " items)\n";
        lista.hide();
    }
    BancoOrvi::fecha();
    return 0;
}
