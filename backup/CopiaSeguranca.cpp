#include "backup/CopiaSeguranca.h"

#include "backup/CopiaTabelas.h"
#include "db/BancoOrvi.h"
#include "platform/ArquivoPrivado.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/FalhaGravacao.h"
#include "platform/disco/Disquete.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

const QString ErroRestauracao = QStringLiteral("Ocorreu um erro durante o processo de restauração.");
const QString SemEspaco = QStringLiteral("A unidade nao oferece o espaço mínimo exigido para o Backup. \r\n"
                                         "Se utilizar disquetes, insira um novo\r\n"
                                         "com espaco disponivel.\r\n"
                                         "Pronto para continuar ou cancelar?");
const QString CopiaIncompleta = QStringLiteral("A cópia ficou incompleta: grave-a novamente.");

constexpr qint64 EspacoMinimo = 50000;
constexpr qint64 Reserva = 20000;

using Dialogos::mensagem;

// Runs when the run ends, however it ends.
struct AoFim {
    std::function<void()> acao;
    ~AoFim() { acao(); }
};

// The table files and the engine's files beside them, then the folder once empty.
void apagaArquivosTabelas(const QString &pasta)
{
    const QDir dir(pasta);
    for (const QString &nome : CopiaTabelas::nomesArquivos())
        for (const char *sufixo : {"", "-journal", "-wal", "-shm"})
            QFile::remove(dir.filePath(nome + QLatin1String(sufixo)));
    QDir().rmdir(pasta);
}

QString pastaDaCopia(const QString &nome)
{
    return QDir(BancoOrvi::PastaDados()).filePath(nome);
}

// A run that the table engine stopped for want of room in the data folder: the message
// tells the cause, the engine's statements go into its details.
QString semEspacoNosDados()
{
    return CausaFalhaGravacao(ENOSPC, BancoOrvi::PastaDados());
}

void mensagemFalhaMotor(const QString &texto, const ErroMotor &erro)
{
    Dialogos::Caixa caixa{Dialogos::Tipo::Simples, {}, texto, Dialogos::Ok, Dialogos::Icone::Nenhum};
    if (erro.discoCheio())
        caixa.detalhes = erro.mensagem();
    Dialogos::mostra(caixa);
}

// What a failed backup left under the archive's name, which ends its message.
QString resultadoFalha(const RelatoVolumes &relato)
{
    if (!relato.substituiu)
        return QStringLiteral("Nenhuma cópia anterior foi alterada.");
    if (relato.volumesDemais)
        return QStringLiteral("A cópia ficou incompleta: grave-a em disquetes com mais espaço livre ou numa pasta de "
                              "um disco fixo, onde ela cabe num só arquivo.");
    return CopiaIncompleta;
}

bool pergunta(Dialogos::Tipo tipo, const QString &texto)
{
    Dialogos::Caixa caixa;
    caixa.tipo = tipo;
    caixa.texto = texto;
    caixa.botoes = Dialogos::Ok | Dialogos::Cancela;
    return Dialogos::mostra(caixa) == Dialogos::Ok;
}

} // namespace

void RemoveSobrasCopia(const QString &pastaDados)
{
    for (const QString &pasta : {PastaTabelasCopia, PastaTrabalhoRestauracao})
        apagaArquivosTabelas(QDir(pastaDados).filePath(pasta));
}

std::optional<qint64> EspacoLivreDisco(const QString &pasta)
{
    const QStorageInfo disco(pasta);
    if (!disco.isValid() || !disco.isReady() || !QFileInfo(pasta).isDir())
        return std::nullopt;
    return disco.bytesAvailable();
}

void CopiaSegurancaBase::ligaEventos(TBackupFile &componente, std::function<QString(qint32 codigo)> textoErro)
{
    componente.OnProgress = [this](TBackupFile &, const QString &, TPercentage percentual, bool &) {
        QCoreApplication::processEvents();
        progresso(percentual);
    };
    componente.OnNeedDisk = [this](TBackupFile &, quint16 volume, bool &continua) { continua = pedeVolume(volume); };
    componente.OnForeignDisk = [](TBackupFile &, quint16 volume, const QString &arquivo) {
        mensagem(QStringLiteral("O volume n° %1 (%2) não pertence a esta cópia de segurança: os volumes são de "
                                "gravações diferentes.")
                     .arg(volume)
                     .arg(QDir::toNativeSeparators(arquivo)));
    };
    componente.OnError = [this, textoErro = std::move(textoErro)](TBackupFile &c, qint32 codigo, const QString &) {
        mensagem(textoErro(codigo));
        c.Stop();
        fechar = true;
    };
}

