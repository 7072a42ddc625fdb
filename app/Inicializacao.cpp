#include "app/Inicializacao.h"

#include "app/ufmBRIVON.h"
#include "app/ufmInicioRegras.h"
#include "app/ufmSplash.h"
#include "backup/CopiaSeguranca.h"
#include "db/BancoOrvi.h"
#include "db/ReparoIndices.h"
#include "db/Tabelas.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "declfile/AnaliseEstrutura.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmSelecao.h"
#include "platform/ArquivoPrivado.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/FalhaAbertura.h"
#include "platform/GuardaInstancia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <csignal>
#include <memory>

namespace {

void mostraErroInicio(const ErroMotor &e)
{
    Dialogos::Caixa caixa{Dialogos::Tipo::Erro, {}, e.mensagem(), Dialogos::Ok, Dialogos::Icone::Erro};
    // A table file that did not open is named with what the disk tells of it (another
    // user's after a start under sudo); the engine's words only on request.
    if (!e.arquivo().isEmpty()) {
        caixa.texto = TextoFalhaAbertura(e.arquivo());
        caixa.detalhes = e.mensagem();
    }
    Dialogos::mostra(caixa);
}

// The data modules and the forms of the whole run, created in their order. At the
// end the forms go first, while the modules they use still exist, then the modules,
// then the connection.
struct ModulosDaExecucao {
    std::unique_ptr<TdmBrivon> moduloApoio;
    std::unique_ptr<TfmBRIVON> janela;
    std::unique_ptr<TdmEntradaDados> moduloEntrada;
    std::unique_ptr<TfmInicioRegras> dicas;
    std::unique_ptr<TfmSelecao> cnae, municipios, cbo, raca, afastamentos;
    std::unique_ptr<TfmConEstab> lista;

    void cria()
    {
        moduloApoio = std::make_unique<TdmBrivon>();
        janela = std::make_unique<TfmBRIVON>();
        moduloEntrada = std::make_unique<TdmEntradaDados>();
        dicas = std::make_unique<TfmInicioRegras>();
        fmInicioRegras = dicas.get();
        // The pick forms build their trees from the open lookup tables, once.
        fmTb8Cnae = mantem(cnae, Selecao::Tb8Cnae);
        frmT8Munic = mantem(municipios, Selecao::T8Munic);
        fmTb8CBO = mantem(cbo, Selecao::Tb8CBO);
        fmTb8Raca = mantem(raca, Selecao::Tb8Raca);
        lista = std::make_unique<TfmConEstab>();
        fmConEstab = lista.get();
        fmTb8Afast = mantem(afastamentos, Selecao::Tb8Afast);
    }

    static TfmSelecao *mantem(std::unique_ptr<TfmSelecao> &forma, Selecao qual)
    {
        forma = std::make_unique<TfmSelecao>(qual);
        return forma.get();
    }

    ~ModulosDaExecucao()
    {
        fmTb8Cnae = frmT8Munic = fmTb8CBO = fmTb8Raca = fmTb8Afast = nullptr;
        afastamentos.reset();
        fmConEstab = nullptr;
        lista.reset();
        raca.reset();
        cbo.reset();
        municipios.reset();
        cnae.reset();
        fmInicioRegras = nullptr;
        dicas.reset();
        janela.reset();
        moduloEntrada.reset();
        moduloApoio.reset();
        BancoOrvi::fecha();
    }
};

// What a run that did not end (killed, power cut) left in the data folder: only files
// of the program's own names, never anything else.
void RemoveSobrasExecucaoAnterior(const QString &pasta)
{
    RemoveSobrasCopia(pasta);
    QFile::remove(QDir(pasta).filePath(TAnaliseEstrutura::ArquivoTrabalho));
}

void avisaOutraCopia(const QString &texto)
{
    Dialogos::mostra({Dialogos::Tipo::Simples, QStringLiteral("Aviso"), texto, Dialogos::Ok, Dialogos::Icone::Parar});
}

// Said at once, not at the first save: the user may still verify, view and print.
bool ContinuaSemGravacao(const QStringList &semGravacao)
{
    if (semGravacao.isEmpty())
        return true;
    Dialogos::Caixa caixa;
    caixa.tipo = Dialogos::Tipo::Aviso;
    caixa.texto = QStringLiteral("Não é possível gravar em:\n%1\n\nAs alterações da declaração não poderão ser salvas. "
                                 "Deseja continuar apenas para verificar, visualizar e imprimir?")
                      .arg(semGravacao.join(QLatin1Char('\n')));
    caixa.botoes = Dialogos::Sim | Dialogos::Nao;
    return Dialogos::mostra(caixa) == Dialogos::Sim;
}

} // namespace