bool CopiaSegurancaBase::pedeVolume(quint16 volume)
{
    if (!pergunta(Dialogos::Tipo::Informacao, QStringLiteral("Insira o volume n° %1").arg(volume)))
        return false;
    while (!espacoLivre(pastaArquivo()))
        mensagem(QStringLiteral("Unidade nao esta preparada."));
    return confereVolumeNovo();
}

QString CopiaSegurancaBase::pastaArquivo() const
{
    return QFileInfo(ArquivoCopia).absolutePath();
}

void CopiaSegurancaBase::progresso(int percentual)
{
    if (mostraProgresso)
        mostraProgresso(percentual);
}

void CopiaSegurancaBase::andamento()
{
    if (mostraAndamento)
        mostraAndamento();
}

// Backup.

GravacaoCopia::GravacaoCopia()
{
    ligaEventos(bkBackup, [this](qint32 codigo) { return textoFalha(codigo); });
}

QString GravacaoCopia::textoFalha(qint32 codigo) const
{
    const RelatoVolumes &relato = bkBackup.RelatoGravacao();
    const QString resultado = resultadoFalha(relato);
    const QString plano = QStringLiteral("Ocorreu um erro durante o processo de backup: [%1]. %2");
    switch (codigo) {
    case TBackupFile::ErroGravacaoCopia:
        return QStringLiteral("Não foi possível gravar a cópia de segurança %1%2. %3")
            .arg(QDir::toNativeSeparators(ArquivoCopia),
                 relato.causa.isEmpty() ? QString() : QStringLiteral(": ") + relato.causa, resultado);
    case TBackupFile::ErroLeituraArquivo:
        return plano.arg(
            QStringLiteral("não foi possível ler o arquivo %1").arg(QDir::toNativeSeparators(bkBackup.CurrentFile())),
            resultado);
    case TBackupFile::ErroCompressao: return plano.arg(QStringLiteral("erro na compressão dos dados"), resultado);
    default: return plano.arg(TBackupFile::textoErro(codigo), resultado);
    }
}

bool GravacaoCopia::EspacoLivreBackup()
{
    const std::optional<qint64> livre = espacoLivre(pastaArquivo());
    if (!livre || *livre < EspacoMinimo)
        return false;
    // With more room than a volume size can hold, one volume is always enough.
    bkBackup.MaxSize = qint32(std::min<qint64>(*livre - Reserva, std::numeric_limits<qint32>::max()));
    return true;
}

bool GravacaoCopia::esperaEspaco()
{
    while (!EspacoLivreBackup())
        if (!pergunta(Dialogos::Tipo::Aviso, SemEspaco))
            return false;
    return true;
}

bool GravacaoCopia::confereVolumeNovo()
{
    return esperaEspaco();
}