void PreparaLocaleSistema()
{
    // Qt reads the system locale from the environment once, at its first use; the C
    // library reads it when the application starts. So Qt's own dialogs (the file
    // dialog's dates and sizes) speak Portuguese whatever the user's settings, while the
    // C library and the programs started from here keep the user's: a locale the
    // machine has not generated would turn the C library to "C".
    const bool havia = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray anterior = qgetenv("LC_ALL");
    qputenv("LC_ALL", "pt_BR.UTF-8");
    QLocale::system();
    if (havia)
        qputenv("LC_ALL", anterior);
    else
        qunsetenv("LC_ALL");
}

void PreparaAplicacao()
{
    // A reader that leaves a pipe the program writes into (a printout into a named pipe)
    // makes the write fail, told to the user, instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication::setApplicationName(QStringLiteral("Brivon2003"));
    Dialogos::defineTituloAplicacao(QStringLiteral("Gerador de Declaração ORVI - BRIVON2003"));
    // Ties the windows to the installed menu entry (its name and icon in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("brivon2003"));
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    static QTranslator traducaoQt;
    if (traducaoQt.isEmpty()
        && traducaoQt.load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);
}

int ExecutaPrograma(QApplication &app)
{
    // A user's own lock file that cannot be opened leaves the guard to the data folder's.
    GuardaInstancia guarda(QStringLiteral("Brivon2003"));
    if (!guarda.adquire() && guarda.erroSistema() == 0) {
        avisaOutraCopia(QStringLiteral("Este programa já está sendo executado."));
        return 0;
    }
    // A copy with a runtime folder of its own (another user, su, a session without one)
    // may be running on the same data folder: the lock there keeps it to one copy.
    const QString pastaDados = BancoOrvi::PastaDados();
    ArquivoPrivado::criaPasta(pastaDados);
    GuardaInstancia guardaDados(QStringLiteral("Brivon2003"), pastaDados);
    if (!guardaDados.adquire()) {
        avisaOutraCopia(
            guardaDados.erroSistema() == 0
                ? QStringLiteral("Este programa já está sendo executado com a pasta de dados %1.")
                      .arg(QDir::toNativeSeparators(pastaDados))
                : QStringLiteral("O arquivo de trava %1 não pode ser aberto por este usuário: outro usuário pode "
                                 "estar executando este programa com a pasta de dados %2. Peça ao administrador que "
                                 "dê a todos os usuários dessa pasta permissão de leitura nesse arquivo.")
                      .arg(QDir::toNativeSeparators(guardaDados.caminho()), QDir::toNativeSeparators(pastaDados)));
        return 0;
    }
    BancoOrvi::TornaPrivada(pastaDados);

    auto splash = std::make_unique<TfmSplash>();
    splash->show();
    splash->repaint();
    app.processEvents();

    ModulosDaExecucao modulos;
    try {
        BancoOrvi::CompletaPasta(pastaDados, BancoOrvi::ArquivoDoPrograma(Tabelas::ArquivoApoio));
        // The data folder's lock is held: no other copy is using them.
        RemoveSobrasExecucaoAnterior(pastaDados);
        if (!VerificaArquivos()) {
            splash.reset();
            Dialogos::aviso(QStringLiteral("Faltam arquivos para execução do sistema. Instale novamente o BRIVON."));
            return 1;
        }
        modulos.cria();
    } catch (const ErroMotor &e) {
        // Nothing may run on tables that did not open.
        splash.reset();
        mostraErroInicio(e);
        return 1;
    }
    splash.reset();
    if (!ContinuaSemGravacao(BancoOrvi::ArquivosSemGravacao()))
        return 0;

    modulos.janela->showMaximized();
    modulos.janela->activateWindow();
    return app.exec();
}