bool GravacaoCopia::GravaCopia()
{
    // In the data folder, where the start of a later run finds them if this one is killed.
    const QString pastaTabelas = pastaDaCopia(PastaTabelasCopia);
    const AoFim limpeza{[&] { apagaArquivosTabelas(pastaTabelas); }};
    try {
        if (!ArquivoPrivado::criaPasta(pastaTabelas))
            throw ErroMotor(
                ErroMotor::ErroGeral,
                QStringLiteral("não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pastaTabelas)));
        CopiaTabelas::exporta(pastaTabelas);
    } catch (const ErroMotor &e) {
        mensagemFalhaMotor(QStringLiteral("Ocorreu um erro durante o processo de backup: [%1].")
                               .arg(e.discoCheio() ? semEspacoNosDados() : e.mensagem()),
                           e);
        return false;
    }
    QStringList mascaras;
    for (const QString &tabela : {QStringLiteral("bd8emp"), QStringLiteral("bd8vinc"), QStringLiteral("bd8resp")})
        mascaras << QDir(pastaTabelas).filePath(tabela + QStringLiteral(".*"));
    progresso(0);
    if (!NoDriveRemovivel(pastaArquivo()) && !cabeNaPasta(mascaras))
        return false;
    if (!bkBackup.Backup(mascaras, ArquivoCopia)) {
        // Given up after a volume took its name: the earlier copy is gone from the first
        // diskette, and a restore of the new one would ask for a volume that never came.
        if (bkBackup.ErrorCode() == 0 && bkBackup.RelatoGravacao().substituiu)
            mensagem(QStringLiteral("A gravação da cópia de segurança %1 foi cancelada antes do fim e o primeiro "
                                    "disquete já não guarda a cópia anterior. ")
                         .arg(QDir::toNativeSeparators(ArquivoCopia))
                     + CopiaIncompleta);
        return false;
    }
    QString texto = QStringLiteral("Gravação da cópia bem sucedida.");
    // The new archive is whole; an old volume left beside it is only in the way.
    if (const RelatoVolumes &relato = bkBackup.RelatoGravacao(); !relato.sobra.isEmpty())
        texto += QStringLiteral("\nO arquivo %1, volume da cópia anterior, não pôde ser apagado: %2.")
                     .arg(QDir::toNativeSeparators(relato.sobra), relato.causaSobra);
    Dialogos::informacao(texto);
    return true;
}

bool GravacaoCopia::cabeNaPasta(const QStringList &mascaras)
{
    bkBackup.MaxSize = 0;
    const std::optional<qint64> livre = espacoLivre(pastaArquivo());
    // No figure to hold against: the backup itself finds out.
    if (!livre)
        return true;
    if (*livre >= EspacoMinimo && bkBackup.TamanhoMaximoCopia(mascaras) <= *livre - Reserva)
        return true;
    const qint64 precisa = std::max(bkBackup.TamanhoCopia(mascaras) + Reserva, EspacoMinimo);
    if (*livre >= precisa)
        return true;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    mensagem(QStringLiteral("Não há espaço na pasta %1 para a cópia de segurança: ela precisa de %2 bytes livres e a "
                            "pasta tem %3. Libere espaço ou escolha outra pasta; nenhuma cópia anterior foi alterada.")
                 .arg(QDir::toNativeSeparators(pastaArquivo()), brasil.toString(precisa), brasil.toString(*livre)));
    return false;
}

void GravacaoCopia::Executa()
{
    bkBackup.BackupTitle = TituloCopia;
    Dialogos::EscolhaArquivo escolha;
    escolha.modo = Dialogos::EscolhaArquivo::Modo::Salvar;
    escolha.titulo = QStringLiteral("Cópia de Segurança");
    escolha.filtro = QStringLiteral("Backup BRIVON (BKP) (*.BKP *.bkp)");
    QString nome = EscolheArquivoNoDrive(QLatin1Char('A'), escolha, QStringLiteral("Orvi2003.bkp"));
    if (nome.isEmpty())
        return;
    if (QFileInfo(nome).suffix().isEmpty())
        nome += QStringLiteral(".BKP");
    ArquivoCopia = nome;
    // A folder on a fixed disk offers no other medium: its room is held against the
    // backup itself, once the tables are out.
    if (NoDriveRemovivel(pastaArquivo()) && !esperaEspaco())
        return;
    andamento();
    GravaCopia();
}

bool GravacaoCopia::Cancela()
{
    if (!bkBackup.GetBusy())
        return true;
    if (!Dialogos::confirma(QStringLiteral("Cancelar o processo de Backup ?")))
        return false;
    bkBackup.Stop();
    return true;
}

// Restore.

RestauracaoCopia::RestauracaoCopia()
{
    ligaEventos(bkRestore, [](qint32) { return ErroRestauracao; });
    // Only the three table files come out, under the names the checks look for.
    bkRestore.OnRestoreFile = [this](TBackupFile &, QString &alvo, qint32, bool &restaura) {
        const QFileInfo info(alvo);
        const QString nome = info.fileName().toLower();
        restaura = QFileInfo(ArquivoCopia).suffix().compare(QLatin1String("bkp"), Qt::CaseInsensitive) == 0
                   && CopiaTabelas::nomesArquivos().contains(nome);
        if (restaura)
            alvo = info.dir().filePath(nome);
    };
}

bool RestauracaoCopia::ConfereTituloCopia(const QString &Titulo)
{
    QStringList lista;
    QString titulo;
    bkRestore.GetArchiveInfo(ArquivoCopia, &lista, titulo);
    return titulo == Titulo;
}

void RestauracaoCopia::ApagaArquivosPasta(const QString &PastaArquivos, const QString &Mascara)
{
    QDir pasta(PastaArquivos);
    const QRegularExpression filtro(QRegularExpression::wildcardToRegularExpression(
                                        Mascara == QLatin1String("*.*") ? QStringLiteral("*") : Mascara),
                                    QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo &arquivo : pasta.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (filtro.match(arquivo.fileName()).hasMatch())
            QFile::remove(arquivo.absoluteFilePath());
}

bool RestauracaoCopia::RestauraCopia()
{
    QString titulo;
    bkRestore.GetArchiveInfo(ArquivoCopia, nullptr, titulo);
    if (bkRestore.TotalBytes() > LimiteDeclaracao) {
        // In bytes: just over the bound, megabytes would show two equal figures.
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        mensagem(QStringLiteral("A cópia declara %1 bytes de dados, mais do que cabe numa declaração (%2 bytes). "
                                "A restauração não foi feita.")
                     .arg(brasil.toString(bkRestore.TotalBytes()), brasil.toString(LimiteDeclaracao)));
        return false;
    }
    const QString trabalho = pastaDaCopia(PastaTrabalhoRestauracao);
    if (QFileInfo(trabalho).isDir())
        ApagaArquivosPasta(trabalho, QStringLiteral("*.*"));
    else
        ArquivoPrivado::criaPasta(trabalho);
    // Whatever came out of the archive goes, whether the restore worked or not.
    const AoFim limpeza{[&] {
        ApagaArquivosPasta(trabalho, QStringLiteral("*.*"));
        QDir().rmdir(trabalho);
    }};
    progresso(0);
    andamento();
    if (!bkRestore.Restore(ArquivoCopia, trabalho))
        return false;
    // The tables change only once the three files have proved sound, and all together.
    try {
        if (!CopiaTabelas::confere(trabalho))
            throw ErroMotor(ErroMotor::ArquivoInvalido, QStringLiteral("invalid table files"));
        CopiaTabelas::substitui(trabalho);
    } catch (const ErroMotor &e) {
        mensagemFalhaMotor(
            e.discoCheio()
                ? QStringLiteral("Ocorreu um erro durante o processo de restauração: %1.").arg(semEspacoNosDados())
                : ErroRestauracao,
            e);
        return false;
    }
    Restaurada = true;
    Dialogos::informacao(QStringLiteral("Restauração da cópia bem sucedida."));
    return true;
}

void RestauracaoCopia::Executa()
{
    Dialogos::EscolhaArquivo escolha;
    escolha.modo = Dialogos::EscolhaArquivo::Modo::Abrir;
    escolha.titulo = QStringLiteral("Restaurar arquivo de Backup ...");
    escolha.filtro = QStringLiteral("Backup Files (*.BKP *.bkp)");
    const QString nome = EscolheArquivoNoDrive(QLatin1Char('A'), escolha);
    if (nome.isEmpty())
        return;
    ArquivoCopia = nome;
    if (QFileInfo(nome).suffix().toUpper() != QLatin1String("BKP"))
        mensagem(QStringLiteral("Extensao inválida de arquivo de backup."));
    else if (!QFileInfo(nome).isFile())
        mensagem(QStringLiteral("Arquivo inexistente."));
    else if (!ConfereTituloCopia(TituloCopia))
        mensagem(QStringLiteral("Esse não é um arquivo de backup ORVI válido"));
    else
        RestauraCopia();
}

bool RestauracaoCopia::Cancela()
{
    if (!bkRestore.GetBusy())
        return true;
    if (!Dialogos::confirma(QStringLiteral("Cancelar o processo de Restore ?")))
        return false;
    bkRestore.Stop();
    return true;
}
